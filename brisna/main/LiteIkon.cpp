/*
 * Renders the shell's icon for a path into one 16 × 16 pixmap, replaced at each call.
 */
#include "brisna/main/LiteIkon.h"

#include "platform/files/ShellInfo.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>

namespace brisna {

bool LiteIkon::TegnLiteIkon(const QString& sti, const QColor& bakgrunn)
{
    picDriveIcon16_ = QPixmap(16, 16);
    // Filled before the icon is looked up, so a path without one leaves plain background.
    picDriveIcon16_.fill(bakgrunn.isValid() ? bakgrunn : QApplication::palette().color(QPalette::Window));
    const QIcon ikon = platform::ShellIcon(sti);
    if (ikon.isNull())
        return false;
    QPainter dc(&picDriveIcon16_);
    ikon.paint(&dc, QRect(0, 0, 16, 16));
    return true;
}

} // namespace brisna
