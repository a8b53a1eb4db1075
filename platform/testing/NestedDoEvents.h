#pragma once

#include "platform/ui/EventLoop.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs `handler` from inside an outer DoEvents, as a key or a click handled while another long
// loop runs starts a loop of its own, and returns once the handler has.
inline void RunInsideDoEvents(const std::function<void()>& handler)
{
    bool done = false;
    QTimer::singleShot(0, [&] {
        handler();
        done = true;
    });
    while (!done)
        platform::DoEvents();
}

// Presses Esc on `window`'s focused control (or the window itself) from the event loop, the
// first time `when` holds: a loop that runs no events gets it only once it has ended.
inline void PressEscWhen(QWidget* window, std::function<bool()> when)
{
    auto* watch = new QTimer(window);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, window, when = std::move(when)] {
        if (!when())
            return;
        watch->stop();
        watch->deleteLater();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == window ? focus : window, Qt::Key_Escape);
    });
    watch->start(0);
}

} // namespace testing_support
