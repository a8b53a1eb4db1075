/*
 * Works out where an icon and a caption go inside a control from their sizes alone, keeping no
 * state between calls. IconPlace and CaptionPlace each compute one half of the pair, so both need
 * the same Sizes, align and iconAlign. Side by side, one half goes through FirstX and the other
 * through SecondX, and ByAlign picks the left, centre or right candidate.
 */
#include "controls/IconCaptionLayout.h"

#include "platform/text/Format.h"

namespace IconCaptionLayout {

namespace {

qint64 Nearest(double value)
{
    return platform::RoundHalfEven(value);
}

std::optional<qint64> ByAlign(int align, qint64 left, qint64 centre, qint64 right)
{
    switch (align) {
    case 0:
        return left;
    case 1:
        return centre;
    case 2:
        return right;
    default:
        return std::nullopt;
    }
}

// Across the control, the icon and the caption are each alone, first or second of the pair.
std::optional<qint64> AloneX(const Sizes& s, int align, qint64 own)
{
    // Each half is cut to a whole number by itself: width 100 and own 21 give 50 - 10 = 40, not 79
    // / 2 = 39.
    return ByAlign(align, s.alignSpace, s.width / 2 - own / 2, s.width - own - s.alignSpace);
}

std::optional<qint64> FirstX(const Sizes& s, int align, qint64 own, qint64 other)
{
    // With width 100, icon 16, caption 40 and iconSpace 5, the centred icon gets 22 - 2.5 = 19.5,
    // rounded half-even to 20, and SecondX gives the caption 38 + 2.5 = 40.5, rounded to 40.
    // Rounding can thus take a pixel from the gap.
    return ByAlign(align, s.alignSpace,
                   Nearest(double(s.width / 2 - other / 2 - own / 2) - s.iconSpace / 2.0),
                   s.width - other - own - s.alignSpace - s.iconSpace);
}

std::optional<qint64> SecondX(const Sizes& s, int align, qint64 own, qint64 other)
{
    return ByAlign(align, other + s.alignSpace + s.iconSpace,
                   Nearest(double(s.width / 2 + other / 2 - own / 2) + s.iconSpace / 2.0),
                   s.width - own - s.alignSpace);
}

} // namespace

Place IconPlace(const Sizes& s, bool hasCaption, int align, int iconAlign)
{
    const qint64 middleY = s.height / 2 - s.iconHeight / 2;
    const qint64 centreX = s.width / 2 - s.iconWidth / 2;
    if (!hasCaption)
        return {AloneX(s, align, s.iconWidth), middleY};
    switch (iconAlign) {
    case 0:
        return {FirstX(s, align, s.iconWidth, s.captionWidth), middleY};
    case 1:
        // Above or below the caption, the pair is centred across the control whatever align says.
        return {centreX, s.height / 2 - s.iconHeight / 2 - s.captionHeight / 2 - s.iconSpace};
    case 2:
        return {SecondX(s, align, s.iconWidth, s.captionWidth), middleY};
    case 3:
        // Half the icon's width, as the controls have always placed it.
        return {centreX, s.height / 2 + s.captionHeight / 2 + s.iconSpace - s.iconWidth / 2};
    default:
        return {};
    }
}

Place CaptionPlace(const Sizes& s, int align, int iconAlign)
{
    const qint64 middleY = s.height / 2 - s.captionHeight / 2;
    const qint64 centreX = s.width / 2 - s.captionWidth / 2;
    if (s.iconWidth < 1)
        return {AloneX(s, align, s.captionWidth), middleY};
    switch (iconAlign) {
    case 0:
        return {SecondX(s, align, s.captionWidth, s.iconWidth), middleY};
    case 1:
        return {centreX, s.height / 2 + s.iconHeight / 2 - s.captionHeight / 2};
    case 2:
        return {FirstX(s, align, s.captionWidth, s.iconWidth), middleY};
    case 3:
        return {centreX, s.height / 2 - s.captionHeight / 2 - s.iconHeight / 2};
    default:
        return {};
    }
}

} // namespace IconCaptionLayout
