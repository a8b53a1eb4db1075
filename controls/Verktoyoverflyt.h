#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// The overflow of a tool strip whose controls stand in a row, left to right or top to bottom: a
// control that would reach past the strip's end is hidden while the strip is too small for it,
// and with it every control after it, so the strip never shows a cut-off button or a gap; they
// come back as the strip grows. The strip's other controls are left alone.
class Verktoyoverflyt : public QObject {
public:
    // `kontroller` in their order along the row, all children of `strip`.
    Verktoyoverflyt(QWidget* strip, const QList<QWidget*>& kontroller);

    // Shows what fits the strip's present size and hides the rest.
    void Plasser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* strip_;
    QList<QPointer<QWidget>> kontroller_;
};
