// Recent documents: the documents last opened from a list, offered again by the button
// zqbLastDoc and kept in "SistAktiveFiler.txt" from one run to the next.
#include "brisna/main/SisteDokumentomrade.h"
#include "brisna/main/Fargetema.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Hovedmenyer.h"

#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace brisna {

namespace {

QString SisteDokumenterFil()
{
    return Tilstand().DataMappe + QStringLiteral("/SistAktiveFiler.txt");
}

const QString TomListen = QStringLiteral("Tøm listen");

} // namespace

SisteDokumentomrade::SisteDokumentomrade(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert,
                                         zqTButton* zqbLastDoc)
    : hoved_(hoved), menyer_(menyer), vert_(vert), zqbLastDoc_(zqbLastDoc)
{
    zqbLastDoc_->setzqToolTipHeader(QStringLiteral("Siste åpnede filer"));
    zqbLastDoc_->setzqToolTip(QStringLiteral("Klikk menyelement for å åpne filen."));
    connect(zqbLastDoc_, &zqTButton::MouseUp, this, &SisteDokumentomrade::zqbLastDoc_MouseUp);
}

QWidget* SisteDokumentomrade::Eier() const
{
    return hoved_.Eier();
}

void SisteDokumentomrade::LastDocLes()
{
    SisteDokumenter.Les(SisteDokumenterFil());
    SisteIkonerUtdatert = true;
}

void SisteDokumentomrade::LastDocLagre()
{
    const QStringList utelatt = SisteDokumenter.Lagre(SisteDokumenterFil());
    if (utelatt.isEmpty())
        return;
    platform::MsgBox(
        QStringLiteral("Disse stiene inneholder anførselstegn, linjeskift eller navn som ikke er "
                       "gyldig UTF-8, og ble utelatt fra listen over siste åpnede filer:") +
            u'\n' + platform::DisplayNameLines(utelatt),
        platform::vbExclamation, {}, Eier());
}

void SisteDokumentomrade::LastDocAdd(const QString& sSti)
{
    SisteDokumenter.LeggTil(sSti);
    SisteIkonerUtdatert = true;
}

void SisteDokumentomrade::LastDocMenu(int Button)
{
    try {
        if (SisteDokumenter.isEmpty())
            return;
        QMenu* meny = menyer_.PopupMeny(QStringLiteral("Recent"));
        meny->clear();
        for (const QString& sti : SisteDokumenter) {
            QAction* punkt = meny->addAction(platform::DisplayName(Button == 2 ? sti : FinnFilnavn(sti)));
            punkt->setData(sti);
            punkt->setEnabled(FilFinnes(sti));
            connect(punkt, &QAction::triggered, this, [this, sti] {
                ApneFil(Eier(), StiUtenFilnavn(sti), FinnFilnavn(sti), false);
                LastDocAdd(sti);
            });
        }
        meny->addSeparator();
        QAction* tom = meny->addAction(TomListen);
        tom->setData(TomListen);
        // Emptying cannot be undone: asked even for one document.
        connect(tom, &QAction::triggered, this, [this] {
            if (platform::MsgBox(QStringLiteral("Vil du tømme denne menylisten?"),
                                 platform::vbQuestion | platform::vbOKCancel, {}, Eier()) != platform::vbOK)
                return;
            SisteDokumenter.clear();
            SisteIkonerUtdatert = true;
        });
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_LastDocMenu"), feil);
    }
}

void SisteDokumentomrade::zqbLastDoc_MouseUp(int Button, int, float, float)
{
    try {
        if (SisteDokumenter.isEmpty())
            return;
        if (SisteIkonerUtdatert) {
            imlRecent_.clear();
            for (const QString& sti : SisteDokumenter)
                FilIkonTilMeny(sti);
            SisteIkonerUtdatert = false;
        }
        LastDocMenu(Button);
        PopupMenyInfo info;
        info.Eier = Eier();
        info.Meny = menyer_.PopupMeny(QStringLiteral("Recent"));
        // The button stands in the path bar (shbBoksB), which stands in the file box.
        const QWidget* shbBoksB = zqbLastDoc_->parentWidget();
        const QWidget* shbFileBox = shbBoksB->parentWidget();
        const QPoint punkt = shbFileBox->parentWidget()->mapTo(
            Eier(), QPoint(shbFileBox->x() + 8 + zqbLastDoc_->x(),
                           shbFileBox->y() + 4 + shbBoksB->y() + zqbLastDoc_->height()));
        info.X = punkt.x();
        info.Y = punkt.y();
        menyer_.VisPopupMeny(info);
    } catch (const platform::VbError&) {
        // The menu is offered again at the next press.
    }
}

bool SisteDokumentomrade::FilIkonTilMeny(const QString& sti)
{
    const bool harIkon = vert_.TegnLiteIkon(sti);
    imlRecent_.insert(sti, vert_.picDriveIcon16());
    return harIkon;
}

void SisteDokumentomrade::Tema()
{
    TemaLitenKnapp(zqbLastDoc_);
}

} // namespace brisna
