#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/frmOversikt.h"
#include "common/modFreeImage.h"
#include "controls/GdiPaint.h"
#include "controls/UpdatesLock.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "controls/zqUpDown.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <optional>

namespace brisna {

namespace {

constexpr int kRullebredde = 18;
constexpr int kSplitterbredde = 5;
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
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(lblSplitterLeft_),
                       static_cast<QWidget*>(lblSplitterRight_), static_cast<QWidget*>(picTree_),
                       static_cast<QWidget*>(picUtvalg_)})
        Bakgrunn(w, zqKontrollerFelles::OleToQColor(p.TemaFormColorA));
    shbTopp_->setStyle(p.TemaBoxStyle);
    shbTopp_->setFadeType(p.TemaHeaderFadeType);
    shbTopp_->setBorder(p.TemaHeaderBorder);
    shbTopp_->setBorderColor(p.TemaHeaderBorderColor);
    shbTopp_->setFadeDouble(p.TemaHeaderFadeDouble);
    shbTopp_->setColorA(p.TemaHeaderColorA);
    shbTopp_->setColorB(p.TemaHeaderColorB);
    QList<int> linjer;
    for (int i : {Neste, Jpeg, Forhandsvis, FjernMerkingKnapp, KrympKnapp, Sammenlign, Utvalg})
        linjer << (zqbTopp_[size_t(i)]->geometry().right() + 4) * Tilstand().TwipsPerPixelX;
    linjer << (updSize_->geometry().right() + 4) * Tilstand().TwipsPerPixelX;
    shbTopp_->Lines(linjer, p.TemaLinesColor, 255);
    shbTopp_->Refresh();
    shbStatus_->setStyle(p.TemaBoxStyle);
    shbStatus_->setFadeType(p.TemaHeaderFadeType);
    shbStatus_->setFadeDouble(p.TemaHeaderFadeDouble);
    shbStatus_->setFadeDoublePoint(p.TemaHeaderFadeDoublePoint);
    shbStatus_->setColorA(p.TemaHeaderColorA);
    shbStatus_->setColorB(p.TemaHeaderColorB);
    shbStatus_->Refresh();
    for (QFrame* skiller : linStatus_)
        Bakgrunn(skiller, zqKontrollerFelles::OleToQColor(p.TemaHeaderBorderColor));
    for (QLabel* felt : lblStatus_) {
        QPalette palett = felt->palette();
        palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(p.TemaTextColor));
        felt->setPalette(palett);
    }
    for (zqTButton* knapp : zqbTopp_) {
        knapp->setStyle(p.TemaToolbarButtonStyle);
        knapp->setForeColor(p.TemaTextColor);
    }
    updSize_->setStyle(p.TemaOverviewUpDownStyle);
    updSize_->setForeColor(p.TemaTextColor);
    updSize_->Refresh();
    pgr1_->setStyle(p.TemaProgressStyle);
    pgr1_->setBackColor(p.TemaProgressBackColor);
    pgr1_->setColorA(p.TemaProgressColorA);
    pgr1_->setColorB(p.TemaProgressColorB);
}

// While the user drags the border only the areas follow, and the thumbnails take the new
// width when the drag ends. A size the program gives the window (tiling, a stored size) has
// no drag to wait for: the thumbnails take it at once.
void frmOversikt::resizeEvent(QResizeEvent* hendelse)
{
    QWidget::resizeEvent(hendelse);
    if (!lastet_)
        return;
    if (isVisible() && !hendelse->spontaneous() && !leser_) {
        // Before the first page is laid out the thumbnails keep the columns they stand in.
        if (kolonner_ <= 0)
            kolonner_ = oversiktrutenett::VisteKolonner(picBoksInn_->width(), miniBredde_);
        justerVedResize_ = true;
    }
    Form_Resize();
}

// The areas follow the window; after a size command or the end of a drag the thumbnails take
// the width the kept number of columns leaves them.
void frmOversikt::Form_Resize()
{
    const int toppHoyde = shbTopp_->minimumHeight();
    shbTopp_->setGeometry(0, 0, width(), toppHoyde);
    shbStatus_->setGeometry(0, height() - StatusHoyde, width(), StatusHoyde);
    toppKant_ = toppHoyde + 3;
    omradeHoyde_ = std::max(0, height() - (toppKant_ + StatusHoyde));
    picBoksUt_->setGeometry(treBredde_ + 5, toppKant_, std::max(1, width() - treBredde_ - utvalgBredde_ - 10),
                            omradeHoyde_);
    picTree_->setGeometry(0, toppKant_, std::max(0, treBredde_), omradeHoyde_);
    lblSplitterLeft_->setGeometry(std::max(0, treBredde_), toppHoyde + 3, kSplitterbredde, height());
    const int utvalgBredde = std::max(0, utvalgBredde_);
    picUtvalg_->setGeometry(width() - utvalgBredde, toppKant_, utvalgBredde, omradeHoyde_);
    lblSplitterRight_->setGeometry(width() - utvalgBredde - kSplitterbredde, toppHoyde + 3, kSplitterbredde,
                                   height());
    if (utvalgBredde_ > 0)
        splitterRight_ = lblSplitterRight_->x();
    const bool rulle = vsc1_->isVisible();
    picBoksInn_->resize(picBoksUt_->width() - (rulle ? kRullebredde : 0), picBoksInn_->height());
    vsc1_->setGeometry(picBoksUt_->width() - kRullebredde, 0, kRullebredde, picBoksUt_->height());
    PlasserStatusfelt();
    if (justerVedResize_) {
        justerVedResize_ = false;
        if (kolonner_ > 0) {
            try {
                JusterMinibilder(oversiktrutenett::StorrelseForKolonner(picBoksInn_->width(), kolonner_));
            } catch (const platform::VbError&) {
                // No column left: the size stays.
            }
        }
    }
    if (picBoksInn_->height() > picBoksUt_->height())
        Rullefelt(picBoksInn_->height());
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
    for (int i = int(lblStatus_.size()) - 1; i >= 1; --i) {
        const int venstre = hoyre - platform::TwipsToPixels(kFeltbredde[size_t(i)]);
        const int skiller = venstre - platform::TwipsToPixels(kSkillerAvstand);
        plass = plass && skiller - platform::TwipsToPixels(kFelt0Avstand) > kFeltKant;
        lblStatus_[size_t(i)]->setGeometry(venstre, topp, hoyre - venstre, hoyde);
        linStatus_[size_t(i - 1)]->setGeometry(skiller, topp, 1, hoyde);
        lblStatus_[size_t(i)]->setVisible(plass);
        linStatus_[size_t(i - 1)]->setVisible(plass);
        if (plass)
            hoyre = skiller - platform::TwipsToPixels(kFeltAvstand);
    }
    const int felt0 = hoyre + platform::TwipsToPixels(kFeltAvstand - kFelt0Avstand);
    lblStatus_[0]->setGeometry(kFeltKant, topp, std::max(1, felt0 - kFeltKant), hoyde);
    pgr1_->setGeometry(lblStatus_[0]->geometry());
}

// The scroll bar shows while the inner area is taller than the outer one.
void frmOversikt::Rullefelt(int lIndreHoyde)
{
    const int ytre = picBoksUt_->height();
    if (lIndreHoyde > ytre) {
        if (!vsc1_->isVisible()) {
            vsc1_->show();
            picBoksInn_->resize(picBoksUt_->width() - kRullebredde, picBoksInn_->height());
        }
        vsc1_->setEnabled(true);
        vsc1_->setMaximum(lIndreHoyde - ytre);
        vsc1_->setPageStep(ytre);
    } else {
        vsc1_->setValue(0);
        vsc1_->hide();
        picBoksInn_->move(0, 0);
        picBoksInn_->resize(picBoksUt_->width(), picBoksInn_->height());
    }
}

void frmOversikt::vsc1_Change(int v)
{
    picBoksInn_->move(0, -v);
    lblStatus_[3]->setText(QStringLiteral("Pos: ") + QString::number(v));
}

void frmOversikt::PlasserCelle(Celle& celle, QPoint origo, bool bHeltall, int iInnrykk)
{
    const oversiktrutenett::Plassregel regel{0, iInnrykk, bHeltall};
    const QSize bilde = celle.imgMini->pixmap().isNull() ? QSize() : celle.imgMini->size();
    if (bilde.isValid())
        celle.imgMini->setGeometry(oversiktrutenett::Minibildeplass(origo, miniBredde_, bilde, regel));
    celle.lblTittel->setGeometry(oversiktrutenett::Tittelplass(origo, miniBredde_, regel));
    celle.imgMerknad->setGeometry(oversiktrutenett::Merknadplass(origo, miniBredde_));
    celle.imgMerknad->raise();
}

void frmOversikt::Aktivramme()
{
    if (aktivCelle_ < 0 || aktivCelle_ >= int(celler_.size()) || bilder_.ErBorte(aktivCelle_)) {
        shp1_->hide();
        return;
    }
    shp1_->setGeometry(celler_[size_t(aktivCelle_)].imgMini->geometry());
    shp1_->raise();
    shp1_->show();
}

void frmOversikt::TegnRuter(QPainter& dc)
{
    dc.setPen(zqKontrollerFelles::OleToQColor(FargeTemaPalettet().TemaGridLineColor));
    const int hoyde = picBoksInn_->height();
    const int bredde = picBoksInn_->width();
    for (int x = miniBredde_ + 4; x < bredde; x += oversiktrutenett::Kolonneavstand(miniBredde_))
        dc.drawLine(x, 0, x, hoyde - 3);
    for (int y = miniHoyde_ + 16; y < hoyde; y += oversiktrutenett::Radavstand(miniHoyde_))
        dc.drawLine(0, y, bredde, y);
}

void frmOversikt::JusterMinibilder(int lStorrelse)
{
    const int s = oversiktrutenett::KlemStorrelse(lStorrelse);
    const UpdatesLock las(picBoksInn_);
    leser_ = true;
    miniBredde_ = miniHoyde_ = s;
    std::optional<platform::Timeglass> timeglass;
    if (celler_.size() > 102)
        timeglass.emplace();
    const int bredde =
        oversiktrutenett::Plassbredde(int(celler_.size()), picBoksUt_->size(), kRullebredde, s);
    oversiktrutenett::Celleplasserer plasserer(bredde, oversiktrutenett::Reserve(s), s,
                                               oversiktrutenett::Omlegging);
    bool skjul = false;
    for (Celle& celle : celler_) {
        skjul = skjul || !plasserer.HarPlass();
        if (skjul) {
            celle.imgMini->hide();
            celle.lblTittel->hide();
            celle.imgMerknad->hide();
            continue;
        }
        if (!celle.imgThumb.isNull())
            Storrelse2(celle, celle.imgThumb);
        PlasserCelle(celle, plasserer.Neste(), true, 1);
    }
    picBoksInn_->resize(picBoksInn_->width(), plasserer.IndreHoyde());
    Rullefelt(plasserer.IndreHoyde());
    Aktivramme();
    leser_ = false;
    MerknadMarker();
    picBoksInn_->update();
}

void frmOversikt::JusterRutenett()
{
    const UpdatesLock las(picBoksInn_);
    const bool rulle = vsc1_->isVisible();
    const int reserve = oversiktrutenett::Reserve(miniBredde_, rulle);
    if (!rulle)
        picBoksInn_->setGeometry(0, 0, picBoksUt_->width(), picBoksInn_->height());
    vsc1_->hide();
    oversiktrutenett::Celleplasserer plasserer(picBoksUt_->width(), reserve, miniBredde_,
                                               oversiktrutenett::Omflyt);
    for (Celle& celle : celler_) {
        if (!plasserer.HarPlass())
            break;
        PlasserCelle(celle, plasserer.Neste(), false, 1);
    }
    picBoksInn_->resize(rulle ? picBoksUt_->width() - kRullebredde : picBoksUt_->width(),
                        plasserer.IndreHoyde());
    Rullefelt(plasserer.IndreHoyde());
    Aktivramme();
    kolonner_ = oversiktrutenett::VisteKolonner(picBoksInn_->width(), miniBredde_);
}

void frmOversikt::updSize_DownClick()
{
    try {
        kolonner_ = oversiktrutenett::Kolonner(picBoksInn_->width(), miniBredde_, 1.1);
        miniBredde_ = miniHoyde_ = oversiktrutenett::StorrelseForKolonner(picBoksInn_->width(), kolonner_);
        platform::DoEvents(this);
        JusterMinibilder(miniBredde_);
    } catch (const platform::VbError& feil) {
        if (feil.number() != 11)
            FeilRegistrer(objectName(), QStringLiteral("updSize_DownClick"), feil);
    }
}

void frmOversikt::updSize_UpClick()
{
    try {
        const int kolonner = oversiktrutenett::Kolonner(picBoksInn_->width(), miniBredde_, -0.9);
        const int storrelse = oversiktrutenett::StorrelseForKolonner(picBoksInn_->width(), kolonner);
        kolonner_ = kolonner;
        miniBredde_ = miniHoyde_ = storrelse;
        platform::DoEvents(this);
        JusterMinibilder(miniBredde_);
    } catch (const platform::VbError& feil) {
        if (feil.number() != 11)
            FeilRegistrer(objectName(), QStringLiteral("updSize_UpClick"), feil);
    }
}

void frmOversikt::mnuSkanA_Click(int Index)
{
    if (Index < 2 || Index > 10)
        return;
    const int storrelse = Index * 30;
    kolonner_ = oversiktrutenett::Kolonner(picBoksInn_->width(), storrelse, 1.1);
    miniBredde_ = miniHoyde_ = storrelse;
    justerVedResize_ = true;
    Form_Resize();
}

void frmOversikt::VisSkanMeny()
{
    mnuSkan_->findChild<QAction*>(QStringLiteral("mnuSkanA(0)"))
        ->setText(QStringLiteral("Thumbnail størrelse (%1 x %1)").arg(miniBredde_));
    for (int n = 2; n <= 10; ++n)
        mnuSkan_->findChild<QAction*>(QStringLiteral("mnuSkanA(%1)").arg(n))
            ->setChecked(n * 30 == miniBredde_);
    const zqTButton* skan = zqbTopp_[Skan];
    mnuSkan_->popup(skan->mapToGlobal(QPoint(0, skan->height() + 4)));
}

void frmOversikt::VisTrepanel(bool bVis)
{
    const UpdatesLock las(this);
    picTree_->setVisible(bVis);
    if (bVis)
        picTree_->VisMappetre();
    lblSplitterLeft_->setVisible(bVis);
    if (bVis) {
        treBredde_ = splitterLeft_;
        kolonner_ -= 1;
    } else {
        treBredde_ = -5;
        kolonner_ += 1;
    }
    justerVedResize_ = true;
    Form_Resize();
}

void frmOversikt::VisUtvalgpanel(bool bVis)
{
    picUtvalg_->setVisible(bVis);
    lblSplitterRight_->setVisible(bVis);
    if (bVis) {
        utvalgBredde_ = std::max(50, width() - splitterRight_ - kSplitterbredde);
        kolonner_ -= 1;
    } else {
        utvalgBredde_ = -5;
        kolonner_ += 1;
        picUtvalg_->GlemKopierte();
    }
    justerVedResize_ = true;
    Form_Resize();
}

void frmOversikt::SplitterFlytt(QObject* splitter, int x)
{
    if (splitter == lblSplitterLeft_) {
        const int venstre = oversiktrutenett::VenstreSplitter(
            x + treBredde_ - splitterStart_,
            lblSplitterRight_->isVisible() ? lblSplitterRight_->x() : width(), miniBredde_);
        treBredde_ = splitterLeft_ = venstre;
    } else {
        const int hoyre =
            oversiktrutenett::HoyreSplitter(x + picBoksUt_->x() + picBoksUt_->width() - splitterStart_,
                                            lblSplitterLeft_->x(), miniBredde_, width());
        splitterRight_ = hoyre;
        utvalgBredde_ = width() - hoyre - kSplitterbredde;
    }
    Form_Resize();
}

bool frmOversikt::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (MerknadHendelse(objekt, hendelse))
        return true;
    if (MerkingFilter(objekt, hendelse))
        return true;
    // The inner area paints nothing of its own over its white background: the grid lines go
    // straight onto it.
    if (objekt == picBoksInn_ && hendelse->type() == QEvent::Paint && Tilstand().Ruter && !leser_) {
        QPainter dc(picBoksInn_);
        TegnRuter(dc);
        return true;
    }
    if ((objekt == picBoksInn_ || objekt == picBoksUt_) && hendelse->type() == QEvent::MouseMove)
        VisStatustekst();
    if ((objekt == picBoksInn_ || objekt == picBoksUt_) && hendelse->type() == QEvent::ContextMenu) {
        mnuVisMerkede_->setEnabled(!bilder_.Merkede().isEmpty() && !leser_);
        mnuMeny_->popup(static_cast<QContextMenuEvent*>(hendelse)->globalPos());
        return true;
    }
    if (objekt == lblSplitterLeft_ || objekt == lblSplitterRight_) {
        auto* mus = static_cast<QMouseEvent*>(hendelse);
        if (hendelse->type() == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton) {
            splitterStart_ = int(mus->position().x());
            return true;
        }
        if (hendelse->type() == QEvent::MouseMove && (mus->buttons() & Qt::LeftButton)) {
            SplitterFlytt(objekt, int(mus->position().x()));
            return true;
        }
        if (hendelse->type() == QEvent::MouseButtonRelease && mus->button() == Qt::LeftButton) {
            justerVedResize_ = true;
            Form_Resize();
            return true;
        }
    }
    ballong_->OversiktTooltipFolg(objekt, hendelse);
    return QWidget::eventFilter(objekt, hendelse);
}

void frmOversikt::SetSubclass(bool bPaa)
{
    if (bPaa) {
        krokla_ = std::make_unique<platform::Krokla>();
        for (int melding : {platform::kroklamsg::WM_GETMINMAXINFO, platform::kroklamsg::WM_MOUSEWHEEL,
                            platform::kroklamsg::WM_SYSCOMMAND, platform::kroklamsg::WM_EXITSIZEMOVE})
            krokla_->AddMessage(melding);
        krokla_->Subclass(this, this);
    } else if (krokla_) {
        krokla_->Unsubclass();
        krokla_.reset();
    }
}

void frmOversikt::After(qint32&, QWidget*, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    switch (uMsg) {
    case platform::kroklamsg::WM_GETMINMAXINFO:
        platform::MinMaxInfoOf(lParam).ptMinTrackSize = {225, 210};
        break;
    case platform::kroklamsg::WM_SYSCOMMAND:
        if (wParam == platform::kroklamsg::SC_MAXIMIZE || wParam == platform::kroklamsg::SC_RESTORE) {
            justerVedResize_ = true;
            Form_Resize();
        }
        break;
    case platform::kroklamsg::WM_MOUSEWHEEL:
        if (picPrintBoks_->ForhandsvisningHjul(platform::HiWord(wParam)))
            break;
        // A notch scrolls the thumbnails a row: away from the user up, towards the user down.
        HjulRull(platform::HiWord(wParam) >= 0 ? -1 : 0);
        break;
    case platform::kroklamsg::WM_EXITSIZEMOVE:
        if (!leser_) {
            justerVedResize_ = true;
            Form_Resize();
        }
        break;
    default:
        break;
    }
}

} // namespace brisna
