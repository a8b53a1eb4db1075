#include "platform/testing/QuestionBoxCheck.h"

#include <QDialog>
#include <QLayout>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace testing_support {

QString QuestionBoxFaults(QDialog& box)
{
    // The box is judged as it is built, not shown: showing it here would take the focus from
    // the window of the test (an editor that ends its edit on losing the focus asks again).
    // Qt's message box fixes its own size as it shows; the others keep the size their layout
    // gives them only when the layout is fixed.
    if (qobject_cast<QMessageBox*>(&box) != nullptr)
        return {};
    if (box.layout() == nullptr)
        return box.minimumSize() == box.maximumSize() ? QString() : QStringLiteral("it can be resized");
    if (box.layout()->sizeConstraint() != QLayout::SetFixedSize)
        return QStringLiteral("it can be resized: its layout does not fix its size");
    return {};
}

QuestionBoxCheck::QuestionBoxCheck()
{
    previous_ = platform::WatchQuestionBoxes([](QDialog& box) {
        const QString faults = QuestionBoxFaults(box);
        if (!faults.isEmpty())
            ADD_FAILURE() << "the box \"" << box.windowTitle().toStdString()
                          << "\": " << faults.toStdString();
    });
}

QuestionBoxCheck::~QuestionBoxCheck()
{
    platform::WatchQuestionBoxes(std::move(previous_));
}

} // namespace testing_support
