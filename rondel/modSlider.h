#pragma once

#include <QtGlobal>

class QWidget;

// Rondel's own level bar: a bar that fills from the left, its filled part as wide as the
// value's share of the maximum, which may pass the bar's width.
namespace rondel::modSlider {

// 100 - (maximum - value) / maximum * 100, whole or with one decimal, not clamped: a value
// beyond the maximum gives more than 100, a negative one less than 0; 0 when maximum is 0.
double GetPercent(double value, double maximum, bool oneDecimal = false);

// The filled width DrawLevel paints for a value in a bar of this width.
int FyltBredde(qint32 value, qint32 maximum, int width);

// Clears the picture box and paints the bar: a blue background (with the flag) and the
// yellow and dark red filled part. Fade type 0 mirrors each gradient about the middle
// row; any other fade type runs one gradient over the whole height.
void DrawLevel(QWidget* pictureBox, qint32 value, qint32 maximum, qint32 fadeType, bool background);

} // namespace rondel::modSlider
