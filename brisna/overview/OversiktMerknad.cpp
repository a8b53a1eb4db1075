/*
 * Keeps a table of image notes in memory in step with the notes file and runs the menu commands
 * that set, edit, remove and search them. Lookups read the table alone; changes made here go
 * through MerknadLagre, which edits the file and takes the result as the new table. The set, edit
 * and remove commands share one order: check the active image, ask whether all marked images are
 * meant, then act. The note window gets its input through the shared Tilstand().MerknadInfo. The
 * table stays empty until MerknadLes or a successful save fills it.
 */
#include "brisna/overview/OversiktMerknad.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/Oversiktbilder.h"
#include "brisna/overview/Oversiktflater.h"
#include "brisna/overview/frmMerknad.h"
#include "brisna/overview/frmSok.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace brisna {

OversiktMerknad::OversiktMerknad(iHovedvindu& hoved, iMerknadEier& eier, const Oversiktflater& flater)
    : hoved_(hoved), eier_(eier), flater_(flater), vindu_(flater.vindu)
{
    // The menu items are looked up by name at once, so flater must already hold them when this
    // object is built.
    MerknadMenyer();
}

void OversiktMerknad::MerknadMenyer()
{
    connect(flater_.Menypunkt(QStringLiteral("mnuMenySettMerknad")), &QAction::triggered, this,
            &OversiktMerknad::mnuMenySettMerknad_Click);
    connect(flater_.Menypunkt(QStringLiteral("mnuMenyRedigerMerknad")), &QAction::triggered, this,
            &OversiktMerknad::mnuMenyRedigerMerknad_Click);
    connect(flater_.Menypunkt(QStringLiteral("mnuMenySlettMerknad")), &QAction::triggered, this,
            &OversiktMerknad::mnuMenySlettMerknad_Click);
    connect(flater_.Menypunkt(QStringLiteral("mnuMenySok")), &QAction::triggered, this,
            &OversiktMerknad::MerknadSok);
    // The enabled states are worked out at every opening of the menu, so no command has to refresh
    // them after a change.
    connect(flater_.mnuMeny, &QMenu::aboutToShow, this, &OversiktMerknad::MerknadMenyVises);
}

void OversiktMerknad::MerknadMenyVises()
{
    // Only the note's text counts: an entry with a marker value but an empty text is still offered
    // Set, not Edit or Remove.
    const bool harMerknad = !MerknadFinnes(eier_.AktivBildefil()).isEmpty();
    flater_.Menypunkt(QStringLiteral("mnuMenySettMerknad"))->setEnabled(!harMerknad);
    flater_.Menypunkt(QStringLiteral("mnuMenyRedigerMerknad"))->setEnabled(harMerknad);
    flater_.Menypunkt(QStringLiteral("mnuMenySlettMerknad"))->setEnabled(harMerknad);
    flater_.Menypunkt(QStringLiteral("mnuMenySok"))->setEnabled(!lsvMerknad_.isEmpty());
}

bool OversiktMerknad::MerknadHendelse(QObject* objekt, QEvent* hendelse)
{
    if (hendelse->type() != QEvent::MouseButtonDblClick)
        return false;
    const int i = eier_.MarkorAv(objekt);
    if (i < 0)
        return false;
    // The cell is made active first because the edit command takes its image from AktivBildefil,
    // not from the marker that was clicked.
    eier_.VelgCelle(i);
    mnuMenyRedigerMerknad_Click();
    return true;
}

void OversiktMerknad::MerknadLes()
{
    // Cleared before the read, so a failed read leaves an empty table and not notes from an
    // earlier one.
    lsvMerknad_.clear();
    try {
        lsvMerknad_ = BildemerknadLes(BildemerknadFil());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_MerknadLes"), feil);
    }
}

bool OversiktMerknad::MerknadLagre(const std::function<void(Bildemerknader&)>& endring)
{
    try {
        // The table is replaced only when the call returns. A VbError leaves the old table and the
        // markers as they were, and the caller gets false.
        lsvMerknad_ = BildemerknadEndre(BildemerknadFil(), endring);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("General_MerknadLagre"), feil);
        return false;
    }
    eier_.MerknadMarker();
    return true;
}

QString OversiktMerknad::MerknadFinnes(const QString& sFil) const
{
    const qsizetype i = MerknadFinn(lsvMerknad_, sFil);
    return i < 0 ? QString() : lsvMerknad_[i].Merknad;
}

QString OversiktMerknad::MerknadFarge(const QString& sFil) const
{
    const qsizetype i = MerknadFinn(lsvMerknad_, sFil);
    return i < 0 ? QString() : lsvMerknad_[i].Farge;
}

bool OversiktMerknad::HarAktivtBilde() const
{
    const QString fil = eier_.AktivBildefil();
    // The active path can hold the Slettet value in place of a file name; the commands treat that
    // like having no image.
    return !fil.isEmpty() && fil != Oversiktbilder::Slettet;
}

// The commands ask about every marked image only when the active one is marked among two or
// more.
bool OversiktMerknad::SporOmAlle() const
{
    const QStringList& merkede = eier_.Merkede();
    // With three images marked and a fourth one active this is false: the command then acts on the
    // active image alone, and MerknadForAlle asks nothing.
    return merkede.size() >= 2 && merkede.contains(eier_.AktivBildefil());
}

// Callers must test the optional before its value: a contained false means the active image alone,
// while an empty one means the command is to be dropped.
std::optional<bool> OversiktMerknad::MerknadForAlle(const QString& sSporsmal, const QString& sNei,
                                                    const QString& sTittel)
{
    if (!SporOmAlle())
        return false;
    // The second button, No, is the default, so a hasty Enter picks the single image and not all
    // the marked ones.
    const int svar = platform::MsgBox(
        QStringLiteral("Det er ") + QString::number(eier_.Merkede().size()) +
            QStringLiteral(" merkede bilder, vil du ") + sSporsmal + u'\n' +
            QStringLiteral("Trykk Nei for å ") + sNei + QStringLiteral(" bare det bildet du klikket på. (") +
            platform::DisplayName(FinnFilnavn(eier_.AktivBildefil())) + u')',
        platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton2, sTittel, vindu_);
    if (svar == platform::vbYes)
        return true;
    if (svar == platform::vbNo)
        return false;
    return std::nullopt;
}

void OversiktMerknad::mnuMenySettMerknad_Click()
{
    if (!HarAktivtBilde())
        return;
    const std::optional<bool> alle =
        MerknadForAlle(QStringLiteral("sette samme merknad på alle som er merket?"),
                       QStringLiteral("sette merknad"), QStringLiteral("Sett merknad"));
    if (!alle)
        return;
    // A new note starts with the marker value "0" and an empty text.
    MerknadApne(*alle,
                *alle ? QStringLiteral("Sett samme merknad på alle merkede bildet.")
                      : QStringLiteral("Sett merknad på aktivt bilde."),
                QStringLiteral("0"), QString());
}

void OversiktMerknad::mnuMenyRedigerMerknad_Click()
{
    if (!HarAktivtBilde())
        return;
    const std::optional<bool> alle = MerknadForAlle(
        QStringLiteral("sette samme merknad på alle som er merket, selv om de evt. har en merknad fra før?"),
        QStringLiteral("endre merknad"), QStringLiteral("Sett/rediger merknad"));
    if (!alle)
        return;
    // The window opens with the active image's own note even when all marked images were chosen,
    // so that note is the starting text for all of them.
    const QString fil = eier_.AktivBildefil();
    MerknadApne(*alle,
                *alle ? QStringLiteral("Sett samme merknad på alle merkede bilder.")
                      : QStringLiteral("Sett merknad på aktivt bilde."),
                MerknadFarge(fil), MerknadFinnes(fil));
}

void OversiktMerknad::MerknadApne(bool bAlle, const QString& sTekst, const QString& sFarge,
                                  const QString& sMerknad)
{
    // This is a reference into the shared state, and the window is not handed these values as
    // arguments; they have to be in place before it is built.
    MerknadInfoPost& info = Tilstand().MerknadInfo;
    info.Alle = bAlle;
    info.Tekst = sTekst;
    info.Fil = eier_.AktivBildefil();
    info.Farge = sFarge;
    info.Merknad = sMerknad;
    frmMerknad vindu(*this, hoved_, vindu_);
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
    // Runs however the window was closed, since the result of exec is not looked at.
    eier_.MerknadMarker();
}

void OversiktMerknad::mnuMenySlettMerknad_Click()
{
    if (!HarAktivtBilde())
        return;
    const std::optional<bool> alle =
        MerknadForAlle(QStringLiteral("fjerne en evt. merknad på alle som er merket?"),
                       QStringLiteral("fjerne merknaden"), QStringLiteral("Fjern merknad"));
    if (!alle)
        return;
    // A No to the question about all marked images already confirms removal for the active one, so
    // MerknadSlettAktivt asks only when that question was never put.
    if (*alle)
        MerknadSlettMerkede();
    else
        MerknadSlettAktivt(eier_.AktivBildefil(), !SporOmAlle());
}

void OversiktMerknad::MerknadSlettAktivt(const QString& sFil, bool bSpor)
{
    if (bSpor && platform::MsgBox(QStringLiteral("Vil du fjerne merknaden på dette bilde?...") + u'\n' +
                                      platform::DisplayName(sFil),
                                  platform::vbOKCancel + platform::vbQuestion,
                                  QStringLiteral("Slette merknad"), vindu_) != platform::vbOK)
        return;
    MerknadLagre([&sFil](Bildemerknader& merknader) { MerknadFjern(merknader, sFil); });
}

void OversiktMerknad::MerknadSlettMerkede()
{
    // Merkede returns a reference to the owner's list; the copy keeps the paths fixed while the
    // removal runs.
    const QStringList merkede = eier_.Merkede();
    // All removals go into one change, so ten marked images cost one pass over the notes file and
    // one redraw of the markers.
    MerknadLagre([&merkede](Bildemerknader& merknader) {
        for (const QString& sti : merkede)
            MerknadFjern(merknader, sti);
    });
}

void OversiktMerknad::MerknadEndreFilnavn(const QString& sGammel, const QString& sNy)
{
    // An image without a note in the table ends here, and the notes file is not touched by its
    // renaming.
    if (MerknadFinn(lsvMerknad_, sGammel) < 0)
        return;
    if (!MerknadStiKanLagres(sNy)) {
        platform::MsgBox(
            QStringLiteral("Merknaden kunne ikke følge bildet til det nye navnet, navnet har tegn "
                           "som ikke kan lagres i merknadsfilen:\n") +
                platform::DisplayName(sNy),
            platform::vbExclamation, {}, vindu_);
        // The note stays in the table and the file under the old path.
        return;
    }
    MerknadLagre([&](Bildemerknader& merknader) { MerknadFlytt(merknader, sGammel, sNy); });
}

void OversiktMerknad::MerknadSok()
{
    // The menu item is disabled for an empty table, but this method is public and can be reached
    // without the menu.
    if (lsvMerknad_.isEmpty()) {
        platform::MsgBox(QStringLiteral("Det er ikke lagt inn merknader på noen bilder ennå."),
                         platform::vbInformation, {}, vindu_);
        return;
    }
    frmSok vindu(*this, vindu_);
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
}

} // namespace brisna
