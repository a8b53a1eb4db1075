#include "brisna/overview/OversiktBallong.h"

#include "brisna/overview/OversiktTooltip.h"
#include "brisna/overview/Oversiktbilder.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace brisna {

namespace {

constexpr qint32 Ballong = 1;
constexpr qint32 Informasjon = 1;
constexpr qint32 Synlig = 10000;

} // namespace

OversiktBallong::OversiktBallong(iBallongEier& eier, const Oversiktbilder& bilder)
    : eier_(eier), bilder_(bilder)
{
}

void OversiktBallong::LagOversiktTooltip()
{
    oversiktTooltip_.setTTStyle(Ballong);
    oversiktTooltip_.setTTIcon(Informasjon);
    oversiktTooltip_.setTTVisibleTime(Synlig);
}

// A move over a caption reaches the grid and the area around it as well, so these tell by
// what lies under the pointer whether it is on a caption or beside them.
void OversiktBallong::OversiktTooltipFolg(QObject* objekt, QEvent* hendelse)
{
    if ((objekt != eier_.picBoksInn() && objekt != eier_.picBoksUt()) ||
        hendelse->type() != QEvent::MouseMove)
        return;
    const QWidget* under =
        static_cast<QWidget*>(objekt)->childAt(static_cast<QMouseEvent*>(hendelse)->position().toPoint());
    for (int i = 0; i < eier_.AntallCeller(); ++i) {
        if (under != nullptr && under == eier_.Tittel(i)) {
            VisOversiktTooltip(i);
            return;
        }
    }
    oversiktTooltip_.TTDestroy();
    tooltipVises_ = false;
}

void OversiktBallong::VisOversiktTooltip(int i)
{
    if (bilder_.ErBorte(i))
        return;
    const QString sti = bilder_.SideSti(i);
    // Every move over the caption reaches the grid too, whose own pointer text would stand
    // otherwise.
    eier_.Statustekst(QStringLiteral("Merk bildet ved å trykke på tittelen."));
    if (tooltipVises_)
        return;
    const QString tekst = OversiktTooltipTekst(sti, eier_.MerknadFinnes(sti));
    tooltipVises_ = true;
    oversiktTooltip_.setTTTitle(OversiktTooltipTittel(eier_.Tittel(i)->text()));
    oversiktTooltip_.setTTTipText(tekst);
    oversiktTooltip_.TTCreate(eier_.picBoksInn());
}

} // namespace brisna
