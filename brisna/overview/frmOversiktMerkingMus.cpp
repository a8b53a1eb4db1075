// The pointer on the thumbnails: pressing shows the picture full screen (panned while the
// button is held when it is larger than the screen), letting go makes the cell active,
// dragging with a modifier key carries the files out, and the wheel scrolls by rows.
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iFullskjerm.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/frmOversikt.h"
#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include <cmath>
#include <new>

namespace brisna {

namespace {

// A pixel of pointer movement moves a panned picture this far.
constexpr int PanFaktor = 10;
// The adaptive wheel step aims at a row taking between these two times (seconds).
constexpr double RadKortest = 0.2;
constexpr double RadLengst = 0.3;

// The picture's size in pixels; a camera file's as its full developed picture.
QSize Bildestorrelse(const QString& sti)
{
    Bildeinfo info;
    if (common::FinnBildetype(common::BildeEndelse(sti)) == 1) {
        common::MidlertidigBmp bmp;
        if (!common::ConvertToTempBmp(sti, 0, FreeImageFlagg(sti, platform::FiRawDisplay), bmp) ||
            !GetImageInfo(bmp.sti(), info))
            return {};
    } else if (!GetImageInfo(sti, info)) {
        return {};
    }
    return {info.Bredde, info.Hoyde};
}

} // namespace

void frmOversikt::KobleCelle(Celle& celle)
{
    for (QLabel* del : {celle.imgMini, celle.lblTittel}) {
        del->setMouseTracking(true);
        del->installEventFilter(this);
    }
}

int frmOversikt::CelleAv(const QObject* objekt) const
{
    for (size_t i = 0; i < celler_.size(); ++i)
        if (celler_[i].imgMini == objekt || celler_[i].lblTittel == objekt)
            return int(i);
    return -1;
}

// The thumbnails and captions answer the mouse here; the inner area draws the rubber band
// and then goes on to the window's own handling. A vanished cell is left to the inner area.
bool frmOversikt::MerkingFilter(QObject* objekt, QEvent* hendelse)
{
    const QEvent::Type type = hendelse->type();
    const bool mus =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (objekt == picBoksInn_) {
        if (mus)
            picBoksInn_Mus(*static_cast<QMouseEvent*>(hendelse));
        return false;
    }
    if (!mus && type != QEvent::ContextMenu)
        return false;
    const int i = CelleAv(objekt);
    if (!Virker(i))
        return false;
    if (type == QEvent::ContextMenu)
        return true;
    const auto& hendelseMus = *static_cast<QMouseEvent*>(hendelse);
    const bool tittel = objekt == celler_[size_t(i)].lblTittel;
    // A move over a caption goes on to the grid beneath, which shows the caption's balloon.
    if (type == QEvent::MouseMove && tittel)
        return false;
    if (type == QEvent::MouseButtonPress && !tittel)
        imgMini_MouseDown(i, hendelseMus);
    else if (type == QEvent::MouseMove && !tittel)
        imgMini_MouseMove(i, hendelseMus);
    else if (type == QEvent::MouseButtonRelease)
        tittel ? lblTittel_MouseUp(i, hendelseMus.button()) : imgMini_MouseUp(i, hendelseMus.button());
    return true;
}

void frmOversikt::imgMini_MouseDown(int i, const QMouseEvent& mus)
{
    trykkPunkt_ = mus.position().toPoint();
    const Qt::KeyboardModifiers taster = mus.modifiers();
    // Ctrl marks like a click on the caption; the right button's menu comes with the release.
    if (taster.testFlag(Qt::ControlModifier)) {
        if (mus.button() == Qt::LeftButton)
            lblTittel_MouseUp(i, Qt::LeftButton);
        return;
    }
    if (mus.button() != Qt::LeftButton || taster == Qt::ShiftModifier)
        return;
    try {
        VisFullskjermTrykk(i, mus.globalPosition().toPoint());
    } catch (const platform::VbError& feil) {
        switch (feil.number()) {
        case 7:
            platform::MsgBox(
                QStringLiteral("Klarer ikke å utføre denne operasjonen pga. manglende systemressurser."),
                platform::vbExclamation, {}, this);
            break;
        case 9:
        case 400:
            break;
        case 481:
            platform::MsgBox(QStringLiteral("Defekt bilde, eller ukjent bildeformat."),
                             platform::vbExclamation, {}, this);
            break;
        default:
            FeilRegistrer(objectName(), QStringLiteral("imgMini_MouseDown"), feil);
        }
    } catch (const std::bad_alloc&) {
        platform::MsgBox(
            QStringLiteral("Klarer ikke å utføre denne operasjonen pga. manglende systemressurser."),
            platform::vbExclamation, {}, this);
    }
}

// With "Krymp" the picture is fitted to the screen and stays until it is clicked away;
// without, it shows while the button is held: at full size, to be panned, when it is larger
// than the screen. The view of a held button is modeless, so the thumbnail keeps the pointer.
void frmOversikt::VisFullskjermTrykk(int i, QPoint punkt)
{
    const QString sti = bilder_.SideSti(i);
    if (!platform::PathExists(sti)) {
        platform::MsgBox(QStringLiteral("Finner ikke valgt bilde! Listen vil nå bli lest på nytt for å "
                                        "oppdatere innholdet."),
                         platform::vbExclamation, {}, this);
        // The read empties the page, this cell too: it runs once the press is over.
        QMetaObject::invokeMethod(
            this, [this] { Knapp(QStringLiteral("skan")); }, Qt::QueuedConnection);
        return;
    }
    panorerer_ = false;
    if (krympBildet_) {
        VisFullskjerm(hoved_, sti, true, false, autoRoter_);
        return;
    }
    const QSize bilde = Bildestorrelse(sti);
    const QSize skjerm = screen()->geometry().size();
    if (bilde.width() > skjerm.width() || bilde.height() > skjerm.height()) {
        panStart_ = punkt;
        panorerer_ = true;
    }
    VisFullskjerm(hoved_, sti, false, panorerer_, autoRoter_);
}

void frmOversikt::Panorer(QPoint punkt)
{
    if (iFullskjerm* fullskjerm = Vinduer().Fullskjerm.Apen())
        fullskjerm->Panorer((punkt - panStart_) * PanFaktor);
}

void frmOversikt::imgMini_MouseMove(int i, const QMouseEvent& mus)
{
    const bool venstre = mus.buttons().testFlag(Qt::LeftButton);
    const bool tast = mus.modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (venstre && tast && !panorerer_ &&
        (mus.position().toPoint() - trykkPunkt_).manhattanLength() >= QApplication::startDragDistance()) {
        fil_->DraCelle(i);
        return;
    }
    BackSlash();
    const QString sti = bilder_.SideSti(i);
    QLabel* felt0 = lblStatus_[0];
    felt0->setText(CompactPath(felt0->fontMetrics(), platform::DisplayName(sti), felt0->width() - 4));
    lblStatus_[3]->setText(FinnFilInfo(sti, 1, -1));
    if (venstre && panorerer_)
        Panorer(mus.globalPosition().toPoint());
}

// A letting go makes the cell active: the left button also ends a held full-screen view, the
// right one opens the thumbnail menu.
void frmOversikt::imgMini_MouseUp(int i, Qt::MouseButton Button)
{
    VelgCelle(i);
    if (Button == Qt::LeftButton) {
        if (!krympBildet_)
            Vinduer().Fullskjerm.LukkOmApen();
        panorerer_ = false;
        Tilstand().IkkeAvmerk = true;
        for (int k : {Jpeg, Egenskaper, Vis})
            zqbTopp_[size_t(k)]->setEnabled(true);
    } else if (Button == Qt::RightButton && !Tilstand().FullskjermAktiv && !leser_) {
        Tilstand().AktivFil = bilder_.SideSti(i);
        mnuMeny_->popup(QCursor::pos());
    }
}

// The files go as a file list; the drag window names the first five and counts them all.
// A move to another folder leaves the cells of the files that went as vanished ones.
void frmOversikt::VisStatustekst()
{
    lblStatus_[0]->setText(QStringLiteral("Trykk og hold på bildet som vil sees i fullskjerm."));
    lblStatus_[3]->clear();
}

// The view moves a row in steps of HjulSteg pixels, painted one by one. Each position is
// counted from where the notch began, so rounding never adds up and a notch is one row.
void frmOversikt::HjulRull(int bOpp)
{
    hjulSteg_ = std::max(hjulSteg_, 1.0);
    if (!vsc1_->isVisible()) {
        hjulSteg_ = 1;
        return;
    }
    const int rad = oversiktrutenett::Radavstand(miniHoyde_);
    const int retning = bOpp == -1 ? -1 : 1;
    const int start = vsc1_->value();
    QElapsedTimer tid;
    tid.start();
    double flyttet = 0;
    while (flyttet < rad) {
        flyttet = std::min<double>(rad, flyttet + hjulSteg_);
        vsc1_->setValue(start + retning * int(std::nearbyint(flyttet)));
        picBoksUt_->repaint();
    }
    const bool vedEnden = retning < 0 ? vsc1_->value() == 0 : vsc1_->value() == vsc1_->maximum();
    if (vedEnden)
        return;
    const double sekunder = double(tid.nsecsElapsed()) / 1e9;
    if (sekunder > RadLengst)
        hjulSteg_ += 0.5;
    else if (sekunder < RadKortest)
        hjulSteg_ -= 0.5;
}

} // namespace brisna
