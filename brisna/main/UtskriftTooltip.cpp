#include "brisna/main/UtskriftTooltip.h"

#include "brisna/core/modZQFunk.h"

#include "controls/zqTButton.h"

#include <QString>
#include <QVariant>

namespace brisna {

namespace {

// The tooltip text still waiting for the printer's name, kept on the button.
constexpr char VenterPaSkriver[] = "UtskriftTooltipVenter";

} // namespace

void SettUtskriftTooltip(zqTButton* knapp, const QString& tekst)
{
    if (knapp->window()->isVisible()) {
        knapp->setProperty(VenterPaSkriver, QVariant());
        knapp->setzqToolTip(tekst + GetStandardPrinter() + u')');
        return;
    }
    knapp->setProperty(VenterPaSkriver, tekst);
    knapp->setzqToolTip(tekst + u')');
}

void UtskriftTooltipFullfor(zqTButton* knapp)
{
    const QVariant tekst = knapp->property(VenterPaSkriver);
    if (tekst.isValid())
        SettUtskriftTooltip(knapp, tekst.toString());
}

} // namespace brisna
