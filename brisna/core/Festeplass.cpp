#include "brisna/core/Festeplass.h"

#include "platform/text/Format.h"

#include <QWidget>

namespace brisna {

namespace {

constexpr int FesteAvstand = 6700;

// The lower edge of the main window's own tool bar on the screen, or its inside's top.
int UnderVerktoylinjen(const QWidget& hoved)
{
    for (const QWidget* bar : hoved.findChildren<QWidget*>(QStringLiteral("shbTopp")))
        if (bar->window() == &hoved && bar->isVisible())
            return bar->mapToGlobal(QPoint(0, bar->height())).y();
    return hoved.geometry().top();
}

} // namespace

QPoint Festeplass(const QWidget& hoved)
{
    return {hoved.x() + hoved.width() - platform::TwipsToPixels(FesteAvstand), UnderVerktoylinjen(hoved)};
}

} // namespace brisna
