#pragma once

#include <QString>

class QFontMetrics;
class QFontMetricsF;

namespace common {

// A path shortened to fit a width in pixels as measured with the font: the start of the
// path, "..." and its last name ("/home/ola/.../Bilder/ferie.jpg"). A last name too wide on
// its own is cut and ends in "...". A path that fits is returned whole. The text is for
// showing: a name's bytes that are not UTF-8 show as U+FFFD.
QString CompactPath(const QFontMetrics& metrics, const QString& sSti, int bredde);

// A text shortened from its start to fit a width: "…" and as much of its end as fits, the
// part of a path or a mount point that names it. A text that fits is returned whole.
QString TextEnd(const QFontMetricsF& metrics, const QString& tekst, qreal bredde);

} // namespace common
