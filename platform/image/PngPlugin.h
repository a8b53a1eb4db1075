#pragma once

namespace platform {

// Qt reads a picture named by its suffix through the image plugin that claims the suffix, and
// only when none does, after asking every installed plugin whether it knows the format, through
// a reader of its own. PNG is one of Qt's own, so the first PNG file read without its reader
// named (a style's icons, an icon theme's) loads all the image plugins with their libraries:
// a dozen libraries that a program's start does not need. This offers Qt's own PNG reader as
// the plugin that claims "png", so that Qt goes to it at once. Installed once, before the
// first picture is read.
void InstallPngPlugin();

} // namespace platform
