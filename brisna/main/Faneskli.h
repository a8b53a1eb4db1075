#pragma once

#include <QLabel>
#include <QTimer>

namespace brisna {

// A closing tab's head as a picture that slides down out of its strip, `steg` pixels at
// each tick of a timer, and goes once it has left the strip. The head itself is hidden at
// once by its caller, so the window works on while the picture slides.
class Faneskli : public QLabel {
public:
    Faneskli(QWidget* hode, int steg);

private:
    void Steg();

    int steg_;
    QTimer tikk_;
};

} // namespace brisna
