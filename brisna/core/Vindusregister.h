#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace brisna {

// The open windows of one kind, kept by the windows themselves. A window takes a slot of its
// own at the end when it opens and empties it when it closes; a slot is never used again, so
// a window's number stays its own for as long as it is open.
class Vindusregister {
public:
    // Takes the window in at a new slot and returns the slot's number.
    int Registrer(QWidget* vindu);
    // Empties the window's slot; nothing when it has none.
    void Avregistrer(const QWidget* vindu);
    // The window at the slot while it is open, else nullptr.
    QWidget* Vindu(int plass) const;
    // Every slot in order, nullptr where the window has closed.
    QList<QWidget*> Plasser() const;
    // The windows open now.
    int Antall() const;

private:
    QList<QPointer<QWidget>> plasser_;
};

} // namespace brisna
