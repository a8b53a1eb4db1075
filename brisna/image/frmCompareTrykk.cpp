#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/iFullskjerm.h"
#include "brisna/core/modBrisna.h"
#include "brisna/image/Bildeinfo.h"
#include "brisna/image/frmCompare.h"
#include "brisna/image/modFreeImage.h"
#include "brisna/image/modGDIPlusResize.h"
#include "common/Bildetype.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"
#include "platform/ui/Timeglass.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

namespace brisna {

namespace {

// How far the full-screen picture moves for each pixel the pointer moves while it is held.
constexpr int kPanFaktor = 10;

} // namespace

bool frmCompare::eventFilter(QObject* objekt, QEvent* hendelse)
{
    const QEvent::Type type = hendelse->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(objekt, hendelse);
    const auto bilde =
        std::find_if(bilder_.cbegin(), bilder_.cend(), [objekt](const Bilde& b) { return b.img == objekt; });
    if (bilde == bilder_.cend())
        return QWidget::eventFilter(objekt, hendelse);
    auto* mus = static_cast<QMouseEvent*>(hendelse);
    if (type == QEvent::MouseButtonPress)
        imgCompare_MouseDown(*bilde, mus);
    else if (type == QEvent::MouseMove)
        imgCompare_MouseMove(mus);
    else
        imgCompare_MouseUp(mus);
    return true;
}

// Shrinking on: the picture fitted to the screen, until the user closes it. Off: the picture at
// full size for panning while the button is held when it is larger than the screen, else
// fitted; either way only while the button is held. The held view opens without blocking this
// window, so the pointer's moves and the release still reach the picture pressed.
void frmCompare::imgCompare_MouseDown(const Bilde& bilde, QMouseEvent* hendelse)
{
    if (hendelse->button() != Qt::LeftButton)
        return;
    const platform::Timeglass timeglass;
    QString sFil = bilde.sti;
    try {
        panorerer_ = false;
        if (krympBildet_) {
            VisFullskjerm(hoved_, sFil, true, false, autoRoter_);
            return;
        }
        if (common::FinnBildetype(common::BildeEndelse(sFil)) == 1 &&
            common::ConvertToTempBmp(sFil, 0, FreeImageFlagg(sFil, platform::FiRawDisplay), midlertidig_))
            sFil = midlertidig_.sti();
        const QScreen* skjerm = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
        const QSize S = skjerm != nullptr ? skjerm->geometry().size() : QSize(1024, 768);
        Bildeinfo info;
        holdt_ = true;
        if (GetImageInfo(sFil, info) && (info.Bredde > S.width() || info.Hoyde > S.height())) {
            trykk_ = hendelse->position().toPoint();
            forskyvning_ = {};
            panorerer_ = true;
        }
        VisFullskjerm(hoved_, sFil, false, panorerer_, autoRoter_);
    } catch (const platform::VbError& feil) {
        Trykkfeil(feil);
    }
}

void frmCompare::imgCompare_MouseMove(QMouseEvent* hendelse)
{
    if (!holdt_ || !(hendelse->buttons() & Qt::LeftButton) || !panorerer_)
        return;
    if (iFullskjerm* fullskjerm = Vinduer().Fullskjerm.Apen())
        fullskjerm->Panorer(kPanFaktor * forskyvning_);
    forskyvning_ = hendelse->position().toPoint() - trykk_ + QPoint(1, 1);
}

// Without shrinking, the full-screen view lasts as long as the button is held.
void frmCompare::imgCompare_MouseUp(QMouseEvent* hendelse)
{
    if (hendelse->button() != Qt::LeftButton || krympBildet_ || !holdt_)
        return;
    holdt_ = false;
    const Vinduslukker& fullskjerm = Vinduer().Fullskjerm;
    if (QWidget* vindu = fullskjerm.vindu ? fullskjerm.vindu() : nullptr) {
        vindu->hide();
        platform::DoEvents();
    }
    fullskjerm.LukkOmApen();
    midlertidig_.fjern();
}

void frmCompare::Trykkfeil(const platform::VbError& feil)
{
    switch (feil.number()) {
    case 7:
        platform::MsgBox(
            QStringLiteral("Klarer ikke å utføre denne operasjonen pga. manglende systemressurser."),
            platform::vbExclamation);
        break;
    case 9:
    case 400:
        break;
    case 481:
        platform::MsgBox(QStringLiteral("Defekt bilde, eller ukjent bildeformat."), platform::vbExclamation);
        break;
    default:
        FeilRegistrer(objectName(), QStringLiteral("imgCompare_MouseDown"), feil);
        break;
    }
}

} // namespace brisna
