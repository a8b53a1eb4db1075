#pragma once

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;

namespace platform {

// Shows the video of a libmpv handle whose video output is "libmpv", through its render
// API into this widget's frame buffer. The widget is placed and sized by its owner.
class MpvVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    MpvVideoWidget(mpv_handle* mpv, QWidget* parent);
    ~MpvVideoWidget() override;

signals:
    // The render context exists from now on.
    void renderReady();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static void frameReady(void* widget);

    mpv_handle* mpv_;
    mpv_render_context* render_ = nullptr;
};

} // namespace platform
