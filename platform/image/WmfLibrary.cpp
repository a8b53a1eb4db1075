// libwmf's drawing half stands on FreeType, X11, expat, libjpeg and libpng, which the dynamic
// loader would otherwise open at every start, before the first window, although most runs
// never read a metafile. So the metafile reader calls libwmf through these functions of the
// same names, which open the library at the first call of any of them and then hand every
// call on (its parsing half, libwmflite, comes with it). When it cannot be opened the session
// cannot be created, as when libwmf runs out of memory, and the metafile reads as no picture.

#include "platform/system/LateLibrary.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

LATE_LIBRARY(Wmf, "libwmf-0.2.so.7", "libwmf-0.2.so")

#define WMF_LAZY(...) LATE_FORWARD(Wmf, __VA_ARGS__)

WMF_LAZY(wmf_error_t, wmf_api_create, (wmfAPI * *api, unsigned long flags, wmfAPI_Options* options),
         (api, flags, options), wmf_E_InsMem)
WMF_LAZY(wmf_error_t, wmf_api_destroy, (wmfAPI * api), (api), wmf_E_Glitch)
WMF_LAZY(wmf_error_t, wmf_mem_open, (wmfAPI * api, unsigned char* data, long size), (api, data, size),
         wmf_E_BadFile)
WMF_LAZY(wmf_error_t, wmf_mem_close, (wmfAPI * api), (api), wmf_E_Glitch)
WMF_LAZY(wmf_error_t, wmf_scan, (wmfAPI * api, unsigned long flags, wmfD_Rect* bbox), (api, flags, bbox),
         wmf_E_Glitch)
WMF_LAZY(wmf_error_t, wmf_play, (wmfAPI * api, unsigned long flags, wmfD_Rect* bbox), (api, flags, bbox),
         wmf_E_Glitch)
WMF_LAZY(wmf_error_t, wmf_display_size,
         (wmfAPI * api, unsigned int* width, unsigned int* height, double res_x, double res_y),
         (api, width, height, res_x, res_y), wmf_E_Glitch)
// The session calls the device's set-up through the address it is given: this function, which
// only a session already made by the library can reach.
WMF_LAZY(void, wmf_gd_function, (wmfAPI * api), (api), )
WMF_LAZY(int*, wmf_gd_image_pixels, (void* gd_image), (gd_image), nullptr)
