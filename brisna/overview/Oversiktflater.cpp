/*
 * Finds thumbnail menu items by object name and switches tool buttons in groups.
 */
#include "brisna/overview/Oversiktflater.h"

#include "controls/zqTButton.h"

#include <QAction>
#include <QMenu>

namespace brisna {

QAction* Oversiktflater::Menypunkt(const QString& sNavn) const
{
    for (QAction* punkt : mnuMeny->actions())
        if (punkt->objectName() == sNavn)
            return punkt;
    // No item has that name; the contents of submenus aren't searched.
    return nullptr;
}

void Oversiktflater::Knapper(std::initializer_list<int> knapper, bool bPa) const
{
    for (int i : knapper)
        zqbTopp[size_t(i)]->setEnabled(bPa);
}

} // namespace brisna
