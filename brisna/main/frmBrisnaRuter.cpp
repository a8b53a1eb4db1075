// The frame's panes: the window's layout, the splitters and their limits, and the file box.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/main/Splitterbilde.h"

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
constexpr int Kant = 7;
constexpr int Topp = 61;
constexpr int FaneHoyde = 35;
// Inside the left pane, in twips.
constexpr int SplitterBredde = 105;
constexpr int HodeHoyde = 525;
constexpr int TreTopp = 540;
constexpr int KatTreHoyde = 375;
constexpr int Mellomrom = 15;
// The limits of the splitters, in twips.
constexpr int MinInnerSplitter = 840;
constexpr int MinFavSplitter = 795;
constexpr int AvstandHovedsplitter = 1600;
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
int Px(double twips)
{
    return int(std::lround(twips / Tx()));
}

int Py(double twips)
{
    return int(std::lround(twips / Ty()));
}

void Plasser(QWidget* w, double venstre, double topp, double bredde, double hoyde)
{
    w->setGeometry(Px(venstre), Py(topp), std::max(0, Px(bredde)), std::max(0, Py(hoyde)));
}

} // namespace

int frmBrisna::BunnReserve() const
{
    return Ty() == 12 ? 1685 : 1930;
}

void frmBrisna::Form_Resize()
{
    const int H = Indre().height();
    const int W = Indre().width();
    const int L = lblSplitter_;
    const bool hoyDpi = Ty() == 12;
    const int treHoyde = hoyDpi ? H - 89 : H - 88;
    const int splitterHoyde = H - 86;
    const int filHoyde = hoyDpi ? H - 132 : H - 122;
    shfForm_->Refresh();
    imgSplitter_->setGeometry(L, Topp, Kant, splitterHoyde);
    shbTreeBox_->setGeometry(Kant, Topp, L - Kant, treHoyde);
    zqShadeBox* shbFane1 = faner_->shbFane1();
    shbFane1->setGeometry(L + Kant, Topp, W - L - 2 * Kant, FaneHoyde);
    shbFileBox_->setGeometry(L + Kant, shbFane1->y() + shbFane1->height() - 1, W - L - 2 * Kant, filHoyde);
    shbToolbox_[0]->Refresh();
    shbToolbox_[1]->Refresh();
}

void frmBrisna::shbTreeBox_Resize()
{
    const int W = shbTreeBox_->width() * Tx();
    const int K = BunnReserve();
    const int fav = lblSplitterFav_;
    Plasser(shbFavoritt_, 0, 0, W, HodeHoyde);
    const int ovreHoyde = fav - TreTopp;
    Plasser(imgSplitSpes_, lblSplitSpes_, TreTopp, SplitterBredde, ovreHoyde);
    Plasser(favoritter_->tvw1(), lblSplitSpes_ + SplitterBredde, TreTopp,
            W - lblSplitSpes_ - 2 * SplitterBredde, ovreHoyde);
    Plasser(knapper_->picSpes(), SplitterBredde, TreTopp, lblSplitSpes_ - SplitterBredde, ovreHoyde);
    Plasser(imgSplitterFav_, 0, fav, W, SplitterBredde);
    const int katTopp = fav + SplitterBredde;
    Plasser(mappetrerute_->shbKatTre(), SplitterBredde, katTopp, W - 2 * SplitterBredde, KatTreHoyde);
    const int nedreTopp = katTopp + KatTreHoyde + Mellomrom;
    const int nedreHoyde = Indre().height() * Ty() - fav - K;
    Plasser(knapper_->picDrive(), SplitterBredde, nedreTopp, lblSplitterDrive_ - SplitterBredde, nedreHoyde);
    Plasser(imgSplitterDrive_, lblSplitterDrive_, nedreTopp, SplitterBredde, nedreHoyde);
    Plasser(Mappetre(), lblSplitterDrive_ + SplitterBredde, nedreTopp,
            W - lblSplitterDrive_ - 2 * SplitterBredde, nedreHoyde);
}

void frmBrisna::shbFileBox_Resize()
{
    const int BW = shbFileBox_->width() * Tx();
    const int BH = shbFileBox_->height() * Ty();
    Plasser(listeverktoy_->shbBoksB(), 120, 1125, BW - 240, 375);
    for (zqShadeBox* boks : shbToolbox_)
        Plasser(boks, 15, 15, (shbFileBox_->width() - 3) * Tx(), 1125 - 15);
    for (zqFileList* liste : faner_->lsvRapportA())
        Plasser(liste, 120, 1515, BW - 240, BH - 1630);
    Plasser(picSeekSkille_, 135, 1530, BW - 270, BH - 1660);
}

void frmBrisna::shbToolbox_Resize(int Index)
{
    const int W = shbFileBox_->width() * Tx();
    const auto plasser = [](QComboBox* boks, int venstre, int bredde) {
        boks->setGeometry(Px(venstre), Py(135), std::max(0, Px(bredde)), boks->sizeHint().height());
    };
    plasser(cbo1_, 1125, W - 1800);
    if (sokeboks_)
        sokeboks_->SokeboksPlasser();
    if (Index == 0) {
        shbToolbox_[0]->PrintText(0, 5, float(cbo1_->y()), 75, 20, QStringLiteral("Hurtigfilter:"));
        shbToolbox_[0]->Refresh();
    } else if (Index == 1) {
        const int y = cboSok_->y();
        shbToolbox_[1]->PrintText(0, 5, float(y), 75, 20, QStringLiteral("Søkefilter:"));
        shbToolbox_[1]->PrintText(1, float(cboSok1_->x() - Px(1000)), float(y), 75, 20,
                                  QStringLiteral("Søk etter:"));
        shbToolbox_[1]->Refresh();
    }
    const QString& type = Tilstand().ListeType;
    zqTButton* filtre = hurtigfiltre_->zqbFilFiltre();
    if (type == QStringLiteral("filer")) {
        filtre->setParent(shbToolbox_[0]);
        filtre->move(cbo1_->x() + cbo1_->width(), Py(135));
    } else if (type == QStringLiteral("søk")) {
        filtre->setParent(shbToolbox_[1]);
        filtre->move(cboSok_->x() + cboSok_->width(), cboSok_->y());
    }
    filtre->show();
}

void frmBrisna::FlyttHovedsplitter(int venstre)
{
    lblSplitter_ = venstre;
    const int H = Indre().height();
    const int W = Indre().width();
    imgSplitter_->move(venstre, imgSplitter_->y());
    shbTreeBox_->setGeometry(Kant, Topp, venstre - Kant, H - 88);
    shbFileBox_->setGeometry(venstre + Kant, shbFileBox_->y(), W - venstre - 2 * Kant, shbFileBox_->height());
    faner_->shbFane1()->setGeometry(venstre + Kant, Topp, W - venstre - 2 * Kant, FaneHoyde);
}

// The header names the special folders over their column and the favourites over the tree,
// with the favourites' quick-menu button at its right end.
void frmBrisna::shbFavoritt_Resize()
{
    const int T = Tilstand().TwipsPerPixelX;
    const int W = shbFavoritt_->width() * T;
    const int H = shbFavoritt_->height() * T;
    const int knappVenstre = W - KnappFraHoyre;
    zqTButton* knapp = favoritter_->zqbFavoritt();
    knapp->move(knappVenstre / T, knapp->y());
    const GDIplusDraw::Argb farge =
        GDIplusDraw::ColorToARGB(zqKontrollerFelles::TranslateColor(FargeTemaPalettet().TemaTextColor), 255);
    const int splitterBredde = imgSplitSpes_->width() * T;
    const int spesBredde = knapper_->picSpes()->width() * T;
    shbFavoritt_->PrintText(0, float(splitterBredde / T), 0, float(spesBredde / T), float(H / T),
                            QStringLiteral("Spesialmapper"), QStringLiteral("Tahoma"), 8, 0, 1, farge);
    const int favBredde = std::max(30, knappVenstre - 30 - imgSplitSpes_->x() * T);
    shbFavoritt_->PrintText(1, float((spesBredde + knapper_->picSpes()->x() * T + splitterBredde) / T), 0,
                            float(favBredde / T), float(H / T), QStringLiteral("Favorittmapper"),
                            QStringLiteral("Tahoma"), 8, 0, 1, farge);
    shbFavoritt_->Refresh();
}

void frmBrisna::imgSplitter_MouseDown(int Button, int, float X, float)
{
    if (Button != 1)
        return;
    SplitterDra = -1;
    SplitterGrep = int(std::lround(X / Tx()));
}

void frmBrisna::imgSplitter_MouseMove(int Button, int, float X, float)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    int venstre = int(std::lround(X / Tx())) + shbTreeBox_->x() + shbTreeBox_->width() - SplitterGrep;
    venstre = std::min(venstre, Indre().width() / 2);
    for (const int indre : {lblSplitterDrive_, lblSplitSpes_})
        if (indre + AvstandHovedsplitter > venstre * Tx())
            venstre = int(std::ceil(double(indre + AvstandHovedsplitter) / Tx()));
    FlyttHovedsplitter(venstre);
}

void frmBrisna::imgSplitter_MouseUp(int Button, int, float, float)
{
    SplitterDra = 0;
    if (Button == 1)
        Mappetre()->Repaint();
}

void frmBrisna::imgSplitterFav_MouseDown(int Button, int, float, float Y)
{
    if (Button != 1)
        return;
    SplitterDra = -1;
    SplitterGrep = int(std::lround(Y));
}

void frmBrisna::imgSplitterFav_MouseMove(int Button, int, float, float Y)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    const int ovreGrense = int(Indre().height() * Ty() / 1.4);
    const int topp = int(std::lround(Y)) + lblSplitterFav_ - SplitterGrep;
    lblSplitterFav_ = std::min(std::max(topp, MinFavSplitter), ovreGrense);
    shbTreeBox_Resize();
}

void frmBrisna::imgSplitterFav_MouseUp(int Button, int, float, float)
{
    SplitterDra = 0;
    if (Button != 1)
        return;
    knapper_->picDrive()->update();
    knapper_->shbDrive()->Refresh();
    knapper_->picSpes()->update();
    knapper_->shbSpes()->Refresh();
    knapper_->SpesKnappBredde();
    knapper_->DriveKnappBredde();
}

void frmBrisna::imgSplitterDrive_MouseDown(int, int, float X, float)
{
    SplitterDra = -1;
    SplitterGrep = int(std::lround(X));
}

// The inner splitters stay between 840 twips and four fifths of the left pane.
static int InnerSplitter(float X, int kolonneBredde, int grep, int ruteBredde)
{
    const int venstre = int(std::lround(X)) + kolonneBredde + SplitterBredde - grep;
    return std::min(std::max(venstre, MinInnerSplitter), ruteBredde * 4 / 5);
}

void frmBrisna::imgSplitterDrive_MouseMove(int Button, int, float X, float)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    lblSplitterDrive_ =
        InnerSplitter(X, knapper_->picDrive()->width() * Tx(), SplitterGrep, shbTreeBox_->width() * Tx());
    shbTreeBox_Resize();
}

void frmBrisna::imgSplitterDrive_MouseUp(int, int, float, float)
{
    SplitterDra = 0;
    knapper_->DriveListJuster();
    Mappetre()->Repaint();
}

void frmBrisna::imgSplitSpes_MouseDown(int, int, float X, float)
{
    SplitterDra = -1;
    SplitterGrep = int(std::lround(X));
}

void frmBrisna::imgSplitSpes_MouseMove(int Button, int, float X, float)
{
    if (SplitterDra != -1 || Button != 1)
        return;
    lblSplitSpes_ =
        InnerSplitter(X, knapper_->picSpes()->width() * Tx(), SplitterGrep, shbTreeBox_->width() * Tx());
    shbTreeBox_Resize();
}

void frmBrisna::imgSplitSpes_MouseUp(int, int, float, float)
{
    SplitterDra = 0;
    knapper_->SpesListJuster();
    shbFavoritt_->Refresh();
}

} // namespace brisna
