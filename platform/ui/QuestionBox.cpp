#include "platform/ui/QuestionBox.h"

#include <QDialog>
#include <QLayout>
#include <QMessageBox>

namespace platform {

namespace {

constexpr char kQuestionBox[] = "questionBox";

QuestionBoxWatcher& Watcher()
{
    static QuestionBoxWatcher watcher;
    return watcher;
}

} // namespace

void MakeQuestionBox(QDialog& box)
{
    box.setProperty(kQuestionBox, true);
    box.setSizeGripEnabled(false);
    // Qt's message box fixes its own size as it shows; the others take it from their layout.
    if (box.layout() != nullptr && qobject_cast<QMessageBox*>(&box) == nullptr)
        box.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool IsQuestionBox(const QDialog& box)
{
    return box.property(kQuestionBox).toBool();
}

QuestionBoxWatcher WatchQuestionBoxes(QuestionBoxWatcher watcher)
{
    std::swap(Watcher(), watcher);
    return watcher;
}

bool QuestionBoxesWatched()
{
    return static_cast<bool>(Watcher());
}

void PassQuestionBox(QDialog& box)
{
    if (Watcher())
        Watcher()(box);
}

} // namespace platform
