#pragma once

#include "platform/files/FileDescriptor.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <utility>

class QSocketNotifier;

namespace platform {

// One running instance of a program per user. The first instance listens; a later
// one finds it, can ask it to come to the front, and learns that it is not first. The socket
// lies in the session's runtime folder (without one, in a fixed folder of the user's), so
// every start finds it whatever its temporary folder.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& programName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other instance of this program runs for this user.
    bool isFirst() const { return first_; }
    // From a later instance: asks the first one to show itself. True when it answered.
    bool activateFirst();

signals:
    // In the first instance: a later instance asked it to come to the front.
    void activationRequested();

private:
    bool listen();
    void acceptConnections();

    QString serverName_;
    bool first_ = false;
    FileDescriptor listener_;
    // The socket file this instance made (device, inode). It is removed when the instance ends,
    // unless a later start has put its own in its place.
    std::optional<std::pair<dev_t, ino_t>> socketFile_;
    // Declared after the socket it watches, so it is gone before the socket closes.
    std::unique_ptr<QSocketNotifier> listening_;
};

} // namespace platform
