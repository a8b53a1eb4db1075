#pragma once

#include "platform/ui/Krokla.h"

#include <QList>
#include <QPointer>
#include <initializer_list>
#include <memory>

namespace platform {

// A window's watch over a few of its own messages, turned on as the window loads and off as
// it unloads: on, one Krokla reports the messages to the window's callback; off, it reports
// nothing more and is released. Every window that watches its messages does it this way.
class WindowSubclass {
public:
    // The messages of hWnd that go to callback while the watch is on.
    WindowSubclass(QWidget* hWnd, iKrokla* callback, std::initializer_list<int> messages);

    // Turns the watch on (bPa) or off. Turning it on while it is on changes nothing.
    void SetSubclass(bool bPa);
    bool isOn() const { return krokla_ != nullptr; }

private:
    QPointer<QWidget> window_;
    iKrokla* callback_;
    QList<int> messages_;
    std::unique_ptr<Krokla> krokla_;
};

} // namespace platform
