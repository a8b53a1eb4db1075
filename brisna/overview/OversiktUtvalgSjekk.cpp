/*
 * Turns ticks, clicks and drags in the tree of image lists into changes of those lists. A tick
 * passes from lsv1_ItemChanged, which filters out changes that are not ticks, to lsv1_ItemCheck,
 * which asks UtvBilderForEndring which images are meant, then reads the list, edits it in memory
 * and writes it back. The active image and the marked images come from eier_, and the row carries
 * the list's path under UtvNokkel and its last known tick under UtvHaket. The remaining handlers
 * set up buttons, menu, status text and drag data.
 */
#include "brisna/overview/OversiktUtvalg.h"
#include "brisna/overview/Oversiktflater.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/overview/Bildelistesjekk.h"
#include "common/Utvalgsliste.h"
#include "controls/filelist/DragFiles.h"
#include "controls/zqShadeBox.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace brisna {

namespace {

// A double-click this near the left edge is on the check boxes, not a wish to open.
constexpr int kApneFraX = 300;

} // namespace

void OversiktUtvalg::lsv1_ItemChanged(QTreeWidgetItem* rad)
{
    // Qt reports any change to a row here, text and data included. utvStille_ mutes the handler,
    // and comparing with UtvHaket lets through only a check state that differs from the remembered
    // one.
    if (utvStille_ || rad == nullptr)
        return;
    if ((rad->checkState(0) == Qt::Checked) != rad->data(0, UtvHaket).toBool())
        lsv1_ItemCheck(rad);
}

// The active image (or on request every marked one) goes into the list or out of it.
void OversiktUtvalg::lsv1_ItemCheck(QTreeWidgetItem* rad)
{
    const bool leggTil = rad->checkState(0) == Qt::Checked;
    // With no active image there is nothing to add or remove, so the row ends unticked whichever
    // way the user clicked.
    if (eier_.AktivBildefil().isEmpty()) {
        SettHaket(rad, false);
        return;
    }
    const QString liste = rad->data(0, UtvNokkel).toString();
    SettHaket(rad, leggTil);
    const std::optional<QStringList> bilder = UtvBilderForEndring(rad->text(0), leggTil);
    // Cancel leaves the list unread and unwritten, so the tick goes back to the opposite of the
    // click.
    if (!bilder) {
        SettHaket(rad, !leggTil);
        return;
    }
    // True when the marked set was chosen: UtvBilderForEndring returns either the active image
    // alone or at least two marked ones.
    const bool merkede = bilder->size() > 1 || bilder->value(0) != eier_.AktivBildefil();
    try {
        QStringList oppforinger = common::UtvalgLes(liste);
        if (leggTil) {
            // A single image is appended even when the list already has it, while a marked set
            // skips those present. With a and b in the list, adding a alone gives a, b, a; adding
            // the marked a and c gives a, b, c.
            for (const QString& sti : *bilder)
                if (!merkede || !bildelistesjekk::Inneholder(oppforinger, sti))
                    oppforinger << sti;
        } else {
            for (const QString& sti : *bilder)
                bildelistesjekk::FjernForste(oppforinger, sti);
        }
        const QStringList utelatt = common::UtvalgSkriv(liste, oppforinger);
        common::UtvalgVisUtelatte(liste, utelatt, window());
        // An image the list cannot hold did not go in: its tick does not stay.
        if (leggTil && bildelistesjekk::Inneholder(utelatt, eier_.AktivBildefil()))
            SettHaket(rad, false);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Oversiktmodul, QStringLiteral("lsv1_ItemCheck"), feil);
    }
    // After a No in the question the images are just the active one, so the marks stay for the
    // next command.
    if (merkede)
        eier_.FjernMerking();
}

// The active image alone, or every marked one when it is marked among others and the user
// says so; nothing when the user cancels.
std::optional<QStringList> OversiktUtvalg::UtvBilderForEndring(const QString& sListenavn, bool bLeggTil)
{
    // The question comes up only when the active image is itself marked along with another. With
    // a, b and c marked and d active, d is returned without asking.
    if (!eier_.Merkede().contains(eier_.AktivBildefil()) || eier_.Merkede().size() < 2)
        return QStringList{eier_.AktivBildefil()};
    const QString antall = QString::number(eier_.Merkede().size());
    const QString tekst =
        bLeggTil ? QStringLiteral("Det er ") + antall +
                       QStringLiteral(" merkede bilder, vil du legge til ALLE disse i bildelisten\n") +
                       sListenavn + QStringLiteral(" ?\n\nTrykk Nei for KUN å legge til bildet ") +
                       platform::DisplayName(eier_.AktivBildefil())
                 : QStringLiteral("Det er ") + antall +
                       QStringLiteral(" merkede bilder, vil du trekke fra ALLE disse i bildelisten\n") +
                       sListenavn + QStringLiteral(" ?\n\nTrykk Nei for KUN å trekke fra bildet ") +
                       platform::DisplayName(eier_.AktivBildefil());
    // The second button, No, is the default, so pressing Enter changes the list for the active
    // image alone.
    switch (platform::MsgBox(
        tekst, platform::vbYesNoCancel + platform::vbQuestion + platform::vbDefaultButton2, {}, window())) {
    case platform::vbYes:
        return eier_.Merkede();
    case platform::vbNo:
        return QStringList{eier_.AktivBildefil()};
    default:
        return std::nullopt;
    }
}

void OversiktUtvalg::lsv1_ItemClick(QTreeWidgetItem* rad)
{
    // Comes before the null test, so the buttons are updated also when the click hit no row.
    UtvKnappeStyring();
    if (rad == nullptr)
        return;
    const QString sti = rad->data(0, UtvNokkel).toString();
    const QString rot = common::UtvalgMappe();
    // Shows the path from the root folder's own name on: with a root ending in Utvalg and a list
    // at Ferie/a below it, the text is "Mine Utvalg/Ferie/a". A list outside the root leaves the
    // status text as it was.
    if (platform::IsSameOrBelow(sti, rot))
        eier_.Statustekst(QStringLiteral("Mine ") +
                          platform::DisplayName(FinnFilnavn(rot) + sti.mid(rot.size())));
}

void OversiktUtvalg::lsv1_DblClick()
{
    if (lsv1MusX_ > kApneFraX)
        UtvApne(false);
}

void OversiktUtvalg::lsv1_MouseUp(const QPoint& pos)
{
    UtvKnappeStyring();
    const bool rader = lsv1_->topLevelItemCount() > 0;
    // The actions are found by object name and used at once, so the menu must hold all three under
    // exactly these names.
    for (const char* navn : {"mnuUtvalg2Apne", "mnuUtvalg2EndreListenavn", "mnuUtvalg2Slett"})
        mnuUtvalg2_->findChild<QAction*>(QString::fromUtf8(navn))->setEnabled(rader);
    // popup returns without waiting for a choice, so the actions must be enabled or disabled
    // before it. It takes pos in screen coordinates.
    mnuUtvalg2_->popup(pos);
}

void OversiktUtvalg::lsv1_Dra()
{
    auto* data = new QMimeData;
    DragFiles::Add(*data, ValgteLister());
    auto* dra = new QDrag(lsv1_);
    dra->setMimeData(data);
    // exec returns when the drag is over, dropped or cancelled, so the heading is restored in both
    // cases. The drag object takes ownership of data, and copying is the default action.
    dra->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    UtvDraSlutt();
}

void OversiktUtvalg::UtvDraSlutt()
{
    shbToppB_[0]->setText(QStringLiteral("Utvalgsmapper "));
    shbToppB_[0]->setTextColor(FargeTemaPalettet().TemaTextColor);
    shbToppB_[0]->Refresh();
}

} // namespace brisna
