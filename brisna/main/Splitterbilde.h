#pragma once

#include <QWidget>

// The invisible strip that takes the mouse for one of the main window's splitters. It
// reports presses, moves and releases with the pointer's place relative to itself in
// twips, as the window's splitter handlers expect them.
class Splitterbilde : public QWidget {
    Q_OBJECT
public:
    Splitterbilde(const QString& navn, Qt::CursorShape peker, QWidget* parent);

signals:
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
