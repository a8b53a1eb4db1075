#pragma once

#include <QByteArray>

namespace platform {

// Whether an entry's stored name is one a caller named for deletion: the name itself, the
// folder entry of that name ("d" names "d/"), or a match of the wildcards "*" (any bytes, "/"
// included), "?" (one byte) and "[...]" (one byte of a set; "!" or "^" first negates, "a-z"
// is a range), with "\" taking the next character as it stands. Names are compared as bytes,
// with their case.
bool ZipNameMatches(const QByteArray& pattern, const QByteArray& storedName);

} // namespace platform
