/*
 * Gives the styled controls one common way to turn stored colours into paintable ones, fill
 * gradients, convert Qt mouse and key state to event numbers, and decide which control may repaint
 * on a mouse move. Painting goes from PaintFade, which translates the stored colours on each call,
 * to the two-colour or four-corner fill and on to GdiPaint. Two pieces of state outlive a call:
 * the set of open GDI+ tokens, and the pressed control's flag and name, which MouseDownBegin sets
 * and MouseDownEnd clears.
 */
#include "controls/zqKontrollerFelles.h"

#include "platform/text/Format.h"

#include <QCursor>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <optional>

namespace zqKontrollerFelles {

namespace {

// `last` keeps counting when tokens are stopped, so after token 1 is stopped the next start gives
// 2, not 1 again.
struct GdiplusTokens {
    quint32 last = 0;
    QSet<quint32> open;
};

GdiplusTokens& Tokens()
{
    static GdiplusTokens tokens;
    return tokens;
}

constexpr quint32 SystemColourFlag = 0x80000000;
constexpr quint32 PaletteRgbFlag = 0x02000000;

} // namespace

quint32 GdiplusStart()
{
    GdiplusTokens& tokens = Tokens();
    // The counter wraps to 0 after 0xFFFFFFFF. 0 is skipped because it stands for no start, and a
    // number still open is skipped so that one stop cannot end two starts.
    do
        ++tokens.last;
    while (tokens.last == 0 || tokens.open.contains(tokens.last));
    tokens.open.insert(tokens.last);
    return tokens.last;
}

void GdiplusStop(quint32 token)
{
    Tokens().open.remove(token);
}

int GdiplusOpenStarts()
{
    return int(Tokens().open.size());
}

RgbColor TranslateColor(OleColor colour)
{
    // The top byte tells the kind of colour: 0x8000000F splits into the system flag and index 15,
    // while 0x02123456 gives plain 0x123456.
    const quint32 kind = colour & 0xFF000000;
    if (kind == 0 || kind == PaletteRgbFlag)
        return colour & 0x00FFFFFF;
    if (kind == SystemColourFlag)
        return GdiPaint::GetSysColor(int(colour & 0x00FFFFFF)).value_or(0);
    return 0;
}

QColor OleToQColor(OleColor colour)
{
    return GdiPaint::ToQColor(TranslateColor(colour));
}

qint32 PercentToValue(qint32 percent, qint32 total, bool oneDecimal)
{
    Q_UNUSED(oneDecimal) // both text formats read back the same whole number
    const qint64 product = qint64(total) * percent;
    // The limit applies to the product, not the result: 100 % of 30,000,000 gives 0, because
    // 3,000,000,000 exceeds 32 bits. Otherwise 33 % of 50 is 16.5 and becomes 16.
    if (product > std::numeric_limits<qint32>::max() || product < std::numeric_limits<qint32>::min())
        return 0;
    return qint32(platform::RoundHalfEven(double(product) / 100.0));
}

void GradientTwoColor(QPainter& dc, RgbColor first, RgbColor second, int x1, int y1, int x2, int y2,
                      bool horizontal)
{
    GdiPaint::GradientFillRect(dc, GdiPaint::Vertex(x1, y1, first), GdiPaint::Vertex(x2, y2, second),
                               horizontal);
}

void GradientTriColor(QPainter& dc, const TriColor& colours, const GdiPaint::GdiRect& rect)
{
    // The corners run clockwise from the top left, and the triangle indices below depend on that
    // order. TriColor differs: it lists the bottom left before the bottom right.
    const QList<GdiPaint::TriVertex> vertices = {
        GdiPaint::Vertex(rect.left, rect.top, colours.topLeft),
        GdiPaint::Vertex(rect.right, rect.top, colours.topRight),
        GdiPaint::Vertex(rect.right, rect.bottom, colours.bottomRight),
        GdiPaint::Vertex(rect.left, rect.bottom, colours.bottomLeft),
    };
    // Covered along both diagonals in turn, the rectangle shows only the last two triangles
    // (1, 2, 3) and (0, 1, 3), which together cover every pixel of it: filling just those
    // gives the very pixels of all four at half the work.
    GdiPaint::GradientFillTriangles(dc, vertices, {{1, 2, 3}, {0, 1, 3}});
}

void PaintFade(QPainter& dc, int fadeType, bool fadeDouble, int splitPoint, const GdiPaint::GdiRect& area,
               const FadeColors& colours)
{
    if (fadeType == 2) {
        // These values fill TriColor by position, so they must stay in its member order.
        GradientTriColor(dc,
                         {TranslateColor(colours.triColorTL), TranslateColor(colours.triColorTR),
                          TranslateColor(colours.triColorBL), TranslateColor(colours.triColorBR)},
                         area);
        return;
    }
    if (fadeType != 0 && fadeType != 1)
        return;
    const bool horizontal = fadeType == 0;
    const RgbColor a = TranslateColor(colours.colorA);
    const RgbColor b = TranslateColor(colours.colorB);
    if (!fadeDouble) {
        GradientTwoColor(dc, a, b, area.left, area.top, area.right, area.bottom, horizontal);
        return;
    }
    if (horizontal) {
        // With left 10, right 110 and a split point of 40, the first part runs from 10 to 50 and
        // the second from 50 to 110. Both have colour b at the split, so no colour step shows
        // there.
        const int split = area.left + splitPoint;
        GradientTwoColor(dc, a, b, area.left, area.top, split, area.bottom, true);
        GradientTwoColor(dc, b, a, split, area.top, area.right, area.bottom, true);
    } else {
        const int split = area.top + splitPoint;
        GradientTwoColor(dc, a, b, area.left, area.top, area.right, split, false);
        GradientTwoColor(dc, b, a, area.left, split, area.right, area.bottom, false);
    }
}

void MouseDownBegin(int button, const QString& displayName)
{
    if (button != 1)
        return;
    MouseDownActive = true;
    MouseDownControl = displayName;
}

void MouseDownEnd()
{
    MouseDownActive = false;
    MouseDownControl.clear();
}

bool MouseMoveMayRepaint(const QString& displayName, int button)
{
    if (MouseDownActive)
        return MouseDownControl == displayName || button == 0;
    // A name left behind while the flag is false would refuse every control, so the flag and the
    // name must be cleared together.
    return MouseDownControl.isEmpty();
}

int VbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int VbButtons(Qt::MouseButtons buttons)
{
    // The values are bits and add up: left and right held together give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int VbShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

namespace {

// Empty for 0, 99 and any number outside 1 to 15, which leaves the choice to ApplyMousePointer.
std::optional<Qt::CursorShape> CursorShape(int pointer)
{
    switch (pointer) {
    case 1:
    case 4:
        return Qt::ArrowCursor;
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return std::nullopt;
    }
}

} // namespace

void ApplyMousePointer(QWidget* widget, int pointer, const QPixmap& icon)
{
    if (const std::optional<Qt::CursorShape> shape = CursorShape(pointer))
        widget->setCursor(*shape);
    else if (pointer == 99 && !icon.isNull())
        widget->setCursor(QCursor(icon));
    else
        widget->unsetCursor();
}

RgbColor LightenColor(RgbColor colour, int amount)
{
    // Clamping comes before the components are packed: 250 raised by 20 stays at 255 instead of
    // spilling out of its byte.
    const auto lighten = [amount](int component) { return std::clamp(component + amount, 0, 255); };
    return GdiPaint::RGB(lighten(GdiPaint::GetRValue(colour)), lighten(GdiPaint::GetGValue(colour)),
                         lighten(GdiPaint::GetBValue(colour)));
}

} // namespace zqKontrollerFelles
