#pragma once

#include "platform/ui/ShellDialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The shell's file operation: copy, move, delete (to the trash or for good) and rename of a
// list of files and folders, with the confirmation, progress window and questions the
// callers rely on, and the trash's count and emptying.
namespace platform {

// The operation, numbered as the callers pass it.
enum class ShellFunction : int { Move = 1, Copy = 2, Delete = 3, Rename = 4 };

// Flags, combined by addition.
enum ShellOperationFlag : int {
    FOF_SILENT = 0x4,            // no progress window
    FOF_RENAMEONCOLLISION = 0x8, // an existing name gives the new item a new name, unasked
    FOF_NOCONFIRMATION = 0x10,   // no question: deletes go ahead, collisions replace
    FOF_ALLOWUNDO = 0x40,        // delete into the trash
    FOF_NOCONFIRMMKDIR = 0x200,  // create a missing target folder unasked
    FOF_NOERRORUI = 0x400,       // no error window: the first error ends the operation
};

struct ShellOperation {
    QWidget* owner = nullptr;
    ShellFunction function = ShellFunction::Copy;
    QStringList from; // full paths
    QString to;       // copy and move: the target folder; rename: the new path or name
    int flags = 0;
    // How long the operation runs before its progress window appears.
    int progressDelayMs = ShellProgressPresenter::DefaultDelayMs;
};

struct ShellResult {
    // 0 when everything was done; otherwise the system's number of the first error that
    // left an item undone (53, 58, 61, 70, 75, 76, ...).
    int result = 0;
    // The user declined or stopped part of it: a no to the confirmation, a stop in the
    // progress window, a skipped collision, an abort after an error.
    bool anyOperationsAborted = false;

    bool succeeded() const { return result == 0 && !anyOperationsAborted; }
};

// Runs the operation on the calling thread, letting the event loop run meanwhile, and
// returns when it has ended and its windows have closed.
ShellResult ShellFileOperation(const ShellOperation& operation);

// Tells, once a copy or move of the program's own has ended (done, stopped or failed part
// way), which folders may have got new entries: its target folder. Views that show more
// folders than they watch (the folder tree) take in what the program itself made there.
class ShellChanges : public QObject {
    Q_OBJECT
public:
    static ShellChanges& instance();

signals:
    void entriesAdded(const QString& folder);
};

// The paths of a list in which each is followed by a NUL (the list may end in a second NUL).
QStringList SplitFileList(const QString& list);

// Empties the trash of a volume (its root), or of every volume when no root is given,
// after asking; a refusal leaves anyOperationsAborted set. An empty trash asks nothing.
ShellResult EmptyTrash(QWidget* owner, const QString& volumeRoot = {});

} // namespace platform
