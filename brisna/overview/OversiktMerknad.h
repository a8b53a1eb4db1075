#pragma once

#include "brisna/overview/Bildemerknad.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QEvent;
class QWidget;

namespace brisna {

class iHovedvindu;
struct Oversiktflater;

// What the note commands ask of the overview they serve.
class iMerknadEier {
public:
    // The active image ("" for none) and the marked ones: what a note command acts on.
    virtual QString AktivBildefil() const = 0;
    virtual const QStringList& Merkede() const = 0;
    // The cells show the notes as the table holds them now.
    virtual void MerknadMarker() = 0;
    // The overview shows the images the note search left in Filbuffer.
    virtual void ScanMerknadSok() = 0;
    // The cell whose note marker the object is, -1 for none; a cell made the active one.
    virtual int MarkorAv(const QObject* objekt) const = 0;
    virtual void VelgCelle(int i) = 0;

protected:
    ~iMerknadEier() = default;
};

// The overview's image notes: its copy of the notes file, the commands that set, edit and
// remove notes, and the note search. Its questions and windows belong to the overview's
// window.
class OversiktMerknad : public QObject {
    Q_OBJECT
public:
    OversiktMerknad(iHovedvindu& hoved, iMerknadEier& eier, const Oversiktflater& flater);

    // The notes file read into the table (at load).
    void MerknadLes();
    // Applies one change to the notes file as it is now and takes the result as the table, so
    // notes another overview saved meanwhile stay; false when the file could not be read or
    // written (the error is logged).
    bool MerknadLagre(const std::function<void(Bildemerknader&)>& endring);
    // The note of an image, "" when it has none; its marker text, "" when none.
    QString MerknadFinnes(const QString& sFil) const;
    QString MerknadFarge(const QString& sFil) const;
    // After a rename the note belongs to the new path.
    void MerknadEndreFilnavn(const QString& sGammel, const QString& sNy);
    // The note search over the overview; without notes only a message.
    void MerknadSok();
    const Bildemerknader& Merknader() const { return lsvMerknad_; }
    // A double-click on a cell's note marker edits its note; true when it was one.
    bool MerknadHendelse(QObject* objekt, QEvent* hendelse);
    void mnuMenySettMerknad_Click();
    void mnuMenyRedigerMerknad_Click();
    void mnuMenySlettMerknad_Click();

    // What the note window and the note search reach the overview by.
    const QStringList& Merkede() const { return eier_.Merkede(); }
    void ScanMerknadSok() { eier_.ScanMerknadSok(); }

private:
    void MerknadMenyer();
    // Setting is offered for an image without a note, editing and removing for one with a note.
    void MerknadMenyVises();
    // Whether a command on the active image goes to every marked image: -1 all, 0 the active
    // one alone, nothing when cancelled. The question: "vil du " + sSporsmal, and what No does.
    std::optional<bool> MerknadForAlle(const QString& sSporsmal, const QString& sNei, const QString& sTittel);
    // Hands the note to the note window and shows it; the markers follow afterwards.
    void MerknadApne(bool bAlle, const QString& sTekst, const QString& sFarge, const QString& sMerknad);
    void MerknadSlettAktivt(const QString& sFil, bool bSpor);
    void MerknadSlettMerkede();
    // A command needs an active image that has not gone.
    bool HarAktivtBilde() const;
    bool SporOmAlle() const;

    iHovedvindu& hoved_;
    iMerknadEier& eier_;
    const Oversiktflater& flater_;
    QWidget* vindu_;
    Bildemerknader lsvMerknad_;
};

} // namespace brisna
