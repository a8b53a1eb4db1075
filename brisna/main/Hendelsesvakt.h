#pragma once

#include <QObject>

// Raises the focus and key-release events of a plain widget (and of the widgets inside
// it) as the window's handlers take them, for widgets that have no such events of their
// own: the list views of the file lists and the path box.
class Hendelsesvakt : public QObject {
    Q_OBJECT
public:
    // Lives as long as `eier`.
    explicit Hendelsesvakt(QObject* eier);
    // Raises the events of this widget too.
    void Vakt(QObject* vaktet);

signals:
    void GotFocus();
    void LostFocus();
    // KeyCode and Shift as the styled controls give them.
    void KeyUp(int KeyCode, int Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
