#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QAction;
class QDrag;
class QLabel;
class QWidget;

namespace brisna {

class iHovedvindu;
class Oversiktbilder;
struct KopiBestilling;
class OversiktMerknad;

// What the file commands ask of the overview they act in.
class iFilEier {
public:
    // The active image ("" for none), and its cell on the page.
    virtual QString AktivBildefil() const = 0;
    virtual void SettAktivBildefil(const QString& sSti) = 0;
    virtual int AktivCelle() const = 0;
    // The place of the page's first image in the whole list, from 1.
    virtual int StartNr() const = 0;
    // A cell that answers the mouse: on the page and not vanished.
    virtual bool Virker(int i) const = 0;
    virtual void VisCelle(int i) = 0;
    virtual QLabel* Minibilde(int i) const = 0;
    virtual QAction* Menypunkt(const QString& sNavn) const = 0;
    // The active image, or every marked one, shown as vanished when its file has gone.
    virtual void MerkAktivSlettet() = 0;
    virtual void MerkMerkedeSlettet() = 0;
    // The converter over the marked images.
    virtual void Lagre() = 0;
    virtual OversiktMerknad& Merknad() const = 0;

protected:
    ~iFilEier() = default;
};

// The overview's file commands: open, open with, the image's folder in a new window, the
// clipboard, print, convert, delete, rename, copy and move to a folder, properties, the slide
// show and the drag out, each on the active image or on the marked images of the model.
class OversiktFil : public QObject {
    Q_OBJECT
public:
    OversiktFil(iHovedvindu& hoved, iFilEier& eier, Oversiktbilder& bilder, QWidget* vindu);

    // Connects the file commands of the thumbnail menu.
    void LagFilkommandoer();
    // Renames the file, and its row in the main window's active list; true when the file now
    // bears the new name.
    bool EndreFilnavn(const QString& sGammel, const QString& sNy);
    void SkrivUtAktivt();
    void SkrivUtMerkede();
    // Into the trash (or for good with bPermanent), then the vanished cells are shown so.
    void SlettAktivt(bool bIngenBekreftelse, bool bPermanent);
    void SlettMerkede(bool bIngenBekreftelse, bool bPermanent);
    // The slide show of the marked images, or from the active image to the end of the list.
    void Bildevisning();
    // Opens a new overview window over the pictures of the folder.
    void LesMappeINyttVindu(const QString& sMappe);
    void mnuMenySlett_Click();
    void mnuMenyEgenskaper_Click();
    // Drags the marked images out when cell i is marked, else cell i's image alone; what was
    // moved away shows as vanished afterwards.
    void DraCelle(int i);
    // Runs a drag out of the thumbnails (QDrag::exec); tests put their own in its place.
    static std::function<Qt::DropAction(QDrag&)> DraUtforer;

private:
    // What a command that may act on the marked images acts on.
    enum class Filvalg { Aktivt, Merkede, Ingen };
    void KobleFilkommando(const char* sNavn, void (OversiktFil::*handler)());
    Filvalg VelgUtvalg(const QString& sSporsmal, int iStil);
    QString MerkedeSporsmal(const QString& sHandling, const QString& sNei, const QString& sHvem) const;
    QStringList Valgte(Filvalg valg) const;
    void mnuMenyApne_Click();
    void mnuMenyApneI_Click();
    void mnuMenyGaaTil_Click();
    void mnuMenyKopierTilUtklipst_Click();
    void mnuMenyUtskrift_Click();
    void mnuMenyKonverter_Click();
    void mnuMenyKopi_Click();
    void mnuMenyFlytt_Click();
    void mnuMenyEndreNavn_Click();
    void tmrMeny_Timer();
    void KopierEllerFlytt(bool bFlytt);
    void ApneKopivindu(const KopiBestilling& bestilling);
    QString SporOmNyttNavn(const QString& sForslag);
    bool EndreNavn(const QString& sSti, const QString& sNavn);
    bool SporOmMerkede() const;
    void NyttNavnVist(const QString& sGammel, const QString& sNy);
    void VisEndreNavnFeil(int feilNr, const QString& sSti);

    iHovedvindu& hoved_;
    iFilEier& eier_;
    Oversiktbilder& bilder_;
    QWidget* vindu_;
    QString tmrMenyHandling_;
    QTimer tmrMeny_;
    QWidget* picOriginal_ = nullptr;
};

} // namespace brisna
