#pragma once

#include <QColor>
#include <QPixmap>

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

// The painter itself: a 16 × 16 picture box the shell's icon of a path is drawn into alone.
class LiteIkon final : public iLiteIkon {
public:
    // On the background given, the window's colour unless given.
    bool TegnLiteIkon(const QString& sti, const QColor& bakgrunn = QColor()) override;
    const QPixmap& picDriveIcon16() const override { return picDriveIcon16_; }

private:
    QPixmap picDriveIcon16_;
};

} // namespace brisna
