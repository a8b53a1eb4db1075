#pragma once

#include <QList>

class QWidget;

namespace brisna {

// What StillOpp does with the windows of one register.
enum Oppstilling : qint16 {
    StillOppHorisontalt = 0, // bands one above the other, each as wide as the work area
    StillOppVertikalt = 1,   // columns side by side, each as high as the work area
    StillOppLukkAlle = 2,    // closes every window of the register
};

// Lays the open windows of a register (the overviews, the icon viewers) out over the work
// area of the primary screen, or closes them all. Empty slots (nullptr) are passed over, and
// the open windows share the area in register order.
void StillOpp(qint16 iValg, const QList<QWidget*>& vinduer);

} // namespace brisna
