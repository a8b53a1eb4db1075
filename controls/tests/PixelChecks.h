/*
 * Lets tests compare a painted pixel with an expected colour: At reads it from the image and Near
 * judges it, naming both colours when they differ too much.
 */
#pragma once

#include "controls/GdiPaint.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

// Reading painted pixels back as the painters' colours.
namespace pixel_checks {

// The point must lie inside the image, as QImage gives an invalid colour outside it.
inline GdiPaint::RgbColor At(const QImage& image, int x, int y)
{
    return GdiPaint::FromQColor(image.pixelColor(x, y));
}

// Each channel of `actual` within `tolerance` of `expected`.
inline ::testing::AssertionResult Near(GdiPaint::RgbColor actual, GdiPaint::RgbColor expected, int tolerance)
{
    using GdiPaint::GetBValue;
    using GdiPaint::GetGValue;
    using GdiPaint::GetRValue;
    // Channels are judged separately and the limit is inclusive: with tolerance 3, a red of 103
    // passes against 100 and 104 fails, however well green and blue match.
    const int dr = std::abs(GetRValue(actual) - GetRValue(expected));
    const int dg = std::abs(GetGValue(actual) - GetGValue(expected));
    const int db = std::abs(GetBValue(actual) - GetBValue(expected));
    if (dr <= tolerance && dg <= tolerance && db <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << GetRValue(actual) << "," << GetGValue(actual) << ","
                                         << GetBValue(actual) << ") is not near rgb(" << GetRValue(expected)
                                         << "," << GetGValue(expected) << "," << GetBValue(expected) << ")";
}

} // namespace pixel_checks
