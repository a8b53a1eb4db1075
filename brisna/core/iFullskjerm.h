#pragma once

#include <QPoint>

namespace brisna {

// What the windows that pan the full-screen view's picture ask of it while it is up.
class iFullskjerm {
public:
    // Moves the picture, shown at full size, `forskyvning` screen pixels from where the view
    // placed it (FullskjermVenstre, FullskjermTopp).
    virtual void Panorer(QPoint forskyvning) = 0;

protected:
    ~iFullskjerm() = default;
};

} // namespace brisna
