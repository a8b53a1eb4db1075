// libcurl and what it stands on (TLS, SSH, LDAP, Kerberos, HTTP/2, the compressors) are a
// dozen libraries that the dynamic loader would otherwise open at every start, before the
// first window, although most runs never send mail. So the mail code calls libcurl through
// these functions of the same names, which open the library at the first call of any of them
// and then hand every call on. When it cannot be opened there is no easy handle and every
// transfer fails with CURLE_FAILED_INIT, which the sender reports like any other failure.

#include "platform/system/LateLibrary.h"

#include <curl/curl.h>

#include <cstdarg>

LATE_LIBRARY(Curl, "libcurl.so.4", "libcurl.so")

#define CURL_LAZY(...) LATE_FORWARD(Curl, __VA_ARGS__)

CURL_LAZY(CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
CURL_LAZY(CURL*, curl_easy_init, (void), (), nullptr)
CURL_LAZY(void, curl_easy_cleanup, (CURL * curl), (curl), )
CURL_LAZY(CURLcode, curl_easy_perform, (CURL * curl), (curl), CURLE_FAILED_INIT)
CURL_LAZY(const char*, curl_easy_strerror, (CURLcode code), (code), "Failed initialization")
CURL_LAZY(curl_slist*, curl_slist_append, (curl_slist * list, const char* data), (list, data), nullptr)
CURL_LAZY(void, curl_slist_free_all, (curl_slist * list), (list), )
CURL_LAZY(curl_mime*, curl_mime_init, (CURL * easy), (easy), nullptr)
CURL_LAZY(void, curl_mime_free, (curl_mime * mime), (mime), )
CURL_LAZY(curl_mimepart*, curl_mime_addpart, (curl_mime * mime), (mime), nullptr)
CURL_LAZY(CURLcode, curl_mime_data, (curl_mimepart * part, const char* data, size_t datasize),
          (part, data, datasize), CURLE_FAILED_INIT)
CURL_LAZY(CURLcode, curl_mime_data_cb,
          (curl_mimepart * part, curl_off_t datasize, curl_read_callback readfunc,
           curl_seek_callback seekfunc, curl_free_callback freefunc, void* arg),
          (part, datasize, readfunc, seekfunc, freefunc, arg), CURLE_FAILED_INIT)
CURL_LAZY(CURLcode, curl_mime_type, (curl_mimepart * part, const char* mimetype), (part, mimetype),
          CURLE_FAILED_INIT)
CURL_LAZY(CURLcode, curl_mime_encoder, (curl_mimepart * part, const char* encoding), (part, encoding),
          CURLE_FAILED_INIT)
CURL_LAZY(CURLcode, curl_mime_headers, (curl_mimepart * part, curl_slist* headers, int take_ownership),
          (part, headers, take_ownership), CURLE_FAILED_INIT)

namespace {

using Setopt = CURLcode(CURL*, CURLoption, ...);

// An option's number tells the type of its one value: the ranges below are libcurl's own.
CURLcode SetOption(Setopt* real, CURL* curl, CURLoption option, va_list value)
{
    if (option < CURLOPTTYPE_OBJECTPOINT)
        return real(curl, option, va_arg(value, long));
    if (option < CURLOPTTYPE_FUNCTIONPOINT)
        return real(curl, option, va_arg(value, void*));
    if (option < CURLOPTTYPE_OFF_T)
        return real(curl, option, va_arg(value, void (*)(void)));
    if (option < CURLOPTTYPE_BLOB)
        return real(curl, option, va_arg(value, curl_off_t));
    if (option < CURLOPTTYPE_BLOB + 10000)
        return real(curl, option, va_arg(value, curl_blob*));
    return CURLE_UNKNOWN_OPTION;
}

} // namespace

// In parentheses, so that curl.h's type-checking macro of the same name does not apply here.
extern "C" CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...)
{
    static Setopt* const real = platform::LateSymbol<Setopt>(Curl(), "curl_easy_setopt");
    if (!real)
        return CURLE_FAILED_INIT;
    va_list value;
    va_start(value, option);
    const CURLcode code = SetOption(real, curl, option, value);
    va_end(value);
    return code;
}
