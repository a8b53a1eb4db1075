#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <functional>

class KlikkbarKontroll;
class KontrollTimer;

// The soft fade of a clickable control's hot look (SoftStyle), shared by the command
// button, the check box and the spin buttons. The hot image is blended over what the
// control's surface shows at that moment, with one constant alpha per step: 0, step,
// 2 × step, ... up to the maximum. Each step blends over the result of the one before,
// so the hot look builds up and, after the last step, is in place but for a trace of
// the old look; nothing unblended is copied afterwards.
//
// The steps run on a control timer, StepInterval ms apart (setInterval for tests, or a
// ManuellKlokke), so the window stays responsive and a press or a leave can come in
// between. At every step, first:
// - a press pending at the host (pressPending returns true): the fade stops and raises
//   PressArrived with the pointer's position; the host draws its pressed look there;
// - else the pointer outside the host (x < 0, y < 0, x > width, y > height): the fade
//   stops and raises PointerLeft; the host paints its resting look;
// - else the step's blend is raised as Blended; the host shows it on its surface.
// Whenever the host paints a look of its own meanwhile (a press, a leave it saw itself,
// a repaint), it calls HandOver first, and the fade stops where it is.
//
// Usage in a control's drawing routine, for the first hot paint of a hover:
//     fade_ = new KontrollFadeIn(this, [this] { return lastButton_ == 1; });
//     connect(fade_, &KontrollFadeIn::Blended, this, &MyControl::ShowSurface);
//     connect(fade_, &KontrollFadeIn::PressArrived, ...DrawLook (1, x, y, false));
//     connect(fade_, &KontrollFadeIn::PointerLeft, ...RepaintLook ());
//     ... fade_->Start(hotBitmap, 150, 10) instead of showing the hot bitmap.
class KontrollFadeIn : public QObject {
    Q_OBJECT

public:
    static constexpr int StepInterval = 5;
    // The usual fade of a hot look: up to this alpha, in steps of HotStep.
    static constexpr int HotMaximum = 150;
    static constexpr int HotStep = 10;

    KontrollFadeIn(KlikkbarKontroll* host, std::function<bool()> pressPending);

    // Fades `hot` in over the host's surface with the alphas 0, step, ... up to
    // `maximum` (0 to 255; a step below 1 counts as 1). A fade still running is dropped.
    void Start(const QImage& hot, int maximum, int step);
    // The host paints a look of its own: the fade stops where it is.
    void HandOver();

    bool Running() const;
    // The alpha of the last blend raised; -1 before the first of a fade.
    int Alpha() const { return lastAlpha_; }

    int Interval() const;
    void setInterval(int milliseconds);

signals:
    void Blended(const QImage& surface);
    void PressArrived(QPoint at);
    void PointerLeft();

private:
    void Step();

    KlikkbarKontroll* host_;
    std::function<bool()> pressPending_;
    KontrollTimer* timer_;
    QImage hot_;
    int maximum_ = 0;
    int step_ = 1;
    int nextAlpha_ = 0;
    int lastAlpha_ = -1;
};
