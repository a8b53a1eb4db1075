#pragma once

#include <QString>
#include <optional>

namespace platform {

// libcdio opens the files of a cue sheet as they come, and one that is a FIFO or a device
// holds the player in its `open` for good. Before libcdio is given the sheet, every file it
// will open is opened here without blocking: the sheet itself, the image beside it (the
// sheet's name with "bin" for its "cue"), and the file of each FILE line, read as libcdio
// reads it. Returns why the sheet is refused (one of them is there but is not a regular file,
// the sheet is not one libcdio reads line by line, or its tracks are not numbered 1, 2, 3 and
// on as libcdio needs them), or nothing when libcdio may have it.
std::optional<QString> CueSheetRefusal(const QString& cue);

} // namespace platform
