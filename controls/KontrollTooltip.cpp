/*
 * Passes the host's settings to one CTooltip and guards its creation and destruction with shown_.
 */
#include "controls/KontrollTooltip.h"

#include <algorithm>

qint32 KontrollTooltip::ClampTime(qint32 milliseconds)
{
    return std::clamp(milliseconds, MinTime, MaxTime);
}

void KontrollTooltip::show(QWidget* owner)
{
    if (shown_)
        return;
    shown_ = true;
    // Settings reach the tip only here, so later changes wait for the next creation.
    tip_.setTTStyle(style);
    tip_.setTTIcon(icon);
    tip_.setTTTitle(header);
    tip_.setTTTipText(text);
    tip_.setTTVisibleTime(time);
    tip_.setTTDelayTime(delay);
    tip_.TTCreate(owner);
}

void KontrollTooltip::hide()
{
    if (!shown_)
        return;
    tip_.TTDestroy();
    shown_ = false;
}
