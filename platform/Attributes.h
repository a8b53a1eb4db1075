#pragma once

#include <QString>

namespace platform {

// File attributes as the system's bits.
enum FileAttribute : int {
    vbNormal = 0,
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbDirectory = 16,
    vbArchive = 32,
};

// The attribute bits of a file or folder. Throws VbError 53 when it does not exist.
int GetAttr(const QString& path);
// Sets read-only and archive from the bits (hidden and system cannot be set here).
// Throws VbError on failure.
void SetAttr(const QString& path, int attributes);

// The archive mark: set while the file is new or changed since the mark was last cleared.
bool HasArchiveMark(const QString& path);
void ClearArchiveMark(const QString& path);
void SetArchiveMark(const QString& path);

} // namespace platform
