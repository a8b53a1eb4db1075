#pragma once

#include <QWidget>

// The window a video is shown in is named in a command by a number ("parent 3"). The
// number stands for the widget while it lives; 0 names no window.
namespace platform {

quint32 MciWindowHandle(QWidget* window);
// nullptr for 0, an unknown number or a widget that is gone.
QWidget* MciWindowOf(qint64 handle);

} // namespace platform
