#pragma once

#include <QIcon>
#include <QImage>
#include <QLoggingCategory>
#include <QPixmap>
#include <QString>

namespace platform {

// The pictures the suite ships in its program folder, loaded by their full path (the Res
// folder and the picture's name). A picture that is missing or does not decode loads as
// nothing and is reported by a warning of ShippedPictureLog() naming the file, so that it
// does not pass as a blank control. A bare name without a folder comes from a window made
// where no program folder was given to it (a test of one window): it loads as nothing,
// unreported.
QImage ShippedPicture(const QString& path);
QPixmap ShippedPixmap(const QString& path);
// Every size an icon file holds.
QIcon ShippedIcon(const QString& path);

// The category of the warnings about pictures that do not load: "suite.picture".
const QLoggingCategory& ShippedPictureLog();

} // namespace platform
