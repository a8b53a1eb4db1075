// The file commands of the main window: the File menu (opening, renaming, deleting and
// inspecting the tree's folder or the active list's marked rows, whichever pane has the
// focus), the Edit menu (cut, copy and paste of files and folders through the clipboard's
// file list, shared with the desktop's file managers, the copy and move dialog, and
// marking), the list menu's commands, and the selection tool box, which empties and thins out
// a hand-filled list, opens and saves selection lists and turns the full paths on or off
// (files on disk are never touched).
#include "brisna/main/Filkommandoer.h"
#include "brisna/main/Fargetema.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modClipboard.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/main/Hovedmenyer.h"
#include "brisna/main/Knappebredde.h"
#include "brisna/main/Listetyper.h"
#include "brisna/main/Oppdateringspause.h"
#include "brisna/main/Utvalgknapper.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include "platform/files/Paths.h"
#include "platform/files/ShellFileOperation.h"
#include "platform/files/Volumes.h"
#include "platform/system/Process.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timeglass.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace brisna {

namespace {

// Above this many marked files, Open asks before it starts them all.
constexpr int ApneUtenSporsmal = 15;

// The volume is looked up in the current VolumeModel, and any drive type other than Fixed gives
// false. SlettSporsmal and mnuFilSlett_Click use the answer to decide who asks before a deletion.
bool ErPaFastDisk(const QString& sti)
{
    return platform::VolumeModel::current().volumeOf(sti).type == platform::DriveType::Fixed;
}

// The tree's folder is one to cut or copy when it is a folder below a volume's root.
bool TreMappeValgt(const zqTree* tre)
{
    const QString sti = tre->Path();
    // An empty path means there is no folder to take, and the computer root and the volumes' roots
    // are refused too. mnuRediger_Click uses this to turn cut, copy, copy to and move to on for
    // the tree.
    return !sti.isEmpty() && sti != listetype::Datamaskin && !platform::VolumeModel::current().isRoot(sti);
}

// Files are pasted into a folder of the disk only: the computer root ("r1"), which lists
// the volumes, is none.
bool ErMappesti(const QString& sMappe)
{
    return sMappe.startsWith(u'/');
}

// True for a row that holds a folder. The empty path and "-1" are sorted out first, so ErMappe is
// asked only about a real row's path.
bool ErMappeRad(const QString& sti)
{
    return !sti.isEmpty() && sti != QStringLiteral("-1") && ErMappe(sti);
}

// Above this many rows left, a list thinned out is listed again in one go.
constexpr int ListesPaNytt = 400;

// One button of the selection tool box. The texts are UTF-8 and go through QString::fromUtf8
// before they reach the button.
struct Utvalgknapp {
    // The button's place in zqbUtvalg_ and in Utvalgbilder, not its place on the screen: "Åpne"
    // stands first but has index 2, and so gets "Utvalg_b.png".
    int indeks;
    // zqbUtvalg_ButtonClick chooses the action by comparing this text, so a tag changed here must
    // be changed there as well.
    const char* tag;
    const char* tekst;
    const char* tips;
};

// The buttons in the order they stand, left to right.
const Utvalgknapp Utvalgknapper[5] = {
    {2, "utvalg open", "Åpne", "Åpne en utvalgsliste"},
    {3, "utvalg save", "Lagre", "Lagre som utvalgliste"},
    {1, "fjernutvalg", "Fjern", "Fjern merkede linjer fra listen (filer slettes ikke)"},
    {0, "tomutvalg", "Tøm", "Tøm listen (filer slettes ikke)"},
    {4, "sti", "Skjul sti", "Skjul eller vis stien i filnavnet"},
};

// The buttons' pictures, by index.
const char* const Utvalgbilder[5] = {"Remove.png", "UtvalgFjernRad.png", "Utvalg_b.png", "FileSave.png",
                                     "Path.png"};

// Height of the buttons and the gap between them, in the coordinates LagUtvalgboks gives to
// setGeometry.
constexpr int Knappehoyde = 22;
constexpr int Mellomrom = 2;

} // namespace

// Keeps references to the window, the menus and the host, so these must outlive this object. Only
// the tool box is built here; the menus are made and connected by LagFilmeny, LagRedigermeny and
// KobleMusmeny, which are called separately.
Filkommandoer::Filkommandoer(iHovedvindu& hoved, iHovedmenyer& menyer, iVert& vert, QWidget* shbToolbox2,
                             zqProgress* pgrFane)
    : hoved_(hoved), menyer_(menyer), vert_(vert), pgrFane_(pgrFane)
{
    LagUtvalgboks(shbToolbox2);
}

Filkommandoer::~Filkommandoer() = default;

// The window the commands' dialogs and file operations belong to.
QWidget* Filkommandoer::Eier() const
{
    return hoved_.Eier();
}

// Fills the File menu. Everything is inserted in front of mnuFilAvslutt, so the order of the calls
// below is the order in the menu, and the exit item stays after them all.
void Filkommandoer::LagFilmeny(QMenu* mnuFil, QAction* mnuFilAvslutt)
{
    // Makes one item, names it, puts it in the menu and connects its command. The name matters:
    // mnuFil_Click finds the items again through menyer_.Meny with the same text. The action is
    // returned so that the caller can hide it.
    const auto punkt = [this, mnuFil, mnuFilAvslutt](const char* navn, const char* tekst,
                                                     const std::function<void()>& kommando) {
        QAction* a = new QAction(QString::fromUtf8(tekst), mnuFil);
        a->setObjectName(QString::fromUtf8(navn));
        mnuFil->insertAction(mnuFilAvslutt, a);
        menyer_.Koble(a, kommando);
        return a;
    };
    const auto skille = [mnuFil, mnuFilAvslutt] { mnuFil->insertSeparator(mnuFilAvslutt); };
    // Starts hidden, like "Rediger" and "Åpne i Ulvar" below; mnuFil_Click does not touch these
    // three when the menu opens.
    punkt("mnuFilVisIkoner", "Vis ikoner", [this] { mnuFilVisIkoner_Click(); })->setVisible(false);
    punkt("mnuFilRediger", "Rediger", [this] { Rediger(hoved_.AktivListe()->GetFile()); })->setVisible(false);
    punkt("mnuFilApne", "Å&pne", [this] { mnuFilApne_Click(); });
    punkt("mnuFilApneI", "Åpne i...", [this] { mnuFilApneI_Click(); });
    punkt("mnuFilApneUlvar", "Åpne i &Ulvar", [this] { mnuFilApneUlvar_Click(); })->setVisible(false);
    skille();
    punkt("mnuFilSlett", "&Slett...", [this] { mnuFilSlett_Click(); });
    punkt("mnuFilEndre", "En&dre navn", [this] { mnuFilEndre_Click(); });
    punkt("mnuFilNyMappe", "&Ny mappe", [this] {
        try {
            hoved_.Mappetre()->CreateNewFolder();
        } catch (const platform::VbError&) {
            // A folder that cannot be made leaves the tree as it was.
        }
    });
    skille();
    auto* bakgrunn = new QMenu(QStringLiteral("Skrivebords&bakgrunn"), mnuFil);
    bakgrunn->setObjectName(QStringLiteral("mnuFilBakgrunnDrop"));
    mnuFil->insertMenu(mnuFilAvslutt, bakgrunn);
    bakgrunn->menuAction()->setObjectName(QStringLiteral("mnuFilBakgrunn"));
    for (const auto& [navn, tekst] : {std::pair{"mnuFilBrukBilde", "&Bruk avmerket bilde"},
                                      std::pair{"mnuFilFjernBilde", "&Fjern eksisterende bilde"}}) {
        QAction* a = bakgrunn->addAction(QString::fromUtf8(tekst));
        a->setObjectName(QString::fromUtf8(navn));
        menyer_.Koble(a, {});
    }
    punkt("mnuFilRapport", "&Utskrift av gjeldende mappe...", {});
    punkt("mnuFilEgenskaper", "&Egenskaper...", [this] { mnuFilEgenskaper_Click(); });
    skille();
    // The items' state depends on focus and marking, which change between openings, so it is
    // worked out anew each time the menu is about to show.
    connect(mnuFil, &QMenu::aboutToShow, this, &Filkommandoer::mnuFil_Click);
}

// Sets rename, delete and "Åpne i..." for the pane in focus. All three are turned off first, so a
// case that no branch below covers leaves them off. Fokuskontroll 1 is the tree and 2 is the list;
// with 2, 40 files and 3 marked, rename and delete come on.
void Filkommandoer::mnuFil_Click()
{
    const BrisnaTilstand& t = Tilstand();
    QAction* endre = menyer_.Meny("mnuFilEndre");
    QAction* slett = menyer_.Meny("mnuFilSlett");
    QAction* apneI = menyer_.Meny("mnuFilApneI");
    Styr(endre, false);
    Styr(slett, false);
    Styr(apneI, false);
    const QString tre = hoved_.Mappetre()->Path();
    // An empty path counts as a root here, so a tree without a chosen folder offers neither rename
    // nor delete.
    const bool treRot =
        tre.isEmpty() || tre == QStringLiteral("r1") || platform::VolumeModel::current().isRoot(tre);
    if (t.Fokuskontroll == 1 && !treRot) {
        Styr(endre, true);
        Styr(slett, true);
    } else if (t.Fokuskontroll == 2 && t.AntallFiler > 0 && t.AntallMerket > 0) {
        // The list's rename is the mass rename window's.
        Styr(endre, true);
        Styr(slett, true);
        const QString fil = hoved_.AktivListe()->GetFile();
        // "Åpne i..." needs a row that is a file and not a program. The extension is compared with
        // "EXE", without a dot and in capitals, so this relies on FinnFilendelsen giving it in
        // that form.
        Styr(apneI, !fil.isEmpty() && fil != QStringLiteral("-1") && !ErMappe(fil) &&
                        FinnFilendelsen(fil) != QStringLiteral("EXE"));
    }
    Styr(menyer_.Meny("mnuFilEgenskaper"), true);
}

// Opens the marked rows one by one with ApneFil. With 15 files they start at once; with 16 the
// question comes first.
void Filkommandoer::mnuFilApne_Click()
{
    const QStringList filer = MerkedeFiler();
    const qsizetype n = filer.size();
    if (n > ApneUtenSporsmal) {
        const QString sporsmal =
            QStringLiteral("Hvis du velger å utføre Åpne på ") + QString::number(n) +
            QStringLiteral(" elementer samtidig,") + u'\n' +
            QStringLiteral("kan dette ta lang tid, og gjøre at datamaskinen svarer tregt.") + u'\n' + u'\n' +
            QStringLiteral("Vil du fortsette?");
        // Any answer but Yes returns before the first file is started.
        if (platform::MsgBox(sporsmal, platform::vbExclamation | platform::vbYesNo, {}, Eier()) !=
            platform::vbYes)
            return;
    }
    // The first ApneFil that returns false ends the loop, so the remaining files are not tried;
    // those already started are left running.
    for (const QString& fil : filer)
        if (!ApneFil(Eier(), StiUtenFilnavn(fil), FinnFilnavn(fil), false))
            break;
}

// Works on the list's current row, not on all the marked ones. The last argument to ApneFil is
// true here and false in mnuFilApne_Click, and that is what separates the two commands. Without
// both a name and a folder nothing happens.
void Filkommandoer::mnuFilApneI_Click()
{
    zqFileList* liste = hoved_.AktivListe();
    const QString navn = liste->GetFileName();
    const QString mappe = liste->GetFilePath();
    if (!navn.isEmpty() && !mappe.isEmpty())
        ApneFil(Eier(), mappe, navn, true);
}

// Starts the suite's program Ulvar as a separate process with the current row's path as its
// argument.
void Filkommandoer::mnuFilApneUlvar_Click()
{
    try {
        platform::StartDetached(platform::SuiteProgramPath(QStringLiteral("Ulvar")),
                                {hoved_.AktivListe()->GetFile()});
    } catch (const platform::VbError& feil) {
        // 53 is Visual Basic's number for "File not found": the program is not there, which the
        // user is told in plain words. Other errors go to FeilRegistrer.
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke programmet Ulvar."), platform::vbExclamation, {},
                             Eier());
        else
            FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFilApneUlvar_Click"), feil);
    }
}

void Filkommandoer::mnuFilVisIkoner_Click()
{
    Vinduer().Ikonviser.apne(hoved_);
}

// The marked rows' properties, or the tree's folder as the tree shows it now.
void Filkommandoer::mnuFilEgenskaper_Click()
{
    const BrisnaTilstand& t = Tilstand();
    const Vindusapner& apner = Vinduer().Egenskaper;
    try {
        const QString tre = hoved_.Mappetre()->Path();
        const bool treRot = tre == QStringLiteral("r1") || platform::VolumeModel::current().isRoot(tre);
        // mnuMusEgenskaper_Click sets EgenskaperForListe just before it calls this method; the
        // flag is read here and not cleared. The computer root and the volumes' roots also get the
        // program's own window, while a folder below them goes to ShowFileProperties.
        if (t.EgenskaperForListe || treRot) {
            apner.apne(hoved_);
            return;
        }
        ShowFileProperties(tre, Eier());
    } catch (const platform::VbError&) {
        // A window that cannot show leaves nothing to undo.
    }
}

// In the tree the chosen folder is renamed by the tree itself. In the list the mass rename window
// opens, even for a single row, unless files and folders are marked together.
void Filkommandoer::mnuFilEndre_Click()
{
    const BrisnaTilstand& t = Tilstand();
    try {
        if (t.Fokuskontroll == 1) {
            hoved_.Mappetre()->RenameSelectedFolder();
        } else if (t.Fokuskontroll == 2) {
            if (IsFileAndFolderSelected()) {
                platform::MsgBox(
                    QStringLiteral("Du kan ikke blande filer og mapper i masseendrings-modulen."),
                    platform::vbExclamation, {}, Eier());
                return;
            }
            Vinduer().Masseomdoping.apne(hoved_);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFilEndre_Click"), feil);
    }
}

// True when the marked rows hold at least one file and at least one folder. Rows are counted from
// 1. With a file, a file and a folder marked, the answer comes at the third marked row, and the
// rest of the list is not read.
bool Filkommandoer::IsFileAndFolderSelected()
{
    zqFileList* liste = hoved_.AktivListe();
    // A single marked row cannot be a mixture, so the walk through the list is spared.
    if (liste->GetSelectedCount() <= 1)
        return false;
    bool mappe = false;
    bool fil = false;
    const qint32 antall = liste->GetCount();
    for (qint32 i = 1; i <= antall; ++i) {
        if (!liste->IsSelected(i))
            continue;
        try {
            (ErMappe(liste->GetFile(i)) ? mappe : fil) = true;
        } catch (const platform::VbError&) {
            // A row whose kind cannot be found out counts as both, which makes the result true and
            // keeps the mass rename window closed.
            mappe = true;
            fil = true;
        }
        if (mappe && fil)
            return true;
    }
    return false;
}

// Off a fixed disk the platform's own question at the deletion is the only confirmation.
SlettSvar Filkommandoer::SlettSporsmal(const QString& sSti, const SlettForesporsel& foresporsel)
{
    // The answer is yes without opening the program's own dialog. The other two choices stay off,
    // so the deletion is asked to neither skip its confirmation nor be permanent.
    if (!ErPaFastDisk(sSti))
        return SlettSvar{true, false, false};
    return Vinduer().Slett.apne(hoved_, foresporsel);
}

// Asks through SlettSporsmal and deletes only when the answer's OK is set. The tree deletes its
// chosen folder itself; the list's marked rows go through SlettFilerStart. With the focus
// elsewhere, or nothing marked, it returns without asking.
void Filkommandoer::mnuFilSlett_Click()
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (t.Fokuskontroll == 1) {
            const QString mappe = hoved_.Mappetre()->Path();
            const SlettSvar svar = SlettSporsmal(mappe, {FinnMappenavn(mappe), 1});
            if (svar.OK)
                hoved_.Mappetre()->DeleteSelectedFolder(svar.UtenBekreftelse, svar.Permanent);
            return;
        }
        if (t.Fokuskontroll != 2)
            return;
        zqFileList* liste = hoved_.AktivListe();
        const QStringList filer = MerkedeFiler();
        if (filer.isEmpty())
            return;
        // SlettSporsmal judges the disk by one path. In a folder listing the list's own folder
        // speaks for all the rows.
        QString sti = liste->Path();
        if (t.ListeType != QStringLiteral("filer")) {
            // In other lists the rows can come from different disks, so the first one off a fixed
            // disk is chosen. With three rows and the second on a removable disk, sti becomes the
            // second; if all are on fixed disks, it is the first.
            const auto utenfor =
                std::find_if(filer.begin(), filer.end(), [](const QString& f) { return !ErPaFastDisk(f); });
            sti = utenfor != filer.end() ? *utenfor : filer.first();
        }
        // One row is shown by its name, several by their number: 7 rows give the text "7" and the
        // count 7.
        const SlettSvar svar =
            SlettSporsmal(sti, {filer.size() == 1 ? liste->GetFileName() : QString::number(filer.size()),
                                qint32(filer.size())});
        // SlettFilerStart takes its two choices as Visual Basic truth values, where -1 is true and
        // 0 is false.
        if (svar.OK)
            SlettFilerStart(svar.UtenBekreftelse ? -1 : 0, svar.Permanent ? -1 : 0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuFilSlett_Click"), feil);
    }
}

// Deletes the marked rows' files and brings the window up to date afterwards. It does no asking of
// its own; mnuFilSlett_Click has done that before the call.
void Filkommandoer::SlettFilerStart(qint16 bUtenBekreftelse, qint16 bPermanent)
{
    BrisnaTilstand& t = Tilstand();
    try {
        zqFileList* liste = hoved_.AktivListe();
        {
            // The pause lasts to the end of this inner block, which covers both the deletion and
            // SjekkListe. It must be over before the counts and the free space are refreshed
            // below, so keep those calls outside the braces.
            Oppdateringspause<zqFileList, zqTree> pause(vert_.Husholdningstimer(), liste, hoved_.Mappetre());
            QString filer;
            liste->GetSelectedFilesString(filer);
            DeleteFiles(filer, bUtenBekreftelse, bPermanent, Eier());
            hoved_.SjekkListe(-1);
        }
        vert_.Merket();
        vert_.KatalogInnhold();
        vert_.GetDiskSpaceInfo();
        hoved_.KnappeStyring();
        // The row that was active may be among the deleted ones. The shared state is therefore set
        // back to row 1 and to the name the list gives now, and the preview is emptied.
        t.AktivIndeks = 1;
        t.AktivFil = liste->GetFileName();
        hoved_.ForhandsvisningTom();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("SlettFilerStart"), feil);
    }
}

// Clears the list's marking, unless the window is hidden or IkkeAvmerk is set.
void Filkommandoer::Avmerk()
{
    BrisnaTilstand& t = Tilstand();
    if (Eier()->isVisible() && !t.IkkeAvmerk) {
        hoved_.AktivListe()->ListSelectClear();
        vert_.Merket();
    }
    // The flag holds for one call only: it is reset whether or not it stopped the clearing, so the
    // next call clears again unless someone sets it anew.
    t.IkkeAvmerk = false;
}

// Builds the Edit menu. An item's place in tekster is its command number in mnuRedigerDrop_Click
// and the number in its object name, and the separators use up 3 and 6. A new item in the middle
// would shift the numbers used by mnuRediger_Click, KobleMusmeny and the shortcut below.
void Filkommandoer::LagRedigermeny(QMenuBar* menylinje, QMenu* mnuFil)
{
    mnuRediger_ = new QMenu(QStringLiteral("&Rediger"), Eier());
    mnuRediger_->setObjectName(QStringLiteral("mnuRediger"));
    // The menu stands right after "&Fil", before whichever menu follows it now.
    const QList<QAction*> menyer = menylinje->actions();
    // indexOf gives -1 when the File menu is not in the bar. In that case, or when the File menu
    // stands last, the Edit menu is added at the end. With File at 0 and three menus, it goes in
    // front of the menu at 1.
    const qsizetype fil = menyer.indexOf(mnuFil->menuAction());
    if (fil >= 0 && fil + 1 < menyer.size())
        menylinje->insertMenu(menyer.at(fil + 1), mnuRediger_);
    else
        menylinje->addMenu(mnuRediger_);
    const char* tekster[] = {
        "Klipp &ut", "&Kopier",   "&Lim inn",         "-", "K&opier til mappe...", "&Flytt til mappe...",
        "-",         "&Merk alt", "&Inverter merking"};
    // The limit must match the number of texts in tekster, separators included.
    for (int i = 0; i < 9; ++i) {
        const QString tekst = QString::fromUtf8(tekster[i]);
        QAction* punkt =
            tekst == QStringLiteral("-") ? mnuRediger_->addSeparator() : mnuRediger_->addAction(tekst);
        punkt->setObjectName(QStringLiteral("mnuRedigerDrop(%1)").arg(i));
        // Separators get a name, so the numbering stays whole, but no command.
        if (tekst == QStringLiteral("-"))
            continue;
        menyer_.Koble(punkt, [this, i] { mnuRedigerDrop_Click(i); });
    }
    menyer_.Meny("mnuRedigerDrop(7)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(mnuRediger_, &QMenu::aboutToShow, this, &Filkommandoer::mnuRediger_Click);
}

// Turns a paste item on or off and shows the number of files on the clipboard: 1 gives "(1
// element)", 3 gives "(3 elementer)". Both the Edit menu and the list menu use it.
void Filkommandoer::LimInnStyring(QAction* punkt)
{
    // The item and its text are reset first, since the number from an earlier opening would
    // otherwise remain when the clipboard no longer holds files.
    Styr(punkt, false);
    punkt->setText(QStringLiteral("&Lim inn"));
    QString filer;
    const qint32 n = ClipboardPasteFiles(filer);
    if (n <= 0)
        return;
    punkt->setText(QStringLiteral("&Lim inn  (") + QString::number(n) +
                   (n == 1 ? QStringLiteral(" element)") : QStringLiteral(" elementer)")));
    const QString mal = LimInnMal();
    // An empty target is accepted because a list that is not a folder listing takes the files as
    // rows and needs no folder. A target that is given must be a folder path, so the computer root
    // turns the item off.
    Styr(punkt, mal.isEmpty() || ErMappesti(LimInnMappe(mal)));
}

// The folder a paste starts from: the tree's folder, or the folder the list shows. Empty means
// there is no folder, as in a search or selection tab.
QString Filkommandoer::LimInnMal()
{
    const BrisnaTilstand& t = Tilstand();
    if (t.Fokuskontroll == 1)
        return hoved_.Mappetre()->Path();
    if (t.Fokuskontroll == 2 && t.ListeType == listetype::Filer)
        return hoved_.AktivListe()->Path();
    return {};
}

// The folder the files really land in. When the list has the focus and its current row is a
// folder, that folder wins over sMaal: in a listing of /home/a with the row /home/a/b current, the
// result is /home/a/b/. The separator at the end is always added, and CopyBufferPaste counts on it
// when it compares folders.
QString Filkommandoer::LimInnMappe(const QString& sMaal)
{
    if (Tilstand().Fokuskontroll == 2) {
        const QString gjeldende = hoved_.AktivListe()->GetFile();
        if (!gjeldende.isEmpty() && gjeldende != QStringLiteral("-1") && ErMappe(gjeldende))
            return platform::WithTrailingSeparator(gjeldende);
    }
    return platform::WithTrailingSeparator(sMaal);
}

// Runs each time the Edit menu opens. Everything is turned off first and then on again by the
// state, so an item that no rule covers stays off.
void Filkommandoer::mnuRediger_Click()
{
    const BrisnaTilstand& t = Tilstand();
    for (QAction* punkt : mnuRediger_->actions())
        if (!punkt->isSeparator())
            Styr(punkt, false);
    // Marking needs only rows in the list, whichever pane has the focus.
    Styr(menyer_.Meny("mnuRedigerDrop(7)"), t.AntallFiler > 0);
    Styr(menyer_.Meny("mnuRedigerDrop(8)"), t.AntallFiler > 0);
    LimInnStyring(menyer_.Meny("mnuRedigerDrop(2)"));
    // Cut, copy, copy to and move to share one condition: a usable folder in the tree, or at least
    // one marked row in the list.
    const bool valgt = (t.Fokuskontroll == 1 && TreMappeValgt(hoved_.Mappetre())) ||
                       (t.Fokuskontroll == 2 && t.AntallMerket > 0);
    for (const char* navn :
         {"mnuRedigerDrop(0)", "mnuRedigerDrop(1)", "mnuRedigerDrop(4)", "mnuRedigerDrop(5)"})
        Styr(menyer_.Meny(navn), valgt);
}

// Runs an Edit menu command by its number in LagRedigermeny. The list menu calls it too, with 0,
// 1, 2, 4 and 5, so a number must keep its meaning for both menus.
void Filkommandoer::mnuRedigerDrop_Click(int Index)
{
    BrisnaTilstand& t = Tilstand();
    // Lives until the method returns, so the hourglass covers the whole command.
    platform::Timeglass timeglass;
    try {
        const bool tre = t.Fokuskontroll == 1;
        const bool liste = t.Fokuskontroll == 2;
        switch (Index) {
        case 0:
        case 1:
            if (!tre && !liste)
                return;
            CopyBufferFill(tre, Index == 0);
            break;
        case 2:
            // Paste has three ways: into the tree's folder, into the folder the list shows, or as
            // new rows in a list that shows no folder.
            if (tre) {
                // CopyBufferPaste takes a reference and rewrites it to the folder it used, so it
                // is given a local copy.
                QString maal = hoved_.Mappetre()->Path();
                CopyBufferPaste(maal);
            } else if (liste && t.ListeType == listetype::Filer) {
                QString maal = hoved_.AktivListe()->Path();
                CopyBufferPaste(maal);
            } else if (liste) {
                LimInnRader();
            }
            break;
        case 4:
        case 5:
            if (!tre && !liste)
                return;
            // The order holds the paths, whether they are to be moved (number 5) and whether they
            // come from the tree. The tree gives a single path, the list all its marked rows.
            Vinduer().KopierFlytt.apne(
                hoved_, KopiBestilling{tre ? QStringList{hoved_.Mappetre()->Path()} : MerkedeFiler(),
                                       Index == 5, tre});
            break;
        case 7:
            mnuMusMerk(false);
            break;
        case 8:
            mnuMusMerk(true);
            break;
        default:
            break;
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuRedigerDrop_Click"), feil);
    }
}

QStringList Filkommandoer::MerkedeFiler() const
{
    QStringList filer;
    // Without an active list the result is simply empty.
    if (zqFileList* liste = hoved_.AktivListe())
        liste->GetSelectedFilesCollection(filer);
    return filer;
}

// Empties the clipboard together with this object's own memory of what was cut or copied. The
// three belong together: KopierteMapper and KopiKildemappe describe the files last put on the
// clipboard from here.
void Filkommandoer::CopyBufferClear()
{
    KopierteMapper.clear();
    ClipboardClear();
    KopiKildemappe.clear();
}

// Puts the tree's folder or the marked rows on the clipboard, marked as cut when bFlytt is true.
// The old content is cleared first, so the clipboard ends up empty when there turns out to be
// nothing to take.
void Filkommandoer::CopyBufferFill(bool bTre, bool bFlytt)
{
    CopyBufferClear();
    if (bTre) {
        const QString mappe = hoved_.Mappetre()->Path();
        if (!ErMappe(mappe))
            return;
        // Remembered so that CopyBufferPaste can take the folder's node out of the tree after a
        // move.
        KopierteMapper << mappe;
        KopiKildemappe = mappe;
        ClipboardCopyFiles({mappe}, bFlytt);
        return;
    }
    const QStringList filer = MerkedeFiler();
    if (filer.isEmpty())
        return;
    ClipboardCopyFiles(filer, bFlytt);
    // Only a folder listing has one source folder. Rows in other lists can come from many, so
    // KopiKildemappe stays empty for them.
    if (Tilstand().ListeType == listetype::Filer)
        KopiKildemappe = hoved_.AktivListe()->Path();
}

// The files move only when the clipboard itself marks them as cut: whoever put them
// there last decides, so files copied in another program are never moved because of an
// earlier cut made here.
void Filkommandoer::CopyBufferPaste(QString& sMaal)
{
    try {
        QString liste;
        bool flytt = false;
        // Fills both the file list and the cut mark; with no files on the clipboard there is
        // nothing to do.
        if (ClipboardPasteFiles(liste, &flytt) <= 0)
            return;
        // The caller's variable now holds the real target folder, which may be the current folder
        // row instead of the one passed in.
        sMaal = LimInnMappe(sMaal);
        if (!ErMappesti(sMaal))
            return;
        platform::ShellOperation operasjon;
        operasjon.owner = Eier();
        operasjon.function = flytt ? platform::ShellFunction::Move : platform::ShellFunction::Copy;
        operasjon.from = platform::SplitFileList(liste);
        operasjon.to = sMaal;
        // Pasting into the folder the files came from would make each copy collide with its
        // original. With source /home/a and target /home/a/, both keys are the same once the
        // separator is added, and the operation is told to give the copies new names.
        if (!KopiKildemappe.isEmpty() &&
            platform::PathKey(sMaal) == platform::PathKey(platform::WithTrailingSeparator(KopiKildemappe)))
            operasjon.flags |= platform::FOF_RENAMEONCOLLISION;
        platform::ShellResult resultat;
        {
            // Updating is paused during the file operation only; the block ends before the tree's
            // nodes are changed below.
            Oppdateringspause<zqFileList, zqTree> pause(vert_.Husholdningstimer(), hoved_.AktivListe());
            resultat = platform::ShellFileOperation(operasjon);
        }
        // After a copy the clipboard is kept, so the same files can be pasted again. It is also
        // kept after a move that did not succeed.
        if (resultat.result != 0 || !flytt)
            return;
        // Another program may have filled the clipboard since the cut was made here. A node is
        // therefore removed only if its folder was among the paths just moved.
        for (const QString& mappe : std::as_const(KopierteMapper))
            if (operasjon.from.contains(mappe))
                hoved_.Mappetre()->RemoveNode(mappe);
        // The moved files no longer lie at the old paths, so the clipboard must not offer them
        // again.
        CopyBufferClear();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("General_CopyBufferPaste"), feil);
    }
}

// A search or selection tab takes the clipboard's files as rows; nothing is copied.
void Filkommandoer::LimInnRader()
{
    QString liste;
    if (ClipboardPasteFiles(liste) <= 0)
        return;
    const QStringList stier = platform::SplitFileList(liste);
    zqFileList* aktiv = hoved_.AktivListe();
    pgrFane_->setValue(0);
    // The bar runs from 0 to the number of paths, and i + 1 brings it to the end: three paths give
    // 1, 2 and 3.
    pgrFane_->setMaxValue(qint32(stier.size()));
    pgrFane_->show();
    for (qsizetype i = 0; i < stier.size(); ++i) {
        aktiv->AddFile(stier.at(i), 0, false);
        pgrFane_->setValue(qint32(i + 1));
    }
    pgrFane_->hide();
    // The list is refreshed once, after the last row, rather than for each one.
    aktiv->Refresh();
    vert_.KatalogInnhold();
}

// Gives the list menu's items their commands, many of them shared with the File and Edit menus.
// The items are looked up by name, so the menu must be built before this is called, with
// mnuMusSorterDrop and mnuMusTypeDrop under the main window.
void Filkommandoer::KobleMusmeny()
{
    const auto koble = [this](const char* navn, const std::function<void()>& kommando) {
        menyer_.Koble(menyer_.Meny(navn), kommando);
    };
    koble("mnuUtforskerMeny", [this] { mnuUtforskerMeny_Click(); });
    koble("mnuMusAvspill", [this] { NyttFilmVindu(hoved_); });
    koble("mnuMusVisIconer", [this] { mnuFilVisIkoner_Click(); });
    koble("mnuMusRediger", [this] { Rediger(hoved_.AktivListe()->GetFile()); });
    koble("mnuMusApneUlvar", [this] { mnuFilApneUlvar_Click(); });
    koble("mnuMusApne", [this] { mnuFilApne_Click(); });
    koble("mnuMusApneI", [this] { mnuFilApneI_Click(); });
    koble("mnuMusMerkAlt", [this] { mnuMusMerk(false); });
    koble("mnuMusMerkMotsatt", [this] { mnuMusMerk(true); });
    // This item is cut to the clipboard, number 0 in the Edit menu; moving through the dialog is
    // mnuMusFlyttTil with number 5.
    koble("mnuMusFlytt", [this] { mnuRedigerDrop_Click(0); });
    koble("mnuMusKopier", [this] { mnuRedigerDrop_Click(1); });
    koble("mnuMusLimInn", [this] { mnuMusLimInn_Click(); });
    koble("mnuMusKopierTil", [this] { mnuRedigerDrop_Click(4); });
    koble("mnuMusFlyttTil", [this] { mnuRedigerDrop_Click(5); });
    koble("mnuMusKopiertilutvalg", [this] { mnuMusKopiertilutvalg_Click(); });
    koble("mnuMusZip", [this] { mnuMusZip_Click(); });
    koble("mnuMusMail", [this] { mnuMusMail_Click(); });
    koble("mnuMusSlett", [this] { mnuFilSlett_Click(); });
    koble("mnuMusEndre", [this] { mnuFilEndre_Click(); });
    koble("mnuMusOppdater", [this] { vert_.mnuVisOppdater_Click(); });
    koble("mnuMusEgenskaper", [this] { mnuMusEgenskaper_Click(); });
    // A submenu opens once its items have their commands; its own item runs nothing.
    menyer_.Koble(menyer_.Meny("mnuMusSorter"), [] {});
    menyer_.Koble(menyer_.Meny("mnuMusType"), [] {});
    const QList<QAction*> sorter = Eier()->findChild<QMenu*>(QStringLiteral("mnuMusSorterDrop"))->actions();
    // An item's place in the sort menu is the column number sent to the list, so the two orders
    // must agree.
    for (int i = 0; i < int(sorter.size()); ++i)
        menyer_.Koble(sorter.at(i), [this, i] { hoved_.AktivListe()->SortColumn2(qint16(i), 0); });
    const QList<QAction*> innhold = Eier()->findChild<QMenu*>(QStringLiteral("mnuMusTypeDrop"))->actions();
    // Separators get no command but still count: with one at place 3, the next item sends 4.
    for (int i = 0; i < int(innhold.size()); ++i)
        if (!innhold.at(i)->isSeparator())
            menyer_.Koble(innhold.at(i), [this, i] { mnuMusTypeInnhold_Click(i); });
    // Opens the Zip window a moment after mnuMusZip_Click has started the timer, so that the menu
    // command has returned before the window comes up. It fires once for each start, and a new
    // start before it fires only begins the wait again.
    tmrOpenModalForm.setObjectName(QStringLiteral("tmrOpenModalForm"));
    tmrOpenModalForm.setSingleShot(true);
    tmrOpenModalForm.setInterval(10);
    connect(&tmrOpenModalForm, &QTimer::timeout, this,
            [this] { Vinduer().Zip.apne(hoved_, ZipBestilling{}); });
    connect(menyer_.PopupMeny(QStringLiteral("Mus")), &QMenu::aboutToShow, this,
            &Filkommandoer::mnuMus_Click);
}

// Prepares the list menu each time it opens. Unlike the File menu, "Åpne i..." here looks only at
// the current row, not at the focus or the number of marked rows.
void Filkommandoer::mnuMus_Click()
{
    QAction* limInn = menyer_.Meny("mnuMusLimInn");
    Styr(menyer_.Meny("mnuMusApneI"), false);
    const QString fil = hoved_.AktivListe()->GetFile();
    if (!fil.isEmpty() && fil != QStringLiteral("-1") && !ErMappe(fil) &&
        FinnFilendelsen(fil) != QStringLiteral("EXE"))
        Styr(menyer_.Meny("mnuMusApneI"), true);
    LimInnStyring(limInn);
    Styr(menyer_.Meny("mnuMusEgenskaper"), true);
}

void Filkommandoer::mnuUtforskerMeny_Click()
{
    // The pointer's place is on the screen, so it is converted to the main window's coordinates
    // before it is passed on together with that window.
    const QPoint punkt = Eier()->mapFromGlobal(QCursor::pos());
    DoExplorerMenu(Eier(), hoved_.AktivListe()->GetFile(), punkt.x(), punkt.y());
}

// Marks all the rows, or inverts the marking when bMotsatt is true. The list gets the focus first,
// and the count and the buttons, print included, are updated after the marking has changed.
void Filkommandoer::mnuMusMerk(bool bMotsatt)
{
    zqFileList* liste = hoved_.AktivListe();
    liste->hWnd()->setFocus();
    liste->ListSelectAll(bMotsatt);
    vert_.Merket();
    hoved_.KnappeStyring();
    SkrivUtKnappStyring(true);
}

void Filkommandoer::mnuMusLimInn_Click()
{
    // In a folder listing the paste starts from the list's own folder even if Fokuskontroll points
    // to the tree; command 2 would then have chosen the tree's folder. Other lists go through
    // command 2.
    if (Tilstand().ListeType == QStringLiteral("filer")) {
        QString maal = hoved_.AktivListe()->Path();
        CopyBufferPaste(maal);
    } else {
        mnuRedigerDrop_Click(2);
    }
}

void Filkommandoer::mnuMusTypeInnhold_Click(int Index)
{
    platform::Timeglass timeglass;
    vert_.EgenKolonneFyll(Index);
}

// Needs at least one row in the active list, marked or not. The window itself is opened by
// tmrOpenModalForm.
void Filkommandoer::mnuMusZip_Click()
{
    if (hoved_.AktivListe()->GetCount() <= 0) {
        platform::MsgBox(QStringLiteral("Det er ingen elementer å pakke i aktiv liste."),
                         platform::vbInformation, {}, Eier());
        return;
    }
    tmrOpenModalForm.start();
}

void Filkommandoer::mnuMusMail_Click()
{
    BrisnaTilstand& t = Tilstand();
    // The attachments are handed over through the shared state, since the mail window is only
    // given the main window. The old ones are cleared before the marked rows are collected.
    t.Vedlegg.clear();
    hoved_.AktivListe()->GetSelectedFilesCollection(t.Vedlegg);
    Vinduer().Mail.apne(hoved_);
}

void Filkommandoer::mnuMusKopiertilutvalg_Click()
{
    try {
        // The marked paths must be read before FaneNy makes a new tab, because MerkedeFiler asks
        // whichever list is active. For the same reason the list is fetched afterwards.
        const QStringList stier = MerkedeFiler();
        hoved_.FaneNy(2, QString(), true, false);
        zqFileList* liste = hoved_.AktivListe();
        pgrFane_->setValue(0);
        pgrFane_->setMaxValue(qint32(stier.size()));
        pgrFane_->show();
        for (qsizetype i = 0; i < stier.size(); ++i) {
            liste->AddFile(stier.at(i), 0, false);
            pgrFane_->setValue(qint32(i + 1));
        }
        pgrFane_->hide();
        liste->AutoColWidth();
        liste->Refresh();
        vert_.KatalogInnhold();
        hoved_.KnappeStyring();
    } catch (const platform::VbError& feil) {
        // An error in the middle of the loop would otherwise leave the progress bar standing.
        pgrFane_->hide();
        // Errors 53, Visual Basic's "File not found", and 35752 end the command quietly; other
        // errors are registered.
        if (feil.number() != 53 && feil.number() != 35752)
            FeilRegistrer(Eier()->objectName(), QStringLiteral("mnuMusKopierTilUtvalg_Click"), feil);
    }
}

void Filkommandoer::mnuMusEgenskaper_Click()
{
    const QString fil = hoved_.AktivListe()->GetFile();
    // A folder row gets the platform's properties. For anything else the flag must be set before
    // mnuFilEgenskaper_Click is called, since that method reads it to choose the list's window
    // over the tree's folder.
    if (ErMappeRad(fil)) {
        ShowFileProperties(fil, Eier());
        return;
    }
    Tilstand().EgenskaperForListe = true;
    mnuFilEgenskaper_Click();
}

// The five buttons stand side by side, all as wide as the widest caption with its picture
// (loaded with the other buttons' pictures) needs ("Skjul sti" and "Vis sti" take turns on the last one).
void Filkommandoer::LagUtvalgboks(QWidget* shbToolbox2)
{
    int bredde = 0;
    for (const Utvalgknapp& k : Utvalgknapper) {
        auto* knapp = new zqTButton(shbToolbox2);
        knapp->setObjectName(QStringLiteral("zqbUtvalg(%1)").arg(k.indeks));
        knapp->setTag(QString::fromUtf8(k.tag));
        knapp->setCaption(QString::fromUtf8(k.tekst));
        knapp->setzqToolTip(QString::fromUtf8(k.tips));
        knapp->setTransparentBG(true);
        // Stored by index, so the click handler and UtvalgknappBilder find the right button
        // although the table is in screen order.
        zqbUtvalg_[k.indeks] = knapp;
        connect(knapp, &zqTButton::Click, this, [this, i = k.indeks] { zqbUtvalg_ButtonClick(i); });
        // The width only grows as the loop goes on, so the buttons cannot be placed until all five
        // are measured; that is why the table is walked twice.
        bredde = std::max({bredde, Knappebredde(knapp, knapp->Caption(), true),
                           Knappebredde(knapp, QStringLiteral("Vis sti"), true)});
    }
    // With a width of 60 the buttons start at 4, 66, 128, 190 and 252: each step is the width plus
    // the gap.
    int x = 4;
    for (const Utvalgknapp& k : Utvalgknapper) {
        zqbUtvalg_[k.indeks]->setGeometry(x, 9, bredde, Knappehoyde);
        x += bredde + Mellomrom;
    }
}

// Loads the pictures for a set of five buttons ordered by index, as in Utvalgbilder. With
// iSokeboksen true, the buttons for emptying, saving and the path (0, 3 and 4) go without a
// picture, while removing and opening keep theirs.
void UtvalgknappBilder(zqTButton* const (&knapper)[5], bool iSokeboksen)
{
    // A button keeps the room of its last icon; a one-pixel clear one takes the picture's place.
    QImage tomt(1, 1, QImage::Format_ARGB32);
    // A new QImage of a given size has undefined pixels until it is filled.
    tomt.fill(Qt::transparent);
    for (int n = 0; n < 5; ++n) {
        const bool uten = iSokeboksen && (n == 0 || n == 3 || n == 4);
        knapper[n]->setIconDefault(uten ? tomt : QImage());
        // The file name is added straight onto ResMappe, which must therefore end with a
        // separator.
        knapper[n]->IconFromPNG(uten ? QString() : Tilstand().ResMappe + QString::fromUtf8(Utvalgbilder[n]));
        knapper[n]->Refresh();
    }
}

// Carries out a click in the tool box. The action is chosen by the button's tag; Index only finds
// the button.
void Filkommandoer::zqbUtvalg_ButtonClick(int Index)
{
    zqFileList* liste = hoved_.AktivListe();
    const QString tag = zqbUtvalg_[Index]->Tag();
    try {
        if (tag == QStringLiteral("tomutvalg")) {
            liste->hWnd()->setFocus();
            // An empty list returns before the question is asked, and any answer but Yes leaves
            // the rows alone.
            if (liste->GetCount() <= 0 ||
                platform::MsgBox(QStringLiteral("Vil du tømme denne listen? (slettes ikke fra disk)."),
                                 platform::vbQuestion | platform::vbYesNo, {}, Eier()) != platform::vbYes)
                return;
            liste->Clear();
            vert_.Merket();
            vert_.KatalogInnhold();
            hoved_.KnappeStyring();
        } else if (tag == QStringLiteral("fjernutvalg")) {
            liste->hWnd()->setFocus();
            // Read before the loop, since the number of marked rows falls as they are removed; the
            // progress text needs the total from the start.
            const qint32 merket = liste->GetSelectedCount();
            if (merket <= 0) {
                platform::MsgBox(QStringLiteral("Ingen linjer er merket !"), platform::vbInformation, {},
                                 Eier());
                return;
            }
            platform::Timeglass timeglass;
            qint32 fjernet = 0;
            // Goes from the last row to the first, because removing a row moves up the ones after
            // it. With rows 2 and 4 marked, 4 goes first and 2 still stands in its place; the
            // other way round, row 4 would have become row 3.
            for (qint32 i = liste->GetCount(); i >= 1; --i) {
                if (!liste->IsSelected(i))
                    continue;
                liste->RemoveFile(i, false);
                ++fjernet;
                QLabel* innhold = vert_.Innholdsfelt();
                innhold->setText(QStringLiteral("Fjerner ") + QString::number(fjernet) +
                                 QStringLiteral(" av ") + QString::number(merket));
                // The loop does not return to the event loop, so the text is painted at once to be
                // seen while it counts.
                innhold->repaint();
            }
            // Skipped when the last row is gone, as there is nothing left to select.
            if (liste->GetCount() > 0)
                liste->ListSelect(liste->GetSelectedIndex(), true);
            if (liste->GetCount() > ListesPaNytt)
                liste->Refresh();
            vert_.Merket();
            vert_.KatalogInnhold();
            hoved_.KnappeStyring();
        } else if (tag == QStringLiteral("utvalg open")) {
            Vinduer().Utvalgsliste.apne(hoved_);
        } else if (tag == QStringLiteral("utvalg save")) {
            UtvalgLagreSom();
        } else if (tag == QStringLiteral("sti")) {
            if (liste->GetCount() <= 0)
                return;
            platform::Timeglass timeglass;
            liste->setShowFullPath(!liste->ShowFullPath());
            vert_.Kolonnetilpasning();
            // Read after the switch, so the text tells what the next click will do: when full
            // paths are shown, it says "Skjul sti".
            zqbUtvalg_[4]->setCaption(liste->ShowFullPath() ? QStringLiteral("Skjul sti")
                                                            : QStringLiteral("Vis sti"));
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(Eier()->objectName(), QStringLiteral("zqbUtvalg_ButtonClick"), feil);
    }
}

// The save dialog of selection lists.
void Filkommandoer::UtvalgLagreSom()
{
    Vinduer().UtvalgLagre.apne(hoved_);
}

// Colours the tool box's buttons from the palette in force. The five pointers are set by the
// constructor, so this can be called at any time after it.
void Filkommandoer::Tema()
{
    for (zqTButton* knapp : zqbUtvalg_)
        TemaLitenKnapp(knapp, FargeTemaPalettet().TemaSmallButtonBackColor);
}

} // namespace brisna
