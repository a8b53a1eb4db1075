#pragma once

#include <QRect>

namespace brisna {

// What the overview's areas get from its window itself through the mediator.
class iOversiktramme {
public:
    // The window lays its areas out anew.
    virtual void Form_Resize() = 0;
    // Where the contact sheets' preview lies: the client area above the status bar.
    virtual QRect Arbeidsflate() const = 0;

protected:
    ~iOversiktramme() = default;
};

} // namespace brisna
