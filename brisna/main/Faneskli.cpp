/*
 * Grabs a tab head's picture into a label beside the head and moves it down at each timer tick.
 */
#include "brisna/main/Faneskli.h"

namespace brisna {

Faneskli::Faneskli(QWidget* hode, int steg) : QLabel(hode->parentWidget()), steg_(steg)
{
    setObjectName(QStringLiteral("Faneskli"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setPixmap(hode->grab());
    setGeometry(hode->geometry());
    show();
    raise();
    tikk_.setTimerType(Qt::PreciseTimer);
    tikk_.setInterval(1);
    connect(&tikk_, &QTimer::timeout, this, &Faneskli::Steg);
    tikk_.start();
}

void Faneskli::Steg()
{
    move(x(), y() + steg_);
    if (y() > parentWidget()->height()) {
        tikk_.stop();
        // The deletion is deferred, because this runs in a slot of the label's own timer.
        deleteLater();
    }
}

} // namespace brisna
