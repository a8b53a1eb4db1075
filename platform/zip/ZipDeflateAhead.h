#pragma once

#include "platform/zip/ZipSourceFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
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
// them: a file that could not be read here is read by the writer as if there were no threads,
// and fails or succeeds there as it does then.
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
    // itself (it could not be read here, or it was passed over), or when `stopAsked`, asked
    // while the writer waits, says the run ends.
    std::optional<ZipDeflated> take(qsizetype number, const std::function<bool()>& stopAsked = {});
    // The effort, 1 to 9.
    int level() const { return level_; }

private:
    enum class State { Waiting, Running, Done, Failed };
    struct File {
        QString path;
        qint64 size = 0;
        State state = State::Waiting;
        std::optional<ZipDeflated> deflated;
    };

    static bool Ready(const File& file) { return file.state == State::Done || file.state == State::Failed; }
    // Whether the writer waiting for a file may go on: that file is ready, and so is the last of
    // the run it waits for, or no thread deflates any more.
    bool writerMayGo() const;
    void work();
    // The next file a thread may start now, or -1; -2 when none is left.
    qsizetype nextFile() const;
    void dropUpTo(qsizetype number);

    const int level_;
    const int threads_;
    const ZipSourceFiles::Root* const root_;
    std::mutex lock_;
    std::condition_variable changed_; // the threads wait here for files to deflate
    std::condition_variable writer_;  // the writer waits here for the files it takes
    std::vector<File> files_;
    qsizetype next_ = 0;        // the next file a thread starts
    qsizetype taken_ = 0;       // files before this one are the writer's, or dropped
    qint64 bytesAhead_ = 0;     // the sizes of the files started and not yet taken or dropped
    int running_ = 0;           // the threads deflating a file now
    qsizetype waitingFor_ = -1; // the file the writer waits for; -1 while it does not wait
    qsizetype runEnd_ = -1;     // the last file of the run it waits for
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace platform
