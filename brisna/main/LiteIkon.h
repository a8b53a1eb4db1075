#pragma once

#include <QColor>

class QPixmap;
class QString;

namespace brisna {

// The main window's small-icon painter, which the recent documents' menu and the folder
// report draw paths' icons with.
class iLiteIkon {
public:
    // Draws the path's small icon alone into picDriveIcon16; true when there was one.
    virtual bool TegnLiteIkon(const QString& sti, const QColor& bakgrunn = QColor()) = 0;
    virtual const QPixmap& picDriveIcon16() const = 0;

protected:
    ~iLiteIkon() = default;
};

} // namespace brisna
