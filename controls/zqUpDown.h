#pragma once

#include "controls/GdiPaint.h"
#include "controls/KlikkbarKontroll.h"
#include "controls/zqKontrollerFelles.h"

#include <QPointF>
#include <optional>

class KontrollFadeIn;
class QMimeData;

// The owner-drawn pair of spin buttons set beside a number field: the upper half steps
// Value up by Increment, the lower half steps it down, once per press and, with Repeat,
// again and again while the left button is held; past a bound the value stops at it or,
// with Wrap, goes on from the other bound. The control shows no number itself: the host
// writes Value into its own field when Change, UpClick or DownClick arrives.
class zqUpDown : public KlikkbarKontroll {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    // The half of the control a point lies on.
    enum class Half { Upper, Lower };

    // The repeat timer's first tick comes this long after the press; the ticks then speed up.
    static constexpr int RepeatFirstInterval = 400;

    explicit zqUpDown(QWidget* parent = nullptr);

    // Enabled is the widget's own (isEnabled/setEnabled).
    // Repaints with the present properties.
    void Refresh();
    // The look, 0 to 10.
    qint32 Style() const { return style_; }
    void setStyle(qint32 style);
    // Kept as given and translated at every paint, so a system colour follows the scheme.
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    // The colour of the arrows, kept as the RGB value it has when it is set.
    RgbColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    double Value() const { return value_; }
    void setValue(double value);
    bool Repeat() const { return repeat_; }
    void setRepeat(bool repeat) { repeat_ = repeat; }
    // True: the container shows where a look leaves the control open; False: BackColor fills it.
    bool TransparentBG() const { return transparentBG_; }
    void setTransparentBG(bool transparent);
    // True: the hot look fades in.
    bool SoftStyle() const { return softStyle_; }
    void setSoftStyle(bool soft) { softStyle_ = soft; }
    // 1: data can be dropped on the control (the OLEDrag events).
    qint32 OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(qint32 mode);
    // The bounds; setting one leaves Value as it is.
    qint32 Min() const { return min_; }
    void setMin(qint32 bound) { min_ = bound; }
    qint32 Max() const { return max_; }
    void setMax(qint32 bound) { max_ = bound; }
    // A negative step is kept as 1.
    double Increment() const { return increment_; }
    void setIncrement(double step) { increment_ = step < 0 ? 1 : step; }
    bool Wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    // The toolbar variant of Styles 0, 8 and 10: only the background and the arrows at
    // rest, lighter hot and pressed colours in Style 10.
    bool StyleForToolbar() const { return styleForToolbar_; }
    void setStyleForToolbar(bool toolbar);

    // The half of the control that a point at height y lies on.
    Half HalfAt(float y) const;

    // The repeat timer (tmrRepeat); a left press with Repeat starts it.
    const KontrollTimer& repeatTimer() const { return *tmrRepeat_; }
    // The fade of the hot look (its step interval can be set for tests).
    KontrollFadeIn& fadeIn() { return *fade_; }

signals:
    void Change();
    void UpClick();
    void DownClick();
    // Data is what is dragged; Effect the effect the host allows (0 none, 1 copy, 2 move);
    // State 0 entering, 1 leaving, 2 moving over the control.
    void OLEDragOver(const QMimeData* Data, qint32& Effect, int Button, int Shift, float x, float y,
                     int State);

protected:
    void DrawLook(int button, float x, float y, bool capture) override;
    void PaintResting() override;
    bool PaintHot(bool firstOfHover) override;
    bool PaintPressed() override;
    void LeavesControl() override;

    void OnMouseDown(const MusArgumenter& mouse) override;
    void OnMouseMove(const MusArgumenter& mouse) override;
    void OnMouseUp(const MusArgumenter& mouse) override;
    void OnDblClick(const MusArgumenter& mouse) override;
    void OnClick() override {}

    void RaiseDragOver(const QMimeData* data, qint32& effect, const MusArgumenter& mouse, int state) override;

private:
    // The value and the state machine (zqUpDown.cpp).
    void Step();
    void RepeatTick();
    void RaiseStepClick();

    // The off-screen paint, the background and the arrows (zqUpDownPaint.cpp).
    QImage PaintLook(int state) const;
    void ShowLook(int state);
    void DrawBackground(QPainter& dc) const;
    void DrawArrows(QPainter& dc, bool enabled, std::optional<Half> shifted,
                    std::optional<RgbColor> colour = std::nullopt) const;
    RgbColor Face() const;

    // The looks by Style (zqUpDownStyles.cpp); state 0 normal, 1 hot, 2 pressed, and the
    // half under the pointer or of the press.
    void PaintStyle(QPainter& dc, int state) const;
    void PaintClassic(QPainter& dc, int state) const;
    void PaintClassicRaised(QPainter& dc) const;
    void PaintClassicPressed(QPainter& dc) const;
    void PaintFlatClassic(QPainter& dc, int state) const;
    void PaintOrange(QPainter& dc, int state) const;
    void PaintLightCurved(QPainter& dc, int state) const;
    void PaintSilver(QPainter& dc, int state) const;
    void PaintBlue(QPainter& dc, int state) const;
    void PaintBlueGradients(QPainter& dc, int state) const;
    void PaintFlatBlue(QPainter& dc, int state) const;
    void PaintDarkGlass(QPainter& dc, int state) const;
    void PaintPaleBlue(QPainter& dc, int state) const;
    void PaintYellow(QPainter& dc, int state) const;
    void PaintTwoButtons(QPainter& dc, int state) const;

    qint32 style_ = 0;
    OleColor backColor_ = 0x8000000F;
    RgbColor foreColor_ = 0;
    double value_ = 0;
    bool repeat_ = false;
    bool transparentBG_ = true;
    bool softStyle_ = false;
    qint32 oleDropMode_ = 0;
    qint32 min_ = 0;
    qint32 max_ = 10;
    double increment_ = 1;
    bool wrap_ = false;
    bool styleForToolbar_ = false;

    KontrollTimer* tmrRepeat_;
    KontrollFadeIn* fade_;
    int repeatCount_ = 0;
    // True: the last left press was on the upper half.
    bool up_ = false;
    // The half the present paint is for.
    Half half_ = Half::Upper;
    QPointF lastMove_;
};
