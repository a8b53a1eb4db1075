/*
 * Tiles a set of windows over the screen in equal bands or columns, or closes them. The list is
 * first copied into guarded pointers, which turn null when a window is destroyed, and each use
 * tests them again.
 */
#include "brisna/overview/StillOpp.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace brisna {

namespace {

QList<QPointer<QWidget>> ApneVinduer(const QList<QWidget*>& vinduer)
{
    QList<QPointer<QWidget>> apne;
    for (QWidget* vindu : vinduer)
        if (vindu != nullptr)
            apne.append(vindu);
    return apne;
}

// Places the window's frame on the rectangle: the frame's own border comes off the size.
void Plasser(QWidget& vindu, const QRect& flate)
{
    vindu.showNormal();
    // A frame of 816 × 639 around a client area of 800 × 600 takes 16 × 39 off the target size.
    // showNormal comes first, so a maximized window is not measured.
    const QSize ramme = vindu.frameGeometry().size() - vindu.geometry().size();
    vindu.move(flate.topLeft());
    vindu.resize(flate.size() - ramme);
}

} // namespace

void StillOpp(qint16 iValg, const QList<QWidget*>& vinduer)
{
    // Closing a window empties its slot in the register, so work on guarded copies.
    const QList<QPointer<QWidget>> apne = ApneVinduer(vinduer);
    // Closing is handled before the screen is looked up, as it needs none.
    if (iValg == StillOppLukkAlle) {
        for (const QPointer<QWidget>& vindu : apne)
            if (vindu)
                vindu->close();
        return;
    }
    const QScreen* skjerm = QGuiApplication::primaryScreen();
    if (skjerm == nullptr || apne.isEmpty() || (iValg != StillOppHorisontalt && iValg != StillOppVertikalt))
        return;
    const QRect flate = skjerm->availableGeometry();
    const int n = int(apne.size());
    for (int k = 0; k < n; ++k) {
        if (!apne[k])
            continue;
        if (iValg == StillOppHorisontalt) {
            // Whole pixels only: 1080 shared by 7 gives bands of 154 and leaves 2 pixels free at
            // the bottom.
            const int hoyde = flate.height() / n;
            Plasser(*apne[k], QRect(flate.left(), flate.top() + hoyde * k, flate.width(), hoyde));
        } else {
            const int bredde = flate.width() / n;
            Plasser(*apne[k], QRect(flate.left() + bredde * k, flate.top(), bredde, flate.height()));
        }
    }
}

} // namespace brisna
