/*
 * Drives the backup window the way a user does, inside a temporary home. Tests that need templates
 * write the template file and the stored index before the window opens, then click controls found
 * by name and compare the window, the file and the settings. Dialogs are answered by a
 * ScopedDialogAnswerer whose answers must be queued before the click that asks. The state of
 * Start, Save and Delete is compared as a set of three flags, which also ties each button to its
 * menu entry.
 */
#include "sikra/frmBackup.h"

#include "sikra/Utseende.h"
#include "sikra/frmKatalog.h"
#include "sikra/modBackup.h"
#include "sikra/tests/Vinduhjelp.h"

#include "common/CompactPath.h"
#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/zqCheckBox.h"
#include "controls/zqCommand.h"
#include "controls/zqTButton.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/ShortenedPath.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QTreeView>
#include <tuple>

namespace {

using platform::ScopedDialogAnswerer;
using sikra::frmBackup;
using sikra_test::Finn;
using sikra_test::Klikk;

class frmBackupTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // mkpath also creates the missing parents, so "kilde" needs no entry of its own.
        for (const char* mappe : {"kilde/Arbeid", "kilde/Bilder", "backup"})
            QDir().mkpath(root() + "/" + mappe);
    }

    // With the closing slash, the form in which the window reports folders and the template file
    // stores them.
    QString mappe(const QString& navn) const { return root() + "/" + navn + "/"; }

    // Two templates, Bilder written with bare flags as a new template is appended.
    void skrivMaler() const
    {
        // The fields are name, source, target, subfolders, only changed files, last run and zip,
        // with -1 for yes and 0 for no. Arbeid has its flags in quotes, so both spellings are
        // read. The file starts with Bilder, but the window lists Arbeid at 1 and Bilder at 2,
        // after the row for a new template at 0.
        const QString tekst = "\"Bilder\",\"" + mappe("kilde/Bilder") + "\",\"" + mappe("backup") +
                              "\",-1,-1,\"01/02/2024   kl. 10:11:12\",-1\r\n"
                              "\"Arbeid\",\"" +
                              mappe("kilde/Arbeid") + "\",\"" + mappe("backup") +
                              "\",\"0\",\"0\",\"\",\"-1\"\r\n";
        skrivMalfil(tekst.toUtf8());
    }
    static void skrivMalfil(const QByteArray& bytes)
    {
        QFile fil(sikra::BackupMalFil());
        ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(bytes);
    }
    static QByteArray malfil() { return readFile(sikra::BackupMalFil()); }
    // The position in the window's list, where 0 is the row for a new template. It must be stored
    // before apne() to have an effect.
    static void lagreIndeks(int indeks)
    {
        platform::SaveSetting("Backup", "Tilpass", "BackupIndex", QString::number(indeks));
    }

    static std::unique_ptr<frmBackup> apne(const QString& kommandolinje = {})
    {
        // The window is shown and exposed before it is returned, so simulated clicks can reach it.
        // Template file and settings must be in place by then.
        auto vindu = std::make_unique<frmBackup>(kommandolinje);
        sikra_test::Vis(*vindu);
        return vindu;
    }

    static QComboBox* velger(const frmBackup& v) { return Finn<QComboBox>(v, "cboMal"); }
    static zqCheckBox* boks(const frmBackup& v, const char* navn) { return Finn<zqCheckBox>(v, navn); }
    static QString tekst(const frmBackup& v, const char* navn) { return Finn<QLineEdit>(v, navn)->text(); }
    static QAction* valg(const frmBackup& v, const char* navn) { return Finn<QAction>(v, navn); }

    // Start, Save and Delete as buttons and menu entries: each pair must agree.
    static std::array<bool, 3> kommandoer(const frmBackup& v)
    {
        const std::array<std::pair<const char*, const char*>, 3> par = {{{"zqbStart", "mnuFilStart"},
                                                                         {"zqbLagre", "mnuRedigerLagreMal"},
                                                                         {"zqbSlett", "mnuRedigerSlettMal"}}};
        std::array<bool, 3> pa{};
        for (size_t i = 0; i < par.size(); ++i) {
            pa[i] = Finn<zqTButton>(v, par[i].first)->isEnabled();
            // A disagreement is reported here, and the button's state is what the caller gets.
            EXPECT_EQ(pa[i], valg(v, par[i].second)->isEnabled()) << par[i].first;
        }
        return pa;
    }
    static std::array<bool, 3> pa(bool start, bool lagre, bool slett) { return {start, lagre, slett}; }

    // The folder picker answered as the user works it: the tree sent to `sti`, then OK.
    static std::function<void(QDialog&)> velgMappe(const QString& sti)
    {
        // The path is captured by value because the callback runs later, when the dialog opens and
        // the argument of velgMappe may be gone.
        return [sti](QDialog& dialog) {
            sikra_test::Vis(dialog);
            Finn<zqTree>(dialog, "zqTree1")->setGoToPath(sti);
            Klikk(Finn<zqCommand>(dialog, "zqbOk"));
        };
    }
};

TEST_F(frmBackupTest, LaysOutTheWindowInTwips)
{
    const auto vindu = apne();
    EXPECT_EQ(vindu->windowTitle(), "ZQ Backup");
    // One pixel is 15 twips: 7800 / 15 = 520 and 7200 / 15 = 480.
    EXPECT_EQ(vindu->centralWidget()->size(), QSize(520, 480)) << "7800 x 7200 twips";
    EXPECT_EQ(vindu->minimumSize(), vindu->maximumSize()) << "a fixed border";
    const struct {
        const char* navn;
        QRect twips;
    } plasser[] = {
        // The header's buttons stand 90 twips right of their first places, and "Alle maler" is as
        // much wider: its caption is whole and clear of "Start".
        {"shbTopp", {0, 0, 7800, 705}},           {"chkAlleMaler", {60, 210, 1065, 210}},
        {"zqbStart", {1125, 60, 780, 540}},       {"zqbNy", {2010, 60, 1125, 540}},
        {"zqbLagre", {3135, 60, 1140, 540}},      {"zqbSlett", {4275, 60, 1140, 540}},
        {"zqbUtelat", {5520, 60, 990, 540}},      {"zqbAvslutt", {6615, 60, 1140, 540}},
        {"cboMal", {135, 1020, 3405, 315}},       {"txtSistKjort", {3852, 1020, 2076, 315}},
        {"zqbFra", {132, 1824, 1236, 420}},       {"txtFra", {1455, 1950, 4350, 285}},
        {"chkUnderkat", {5955, 2025, 1725, 210}}, {"zqbTil", {132, 2364, 1236, 420}},
        {"txtTil", {1455, 2490, 6210, 285}},      {"optAlle", {1476, 2988, 996, 216}},
        {"optEndrede", {2580, 2988, 2280, 216}},  {"chkZip", {2592, 3288, 1092, 216}},
        {"chkFullSti", {150, 3645, 1095, 210}},   {"lvw1", {135, 3900, 7530, 2790}},
        {"pgr1", {135, 6705, 7530, 180}},         {"shbStatus", {0, 6900, 7800, 300}},
    };
    for (const auto& p : plasser) {
        // The table stays in twips and is converted here. "zqbStart" at 1125, 60 with the size 780
        // x 540 becomes 75, 4 with the size 52 x 36.
        const QRect forventet = sikra::TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height());
        EXPECT_EQ(Finn<QWidget>(*vindu, p.navn)->geometry(), forventet) << p.navn;
    }
    const struct {
        const char* navn;
        QPoint twips;
        const char* tekst;
    } etiketter[] = {
        {"lblMal", {156, 780}, "&Velg backupmal:"},
        {"lblSistKjort1", {3876, 780}, "Sist kjørt:"},
        {"Label1", {150, 1545}, "Sett innstillinger for ønsket backup:"},
        {"lblTaMed", {156, 2988}, "Ta backup av:"},
    };
    for (const auto& e : etiketter) {
        const QLabel* etikett = Finn<QLabel>(*vindu, e.navn);
        EXPECT_EQ(etikett->pos(), sikra::TwipsRect(e.twips.x(), e.twips.y(), 0, 0).topLeft()) << e.navn;
        EXPECT_EQ(etikett->text(), QString::fromUtf8(e.tekst));
    }
    // Two double lines across the window, each a blue row with a white row directly below it. The
    // colour is sampled at x = 260, the middle of the 520 pixels.
    for (const auto& [indeks, topp, farge] :
         {std::tuple{0, 98, QColor(0x53, 0x88, 0xD7)}, std::tuple{1, 99, QColor(Qt::white)},
          std::tuple{2, 238, QColor(0x53, 0x88, 0xD7)}, std::tuple{3, 239, QColor(Qt::white)}}) {
        QWidget* strek = Finn<QWidget>(*vindu, QStringLiteral("Line1(%1)").arg(indeks));
        EXPECT_EQ(strek->geometry(), QRect(0, topp, 520, 1)) << indeks;
        EXPECT_EQ(strek->grab().toImage().pixelColor(260, 0), farge) << indeks;
    }
    // The progress bar has its place in the layout but is not shown while no backup runs.
    EXPECT_FALSE(Finn<QWidget>(*vindu, "pgr1")->isVisible());
    const QStringList menyer = {"&Fil", "&Rediger", "&Om"};
    QStringList vist;
    for (const QAction* meny : vindu->menuBar()->actions())
        vist.append(meny->text());
    EXPECT_EQ(vist, menyer);
    EXPECT_EQ(valg(*vindu, "mnuOmTekst(0)")->text(), "Versjon " + sikra::Versjon());
}

// At the first size the result list needs no sideways scrolling, also when a scan filled it,
// and every heading is whole.
TEST_F(frmBackupTest, TheResultListFitsItsColumnsAtTheFirstSize)
{
    // Long names and large sizes make the cells wide. Thirty rows are also more than the list's
    // 186 pixels can show, so a vertical scroll bar may take width from the columns.
    for (int i = 0; i < 30; ++i)
        writeFile(QStringLiteral("kilde/Bilder/Sommerferie i Lofoten %1.jpeg").arg(i),
                  QByteArray(1500000, 'x'));
    skrivMaler();
    lagreIndeks(2);
    const auto vindu = apne();
    auto* liste = Finn<zqFileList>(*vindu, "lvw1");
    auto* visning = liste->findChild<QTreeView*>();
    ASSERT_NE(visning, nullptr);
    // Run twice, on the empty and on the filled list; the text passed in tells which one failed.
    const auto sjekk = [&](const char* nar) {
        QHeaderView* hode = visning->header();
        EXPECT_LE(hode->length(), visning->viewport()->width()) << nar;
        EXPECT_EQ(visning->horizontalScrollBar()->maximum(), 0) << nar;
        const QFontMetrics skrift(hode->font());
        // Columns 1 to 4 must hold their heading with 8 pixels to spare; column 0 is not measured.
        for (int kolonne = 1; kolonne < 5; ++kolonne) {
            const QString overskrift = visning->model()->headerData(kolonne, Qt::Horizontal).toString();
            EXPECT_GE(hode->sectionSize(kolonne), skrift.horizontalAdvance(overskrift) + 8)
                << nar << ": " << qPrintable(overskrift);
        }
    };
    sjekk("empty");
    ScopedDialogAnswerer svar;
    // No to the start question ends the run after the scan, which leaves the found files in the
    // list.
    svar->answerMessage(platform::vbNo);
    vindu->zqbStart_Click();
    // Without this the second check could pass on a list that is still empty.
    ASSERT_GT(liste->GetCount(), 0);
    sjekk("filled");
}

TEST_F(frmBackupTest, FirstStartShowsTheNewTemplateState)
{
    // No template file, index or position has been written, so these are the window's own
    // defaults.
    const auto vindu = apne();
    EXPECT_EQ(vindu->pos(), QPoint(0, 0));
    EXPECT_EQ(velger(*vindu)->count(), 1);
    EXPECT_EQ(velger(*vindu)->currentText(), "[ Ny mal ]");
    EXPECT_EQ(kommandoer(*vindu), pa(false, false, false));
    EXPECT_TRUE(boks(*vindu, "chkAlleMaler")->isEnabled()) << "nothing switches it off";
    EXPECT_FALSE(boks(*vindu, "chkAlleMaler")->Value());
    EXPECT_TRUE(boks(*vindu, "chkUnderkat")->Value());
    EXPECT_TRUE(boks(*vindu, "optAlle")->Value());
    EXPECT_FALSE(boks(*vindu, "optEndrede")->Value());
    EXPECT_FALSE(boks(*vindu, "chkZip")->Value());
    // Zip can be chosen only together with new and changed files, and "optAlle" is selected here.
    EXPECT_FALSE(boks(*vindu, "chkZip")->isEnabled());
    EXPECT_EQ(tekst(*vindu, "txtFra"), "");
    EXPECT_EQ(tekst(*vindu, "txtTil"), "");
}

TEST_F(frmBackupTest, ShowsTheTemplateAtTheStoredPosition)
{
    skrivMaler();
    lagreIndeks(2);
    const auto vindu = apne();
    EXPECT_EQ(velger(*vindu)->currentText(), "Bilder");
    EXPECT_TRUE(boks(*vindu, "chkAlleMaler")->isEnabled());
    EXPECT_FALSE(boks(*vindu, "chkAlleMaler")->Value());
    EXPECT_TRUE(boks(*vindu, "optAlle")->isVisible());
    // FraMappe gives the full path, while the field shows it shortened to its width less 10
    // pixels. The tooltip carries the full path, so nothing is lost to the user.
    EXPECT_EQ(vindu->FraMappe(), mappe("kilde/Bilder"));
    const QLineEdit* fra = Finn<QLineEdit>(*vindu, "txtFra");
    EXPECT_EQ(fra->text(), common::CompactPath(fra->fontMetrics(), mappe("kilde/Bilder"), fra->width() - 10));
    EXPECT_EQ(fra->toolTip(), mappe("kilde/Bilder"));
    EXPECT_EQ(vindu->TilMappe(), mappe("backup"));
    EXPECT_EQ(tekst(*vindu, "txtSistKjort"), "01/02/2024   kl. 10:11:12");
    EXPECT_TRUE(boks(*vindu, "chkUnderkat")->Value());
    EXPECT_TRUE(boks(*vindu, "optEndrede")->Value());
    EXPECT_TRUE(boks(*vindu, "chkZip")->Value());
    EXPECT_TRUE(boks(*vindu, "chkZip")->isEnabled());
    // Filling the controls from a template must not count as an edit, or Save would light up and
    // closing would ask.
    EXPECT_FALSE(vindu->MalEndret());
    EXPECT_EQ(kommandoer(*vindu), pa(true, false, true));

    // Arbeid stores zip together with all files. The tick is shown as stored, but the box is
    // disabled because zip needs the other choice.
    velger(*vindu)->setCurrentIndex(1);
    EXPECT_EQ(vindu->FraMappe(), mappe("kilde/Arbeid"));
    EXPECT_FALSE(boks(*vindu, "chkUnderkat")->Value());
    EXPECT_TRUE(boks(*vindu, "optAlle")->Value()) << "all files";
    EXPECT_TRUE(boks(*vindu, "chkZip")->Value()) << "the zip tick stays as stored";
    EXPECT_FALSE(boks(*vindu, "chkZip")->isEnabled());
    EXPECT_FALSE(vindu->MalEndret());
    EXPECT_EQ(kommandoer(*vindu), pa(true, false, true));
}

TEST_F(frmBackupTest, TheStoredPositionIsClampedAndANegativeOneSelectsNothing)
{
    skrivMaler();
    // Two templates and the new-template row give positions 0 to 2, so 9 is brought down to 2. A
    // value of -1 is kept and selects nothing.
    const struct {
        int lagret;
        int vist;
    } tilfeller[] = {{9, 2}, {1, 1}, {0, 0}, {-1, -1}};
    for (const auto& t : tilfeller) {
        lagreIndeks(t.lagret);
        const auto vindu = apne();
        EXPECT_EQ(velger(*vindu)->currentIndex(), t.vist) << t.lagret;
        if (t.vist <= 0) {
            EXPECT_EQ(vindu->FraMappe(), "");
        }
        // Closing stores the shown position, so the window is closed before the next pass writes
        // its own.
        vindu->close();
    }
}

TEST_F(frmBackupTest, ReopeningShowsTheTemplateLeftSelectedAtTheSamePlace)
{
    skrivMaler();
    {
        // The first window is gone before the second is made, so the settings are the only thing
        // that links them.
        const auto vindu = apne();
        velger(*vindu)->setCurrentIndex(1);
        vindu->move(45, 30);
        ScopedDialogAnswerer svar;
        EXPECT_TRUE(vindu->close());
        EXPECT_TRUE(svar->questions().isEmpty()) << "nothing changed, nothing asked";
    }
    EXPECT_EQ(platform::GetSetting("Backup", "Tilpass", "BackupIndex"), "1");
    // Positions are stored in twips: 45 pixels become 675.
    EXPECT_EQ(platform::GetSetting("Backup", "Vindu", "Venstre"),
              QString::number(platform::PixelsToTwips(45)));
    const auto vindu = apne();
    EXPECT_EQ(velger(*vindu)->currentText(), "Arbeid");
    EXPECT_EQ(vindu->pos(), QPoint(45, 30));
}

TEST_F(frmBackupTest, RefusesATargetInsideTheSourceOrTheReverse)
{
    // Whole folder names are compared from the start of the path, in both directions, and equal
    // paths are refused. "/data/fotokopi/" only begins with the same letters, "/backup/data/foto/"
    // has the source in its middle, and "/Data/Foto/" differs in case, so these three are
    // accepted.
    const struct {
        const char* fra;
        const char* til;
        bool nektet;
    } tilfeller[] = {
        {"/data/foto/", "/data/foto/kopi/", true}, {"/data/foto/kopi/", "/data/foto/", true},
        {"/data/foto/", "/data/foto/", true},      {"/data/foto/", "/backup/data/foto/", false},
        {"/data/foto/", "/data/fotokopi/", false}, {"/Data/Foto/", "/data/foto/kopi/", false},
    };
    for (const auto& t : tilfeller) {
        skrivMalfil(QStringLiteral("\"M\",\"%1\",\"%2\",-1,0,\"\",0\r\n").arg(t.fra, t.til).toUtf8());
        lagreIndeks(1);
        const auto vindu = apne();
        const std::string tilfelle = std::string(t.fra) + " -> " + t.til;
        // On refusal the target field shows a prompt in place of the path and Start is off. Delete
        // stays available, because the template is still listed.
        EXPECT_EQ(tekst(*vindu, "txtTil") == "Finn en gyldig mottaker-mappe.", t.nektet) << tilfelle;
        EXPECT_EQ(kommandoer(*vindu), pa(!t.nektet, false, true)) << tilfelle;
        vindu->close();
    }
}

TEST_F(frmBackupTest, ChoosingBothFoldersThroughThePickerReadiesANewTemplate)
{
    const auto vindu = apne("/f");
    {
        ScopedDialogAnswerer svar;
        // The callback only inspects the picker and returns without pressing OK, so the source
        // must stay empty. The dialog is not shown here, hence isVisibleTo, which tells whether a
        // button would be visible if it were.
        svar->answerExec([](QDialog& dialog) {
            EXPECT_FALSE(Finn<zqTButton>(dialog, "zqbKatalog(1)")->isVisibleTo(&dialog))
                << "no new folder for the source";
            EXPECT_TRUE(Finn<zqTButton>(dialog, "zqbKatalog(0)")->isVisibleTo(&dialog)) << "started with /f";
        });
        Klikk(Finn<zqCommand>(*vindu, "zqbFra"));
        ASSERT_EQ(svar->questions().size(), 1);
        EXPECT_EQ(svar->questions()[0].title, "Velg FRA-mappe");
        EXPECT_EQ(vindu->FraMappe(), "") << "the picker was closed without OK";
    }
    {
        ScopedDialogAnswerer svar;
        svar->answerExec(velgMappe(root() + "/kilde/Bilder"));
        Klikk(Finn<zqCommand>(*vindu, "zqbFra"));
        EXPECT_EQ(vindu->FraMappe(), mappe("kilde/Bilder"));
        EXPECT_TRUE(vindu->MalEndret());
        // The template counts as changed, yet it can be neither started nor saved until both
        // folders are chosen.
        EXPECT_EQ(kommandoer(*vindu), pa(false, false, false)) << "the target is still missing";
        EXPECT_TRUE(Finn<zqCommand>(*vindu, "zqbFra")->isEnabled());
    }
    ScopedDialogAnswerer svar;
    // The button missing for the source is present for the target; after that check the dialog is
    // worked by the helper.
    svar->answerExec([this](QDialog& dialog) {
        EXPECT_TRUE(Finn<zqTButton>(dialog, "zqbKatalog(1)")->isVisibleTo(&dialog));
        velgMappe(root() + "/backup")(dialog);
    });
    Klikk(Finn<zqCommand>(*vindu, "zqbTil"));
    EXPECT_EQ(svar->questions()[0].title, "Velg TIL-mappe");
    EXPECT_EQ(vindu->TilMappe(), mappe("backup"));
    // The field may show a shortened path, so it is not compared letter by letter.
    EXPECT_TRUE(testing_support::ShowsPath(tekst(*vindu, "txtTil"), mappe("backup")));
    // Delete stays off because the new template is not in the list yet.
    EXPECT_EQ(kommandoer(*vindu), pa(true, true, false));
}

TEST_F(frmBackupTest, SavingANewTemplateListsAndShowsIt)
{
    skrivMaler();
    lagreIndeks(1);
    const auto vindu = apne();
    Klikk(boks(*vindu, "optEndrede"));
    EXPECT_TRUE(vindu->MalEndret());
    // An edited template that is listed can be started, saved and deleted.
    EXPECT_EQ(kommandoer(*vindu), pa(true, true, true));

    ScopedDialogAnswerer svar;
    // The first name is the new-template row's own text in another case. It is refused with a
    // message and the name is asked for again; the spaces around "Cecilie" are then trimmed away.
    svar->answerInput("[ NY MAL ]").answerMessage(platform::vbOK).answerInput("  Cecilie ");
    Klikk(Finn<zqTButton>(*vindu, "zqbLagre"));
    ASSERT_EQ(svar->questions().size(), 3);
    EXPECT_EQ(svar->questions()[0].text, "Skriv navn på den nye backupmalen.");
    // The name of the shown template is proposed.
    EXPECT_EQ(svar->questions()[0].proposal, "Arbeid");
    EXPECT_EQ(svar->questions()[1].text, "Oppgi et annet navn enn standerverdien.");
    // The new-template row, Arbeid, Bilder and Cecilie: saving under a new name adds a template
    // and keeps the one it was made from.
    EXPECT_EQ(velger(*vindu)->count(), 4);
    EXPECT_EQ(velger(*vindu)->currentText(), "Cecilie");
    EXPECT_EQ(vindu->FraMappe(), mappe("kilde/Arbeid"));
    EXPECT_TRUE(boks(*vindu, "optEndrede")->Value());
    EXPECT_FALSE(vindu->MalEndret());
    EXPECT_EQ(kommandoer(*vindu), pa(true, false, true));
    // The new line stands last, with bare flags: no subfolders, only changed files, never run,
    // zip.
    EXPECT_TRUE(malfil().endsWith(
        ("\"Cecilie\",\"" + mappe("kilde/Arbeid") + "\",\"" + mappe("backup") + "\",0,-1,\"\",-1\r\n")
            .toUtf8()));
}

TEST_F(frmBackupTest, SavingUnderAListedNameOverwritesThatTemplate)
{
    skrivMaler();
    lagreIndeks(1);
    const auto vindu = apne();
    Klikk(boks(*vindu, "chkUnderkat"));
    ScopedDialogAnswerer svar;
    // Names are compared without regard to case, so "bilder" meets Bilder. No leads back to the
    // name question, and "arbeid" with Yes then overwrites Arbeid.
    svar->answerInput("bilder")
        .answerMessage(platform::vbNo)
        .answerInput("arbeid")
        .answerMessage(platform::vbYes);
    Klikk(Finn<zqTButton>(*vindu, "zqbLagre"));
    ASSERT_EQ(svar->questions().size(), 4);
    EXPECT_EQ(svar->questions()[1].text, "Malen finnes allerede i listen, vil du overskrive den?");
    EXPECT_FALSE(vindu->MalEndret());
    EXPECT_EQ(velger(*vindu)->currentText(), "Arbeid");
    // Arbeid now stands first, although the test file began with Bilder. Its flags are written in
    // quotes, and only the subfolder flag has changed, from 0 to -1.
    EXPECT_TRUE(malfil().startsWith(("\"Arbeid\",\"" + mappe("kilde/Arbeid") + "\",\"" + mappe("backup") +
                                     "\",\"-1\",\"0\",\"\",\"-1\"\r\n")
                                        .toUtf8()))
        << "keeps its listed name";
}

TEST_F(frmBackupTest, DeletingTheShownTemplateLeavesTheNewTemplateState)
{
    skrivMaler();
    lagreIndeks(2);
    const auto vindu = apne();
    {
        // No must leave the list as it was: the new-template row and two templates.
        ScopedDialogAnswerer svar;
        svar->answerMessage(platform::vbNo);
        Klikk(Finn<zqTButton>(*vindu, "zqbSlett"));
        EXPECT_EQ(svar->questions()[0].text, "Vil du slette malen (Bilder) fra listen?");
        EXPECT_EQ(velger(*vindu)->count(), 3);
    }
    ScopedDialogAnswerer svar;
    svar->answerMessage(platform::vbYes);
    // The second attempt goes through the menu, so both ways to the command are covered.
    valg(*vindu, "mnuRedigerSlettMal")->trigger();
    EXPECT_EQ(velger(*vindu)->count(), 2);
    // The remaining template is not selected in place of the deleted one; the window falls back to
    // the empty row.
    EXPECT_EQ(velger(*vindu)->currentIndex(), 0);
    EXPECT_EQ(vindu->FraMappe(), "");
    EXPECT_EQ(tekst(*vindu, "txtSistKjort"), "");
    EXPECT_FALSE(boks(*vindu, "chkAlleMaler")->Value());
    EXPECT_TRUE(boks(*vindu, "optAlle")->isVisible());
    EXPECT_EQ(kommandoer(*vindu), pa(false, false, false));
    EXPECT_FALSE(malfil().contains("Bilder"));
    EXPECT_TRUE(malfil().contains("Arbeid"));
}

TEST_F(frmBackupTest, TheCloseQuestionClosesOnlyWhenTheChangesAreSafe)
{
    // What happens once the close question is answered: no save at all, a name given, the name box
    // cancelled, or a save into a read-only folder.
    enum class Lagring { Ingen, Navn, Avbryt, Skrivebeskyttet };
    const struct {
        const char* navn;
        int svar;
        Lagring lagring;
        bool lukket;
        bool lagret;
    } tilfeller[] = {
        {"Yes and a name", platform::vbYes, Lagring::Navn, true, true},
        {"Yes and the name box cancelled", platform::vbYes, Lagring::Avbryt, false, false},
        {"Yes and the save failing", platform::vbYes, Lagring::Skrivebeskyttet, false, false},
        {"No", platform::vbNo, Lagring::Ingen, true, false},
        {"Cancel", platform::vbCancel, Lagring::Ingen, false, false},
    };
    for (const auto& t : tilfeller) {
        // Written anew for each row, because a row that saves changes the file and closing changes
        // the stored index.
        skrivMaler();
        lagreIndeks(1);
        const auto vindu = apne();
        Klikk(boks(*vindu, "chkUnderkat"));
        // The bytes before closing, against which the rows without a save are compared.
        const QByteArray for_ = malfil();
        ScopedDialogAnswerer svar;
        svar->answerMessage(t.svar);
        bool lukket = false;
        switch (t.lagring) {
        case Lagring::Ingen:
            lukket = vindu->close();
            break;
        case Lagring::Navn:
            svar->answerInput("Ny");
            lukket = vindu->close();
            break;
        case Lagring::Avbryt:
            // The second argument cancels the name box, which must also cancel the closing.
            svar->answerInput({}, true);
            lukket = vindu->close();
            break;
        case Lagring::Skrivebeskyttet:
            // The failing save shows a message, so one more answer is queued. The folder is
            // read-only during the close alone.
            svar->answerInput("Ny").answerMessage(platform::vbOK);
            testing_support::WithReadOnlyFolder(sikra::DataMappe(), [&] { lukket = vindu->close(); });
            break;
        }
        ASSERT_GE(svar->questions().size(), 1) << t.navn;
        EXPECT_EQ(svar->questions()[0].text, "Vil du lagre endringene som er gjort på aktiv mal?") << t.navn;
        EXPECT_EQ(svar->questions()[0].style, platform::vbQuestion + platform::vbYesNoCancel) << t.navn;
        EXPECT_EQ(lukket, t.lukket) << t.navn;
        EXPECT_EQ(vindu->isVisible(), !t.lukket) << t.navn;
        EXPECT_EQ(malfil().contains("\"Ny\""), t.lagret) << t.navn;
        // A failed save must leave the old file byte for byte, not a shortened or half-written
        // one.
        if (!t.lagret) {
            EXPECT_EQ(malfil(), for_) << t.navn;
        }
        if (!t.lukket) {
            EXPECT_TRUE(vindu->MalEndret()) << t.navn << ": the changes are still shown";
            // Every queued answer was used, so the window stayed open because of the questions the
            // row describes.
            EXPECT_EQ(svar->remaining(), 0) << t.navn;
        }
    }
}

TEST_F(frmBackupTest, AllTemplatesHidesTheFileOptionsAndLeavesTheNewTemplate)
{
    skrivMaler();
    lagreIndeks(1);
    const auto vindu = apne();
    Klikk(Finn<zqTButton>(*vindu, "zqbNy"));
    EXPECT_EQ(velger(*vindu)->currentIndex(), 0);
    EXPECT_EQ(vindu->FraMappe(), "");
    // All templates cannot be combined with the empty new-template row, so ticking the box moves
    // the selection to the first template.
    Klikk(boks(*vindu, "chkAlleMaler"));
    EXPECT_EQ(velger(*vindu)->currentIndex(), 1) << "the first template is shown";
    EXPECT_EQ(vindu->FraMappe(), mappe("kilde/Arbeid"));
    // These choices belong to a single template, so they are hidden while all templates are to
    // run, and return when the box is unticked.
    for (const char* navn : {"lblTaMed", "optAlle", "optEndrede", "chkZip"})
        EXPECT_FALSE(Finn<QWidget>(*vindu, navn)->isVisible()) << navn;
    Klikk(boks(*vindu, "chkAlleMaler"));
    for (const char* navn : {"lblTaMed", "optAlle", "optEndrede", "chkZip"})
        EXPECT_TRUE(Finn<QWidget>(*vindu, navn)->isVisible()) << navn;
    // The same two controls once more, now with New pressed while the box is ticked; the box must
    // give way.
    Klikk(Finn<zqTButton>(*vindu, "zqbNy"));
    Klikk(boks(*vindu, "chkAlleMaler"));
    ASSERT_TRUE(boks(*vindu, "chkAlleMaler")->Value());
    Klikk(Finn<zqTButton>(*vindu, "zqbNy"));
    EXPECT_FALSE(boks(*vindu, "chkAlleMaler")->Value()) << "the new-template state unticks it";
    EXPECT_TRUE(boks(*vindu, "optAlle")->isVisible());
}

TEST_F(frmBackupTest, TheLockedWindowOffersNothingUntilItIsReleased)
{
    skrivMaler();
    lagreIndeks(2);
    const auto vindu = apne();
    // true locks every control and menu, false releases them.
    vindu->OppdaterKontroller(true);
    for (const char* navn : {"cboMal", "txtSistKjort", "zqbFra", "zqbTil", "txtFra", "txtTil", "chkUnderkat",
                             "optAlle", "optEndrede", "chkZip", "chkFullSti", "lvw1", "zqbStart", "zqbNy",
                             "zqbLagre", "zqbSlett", "zqbUtelat", "zqbAvslutt", "chkAlleMaler"})
        EXPECT_FALSE(Finn<QWidget>(*vindu, navn)->isEnabled()) << navn;
    for (const QAction* meny : vindu->menuBar()->actions())
        EXPECT_FALSE(meny->isEnabled()) << meny->text().toStdString();
    vindu->OppdaterKontroller(false);
    // Releasing must work out each state afresh and not simply enable everything: Save stays off
    // because nothing has been changed.
    EXPECT_EQ(kommandoer(*vindu), pa(true, false, true));
    EXPECT_TRUE(boks(*vindu, "chkZip")->isEnabled()) << "only new and changed files";
    EXPECT_TRUE(boks(*vindu, "chkAlleMaler")->isEnabled());
    for (const QAction* meny : vindu->menuBar()->actions())
        EXPECT_TRUE(meny->isEnabled());
}

TEST_F(frmBackupTest, TheExcludedTypesDialogChangesTheWindowsList)
{
    const auto vindu = apne();
    ScopedDialogAnswerer svar;
    // The dialog is worked as by hand: the type is typed with spaces and capitals, then the two
    // buttons are clicked.
    svar->answerExec([](QDialog& dialog) {
        sikra_test::Vis(dialog);
        QTest::keyClicks(Finn<QLineEdit>(dialog, "txtFiltype"), " TMP ");
        Klikk(Finn<zqCommand>(dialog, "cmdKnapp(0)"));
        Klikk(Finn<zqCommand>(dialog, "cmdKnapp(2)"));
    });
    valg(*vindu, "mnuFilUtelat")->trigger();
    EXPECT_EQ(svar->questions()[0].title, "Utelat filtyper");
    // The change must reach the list the window itself uses as well as the file, or the next scan
    // here would still include the type.
    EXPECT_EQ(vindu->Utelatt().Oppforinger(), QStringList{"tmp"});
    EXPECT_TRUE(vindu->Utelatt().ErUtelatt("/a/b.TMP"));
    EXPECT_EQ(readFile(sikra::BackupUtelatFil()), "\"tmp\"\r\n");
}

} // namespace
