/*
 * Keeps the widths of the two side panes and passes changes on to the grid. splitterLeft_ and
 * splitterRight_ remember the places even while a pane is hidden, whereas treBredde_ and
 * utvalgBredde_ hold the widths in force, which the window's layout can read. Showing, hiding and
 * dragging therefore update these fields first and only then ask vert_ for a new layout.
 */
#include "brisna/overview/Oversiktpaneler.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/overview/OversiktMappetre.h"
#include "brisna/overview/OversiktRutenett.h"
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktflater.h"
#include "controls/UpdatesLock.h"

#include <QLabel>
#include <QMouseEvent>

namespace brisna {

Oversiktpaneler::Oversiktpaneler(iVert& vert, const Oversiktflater& flater, OversiktMappetre& tre,
                                 OversiktUtvalg& utvalg)
    : vert_(vert), flater_(flater), tre_(tre), utvalg_(utvalg)
{
}

void Oversiktpaneler::LesInnstillinger()
{
    const int bredde = flater_.vindu->width();
    splitterLeft_ = std::max(50, int(LesTall(innstilling::OversiktSplitterLeft)));
    const QString hoyre = Les(innstilling::OversiktSplitterRight);
    // The right place is an x from the window's left edge, so the window needs its width before
    // this runs. A stored 1000 in a window 900 wide would make the pane -105 wide, which the
    // minimum of 50 below catches.
    splitterRight_ = hoyre.isEmpty() ? bredde - 200 : hoyre.toInt();
    utvalg_.setSplitterMid(std::max(17, int(LesTall(innstilling::OversiktSplitterMid))));
    tre_.resize(splitterLeft_, tre_.height());
    utvalg_.resize(std::max(50, bredde - splitterRight_ - 5), utvalg_.height());
}

void Oversiktpaneler::LagreInnstillinger() const
{
    brisna::Lagre(innstilling::OversiktSplitterRight, splitterRight_);
    brisna::Lagre(innstilling::OversiktSplitterMid, utvalg_.SplitterMid());
    brisna::Lagre(innstilling::OversiktSplitterLeft, splitterLeft_);
}

void Oversiktpaneler::VisTrepanel(bool bVis)
{
    const UpdatesLock las(flater_.vindu);
    tre_.setVisible(bVis);
    if (bVis)
        tre_.VisMappetre();
    flater_.lblSplitterLeft->setVisible(bVis);
    treBredde_ = bVis ? splitterLeft_ : -5;
    // An opened pane costs the grid one column and a closed one gives it back. Each call shifts
    // the count, even if the pane already stands as asked, so call this on a change only.
    vert_.Juster(bVis ? -1 : 1);
}

void Oversiktpaneler::VisUtvalgpanel(bool bVis)
{
    utvalg_.setVisible(bVis);
    flater_.lblSplitterRight->setVisible(bVis);
    if (bVis) {
        utvalgBredde_ =
            std::max(50, flater_.vindu->width() - splitterRight_ - oversiktrutenett::Splitterbredde);
    } else {
        utvalgBredde_ = -5;
        utvalg_.GlemKopierte();
    }
    vert_.Juster(bVis ? -1 : 1);
}

void Oversiktpaneler::HoyreSplitterLagtUt(int x)
{
    // While the pane is hidden the reported x is ignored, so it reopens at its remembered place.
    if (utvalgBredde_ > 0)
        splitterRight_ = x;
}

bool Oversiktpaneler::SplitterHendelse(QObject* objekt, QEvent* hendelse)
{
    if (objekt != flater_.lblSplitterLeft && objekt != flater_.lblSplitterRight)
        return false;
    auto* mus = static_cast<QMouseEvent*>(hendelse);
    if (hendelse->type() == QEvent::MouseButtonPress && mus->button() == Qt::LeftButton) {
        splitterStart_ = int(mus->position().x());
        return true;
    }
    // A move event carries no single button, so the held ones are tested instead.
    if (hendelse->type() == QEvent::MouseMove && (mus->buttons() & Qt::LeftButton)) {
        SplitterFlytt(objekt, int(mus->position().x()));
        return true;
    }
    if (hendelse->type() == QEvent::MouseButtonRelease && mus->button() == Qt::LeftButton) {
        // Dragging only lays the areas out; the thumbnails are resized once, on release.
        vert_.Juster(0);
        return true;
    }
    return false;
}

void Oversiktpaneler::SplitterFlytt(QObject* splitter, int x)
{
    const int mini = vert_.MiniBredde();
    const int bredde = flater_.vindu->width();
    if (splitter == flater_.lblSplitterLeft) {
        const QLabel* hoyre = flater_.lblSplitterRight;
        // x and splitterStart_ are both relative to the label: pressed at 2 and moved to 12, a
        // pane of 150 asks for 160. With the right splitter hidden, the window's width is the
        // limit.
        treBredde_ = splitterLeft_ = oversiktrutenett::VenstreSplitter(
            x + treBredde_ - splitterStart_, hoyre->isVisible() ? hoyre->x() : bredde, mini);
    } else {
        const QWidget* ut = flater_.picBoksUt;
        splitterRight_ = oversiktrutenett::HoyreSplitter(x + ut->x() + ut->width() - splitterStart_,
                                                         flater_.lblSplitterLeft->x(), mini, bredde);
        utvalgBredde_ = bredde - splitterRight_ - oversiktrutenett::Splitterbredde;
    }
    vert_.Form_Resize();
}

} // namespace brisna
