// The main window's splitters: their strips, their drag within limits, and where they stand.
#include "brisna/main/Splittere.h"

#include "brisna/core/Tilstand.h"
#include "brisna/main/Splitterbilde.h"

#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"

#include <cmath>

namespace brisna {

namespace {

// The limits of the splitters, in twips.
constexpr int MinFavSplitter = 795;
// The room, in twips, that a drag of the main splitter keeps between itself and each of the two
// column splitters.
constexpr int AvstandHovedsplitter = 1600;

// The inner splitters stay between 840 twips and four fifths of the left pane.
int InnerSplitter(float X, int kolonneBredde, int grep, int ruteBredde)
{
    // X is measured on the strip itself, so the column's present width serves as the base and the
    // grip point is taken off. A column of 1500 twips, gripped at 30 with the pointer now at 90,
    // gives 90 + 1500 + 105 - 30 = 1665.
    const int venstre = int(std::lround(X)) + kolonneBredde + Splittere::SplitterBredde - grep;
    // The upper limit is applied last and wins in a narrow pane: one of 1000 twips gives 800,
    // below the minimum of 840.
    return std::min(std::max(venstre, Splittere::MinInnerSplitter), ruteBredde * 4 / 5);
}

} // namespace

Splittere::Splittere(const Ruter& ruter, iVert& vert) : ruter_(ruter), vert_(vert)
{
    // Each strip belongs to its parent widget through Qt, which is why the destructor deletes none
    // of them. The main strip stands on the window's face, the other three inside the navigation
    // pane.
    imgSplitter_ = new Splitterbilde(QStringLiteral("imgSplitter"), Qt::SizeHorCursor, ruter_.flate);
    imgSplitSpes_ = new Splitterbilde(QStringLiteral("imgSplitSpes"), Qt::SizeHorCursor, ruter_.shbTreeBox);
    imgSplitterFav_ =
        new Splitterbilde(QStringLiteral("imgSplitterFav"), Qt::SizeVerCursor, ruter_.shbTreeBox);
    imgSplitterDrive_ =
        new Splitterbilde(QStringLiteral("imgSplitterDrive"), Qt::SizeHorCursor, ruter_.shbTreeBox);
    const struct {
        Splitterbilde* bilde;
        void (Splittere::*ned)(int, int, float, float);
        void (Splittere::*flytt)(int, int, float, float);
        void (Splittere::*opp)(int, int, float, float);
    } splittere[] = {
        {imgSplitter_, &Splittere::imgSplitter_MouseDown, &Splittere::imgSplitter_MouseMove,
         &Splittere::imgSplitter_MouseUp},
        {imgSplitSpes_, &Splittere::imgSplitSpes_MouseDown, &Splittere::imgSplitSpes_MouseMove,
         &Splittere::imgSplitSpes_MouseUp},
        {imgSplitterFav_, &Splittere::imgSplitterFav_MouseDown, &Splittere::imgSplitterFav_MouseMove,
         &Splittere::imgSplitterFav_MouseUp},
        {imgSplitterDrive_, &Splittere::imgSplitterDrive_MouseDown, &Splittere::imgSplitterDrive_MouseMove,
         &Splittere::imgSplitterDrive_MouseUp},
    };
    // Connecting by member pointer lets the handlers be ordinary methods, without Q_OBJECT in this
    // class.
    for (const auto& s : splittere) {
        connect(s.bilde, &Splitterbilde::MouseDown, this, s.ned);
        connect(s.bilde, &Splitterbilde::MouseMove, this, s.flytt);
        connect(s.bilde, &Splitterbilde::MouseUp, this, s.opp);
    }
}

Splittere::~Splittere() = default;

// Stores the places only: no strip moves and no limit is applied until a layout or a drag uses
// them.
void Splittere::SettPlassen(const Plass& plass)
{
    lblSplitter_ = plass.lblSplitter;
    lblSplitSpes_ = plass.lblSplitSpes;
    lblSplitterDrive_ = plass.lblSplitterDrive;
    lblSplitterFav_ = plass.lblSplitterFav;
}

int Splittere::Tx()
{
    return Tilstand().TwipsPerPixelX;
}

int Splittere::Ty()
{
    return Tilstand().TwipsPerPixelY;
}

void Splittere::FlyttHovedsplitter(int venstre)
{
    lblSplitter_ = venstre;
    const int H = ruter_.flate->height();
    const int W = ruter_.flate->width();
    imgSplitter_->move(venstre, imgSplitter_->y());
    // The tree's right edge lands exactly on `venstre`, which the drag later reads back as x plus
    // width. At 365 in a face 1000 wide the tree runs from 7 to 365 and the file area from 372 to
    // 993, a gap of 7 left on either side.
    ruter_.shbTreeBox->setGeometry(Kant, Topp, venstre - Kant, H - 88);
    zqShadeBox* filer = ruter_.shbFileBox;
    filer->setGeometry(venstre + Kant, filer->y(), W - venstre - 2 * Kant, filer->height());
    ruter_.shbFane1->setGeometry(venstre + Kant, Topp, W - venstre - 2 * Kant, FaneHoyde);
}

void Splittere::imgSplitter_MouseDown(int Button, int, float X, float)
{
    if (Button != 1)
        return;
    SplitterDra = -1;
    // The main splitter keeps its grip in pixels, the other three in twips. They can share the one
    // field because each press sets it anew.
    SplitterGrep = int(std::lround(X / Tx()));
}

void Splittere::imgSplitter_MouseMove(int Button, int, float X, float)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    zqShadeBox* tre = ruter_.shbTreeBox;
    // The tree's right edge is the splitter's present place. Gripped at 3 with the pointer now at
    // 13, a splitter at 365 goes to 375; the strip has then moved too, so the pointer reads 3
    // again and nothing is added twice.
    int venstre = int(std::lround(X / Tx())) + tre->x() + tre->width() - SplitterGrep;
    venstre = std::min(venstre, ruter_.flate->width() / 2);
    // Runs after the cap at half the window, so the columns' room wins over it. With a column
    // splitter at 1720 and 15 twips to a pixel, 3320 twips are needed, and rounding up gives 222
    // pixels, since 221 would fall 5 twips short.
    for (const int indre : {lblSplitterDrive_, lblSplitSpes_})
        if (indre + AvstandHovedsplitter > venstre * Tx())
            venstre = int(std::ceil(double(indre + AvstandHovedsplitter) / Tx()));
    FlyttHovedsplitter(venstre);
}

void Splittere::imgSplitter_MouseUp(int Button, int, float, float)
{
    // The release of whichever button ends the drag; the repaint is for the left one alone.
    SplitterDra = 0;
    if (Button == 1)
        ruter_.zqTree1->Repaint();
}

void Splittere::imgSplitterFav_MouseDown(int Button, int, float, float Y)
{
    if (Button != 1)
        return;
    SplitterDra = -1;
    SplitterGrep = int(std::lround(Y));
}

void Splittere::imgSplitterFav_MouseMove(int Button, int, float, float Y)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    // About 71 per cent of the window's height, in twips: 700 pixels at 15 twips give about 7500.
    const int ovreGrense = int(ruter_.flate->height() * Ty() / 1.4);
    const int topp = int(std::lround(Y)) + lblSplitterFav_ - SplitterGrep;
    lblSplitterFav_ = std::min(std::max(topp, MinFavSplitter), ovreGrense);
    // The strip has to follow the new place before the next move. Y is measured on the strip, so
    // if it stood still the same distance would be added again at each move.
    vert_.shbTreeBox_Resize();
}

void Splittere::imgSplitterFav_MouseUp(int Button, int, float, float)
{
    SplitterDra = 0;
    if (Button != 1)
        return;
    ruter_.picDrive->update();
    ruter_.shbDrive->Refresh();
    ruter_.picSpes->update();
    ruter_.shbSpes->Refresh();
    vert_.SpesKnappBredde();
    vert_.DriveKnappBredde();
}

void Splittere::imgSplitterDrive_MouseDown(int, int, float X, float)
{
    SplitterDra = -1;
    SplitterGrep = int(std::lround(X));
}

void Splittere::imgSplitterDrive_MouseMove(int Button, int, float X, float)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    // The widths come in pixels and are turned into twips first, the unit of X, the grip and the
    // stored place.
    lblSplitterDrive_ =
        InnerSplitter(X, ruter_.picDrive->width() * Tx(), SplitterGrep, ruter_.shbTreeBox->width() * Tx());
    vert_.shbTreeBox_Resize();
}

void Splittere::imgSplitterDrive_MouseUp(int, int, float, float)
{
    SplitterDra = 0;
    vert_.DriveListJuster();
    ruter_.zqTree1->Repaint();
}

void Splittere::imgSplitSpes_MouseDown(int, int, float X, float)
{
    SplitterDra = -1;
    SplitterGrep = int(std::lround(X));
}

void Splittere::imgSplitSpes_MouseMove(int Button, int, float X, float)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    lblSplitSpes_ =
        InnerSplitter(X, ruter_.picSpes->width() * Tx(), SplitterGrep, ruter_.shbTreeBox->width() * Tx());
    vert_.shbTreeBox_Resize();
}

void Splittere::imgSplitSpes_MouseUp(int, int, float, float)
{
    SplitterDra = 0;
    vert_.SpesListJuster();
    ruter_.shbFavoritt->Refresh();
}

} // namespace brisna
