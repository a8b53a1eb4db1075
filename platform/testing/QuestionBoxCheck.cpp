#include "platform/testing/QuestionBoxCheck.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/OffscreenNotices.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace testing_support {

QString QuestionBoxFaults(QDialog& box)
{
    const QuietOffscreenNotices quiet;
    const bool shown = box.isVisible();
    // Shown off the screen, the box lays itself out at once (a message box fixes its size as
    // it shows) without taking the focus or the modality from the windows of the test; no
    // event is run, so nothing waiting for the box to come up sees it before it is asked.
    const bool offScreen = !shown && !box.testAttribute(Qt::WA_DontShowOnScreen);
    if (offScreen)
        box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    QStringList faults;
    if (box.minimumSize() != box.maximumSize())
        faults << QStringLiteral("it can be resized (from %1 x %2 up to %3 x %4)")
                      .arg(box.minimumWidth())
                      .arg(box.minimumHeight())
                      .arg(box.maximumWidth())
                      .arg(box.maximumHeight());
    const QList<LayoutFault> layout = ControlsOutsideTheirParents(box);
    if (!layout.isEmpty())
        faults << Describe(layout);
    if (!shown)
        box.hide();
    if (offScreen)
        box.setAttribute(Qt::WA_DontShowOnScreen, false);
    return faults.join(u'\n');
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
