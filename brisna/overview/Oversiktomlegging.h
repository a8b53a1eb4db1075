#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QPainter;

namespace brisna {

struct Oversiktflater;

// How the overview's cells stand in the grid: the thumbnail size (the size buttons and the
// size menu aim at a number of columns), the relayout at a new size or width, the re-flow
// after a read, the scroll bar, the grid lines and the wheel's scrolling by rows.
class Oversiktomlegging : public QObject {
    Q_OBJECT
public:
    class iVert {
    public:
        // The cells of the page, as Oversiktceller keeps them.
        virtual int AntallCeller() const = 0;
        virtual int MiniBredde() const = 0;
        virtual int MiniHoyde() const = 0;
        virtual void SettStorrelse(int iBredde, int iHoyde) = 0;
        virtual void VisKopi(int i) = 0;
        virtual void SkjulCelle(int i) = 0;
        virtual void PlasserCelle(int i, QPoint origo, bool bHeltall, int iInnrykk) = 0;
        virtual void Aktivramme() = 0;
        virtual void MerknadMarker() = 0;
        // The window lays its areas out again.
        virtual void Form_Resize() = 0;

    protected:
        ~iVert() = default;
    };

    Oversiktomlegging(iVert& vert, const Oversiktflater& flater);

    // Relayout at a new thumbnail size (clamped to 60..300), from the kept copies.
    void JusterMinibilder(int lStorrelse);
    // Re-flow of the cells to the area's width, 250 ms after a read.
    void JusterRutenett();
    void JusterSnart() { tmrJuster_.start(); }
    // The thumbnails take the width the kept columns (changed by dKolonner) leave them, now.
    void Juster(double dKolonner = 0);
    // A size the window was given: the thumbnails take it at the next layout, keeping the
    // columns they stand in.
    void BeholdKolonner();
    // The window's layout done: the thumbnails follow it when asked to, the scroll bar always.
    void EtterResize();
    // The scroll bar shows while the inner area is taller than the outer one.
    void Rullefelt(int lIndreHoyde);
    void updSize_DownClick();
    void updSize_UpClick();
    // The size menu of "Skan": items 2..10 are 60..300.
    void mnuSkanA_Click(int Index);
    void VisSkanMeny();
    void TegnRuter(QPainter& dc) const;
    // A wheel notch: the thumbnails scroll one row (bOpp -1 up, 0 down) in small steps whose
    // size adapts so that a row takes between 0.2 and 0.3 seconds.
    void HjulRull(int bOpp);

    double Kolonner() const { return kolonner_; }
    double HjulSteg() const { return hjulSteg_; }
    // True while the cells are laid out anew.
    bool LeggerOm() const { return leggerOm_; }

private:
    void vsc1_Change(int v);

    iVert& vert_;
    const Oversiktflater& flater_;
    QTimer tmrJuster_;
    double kolonner_ = 0;
    bool justerVedResize_ = false;
    bool leggerOm_ = false;
    double hjulSteg_ = 1;
};

} // namespace brisna
