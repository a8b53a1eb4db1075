#pragma once

#include <QWidget>

struct mpv_handle;

namespace platform {

// Shows the video of a libmpv handle whose video output is "libmpv", through its render
// API into a native OpenGL window held inside this widget: a video window is a native child
// window of the window that shows it. The widget is placed and sized by its owner, and clicks
// pass through it to the widget below.
class MpvVideoWidget : public QWidget {
    Q_OBJECT
public:
    MpvVideoWidget(mpv_handle* mpv, QWidget* parent);

signals:
    // The render context exists from now on.
    void renderReady();
};

} // namespace platform
