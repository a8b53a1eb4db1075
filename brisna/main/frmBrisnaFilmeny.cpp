// The File menu: opening, renaming, deleting and inspecting the tree's folder or the
// active list's marked rows, whichever pane has the focus.
#include "brisna/main/Oppdateringspause.h"
#include "brisna/main/frmBrisna.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "platform/files/Volumes.h"
#include "platform/system/Process.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace brisna {

namespace {

// Above this many marked files, Open asks before it starts them all.
constexpr int ApneUtenSporsmal = 15;

// Only the volume type Fixed counts, so a path on any other type of volume gives false. The delete
// command uses this both to decide whether to ask and to choose which marked file decides for the
// rest.
bool ErPaFastDisk(const QString& sti)
{
    return platform::VolumeModel::current().volumeOf(sti).type == platform::DriveType::Fixed;
}

} // namespace

// Every entry goes in just before mnuFilAvslutt_, so the order of the calls is the order in the
// menu and that action must exist before this runs. The object names set here are the strings that
// mnuFil_Click and the list's click handler pass to Meny.
void frmBrisna::LagFilmeny()
{
    const auto punkt = [this](const char* navn, const char* tekst, const std::function<void()>& kommando) {
        QAction* a = new QAction(QString::fromUtf8(tekst), mnuFil_);
        a->setObjectName(QString::fromUtf8(navn));
        mnuFil_->insertAction(mnuFilAvslutt_, a);
        Koble(a, kommando);
        return a;
    };
    const auto skille = [this] { mnuFil_->insertSeparator(mnuFilAvslutt_); };
    // Starts hidden, like two entries below. A click in a list hides all three again, then shows
    // mnuFilApneUlvar for a ZIP file, while ForhandsvisningMat shows mnuFilRediger when the
    // preview holds text.
    punkt("mnuFilVisIkoner", "Vis ikoner", [this] { mnuFilVisIkoner_Click(); })->setVisible(false);
    punkt("mnuFilRediger", "Rediger", [this] { Rediger(AktivListe()->GetFile()); })->setVisible(false);
    punkt("mnuFilApne", "Å&pne", [this] { mnuFilApne_Click(); });
    punkt("mnuFilApneI", "Åpne i...", [this] { mnuFilApneI_Click(); });
    punkt("mnuFilApneUlvar", "Åpne i &Ulvar", [this] { mnuFilApneUlvar_Click(); })->setVisible(false);
    skille();
    punkt("mnuFilSlett", "&Slett...", [this] { mnuFilSlett_Click(); });
    punkt("mnuFilEndre", "En&dre navn", [this] { mnuFilEndre_Click(); });
    punkt("mnuFilNyMappe", "&Ny mappe", [this] {
        try {
            Mappetre()->CreateNewFolder();
        } catch (const platform::VbError&) {
            // A folder that cannot be made leaves the tree as it was.
        }
    });
    skille();
    auto* bakgrunn = new QMenu(QStringLiteral("Skrivebords&bakgrunn"), mnuFil_);
    bakgrunn->setObjectName(QStringLiteral("mnuFilBakgrunnDrop"));
    mnuFil_->insertMenu(mnuFilAvslutt_, bakgrunn);
    // The submenu and its entry in the File menu are separate objects, so the entry's action needs
    // a name of its own to be found by.
    bakgrunn->menuAction()->setObjectName(QStringLiteral("mnuFilBakgrunn"));
    for (const auto& [navn, tekst] : {std::pair{"mnuFilBrukBilde", "&Bruk avmerket bilde"},
                                      std::pair{"mnuFilFjernBilde", "&Fjern eksisterende bilde"}}) {
        QAction* a = bakgrunn->addAction(QString::fromUtf8(tekst));
        a->setObjectName(QString::fromUtf8(navn));
        Koble(a, {});
    }
    punkt("mnuFilRapport", "&Utskrift av gjeldende mappe...", {});
    punkt("mnuFilEgenskaper", "&Egenskaper...", [this] { mnuFilEgenskaper_Click(); });
    skille();
    // aboutToShow comes before the menu is drawn, so the enabled states are worked out afresh at
    // each opening.
    connect(mnuFil_, &QMenu::aboutToShow, this, &frmBrisna::mnuFil_Click);
}

// Turns rename, delete and open-in off first, then on again for the pane in focus: 1 is the tree,
// 2 the list. With any other value all three stay off.
void frmBrisna::mnuFil_Click()
{
    const BrisnaTilstand& t = Tilstand();
    QAction* endre = Meny("mnuFilEndre");
    QAction* slett = Meny("mnuFilSlett");
    QAction* apneI = Meny("mnuFilApneI");
    Styr(endre, false);
    Styr(slett, false);
    Styr(apneI, false);
    const QString tre = Mappetre()->Path();
    // An empty path, the tree's "r1" node and the root of a volume are no folders to rename or
    // delete.
    const bool treRot =
        tre.isEmpty() || tre == QStringLiteral("r1") || platform::VolumeModel::current().isRoot(tre);
    if (t.Fokuskontroll == 1 && !treRot) {
        Styr(endre, true);
        Styr(slett, true);
    } else if (t.Fokuskontroll == 2 && t.AntallFiler > 0 && t.AntallMerket > 0) {
        // The list's rename is the mass rename window's.
        Styr(endre, true);
        Styr(slett, true);
        // An empty name or "-1" means that the list has no current file; the checks run left to
        // right, so ErMappe never sees either.
        const QString fil = AktivListe()->GetFile();
        Styr(apneI, !fil.isEmpty() && fil != QStringLiteral("-1") && !ErMappe(fil) &&
                        FinnFilendelsen(fil) != QStringLiteral("EXE"));
    }
    // Enabled whatever has the focus, because mnuFilEgenskaper_Click picks its own target.
    Styr(Meny("mnuFilEgenskaper"), true);
}

void frmBrisna::mnuFilApne_Click()
{
    const QStringList filer = MerkedeFiler();
    const qsizetype n = filer.size();
    // 15 marked files open without a question, 16 bring it up. Any answer but Yes returns before a
    // single file is opened.
    if (n > ApneUtenSporsmal) {
        const QString sporsmal =
            QStringLiteral("Hvis du velger å utføre Åpne på ") + QString::number(n) +
            QStringLiteral(" elementer samtidig,") + u'\n' +
            QStringLiteral("kan dette ta lang tid, og gjøre at datamaskinen svarer tregt.") + u'\n' + u'\n' +
            QStringLiteral("Vil du fortsette?");
        if (platform::MsgBox(sporsmal, platform::vbExclamation | platform::vbYesNo, {}, this) !=
            platform::vbYes)
            return;
    }
    // The first file that does not open ends the run: if the second of three fails, the third is
    // not tried.
    for (const QString& fil : filer)
        if (!ApneFil(this, StiUtenFilnavn(fil), FinnFilnavn(fil), false))
            break;
}

// Works on the list's current row alone, not on all the marked ones, and passes true where
// mnuFilApne_Click passes false.
void frmBrisna::mnuFilApneI_Click()
{
    zqFileList* liste = AktivListe();
    const QString navn = liste->GetFileName();
    const QString mappe = liste->GetFilePath();
    if (!navn.isEmpty() && !mappe.isEmpty())
        ApneFil(this, mappe, navn, true);
}

void frmBrisna::mnuFilApneUlvar_Click()
{
    try {
        platform::StartDetached(platform::SuiteProgramPath(QStringLiteral("Ulvar")),
                                {AktivListe()->GetFile()});
    } catch (const platform::VbError& feil) {
        // 53 is Visual Basic's "File not found", which gets a plain message; other errors are
        // logged.
        if (feil.number() == 53)
            platform::MsgBox(QStringLiteral("Finner ikke programmet Ulvar."), platform::vbExclamation, {},
                             this);
        else
            FeilRegistrer(objectName(), QStringLiteral("mnuFilApneUlvar_Click"), feil);
    }
}

void frmBrisna::mnuFilVisIkoner_Click()
{
    Vinduer().Ikonviser.apne(*this);
}

// The marked rows' properties, or the tree's folder as the tree shows it now.
void frmBrisna::mnuFilEgenskaper_Click()
{
    const BrisnaTilstand& t = Tilstand();
    const Vindusapner& apner = Vinduer().Egenskaper;
    try {
        const QString tre = Mappetre()->Path();
        const bool treRot = tre == QStringLiteral("r1") || platform::VolumeModel::current().isRoot(tre);
        // A click in a list sets EgenskaperForListe, which sends the command to the properties
        // window. A root goes there too, even when the flag is off.
        if (t.EgenskaperForListe || treRot) {
            apner.apne(*this);
            return;
        }
        ShowFileProperties(tre, this);
    } catch (const platform::VbError&) {
        // A window that cannot show leaves nothing to undo.
    }
}

void frmBrisna::mnuFilEndre_Click()
{
    const BrisnaTilstand& t = Tilstand();
    try {
        if (t.Fokuskontroll == 1) {
            Mappetre()->RenameSelectedFolder();
        } else if (t.Fokuskontroll == 2) {
            // Checked before the mass rename window opens, since a mixed selection is refused.
            if (IsFileAndFolderSelected()) {
                platform::MsgBox(
                    QStringLiteral("Du kan ikke blande filer og mapper i masseendrings-modulen."),
                    platform::vbExclamation, {}, this);
                return;
            }
            Vinduer().Masseomdoping.apne(*this);
        }
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuFilEndre_Click"), feil);
    }
}

// Scans the rows from 1 and stops as soon as both kinds are seen: with a folder marked in row 2
// and a file in row 5, it returns true at row 5.
bool frmBrisna::IsFileAndFolderSelected()
{
    zqFileList* liste = AktivListe();
    if (liste->GetSelectedCount() <= 1)
        return false;
    bool mappe = false;
    bool fil = false;
    const qint32 antall = liste->GetCount();
    for (qint32 i = 1; i <= antall; ++i) {
        if (!liste->IsSelected(i))
            continue;
        // A row whose kind cannot be determined counts as both, so the selection is reported as
        // mixed and the rename is refused.
        try {
            (ErMappe(liste->GetFile(i)) ? mappe : fil) = true;
        } catch (const platform::VbError&) {
            mappe = true;
            fil = true;
        }
        if (mappe && fil)
            return true;
    }
    return false;
}

// Off a fixed disk the platform's own question at the deletion is the only confirmation.
SlettSvar frmBrisna::SlettSporsmal(const QString& sSti, const SlettForesporsel& foresporsel)
{
    if (!ErPaFastDisk(sSti))
        return SlettSvar{true, false, false};
    return Vinduer().Slett.apne(*this, foresporsel);
}

void frmBrisna::mnuFilSlett_Click()
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (t.Fokuskontroll == 1) {
            const QString mappe = Mappetre()->Path();
            const SlettSvar svar = SlettSporsmal(mappe, {FinnMappenavn(mappe), 1});
            if (svar.OK)
                Mappetre()->DeleteSelectedFolder(svar.UtenBekreftelse, svar.Permanent);
            return;
        }
        if (t.Fokuskontroll != 2)
            return;
        zqFileList* liste = AktivListe();
        const QStringList filer = MerkedeFiler();
        if (filer.isEmpty())
            return;
        QString sti = liste->Path();
        // A list other than "filer" can hold files from several volumes, so its own path cannot
        // stand for them. One file off a fixed disk decides for all: if only the second of three
        // is, its path goes to SlettSporsmal, which then answers without opening the delete
        // window.
        if (t.ListeType != QStringLiteral("filer")) {
            const auto utenfor =
                std::find_if(filer.begin(), filer.end(), [](const QString& f) { return !ErPaFastDisk(f); });
            sti = utenfor != filer.end() ? *utenfor : filer.first();
        }
        // A single file is presented by name, several by their number: four files give the text
        // "4" and the count 4.
        const SlettSvar svar =
            SlettSporsmal(sti, {filer.size() == 1 ? liste->GetFileName() : QString::number(filer.size()),
                                qint32(filer.size())});
        if (svar.OK)
            SlettFilerStart(svar.UtenBekreftelse ? -1 : 0, svar.Permanent ? -1 : 0);
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("mnuFilSlett_Click"), feil);
    }
}

void frmBrisna::SlettFilerStart(qint16 bUtenBekreftelse, qint16 bPermanent)
{
    BrisnaTilstand& t = Tilstand();
    try {
        zqFileList* liste = AktivListe();
        {
            // The pause lasts for the inner block only, so it has ended before the refresh below,
            // and also before the handler runs if the deletion throws.
            Oppdateringspause<zqFileList, zqTree> pause(navigering_->tmrOppdater(), liste, Mappetre());
            QString filer;
            liste->GetSelectedFilesString(filer);
            DeleteFiles(filer, bUtenBekreftelse, bPermanent, this);
            // With -1 the check only drops rows whose files are gone and skips comparing dates,
            // sizes and attributes. It removes nothing from a folder list, which KatalogInnhold
            // below deals with.
            SjekkListe(-1);
        }
        Merket();
        KatalogInnhold();
        knapper_->GetDiskSpaceInfo();
        KnappeStyring();
        // Rows count from 1. RadFlyttetMedTast compares both the index and the name with the
        // current row, so the two are set together.
        t.AktivIndeks = 1;
        t.AktivFil = liste->GetFileName();
        // The preview may still show a deleted file; without an open preview this does nothing.
        ForhandsvisningTom();
    } catch (const platform::VbError& feil) {
        FeilRegistrer(objectName(), QStringLiteral("SlettFilerStart"), feil);
    }
}

// BeholdMerking spares the marks once: the first call after it is set keeps them, the next one
// clears them. The flag is reset even when the window is hidden.
void frmBrisna::Avmerk()
{
    if (isVisible() && !BeholdMerking) {
        AktivListe()->ListSelectClear();
        Merket();
    }
    BeholdMerking = false;
}

} // namespace brisna
