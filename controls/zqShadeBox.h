#pragma once

#include "controls/GDIplusDraw.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/DrawnTexts.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <optional>

class QMimeData;

// The library's panel: a container that paints one of thirteen looks (a free gradient
// or twelve ready-made ones), optionally with a drop shadow, a border, its text, free
// text entries, separator lines and, docked at the bottom of a window, a status-bar
// size grip. Everything is painted into one kept picture (hDC) that the paint event
// only copies and that transparent children copy from; it is painted when it is next
// shown or read, so several repaints in a row cost one. At run time most settings only
// take effect at the next Refresh, so a window applying a colour theme to many panels
// paints each of them once. Colours are stored as set and translated at every paint.
// Sizes and mouse positions are in pixels.
class zqShadeBox : public QWidget, public platform::DrawsOwnTexts {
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
    // Repaints with the settings as they are now.
    void Refresh();
    // The panel's kept picture: its look as of the last Refresh, with its latest text.
    const QImage& hDC() const;

    // Style 0: 0 left to right, 1 top to bottom, 2 four corners; others paint none.
    int FadeType() const { return settings_.fadeType; }
    void setFadeType(int fadeType) { settings_.fadeType = fadeType; }
    OleColor ColorA() const { return settings_.colours.colorA; }
    void setColorA(OleColor colour) { settings_.colours.colorA = colour; }
    OleColor ColorB() const { return settings_.colours.colorB; }
    void setColorB(OleColor colour) { settings_.colours.colorB = colour; }
    OleColor TriColorTL() const { return settings_.colours.triColorTL; }
    void setTriColorTL(OleColor colour) { settings_.colours.triColorTL = colour; }
    OleColor TriColorTR() const { return settings_.colours.triColorTR; }
    void setTriColorTR(OleColor colour) { settings_.colours.triColorTR = colour; }
    OleColor TriColorBL() const { return settings_.colours.triColorBL; }
    void setTriColorBL(OleColor colour) { settings_.colours.triColorBL = colour; }
    OleColor TriColorBR() const { return settings_.colours.triColorBR; }
    void setTriColorBR(OleColor colour) { settings_.colours.triColorBR = colour; }
    bool FadeDouble() const { return settings_.fadeDouble; }
    void setFadeDouble(bool fadeDouble) { settings_.fadeDouble = fadeDouble; }
    // The split point of FadeDouble in percent, 10 to 90.
    int FadeDoublePoint() const { return settings_.fadeDoublePoint; }
    void setFadeDoublePoint(int percent);

    // Style 0: the outline in BorderColor; other styles: their side lines.
    bool Border() const { return settings_.border; }
    void setBorder(bool border) { settings_.border = border; }
    OleColor BorderColor() const { return settings_.borderColor; }
    void setBorderColor(OleColor colour) { settings_.borderColor = colour; }
    // The top and bottom lines of the ready-made looks.
    bool BorderTopBottom() const { return settings_.borderTopBottom; }
    void setBorderTopBottom(bool border) { settings_.borderTopBottom = border; }

    // The size grip; kept True only while the panel is docked at the bottom.
    bool StatusBar() const { return settings_.statusBar; }
    void setStatusBar(bool statusBar);

    // The text, its colour and alignment show at once: the panel's picture has them as soon as
    // it is read, and the screen at its next paint, with the other settings as they are then.
    // Its font is the widget's font.
    QString Text() const { return text_; }
    void setText(const QString& text);
    OleColor TextColor() const { return textColor_; }
    void setTextColor(OleColor colour);
    // 0 left, 1 centre, 2 right.
    int TextAlign() const { return textAlign_; }
    void setTextAlign(int align);
    int TextFromTop() const { return settings_.textFromTop; }
    void setTextFromTop(int pixels) { settings_.textFromTop = pixels; }
    int TextFromEdge() const { return settings_.textFromEdge; }
    void setTextFromEdge(int pixels) { settings_.textFromEdge = pixels; }
    // Anti-aliased text, optionally held at the top whatever TextAlign says.
    bool TextAlpha() const { return settings_.textAlpha; }
    void setTextAlpha(bool textAlpha) { settings_.textAlpha = textAlpha; }
    bool TextHoldAtTop() const { return settings_.textHoldAtTop; }
    void setTextHoldAtTop(bool hold) { settings_.textHoldAtTop = hold; }
    // The font the text is drawn in with the present font and TextAlpha: a host measures the
    // text it gives the panel in it.
    QFont TextFont() const { return TextFontOf(font(), settings_.textAlpha); }

    // 0 free gradient; 1 to 12 ready-made looks.
    int Style() const { return settings_.style; }
    void setStyle(int style) { settings_.style = style; }

    // The shadow at the right and bottom: switching it on makes the panel ShadowSize
    // pixels wider and higher, switching it off as much smaller.
    bool Shadow() const { return shadow_; }
    void setShadow(bool shadow);
    // 4 to 10 pixels; a larger size is taken as 10 at the next paint.
    int ShadowSize() const { return shadowSize_; }
    void setShadowSize(int pixels);
    // 1 to 10.
    int ShadowPressure() const { return settings_.shadowPressure; }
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
    int PrintTextAmount() const { return int(settings_.printTexts.size()); }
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

    // The text where the last paint put it.
    QList<platform::DrawnText> DrawnTexts() const override;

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
    // The settings that take effect at the next paint.
    struct Look {
        int fadeType = 1;
        zqKontrollerFelles::FadeColors colours{0xFFFFFF, 14125139, 15597227, 14125139, 14125139, 15597227};
        bool fadeDouble = false;
        int fadeDoublePoint = 50;
        bool border = true;
        OleColor borderColor = 0;
        bool borderTopBottom = true;
        bool statusBar = false;
        int textFromTop = 3;
        int textFromEdge = 3;
        bool textAlpha = false;
        bool textHoldAtTop = false;
        int style = 0;
        int shadowPressure = 6;
        QList<int> linePositions;
        GdiPaint::RgbColor lineColour = 0;
        int lineAlpha = 0;
        bool lineVertical = false;
        QList<PrintTextEntry> printTexts{PrintTextEntry{}};
    };
    // The ways the pointer can be carrying something.
    enum class Drag { None, Grip, Panel, Capture };

    // The size painted on: the panel less the room the shadow takes.
    QSize DrawingSize() const;
    void ResizeStep();
    // Takes the look from the settings and asks for the picture to be painted when it is
    // next shown or read.
    void Paint();
    void TakeLook();
    // The text changed: drawn when the picture is next read or shown.
    void PaintTextLater();
    // Paints the kept picture if it lacks what was asked for.
    void BringPictureUpToDate();
    void PaintSurface();
    void PaintLook(QPainter& dc) const;
    void PaintShadow(QPainter& dc, int w, int h) const;
    void PaintBody(QPainter& dc, int w, int h) const;
    void PaintStyle12(QPainter& dc, int w, int h) const;
    void PaintContainerBlend(QPainter& dc, int w, int h) const;
    void PaintGrip(QPainter& dc, int w, int h) const;
    static QFont TextFontOf(const QFont& shown, bool alpha);
    void PaintText(QPainter& dc, int w, int h) const;
    void PaintPrintTexts(QPainter& dc) const;
    void PaintLines(QPainter& dc, int w, int h) const;
    bool HostWindowNormal() const;
    bool InGrip(const QPointF& position) const;
    void BeginGripDrag(const QPointF& global);
    void FollowGripDrag(const QPointF& global);

    zqKontrollerFelles::GdiplusScope gdiplus_;
    QImage surface_;
    // The kept picture is painted only when it is read; until then the look is painted
    // straight on the screen. A window sets up, resizes and themes its panels several times
    // before it first shows them.
    enum class Pending {
        None,
        // Painted with the look as it was at the last Paint.
        Look,
        // The text changed: painted with the settings as they are when it is built. A window
        // that names each file it works on changes the text far more often than the screen
        // can show it.
        Text,
    };
    Pending pending_ = Pending::None;
    QTimer* Timer1;

    // The settings as set, and as they (and the widget's font) were at the last Paint:
    // what the kept picture shows.
    Look settings_;
    Look look_;
    QFont lookFont_;
    QString text_;
    OleColor textColor_ = 0;
    int textAlign_ = 2;
    bool shadow_ = false;
    int shadowSize_ = 4;
    int alphaValue_ = 1;
    int oleDropMode_ = 0;
    int mousePointer_ = 0;
    QPixmap mouseIcon_;
    int align_ = AlignNone;

    Drag drag_ = Drag::None;
    // A double click's release raises no Click.
    bool afterDoubleClick_ = false;
    // Grip drag: the pointer's distance to the window's right and bottom edges.
    QPointF gripOffset_;
    // Panel drag: where the pointer and the panel were when it began.
    QPointF dragStartGlobal_;
    QPoint dragStartPosition_;
    mutable std::optional<platform::DrawnText> drawnText_;
};
