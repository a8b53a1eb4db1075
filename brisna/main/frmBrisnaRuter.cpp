// The frame's panes: the window's layout around the splitters, and the file box.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/main/Omradekobling.h"
#include "brisna/main/Splitterbilde.h"
#include "brisna/main/Splittere.h"

#include "controls/GDIplusDraw.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"

#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <cmath>

namespace brisna {

namespace {

// Gaps of the main layout, in pixels.
constexpr int Kant = Splittere::Kant;
constexpr int BrisnaRuterTopp = Splittere::Topp;
constexpr int FaneHoyde = Splittere::FaneHoyde;
// Inside the left pane, in twips.
constexpr int SplitterBredde = Splittere::SplitterBredde;
constexpr int HodeHoyde = 525;
constexpr int TreTopp = 540;
constexpr int KatTreHoyde = 375;
constexpr int BrisnaRuterMellomrom = 15;
// The favourites' quick-menu button stands this far from the header's right edge, in twips.
constexpr int KnappFraHoyre = 345;

int Tx()
{
    return Tilstand().TwipsPerPixelX;
}

int Ty()
{
    return Tilstand().TwipsPerPixelY;
}

// Twips inside a pane to its pixels.
int BrisnaRuterPx(double twips)
{
    // Rounds to the nearest pixel, so at 12 twips per pixel the 525 of the header becomes 43.75
    // and then 44, while at 15 it is exactly 35.
    return int(std::lround(twips / Tx()));
}

int Py(double twips)
{
    return int(std::lround(twips / Ty()));
}

// Takes twips and sets pixels. Each of the four values is rounded on its own. A negative width or
// height becomes 0, so the callers may subtract freely when a splitter stands close to an edge or
// the window is very small; the position is not limited.
void Plasser(QWidget* w, double venstre, double topp, double bredde, double hoyde)
{
    w->setGeometry(BrisnaRuterPx(venstre), Py(topp), std::max(0, BrisnaRuterPx(bredde)), std::max(0, Py(hoyde)));
}

} // namespace

// Twips that shbTreeBox_Resize takes from the window's inner height for the lower panes. 12 twips
// per pixel means 120 DPI; every other scale gets 1930.
int frmBrisna::BunnReserve() const
{
    return Ty() == 12 ? 1685 : 1930;
}

// Works in pixels of the inner area, unlike the pane handlers below, which calculate in twips. L,
// the main splitter's left edge, divides the width: the tree box fills the space from the left gap
// up to it, and the tab strip and file box share the rest with one gap on either side.
void frmBrisna::Form_Resize()
{
    const int H = Indre().height();
    const int W = Indre().width();
    const int L = Splitterne().lblSplitter();
    const bool hoyDpi = Ty() == 12;
    const int treHoyde = hoyDpi ? H - 89 : H - 88;
    const int splitterHoyde = H - 86;
    const int filHoyde = hoyDpi ? H - 132 : H - 122;
    shfForm_->Refresh();
    Splitterne().imgSplitter()->setGeometry(L, BrisnaRuterTopp, Kant, splitterHoyde);
    shbTreeBox_->setGeometry(Kant, BrisnaRuterTopp, L - Kant, treHoyde);
    zqShadeBox* shbFane1 = Faner().shbFane1();
    shbFane1->setGeometry(L + Kant, BrisnaRuterTopp, W - L - 2 * Kant, FaneHoyde);
    // Reads the tab strip's geometry back, so the strip must be placed first. The box starts on
    // the strip's last pixel row, making the two overlap by one pixel.
    shbFileBox_->setGeometry(L + Kant, shbFane1->y() + shbFane1->height() - 1, W - L - 2 * Kant, filHoyde);
    shbToolbox_[0]->Refresh();
    shbToolbox_[1]->Refresh();
}

// Lays the left pane out from top to bottom in twips: header, upper row, horizontal splitter,
// category box, lower row. The pane's pixel width is multiplied up to twips because the splitter
// positions are in twips too, and Plasser converts everything back.
void frmBrisna::shbTreeBox_Resize()
{
    const int W = shbTreeBox_->width() * Tx();
    const int K = BunnReserve();
    const Splittere& s = Splitterne();
    const int fav = s.lblSplitterFav();
    const int spes = s.lblSplitSpes();
    const int drive = s.lblSplitterDrive();
    Plasser(shbFavoritt_, 0, 0, W, HodeHoyde);
    // The upper row ends exactly where the horizontal splitter begins: with fav at 3000 it is 2460
    // high. A fav above 540 gives a negative height, which Plasser turns into 0.
    const int ovreHoyde = fav - TreTopp;
    Plasser(s.imgSplitSpes(), spes, TreTopp, SplitterBredde, ovreHoyde);
    Plasser(Favoritter().tvw1(), spes + SplitterBredde, TreTopp, W - spes - 2 * SplitterBredde, ovreHoyde);
    Plasser(Knappekolonnene().picSpes(), SplitterBredde, TreTopp, spes - SplitterBredde, ovreHoyde);
    Plasser(s.imgSplitterFav(), 0, fav, W, SplitterBredde);
    const int katTopp = fav + SplitterBredde;
    Plasser(Mappetreruten().shbKatTre(), SplitterBredde, katTopp, W - 2 * SplitterBredde, KatTreHoyde);
    const int nedreTopp = katTopp + KatTreHoyde + BrisnaRuterMellomrom;
    // Measured from the window's inner height, not the pane's. Because nedreTopp grows with fav by
    // as much as this shrinks, the lower row keeps its bottom edge while the splitter moves. At
    // 600 pixels, 15 twips per pixel and fav 3000 the height is 9000 - 3000 - 1930 = 4070.
    const int nedreHoyde = Indre().height() * Ty() - fav - K;
    Plasser(Knappekolonnene().picDrive(), SplitterBredde, nedreTopp, drive - SplitterBredde, nedreHoyde);
    Plasser(s.imgSplitterDrive(), drive, nedreTopp, SplitterBredde, nedreHoyde);
    Plasser(Hovedvindu().Mappetre(), drive + SplitterBredde, nedreTopp, W - drive - 2 * SplitterBredde,
            nedreHoyde);
}

void frmBrisna::shbFileBox_Resize()
{
    const int BW = shbFileBox_->width() * Tx();
    const int BH = shbFileBox_->height() * Ty();
    Plasser(Listeverktoyet().shbBoksB(), 120, 1125, BW - 240, 375);
    for (zqShadeBox* boks : shbToolbox_)
        Plasser(boks, 15, 15, (shbFileBox_->width() - 3) * Tx(), 1125 - 15);
    // The list of every tab is sized, not just the active one, so a list brought forward later
    // already fits the box.
    for (zqFileList* liste : Faner().lsvRapportA())
        Plasser(liste, 120, 1515, BW - 240, BH - 1630);
    // Lies 15 twips inside the list area on all four sides, hence 135 for 120 and 30 less in width
    // and height.
    Plasser(picSeekSkille_, 135, 1530, BW - 270, BH - 1660);
}

// Both toolboxes share this handler. Index decides only which captions are drawn; the boxes and
// the filter button are placed on each call.
void frmBrisna::shbToolbox_Resize(int Index)
{
    const int W = shbFileBox_->width() * Tx();
    const auto plasser = [](QComboBox* boks, int venstre, int bredde) {
        boks->setGeometry(BrisnaRuterPx(venstre), Py(135), std::max(0, BrisnaRuterPx(bredde)), boks->sizeHint().height());
    };
    // Starts at 1125 and ends 675 twips before the box's right edge, which leaves the room where
    // the filter button is put further down.
    plasser(cbo1_, 1125, W - 1800);
    if (kobling_->sokeboks)
        Soking().SokeboksPlasser();
    if (Index == 0) {
        shbToolbox_[0]->PrintText(0, 5, float(cbo1_->y()), 75, 20, QStringLiteral("Hurtigfilter:"));
        shbToolbox_[0]->Refresh();
    } else if (Index == 1) {
        const int y = cboSok_->y();
        shbToolbox_[1]->PrintText(0, 5, float(y), 75, 20, QStringLiteral("Søkefilter:"));
        // The type list's caption only where the search box left it its room.
        const int etikett = cboSok1_->x() - BrisnaRuterPx(1000);
        // The caption begins 1000 twips left of the type list, 67 pixels at 15 twips per pixel. It
        // is shown only if the search box and the filter button after it end at or before that
        // point.
        const bool plass =
            etikett >= cboSok_->x() + cboSok_->width() + Hurtigfiltre().zqbFilFiltre()->width();
        shbToolbox_[1]->PrintText(1, float(etikett), float(y), 75, 20,
                                  plass ? QStringLiteral("Søk etter:") : QString());
        shbToolbox_[1]->Refresh();
    }
    // There is one filter button for both toolboxes, moved to the one that belongs to the list
    // type. For other types it keeps its parent and place.
    const QString& type = Tilstand().ListeType;
    zqTButton* filtre = Hurtigfiltre().zqbFilFiltre();
    if (type == QStringLiteral("filer")) {
        filtre->setParent(shbToolbox_[0]);
        filtre->move(cbo1_->x() + cbo1_->width(), Py(135));
    } else if (type == QStringLiteral("søk")) {
        filtre->setParent(shbToolbox_[1]);
        filtre->move(cboSok_->x() + cboSok_->width(), cboSok_->y());
    }
    // Needed because Qt hides a widget when setParent is called on it.
    filtre->show();
}

// The header names the special folders over their column and the favourites over the tree,
// with the favourites' quick-menu button at its right end.
void frmBrisna::shbFavoritt_Resize()
{
    const int T = Tilstand().TwipsPerPixelX;
    const int W = shbFavoritt_->width() * T;
    const int H = shbFavoritt_->height() * T;
    // Right-aligns the button: a header of 200 pixels at 15 twips per pixel gives 3000 - 345 =
    // 2655, which is pixel 177.
    const int knappVenstre = W - KnappFraHoyre;
    zqTButton* knapp = Favoritter().zqbFavoritt();
    knapp->move(knappVenstre / T, knapp->y());
    const GDIplusDraw::Argb farge =
        GDIplusDraw::ColorToARGB(zqKontrollerFelles::TranslateColor(FargeTemaPalettet().TemaTextColor), 255);
    const QWidget* imgSplitSpes = Splitterne().imgSplitSpes();
    const int splitterBredde = imgSplitSpes->width() * T;
    const int spesBredde = Knappekolonnene().picSpes()->width() * T;
    shbFavoritt_->PrintText(0, float(splitterBredde / T), 0, float(spesBredde / T), float(H / T),
                            QStringLiteral("Spesialmapper"), QStringLiteral("Tahoma"), 8, 0, 1, farge);
    // In a narrow header the difference can turn negative, so the caption keeps a width of at
    // least 30 twips.
    const int favBredde = std::max(30, knappVenstre - 30 - imgSplitSpes->x() * T);
    shbFavoritt_->PrintText(1,
                            float((spesBredde + Knappekolonnene().picSpes()->x() * T + splitterBredde) / T),
                            0, float(favBredde / T), float(H / T), QStringLiteral("Favorittmapper"),
                            QStringLiteral("Tahoma"), 8, 0, 1, farge);
    shbFavoritt_->Refresh();
}

} // namespace brisna
