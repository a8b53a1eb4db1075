/*
 * Keeps a menu item's requested state apart from its enabled state; null is ignored.
 */
#include "brisna/main/Hovedmenyer.h"

#include <QAction>
#include <QVariant>

namespace brisna {

void Styr(QAction* punkt, bool aktiv)
{
    if (punkt == nullptr)
        return;
    punkt->setProperty("Styrt", aktiv);
    punkt->setEnabled(aktiv && punkt->property("Tilkoblet").toBool());
}

} // namespace brisna
