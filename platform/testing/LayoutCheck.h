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

// A control the window lays out on purpose in a way the check would call a fault, with the
// reason why:
// - Contents: the controls inside it are left out (a surface whose content moves under it);
//   the control itself is still checked;
// - Overlap: it lies over (or under) its siblings by design, a picture behind captions, a
//   button on a panel's title;
// - Text: its text is shortened or cut by design where the room is too small.
struct LayoutExemption {
    enum Rule { Contents, Overlap, Text };
    QString control; // an object name; "*" names every control of the window
    QString reason;
    Rule rule = Contents;
};

// Which rules a check applies: where the controls lie (inside their parents and the window),
// or that and the rest: no overlap, no control over its parent's text, texts that fit.
enum class LayoutRules { Placement, Everything };

// Every visible control of `window` that lies outside its parent's rectangle or outside the
// window itself, that overlaps a visible sibling (one that fills its parent whole is the
// parent's surface, which the others lie on), that lies over the text its parent paints, or
// whose text does not fit the room it is drawn in (measured in the font that draws it: a
// control of the suite tells it through platform::DrawsOwnTexts; labels, buttons, check
// boxes, drop-down lists, group boxes and tab bars of Qt are measured as Qt's style draws
// them). Controls of no size show nothing and are not checked;
// the insides of Qt's own scrolling views (viewport, scroll bars, cell editors) belong to Qt
// and are not walked. A text measured in a font that is not one of those the install script
// brings is a fault too: its width would say nothing about another machine. With
// LayoutRules::Placement only the places are checked.
QList<LayoutFault> ControlsOutsideTheirParents(const QWidget& window,
                                               const QList<LayoutExemption>& exempt = {},
                                               LayoutRules rules = LayoutRules::Placement);

// The faults of `window` shown at the size it has and then at its minimum size, each fault
// once with the size it was seen at. After each resize the window gets time to finish what
// it lays out late (timers, posted events). The window is shown and left at its minimum size.
// Where the environment names a folder in LAYOUT_SCREENSHOTS, the window is saved there at
// both sizes ("<window>-default.png", "<window>-minimum.png"), to be looked at.
QList<LayoutFault> LayoutFaultsAtDefaultAndMinimumSize(QWidget& window,
                                                       const QList<LayoutExemption>& exempt = {},
                                                       LayoutRules rules = LayoutRules::Placement);

// Lets a window finish laying itself out: posted events and short timers.
void SettleLayout();

// One line per fault, for a test's failure message.
QString Describe(const QList<LayoutFault>& faults);

// A window of a program's table of windows: its name for the failure message and how it is made.
struct WindowToCheck {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    QList<LayoutExemption> exempt = {};
};

// Makes each window of the table in turn and expects no layout fault at its default and its
// minimum size; a failure names the window and every control at fault.
void ExpectEveryWindowLaidOutWhole(const QList<WindowToCheck>& windows,
                                   LayoutRules rules = LayoutRules::Placement);
void ExpectLaidOutWhole(QWidget& window, const QList<LayoutExemption>& exempt = {},
                        LayoutRules rules = LayoutRules::Placement);

} // namespace testing_support
