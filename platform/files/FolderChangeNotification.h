#pragma once

#include <QString>

namespace platform {

// A change notification on one folder, without its subfolders: the names, attributes, size
// and last write of its entries, and the folder's own removal. It is polled, as the list's
// watch timer does: `fired` tells whether anything changed since the notification was
// opened; opening it again (on the same or another folder) starts afresh.
class FolderChangeNotification {
public:
    FolderChangeNotification() = default;
    ~FolderChangeNotification();
    FolderChangeNotification(const FolderChangeNotification&) = delete;
    FolderChangeNotification& operator=(const FolderChangeNotification&) = delete;

    // Closes the notification there was and opens one on the folder; false when the folder
    // cannot be watched (it is missing, or no folder, as the drive list's "r1").
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return watch_ >= 0; }
    QString folder() const { return isOpen() ? folder_ : QString(); }
    // True when a change came since the notification was opened. Never waits.
    bool fired();
    // True when the change that fired it added, removed or renamed entries (or the events
    // were too many to tell); false when files only changed inside.
    bool namesChanged() const { return namesChanged_; }

private:
    friend class FolderChangeSource;

    QString folder_;
    int watch_ = -1;
    bool fired_ = false;
    bool namesChanged_ = false;
};

} // namespace platform
