// libmpv and the libraries below it (the decoders, the audio and video outputs: some two
// hundred) cost a program that links them directly half a second of dynamic loading at
// every start, before its first window, although most runs never play a sound. So the
// media engine calls libmpv through these functions of the same names, which open the
// library at the first call of any of them and then hand every call straight on. When the
// library cannot be opened, mpv_create gives no handle, as libmpv does when it cannot
// start, and the engine reports the device as unavailable.

#include "platform/system/LateLibrary.h"

#include <mpv/client.h>
#include <mpv/render.h>

LATE_LIBRARY(Mpv, (MPV_CLIENT_API_VERSION >> 16) == 2 ? "libmpv.so.2" : "libmpv.so.1", "libmpv.so")

#define MPV_LAZY(...) LATE_FORWARD(Mpv, __VA_ARGS__)

MPV_LAZY(void, mpv_free, (void* data), (data), )
MPV_LAZY(mpv_handle*, mpv_create, (void), (), nullptr)
MPV_LAZY(int, mpv_initialize, (mpv_handle * ctx), (ctx), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(void, mpv_terminate_destroy, (mpv_handle * ctx), (ctx), )
MPV_LAZY(void, mpv_free_node_contents, (mpv_node * node), (node), )
MPV_LAZY(int, mpv_set_option_string, (mpv_handle * ctx, const char* name, const char* data),
         (ctx, name, data), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(int, mpv_command, (mpv_handle * ctx, const char** args), (ctx, args), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(int, mpv_command_ret, (mpv_handle * ctx, const char** args, mpv_node* result), (ctx, args, result),
         MPV_ERROR_UNINITIALIZED)
MPV_LAZY(int, mpv_set_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
         (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(int, mpv_set_property_string, (mpv_handle * ctx, const char* name, const char* data),
         (ctx, name, data), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(int, mpv_get_property, (mpv_handle * ctx, const char* name, mpv_format format, void* data),
         (ctx, name, format, data), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(char*, mpv_get_property_string, (mpv_handle * ctx, const char* name), (ctx, name), nullptr)
MPV_LAZY(int, mpv_observe_property,
         (mpv_handle * mpv, uint64_t reply_userdata, const char* name, mpv_format format),
         (mpv, reply_userdata, name, format), MPV_ERROR_UNINITIALIZED)
MPV_LAZY(mpv_event*, mpv_wait_event, (mpv_handle * ctx, double timeout), (ctx, timeout), nullptr)
MPV_LAZY(void, mpv_set_wakeup_callback, (mpv_handle * ctx, void (*cb)(void* d), void* d), (ctx, cb, d), )
MPV_LAZY(int, mpv_render_context_create,
         (mpv_render_context * *res, mpv_handle* mpv, mpv_render_param* params), (res, mpv, params),
         MPV_ERROR_UNINITIALIZED)
MPV_LAZY(void, mpv_render_context_set_update_callback,
         (mpv_render_context * ctx, mpv_render_update_fn callback, void* callback_ctx),
         (ctx, callback, callback_ctx), )
MPV_LAZY(int, mpv_render_context_render, (mpv_render_context * ctx, mpv_render_param* params), (ctx, params),
         MPV_ERROR_UNINITIALIZED)
MPV_LAZY(void, mpv_render_context_free, (mpv_render_context * ctx), (ctx), )
