#pragma once

#include <QtGlobal>
#include <optional>

// Where a control with one icon and a caption puts them: Align places the pair at the
// left (0), centre (1) or right (2), IconAlign puts the icon left of the caption (0), above
// it (1), right of it (2) or below it (3). A place that these values do not decide is left
// unset, and the control keeps the place of its paint before.
namespace IconCaptionLayout {

struct Sizes {
    qint64 width = 0; // the control's
    qint64 height = 0;
    qint64 iconWidth = 0;
    qint64 iconHeight = 0;
    qint64 captionWidth = 0;
    qint64 captionHeight = 0;
    qint64 alignSpace = 0; // from the edge Align puts the pair against
    qint64 iconSpace = 0;  // between icon and caption
};

struct Place {
    std::optional<qint64> x;
    std::optional<qint64> y;
};

// An icon without a caption stands alone, by Align only.
Place IconPlace(const Sizes& sizes, bool hasCaption, int align, int iconAlign);
// A caption without an icon (no icon width) stands alone, by Align only.
Place CaptionPlace(const Sizes& sizes, int align, int iconAlign);

// Hands each value the place sets to `store(field, value)`: the control keeps its places in
// its own width.
template <class Field, class Store> void Apply(const Place& place, Field& x, Field& y, Store store)
{
    if (place.x)
        store(x, *place.x);
    if (place.y)
        store(y, *place.y);
}

} // namespace IconCaptionLayout
