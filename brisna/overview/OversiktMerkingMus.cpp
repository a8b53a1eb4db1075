// The pointer on the thumbnails: pressing shows the picture full screen (panned while the
// button is held when it is larger than the screen), letting go makes the cell active,
// dragging with a modifier key carries the files out.
#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iFullskjerm.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "brisna/overview/OversiktMerking.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageFormats.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <new>

namespace brisna {

using namespace oversiktverktoy;

namespace {

// A pixel of pointer movement moves a panned picture this far.
constexpr int PanFaktor = 10;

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

// The thumbnails and captions answer the mouse here; the inner area draws the rubber band
// and then goes on to the window's own handling. A vanished cell is left to the inner area.
bool OversiktMerking::MerkingFilter(QObject* objekt, QEvent* hendelse)
{
    const QEvent::Type type = hendelse->type();
    const bool mus =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (objekt == flater_.picBoksInn) {
        if (mus)
            picBoksInn_Mus(*static_cast<QMouseEvent*>(hendelse));
        return false;
    }
    if (!mus && type != QEvent::ContextMenu)
        return false;
    const int i = vert_.CelleAv(objekt);
    if (!vert_.Virker(i))
        return false;
    if (type == QEvent::ContextMenu)
        return true;
    const auto& hendelseMus = *static_cast<QMouseEvent*>(hendelse);
    const bool tittel = vert_.Tittel(i) == objekt;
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

void OversiktMerking::imgMini_MouseDown(int i, const QMouseEvent& mus)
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
                platform::vbExclamation, {}, flater_.vindu);
            break;
        case 9:
        case 400:
            break;
        case 481:
            platform::MsgBox(QStringLiteral("Defekt bilde, eller ukjent bildeformat."),
                             platform::vbExclamation, {}, flater_.vindu);
            break;
        default:
            FeilRegistrer(Oversiktmodul, QStringLiteral("imgMini_MouseDown"), feil);
        }
    } catch (const std::bad_alloc&) {
        platform::MsgBox(
            QStringLiteral("Klarer ikke å utføre denne operasjonen pga. manglende systemressurser."),
            platform::vbExclamation, {}, flater_.vindu);
    }
}

// With "Krymp" the picture is fitted to the screen and stays until it is clicked away;
// without, it shows while the button is held: at full size, to be panned, when it is larger
// than the screen. The view of a held button is modeless, so the thumbnail keeps the pointer.
void OversiktMerking::VisFullskjermTrykk(int i, QPoint punkt)
{
    const QString sti = bilder_.SideSti(i);
    if (!platform::PathExists(sti)) {
        platform::MsgBox(QStringLiteral("Finner ikke valgt bilde! Listen vil nå bli lest på nytt for å "
                                        "oppdatere innholdet."),
                         platform::vbExclamation, {}, flater_.vindu);
        // The read empties the page, this cell too: it runs once the press is over.
        QMetaObject::invokeMethod(
            this, [this] { vert_.Skan(); }, Qt::QueuedConnection);
        return;
    }
    panorerer_ = false;
    if (krympBildet_) {
        VisFullskjerm(hoved_, sti, true, false, autoRoter_);
        return;
    }
    const QSize bilde = Bildestorrelse(sti);
    const QSize skjerm = flater_.vindu->screen()->geometry().size();
    if (bilde.width() > skjerm.width() || bilde.height() > skjerm.height()) {
        panStart_ = punkt;
        panorerer_ = true;
    }
    VisFullskjerm(hoved_, sti, false, panorerer_, autoRoter_);
}

void OversiktMerking::Panorer(QPoint punkt)
{
    if (iFullskjerm* fullskjerm = Vinduer().Fullskjerm.Apen())
        fullskjerm->Panorer((punkt - panStart_) * PanFaktor);
}

void OversiktMerking::imgMini_MouseMove(int i, const QMouseEvent& mus)
{
    const bool venstre = mus.buttons().testFlag(Qt::LeftButton);
    const bool tast = mus.modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (venstre && tast && !panorerer_ &&
        (mus.position().toPoint() - trykkPunkt_).manhattanLength() >= QApplication::startDragDistance()) {
        vert_.DraCelle(i);
        return;
    }
    BackSlash();
    const QString sti = bilder_.SideSti(i);
    QLabel* felt0 = flater_.lblStatus[0];
    felt0->setText(CompactPath(felt0->fontMetrics(), platform::DisplayName(sti), felt0->width() - 4));
    flater_.lblStatus[3]->setText(FinnFilInfo(sti, 1, -1));
    if (venstre && panorerer_)
        Panorer(mus.globalPosition().toPoint());
}

// A letting go makes the cell active: the left button also ends a held full-screen view, the
// right one opens the thumbnail menu.
void OversiktMerking::imgMini_MouseUp(int i, Qt::MouseButton Button)
{
    vert_.VelgCelle(i);
    if (Button == Qt::LeftButton) {
        if (!krympBildet_)
            Vinduer().Fullskjerm.LukkOmApen();
        panorerer_ = false;
        Tilstand().IkkeAvmerk = true;
        flater_.Knapper({Jpeg, Egenskaper, Vis}, true);
    } else if (Button == Qt::RightButton && !Tilstand().FullskjermAktiv && !vert_.Leser()) {
        Tilstand().AktivFil = bilder_.SideSti(i);
        flater_.mnuMeny->popup(QCursor::pos());
    }
}

// Off the thumbnails the status bar tells what a press on one does.
void OversiktMerking::VisStatustekst()
{
    flater_.lblStatus[0]->setText(QStringLiteral("Trykk og hold på bildet som vil sees i fullskjerm."));
    flater_.lblStatus[3]->clear();
}

} // namespace brisna
