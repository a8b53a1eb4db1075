/*
 * Drives the view, tools, help and wallpaper commands of a running Brisna window through its menu
 * items and top buttons, and checks what reaches other programs, the opened windows, the dialogs
 * and the disk. A test starts the window, often on a generated folder with some files marked,
 * queues its answers, triggers the command and then reads the questions, files or recorded calls.
 * The base fixture supplies scripts that write down their arguments and openers that record a call
 * instead of showing the real window. Two fixtures build on it: one with a thumbnail cache of
 * known ages and sizes, one with a logging gsettings first on the search path.
 */
#include "brisna/main/tests/Filkommandostart.h"
#include "platform/testing/OffscreenNotices.h"

#include "brisna/core/modZQFunk.h"

#include "common/Minibildebuffer.h"
#include "controls/zqCheckBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/Trash.h"
#include "platform/system/Desktop.h"

#include <QBuffer>
#include <QMenuBar>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>

namespace brisna {

namespace buffer = common::Minibildebuffer;

// Brisna in a temporary home and program folder, where stand-ins of the suite's programs
// write the arguments they were started with beside themselves.
class frmBrisnaVisTest : public brisna_test::Filkommandostart {
protected:
    void TearDown() override
    {
        // The main window goes first, while the windows its openers handed out still exist; those
        // are then destroyed before the base class clears up.
        vindu_.reset();
        vinduer_.clear();
        Filkommandostart::TearDown();
    }

    void Stedfortreder(const QString& navn)
    {
        // The script writes one argument per line to a temporary name and then renames it. The
        // awaited file thus appears in one step, and a waiting test cannot read it half written.
        filejob_tests::WriteTree(programmappe_, {{navn, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"\n"
                                                        "mv \"$0.tmp\" \"$0.argumenter\"\n"}});
        // The script can be started as a program only with its execute bits set.
        ASSERT_EQ(::chmod(platform::EncodeFileName(programmappe_ + u'/' + navn).constData(), 0755), 0);
    }

    // The arguments the stand-in was started with; nothing when it did not start in time.
    std::optional<QStringList> Argumenter(const QString& navn, int ventetid = 5000)
    {
        const QString fil = programmappe_ + u'/' + navn + QStringLiteral(".argumenter");
        if (!QTest::qWaitFor([&] { return platform::PathExists(fil); }, ventetid))
            return std::nullopt;
        // Without arguments printf still writes one empty line, which is dropped here, so such a
        // start gives an empty list and not nothing. An argument that is itself empty would be
        // dropped as well.
        return QString::fromUtf8(readFile(fil)).split(u'\n', Qt::SkipEmptyParts);
    }

    // An opener that records the hand-over of each opening and shows a window of its own.
    // `hent` is handed the opener's request, if it takes one.
    template <typename Apnertype, typename Hent>
    void Apner(Apnertype& apner, QList<QStringList>& kall, Hent hent)
    {
        // The parameter pack lets the same function serve openers with and without a request.
        // `kall` is held by reference and must live as long as the opener may be called.
        apner.apne = [this, &kall, hent](iHovedvindu&, const auto&... foresporsel) {
            kall.append(hent(foresporsel...));
            vinduer_.push_back(std::make_unique<QWidget>());
        };
        // Hands back the window opened last, or null before the first opening.
        apner.vindu = [this] { return vinduer_.empty() ? nullptr : vinduer_.back().get(); };
    }

    // An opener that notes whether the housekeeping and the list's updating run while it is open.
    void Modal(Vindusapner& apner, QList<bool>& gikk)
    {
        // A recorded false means that both the timer and the list's updating stood still. vindu_
        // is read when the opener runs, so Modal() may be called before the window is started, and
        // stays valid when another is started. `gikk` must outlive the opener's use.
        apner.apne = [this, &gikk](iHovedvindu&) {
            gikk.append(vindu_->Navigeringen().tmrOppdater().isActive() ||
                        vindu_->Faner().lsvRapportA(0)->AutoUpdate());
        };
    }

    QStringList Menylinje() const
    {
        QStringList menyer;
        for (const QAction* meny : vindu_->menuBar()->actions())
            menyer.append(meny->text());
        return menyer;
    }

    // value() gives an empty text for a question that was never asked, so a comparison fails
    // instead of reading past the end.
    QString Sporsmal(int i) { return answerer->questions().value(i).text; }
    int Antall() { return int(answerer->questions().size()); }
    bool Husholdning() const { return vindu_->Navigeringen().tmrOppdater().isActive(); }

    std::vector<std::unique_ptr<QWidget>> vinduer_;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(frmBrisnaVisTest, TheMenusStandInOrderAndTheItemsOfTheWindowsAreOn)
{
    frmBrisna& v = Start();
    EXPECT_EQ(Menylinje(), QStringList({"&Fil", "&Rediger", "&Vis", "V&erktøy", "F&aner", "&Hjelp"}));
    for (const char* navn :
         {"mnuVisAutoBilder", "mnuVisBildeOversikt", "mnuVisTilpass", "mnuVisStasjon", "mnuVisSystem",
          "mnuVisCD", "mnuVisOppdater", "mnuVerktoyKonverter", "mnuVerktoyZip", "mnuVerktoyThumb(0)",
          "mnuVerktoyEgne(2)", "mnuHjelpA(0)", "mnuHjelpA(6)", "mnuHjelpA(9)"})
        EXPECT_TRUE(Punkt(QString::fromUtf8(navn))->isEnabled()) << navn;
    // The items around this one are on, but number 7 is hidden.
    EXPECT_FALSE(Punkt(QStringLiteral("mnuHjelpA(7)"))->isVisible());
    for (int knapp : {3, 8, 9})
        EXPECT_TRUE(v.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(knapp))->isEnabled()) << knapp;
    // The Tools menu's own items stand around the system tools.
    QStringList verktoy;
    // Separators become "-" so that the expected list shows the grouping as well as the order.
    for (const QAction* a : v.findChild<QMenu*>(QStringLiteral("mnuVerktøy"))->actions())
        verktoy.append(a->isSeparator() ? QStringLiteral("-") : a->objectName());
    // The empty name between two separators is the entry of the system tools' submenu: the menu
    // carries the object name, its action has none.
    EXPECT_EQ(verktoy, QStringList({"mnuVerktoyThumb(0)", "mnuVerktoyThumb(1)", "mnuVerktoyThumb(2)", "-",
                                    "mnuVerktoyKonverter", "mnuVerktoyZip", "mnuVerktoyMail", "-", "", "-",
                                    "mnuVerktoyEgne(0)", "mnuVerktoyEgne(1)", "mnuVerktoyEgne(2)"}));
}

// A list of `bilder` images of several kinds between `andre` other files; the images come
// back in list order.
QStringList Bildemappe(filejob_tests::Tree& filer, int bilder, int andre, const QString& ekstra = {})
{
    // The kinds mix upper and lower case, so a test with ten images meets each once; image 10
    // starts over with "jpg".
    static const char* const endelser[] = {"jpg", "png", "psd",  "gif", "TIF",
                                           "bmp", "pcx", "JPEG", "dib", "nef"};
    QStringList navn;
    for (int i = 0; i < bilder; ++i) {
        // The number is padded to two digits, so i = 3 gives "b03.gif" and the order by name is
        // the order by number.
        navn.append(
            QStringLiteral("b%1.%2").arg(i, 2, 10, QChar(u'0')).arg(QString::fromUtf8(endelser[i % 10])));
        filer.insert(navn.last(), "bilde");
    }
    // Even numbers give "a00.txt", odd ones "c01.txt", which puts the text files on both sides of
    // the images.
    for (int i = 0; i < andre; ++i)
        filer.insert((i % 2 == 0 ? QStringLiteral("a") : QStringLiteral("c")) +
                         QStringLiteral("%1.txt").arg(i, 2, 10, QChar(u'0')),
                     "tekst");
    // The extra image goes into the folder but not into the returned names, so the caller must
    // account for it.
    if (!ekstra.isEmpty())
        filer.insert(ekstra, "bilde");
    return navn;
}

TEST_F(frmBrisnaVisTest, TheScannerGetsTheListsImagesLastRowFirstFromTenImagesOn)
{
    Stedfortreder(QStringLiteral("Scan"));
    const struct {
        int bilder;
        // The limit counts images, not files: 9 images among 20 text files make 29 files and still
        // start nothing, while 10 images do.
        bool startet;
    } tilfeller[] = {{9, false}, {10, true}, {14, true}};
    for (const auto& t : tilfeller) {
        filejob_tests::Tree filer;
        const QStringList bilder = Bildemappe(filer, t.bilder, 20);
        // Each round gets a folder of its own, so the images of an earlier round are not in the
        // list.
        StartI(QStringLiteral("mappe%1").arg(t.bilder), filer);
        const QString scanfil = Tilstand().DataMappe + QStringLiteral("/ScanFile.tmp");
        ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(2)")));
        if (!t.startet) {
            EXPECT_FALSE(platform::PathExists(scanfil));
            // This wait has to run out for the test to pass, so it is much shorter than the usual
            // five seconds.
            EXPECT_FALSE(Argumenter(QStringLiteral("Scan"), 500)) << t.bilder;
            continue;
        }
        QByteArray ventet;
        // The file holds one quoted path per line, ending in CR LF, from the last image to the
        // first: with 10 images "b09.nef" comes first and "b00.jpg" last.
        for (qsizetype i = bilder.size() - 1; i >= 0; --i)
            ventet += '"' + (mappe_ + u'/' + bilder[i]).toUtf8() + "\"\r\n";
        EXPECT_EQ(readFile(scanfil), ventet) << t.bilder;
        // The scanner gets the thumbnail folder as its one argument; the images reach it through
        // the file alone.
        EXPECT_EQ(Argumenter(QStringLiteral("Scan")), QStringList{Tilstand().MinibildeMappe});
        EXPECT_TRUE(Tilstand().MinibildeMappe.endsWith(QStringLiteral("/.ZOLK/")));
        platform::RemoveFile(scanfil);
        // Left in place, this file would satisfy the next round's wait before the scanner had
        // started.
        platform::RemoveFile(programmappe_ + QStringLiteral("/Scan.argumenter"));
    }
    EXPECT_EQ(answerer->questions().size(), 0);
}

TEST_F(frmBrisnaVisTest, AnImageWhoseNameTheListCannotCarryIsLeftOutAndTold)
{
    Stedfortreder(QStringLiteral("Scan"));
    filejob_tests::Tree filer;
    // The byte \xe5 alone is not valid UTF-8, so this path has no form in the UTF-8 list.
    const QString latin1 = platform::DecodeFileName("bl\xe5.jpg");
    const QStringList bilder = Bildemappe(filer, 10, 2, latin1);
    StartI(QStringLiteral("mappe"), filer);
    answerer->answerMessage(platform::vbOK);
    ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(2)")));
    const QByteArray liste = readFile(Tilstand().DataMappe + QStringLiteral("/ScanFile.tmp"));
    // The folder has 11 images, and 10 lines are written.
    EXPECT_EQ(liste.count("\r\n"), 10);
    EXPECT_FALSE(liste.contains("bl"));
    ASSERT_EQ(answerer->questions().size(), 1);
    // The message ends with the readable form of the name that was left out.
    EXPECT_TRUE(Sporsmal(0).endsWith(u'\n' + platform::DisplayName(mappe_ + u'/' + latin1)))
        << qPrintable(Sporsmal(0));
    // The other images are still worth a start, so the scanner runs in spite of the message.
    EXPECT_TRUE(Argumenter(QStringLiteral("Scan")));
}

TEST_F(frmBrisnaVisTest, TheOverviewButtonTellsAMissingScannerOnceAndOpensTheOverviewAllTheSame)
{
    QList<QStringList> kall;
    // The paths are copied from the state at the moment of opening, so a later overview does not
    // change what was recorded. No Scan program is put in the program folder, which brings out the
    // message.
    Apner(Vinduer().Bildeoversikt, kall, [] { return Tilstand().Filbuffer; });
    filejob_tests::Tree filer;
    const QStringList bilder = Bildemappe(filer, 12, 0);
    frmBrisna& v = StartI(QStringLiteral("Ferie"), filer);
    BrisnaTilstand& t = Tilstand();
    QStringList stier;
    for (const QString& b : bilder)
        stier.append(mappe_ + u'/' + b);

    // A single marked image is a starting point: the overview takes it and those after it,
    // stier[8] to stier[11], four of the twelve.
    Merk({stier[8]});
    t.AktivIndeks = 9;
    v.Verktoykommandoene().zqbTopp_Click(8);
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(Sporsmal(0), QStringLiteral("Fant ikke støttefilen Scan, men fortsetter uten."));
    ASSERT_EQ(kall.size(), 1);
    EXPECT_EQ(kall[0], stier.mid(8));
    EXPECT_EQ(vinduer_[0]->windowTitle(), QStringLiteral("Oversikt for listen Ferie (Lest fra fil nr. 9)"));

    // With several images marked the overview takes just those, gaps included. No answer is queued
    // here, since the message about the scanner is not to come again.
    Merk({stier[1], stier[4], stier[10]});
    v.Verktoykommandoene().zqbTopp_Click(8);
    ASSERT_EQ(kall.size(), 2);
    EXPECT_EQ(kall[1], QStringList({stier[1], stier[4], stier[10]}));
    // The top bar must be usable again once the overview has opened.
    EXPECT_TRUE(v.findChild<QWidget*>(QStringLiteral("shbTopp"))->isEnabled());

    // A size from the overview button's arrow opens an overview in that size.
    Velg(QStringLiteral("mnuSkanA(4)"));
    // The chosen size is stored as both the standard size and the height before the overview
    // opens, and it stays for later ones.
    EXPECT_EQ(t.StanderMinibilde, 120);
    EXPECT_EQ(t.MinibildeHoyde, 120);
    EXPECT_EQ(kall.size(), 3);
    Velg(QStringLiteral("mnuVisBildeOversikt"));
    EXPECT_EQ(kall.size(), 4);
}

TEST_F(frmBrisnaVisTest, TheSiblingProgramsStartWithTheirArgumentsOrAreToldMissing)
{
    const struct {
        const char* punkt;
        const char* program;
        QStringList argumenter;
    } tilfeller[] = {{"mnuVerktoyEgne(0)", "Sikra", {"/f"}},
                     {"mnuVerktoyEgne(1)", "Holtra", {}},
                     {"mnuVerktoyEgne(2)", "Ulvar", {}},
                     {"mnuVisCD", "Rondel", {}}};
    // One window serves all four programs. Each is first chosen before its script exists and then
    // after, which shows that the program is looked up at the time of the click.
    Start();
    for (const auto& t : tilfeller) {
        const QString program = QString::fromUtf8(t.program);
        // The questions pile up over the rounds, so each round counts from where it began.
        const int n = Antall();
        answerer->answerMessage(platform::vbOK);
        ASSERT_TRUE(Velg(QString::fromUtf8(t.punkt)));
        ASSERT_EQ(Antall(), n + 1);
        // The message is the program and its arguments joined by spaces: "Finner ikke programmet
        // Sikra /f", or just the name when there are no arguments.
        EXPECT_EQ(
            Sporsmal(n),
            (QStringList{QStringLiteral("Finner ikke programmet ") + program} + t.argumenter).join(u' '));
        Stedfortreder(program);
        ASSERT_TRUE(Velg(QString::fromUtf8(t.punkt)));
        EXPECT_EQ(Argumenter(program), t.argumenter) << t.program;
        // The successful start adds no question.
        EXPECT_EQ(Antall(), n + 1);
    }
}

// The fields named after images hold the paths of their thumbnails in the cache, not of the
// images. The ages and sizes set here are what the expected counts and byte totals in the tests
// are worked out from.
class frmBrisnaOppryddingTest : public frmBrisnaVisTest {
protected:
    // Brisna with a cache of an edited, an unchanged and an orphaned thumbnail, a folder below
    // holding only an orphaned thumbnail, an empty folder, the cache's "Info.txt", and a
    // thumbnail one folder below.
    void SetUp() override
    {
        frmBrisnaVisTest::SetUp();
        bilder_ = root() + QStringLiteral("/bilder/");
        rot_ = root() + QStringLiteral("/cache/");
        // The image is one second newer than its thumbnail, which makes the thumbnail outdated. An
        // image of the same age, as on the next line, leaves it current.
        endret_ = Par(QStringLiteral("endret.jpg"), 1, QByteArray(1500, 'a'));
        uendret_ = Par(QStringLiteral("uendret.jpg"), 0, "u");
        borte_ = Par(platform::DecodeFileName("bl\xe5.jpg"), 0, QByteArray(2500, 'b'), false);
        under_ = Par(QStringLiteral("under/dypt.jpg"), 0, "d");
        // The name makes a cache folder with nothing but this orphan in it, so the folder is left
        // empty once the thumbnail is deleted.
        gammel_ = Par(platform::DecodeFileName("gammel\xe6/x.jpg"), 0, "g", false);
        tom_ = buffer::Minibildemappe(rot_, bilder_ + QStringLiteral("tom"));
        // The folder path ends in a slash, which is cut off before the folder is made.
        filejob_tests::MakeFolders(tom_.chopped(1));
        filejob_tests::WriteTree(rot_, {{QStringLiteral("Info.txt"), "info"}});
        Start(bilder_);
        Tilstand().MinibildeMappe = rot_;
    }

    // Makes a thumbnail and, unless `bildeFinnes` is false, its image, and returns the thumbnail's
    // path. `alder` is how many seconds newer the image is than the thumbnail.
    QString Par(const QString& navn, qint64 alder, const QByteArray& innhold, bool bildeFinnes = true)
    {
        const QString bilde = bilder_ + navn;
        const QString minibilde = buffer::Minibildenavn(rot_, bilde);
        const qsizetype skille = minibilde.lastIndexOf(u'/');
        filejob_tests::WriteTree(minibilde.left(skille), {{minibilde.mid(skille + 1), innhold}});
        // Both times are set by hand, since files written moments apart would otherwise differ by
        // chance and decide what counts as outdated.
        SettTid(minibilde, 0);
        if (bildeFinnes) {
            const qsizetype b = bilde.lastIndexOf(u'/');
            filejob_tests::WriteTree(bilde.left(b), {{bilde.mid(b + 1), "bilde"}});
            SettTid(bilde, alder);
        }
        return minibilde;
    }

    // Sets both the access and the modification time. ASSERT_EQ needs a function that returns
    // nothing, and a failure leaves just this function, not the test.
    static void SettTid(const QString& fil, qint64 alder)
    {
        const qint64 sekunder = 1700000000 + alder;
        const struct timespec tider[2] = {{sekunder, 0}, {sekunder, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, platform::EncodeFileName(fil).constData(), tider, 0), 0);
    }

    QString gammelMappe() const { return gammel_.left(gammel_.lastIndexOf(u'/')); }

    QString bilder_, rot_, endret_, uendret_, borte_, under_, gammel_, tom_;
};

TEST_F(frmBrisnaOppryddingTest, TheWholeCacheCleanUpTellsWhatItFoundAndOkDeletesIt)
{
    // Cancel shows that the report alone deletes nothing. The 3 thumbnails are endret_, borte_ and
    // gammel_, of 1500 + 2500 + 1 = 4001 bytes, and the empty folder is tom_.
    answerer->answerMessage(platform::vbCancel);
    ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(0)")));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(Sporsmal(0),
              QStringLiteral("Fant 3 overflødige thumbnails på til sammen ") + FormatByteSize(4001) +
                  QStringLiteral("\nFant 1 tom mappe.\n\nOverflødige elementene bør slettes for å øke "
                                 "lesehastigheten.\n\nTrykk OK om du vil slette nå."));
    EXPECT_EQ(answerer->questions()[0].style, platform::vbInformation | platform::vbOKCancel);
    for (const QString& sti : {endret_, borte_, gammel_})
        EXPECT_TRUE(platform::PathExists(sti)) << qPrintable(sti);

    answerer->answerMessage(platform::vbOK);
    ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(0)")));
    // The folder of gammel_ goes with its last thumbnail.
    for (const QString& sti : {endret_, borte_, gammel_, gammelMappe()})
        EXPECT_FALSE(platform::PathExists(sti)) << qPrintable(sti);
    // What the cache did not make stays: the empty folder and the cache's own note.
    for (const QString& sti : {uendret_, under_, tom_, rot_ + QStringLiteral("Info.txt")})
        EXPECT_TRUE(platform::PathExists(sti)) << qPrintable(sti);
    // Deleted for good, not into the trash.
    EXPECT_EQ(platform::TrashCount(), 0);

    answerer->answerMessage(platform::vbOK);
    ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(0)")));
    // The empty folder is still there, but alone it does not bring the question back. This is the
    // third question of the test, so its index is 2.
    EXPECT_EQ(Sporsmal(2), QStringLiteral("Fant ingen overflødige elementer."));
    EXPECT_EQ(answerer->questions().size(), 3);
}

TEST_F(frmBrisnaOppryddingTest, ClearingTheActiveFoldersThumbnailsTakesSubfoldersAsAnswered)
{
    // The rounds build on each other, as the cache is not set up again: each list names all that
    // is gone by then. Cancel takes nothing, No takes the folder's own thumbnails, and Yes also
    // takes those of the folders below.
    const struct {
        int svar;
        QStringList borte;
    } tilfeller[] = {
        {platform::vbCancel, {}},
        {platform::vbNo, {QStringLiteral("endret"), QStringLiteral("uendret"), QStringLiteral("borte")}},
        {platform::vbYes,
         {QStringLiteral("endret"), QStringLiteral("uendret"), QStringLiteral("borte"),
          QStringLiteral("under"), QStringLiteral("gammel")}}};
    // The active folder is given without its closing slash.
    Tilstand().AktivSti = bilder_.chopped(1);
    for (const auto& t : tilfeller) {
        const int n = Antall();
        answerer->answerMessage(t.svar);
        // After No or Yes a second question asks for the deletion itself and needs an answer of
        // its own; Cancel ends at the first.
        if (t.svar != platform::vbCancel)
            answerer->answerMessage(platform::vbOK);
        ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(1)")));
        EXPECT_EQ(answerer->questions()[n].title, QStringLiteral("Slette thumbnails"));
        // The second button, No, is the default, so just pressing Enter spares the subfolders.
        EXPECT_EQ(answerer->questions()[n].style,
                  platform::vbQuestion | platform::vbYesNoCancel | platform::vbDefaultButton2);
        const QHash<QString, QString> filer = {{QStringLiteral("endret"), endret_},
                                               {QStringLiteral("uendret"), uendret_},
                                               {QStringLiteral("borte"), borte_},
                                               {QStringLiteral("under"), under_},
                                               {QStringLiteral("gammel"), gammel_}};
        // Checks both ways: what should be gone is gone, and the rest is still there.
        for (auto it = filer.begin(); it != filer.end(); ++it)
            EXPECT_EQ(platform::PathExists(it.value()), !t.borte.contains(it.key()))
                << t.svar << qPrintable(it.key());
        // Here current thumbnails count too: endret_ 1500, uendret_ 1 and borte_ 2500 give 4001
        // bytes. The line about empty folders is blank in this message.
        if (t.svar == platform::vbNo) {
            EXPECT_EQ(Sporsmal(n + 1), QStringLiteral("Fant 3 overflødige thumbnails på til sammen ") +
                                           FormatByteSize(4001) +
                                           QStringLiteral("\n\n\n\nTrykk OK om du vil slette nå."));
        }
    }
}

// The root, the home folder, the folder above it and the system's temporary folder are refused
// as the cache; nothing in them is touched.
TEST_F(frmBrisnaOppryddingTest, TheRootHomeTheFoldersAboveItAndSystemFoldersAreRefusedAsTheCache)
{
    // Puts an empty folder and a thumbnail-like file straight in the folder above the home folder,
    // things that a clean-up there might take.
    filejob_tests::WriteTree(root(), {{QStringLiteral("tom/"), ""}, {QStringLiteral("c.jpg.ZOLK"), "x"}});
    for (const QString& rot : {root() + QStringLiteral("/"), QStringLiteral("/"),
                               home() + QStringLiteral("/"), QStringLiteral("/tmp/")}) {
        const int n = Antall();
        Tilstand().MinibildeMappe = rot;
        answerer->answerMessage(platform::vbOK);
        ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyThumb(0)")));
        // One message and no more: the refusal comes before anything is counted or offered for
        // deletion.
        ASSERT_EQ(Antall(), n + 1);
        EXPECT_EQ(Sporsmal(n), QStringLiteral("Thumbnailmappen ") + rot +
                                   QStringLiteral(" er rotmappen eller hjemmemappen, og kan ikke ryddes."));
    }
    for (const QString& sti :
         {endret_, borte_, tom_, root() + QStringLiteral("/tom"), root() + QStringLiteral("/c.jpg.ZOLK")})
        EXPECT_TRUE(platform::PathExists(sti)) << qPrintable(sti);
}

TEST_F(frmBrisnaVisTest, TheTrashItemCountsTheItemsOfEveryTrash)
{
    const QString mappe = root() + QStringLiteral("/kast");
    filejob_tests::WriteTree(mappe,
                             {{QStringLiteral("a.txt"), "a"}, {platform::DecodeFileName("bl\xe5.txt"), "b"}});
    frmBrisna& v = Start();
    QMenu* system = v.findChild<QMenu*>(QStringLiteral("mnuVerktøyWindows"));
    QAction* tom = Punkt(QStringLiteral("mnuVerktøyWindowsDrop(0)"));
    // Each round adds one item to what the earlier rounds threw away, giving 0, 1 and 2. With none
    // the item is off and shows no count; one item and several have their own word forms.
    const struct {
        const char* kast;
        const char* tekst;
        bool aktiv;
    } tilfeller[] = {{nullptr, "Tøm &papirkurven...", false},
                     {"a.txt", "Tøm &papirkurven... (1 element)", true},
                     {"bl\xe5.txt", "Tøm &papirkurven... (2 elementer)", true}};
    for (const auto& t : tilfeller) {
        if (t.kast != nullptr)
            platform::MoveToTrash(mappe + u'/' + platform::DecodeFileName(t.kast));
        // The text and the enabled state are renewed as the menu opens, so the signal is sent
        // after each change.
        emit system->aboutToShow();
        EXPECT_EQ(tom->text(), QString::fromUtf8(t.tekst));
        EXPECT_EQ(tom->isEnabled(), t.aktiv);
    }
}

TEST_F(frmBrisnaVisTest, TheConverterTakesTheImagesItReadsWithTheHousekeepingOff)
{
    QList<bool> gikk;
    Modal(Vinduer().Konverter, gikk);
    StartI(QStringLiteral("mappe"), {{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.gif"), "b"}});
    // Nothing is marked, and neither the text file nor the GIF is a kind the converter takes, so
    // the message comes and the converter does not open.
    Merk({});
    answerer->answerMessage(platform::vbOK);
    ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyKonverter")));
    ASSERT_EQ(answerer->questions().size(), 1);
    EXPECT_EQ(Sporsmal(0),
              QStringLiteral("Du må merke de bildene du vil konvertere, eller\ndu kan merke alle filene "
                             "med tastene CTRL+A. Da vil alle støttede bildefiler bli funnet."));
    EXPECT_TRUE(gikk.isEmpty());

    filejob_tests::Tree filer = {{QStringLiteral("a.jpg"), "a"},
                                 {QStringLiteral("b.psd"), "b"},
                                 {QStringLiteral("c.gif"), "c"},
                                 {QStringLiteral("d.txt"), "d"},
                                 {platform::DecodeFileName("e\xe5.JPG"), "e"}};
    frmBrisna& v = StartI(QStringLiteral("bilder"), filer);
    const auto sti = [&](const QString& navn) { return mappe_ + u'/' + navn; };
    // With nothing marked all images of the accepted kinds are taken. "c.gif" is not among them,
    // while the ending in capitals and the name that is not valid UTF-8 make no difference.
    const QStringList alle = {sti("a.jpg"), sti("b.psd"), sti(platform::DecodeFileName("e\xe5.JPG"))};
    EXPECT_TRUE(Husholdning());
    // The list's setting is noted before the converter opens, because it must come back as it was,
    // whether on or off.
    const bool oppdaterte = vindu_->Faner().lsvRapportA(0)->AutoUpdate();
    Merk({});
    ASSERT_TRUE(Velg(QStringLiteral("mnuVerktoyKonverter")));
    EXPECT_EQ(Tilstand().KonverterFiler, alle);
    // A marking narrows the choice, and the marked files of other kinds fall away without a
    // message: of three just "b.psd" is left.
    Merk({sti("b.psd"), sti("c.gif"), sti("d.txt")});
    v.Verktoykommandoene().zqbTopp_Click(6);
    EXPECT_EQ(Tilstand().KonverterFiler, QStringList{sti("b.psd")});
    // One entry for the menu item and one for the button, both with the timer and the updating
    // stopped.
    EXPECT_EQ(gikk, QList<bool>({false, false}));
    EXPECT_TRUE(Husholdning());
    EXPECT_EQ(vindu_->Faner().lsvRapportA(0)->AutoUpdate(), oppdaterte);
    EXPECT_EQ(answerer->questions().size(), 1);
}

TEST_F(frmBrisnaVisTest, TheOptionsAndDiskWindowsShowWithTheHousekeepingOff)
{
    QList<bool> gikk;
    Modal(Vinduer().Tilpass, gikk);
    Modal(Vinduer().Diskoversikt, gikk);
    Modal(Vinduer().Systeminformasjon, gikk);
    frmBrisna& v = Start();
    ASSERT_TRUE(Velg(QStringLiteral("mnuVisTilpass")));
    v.Verktoykommandoene().zqbTopp_Click(3);
    ASSERT_TRUE(Velg(QStringLiteral("mnuVisStasjon")));
    ASSERT_TRUE(Velg(QStringLiteral("mnuVisSystem")));
    // The four calls above each opened a window, and each found the housekeeping stopped.
    EXPECT_EQ(gikk, QList<bool>(4, false));
    // From the drive buttons' menu the disk overview waits until that menu has closed.
    Punkt(QStringLiteral("mnuDriveOversikt"))->setEnabled(true);
    Punkt(QStringLiteral("mnuDriveOversikt"))->trigger();
    // Straight after the trigger nothing has opened yet; the fifth opening comes once the event
    // loop runs in the wait below.
    EXPECT_EQ(gikk.size(), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gikk.size() == 5; }, 2000));
    EXPECT_TRUE(Husholdning());
}

TEST_F(frmBrisnaVisTest, TheHelpItemsShowTheirPagesAndAFailedHomePageIsTold)
{
    QList<QStringList> kall;
    // Each request is written down as its page and a mark for the index, which just the second
    // help item asks for.
    Apner(Vinduer().Hjelp, kall, [](const brisna::HjelpBestilling& b) {
        return QStringList{b.side, b.visIndeks ? QStringLiteral("indeks") : QString()};
    });
    const platform::ScopedFakeDesktop fake;
    Start();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Velg(QStringLiteral("mnuHjelpA(%1)").arg(i)));
    EXPECT_EQ(kall, QList<QStringList>({{"Hovedvindu.rtf", ""},
                                        {"Emner.rtf", "indeks"},
                                        {"Viktig.rtf", ""},
                                        {"Egenskaper og tips.rtf", ""}}));
    ASSERT_TRUE(Velg(QStringLiteral("mnuHjelpA(6)")));
    // The home page goes to the desktop as an address to open, not to the help window.
    EXPECT_EQ(fake->urls(), QList<QUrl>{QUrl(QStringLiteral("https://www.brisna.example/"))});
    EXPECT_EQ(answerer->questions().size(), 0);
    fake->setFailing(true);
    answerer->answerMessage(platform::vbOK);
    ASSERT_TRUE(Velg(QStringLiteral("mnuHjelpA(6)")));
    EXPECT_EQ(Sporsmal(0), QStringLiteral("Fikk ikke åpnet web området.\nhttps://www.brisna.example/"));
    // The window is closed while the fake desktop and `kall`, which the opener refers to, still
    // exist; both are local to this test and go before TearDown runs.
    vindu_.reset();
}

// The desktop's setting command as a stand-in on the search path: it logs each call and
// answers with the exit code in its ".svar" file.
class frmBrisnaBakgrunnTest : public frmBrisnaVisTest {
protected:
    void SetUp() override
    {
        frmBrisnaVisTest::SetUp();
        bin_ = root() + QStringLiteral("/bin");
        // The script adds its arguments as one line to the log and ends with the code in the
        // ".svar" file, or 0 when there is no such file.
        filejob_tests::WriteTree(
            bin_,
            {{QStringLiteral("gsettings"),
              "#!/bin/sh\necho \"$@\" >> \"$0.logg\"\nexit $(cat \"$0.svar\" 2>/dev/null || echo 0)\n"}});
        ASSERT_EQ(::chmod(platform::EncodeFileName(bin_ + QStringLiteral("/gsettings")).constData(), 0755),
                  0);
        sti_ = qgetenv("PATH");
        skrivebord_ = qgetenv("XDG_CURRENT_DESKTOP");
        // The folder goes in front of the old path, so this gsettings is found first while the
        // shell and cat that it uses are still found after it.
        qputenv("PATH", platform::EncodeFileName(bin_) + ':' + sti_);
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process and would otherwise carry over to later
        // tests.
        qputenv("PATH", sti_);
        qputenv("XDG_CURRENT_DESKTOP", skrivebord_);
        frmBrisnaVisTest::TearDown();
    }

    QStringList Logg()
    {
        return QString::fromUtf8(readFile(bin_ + QStringLiteral("/gsettings.logg")))
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // Hides the base class's one-argument Velg in this fixture. The item is switched on by hand,
    // so the test covers what the command does and not when the menu allows it.
    void Velg(const char* navn, int svar)
    {
        answerer->answerMessage(svar);
        QAction* punkt = Punkt(QString::fromUtf8(navn));
        punkt->setEnabled(true);
        punkt->trigger();
    }

    QString bin_;
    QByteArray sti_, skrivebord_;
};

TEST_F(frmBrisnaBakgrunnTest, TheCurrentImageBecomesTheWallpaperAndAnUnreadableOneSetsNothing)
{
    QImage bilde(40, 30, QImage::Format_RGB32);
    bilde.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A real JPEG of 40 x 30 is needed, because the command decodes the image and writes it out as
    // a BMP.
    ASSERT_TRUE(bilde.save(&buffer, "JPG"));
    const QString latin1 = platform::DecodeFileName("bl\xe5.jpg");
    StartI(QStringLiteral("bilder"), {{latin1, jpeg}, {QStringLiteral("ødelagt.jpg"), "ikke et bilde"}});
    const QString bakgrunn = platform::WritableFolder() + QStringLiteral("/TovkBakg.bmp");

    Merk({mappe_ + u'/' + latin1});
    Velg("mnuFilBrukBilde", platform::vbYes);
    ASSERT_EQ(Antall(), 1);
    EXPECT_EQ(Sporsmal(0), QStringLiteral("Vil du bruke ") + platform::DisplayName(latin1) +
                               QStringLiteral("\nsom ny skrivebordsbakgrunn?"));
    const QByteArray bmp = readFile(bakgrunn);
    // The size shows that the picture was converted whole; the colours of a JPEG may shift a
    // little and are not compared.
    EXPECT_EQ(QImage::fromData(bmp, "BMP").size(), QSize(40, 30));
    const QString uri = QUrl::fromLocalFile(bakgrunn).toString(QUrl::FullyEncoded);
    // The light and the dark setting are two calls, both with the encoded file address.
    EXPECT_EQ(Logg(), QStringList({"set org.gnome.desktop.background picture-uri " + uri,
                                   "set org.gnome.desktop.background picture-uri-dark " + uri}));

    // The old picture stays the wallpaper's when the new one cannot be read.
    Merk({mappe_ + QStringLiteral("/ødelagt.jpg")});
    Velg("mnuFilBrukBilde", platform::vbYes);
    // One question from the first round, then the question and the failure message of this one.
    ASSERT_EQ(Antall(), 3);
    EXPECT_EQ(Sporsmal(2), QStringLiteral("Fikk ikke endret skrivebordsbakgrunn av ukjent grunn."));
    // The bytes are the same as before, so the new image is read before the old file is touched,
    // and no command is run either.
    EXPECT_EQ(readFile(bakgrunn), bmp);
    EXPECT_EQ(Logg().size(), 2);

    Velg("mnuFilBrukBilde", platform::vbNo);
    // Declining adds the question alone: no message and no call.
    EXPECT_EQ(Antall(), 4);
    EXPECT_EQ(Logg().size(), 2);
}

TEST_F(frmBrisnaBakgrunnTest, RemovingTheWallpaperTellsEveryFailureAndDeletesThePicture)
{
    Start();
    const QString bakgrunn = platform::WritableFolder() + QStringLiteral("/TovkBakg.bmp");
    const struct {
        const char* svar;    // the command's exit code; nullptr: no desktop with a command
        const char* melding; // nullptr: none
    } tilfeller[] = {
        {"0", nullptr},
        {"1", "Fikk ikke fjernet skrivebordsbakgrunnen av ukjent grunn."},
        {nullptr, "Skrivebordet her har ingen kommando som Brisna kan sette skrivebordsbakgrunnen med."}};
    // The round without a command comes last, because the changed desktop name stays set until
    // TearDown.
    for (const auto& t : tilfeller) {
        // Each round deletes the picture, so it is written anew to show that the deletion does not
        // depend on how the command went.
        filejob_tests::WriteTree(platform::WritableFolder(), {{QStringLiteral("TovkBakg.bmp"), "bmp"}});
        if (t.svar != nullptr)
            filejob_tests::WriteTree(bin_, {{QStringLiteral("gsettings.svar"), t.svar}});
        else
            qputenv("XDG_CURRENT_DESKTOP", "XFCE");
        const int n = Antall();
        Velg("mnuFilFjernBilde", platform::vbYes);
        EXPECT_EQ(Sporsmal(n), QStringLiteral("Vil du fjerne eksisterende skrivebordsbakgrunn?"));
        EXPECT_EQ(Antall(), n + (t.melding ? 2 : 1));
        if (t.melding != nullptr) {
            EXPECT_EQ(Sporsmal(n + 1), QString::fromUtf8(t.melding));
        }
        EXPECT_FALSE(platform::PathExists(bakgrunn));
    }
    // Removing sets an empty address; echo joins it with a space, which is why the line ends in
    // one.
    EXPECT_EQ(Logg().first(), QStringLiteral("set org.gnome.desktop.background picture-uri "));
    // The first round makes two calls, light and dark. The second stops after the first call
    // fails, and the third makes none: 2 + 1 + 0 = 3.
    EXPECT_EQ(Logg().size(), 3);
}

} // namespace brisna
