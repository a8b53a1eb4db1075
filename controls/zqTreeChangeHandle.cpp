/*
 * Turns a file system watcher's signal into a flag that a caller can poll: open() points the
 * watcher at one folder, signalled() reads the flag, and open() or close() clears it.
 */
#include "controls/zqTreeChangeHandle.h"

#include "controls/zqTreeFolders.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>

zqTreeChangeHandle::zqTreeChangeHandle(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { signalled_ = true; });
}

void zqTreeChangeHandle::open(const QString& folder)
{
    // Closing first drops the former path and its flag, so a failed open leaves the handle empty
    // rather than still on the old folder.
    close();
    if (zqTreeFolders::FolderExists(folder) && watcher_->addPath(folder))
        folder_ = folder;
}

void zqTreeChangeHandle::close()
{
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    folder_.clear();
    signalled_ = false;
}

bool zqTreeChangeHandle::isOpen() const
{
    return !folder_.isEmpty();
}

bool zqTreeChangeHandle::signalled(int waitMs)
{
    // A flag that is already set skips the event loop, so the answer then comes at once.
    if (isOpen() && !signalled_)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, waitMs);
    return isOpen() && signalled_;
}
