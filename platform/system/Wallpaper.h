#pragma once

#include <QString>

// The desktop's wallpaper, set through the desktop's own setting command (found by the
// session's XDG_CURRENT_DESKTOP and the program search path, started with an argument list).
namespace platform {

enum class WallpaperResult {
    Set,
    NoCommand, // the session's desktop has no setting command here
    Failed,    // the command ran and failed
};

// Makes the picture file the wallpaper; an empty path takes the picture away.
WallpaperResult SetWallpaper(const QString& picture);

} // namespace platform
