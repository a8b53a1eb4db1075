#pragma once

#include "controls/GdiPaint.h"

#include <QPainter>
#include <QWidget>

// Percentages and the level bar: a bar painted into an ordinary picture box (its kept
// picture, see PersistentSurface) that is filled from a level line down to the bottom,
// dark red at the edges and yellow in the middle, over an optional blue background.
// Coordinates are the picture box's pixels.
namespace modSlider {

using GdiPaint::RgbColor;

// The level bar's colours.
constexpr RgbColor BackgroundEdge = GdiPaint::RGB(0, 3, 76);
constexpr RgbColor BackgroundMiddle = GdiPaint::RGB(32, 66, 255);
constexpr RgbColor LevelEdge = GdiPaint::RGB(100, 10, 10);
constexpr RgbColor LevelMiddle = GdiPaint::RGB(255, 255, 0);

// Strip directions of FillGradient.
enum Direction : qint32 { TopToBottom = 0, LeftToRight = 1 };

// percent % of total as a whole number; 0 on overflow.
qint32 PercentToValue(qint32 percent, qint32 total, bool oneDecimal = false);

// value as a percentage of maximum, never above 100 (a negative value gives less than
// 0), whole or with one decimal, halves away from zero; 0 when maximum is 0.
double GetPercent(qint32 value, qint32 maximum, bool oneDecimal = false);

// A two-colour gradient strip by strip. TopToBottom: rows y1 to y2, each from x1 - 1
// to x2 - 1; LeftToRight: columns x1 to x2, each from y1 - 1 to y2. Other directions
// paint nothing; an empty range paints its one strip in the first colour.
void FillGradient(QPainter& dc, qint32 direction, RgbColor colour1, RgbColor colour2, qint16 x1, qint16 y1,
                  qint16 x2, qint16 y2);

// Clears the picture box and paints the bar: filled from the level line (value as a
// share of maximum, of the height) down to the bottom. A bar that grows from the
// bottom passes the part that stays empty as the value.
void DrawLevel(QWidget* pictureBox, qint32 value, qint32 maximum, qint32 direction, bool background);

} // namespace modSlider
