#pragma once

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// The folder tree's change notification: one folder at a time, not its subtree, signalled
// when an entry of the folder is created, removed, renamed or changed. A signal stays until
// the handle is opened again, so a tick that does not consume it sees it on the next one.
class zqTreeChangeHandle : public QObject {
    Q_OBJECT

public:
    explicit zqTreeChangeHandle(QObject* parent);

    // Watches the folder from now on; a path that names no folder leaves the handle empty.
    void open(const QString& folder);
    void close();
    bool isOpen() const;
    QString folder() const { return folder_; }
    // True once the folder changed since it was opened. Notifications already on their way
    // are taken in first, for at most the given time; nothing else is waited for.
    bool signalled(int waitMs);

private:
    QFileSystemWatcher* watcher_;
    QString folder_;
    bool signalled_ = false;
};
