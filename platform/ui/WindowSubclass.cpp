/*
 * Builds the watch only when it is switched on, and registers each message before attaching to the
 * window.
 */
#include "platform/ui/WindowSubclass.h"

namespace platform {

WindowSubclass::WindowSubclass(QWidget* hWnd, iKrokla* callback, std::initializer_list<int> messages)
    : window_(hWnd), callback_(callback), messages_(messages)
{
}

void WindowSubclass::SetSubclass(bool bPa)
{
    if (!bPa) {
        if (krokla_)
            krokla_->Unsubclass();
        krokla_.reset();
        return;
    }
    // window_ reads null once the widget is destroyed; then nothing is built.
    if (krokla_ || !window_)
        return;
    krokla_ = std::make_unique<Krokla>();
    for (const int message : messages_)
        krokla_->AddMessage(message);
    krokla_->Subclass(window_, callback_);
}

} // namespace platform
