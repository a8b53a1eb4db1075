/*
 * Shows libmpv's video in an OpenGL widget. The render context is made once OpenGL is ready; after
 * that libmpv's update callback queues a repaint, and paintGL draws the frame. The mpv handle is
 * not destroyed here and has to outlive the widget, whose destructor frees the render context.
 */
#include "platform/media/MpvVideoWidget.h"

#include <QOpenGLContext>
#include <mpv/render_gl.h>

namespace platform {

namespace {

void* ProcAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvVideoWidget::MpvVideoWidget(mpv_handle* mpv, QWidget* parent) : QOpenGLWidget(parent), mpv_(mpv)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

MpvVideoWidget::~MpvVideoWidget()
{
    if (!render_)
        return;
    // Freeing the render context releases OpenGL objects, so the widget's context must be current.
    makeCurrent();
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
    doneCurrent();
}

void MpvVideoWidget::initializeGL()
{
    mpv_opengl_init_params gl{&ProcAddress, nullptr};
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&render_, mpv_, params) < 0) {
        // Null is what paintGL and the destructor test, so after a failure the widget draws
        // nothing and frees nothing.
        render_ = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(render_, &MpvVideoWidget::frameReady, this);
    emit renderReady();
}

void MpvVideoWidget::frameReady(void* widget)
{
    // Called on one of libmpv's threads: the paint is asked for on the widget's own.
    QMetaObject::invokeMethod(static_cast<MpvVideoWidget*>(widget), qOverload<>(&QWidget::update),
                              Qt::QueuedConnection);
}

void MpvVideoWidget::paintGL()
{
    if (!render_)
        return;
    const qreal ratio = devicePixelRatioF();
    // The framebuffer is measured in device pixels: a width of 400 at ratio 1.5 gives 600.
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * ratio), int(height() * ratio), 0};
    // OpenGL's default framebuffer has its origin at the bottom left, so the picture is flipped to
    // stand upright.
    int flip = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
}

} // namespace platform
