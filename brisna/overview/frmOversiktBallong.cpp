// The balloon over a thumbnail's caption: the image file's facts, made when the pointer comes
// onto the caption and kept while it shows.
#include "brisna/overview/OversiktTooltip.h"
#include "brisna/overview/frmOversikt.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace brisna {

namespace {

constexpr qint32 Ballong = 1;
constexpr qint32 Informasjon = 1;
constexpr qint32 Synlig = 10000;

} // namespace

void frmOversikt::LagOversiktTooltip()
{
    oversiktTooltip_.setTTStyle(Ballong);
    oversiktTooltip_.setTTIcon(Informasjon);
    oversiktTooltip_.setTTVisibleTime(Synlig);
}

// A move over a caption reaches the grid and the area around it as well, so these tell by
// what lies under the pointer whether it is on a caption or beside them.
void frmOversikt::OversiktTooltipFolg(QObject* objekt, QEvent* hendelse)
{
    if ((objekt != picBoksInn_ && objekt != picBoksUt_) || hendelse->type() != QEvent::MouseMove)
        return;
    const QWidget* under =
        static_cast<QWidget*>(objekt)->childAt(static_cast<QMouseEvent*>(hendelse)->position().toPoint());
    for (size_t i = 0; i < celler_.size(); ++i) {
        if (under != nullptr && under == celler_[i].lblTittel) {
            VisOversiktTooltip(int(i));
            return;
        }
    }
    oversiktTooltip_.TTDestroy();
    tooltipVises_ = false;
}

void frmOversikt::VisOversiktTooltip(int i)
{
    if (bilder_.ErBorte(i))
        return;
    const QString sti = bilder_.SideSti(i);
    // Every move over the caption reaches the grid too, whose own pointer text would stand
    // otherwise.
    lblStatus_[0]->setText(QStringLiteral("Merk bildet ved å trykke på tittelen."));
    if (tooltipVises_)
        return;
    const QString tekst = OversiktTooltipTekst(sti, merknad_->MerknadFinnes(sti));
    tooltipVises_ = true;
    oversiktTooltip_.setTTTitle(OversiktTooltipTittel(celler_[size_t(i)].lblTittel->text()));
    oversiktTooltip_.setTTTipText(tekst);
    oversiktTooltip_.TTCreate(picBoksInn_);
}

} // namespace brisna
