#pragma once

#include "controls/GdiPaint.h"

#include <QPainter>
#include <QPixmap>
#include <QString>

// What every styled control needs and no control owns: the GDI+ start and stop pairing,
// colour translation, the gradient fills and the fade convention of the panels, and the
// pressed-elsewhere guard that the clickable controls of all windows share.
namespace zqKontrollerFelles {

using GdiPaint::RgbColor;
// A stored colour: plain RGB (red in the low byte), or a system colour (high bit set,
// the system colour index in the low bits, e.g. 0x8000000F button face).
using OleColor = quint32;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonText = 0x80000012;

// The colour key of the arrows' work bitmaps.
constexpr RgbColor ArrowKey = GdiPaint::RGB(250, 1, 2);

// The key codes the buttons answer from the keyboard.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeySpace = 32;

// GDI+ start and stop. Drawing needs no start here; the tokens only keep the pairing
// that every user of the drawing routines follows, so a start never fails.
quint32 GdiplusStart();
// Ends the start of that token; 0 or an ended token does nothing.
void GdiplusStop(quint32 token);
// Starts not yet stopped.
int GdiplusOpenStarts();

// Starts at construction and stops at destruction, so a routine keeps the pairing on
// every way out, thrown errors included.
class GdiplusScope {
public:
    GdiplusScope() : token_(GdiplusStart()) {}
    ~GdiplusScope() { GdiplusStop(token_); }
    GdiplusScope(const GdiplusScope&) = delete;
    GdiplusScope& operator=(const GdiplusScope&) = delete;

private:
    quint32 token_;
};

// The RGB value of a stored colour; a system colour gives the current palette's colour
// of its role. 0 (black) for a colour that cannot be translated.
RgbColor TranslateColor(OleColor colour);
// A stored colour as Qt paints it, a system colour translated first.
QColor OleToQColor(OleColor colour);

// percent % of total as a whole number (halves to the even neighbour); 0 when the
// product does not fit in 32 bits. The one-decimal flag changes nothing in the result.
qint32 PercentToValue(qint32 percent, qint32 total, bool oneDecimal = false);

// The rectangle (x1, y1)-(x2, y2) in a gradient from the first colour to the second:
// left to right when horizontal, else top to bottom.
void GradientTwoColor(QPainter& dc, RgbColor first, RgbColor second, int x1, int y1, int x2, int y2,
                      bool horizontal);

// Four corner colours, in the order of the TriColor properties.
struct TriColor {
    RgbColor topLeft = 0;
    RgbColor topRight = 0;
    RgbColor bottomLeft = 0;
    RgbColor bottomRight = 0;
};
// The rectangle with the four colours at its corners: the rectangle is covered along
// both diagonals in turn, and the two triangles that meet on the diagonal from the
// top-right to the bottom-left corner make the visible result.
void GradientTriColor(QPainter& dc, const TriColor& colours, const GdiPaint::GdiRect& rect);

// The colours of the panels' gradient convention, as stored (translated at each paint).
struct FadeColors {
    OleColor colorA = 0;
    OleColor colorB = 0;
    OleColor triColorTL = 0;
    OleColor triColorTR = 0;
    OleColor triColorBL = 0;
    OleColor triColorBR = 0;
};
// FadeType 0: colorA at the left to colorB at the right; 1: colorA at the top to colorB
// at the bottom; 2: the four corner colours; any other value paints nothing. With
// fadeDouble (types 0 and 1) the area is split `splitPoint` pixels from its left or
// top edge and the second part runs back from colorB to colorA.
void PaintFade(QPainter& dc, int fadeType, bool fadeDouble, int splitPoint, const GdiPaint::GdiRect& area,
               const FadeColors& colours);

// The pressed-elsewhere guard. True while a styled control holds the left button...
inline bool MouseDownActive = false;
// ...and that control's display name (its name on its window, with the index of a
// control array: "cmdOk(2)"). Compared exactly.
inline QString MouseDownControl;

// A control's mouse-down: the left button (1) makes it the holder; others change nothing.
void MouseDownBegin(int button, const QString& displayName);
// A control's mouse-up, whatever the button.
void MouseDownEnd();
// Whether a mouse move (`button`: the buttons held, 0 for none) may re-evaluate and
// repaint the look of the named control: the holder always; another control only when
// no button is held; with no holder, any control.
bool MouseMoveMayRepaint(const QString& displayName, int button);

// Mouse arguments as the controls' events carry them: buttons 1 left, 2 right,
// 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt.
int VbButton(Qt::MouseButton button);
int VbButtons(Qt::MouseButtons buttons);
int VbShift(Qt::KeyboardModifiers modifiers);

// Each component raised (or lowered, for a negative amount) by the amount, within 0 to 255.
RgbColor LightenColor(RgbColor colour, int amount);

// A control's MousePointer: 0 the default, 1 to 15 the system's pointer shapes, 99 the
// control's own MouseIcon (the default while it has none).
void ApplyMousePointer(QWidget* widget, int pointer, const QPixmap& icon);

} // namespace zqKontrollerFelles
