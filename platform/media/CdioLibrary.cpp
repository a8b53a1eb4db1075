// libcdio would otherwise be opened by the dynamic loader at every start, before the first
// window, although most runs never look at a CD. So the CD code calls libcdio through these
// functions of the same names, which open the library at the first call of any of them and
// then hand every call on. When it cannot be opened no drive or image opens and no door
// moves, as when libcdio finds no drive, and the CD device reports itself unavailable.

#include "platform/system/LateLibrary.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

LATE_LIBRARY(Cdio, "libcdio.so.19", "libcdio.so")

// The level of the notes libcdio prints. Callers set this copy, which exists before the
// library is opened; it is handed to the library's own before every call.
extern "C" {
cdio_log_level_t cdio_loglevel_default = CDIO_LOG_WARN;
}

namespace {

void ShareLogLevel()
{
    static cdio_log_level_t* const level =
        platform::LateSymbol<cdio_log_level_t>(Cdio(), "cdio_loglevel_default");
    if (level)
        *level = cdio_loglevel_default;
}

} // namespace

#define CDIO_LAZY(...) LATE_FORWARD_PREPARED(Cdio, ShareLogLevel(), __VA_ARGS__)

CDIO_LAZY(char*, cdio_get_default_device, (const CdIo_t* p_cdio), (p_cdio), nullptr)
CDIO_LAZY(void, cdio_free, (void* p_memory), (p_memory), )
CDIO_LAZY(CdIo_t*, cdio_open, (const char* psz_source, driver_id_t driver_id), (psz_source, driver_id),
          nullptr)
CDIO_LAZY(CdIo_t*, cdio_open_cue, (const char* cue_name), (cue_name), nullptr)
CDIO_LAZY(void, cdio_destroy, (CdIo_t * p_cdio), (p_cdio), )
CDIO_LAZY(int, cdio_get_media_changed, (CdIo_t * p_cdio), (p_cdio), DRIVER_OP_UNINIT)
CDIO_LAZY(track_t, cdio_get_first_track_num, (const CdIo_t* p_cdio), (p_cdio), CDIO_INVALID_TRACK)
CDIO_LAZY(track_t, cdio_get_num_tracks, (const CdIo_t* p_cdio), (p_cdio), CDIO_INVALID_TRACK)
CDIO_LAZY(lsn_t, cdio_get_track_lsn, (const CdIo_t* p_cdio, track_t i_track), (p_cdio, i_track),
          CDIO_INVALID_LSN)
CDIO_LAZY(unsigned int, cdio_get_track_sec_count, (const CdIo_t* p_cdio, track_t i_track), (p_cdio, i_track),
          0)
CDIO_LAZY(track_format_t, cdio_get_track_format, (const CdIo_t* p_cdio, track_t i_track), (p_cdio, i_track),
          TRACK_FORMAT_ERROR)
CDIO_LAZY(driver_return_code_t, cdio_eject_media_drive, (const char* psz_drive), (psz_drive),
          DRIVER_OP_UNINIT)
