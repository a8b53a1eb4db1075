#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

namespace platform {

// A text a control paints itself: the text as it reaches the page (an access-key "&" taken
// off), the whole text where the control shortened it with "..." to fit, the font it is
// painted in, the rectangle it may take, in the control's coordinates, and where in that
// rectangle it stands. A wrapped text
// breaks at blanks inside the rectangle; a single line runs to the rectangle's right edge and
// is cut there.
struct DrawnText {
    QString text;
    QFont font;
    QRect room;
    bool wraps = false;
    QString whole;                                          // empty: the text is shown whole
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop; // its place in the room
};

// A caption as it reaches the page: each "&" marks the next character as the access key and
// is not drawn ("&&" draws one "&").
inline QString WithoutAccessKeys(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown.append(caption.at(i));
    }
    return shown;
}

// A control that paints its texts itself tells which it paints and where, so that a window's
// layout can be checked with the fonts that really draw.
class DrawsOwnTexts {
public:
    virtual ~DrawsOwnTexts() = default;
    virtual QList<DrawnText> DrawnTexts() const = 0;
};

} // namespace platform
