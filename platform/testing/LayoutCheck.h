#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace testing_support {

// One control that the user cannot see whole where the window put it.
struct LayoutFault {
    QString window;  // the top-level window's object name
    QString control; // the control's object names from below the window down, "shbTopp/zqbA"
    QString problem; // what is wrong, with the rectangles involved
};

// A container whose controls are left out of the check, with the reason why: a scrolling
// surface whose content moves under it, a known fault another change mends. The container
// itself is still checked.
struct LayoutExemption {
    QString container; // an object name
    QString reason;
};

// Every visible control of `window` that lies outside its parent's rectangle or outside the
// window itself. Controls of no size show nothing and are not checked; the insides of Qt's
// own scrolling views (viewport, scroll bars, cell editors) belong to Qt and are not walked.
QList<LayoutFault> ControlsOutsideTheirParents(const QWidget& window,
                                               const QList<LayoutExemption>& exempt = {});

// The faults of `window` shown at the size it has and then at its minimum size, each fault
// once with the size it was seen at. After each resize the window gets time to finish what
// it lays out late (timers, posted events). The window is shown and left at its minimum size.
QList<LayoutFault> LayoutFaultsAtDefaultAndMinimumSize(QWidget& window,
                                                       const QList<LayoutExemption>& exempt = {});

// Lets a window finish laying itself out: posted events and short timers.
void SettleLayout();

// One line per fault, for a test's failure message.
QString Describe(const QList<LayoutFault>& faults);

// A window of a program's table of windows: its name for the failure message and how it is made.
struct WindowToCheck {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// Makes each window of the table in turn and expects no layout fault at its default and its
// minimum size; a failure names the window and every control at fault.
void ExpectEveryWindowLaidOutWhole(const QList<WindowToCheck>& windows);
void ExpectLaidOutWhole(QWidget& window);

} // namespace testing_support
