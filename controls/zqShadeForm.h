#pragma once

#include "controls/PersistentSurface.h"
#include "controls/zqKontrollerFelles.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// A marker placed on a window that paints a two-colour or four-corner gradient onto
// the window's own background, or onto one picture box of it, whenever it is asked
// to. The marker itself stays hidden; it has no face, no events and no start step.
// Enabled is the widget's own flag as set on the marker (a disabled window does not
// count): False clears the target instead of painting it.
class zqShadeForm : public QWidget {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;

    explicit zqShadeForm(QWidget* parent);

    // 0 left to right, 1 top to bottom, 2 four corners; other values paint no gradient.
    int FadeType() const { return fadeType_; }
    void setFadeType(int fadeType);
    OleColor ColorA() const { return colours_.colorA; }
    void setColorA(OleColor colour);
    OleColor ColorB() const { return colours_.colorB; }
    void setColorB(OleColor colour);
    OleColor TriColorTL() const { return colours_.triColorTL; }
    void setTriColorTL(OleColor colour);
    OleColor TriColorTR() const { return colours_.triColorTR; }
    void setTriColorTR(OleColor colour);
    OleColor TriColorBL() const { return colours_.triColorBL; }
    void setTriColorBL(OleColor colour);
    OleColor TriColorBR() const { return colours_.triColorBR; }
    void setTriColorBR(OleColor colour);

    // Paints once the caller's pending work has let the event loop run, so several
    // settings followed by one Refresh paint once.
    void Refresh();

    // 0 the window the marker sits on; 1 the picture box BoxName; others paint nothing.
    int Destinasjon() const { return destinasjon_; }
    void setDestinasjon(int destinasjon) { destinasjon_ = destinasjon; }
    QWidget* BoxName() const { return boxName_; }
    void setBoxName(QWidget* box);

    bool FadeDouble() const { return fadeDouble_; }
    void setFadeDouble(bool fadeDouble);
    // A one-pixel frame along the picture box's edges (Destinasjon 1 only).
    bool Border() const { return border_; }
    void setBorder(bool border);
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* Target() const;
    int SplitPoint(QSize size) const;
    void PaintTarget(QWidget* target) const;
    void PaintStrip(QWidget* target) const;
    void SetAndPaint(OleColor& member, OleColor colour);
    void Paint();

    int fadeType_ = 0;
    zqKontrollerFelles::FadeColors colours_{0xFFFFFF, 0xFFFF, 0xC0E0FF, 0xC0FFFF, 0x80C0FF, 0x80FFFF};
    int destinasjon_ = 0;
    QPointer<QWidget> boxName_;
    bool fadeDouble_ = false;
    bool border_ = false;
    OleColor borderColor_ = 0;
    bool enabled_ = true;
    QTimer* tmr1;
};
