#pragma once

#include "platform/ui/Dialogs.h"
#include "platform/ui/QtDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

// Works the modal window the code under test shows, one step per turn of the event
// loop. Each turn is a fresh single shot, scheduled before the step runs, so a step
// that opens a nested modal window (an overwrite question) does not stop the driver.
// A window still open a few seconds after the last step is closed and reported, so a
// box that ignores its keys fails the test instead of hanging it.
class ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalDriver(QList<Step> steps) : steps_(std::move(steps)) { schedule(); }

    bool done() const { return steps_.isEmpty(); }

private:
    void schedule()
    {
        QTimer::singleShot(20, &context_, [this] { tick(); });
    }

    void tick()
    {
        schedule();
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!steps_.isEmpty()) {
            idle_.start();
            steps_.takeFirst()(modal);
            return;
        }
        if (idle_.elapsed() > 5000) {
            ADD_FAILURE() << "the modal window " << modal->metaObject()->className() << " stayed open";
            qobject_cast<QDialog*>(modal)->done(QDialog::Rejected);
        }
    }

    QList<Step> steps_;
    QElapsedTimer idle_;
    QObject context_;
};

// Types the name into a file dialog's name field, as the user does, and presses Enter.
inline void TypeFileName(QWidget* window, const QString& name)
{
    auto* edit = window->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The real dialogs, windows and all, for as long as this lives; then the service before it
// (a test's answerer) again.
class ScopedRealDialogs {
public:
    ScopedRealDialogs()
        : previous_(platform::DialogService::install(std::make_unique<platform::QtDialogService>()))
    {
    }
    ~ScopedRealDialogs() { platform::DialogService::install(std::move(previous_)); }
    ScopedRealDialogs(const ScopedRealDialogs&) = delete;
    ScopedRealDialogs& operator=(const ScopedRealDialogs&) = delete;

private:
    std::unique_ptr<platform::DialogService> previous_;
};

} // namespace testing_support
