// The menu items by name, the buttons of the list toolbar, and the small routines of the
// panes: the "Hva er dette?" help.
#include "brisna/main/Knapptips.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Omradekobling.h"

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

void frmBrisna::LagListeknapper()
{
    SettKnapptips(Mappetreruten().zqbGoto(),
                  {"Gå til mappe", "Sett mappetreet til samme mappe som merket fil befinner seg i."});
    SettKnapptips(zqbParentFolder_, {"Ett steg opp i mappestrukturen", "Går til mappen over den du står i."});
    SettKnapptips(
        zqbAutoKolonne_,
        {"Juster kolonnebreddene",
         "Justerer alle kolonnebredder optimalt i forhold #til tekstlengden på innholdet.##Tips: Kan "
         "settes til automatisk under tilpass Brisna."});
    SettKnapptips(
        zqbVisMapper_[1],
        {"Summering av mappeinnhold",
         "Summerer totalstørrelsen på alt innhold i mappene #og viser resultatet i kolonnene egen og "
         "størrelse. ##NB: Krever at du har slått på visning av mapper."});
    // A tip shows only with a text, so the toggle's name is its text.
    SettKnapptips(zqbVisMapper_[0], {"", "Visning av mapper"});
    zqbVisMapper_[0]->setzqToolTipIcon(0);
    connect(Mappetreruten().zqbGoto(), &zqTButton::Click, this,
            [this] { Faner().mnuListerMappetre_Click(); });
    connect(zqbParentFolder_, &zqTButton::Click, this, &frmBrisna::zqbParentFolder_Click);
    connect(zqbAutoKolonne_, &zqTButton::Click, this, &frmBrisna::zqbAutoKolonne_Click);

    // The panels that explain themselves on a right-button release.
    for (zqShadeBox* panel : {shbFavoritt_, shbToolbox_[1], shbBoksB_})
        connect(panel, &zqShadeBox::MouseUp, this,
                [this, panel](int Button) { Menyer().PanelHjelp(Button, panel); });
}

void frmBrisna::zqbParentFolder_Click()
{
    Navigeringen().NavigererOpp = true;
    Hovedvindu().Mappetre()->setGoToPath(Hovedvindu().AktivListe()->GetParentFolder());
    Navigeringen().NavigererOpp = false;
}

void frmBrisna::zqbAutoKolonne_Click()
{
    Hovedvindu().AktivListe()->AutoColWidth();
}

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
    brisna::VisHjelp(Hovedvindu(), this, Tilstand().HlpMappe + QStringLiteral("Hovedvindu.rtf"), false, merke,
                     false);
}

} // namespace brisna
