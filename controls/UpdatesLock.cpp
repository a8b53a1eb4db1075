#include "controls/UpdatesLock.h"

UpdatesLock::UpdatesLock(QWidget* widget) : widget_(widget), wasEnabled_(widget->updatesEnabled())
{
    widget->setUpdatesEnabled(false);
}

UpdatesLock::~UpdatesLock()
{
    if (widget_)
        widget_->setUpdatesEnabled(wasEnabled_);
}
