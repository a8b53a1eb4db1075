#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <utility>

namespace platform {

// The programs name the fonts of their original system (Tahoma, MS Sans Serif, Arial,
// Courier New, ...). Where such a font is not installed, Qt is told to draw it in the
// metric-compatible Liberation font the install script brings, so captions keep the
// widths their layouts were made for. Called once the QApplication exists.
void InstallFontSubstitutes();

// Whether the family is installed (QFontDatabase::hasFamily), asked of the system once per
// family for the whole run: each question goes through the font configuration's matching.
bool FontFamilyInstalled(const QString& family);

// Whether text in `family` is drawn in that family or in its metric-compatible stand-in, so
// that a window may choose it: an installed family, or one InstallFontSubstitutes stands in for
// by an installed font. Answered once per family.
bool FontFamilyDrawn(const QString& family);

// The first of the candidate families (with their point sizes) drawn in itself or its
// stand-in, else the last candidate.
QFont FirstDrawnFont(const QList<std::pair<QString, int>>& candidates);

// The font the system's folder trees and file lists are drawn in: Segoe UI 9 points, else
// Tahoma 8, else MS Sans Serif 8, the first drawn in itself or its stand-in.
QFont ListFont();

} // namespace platform
