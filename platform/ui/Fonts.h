#pragma once

namespace platform {

// The programs name the fonts of their original system (Tahoma, MS Sans Serif, Arial,
// Courier New, ...). Where such a font is not installed, Qt is told to draw it in the
// metric-compatible Liberation font the install script brings, so captions keep the
// widths their layouts were made for. Called once the QApplication exists.
void InstallFontSubstitutes();

} // namespace platform
