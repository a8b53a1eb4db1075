// The Tools menu: the thumbnail cache's clean-up and the start of Scan, the converter, zip
// and mail on the active list, the trash item's count, and the suite's other programs.
#include "brisna/main/MinibildeSkann.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modZQFunk.h"

#include "common/Bildetype.h"
#include "common/Minibildebuffer.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/files/Volumes.h"
#include "platform/system/Process.h"
#include "platform/text/DataText.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace brisna {

namespace {

// Scan is worth starting for this many images; fewer are read quickly enough by the overview.
constexpr int ScanMinst = 10;

// The object name that ties the two halves of the menu together: LagVerktoymeny gives it to the
// menu, and LagVerktoymenyer finds the menu by it.
const QString Verktoymeny = QStringLiteral("mnuVerktøy");

// The kinds the converter reads.
bool Konverterbar(const QString& sFil)
{
    // Types 0 and 1 pass. KonverterFilerFyll drops other files silently as long as at least one
    // passes.
    const int type = common::FinnBildetype(common::BildeEndelse(sFil));
    return type == 0 || type == 1;
}

// Picks the sentence for a count: 0 gives ingen, 1 gives en, and 7 gives "Fant 7" followed by
// flere. The last text must therefore begin with its own space.
QString Funnet(qint32 antall, const QString& ingen, const QString& en, const QString& flere)
{
    if (antall == 0)
        return ingen;
    return antall == 1 ? en : QStringLiteral("Fant ") + QString::number(antall) + flere;
}

} // namespace

// Needs LagVerktoymeny to have run, since both the menu and its system submenu are looked up by
// name and used at once. The thumbnail, converter, zip and mail items go in above that submenu,
// and the suite's programs are appended below it.
void frmBrisna::LagVerktoymenyer()
{
    auto* verktoy = findChild<QMenu*>(Verktoymeny);
    QAction* system = findChild<QMenu*>(QStringLiteral("mnuVerktøyWindows"))->menuAction();
    // Each item is inserted right before the system submenu, so the items end up in the order of
    // the calls.
    const auto punkt = [this, verktoy, system](const QString& navn, const char* tekst,
                                               const QKeySequence& tast,
                                               const std::function<void()>& kommando) {
        auto* a = new QAction(QString::fromUtf8(tekst), verktoy);
        a->setObjectName(navn);
        a->setShortcut(tast);
        verktoy->insertAction(system, a);
        Koble(a, kommando);
    };
    const char* thumb[3] = {"Slett overflødige thum&bnails", "Slett alle thumbnail i aktiv mappe",
                            "Start thumbnail scanner"};
    for (int i = 0; i < 3; ++i)
        punkt(QStringLiteral("mnuVerktoyThumb(%1)").arg(i), thumb[i], {},
              [this, i] { mnuVerktoyThumb_Click(i); });
    verktoy->insertSeparator(system);
    punkt(QStringLiteral("mnuVerktoyKonverter"), "Kon&verter bilder til annet format...",
          QKeySequence(Qt::Key_F7), [this] { mnuVerktoyKonverter_Click(); });
    punkt(QStringLiteral("mnuVerktoyZip"), "Pakk merket mappe/filer til &ZIP",
          QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { mnuVerktoyZip_Click(); });
    punkt(QStringLiteral("mnuVerktoyMail"), "Send &epost...", QKeySequence(Qt::CTRL | Qt::Key_E),
          [this] { mnuVerktoyMail_Click(); });
    verktoy->insertSeparator(system);
    // Appended rather than inserted, so this separator lands below the system submenu and parts it
    // from the programs that follow.
    verktoy->addSeparator();
    const struct {
        const char* tekst;
        QKeySequence tast;
        QString program;
        QStringList argumenter;
    } egne[3] = {
        {"Sikkerhets&kopiering", QKeySequence(Qt::Key_F6), QStringLiteral("Sikra"), {QStringLiteral("/f")}},
        {"&Minnebruk", {}, QStringLiteral("Holtra"), {}},
        {"&Ulvar", {}, QStringLiteral("Ulvar"), {}}};
    for (int i = 0; i < 3; ++i) {
        QAction* a = verktoy->addAction(QString::fromUtf8(egne[i].tekst));
        a->setObjectName(QStringLiteral("mnuVerktoyEgne(%1)").arg(i));
        a->setShortcut(egne[i].tast);
        // The program name and its arguments are copied into the command, because the table is
        // local and gone by the time the item is clicked.
        Koble(a, [this, program = egne[i].program, argumenter = egne[i].argumenter] {
            StartProgram(program, argumenter);
        });
    }
    // The trash is counted each time the submenu opens, so the item shows the number at that
    // moment and building the menu does not wait for it.
    connect(findChild<QMenu*>(QStringLiteral("mnuVerktøyWindows")), &QMenu::aboutToShow, this,
            &frmBrisna::PapirkurvMeny);
}

// Error 53, file not found, is told to the user with the whole command line; other errors are
// registered. Neither kind reaches the caller.
void frmBrisna::StartProgram(const QString& sProgram, const QStringList& argumenter)
{
    try {
        platform::StartDetached(platform::SuiteProgramPath(sProgram), argumenter);
    } catch (const platform::VbError& feil) {
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke programmet ") +
                                 platform::JoinCommandLine(QStringList{sProgram} + argumenter),
                             platform::vbExclamation, {}, this);
        else
            FeilRegistrer(objectName(), QStringLiteral("General_StartProgram"), feil);
    }
}

// Hands the active list's images to Scan through a file in the data folder. The row count is
// tested first because it is cheap, then the image count: 40 rows with 9 images among them write
// nothing and start nothing.
void frmBrisna::StartScan()
{
    const BrisnaTilstand& t = Tilstand();
    zqFileList* liste = AktivListe();
    const qint32 antall = liste->GetCount();
    if (antall < ScanMinst)
        return;
    QStringList bilder;
    // Rows are numbered from 1 and walked from the bottom up, so the images are written in the
    // reverse of the list's order.
    for (qint32 i = antall; i >= 1; --i) {
        const QString fil = liste->GetFile(i);
        if (common::ErBildetype(common::FinnBildetype(common::BildeEndelse(fil))))
            bilder.append(fil);
    }
    if (bilder.size() < ScanMinst)
        return;
    try {
        QList<platform::DataRecord> poster;
        for (const QString& bilde : bilder)
            poster.append({platform::DataField(bilde)});
        QStringList utelatt;
        // The returned numbers are the positions of records that could not be written. They fit
        // bilder only because each image gives exactly one record in the same order; keep the two
        // lists in step.
        for (const int i : platform::WriteDataRecords(t.DataMappe + QStringLiteral("/ScanFile.tmp"), poster))
            utelatt.append(platform::DisplayName(bilder.at(i)));
        if (!utelatt.isEmpty())
            platform::MsgBox(
                QStringLiteral("Navnene på disse bildene kan ikke skrives i ScanFile.tmp, og de får "
                               "ikke thumbnail nå:\n") +
                    utelatt.join(u'\n'),
                platform::vbInformation, {}, this);
    } catch (const platform::VbError& feil) {
        // Without a written list there is nothing for Scan to work from, so a failure here ends
        // the start.
        FeilRegistrer(objectName(), QStringLiteral("General_StartScan"), feil);
        return;
    }
    try {
        // The thumbnail folder is the only argument, so ScanFile.tmp must be in place before the
        // program starts.
        platform::StartDetached(platform::SuiteProgramPath(QStringLiteral("Scan")), {t.MinibildeMappe});
    } catch (const platform::VbError& feil) {
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Fant ikke støttefilen Scan, men fortsetter uten."),
                             platform::vbInformation, {}, this);
        else
            FeilRegistrer(objectName(), QStringLiteral("General_StartScan"), feil);
    }
}

// Fills the shared KonverterFiler and returns whether it holds anything. It is cleared first, so
// files from an earlier call are not converted again.
bool frmBrisna::KonverterFilerFyll()
{
    BrisnaTilstand& t = Tilstand();
    t.KonverterFiler.clear();
    zqFileList* liste = AktivListe();
    QStringList filer;
    liste->GetSelectedFilesCollection(filer);
    // With nothing marked, all the list's rows are candidates. Marked rows that are all
    // unsupported do not fall back to the whole list; they lead to the message below.
    if (filer.isEmpty()) {
        const qint32 antall = liste->GetCount();
        for (qint32 i = 1; i <= antall; ++i)
            filer.append(liste->GetFile(i));
    }
    for (const QString& fil : filer)
        if (Konverterbar(fil))
            t.KonverterFiler.append(fil);
    if (t.KonverterFiler.isEmpty())
        platform::MsgBox(
            QStringLiteral("Du må merke de bildene du vil konvertere, eller\ndu kan merke alle filene "
                           "med tastene CTRL+A. Da vil alle støttede bildefiler bli funnet."),
            platform::vbInformation, {}, this);
    return !t.KonverterFiler.isEmpty();
}

// The window opens only on a filled list; when it is empty, the user has already been told why.
void frmBrisna::mnuVerktoyKonverter_Click()
{
    if (KonverterFilerFyll())
        VisModalt(Vinduer().Konverter);
}

// The zip dialog on what has the focus: the tree's folder (never a whole volume) or the
// list's marked rows.
void frmBrisna::mnuVerktoyZip_Click()
{
    const BrisnaTilstand& t = Tilstand();
    // Fokuskontroll decides what is packed: 2 is the list and 1 the tree. Other values mean that
    // neither is chosen, and the user is asked to mark something.
    if (t.Fokuskontroll == 2) {
        mnuMusZip_Click();
        return;
    }
    if (t.Fokuskontroll != 1) {
        platform::MsgBox(QStringLiteral("Merk først hva du vil pakke til zipfil."), platform::vbExclamation,
                         {}, this);
        return;
    }
    const QString tre = zqTree1_->Path();
    if (tre.isEmpty() || tre == QStringLiteral("r1") || platform::VolumeModel::current().isRoot(tre))
        platform::MsgBox(
            QStringLiteral("Kan ikke lage zipfil av hele disker, velg de mappene du vil ha med."),
            platform::vbExclamation, {}, this);
    else
        mnuKatZip_Click();
}

void frmBrisna::mnuVerktoyMail_Click()
{
    // Emptied before the mail window opens, so entries from an earlier round do not follow along.
    Tilstand().Vedlegg.clear();
    Vinduer().Mail.apne(*this);
}

// Adds up the trash of all volumes and rebuilds the text from the bare caption, so counts do not
// pile up from one opening to the next. A total of 1 gives "(1 element)" and 5 gives "(5
// elementer)"; at 0 the caption stands alone and the item is disabled.
void frmBrisna::PapirkurvMeny()
{
    QAction* tom = Meny("mnuVerktøyWindowsDrop(0)");
    try {
        qint32 antall = 0;
        for (const platform::Volume& volum : platform::VolumeModel::current().volumes())
            antall += GetRecycleBinCount(volum.root);
        const QString tekst = QStringLiteral("Tøm &papirkurven...");
        if (antall == 0)
            tom->setText(tekst);
        else
            tom->setText(tekst + QStringLiteral(" (") + QString::number(antall) +
                         (antall == 1 ? QStringLiteral(" element)") : QStringLiteral(" elementer)")));
        Styr(tom, antall > 0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("PapirkurvMeny"), feil);
    }
}

// Item 0 looks through the whole thumbnail folder for superfluous entries, item 1 takes every
// thumbnail of the active folder, and item 2 starts Scan.
void frmBrisna::mnuVerktoyThumb_Click(int Index)
{
    const BrisnaTilstand& t = Tilstand();
    if (Index == 0) {
        MinibildeOpprydding(t.MinibildeMappe, true, false);
    } else if (Index == 1) {
        // No is the default button, so Enter leaves the subfolders out. Yes includes them, and
        // Cancel ends without looking at anything.
        const int svar =
            platform::MsgBox(QStringLiteral("Vil du slette thumbnails for alle undermapper samtidig?"),
                             platform::vbQuestion | platform::vbYesNoCancel | platform::vbDefaultButton2,
                             QStringLiteral("Slette thumbnails"), this);
        if (svar == platform::vbCancel)
            return;
        // The active folder is translated to its folder in the thumbnail cache. An empty answer
        // means there is nothing to clean, and the command ends without a message.
        const QString mappe = common::Minibildebuffer::Minibildemappe(t.MinibildeMappe, t.AktivSti);
        if (!mappe.isEmpty())
            MinibildeOpprydding(mappe, svar == platform::vbYes, true);
    } else if (Index == 2) {
        StartScan();
    }
}

// Scans first, then reports, and deletes only after an OK. MinibildeSkann collects the paths in
// liste and the counts in info, and DeleteFiles gets that same list.
void frmBrisna::MinibildeOpprydding(const QString& sMappe, bool bUndermapper, bool bAlle)
{
    BrisnaTilstand& t = Tilstand();
    try {
        // The test is on the root of the cache even when sMappe is a folder below it, so a cache
        // set to the root or home folder stops both kinds of clean-up.
        if (!MinibilderotKanRyddes(t.MinibildeMappe)) {
            platform::MsgBox(QStringLiteral("Thumbnailmappen ") + platform::DisplayName(t.MinibildeMappe) +
                                 QStringLiteral(" er rotmappen eller hjemmemappen, og kan ikke ryddes."),
                             platform::vbExclamation, {}, this);
            return;
        }
        t.Avbryt = false;
        Oppryddingsinfo info;
        info.Rot = platform::WithTrailingSeparator(t.MinibildeMappe);
        // Here and in the scan call, -1 stands for yes and 0 for no.
        info.Rekursiv = bUndermapper ? -1 : 0;
        QString liste;
        // The timer runs only while the scan works. An exception skips the stop below, which is
        // why the catch stops it as well.
        sokeboks_->tmrSeek().start();
        MinibildeSkann(sMappe, info, liste, bAlle ? -1 : 0);
        sokeboks_->tmrSeek().stop();
        zqbRoter_->IconFromPNG(t.ResMappe + QStringLiteral("Roter00.png"), 32);

        // Empty folders count as a find too. With 0 thumbnails and 3 empty folders, the first line
        // says no thumbnails were found, the second says "Fant 3 tomme mapper.", and the question
        // is still asked.
        const bool funnet = info.Minibilder + info.TommeMapper > 0;
        const QString linje1 =
            !funnet ? QStringLiteral("Fant ingen overflødige elementer.")
                    : Funnet(info.Minibilder, QStringLiteral("Fant ingen overflødige thumbnails."),
                             QStringLiteral("Fant 1 overflødig thumbnail."),
                             QStringLiteral(" overflødige thumbnails på til sammen ") +
                                 FormatByteSize(info.Storrelse));
        if (!funnet) {
            platform::MsgBox(linje1, platform::vbInformation, {}, this);
            return;
        }
        QString linje2;
        QString rad;
        if (!bAlle) {
            linje2 = Funnet(info.TommeMapper, QStringLiteral("Fant ingen tomme mapper."),
                            QStringLiteral("Fant 1 tom mappe."), QStringLiteral(" tomme mapper."));
            rad = QStringLiteral("\nOverflødige elementene bør slettes for å øke lesehastigheten.");
        }
        const QString sporsmal =
            linje1 + u'\n' + linje2 + u'\n' + rad + QStringLiteral("\n\nTrykk OK om du vil slette nå.");
        if (platform::MsgBox(sporsmal, platform::vbInformation | platform::vbOKCancel, {}, this) ==
            platform::vbOK)
            DeleteFiles(liste, -1, -1);
    } catch (const platform::VbError& feil) {
        sokeboks_->tmrSeek().stop();
        FeilRegistrer(objectName(), QStringLiteral("mnuVerktoyFinnZOLK_Click"), feil);
    }
}

} // namespace brisna
