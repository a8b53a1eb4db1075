#pragma once

#include "brisna/overview/Kontaktark.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class zqProgress;
class zqShadeBox;
class zqTButton;

namespace brisna {

class iHovedvindu;

// What the contact sheets ask of the overview they are made from.
class iKontaktarkEier {
public:
    virtual const QStringList& Merkede() const = 0;
    // The thumbnails of the page in grid order, without the vanished ones (and, for the
    // marked sheet, without the unmarked ones).
    virtual QList<kontaktark::Celle> Kontaktarkceller(bool bMerkede) const = 0;
    // The side of a cell: the thumbnail size; the number of cells on the page.
    virtual int MiniBredde() const = 0;
    virtual int AntallCeller() const = 0;
    // Where the preview lies: the window's client area above the status bar.
    virtual QRect Arbeidsflate() const = 0;
    // Status field 0 and the progress bar of the overview.
    virtual void Statustekst(const QString& sTekst) = 0;
    virtual zqProgress& Fremdrift() = 0;

protected:
    ~iKontaktarkEier() = default;
};

// The overview's contact sheets ("picPrintBoks"): the preview of the first page laid over the
// grid, with its own tool bar and margin handles, and the print of the whole sheet.
class OversiktKontaktark : public QWidget {
    Q_OBJECT
public:
    OversiktKontaktark(iHovedvindu& hoved, iKontaktarkEier& eier, QWidget* forelder);

    // "skriv ut" and "forhandsvis"; false for the other commands.
    bool Kontaktarkkommando(const QString& sKommando);
    // The preview of the first page of the sheet of all (or of the marked) thumbnails of the
    // page.
    void MinibilderVisAlle();
    void MinibilderVisMerkede();
    // The print dialog, then the sheet of all (or of the marked) thumbnails of the page.
    void MinibilderUtskriftAlle();
    void MinibilderUtskriftMerkede();
    // Over the window's client area above the status bar, the page centred below the tool bar.
    void PlasserForhandsvisning();
    // Esc with the preview open closes it; false when none is open.
    bool LukkForhandsvisning();
    // The wheel zooms the open preview; false when none is open.
    bool ForhandsvisningHjul(int iRetning);

    // The preview's page, its tool buttons by index, its margin handles.
    QLabel* picPrint() const { return picPrint_; }
    zqTButton* zqbPrintT(int i) const { return zqbPrintT_[size_t(i)]; }
    QLabel* imgMarg(int i) const { return imgMarg_[size_t(i)]; }
    // Points of paper to a pixel of the preview.
    double Faktor() const { return faktor_; }
    void setFaktor(double faktor) { faktor_ = faktor; }

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void LagVerktoylinje();
    void LagSide();
    kontaktark::Ark Kontaktark(bool bMerkede, const QString& sOverskrift) const;
    void VisForhandsvisning(bool bMerkede, const QString& sProsedyre);
    void SkrivKontaktark(bool bMerkede, const QString& sProsedyre);
    // Of the marked images when any is marked, else of all.
    void TegnForhandsvisningIgjen();
    void SkjulForhandsvisning();
    void zqbPrintT_Click(int Index);
    // The dragging of the margin handles; true when the event was theirs.
    bool Marghendelse(QObject* objekt, QEvent* hendelse);
    void PlasserMarger();

    iHovedvindu& hoved_;
    iKontaktarkEier& eier_;
    zqShadeBox* shbPrint_ = nullptr;
    std::array<zqTButton*, 5> zqbPrintT_{};
    QLabel* picPrint_ = nullptr;
    QFrame* shpPrintRamme_ = nullptr;
    std::array<QLabel*, 2> imgMarg_{};
    QFrame* linMarg_ = nullptr;
    qint16 forhandsvisMerkede_ = 0;
    // The margins in points: zooming the preview leaves the paper as it was.
    double margVenstre_ = 25;
    double margTopp_ = 30;
    int margStart_ = 0;
    double faktor_ = 1.4;
};

} // namespace brisna
