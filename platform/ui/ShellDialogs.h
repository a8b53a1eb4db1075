#pragma once

#include "platform/files/FileJob.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStyle>
#include <functional>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace platform {

// The operations as the windows name them.
enum class ShellVerb { Copy, Move, Delete, Trash, Rename, EmptyTrash };

// What the collision window gives back through the dialog service; a closed window (0) is
// a cancel. ShellForAll is added when "for all" was ticked (collision and error windows).
enum ShellCollisionChoice : int {
    ShellCollisionCancel = 0,
    ShellCollisionReplace = 1,
    ShellCollisionSkip = 2,
    ShellCollisionKeepBoth = 3,
};
constexpr int ShellForAll = 0x100;

// A question window of the file operations: an icon, the text and a row of buttons, each
// closing the window with its own result.
class ShellQuestionDialog : public QDialog {
    Q_OBJECT
public:
    ShellQuestionDialog(QWidget* parent, const QString& title, const QString& text,
                        QStyle::StandardPixmap icon);

    QPushButton* addChoice(const QString& caption, int result);
    // A tick box that adds ShellForAll to any answer but a cancel.
    QCheckBox* addForAllBox(const QString& caption);
    const QString& text() const { return text_; }

    void done(int result) override;

private:
    QString text_;
    QHBoxLayout* buttons_ = nullptr;
    QCheckBox* forAll_ = nullptr;
};

// The modeless window of a long operation: what it works on, how far it is, and a stop
// button. Closing the window stops the operation too.
class ShellProgressWindow : public QDialog {
    Q_OBJECT
public:
    ShellProgressWindow(QWidget* parent, ShellVerb verb);

    void showProgress(const FileJobProgress& progress);
    QPushButton* stopButton() const { return stop_; }

signals:
    void stopRequested();

protected:
    void reject() override;

private:
    QLabel* item_ = nullptr;
    QLabel* count_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* stop_ = nullptr;
};

// Shows the progress window only once an operation has run longer than the delay, so a
// short one shows none.
class ShellProgressPresenter {
public:
    static constexpr int DefaultDelayMs = 1000;

    ShellProgressPresenter(QWidget* owner, ShellVerb verb, std::function<void()> onStop,
                           int delayMs = DefaultDelayMs);
    ~ShellProgressPresenter();

    void report(const FileJobProgress& progress);
    ShellProgressWindow* window() const { return window_.get(); }

private:
    QWidget* owner_;
    ShellVerb verb_;
    std::function<void()> onStop_;
    int delayMs_;
    QElapsedTimer running_;
    std::unique_ptr<ShellProgressWindow> window_;
};

// The questions of the file operations, asked through the dialog service.
bool AskConfirmDelete(QWidget* owner, const QStringList& items, bool toTrash);
bool AskCreateFolder(QWidget* owner, const QString& folder);
bool AskEmptyTrash(QWidget* owner, int count);
FileJobDecision AskCollision(QWidget* owner, const FileJobQuestion& question);
FileJobDecision AskError(QWidget* owner, ShellVerb verb, const FileJobQuestion& question);

// The reason the error window gives for one of the system's error numbers.
QString ShellErrorReason(int number);

} // namespace platform
