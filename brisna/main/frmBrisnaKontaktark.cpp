#include "brisna/core/Tilstand.h"
#include "brisna/main/frmBrisna.h"
#include "controls/zqCheckBox.h"

namespace brisna {

QString frmBrisna::AktivFaneTekst()
{
    const zqCheckBox* fane = chkFaneA(Tilstand().AktivFane);
    return fane != nullptr ? fane->Caption() : QString();
}

} // namespace brisna
