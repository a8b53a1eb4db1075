#pragma once

#include "platform/system/BackgroundWork.h"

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

// The weight a font of `family` asking for `weight` is drawn in, as far as it tells which
// face draws it: Qt, like the system it stands in for, draws a weight the family has no face
// for in its nearest face, and makes a face bolder only from demibold up. Where that face is
// the normal one, the normal weight is answered, so that a caption asking for medium and one
// asking for normal share one font engine instead of each rasterising the same face.
int DrawnWeight(const QString& family, int weight);

// Looks font families up on a pool thread, in the order given: the font database is read and
// each drawn family's fall-back fonts are chosen there, both kept for every thread, so that the
// first texts of the windows find them ready; for each asked family, whether it is installed
// is answered there (FontFamilyInstalled). Each costs a few milliseconds of the font
// configuration's matching, holding the font database from the window's thread meanwhile, so
// only the families the windows draw or ask about are given. Called once the QApplication exists.
void PrepareFontFamilies(const QStringList& drawn, const QStringList& asked = {});

// Reads the system's font configuration on a thread of its own while the application object
// is made, which otherwise happens at the first text the program draws. Begun before the
// QApplication; waited for before the first window, so that Qt's font database finds the
// configuration read instead of reading it a second time.
BackgroundWork ReadFontConfiguration();

} // namespace platform
