#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

namespace testing_support {

// Another writer that takes a name while a routine that found it free is still at work: the
// moment the watched file is first opened (the routine starting to read its input), a thread
// creates the appearing file with the bytes, only where no file has that name yet. The window
// lasts as long as the routine works after opening its input, so a caller retries where the
// routine was quicker (made() false).
class FileAppearsOnOpen {
public:
    FileAppearsOnOpen(const QString& watched, const QString& appearing, QByteArray bytes);
    // Stops watching when nothing opened the file.
    ~FileAppearsOnOpen();
    FileAppearsOnOpen(const FileAppearsOnOpen&) = delete;
    FileAppearsOnOpen& operator=(const FileAppearsOnOpen&) = delete;

    // Waits for the thread: true when it made the file, false when the name was taken first or
    // the watched file was not opened within a few seconds.
    bool made();

private:
    void watch();

    QByteArray appearing_;
    QByteArray bytes_;
    int inotify_ = -1;
    int stop_ = -1;
    std::atomic_bool made_ = false;
    std::thread thread_;
};

} // namespace testing_support
