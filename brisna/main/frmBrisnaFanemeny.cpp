// The "Hva er dette?" help of the panes.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace brisna {

// The help page of the main window, at the part that explains the panel asked about.
void frmBrisna::mnuMusehjelpHva_Click(const QWidget* panel)
{
    const QString navn = panel != nullptr ? panel->objectName() : QString();
    QString merke;
    if (navn == QStringLiteral("shbFavoritt"))
        merke = QStringLiteral("{1060}");
    else if (navn == QStringLiteral("shbSeekBox") || navn.startsWith(QStringLiteral("shbToolbox")))
        merke = QStringLiteral("{1070}");
    else if (navn == QStringLiteral("shbBoksB"))
        merke = QStringLiteral("{1080}");
    else
        return;
    brisna::VisHjelp(*this, this, Tilstand().HlpMappe + QStringLiteral("Hovedvindu.rtf"), false, merke,
                     false);
}

} // namespace brisna
