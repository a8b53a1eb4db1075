// The image lists of the slide show's side panel: listing a folder's lists, ticking those that
// hold the current picture, adding and removing the picture by a tick, opening a list as the
// show, and making, renaming, deleting and editing lists.

#include "brisna/image/frmHelskjerm.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modInputBox.h"
#include "brisna/core/modZQFunk.h"
#include "common/Utvalgsliste.h"
#include "controls/PersistentSurface.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace brisna {

namespace {

// Lists the list files of one folder as tree rows and runs the user's actions on them. Each row
// carries the full path of its file, and file work goes by that path. A check mark says whether
// the file holds bildefil_; filling leaves the rows unticked, so a marking pass must follow.
// Opening a list goes through the shared Filbuffer, which LesMedialiste fills and FyllMedialisten
// turns into the show. Text and ticks set by the code itself run with the widget's signals
// blocked, so that they do not look like a user's click.
const QString UtvalgModul = QStringLiteral("frmHelskjerm");
const QString UtvalgEndelse = QStringLiteral(".zub");
const QString Bildelisten = QStringLiteral("Bildelisten ");
// The data role in column 0 that holds a row's full path. The shown text lacks the ending and has
// gone through DisplayName, so use this for file work.
constexpr int Sti = Qt::UserRole;

// A name typed for a list must name a file in the list folder itself.
bool GyldigListenavn(const QString& sNavn)
{
    return GyldigFilnavn(sNavn) && sNavn != QLatin1String(".") && sNavn != QLatin1String("..");
}

void UgyldigNavn(QWidget* eier)
{
    platform::MsgBox(QStringLiteral("Navnet ble ikke endret, det inneholdt ugyldige karakterer."),
                     platform::vbCritical, {}, eier);
}

QString SporNavn(const QString& sLedetekst, const QString& sTittel, const QString& sStandard, QWidget* eier)
{
    int venstre = -1;
    int topp = -1;
    return VisInputBox(sLedetekst, sTittel, sStandard, venstre, topp, {}, InputVindusfarge, InputBandfarge,
                       InputTekstfarge, eier);
}

// The image lists of a folder by name, as a folder listing sorts them; hidden ones only when
// the main window's tree shows hidden folders.
QStringList Bildelister(const QString& sMappe, bool bSkjulte)
{
    QStringList navn;
    for (const platform::FolderEntryStatus& fil : platform::ReadFolderStatus(sMappe))
        if (S_ISREG(fil.status.st_mode) && fil.name.endsWith(UtvalgEndelse, Qt::CaseInsensitive) &&
            (bSkjulte || !fil.name.startsWith(u'.')))
            navn << fil.name;
    // Case is ignored: b.zub, C.zub and A.zub come out as A, b, C. For names that differ only in
    // case, std::sort promises no order.
    std::sort(navn.begin(), navn.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return navn;
}

} // namespace

// The folder becomes the current one before it is read, so it stays current even if the reading
// fails. The clear deletes the old rows, so no row pointer may be kept across a call. Call
// UtvFinnesAllerde afterwards to set the ticks.
void frmHelskjerm::UtvFyllListe(const QString& sSti)
{
    const QSignalBlocker stille(lsv1_);
    lsv1_->clear();
    aktivUtvKatalog_ = platform::WithoutTrailingSeparator(sSti);
    const zqTree* hovedtre = hoved_.Mappetre();
    try {
        for (const QString& fil :
             Bildelister(aktivUtvKatalog_, hovedtre != nullptr && hovedtre->ShowHidden())) {
            auto* rad = new QTreeWidgetItem(lsv1_);
            rad->setText(0, platform::DisplayName(fil.left(fil.size() - UtvalgEndelse.size())));
            rad->setData(0, Sti, platform::JoinPath(aktivUtvKatalog_, fil));
            rad->setFlags(rad->flags() | Qt::ItemIsUserCheckable);
            UtvMerkRad(rad, false);
        }
    } catch (const platform::VbError& feil) {
        // A folder that is gone simply holds no lists.
        if (feil.number() != 76 && feil.number() != 53)
            FeilRegistrer(UtvalgModul, QStringLiteral("General_UtvFyllListe"), feil);
    }
}

QString frmHelskjerm::UtvListesti(const QTreeWidgetItem* rad) const
{
    return rad->data(0, Sti).toString();
}

// A ticked row is bold and blue.
void frmHelskjerm::UtvMerkRad(QTreeWidgetItem* rad, bool bMerket)
{
    // Check state, font and colour each send itemChanged. The blocker restores the earlier
    // blocking state when it ends, so it can be nested inside the one in UtvFyllListe.
    const QSignalBlocker stille(lsv1_);
    rad->setCheckState(0, bMerket ? Qt::Checked : Qt::Unchecked);
    QFont skrift = lsv1_->font();
    skrift.setBold(bMerket);
    rad->setFont(0, skrift);
    rad->setForeground(0, bMerket ? QBrush(QColor(0, 0, 255)) : lsv1_->palette().brush(QPalette::Text));
}

// Every list is read on its own: one that is gone or cannot be read is passed over and the
// lists after it are still ticked.
void frmHelskjerm::UtvFinnesAllerde(const QString& sBilde)
{
    // If the current folder is gone, the folder from UtvalgMappe takes its place and becomes the
    // current one. The rows are then rebuilt, and row pointers held by a caller are no longer
    // valid.
    if (!ErMappe(aktivUtvKatalog_))
        UtvFyllListe(common::UtvalgMappe());
    for (int i = 0; i < lsv1_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* rad = lsv1_->topLevelItem(i);
        bool inne = false;
        try {
            inne = common::UtvalgInneholder(UtvListesti(rad), sBilde);
        } catch (const platform::VbError& feil) {
            FeilRegistrer(UtvalgModul, QStringLiteral("General_UtvFinnesAllerde"), feil);
        }
        UtvMerkRad(rad, inne);
    }
}

// Marking reads one list file per row and is asked for at each picture change, so it is skipped
// while button 18 is off.
void frmHelskjerm::UtvMerkAktivt()
{
    if (zqbTopp_[18]->Value())
        UtvFinnesAllerde(bildefil_);
}

// A tick adds the current picture to the list, an untick takes every entry of it out; the
// list keeps its attributes, read-only included.
void frmHelskjerm::lsv1_ItemCheck(QTreeWidgetItem* rad)
{
    const bool merket = rad->checkState(0) == Qt::Checked;
    if (bildefil_.isEmpty()) {
        UtvMerkRad(rad, false);
        return;
    }
    const QString liste = UtvListesti(rad);
    try {
        // The whole list is read, changed and written back. A tick puts the picture last; with
        // entries a, b, a, an untick of a leaves b.
        QStringList oppforinger = common::UtvalgLes(liste);
        if (merket) {
            oppforinger.append(bildefil_);
        } else {
            const QString nokkel = platform::PathKey(bildefil_);
            oppforinger.removeIf(
                [&nokkel](const QString& oppforing) { return platform::PathKey(oppforing) == nokkel; });
        }
        // The write returns the entries it left out. A tick stands only if there were none; an
        // untick stays unticked either way.
        const QStringList utelatt = common::UtvalgSkriv(liste, oppforinger);
        UtvMerkRad(rad, merket && utelatt.isEmpty());
        if (merket)
            lsv1_->setCurrentItem(rad);
        common::UtvalgVisUtelatte(liste, utelatt, this);
    } catch (const platform::VbError& feil) {
        UtvMerkRad(rad, !merket);
        FeilRegistrer(UtvalgModul, QStringLiteral("lsv1_ItemCheck"), feil);
    }
}

void frmHelskjerm::UtvApneListe()
{
    const QTreeWidgetItem* rad = lsv1_->currentItem();
    if (rad == nullptr)
        return;
    const platform::Timeglass timeglass;
    lstListe_->setFocus();
    shbToppB_[2]->setText(Bildelisten + rad->text(0));
    // The row is not touched after this call: an empty list leads through FyllMedialisten to
    // UtvFinnesAllerde, which may delete and rebuild the rows.
    LesMedialiste(UtvListesti(rad));
    lsv1_->viewport()->update();
}

// The shared buffer is emptied first, so it is empty after a failed read. Entries that no longer
// exist are skipped in the show only; the list file is not rewritten.
void frmHelskjerm::LesMedialiste(const QString& sListe)
{
    QStringList& filbuffer = Tilstand().Filbuffer;
    filbuffer.clear();
    try {
        for (const QString& oppforing : common::UtvalgLes(sListe))
            if (FilEllerMappeFinnes(oppforing))
                filbuffer.append(oppforing);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke den valgte listen."), platform::vbExclamation, {},
                             this);
        else
            FeilRegistrer(UtvalgModul, QStringLiteral("General_LesMedialiste"), feil);
        return;
    }
    FyllMedialisten();
}

// The list's pictures as they are, in its order. An empty show keeps only the list button, and
// no picture is current, so a tick adds nothing.
void frmHelskjerm::FyllMedialisten()
{
    lstListe_->Clear();
    PersistentSurface::Clear(picVis_);
    SkjulFilnavn();
    SettTekst({});
    for (const QString& sti : Tilstand().Filbuffer)
        lstListe_->AddFile(sti, 0, false);
    lstListe_->Refresh();
    bildeNr_ = 0;
    if (AntallBilder() == 0) {
        // Without a file name and a working copy, a later Fullskjerm2 clears the display instead
        // of fitting the previous picture again.
        bildefil_.clear();
        vending_.picReserve = QImage();
        for (int i = 0; i < 20; ++i)
            zqbTopp_[size_t(i)]->setEnabled(false);
        zqbTopp_[18]->setEnabled(true);
        UtvMerkAktivt();
        return;
    }
    for (zqTButton* knapp : zqbTopp_)
        knapp->setEnabled(true);
    zqbTopp_[1]->setEnabled(false);
    zqbTopp_[2]->setEnabled(false);
    Aktiviser();
}

// Only a name that is already taken leads to a new question; an empty or invalid name, or Cancel
// at the message, ends without a file. Ferie gives Ferie.zub in the current folder.
void frmHelskjerm::UtvNyBildeliste()
{
    try {
        for (;;) {
            const QString navn = SporNavn(QStringLiteral("Skriv navn på ny bildeliste."),
                                          QStringLiteral("Ny bildeliste"), {}, this);
            if (navn.isEmpty())
                return;
            if (!GyldigListenavn(navn)) {
                UgyldigNavn(this);
                return;
            }
            const QString liste = platform::JoinPath(aktivUtvKatalog_, navn + UtvalgEndelse);
            if (!platform::PathExists(liste)) {
                common::UtvalgSkriv(liste, {});
                break;
            }
            if (platform::MsgBox(QStringLiteral("En bildeliste med navnet  '") + navn +
                                     QStringLiteral("'  finnes allerede, velg et annet navn"),
                                 platform::vbOKCancel + platform::vbExclamation, {},
                                 this) == platform::vbCancel)
                return;
        }
        // The refill puts the new row in its sorted place but unticks the rows, so the marking
        // must come after it.
        UtvFyllListe(aktivUtvKatalog_);
        UtvFinnesAllerde(bildefil_);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(UtvalgModul, QStringLiteral("General_UtvNyBildeliste"), feil);
    }
}

void frmHelskjerm::UtvEndreListenavn()
{
    QTreeWidgetItem* rad = lsv1_->currentItem();
    if (rad == nullptr)
        return;
    const QString gammeltNavn = rad->text(0);
    const QString navn = SporNavn(QStringLiteral("Endre navn på bildelisten."), QStringLiteral("Endre navn"),
                                  gammeltNavn, this)
                             .trimmed();
    if (navn.isEmpty())
        return;
    if (!GyldigListenavn(navn)) {
        UgyldigNavn(this);
        return;
    }
    const QString gammel = UtvListesti(rad);
    // The folder comes from the old path, so the list stays where it is. The name is joined on
    // directly, so StiUtenFilnavn must return the folder with its separator.
    const QString ny = StiUtenFilnavn(gammel) + navn + UtvalgEndelse;
    if (!EndreFilnavn(gammel, ny))
        return;
    if (shbToppB_[2]->Text() == Bildelisten + gammeltNavn)
        shbToppB_[2]->setText(Bildelisten + navn);
    const QSignalBlocker stille(lsv1_);
    rad->setText(0, navn);
    // Text and path must change together, or the next tick would go to the old file name. The row
    // keeps its place until the next fill sorts anew.
    rad->setData(0, Sti, ny);
}

// To the trash, after the trash's own question.
void frmHelskjerm::UtvSlettListe()
{
    const int i = lsv1_->indexOfTopLevelItem(lsv1_->currentItem());
    if (i < 0)
        return;
    const QString liste = UtvListesti(lsv1_->topLevelItem(i));
    try {
        platform::ShellOperation operasjon;
        operasjon.owner = this;
        operasjon.function = platform::ShellFunction::Delete;
        operasjon.from = {liste};
        operasjon.flags = platform::FOF_ALLOWUNDO;
        const platform::ShellResult resultat = platform::ShellFileOperation(operasjon);
        if (resultat.result == 0 && resultat.anyOperationsAborted)
            platform::MsgBox(QStringLiteral("Sletting avbrutt."), platform::vbOKOnly, {}, this);
        // The file itself decides whether the row goes: after an aborted deletion it is still
        // there and the row stays. takeTopLevelItem hands the row over to the caller, so it is
        // deleted here.
        if (!platform::PathExists(liste))
            std::unique_ptr<QTreeWidgetItem>(lsv1_->takeTopLevelItem(i)).reset();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(UtvalgModul, QStringLiteral("mnuUtvalg2Slett_Click"), feil);
    }
}

void frmHelskjerm::UtvRediger()
{
    if (const QTreeWidgetItem* rad = lsv1_->currentItem())
        Rediger(UtvListesti(rad));
}

} // namespace brisna
