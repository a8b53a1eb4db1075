/*
 * Gives a button its balloon: the caller supplies header and text, while icon and timing are the
 * same for every button set here.
 */
#include "brisna/main/Knapptips.h"

#include "controls/zqTButton.h"

namespace brisna {

namespace {

constexpr int KnappTipsTid = 10000;
constexpr int KnappTipsForsinkelse = 800;
constexpr int InfoIkon = 1;

} // namespace

void SettKnapptips(zqTButton* knapp, const Knapptips& tips)
{
    // Both texts must be UTF-8; a null pointer becomes an empty string.
    knapp->setzqToolTipHeader(QString::fromUtf8(tips.overskrift));
    knapp->setzqToolTip(QString::fromUtf8(tips.tekst));
    knapp->setzqToolTipIcon(InfoIkon);
    knapp->setzqToolTipTime(KnappTipsTid);
    knapp->setzqToolTipDelayTime(KnappTipsForsinkelse);
}

} // namespace brisna
