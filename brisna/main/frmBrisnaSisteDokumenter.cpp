// Recent documents: the documents last opened from a list, offered again by the button
// zqbLastDoc and kept in "SistAktiveFiler.txt" from one run to the next.
#include "brisna/main/frmBrisna.h"

#include "brisna/core/Tilstand.h"

#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

namespace brisna {

namespace {

QString SisteDokumenterFil()
{
    return Tilstand().DataMappe + QStringLiteral("/SistAktiveFiler.txt");
}

} // namespace

void frmBrisna::KobleSisteDokumenter()
{
    zqbLastDoc_->setzqToolTipHeader(QStringLiteral("Siste åpnede filer"));
    zqbLastDoc_->setzqToolTip(QStringLiteral("Klikk menyelement for å åpne filen."));
    connect(zqbLastDoc_, &zqTButton::MouseUp, this, &frmBrisna::zqbLastDoc_MouseUp);
}

void frmBrisna::LastDocLes()
{
    SisteDokumenter.Les(SisteDokumenterFil());
    // Reading the list fetches no icons. They are loaded at the next press of the button, so a
    // start without a press costs nothing for them.
    SisteIkonerUtdatert = true;
}

// Saves the list and tells the user which paths Lagre left out; with none left out it is silent.
// The paths go through DisplayName because some may hold names that are not valid UTF-8 and cannot
// be shown as they are.
void frmBrisna::LastDocLagre()
{
    const QStringList utelatt = SisteDokumenter.Lagre(SisteDokumenterFil());
    if (utelatt.isEmpty())
        return;
    QStringList viste;
    for (const QString& sti : utelatt)
        viste.append(platform::DisplayName(sti));
    platform::MsgBox(
        QStringLiteral("Disse stiene inneholder anførselstegn, linjeskift eller navn som ikke er "
                       "gyldig UTF-8, og ble utelatt fra listen over siste åpnede filer:") +
            u'\n' + viste.join(u'\n'),
        platform::vbExclamation, {}, this);
}

void frmBrisna::LastDocAdd(const QString& sSti)
{
    SisteDokumenter.LeggTil(sSti);
    SisteIkonerUtdatert = true;
}

void frmBrisna::zqbLastDoc_MouseUp(int Button, int, float, float)
{
    try {
        if (SisteDokumenter.isEmpty())
            return;
        // Icons are rebuilt only after the list has been read or added to, in the same order as
        // the list.
        if (SisteIkonerUtdatert) {
            imlRecent_.clear();
            for (const QString& sti : SisteDokumenter)
                FilIkonTilMeny(sti);
            // Cleared only after the last icon. If a VbError breaks the loop, the flag stays set
            // and the next press starts again from an empty image list.
            SisteIkonerUtdatert = false;
        }
        LastDocMenu(Button);
        PopupMenyInfo info;
        info.Eier = this;
        info.Meny = PopupMeny(QStringLiteral("Recent"));
        // The offsets are summed within flate_ and then mapped to the frame, which owns the menu.
        // The point lies at the button's lower edge.
        const QPoint punkt =
            flate_->mapTo(this, QPoint(shbFileBox_->x() + 8 + zqbLastDoc_->x(),
                                       shbFileBox_->y() + 4 + shbBoksB_->y() + zqbLastDoc_->height()));
        info.X = punkt.x();
        info.Y = punkt.y();
        VisPopupMeny(info);
    } catch (const platform::VbError&) {
        // The menu is offered again at the next press.
    }
}

} // namespace brisna
