// Folder change notifications over inotify. One inotify instance serves every watcher
// of the program (the system allows each user only a few instances);
// watchers of the same folder share its watch. The events are read when a watcher polls, so
// nothing runs between the polls.

#include "platform/files/FolderChangeNotification.h"

#include "platform/files/PathCodec.h"

#include <QHash>
#include <QList>
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

// The program's inotify instance and the notifications that wait on each of its watches.
class FolderChangeSource {
public:
    static FolderChangeSource& instance()
    {
        static FolderChangeSource source;
        return source;
    }

    ~FolderChangeSource()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderChangeSource(const FolderChangeSource&) = delete;
    FolderChangeSource& operator=(const FolderChangeSource&) = delete;

    // The watch of the folder, shared with the notifications already on it; -1 on failure.
    int add(const QString& folder, FolderChangeNotification* notification)
    {
        if (fd_ < 0)
            return -1;
        constexpr quint32 Changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                    IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        const int watch = inotify_add_watch(fd_, EncodeFileName(folder).constData(), Changes);
        if (watch >= 0)
            waiting_[watch].append(notification);
        return watch;
    }

    void remove(int watch, FolderChangeNotification* notification)
    {
        const auto found = waiting_.find(watch);
        if (found == waiting_.end())
            return;
        found->removeAll(notification);
        if (found->isEmpty()) {
            waiting_.erase(found);
            inotify_rm_watch(fd_, watch);
        }
    }

    // Hands the events that have come to the notifications of their watches.
    void collect()
    {
        if (fd_ < 0)
            return;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t length = ::read(fd_, buffer, sizeof buffer);
            if (length <= 0)
                return;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                deliver(*event);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    FolderChangeSource() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

    void deliver(const inotify_event& event)
    {
        // A full queue lost events: every notification counts as fired, by any change.
        if ((event.mask & IN_Q_OVERFLOW) != 0) {
            for (const QList<FolderChangeNotification*>& notifications : std::as_const(waiting_)) {
                for (FolderChangeNotification* notification : notifications)
                    Fire(*notification, true);
            }
            return;
        }
        const auto found = waiting_.find(event.wd);
        if (found == waiting_.end())
            return;
        const bool names = (event.mask & (IN_MODIFY | IN_ATTRIB)) == 0;
        for (FolderChangeNotification* notification : std::as_const(*found))
            Fire(*notification, names);
        // The folder is gone and its watch with it.
        if ((event.mask & IN_IGNORED) != 0) {
            for (FolderChangeNotification* notification : std::as_const(*found))
                notification->watch_ = -1;
            waiting_.erase(found);
        }
    }

    static void Fire(FolderChangeNotification& notification, bool names)
    {
        notification.fired_ = true;
        notification.namesChanged_ |= names;
    }

    int fd_;
    QHash<int, QList<FolderChangeNotification*>> waiting_;
};

FolderChangeNotification::~FolderChangeNotification()
{
    close();
}

bool FolderChangeNotification::open(const QString& folder)
{
    FolderChangeSource& source = FolderChangeSource::instance();
    // Changes that came before belong to the notification that is closed now.
    source.collect();
    close();
    folder_ = folder;
    watch_ = source.add(folder, this);
    fired_ = false;
    namesChanged_ = false;
    return watch_ >= 0;
}

void FolderChangeNotification::close()
{
    if (watch_ >= 0)
        FolderChangeSource::instance().remove(watch_, this);
    watch_ = -1;
}

bool FolderChangeNotification::fired()
{
    if (watch_ >= 0)
        FolderChangeSource::instance().collect();
    return fired_;
}

} // namespace platform
