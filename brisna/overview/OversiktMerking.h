#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

class QEvent;
class QLabel;
class QMouseEvent;
class QRubberBand;

namespace brisna {

class iHovedvindu;
class Oversiktbilder;
struct Oversiktflater;

// Marks and the pointer on the overview's thumbnails: toggling one, all or none, the rubber
// band, the buttons and menu items that follow the marks; pressing shows the picture full
// screen (panned while the button is held when it is larger than the screen), letting go
// makes the cell active, dragging with a modifier key carries the files out.
class OversiktMerking : public QObject {
    Q_OBJECT
public:
    class iVert {
    public:
        // The cells of the page, as Oversiktceller keeps them.
        virtual int AntallCeller() const = 0;
        virtual bool Virker(int i) const = 0;
        virtual int CelleAv(const QObject* objekt) const = 0;
        virtual QLabel* Tittel(int i) const = 0;
        virtual QRect Minibildeflate(int i) const = 0;
        virtual void VisMinibilde(int i, bool bVis) = 0;
        virtual void FargTitlene() = 0;
        virtual int AktivCelle() const = 0;
        virtual QString AktivBildefil() const = 0;
        virtual void VelgCelle(int i) = 0;
        // A page is being read.
        virtual bool Leser() const = 0;
        // The page shows the marked images only.
        virtual bool VisMerkede() const = 0;
        // The list read again from its first page.
        virtual void Skan() = 0;
        // Drags the marked images (or cell i's alone) out.
        virtual void DraCelle(int i) = 0;

    protected:
        ~iVert() = default;
    };

    OversiktMerking(iVert& vert, iHovedvindu& hoved, Oversiktbilder& bilder, const Oversiktflater& flater);

    // A click on cell i's caption: the left button toggles its mark, the right one opens the
    // thumbnail menu.
    void lblTittel_MouseUp(int i, Qt::MouseButton Button);
    void MerkAlle();
    void FjernMerking();
    // The marks become exactly these paths.
    void SettMerkede(const QStringList& stier);
    // The captions take their colours from the marks, the count and the buttons follow.
    void VisMerkene();
    void MerkedeEndret();
    void VisMerkedeAntall();
    // The tool buttons that follow the number of marks.
    void MerkingKnapper();
    void SammenlignKnapp();
    // The comparison window takes the marked pictures of this page.
    void SammenlignBilder();
    // The rubber band while it is drawn (inner-area pixels): the cells whose thumbnail centre
    // it covers take the marked colours; the cells it covered before and has left lose them
    // and their mark.
    void RammeVelg(const QRect& Ramme);
    // The rubber band released: the cells inside are marked.
    void MerkRamme(const QList<int>& celler);
    // The mouse on the thumbnails, captions and inner area; true when it was taken here.
    bool MerkingFilter(QObject* objekt, QEvent* hendelse);
    void VisStatustekst();

    // "Krymp": pictures larger than the screen are fitted to it. "Rotér": JPEG pictures turn
    // by their camera's record.
    bool KrympBildet() const { return krympBildet_; }
    void SettKrympBildet(bool bKrymp) { krympBildet_ = bKrymp; }
    bool AutoRoter() const { return autoRoter_; }
    void SettAutoRoter(bool bRoter) { autoRoter_ = bRoter; }

private:
    void mnuMeny_Apnes();
    void mnuMenyKrymp_Click();
    void VeksleMerke(int i);
    void TomForhandsvisning();
    void picBoksInn_Mus(const QMouseEvent& mus);
    void imgMini_MouseDown(int i, const QMouseEvent& mus);
    void imgMini_MouseMove(int i, const QMouseEvent& mus);
    void imgMini_MouseUp(int i, Qt::MouseButton Button);
    void VisFullskjermTrykk(int i, QPoint punkt);
    void Panorer(QPoint punkt);

    iVert& vert_;
    iHovedvindu& hoved_;
    Oversiktbilder& bilder_;
    const Oversiktflater& flater_;
    QRubberBand* shpSelect_ = nullptr;
    QPoint rammeStart_;
    QList<int> rammeTreff_;
    QList<int> rammeTreffForrige_;
    QPoint trykkPunkt_;
    QPoint panStart_;
    bool panorerer_ = false;
    bool krympBildet_ = true;
    bool autoRoter_ = true;
};

} // namespace brisna
