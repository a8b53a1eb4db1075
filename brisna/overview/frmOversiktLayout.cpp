#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/Oversiktkobling.h"
#include "brisna/overview/frmOversikt.h"
#include "controls/GdiPaint.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/text/Format.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace brisna {

namespace {

// The status bar in twips: the widths of fields 1 to 4 (percentage read, thumbnails read,
// position or file size, marked count); a separator stands 45 left of the field to its right,
// a field ends 30 left of the separator after it, field 0 ends 60 left of separator 0.
constexpr std::array<int, 5> kFeltbredde = {0, 600, 525, 1350, 1200};
constexpr int kSkillerAvstand = 45;
constexpr int kFeltAvstand = 30;
constexpr int kFelt0Avstand = 60;
constexpr int kFeltKant = 4;

void Bakgrunn(QWidget* w, const QColor& farge)
{
    QPalette palett = w->palette();
    palett.setColor(QPalette::Window, farge);
    w->setPalette(palett);
}

} // namespace

void frmOversikt::Tema()
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    setAutoFillBackground(true);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(flater_.lblSplitterLeft),
                       static_cast<QWidget*>(flater_.lblSplitterRight), static_cast<QWidget*>(picTree_),
                       static_cast<QWidget*>(picUtvalg_)})
        Bakgrunn(w, zqKontrollerFelles::OleToQColor(p.TemaFormColorA));
    TemaHodepanel(flater_.shbTopp, HodeKant);
    QList<int> linjer;
    for (int i : {Neste, Jpeg, Forhandsvis, FjernMerkingKnapp, KrympKnapp, Sammenlign, Utvalg})
        linjer << (flater_.zqbTopp[size_t(i)]->geometry().right() + 4) * Tilstand().TwipsPerPixelX;
    linjer << (flater_.updSize->geometry().right() + 4) * Tilstand().TwipsPerPixelX;
    flater_.shbTopp->Lines(linjer, p.TemaLinesColor, 255);
    flater_.shbTopp->Refresh();
    TemaHodepanel(shbStatus_, HodeDelepunkt);
    shbStatus_->Refresh();
    for (QFrame* skiller : linStatus_)
        Bakgrunn(skiller, zqKontrollerFelles::OleToQColor(p.TemaHeaderBorderColor));
    for (QLabel* felt : flater_.lblStatus) {
        QPalette palett = felt->palette();
        palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(p.TemaTextColor));
        felt->setPalette(palett);
    }
    for (zqTButton* knapp : flater_.zqbTopp) {
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setForeColor(p.TemaTextColor);
    }
    flater_.updSize->setStyle(p.TemaOverviewUpDownStyle);
    flater_.updSize->setForeColor(p.TemaTextColor);
    flater_.updSize->Refresh();
    flater_.pgr1->setStyle(p.TemaProgressStyle);
    flater_.pgr1->setBackColor(p.TemaProgressBackColor);
    flater_.pgr1->setColorA(p.TemaProgressColorA);
    flater_.pgr1->setColorB(p.TemaProgressColorB);
}

// While the user drags the border only the areas follow, and the thumbnails take the new
// width when the drag ends. A size the program gives the window (tiling, a stored size) has
// no drag to wait for: the thumbnails take it at once.
void frmOversikt::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    if (!lastet_)
        return;
    if (isVisible() && !hendelse->spontaneous() && !kobling_->Leser())
        kobling_->omlegging->BeholdKolonner();
    Form_Resize();
}

// The areas follow the window; after a size command or the end of a drag the thumbnails take
// the width the kept number of columns leaves them.
void frmOversikt::Form_Resize()
{
    const int toppHoyde = flater_.shbTopp->minimumHeight();
    flater_.shbTopp->setGeometry(0, 0, width(), toppHoyde);
    shbStatus_->setGeometry(0, height() - StatusHoyde, width(), StatusHoyde);
    const int toppKant = toppHoyde + 3;
    const int omradeHoyde = std::max(0, height() - (toppKant + StatusHoyde));
    const int treBredde = kobling_->paneler->TreBredde();
    const int utvalgBredde = kobling_->paneler->UtvalgBredde();
    QWidget* ut = flater_.picBoksUt;
    ut->setGeometry(treBredde + 5, toppKant, std::max(1, width() - treBredde - utvalgBredde - 10),
                    omradeHoyde);
    picTree_->setGeometry(0, toppKant, std::max(0, treBredde), omradeHoyde);
    flater_.lblSplitterLeft->setGeometry(std::max(0, treBredde), toppKant, oversiktrutenett::Splitterbredde,
                                         height());
    const int utvalg = std::max(0, utvalgBredde);
    picUtvalg_->setGeometry(width() - utvalg, toppKant, utvalg, omradeHoyde);
    flater_.lblSplitterRight->setGeometry(width() - utvalg - oversiktrutenett::Splitterbredde, toppKant,
                                          oversiktrutenett::Splitterbredde, height());
    kobling_->paneler->HoyreSplitterLagtUt(flater_.lblSplitterRight->x());
    const bool rulle = flater_.vsc1->isVisible();
    flater_.picBoksInn->resize(ut->width() - (rulle ? oversiktrutenett::Rullebredde : 0),
                               flater_.picBoksInn->height());
    flater_.vsc1->setGeometry(ut->width() - oversiktrutenett::Rullebredde, 0, oversiktrutenett::Rullebredde,
                              ut->height());
    PlasserStatusfelt();
    kobling_->omlegging->EtterResize();
    picPrintBoks_->PlasserForhandsvisning();
}

// The fields stand from the right, field 4 at the bar's right end; field 0 and the progress
// bar over it take what is left. A field that finds no room right of field 0's edge is hidden
// with its separator, the leftmost first, so that the bar never shows a field cut off.
void frmOversikt::PlasserStatusfelt()
{
    const int topp = 2;
    const int hoyde = StatusHoyde - 4;
    int hoyre = shbStatus_->width() - kFeltKant;
    bool plass = true;
    for (int i = int(flater_.lblStatus.size()) - 1; i >= 1; --i) {
        const int venstre = hoyre - platform::TwipsToPixels(kFeltbredde[size_t(i)]);
        const int skiller = venstre - platform::TwipsToPixels(kSkillerAvstand);
        plass = plass && skiller - platform::TwipsToPixels(kFelt0Avstand) > kFeltKant;
        flater_.lblStatus[size_t(i)]->setGeometry(venstre, topp, hoyre - venstre, hoyde);
        linStatus_[size_t(i - 1)]->setGeometry(skiller, topp, 1, hoyde);
        flater_.lblStatus[size_t(i)]->setVisible(plass);
        linStatus_[size_t(i - 1)]->setVisible(plass);
        if (plass)
            hoyre = skiller - platform::TwipsToPixels(kFeltAvstand);
    }
    const int felt0 = hoyre + platform::TwipsToPixels(kFeltAvstand - kFelt0Avstand);
    flater_.lblStatus[0]->setGeometry(kFeltKant, topp, std::max(1, felt0 - kFeltKant), hoyde);
    flater_.pgr1->setGeometry(flater_.lblStatus[0]->geometry());
}

bool frmOversikt::eventFilter(QObject* objekt, QEvent* hendelse)
{
    // Until the last area is made, and once they have gone, the frame's events go nowhere.
    if (!kobling_ || !kobling_->leser)
        return QWidget::eventFilter(objekt, hendelse);
    if (kobling_->merknad->MerknadHendelse(objekt, hendelse))
        return true;
    if (kobling_->merking->MerkingFilter(objekt, hendelse))
        return true;
    if (Rutenetthendelse(objekt, hendelse))
        return true;
    if (kobling_->paneler->SplitterHendelse(objekt, hendelse))
        return true;
    kobling_->ballong->OversiktTooltipFolg(objekt, hendelse);
    return QWidget::eventFilter(objekt, hendelse);
}

// The grid: its lines, the status text under the pointer and the thumbnail menu.
bool frmOversikt::Rutenetthendelse(QObject* objekt, QEvent* hendelse)
{
    QWidget* inn = flater_.picBoksInn;
    if (objekt != inn && objekt != flater_.picBoksUt)
        return false;
    // The inner area paints nothing of its own over its white background: the grid lines go
    // straight onto it.
    if (objekt == inn && hendelse->type() == QEvent::Paint && Tilstand().Ruter && !kobling_->Leser()) {
        QPainter dc(inn);
        kobling_->omlegging->TegnRuter(dc);
        return true;
    }
    if (hendelse->type() == QEvent::MouseMove)
        kobling_->merking->VisStatustekst();
    if (hendelse->type() == QEvent::ContextMenu) {
        flater_.mnuVisMerkede->setEnabled(!kobling_->bilder.Merkede().isEmpty() && !kobling_->Leser());
        flater_.mnuMeny->popup(static_cast<QContextMenuEvent*>(hendelse)->globalPos());
        return true;
    }
    return false;
}

void frmOversikt::After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    switch (uMsg) {
    case platform::kroklamsg::WM_GETMINMAXINFO:
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {225, 210};
        break;
    case platform::kroklamsg::WM_SYSCOMMAND:
        if (wParam == platform::kroklamsg::SC_MAXIMIZE || wParam == platform::kroklamsg::SC_RESTORE)
            kobling_->omlegging->Juster();
        break;
    case platform::kroklamsg::WM_MOUSEWHEEL:
        if (picPrintBoks_->ForhandsvisningHjul(platform::HiWord(wParam)))
            break;
        // A notch scrolls the thumbnails a row: away from the user up, towards the user down.
        kobling_->omlegging->HjulRull(platform::HiWord(wParam) >= 0 ? -1 : 0);
        break;
    case platform::kroklamsg::WM_EXITSIZEMOVE:
        if (!kobling_->Leser())
            kobling_->omlegging->Juster();
        break;
    default:
        break;
    }
}

} // namespace brisna
