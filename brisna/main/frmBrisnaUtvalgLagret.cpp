// What the selection-list windows change on the main window: the active tab after a list was
// saved from it, and the counts after a list's rows were added to it.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"

#include "common/Utvalgsliste.h"
#include "controls/zqCheckBox.h"
#include "controls/zqShadeBox.h"

namespace brisna {

void frmBrisna::UtvalgLagret(const QString& sFil)
{
    zqCheckBox* hode = faner_->chkFaneA(Tilstand().AktivFane);
    if (hode == nullptr)
        return;
    const QString navn = common::UtvalgNavn(sFil);
    hode->setTag(sFil);
    hode->setCaption(navn);
    hode->IconFromPNG(Tilstand().ResMappe + common::UtvalgIkon(common::FinnUtvalgstype(sFil)), 16);
    navigering_->VisStitekst(navn, 30);
}

void frmBrisna::RaderLagtTil()
{
    statuslinje_->RaderLagtTil();
}

} // namespace brisna
