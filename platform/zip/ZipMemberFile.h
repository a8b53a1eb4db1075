#pragma once

#include "platform/files/FileDescriptor.h"
#include "platform/files/PendingFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The file an extracted member's data go to, in the folder open as a descriptor. A free name is
// written at once and the file removed again unless it was kept; where a file has the name, the
// data go to a PendingFile that replaces it only when whole (a link there is replaced, not
// followed).
class ZipMemberFile {
public:
    // Throws VbError when the file cannot be made.
    ZipMemberFile(int folder, const QString& name, bool replacing);
    ~ZipMemberFile();
    ZipMemberFile(const ZipMemberFile&) = delete;
    ZipMemberFile& operator=(const ZipMemberFile&) = delete;

    int descriptor() const;
    // Closes the file: a write the file system could not finish is thrown as VbError.
    void close();
    // Keeps the finished file under the name. Throws VbError when it cannot replace the one there.
    void keep();

private:
    int folder_;
    QByteArray name_;
    FileDescriptor fresh_;
    std::optional<PendingFile> replacement_;
    bool kept_ = false;
};

} // namespace platform
