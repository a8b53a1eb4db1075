#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps a control at a fixed distance from the right and/or bottom edge of its
// container while the container is resized (the `Anchor` property). `record` takes the
// distances from the control's present place; the control calls it when it is shown
// and when the host places it through ScaleLeft or ScaleTop. From then on every change
// of the container's size moves the control by `Anchor`, whatever value `Anchor` had
// when the distances were taken. Everything is in pixels, whatever kind of container
// holds the control.
class Forankring : public QObject {
    Q_OBJECT

public:
    enum : qint32 { Ingen = 0, Hoyre = 1, Bunn = 2, Begge = 3 };

    explicit Forankring(QWidget* control);

    qint32 Anchor() const { return anchor_; }
    void setAnchor(qint32 anchor) { anchor_ = anchor; }

    // Takes the distances of the control's left and top edges from the container's
    // right and bottom edges, and follows that container from now on.
    void record();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* control_;
    QPointer<QWidget> container_;
    qint32 anchor_ = Ingen;
    int rightOffset_ = 0;
    int bottomOffset_ = 0;
};
