#include "controls/KontrollFadeIn.h"

#include "controls/KlikkbarKontroll.h"
#include "controls/KontrollTimer.h"

#include <QCursor>
#include <algorithm>
#include <utility>

namespace {

// The platform's constant-alpha blend of `source` over `below`, channel by channel:
// source × alpha / 255 + below × (255 - alpha) / 255. It runs on premultiplied pixels
// with the alpha channel blended as well, so where the surface is transparent (the
// container shows through) the result is what blending over the container's own
// pixels gives.
QImage BlendOver(const QImage& below, const QImage& source, int alpha)
{
    QImage result = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage under = below.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (under.size() != result.size()) {
        // Nothing shown yet in this size: the fade starts from the bare container.
        under = QImage(result.size(), QImage::Format_ARGB32_Premultiplied);
        under.fill(Qt::transparent);
    }
    const auto mix = [alpha](int s, int d) { return (s * alpha + d * (255 - alpha) + 127) / 255; };
    for (int y = 0; y < result.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(under.constScanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            out[x] = qRgba(mix(qRed(out[x]), qRed(in[x])), mix(qGreen(out[x]), qGreen(in[x])),
                           mix(qBlue(out[x]), qBlue(in[x])), mix(qAlpha(out[x]), qAlpha(in[x])));
        }
    }
    return result;
}

} // namespace

KontrollFadeIn::KontrollFadeIn(KlikkbarKontroll* host, std::function<bool()> pressPending)
    : QObject(host), host_(host), pressPending_(std::move(pressPending)),
      timer_(new KontrollTimer(StepInterval, this))
{
    connect(timer_, &KontrollTimer::Timer, this, &KontrollFadeIn::Step);
}

void KontrollFadeIn::Start(const QImage& hot, int maximum, int step)
{
    HandOver();
    hot_ = hot;
    maximum_ = std::clamp(maximum, 0, 255);
    step_ = std::max(step, 1);
    nextAlpha_ = 0;
    lastAlpha_ = -1;
    timer_->setEnabled(true);
}

void KontrollFadeIn::HandOver()
{
    timer_->setEnabled(false);
    hot_ = QImage();
}

bool KontrollFadeIn::Running() const
{
    return timer_->Enabled();
}

int KontrollFadeIn::Interval() const
{
    return timer_->Interval();
}

void KontrollFadeIn::setInterval(int milliseconds)
{
    timer_->setInterval(milliseconds);
}

void KontrollFadeIn::Step()
{
    const QPoint at = host_->mapFromGlobal(QCursor::pos());
    if (pressPending_ && pressPending_()) {
        HandOver();
        emit PressArrived(at);
        return;
    }
    if (at.x() < 0 || at.y() < 0 || at.x() > host_->width() || at.y() > host_->height()) {
        HandOver();
        emit PointerLeft();
        return;
    }
    const QImage blended = BlendOver(host_->surfaceImage(), hot_, nextAlpha_);
    lastAlpha_ = nextAlpha_;
    nextAlpha_ += step_;
    if (nextAlpha_ > maximum_)
        HandOver();
    emit Blended(blended);
}
