#pragma once

#include "platform/system/WorkAhead.h"
#include "platform/zip/ZipSourceFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <sys/stat.h>
#include <vector>

namespace platform {

// A file's data deflated as libzip deflates an entry's data, with what libzip records of it.
struct ZipDeflated {
    QByteArray data; // the raw deflate stream
    quint32 crc = 0;
    qint64 size = 0;       // the bytes read
    struct stat status {}; // the file's status before it was read

    // True while the file at `now` is the one read, unchanged since.
    bool stillThe(const struct stat& now) const;
};

// The file's data deflated on the calling thread, the same data the threads below give; nothing
// when it cannot be read whole. The file is reached through `files`.
std::optional<ZipDeflated> DeflateZipFile(ZipSourceFiles& files, const QString& path, qint64 size,
                                          char level);

// Deflates the data of the next files on threads of its own while the writer writes the
// entries before them; the writer takes each file's data when it reaches the file, in the
// order the files were given. At most a bounded number of files and bytes are deflated ahead
// of the writer. Nothing of the caller runs on these threads and nothing is reported from
// them: a file that could not be deflated ahead (it could not be read, or memory ran short on
// any thread) is read by the writer as if there were no threads, and fails or succeeds there as
// it does then.
class ZipDeflateAhead {
public:
    // The largest file deflated ahead: a larger one is deflated by the writer itself, while
    // these threads go on with the files after it.
    static constexpr qint64 kLargestFile = 8 << 20;

    // `root`: the run's source root, from which the threads reach the files below it.
    ZipDeflateAhead(char level, int threads, const ZipSourceFiles::Root* root = nullptr);
    // Stops the threads; what they deflated and the writer did not take is dropped.
    ~ZipDeflateAhead();
    ZipDeflateAhead(const ZipDeflateAhead&) = delete;
    ZipDeflateAhead& operator=(const ZipDeflateAhead&) = delete;

    // The files, as paths and sizes, in the order the writer takes them; the threads start.
    void start(QList<std::pair<QString, qint64>> files);
    // The data of file `number` once deflated; nothing when the writer must read the file
    // itself (it could not be deflated ahead, or it was passed over), or when `stopAsked`,
    // asked while the writer waits, says the run ends: the threads stop then.
    std::optional<ZipDeflated> take(qsizetype number, const std::function<bool()>& stopAsked = {});
    // The effort, 1 to 9.
    int level() const { return level_; }

private:
    // What one thread deflates with, made on its first file.
    struct Lane;
    std::optional<ZipDeflated> deflate(qsizetype number, int lane, const std::stop_token& stop);

    const int level_;
    const int threads_;
    const ZipSourceFiles::Root* const root_;
    QList<std::pair<QString, qint64>> files_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::optional<WorkAhead<std::optional<ZipDeflated>>> work_;
};

} // namespace platform
