// The overview's image notes: the markers on the cells, the commands that set, edit and
// remove notes, the notes file and the note search.
#include "brisna/overview/frmOversikt.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/frmMerknad.h"
#include "brisna/overview/frmSok.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/image/ShippedPicture.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>

namespace brisna {

void frmOversikt::MerknadMenyer()
{
    connect(Menypunkt(QStringLiteral("mnuMenySettMerknad")), &QAction::triggered, this,
            &frmOversikt::mnuMenySettMerknad_Click);
    connect(Menypunkt(QStringLiteral("mnuMenyRedigerMerknad")), &QAction::triggered, this,
            &frmOversikt::mnuMenyRedigerMerknad_Click);
    connect(Menypunkt(QStringLiteral("mnuMenySlettMerknad")), &QAction::triggered, this,
            &frmOversikt::mnuMenySlettMerknad_Click);
    connect(Menypunkt(QStringLiteral("mnuMenySok")), &QAction::triggered, this, &frmOversikt::MerknadSok);
    connect(mnuMeny_, &QMenu::aboutToShow, this, &frmOversikt::MerknadMenyVises);
}

// Setting is offered for an image without a note, editing and removing for one with a note.
void frmOversikt::MerknadMenyVises()
{
    const bool harMerknad = !MerknadFinnes(aktivBildefil_).isEmpty();
    Menypunkt(QStringLiteral("mnuMenySettMerknad"))->setEnabled(!harMerknad);
    Menypunkt(QStringLiteral("mnuMenyRedigerMerknad"))->setEnabled(harMerknad);
    Menypunkt(QStringLiteral("mnuMenySlettMerknad"))->setEnabled(harMerknad);
    Menypunkt(QStringLiteral("mnuMenySok"))->setEnabled(!lsvMerknad_.isEmpty());
}

void frmOversikt::MerknadLes()
{
    lsvMerknad_.clear();
    try {
        lsvMerknad_ = BildemerknadLes(BildemerknadFil());
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_MerknadLes"), feil);
    }
}

bool frmOversikt::MerknadLagre(const std::function<void(Bildemerknader&)>& endring)
{
    try {
        lsvMerknad_ = BildemerknadEndre(BildemerknadFil(), endring);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("General_MerknadLagre"), feil);
        return false;
    }
    MerknadMarker();
    return true;
}

QString frmOversikt::MerknadFinnes(const QString& sFil) const
{
    const qsizetype i = MerknadFinn(lsvMerknad_, sFil);
    return i < 0 ? QString() : lsvMerknad_[i].Merknad;
}

QString frmOversikt::MerknadFarge(const QString& sFil) const
{
    const qsizetype i = MerknadFinn(lsvMerknad_, sFil);
    return i < 0 ? QString() : lsvMerknad_[i].Farge;
}

void frmOversikt::MerknadMarker()
{
    if (imgMerkn_[0].isNull())
        for (int k = 0; k < AntallMerknadmarkorer; ++k)
            imgMerkn_[size_t(k)] =
                platform::ShippedPixmap(Tilstand().ResMappe + QStringLiteral("Merknad%1.png").arg(k));
    for (int i = 0; i < int(celler_.size()); ++i) {
        const qsizetype n = bilder_.Virker(i) ? MerknadFinn(lsvMerknad_, bilder_.SideSti(i)) : -1;
        bilder_.SettMerknadmarkor(i, n < 0 ? -1 : MerknadMarkor(lsvMerknad_[n].Farge));
        VisCelle(i);
    }
}

bool frmOversikt::MerknadHendelse(QObject* objekt, QEvent* hendelse)
{
    if (hendelse->type() != QEvent::MouseButtonDblClick)
        return false;
    for (size_t i = 0; i < celler_.size(); ++i) {
        if (celler_[i].imgMerknad == objekt) {
            VelgCelle(int(i));
            mnuMenyRedigerMerknad_Click();
            return true;
        }
    }
    return false;
}

// The question of the commands that may act on every marked image: asked only when the active
// image is marked among two or more.
std::optional<qint16> frmOversikt::MerknadForAlle(const QString& sSporsmal, const QString& sNei,
                                                  const QString& sTittel)
{
    if (!bilder_.Merket(aktivBildefil_) || bilder_.Merkede().size() < 2)
        return qint16(0);
    const int svar = platform::MsgBox(
        QStringLiteral("Det er ") + QString::number(bilder_.Merkede().size()) +
            QStringLiteral(" merkede bilder, vil du ") + sSporsmal + u'\n' +
            QStringLiteral("Trykk Nei for å ") + sNei + QStringLiteral(" bare det bildet du klikket på. (") +
            platform::DisplayName(FinnFilnavn(aktivBildefil_)) + u')',
        platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton2, sTittel, this);
    if (svar == platform::vbYes)
        return qint16(-1);
    if (svar == platform::vbNo)
        return qint16(0);
    return std::nullopt;
}

void frmOversikt::mnuMenySettMerknad_Click()
{
    if (aktivBildefil_.isEmpty() || aktivBildefil_ == Slettet)
        return;
    const std::optional<qint16> alle =
        MerknadForAlle(QStringLiteral("sette samme merknad på alle som er merket?"),
                       QStringLiteral("sette merknad"), QStringLiteral("Sett merknad"));
    if (!alle)
        return;
    MerknadApne(*alle,
                *alle == -1 ? QStringLiteral("Sett samme merknad på alle merkede bildet.")
                            : QStringLiteral("Sett merknad på aktivt bilde."),
                QStringLiteral("0"), QString());
}

void frmOversikt::mnuMenyRedigerMerknad_Click()
{
    if (aktivBildefil_.isEmpty() || aktivBildefil_ == Slettet)
        return;
    const std::optional<qint16> alle = MerknadForAlle(
        QStringLiteral("sette samme merknad på alle som er merket, selv om de evt. har en merknad fra før?"),
        QStringLiteral("endre merknad"), QStringLiteral("Sett/rediger merknad"));
    if (!alle)
        return;
    MerknadApne(*alle,
                *alle == -1 ? QStringLiteral("Sett samme merknad på alle merkede bilder.")
                            : QStringLiteral("Sett merknad på aktivt bilde."),
                MerknadFarge(aktivBildefil_), MerknadFinnes(aktivBildefil_));
}

void frmOversikt::MerknadApne(qint16 iAlle, const QString& sTekst, const QString& sFarge,
                              const QString& sMerknad)
{
    MerknadInfoPost& info = Tilstand().MerknadInfo;
    info.Alle = iAlle;
    info.Tekst = sTekst;
    info.Fil = aktivBildefil_;
    info.Farge = sFarge;
    info.Merknad = sMerknad;
    frmMerknad vindu(*this, hoved_, this);
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
    MerknadMarker();
}

void frmOversikt::mnuMenySlettMerknad_Click()
{
    if (aktivBildefil_.isEmpty() || aktivBildefil_ == Slettet)
        return;
    const std::optional<qint16> alle =
        MerknadForAlle(QStringLiteral("fjerne en evt. merknad på alle som er merket?"),
                       QStringLiteral("fjerne merknaden"), QStringLiteral("Fjern merknad"));
    if (!alle)
        return;
    if (*alle == -1)
        MerknadSlettMerkede();
    else
        MerknadSlettAktivt(aktivBildefil_,
                           bilder_.Merkede().size() >= 2 && bilder_.Merket(aktivBildefil_) ? 0 : -1);
}

void frmOversikt::MerknadSlettAktivt(const QString& sFil, qint16 bSpor)
{
    if (bSpor == -1 && platform::MsgBox(QStringLiteral("Vil du fjerne merknaden på dette bilde?...") + u'\n' +
                                            platform::DisplayName(sFil),
                                        platform::vbOKCancel + platform::vbQuestion,
                                        QStringLiteral("Slette merknad"), this) != platform::vbOK)
        return;
    MerknadLagre([&sFil](Bildemerknader& merknader) { MerknadFjern(merknader, sFil); });
}

void frmOversikt::MerknadSlettMerkede()
{
    const QStringList merkede = bilder_.Merkede();
    MerknadLagre([&merkede](Bildemerknader& merknader) {
        for (const QString& sti : merkede)
            MerknadFjern(merknader, sti);
    });
}

void frmOversikt::MerknadEndreFilnavn(const QString& sGammel, const QString& sNy)
{
    if (MerknadFinn(lsvMerknad_, sGammel) < 0)
        return;
    if (!MerknadStiKanLagres(sNy)) {
        platform::MsgBox(
            QStringLiteral("Merknaden kunne ikke følge bildet til det nye navnet, navnet har tegn "
                           "som ikke kan lagres i merknadsfilen:\n") +
                platform::DisplayName(sNy),
            platform::vbExclamation, {}, this);
        return;
    }
    MerknadLagre([&](Bildemerknader& merknader) { MerknadFlytt(merknader, sGammel, sNy); });
}

void frmOversikt::MerknadSok()
{
    if (lsvMerknad_.isEmpty()) {
        platform::MsgBox(QStringLiteral("Det er ikke lagt inn merknader på noen bilder ennå."),
                         platform::vbInformation, {}, this);
        return;
    }
    frmSok vindu(*this, this);
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), {});
}

void frmOversikt::ScanMerknadSok()
{
    zqbTopp_[Forste]->setEnabled(false);
    FjernMerking();
    visMerkede_ = false;
    mnuVisMerkede_->setChecked(false);
    NullstillSide();
    TomSiden();
    LesListe();
    Scan(bilder_.Liste());
    hoved_.FaneFjernAktiv();
}

} // namespace brisna
