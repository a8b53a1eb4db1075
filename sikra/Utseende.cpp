/*
 * Supplies the windows' shared look: a gradient painter set up on a given surface, its colours in
 * place before the first Refresh, and the common font.
 */
#include "sikra/Utseende.h"

#include "controls/zqShadeForm.h"
#include "platform/text/Format.h"

namespace sikra {

zqShadeForm* LagBakgrunn(QWidget* flate)
{
    auto* bakgrunn = new zqShadeForm(flate);
    bakgrunn->setObjectName(QStringLiteral("zqShadeForm1"));
    bakgrunn->setDestinasjon(1);
    bakgrunn->setBoxName(flate);
    bakgrunn->setColorA(BakgrunnFargeA);
    bakgrunn->setColorB(BakgrunnFargeB);
    bakgrunn->Refresh();
    return bakgrunn;
}

QFont Vindusskrift()
{
    return QFont(QStringLiteral("Tahoma"), 8);
}

} // namespace sikra
