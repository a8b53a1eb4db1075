#pragma once

#include "brisna/main/LiteIkon.h"

#include <QString>

class QPixmap;
class zqFileList;

namespace brisna {

class iHovedmenyer;
class iHovedvindu;
class Statuslinje;

// The folder report: the active tab's list printed in character units, with the files'
// icons, a closing summary of the status line's counts, and page numbers; the File menu's
// item and the toolbar's print button ask for it.
class Mapperapport {
public:
    // What the report needs of the main window besides iHovedvindu.
    using iVert = iLiteIkon;

    Mapperapport(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, const Statuslinje& status);

    // Connects the File menu's report item, once the menu is made.
    void KobleRapport();
    // Prints the active tab's list as a report, after the print dialog.
    void mnuFilRapport_Click();

private:
    void FilRapport();
    void RapportRad(zqFileList* liste, qint32 i, const double* w);

    iHovedvindu& hoved_;
    iHovedmenyer& menyer_;
    iVert& vert_;
    const Statuslinje& status_;
};

} // namespace brisna
