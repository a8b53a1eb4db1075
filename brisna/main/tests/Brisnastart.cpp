/*
 * Notes the splash's progress when a main window shows and the caller's number is still negative;
 * no event is held back.
 */
#include "brisna/main/tests/Brisnastart.h"

#include "controls/zqProgress.h"

namespace brisna_test {

bool Brisnastart::Visningsvakt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && fremdrift_ != nullptr && *fremdrift_ < 0 &&
        qobject_cast<brisna::frmBrisna*>(watched) != nullptr)
        *fremdrift_ = splash_.pgr1()->Value();
    return false;
}

} // namespace brisna_test
