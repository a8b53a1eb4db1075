#include "controls/UpdatesLock.h"

// What is given back is the widget's own switch, not whether it draws now: inside a lock on its
// parent it draws nothing either way, and taking that for its own would keep it dark for good
// once the parent's lock ends.
UpdatesLock::UpdatesLock(QWidget* widget)
    : widget_(widget), wasEnabled_(!widget->testAttribute(Qt::WA_ForceUpdatesDisabled))
{
    widget->setUpdatesEnabled(false);
}

UpdatesLock::~UpdatesLock()
{
    if (widget_)
        widget_->setUpdatesEnabled(wasEnabled_);
}
