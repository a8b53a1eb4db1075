#include "platform/media/mpv/MpvVideoWidget.h"

#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <mpv/render_gl.h>

namespace platform {

namespace {

void* ProcAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// The window mpv draws into with a context of its own, so that no program needs Qt's
// OpenGL widget libraries loaded at its start for the few that show a video. The render
// context lives as long as the window's native surface: made when the surface is (at the
// first show, before a file is loaded, since libmpv's video output needs it then), freed
// just before the surface goes.
class VideoWindow : public QWindow {
public:
    VideoWindow(mpv_handle* mpv, std::function<void()> ready) : mpv_(mpv), ready_(std::move(ready))
    {
        setSurfaceType(OpenGLSurface);
        setFlag(Qt::WindowTransparentForInput);
    }

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent*) override { render(); }

private:
    void surfaceEvent(QPlatformSurfaceEvent::SurfaceEventType type);
    void createRenderContext();
    void freeRenderContext();
    void render();
    static void frameReady(void* window);

    mpv_handle* mpv_;
    std::function<void()> ready_;
    QOpenGLContext context_;
    mpv_render_context* render_ = nullptr;
};

bool VideoWindow::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        render();
    else if (event->type() == QEvent::PlatformSurface)
        surfaceEvent(static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType());
    return QWindow::event(event);
}

void VideoWindow::surfaceEvent(QPlatformSurfaceEvent::SurfaceEventType type)
{
    if (type == QPlatformSurfaceEvent::SurfaceCreated)
        createRenderContext();
    else
        freeRenderContext();
}

void VideoWindow::createRenderContext()
{
    context_.setFormat(requestedFormat());
    if (!context_.create() || !context_.makeCurrent(this))
        return;
    mpv_opengl_init_params gl{&ProcAddress, nullptr};
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&render_, mpv_, params) < 0)
        render_ = nullptr;
    context_.doneCurrent();
    if (!render_)
        return;
    mpv_render_context_set_update_callback(render_, &VideoWindow::frameReady, this);
    ready_();
}

// With the context current, as libmpv frees its textures and buffers in it.
void VideoWindow::freeRenderContext()
{
    if (!render_)
        return;
    context_.makeCurrent(this);
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
    render_ = nullptr;
    context_.doneCurrent();
}

void VideoWindow::frameReady(void* window)
{
    // Called on one of libmpv's threads: the render is asked for on the window's own, and a
    // request still queued when the window goes is dropped with it.
    QMetaObject::invokeMethod(static_cast<VideoWindow*>(window), &QWindow::requestUpdate,
                              Qt::QueuedConnection);
}

void VideoWindow::render()
{
    if (!render_ || !isExposed() || !context_.makeCurrent(this))
        return;
    const QSize pixels = size() * devicePixelRatio();
    mpv_opengl_fbo fbo{int(context_.defaultFramebufferObject()), pixels.width(), pixels.height(), 0};
    // OpenGL counts its rows from the bottom.
    int flip = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
    context_.swapBuffers(this);
}

} // namespace

MpvVideoWidget::MpvVideoWidget(mpv_handle* mpv, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The container owns the window and frees its surface (and so the render context) first.
    QWidget* container = createWindowContainer(new VideoWindow(mpv, [this] { emit renderReady(); }), this);
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->addWidget(container);
}

} // namespace platform
