/*
 * Creates a menu entry that the menu owns, with an object name findChild can look up.
 */
#include "platform/ui/NyttValg.h"

#include <QAction>
#include <QMenu>

namespace platform {

QAction* NyttValg(QMenu* meny, const QString& tekst, const QString& navn, bool avkrysning)
{
    QAction* valg = meny->addAction(tekst);
    valg->setObjectName(navn);
    valg->setCheckable(avkrysning);
    return valg;
}

} // namespace platform
