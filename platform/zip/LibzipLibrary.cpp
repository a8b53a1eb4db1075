// libzip brings libcrypto (thousands of symbols bound at load time) and libbz2, which the
// dynamic loader would otherwise open at every start, before the first window, although most
// runs never touch a zip. So the zip code calls libzip through these functions of the same
// names, which open the library at the first call of any of them and then hand every call on.
// When it cannot be opened no archive opens: zip_open and zip_fdopen give ZIP_ER_INTERNAL, the
// error records read back as that code with libzip's text for it, and the zip programs report
// it like any other libzip error. The other functions give libzip's own failure results, but
// they are only reached through an open archive.

#include "platform/system/LateLibrary.h"

#include <zip.h>

#include <cstdarg>

LATE_LIBRARY(Libzip, "libzip.so.4", "libzip.so")

namespace {

// libzip's text for ZIP_ER_INTERNAL, for the texts callers print after a failure.
constexpr const char* kInternalError = "Internal error";

zip_error_t InternalError{ZIP_ER_INTERNAL, 0, nullptr};

// What zip_open and zip_fdopen give without the library: no archive, and a code that the
// callers turn into a failure.
zip_t* NoArchive(int* error)
{
    if (error)
        *error = ZIP_ER_INTERNAL;
    return nullptr;
}

} // namespace

#define ZIP_LAZY(...) LATE_FORWARD(Libzip, __VA_ARGS__)

// Archives.
ZIP_LAZY(zip_t*, zip_open, (const char* path, int flags, int* errorp), (path, flags, errorp),
         NoArchive(errorp))
ZIP_LAZY(zip_t*, zip_fdopen, (int fd, int flags, int* errorp), (fd, flags, errorp), NoArchive(errorp))
ZIP_LAZY(int, zip_close, (zip_t * archive), (archive), -1)
ZIP_LAZY(void, zip_discard, (zip_t * archive), (archive), )
ZIP_LAZY(zip_error_t*, zip_get_error, (zip_t * archive), (archive), &InternalError)
ZIP_LAZY(const char*, zip_strerror, (zip_t * archive), (archive), kInternalError)
ZIP_LAZY(zip_int64_t, zip_get_num_entries, (zip_t * archive, zip_flags_t flags), (archive, flags), -1)
ZIP_LAZY(const char*, zip_get_archive_comment, (zip_t * archive, int* lenp, zip_flags_t flags),
         (archive, lenp, flags), nullptr)
ZIP_LAZY(int, zip_set_archive_comment, (zip_t * archive, const char* comment, zip_uint16_t len),
         (archive, comment, len), -1)

// Entries.
ZIP_LAZY(const char*, zip_get_name, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
         (archive, index, flags), nullptr)
ZIP_LAZY(zip_int64_t, zip_name_locate, (zip_t * archive, const char* fname, zip_flags_t flags),
         (archive, fname, flags), -1)
ZIP_LAZY(void, zip_stat_init, (zip_stat_t * st), (st), )
ZIP_LAZY(int, zip_stat_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* st),
         (archive, index, flags, st), -1)
ZIP_LAZY(zip_int64_t, zip_dir_add, (zip_t * archive, const char* name, zip_flags_t flags),
         (archive, name, flags), -1)
ZIP_LAZY(zip_int64_t, zip_file_add,
         (zip_t * archive, const char* name, zip_source_t* source, zip_flags_t flags),
         (archive, name, source, flags), -1)
ZIP_LAZY(int, zip_file_replace,
         (zip_t * archive, zip_uint64_t index, zip_source_t* source, zip_flags_t flags),
         (archive, index, source, flags), -1)
ZIP_LAZY(int, zip_delete, (zip_t * archive, zip_uint64_t index), (archive, index), -1)
ZIP_LAZY(int, zip_set_file_compression,
         (zip_t * archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t compflags),
         (archive, index, method, compflags), -1)
ZIP_LAZY(int, zip_file_set_encryption,
         (zip_t * archive, zip_uint64_t index, zip_uint16_t method, const char* password),
         (archive, index, method, password), -1)
ZIP_LAZY(int, zip_file_set_mtime, (zip_t * archive, zip_uint64_t index, time_t mtime, zip_flags_t flags),
         (archive, index, mtime, flags), -1)
ZIP_LAZY(int, zip_file_get_external_attributes,
         (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t* opsys,
          zip_uint32_t* attributes),
         (archive, index, flags, opsys, attributes), -1)
ZIP_LAZY(int, zip_file_set_external_attributes,
         (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t opsys, zip_uint32_t attributes),
         (archive, index, flags, opsys, attributes), -1)
ZIP_LAZY(zip_int16_t, zip_file_extra_fields_count_by_id,
         (zip_t * archive, zip_uint64_t index, zip_uint16_t extra_field_id, zip_flags_t flags),
         (archive, index, extra_field_id, flags), -1)
ZIP_LAZY(int, zip_file_extra_field_set,
         (zip_t * archive, zip_uint64_t index, zip_uint16_t extra_field_id, zip_uint16_t extra_field_index,
          const zip_uint8_t* extra_field_data, zip_uint16_t len, zip_flags_t flags),
         (archive, index, extra_field_id, extra_field_index, extra_field_data, len, flags), -1)
ZIP_LAZY(int, zip_file_extra_field_delete_by_id,
         (zip_t * archive, zip_uint64_t index, zip_uint16_t extra_field_id, zip_uint16_t extra_field_index,
          zip_flags_t flags),
         (archive, index, extra_field_id, extra_field_index, flags), -1)

// Reading an entry.
ZIP_LAZY(zip_file_t*, zip_fopen_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),
         (archive, index, flags), nullptr)
ZIP_LAZY(zip_file_t*, zip_fopen_index_encrypted,
         (zip_t * archive, zip_uint64_t index, zip_flags_t flags, const char* password),
         (archive, index, flags, password), nullptr)
ZIP_LAZY(zip_int64_t, zip_fread, (zip_file_t * file, void* buf, zip_uint64_t nbytes), (file, buf, nbytes), -1)
ZIP_LAZY(int, zip_fclose, (zip_file_t * file), (file), ZIP_ER_INTERNAL)
ZIP_LAZY(zip_error_t*, zip_file_get_error, (zip_file_t * file), (file), &InternalError)
ZIP_LAZY(const char*, zip_file_strerror, (zip_file_t * file), (file), kInternalError)

// Error records, which callers keep themselves.
ZIP_LAZY(void, zip_error_init, (zip_error_t * error), (error), )
ZIP_LAZY(void, zip_error_init_with_code, (zip_error_t * error, int ze), (error, ze), )
ZIP_LAZY(void, zip_error_fini, (zip_error_t * error), (error), )
ZIP_LAZY(void, zip_error_set, (zip_error_t * error, int ze, int se), (error, ze, se), )
ZIP_LAZY(int, zip_error_code_zip, (const zip_error_t* error), (error), ZIP_ER_INTERNAL)
ZIP_LAZY(const char*, zip_error_strerror, (zip_error_t * error), (error), kInternalError)
ZIP_LAZY(zip_int64_t, zip_error_to_data, (const zip_error_t* error, void* data, zip_uint64_t length),
         (error, data, length), -1)

// Sources.
ZIP_LAZY(zip_source_t*, zip_source_buffer, (zip_t * archive, const void* data, zip_uint64_t len, int freep),
         (archive, data, len, freep), nullptr)
ZIP_LAZY(zip_source_t*, zip_source_buffer_create,
         (const void* data, zip_uint64_t len, int freep, zip_error_t* error), (data, len, freep, error),
         nullptr)
ZIP_LAZY(zip_source_t*, zip_source_function_create,
         (zip_source_callback callback, void* userdata, zip_error_t* error), (callback, userdata, error),
         nullptr)
ZIP_LAZY(void, zip_source_free, (zip_source_t * source), (source), )
ZIP_LAZY(int, zip_source_begin_write, (zip_source_t * source), (source), -1)
ZIP_LAZY(zip_int64_t, zip_source_write, (zip_source_t * source, const void* data, zip_uint64_t length),
         (source, data, length), -1)
ZIP_LAZY(int, zip_source_commit_write, (zip_source_t * source), (source), -1)

// The commands a source supports, as one bit each: its arguments are command numbers up to a
// -1, and its result is wholly defined by the header's ZIP_SOURCE_MAKE_COMMAND_BITMASK. A list
// of any length cannot be handed on through a va_list, so the bitmap is made here, the same
// with or without the library.
extern "C" zip_int64_t zip_source_make_command_bitmap(zip_source_cmd_t command, ...)
{
    zip_int64_t bitmap = ZIP_SOURCE_MAKE_COMMAND_BITMASK(command);
    va_list more;
    va_start(more, command);
    for (int next = va_arg(more, int); next >= 0; next = va_arg(more, int))
        bitmap |= ZIP_SOURCE_MAKE_COMMAND_BITMASK(next);
    va_end(more);
    return bitmap;
}
