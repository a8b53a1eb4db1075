#pragma once

#include "controls/CTooltip.h"
#include "controls/GdiPaint.h"
#include "controls/KlikkbarKontroll.h"
#include "controls/KontrollTimer.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/Krokla.h"

#include <QImage>
#include <QString>

// The owner-drawn slider: a track with a thumb standing for a whole-number Value between
// Min and Max, moved by dragging or clicking with the left button, by the arrow and page
// keys and by the mouse wheel. Serves as seek bar and volume control of the media player
// and as the quality slider of the image converter, where a second tooltip shows the
// value while the thumb is dragged. Works in pixels; Style 0 to 5 choose the look.
class zqSlider : public KlikkbarKontroll, public platform::iKrokla {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    enum : qint32 { Horizontal = 0, Vertical = 1 };
    // TickStyle: below a horizontal (right of a vertical) track, above (left), both, none.
    enum : qint32 { TicksBottomRight = 0, TicksTopLeft = 1, TicksBoth = 2, TicksNone = 3 };
    // Thumb states.
    enum : int { StateNormal = 0, StateHot = 1, StatePressed = 2 };

    explicit zqSlider(QWidget* parent = nullptr);
    ~zqSlider() override;

    // Enabled is the widget's own (isEnabled/setEnabled); a change repaints.

    // Repaints with the thumb at Value.
    void Refresh();
    qint32 LargeChange() const { return largeChange_; }
    void setLargeChange(qint32 change) { largeChange_ = change; }
    qint32 SmallChange() const { return smallChange_; }
    void setSmallChange(qint32 change) { smallChange_ = change; }
    // Min is kept below Max (one below when set to Max or more); a Value below it is raised.
    qint32 Min() const { return min_; }
    void setMin(qint32 minimum);
    // Max is kept above Min (one above when set to Min or less); a Value above it is lowered.
    qint32 Max() const { return max_; }
    void setMax(qint32 maximum);
    // Setting swaps the control's width and height.
    qint32 Orientation() const { return orientation_; }
    void setOrientation(qint32 orientation);
    // Value distance between two tick marks.
    qint32 TickFrequency() const { return tickFrequency_; }
    void setTickFrequency(qint32 frequency);
    qint32 TickStyle() const { return tickStyle_; }
    void setTickStyle(qint32 style);
    // Kept within Min..Max; a change raises Change unless a key is held.
    qint32 Value() const { return value_; }
    void setValue(qint32 value);
    // Setting a look does not fix the thickness anew; the next resize does.
    qint32 Style() const { return style_; }
    void setStyle(qint32 style);
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    // True: the container's picture shows behind the track instead of BackColor.
    bool TransparentBG() const { return transparentBG_; }
    void setTransparentBG(bool transparent);
    bool FocusRectangle() const { return focusRectangle_; }
    void setFocusRectangle(bool draw) { focusRectangle_ = draw; }
    // The colour of the tick marks.
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    bool Border() const { return border_; }
    void setBorder(bool border);
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);
    // A second tooltip shows Value while the thumb is dragged.
    bool zqToolTipShowValue() const { return toolTipShowValue_; }
    void setzqToolTipShowValue(bool show) { toolTipShowValue_ = show; }

    // Paints the thumb at the given value in its normal look; Value stays.
    void SettPos(qint32 value);

    // The thumb's pixel along the track for a value: 10 + its share of the track, or 0
    // for a value outside Min..Max.
    int ValueToPos(qint32 value) const;
    // The value under a pointer position, or Value when the point lies off the track.
    qint32 PosToValue(float x, float y) const;

    // The value tooltip shown while dragging, and the timer that ends hover and drag
    // after a release.
    const CTooltip& valueTooltip() const { return valueTip_; }
    const KontrollTimer& releaseTimer() const { return *tmr1_; }

    // Krokla's side: the mouse wheel moves Value by one.
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

signals:
    // The value has been settled (after a key or a mouse release, a wheel step or a set of Value).
    void Change();
    // The thumb is moving.
    void Scroll();
    void Click();
    void DblClick();

protected:
    void DrawLook(int button, float x, float y, bool capture) override;
    void PaintResting() override;
    bool PaintHot(bool firstOfHover) override;
    bool PaintPressed() override;
    void LeavesControl() override;
    void StaysInside(float x, float y) override;

    void OnMouseDown(const MusArgumenter& mouse) override;
    void OnMouseMove(const MusArgumenter& mouse) override;
    void OnMouseUp(const MusArgumenter& mouse) override;
    void OnDblClick(const MusArgumenter& mouse) override;
    void OnClick() override;
    bool OnKeyDown(int keyCode, int shift) override;

    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The track leaves this many pixels free at each end of its axis.
    static constexpr int TrackMargin = 10;

    // Value and input (zqSlider.cpp).
    bool IsVertical() const { return orientation_ == Vertical; }
    int Length() const;
    int FixedThickness() const;
    void KeepThickness();
    void ReleaseTick();
    void ShowValueTip();

    // Painting (zqSliderPaint.cpp).
    void PaintSlider(int state, int position);
    void DrawBackground(QPainter& dc) const;
    void DrawFrame(QPainter& dc) const;
    void DrawTrack(QPainter& dc) const;
    void DrawTicks(QPainter& dc) const;
    void DrawTick(QPainter& dc, int t) const;
    void DrawThumb(QPainter& dc, int state, int position) const;
    void DrawThumbBands(QPainter& dc, int state, const GdiPaint::GdiRect& box) const;
    void DrawThumbFramed(QPainter& dc, int state, const GdiPaint::GdiRect& box) const;
    void DrawThumbFlat(QPainter& dc, int state, const GdiPaint::GdiRect& box) const;
    void DrawFocus(QPainter& dc) const;
    GdiPaint::GdiRect ThumbBox(int position) const;

    qint32 largeChange_ = 5;
    qint32 smallChange_ = 1;
    qint32 min_ = 0;
    qint32 max_ = 10;
    qint32 orientation_ = Horizontal;
    qint32 tickFrequency_ = 1;
    qint32 tickStyle_ = TicksBottomRight;
    qint32 value_ = 0;
    qint32 style_ = 1;
    OleColor backColor_ = 0x8000000F;
    bool transparentBG_ = false;
    bool focusRectangle_ = true;
    OleColor foreColor_ = 5854806;
    bool border_ = false;
    OleColor borderColor_ = 0;
    bool toolTipShowValue_ = false;

    // A key is held: Value changes raise no Change until it is released.
    bool keyHeld_ = false;
    // The value the last drag step reached.
    qint32 lastDragValue_ = 0;
    // The button the present drawing call was made with.
    int drawButton_ = 0;
    CTooltip valueTip_;
    bool valueTipShown_ = false;
    KontrollTimer* tmrSubclass_;
    KontrollTimer* tmr1_;
    platform::Krokla* krokla_;
};
