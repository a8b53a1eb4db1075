#pragma once

#include "controls/CTooltip.h"

#include <QString>
#include <QWidget>

// The tooltip of a clickable styled control: the zqToolTip settings the host gives and
// the one CTooltip tip that is shown for the present hover. The control calls `show`
// when its drawing routine first finds the pointer inside and `hide` when it finds it
// outside; a tip stays until then, however often the look is repainted.
class KontrollTooltip {
public:
    // zqToolTipTime is kept between these bounds (milliseconds).
    static constexpr qint32 MinTime = 1000;
    static constexpr qint32 MaxTime = 30000;
    static qint32 ClampTime(qint32 milliseconds);

    QString text;       // zqToolTip: "#" makes a line break
    QString header;     // zqToolTipHeader: the title
    qint32 icon = 0;    // zqToolTipIcon: the title's icon
    qint32 style = 0;   // zqToolTipStyle: 0 rectangle, 1 balloon
    qint32 time = 5000; // zqToolTipTime: how long the tip stays
    qint32 delay = 500; // zqToolTipDelayTime: how long the pointer rests first

    // A tip exists for the present hover.
    bool shown() const { return shown_; }
    // Creates the tip on the owner from the settings, unless one is shown already.
    void show(QWidget* owner);
    // Destroys a shown tip.
    void hide();
    // Lets the next `show` create the tip afresh (with changed settings) even while one
    // is shown.
    void forget() { shown_ = false; }

    const CTooltip& tip() const { return tip_; }

private:
    CTooltip tip_;
    bool shown_ = false;
};
