#pragma once

#include "controls/GDIplusDraw.h"
#include "controls/zqKontrollerFelles.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QMimeData;

// The library's panel: a container that paints one of thirteen looks (a free gradient
// or twelve ready-made ones), optionally with a drop shadow, a border, its text, free
// text entries, separator lines and, docked at the bottom of a window, a status-bar
// size grip. Everything is painted into one kept picture (hDC) that the paint event
// only copies and that transparent children copy from. At run time most settings only
// take effect at the next Refresh, so a window applying a colour theme to many panels
// paints each of them once. Colours are stored as set and translated at every paint.
// Sizes and mouse positions are in pixels.
class zqShadeBox : public QWidget {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using Argb = GDIplusDraw::Argb;

    // Docking on the container: 0 none, 1 top, 2 bottom, 3 left, 4 right.
    enum Alignment : int { AlignNone = 0, AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4 };

    explicit zqShadeBox(QWidget* parent = nullptr);

    // True: the panel follows the pointer within its container until the left button
    // is released (call it from MouseDown). False: the panel captures the mouse until
    // the next release.
    void AllowMove(bool Activate);

    // Repaints, as after a resize, once the delay has passed.
    void Refreshing(int DelayMilliSec = 50);
    // Repaint at once.
    void Refresh();
    // The panel's kept picture: what it painted last, with its latest text.
    const QImage& hDC() const;

    // Style 0: 0 left to right, 1 top to bottom, 2 four corners; others paint none.
    int FadeType() const { return fadeType_; }
    void setFadeType(int fadeType) { fadeType_ = fadeType; }
    OleColor ColorA() const { return colours_.colorA; }
    void setColorA(OleColor colour) { colours_.colorA = colour; }
    OleColor ColorB() const { return colours_.colorB; }
    void setColorB(OleColor colour) { colours_.colorB = colour; }
    OleColor TriColorTL() const { return colours_.triColorTL; }
    void setTriColorTL(OleColor colour) { colours_.triColorTL = colour; }
    OleColor TriColorTR() const { return colours_.triColorTR; }
    void setTriColorTR(OleColor colour) { colours_.triColorTR = colour; }
    OleColor TriColorBL() const { return colours_.triColorBL; }
    void setTriColorBL(OleColor colour) { colours_.triColorBL = colour; }
    OleColor TriColorBR() const { return colours_.triColorBR; }
    void setTriColorBR(OleColor colour) { colours_.triColorBR = colour; }
    bool FadeDouble() const { return fadeDouble_; }
    void setFadeDouble(bool fadeDouble) { fadeDouble_ = fadeDouble; }
    // The split point of FadeDouble in percent, 10 to 90.
    int FadeDoublePoint() const { return fadeDoublePoint_; }
    void setFadeDoublePoint(int percent);

    // Style 0: the outline in BorderColor; other styles: their side lines.
    bool Border() const { return border_; }
    void setBorder(bool border) { border_ = border; }
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour) { borderColor_ = colour; }
    // The top and bottom lines of the ready-made looks.
    bool BorderTopBottom() const { return borderTopBottom_; }
    void setBorderTopBottom(bool border) { borderTopBottom_ = border; }

    // The size grip; kept True only while the panel is docked at the bottom.
    bool StatusBar() const { return statusBar_; }
    void setStatusBar(bool statusBar);

    // The text, its colour and alignment show at once: the panel's picture has them as soon as
    // it is read, and the screen at its next paint. Its font is the widget's font.
    QString Text() const { return text_; }
    void setText(const QString& text);
    OleColor TextColor() const { return textColor_; }
    void setTextColor(OleColor colour);
    // 0 left, 1 centre, 2 right.
    int TextAlign() const { return textAlign_; }
    void setTextAlign(int align);
    int TextFromTop() const { return textFromTop_; }
    void setTextFromTop(int pixels) { textFromTop_ = pixels; }
    int TextFromEdge() const { return textFromEdge_; }
    void setTextFromEdge(int pixels) { textFromEdge_ = pixels; }
    // Anti-aliased text, optionally held at the top whatever TextAlign says.
    bool TextAlpha() const { return textAlpha_; }
    void setTextAlpha(bool textAlpha) { textAlpha_ = textAlpha; }
    bool TextHoldAtTop() const { return textHoldAtTop_; }
    void setTextHoldAtTop(bool hold) { textHoldAtTop_ = hold; }

    // 0 free gradient; 1 to 12 ready-made looks.
    int Style() const { return style_; }
    void setStyle(int style) { style_ = style; }

    // The shadow at the right and bottom: switching it on makes the panel ShadowSize
    // pixels wider and higher, switching it off as much smaller.
    bool Shadow() const { return shadow_; }
    void setShadow(bool shadow);
    // 4 to 10 pixels; a larger size is taken as 10 at the next paint.
    int ShadowSize() const { return shadowSize_; }
    void setShadowSize(int pixels);
    // 1 to 10.
    int ShadowPressure() const { return shadowPressure_; }
    void setShadowPressure(int pressure);

    // 1 opaque; 2 to 255 lets the container show through that much.
    int AlphaValue() const { return alphaValue_; }
    void setAlphaValue(int alpha);

    // 0 no drops; 1 drops raise OLEDragDrop.
    int OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(int mode);

    // 0 default, 1 to 15 the standard pointers, 99 MouseIcon.
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap& icon);

    int Align() const { return align_; }
    void setAlign(int align);

    // Separator lines at the positions (twips), opacity 0 to 255 (more counts as 255),
    // shown from the next paint on: with bLineVertical False vertical lines over the
    // panel's height at those x positions, with it True horizontal lines across its
    // width at those y positions.
    void Lines(const QList<int>& cLinePos, OleColor lColor = 0xFFFFFF, int iAlpha = 128,
               bool bLineVertical = false);

    // Free text entry StringID (0 to PrintTextAmount - 1; others fail with error 9),
    // shown from the next paint on. Entries whose text is empty or the number 0 are
    // not drawn.
    void PrintText(int StringID, float x, float y, float sWidth, float sHeight, const QString& sText,
                   const QString& sFontName = QStringLiteral("Tahoma"), float sFontSize = 8,
                   int sFontStyle = 0, int StringAlignment = 1, Argb PenColor = 0xFF000000,
                   int AntiAliasStyle = GDIplusDraw::TextRenderingHintClearTypeGridFit,
                   bool HoldTextAtTop = false);
    int PrintTextAmount() const { return int(printTexts_.size()); }
    void setPrintTextAmount(int amount);

signals:
    void OLEDragDrop(const QMimeData* Data, int* Effect, int Button, int Shift, float X, float Y);
    void Click();
    void DblClick();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void Resize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct PrintTextEntry {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        QString text;
        QString fontName;
        float fontSize = 0;
        int fontStyle = 0;
        int alignment = 0;
        Argb penColour = 0;
        int antiAliasStyle = 0;
        bool holdAtTop = false;
    };
    // The ways the pointer can be carrying something.
    enum class Drag { None, Grip, Panel, Capture };

    // The size painted on: the panel less the room the shadow takes.
    QSize DrawingSize() const;
    void ResizeStep();
    void Paint();
    // Paints the kept picture without asking the screen for a paint.
    void PaintSurface();
    // The text changed: drawn when the picture is next read or shown.
    void PaintTextLater();
    void PaintShadow(QPainter& dc, int w, int h) const;
    void PaintBody(QPainter& dc, int w, int h) const;
    void PaintStyle12(QPainter& dc, int w, int h) const;
    void PaintContainerBlend(QPainter& dc, int w, int h) const;
    void PaintGrip(QPainter& dc, int w, int h) const;
    void PaintText(QPainter& dc, int w, int h) const;
    void PaintPrintTexts(QPainter& dc) const;
    void PaintLines(QPainter& dc, int w, int h) const;
    bool HostWindowNormal() const;
    bool InGrip(const QPointF& position) const;
    void BeginGripDrag(const QPointF& global);
    void FollowGripDrag(const QPointF& global);

    zqKontrollerFelles::GdiplusScope gdiplus_;
    QImage surface_;
    // The kept picture lacks the latest text: a window that names each file it works on
    // changes it far more often than the screen can show it.
    bool textPending_ = false;
    QTimer* Timer1;

    int fadeType_ = 1;
    zqKontrollerFelles::FadeColors colours_{0xFFFFFF, 14125139, 15597227, 14125139, 14125139, 15597227};
    bool fadeDouble_ = false;
    int fadeDoublePoint_ = 50;
    bool border_ = true;
    OleColor borderColor_ = 0;
    bool borderTopBottom_ = true;
    bool statusBar_ = false;
    QString text_;
    OleColor textColor_ = 0;
    int textAlign_ = 2;
    int textFromTop_ = 3;
    int textFromEdge_ = 3;
    bool textAlpha_ = false;
    bool textHoldAtTop_ = false;
    int style_ = 0;
    bool shadow_ = false;
    int shadowSize_ = 4;
    int shadowPressure_ = 6;
    int alphaValue_ = 1;
    int oleDropMode_ = 0;
    int mousePointer_ = 0;
    QPixmap mouseIcon_;
    int align_ = AlignNone;

    QList<int> linePositions_;
    GdiPaint::RgbColor lineColour_ = 0;
    int lineAlpha_ = 0;
    bool lineVertical_ = false;
    QList<PrintTextEntry> printTexts_{PrintTextEntry{}};

    Drag drag_ = Drag::None;
    // A double click's release raises no Click.
    bool afterDoubleClick_ = false;
    // Grip drag: the pointer's distance to the window's right and bottom edges.
    QPointF gripOffset_;
    // Panel drag: where the pointer and the panel were when it began.
    QPointF dragStartGlobal_;
    QPoint dragStartPosition_;
};
