/*
 * Takes the main window and its splash from start to exit and checks what is restored, shown and
 * stored. Settings are written with Lagre before Start, which reads them; Avslutt ends the program
 * and Lagret then reads the store directly. The folder list fills after the window shows, so tests
 * wait for it with VenterPaaListe. Tilstand() and Vinduer() are shared by the whole program: flags
 * set there stand in for running work, and replaced window openers let the tests count calls.
 * Measures occur both in pixels and in twips, 15 to the pixel.
 */
#include "brisna/main/tests/Brisnastart.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/iHovedvindu.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/media/modVolume.h"

#include "controls/filelist/zqFileList.h"
#include "controls/tree/zqTree.h"
#include "controls/tree/zqTreeView.h"
#include "controls/zqCheckBox.h"
#include "controls/zqProgress.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/media/MediaVolume.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <malloc.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_brisna_test {

namespace {

using brisna::frmBrisna;
using brisna::Knappekolonner;
using brisna::Tilstand;
using brisna_test::Brisnastart;

// Goes past the program's own state to the stored text. A setting that has not been stored reads
// as empty, which the refused close below relies on.
QString Lagret(const brisna::Innstilling& innstilling)
{
    return platform::GetSetting(brisna::ProgramTittel, innstilling.seksjon, innstilling.nokkel);
}

// Waits until the folder tree has listed a folder in the first tab.
bool VenterPaaListe(frmBrisna& vindu, const QString& mappe)
{
    // The list keeps its path with a separator at the end, so /x/arbeid is waited for as
    // /x/arbeid/. After 5 seconds without it the answer is false.
    const QString ventet = platform::WithTrailingSeparator(mappe);
    return QTest::qWaitFor([&] { return vindu.Faner().lsvRapportA(0)->Path() == ventet; }, 5000);
}

class frmBrisnaStartTest : public Brisnastart {};

TEST_F(frmBrisnaStartTest, EmptySettingsStartAtTheOriginWithThemeZeroInTheProgramFolder)
{
    frmBrisna& vindu = Start();

    // The first window of 15360 x 9000 twips is cut to the test's screen, 800 pixels wide,
    // with room for its frame, at the screen's corner.
    const QRect skjerm = QGuiApplication::primaryScreen()->availableGeometry();
    // The limits below hold only for this screen, so another size ends the test here instead of
    // giving misleading failures.
    ASSERT_EQ(skjerm.width(), 800);
    ASSERT_GE(skjerm.height(), 600 + 50);
    EXPECT_EQ(vindu.frameGeometry().topLeft(), skjerm.topLeft());
    EXPECT_TRUE(skjerm.contains(vindu.frameGeometry()));
    EXPECT_LT(vindu.width(), 800);
    // The frame takes its share of the 800 pixels, but less than 20.
    EXPECT_GT(vindu.width(), 800 - 20);
    // The height fits the screen and is kept whole: 9000 twips are 600 pixels.
    EXPECT_EQ(vindu.height(), 9000 / 15);
    EXPECT_EQ(Tilstand().FargeTema, 0);
    // The colour number has red in the low byte: red 156, green 219, blue 248.
    EXPECT_EQ(brisna::FargeTemaPalettet().TemaFormColorA, 156u + 219u * 256 + 248u * 65536);
    EXPECT_EQ(Tilstand().AGS, 1);
    EXPECT_EQ(Lagret(brisna::innstilling::AGS), QStringLiteral("1"));
    EXPECT_TRUE(VenterPaaListe(vindu, programmappe_));
    EXPECT_EQ(vindu.windowTitle(), QStringLiteral("Brisna - ") + programmappe_);
    // The main splitter is kept in pixels, while the favourites' splitter on the next line is in
    // twips: 2700 are 180 pixels.
    EXPECT_EQ(vindu.Splitterne().lblSplitter(), 365);
    EXPECT_EQ(vindu.Splitterne().lblSplitterFav(), 2700);
}

TEST_F(frmBrisnaStartTest, EachStartRaisesTheStartCount)
{
    brisna::Lagre(brisna::innstilling::AGS, QStringLiteral("41"));
    Start();
    // The raised count must stand both in the running state and in the store, or the next start
    // would count from 41 again.
    EXPECT_EQ(Tilstand().AGS, 42);
    EXPECT_EQ(Lagret(brisna::innstilling::AGS), QStringLiteral("42"));
}

// The printer is asked for its name only once the window is on the screen; the name must
// still reach the print button.
TEST_F(frmBrisnaStartTest, ThePrintButtonNamesTheDefaultPrinterOnceTheWindowShows)
{
    frmBrisna& vindu = Start();
    // The expected name comes from the same function the program offers, so the test does not
    // depend on which printer the machine has.
    EXPECT_EQ(vindu.findChild<zqTButton*>("zqbTopp(2)")->zqToolTip(),
              QStringLiteral("Skriv ut innholdet i aktiv filliste til  (") + brisna::GetStandardPrinter() +
                  u')');
}

TEST_F(frmBrisnaStartTest, SplashProgressReachesFourteenBeforeTheMainWindowShows)
{
    // Starts at -1, a value no loading step has, so a progress that was never reported cannot
    // pass.
    int fremdrift = -1;
    frmBrisna& vindu = Start({}, &fremdrift);
    EXPECT_EQ(fremdrift, 14);
    EXPECT_TRUE(vindu.isVisible());
}

// Records the value the progress bar shows at each of its paints.
class Fremdriftsmaling : public QObject {
public:
    // Paints are recorded from here on, so the recorder is made after the splash is on the screen
    // to leave out those of its first showing.
    explicit Fremdriftsmaling(zqProgress* linje) : linje_(linje) { linje->installEventFilter(this); }
    QList<int> verdier;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The value is read at the moment of painting, since several steps may pass between two
        // paints.
        if (watched == linje_ && event->type() == QEvent::Paint)
            verdier << linje_->Value();
        // False lets the event go on to the bar, which then paints as usual.
        return false;
    }

private:
    zqProgress* linje_;
};

// The loading paints the splash's bar itself; of steps closer together than a screen refresh
// only the first is shown, and the last step always shows.
TEST_F(frmBrisnaStartTest, TheSplashPaintsTheProgressAsOftenAsTheScreenCanShowIt)
{
    brisna::frmOppstart splash({});
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    Fremdriftsmaling maling(splash.pgr1());

    // The fourteen steps follow without a pause, so several fall within one screen refresh and the
    // paints number fewer than 14.
    for (int steg = 1; steg <= 14; ++steg)
        splash.VisFremdrift(steg);
    ASSERT_FALSE(maling.verdier.isEmpty());
    EXPECT_EQ(maling.verdier.first(), 1);
    EXPECT_EQ(maling.verdier.last(), 14);
    EXPECT_LT(maling.verdier.size(), 14);
    EXPECT_EQ(splash.pgr1()->Value(), 14);

    // A step after more than a refresh's time is painted at once.
    maling.verdier.clear();
    // At 60 Hz a refresh lasts about 17 ms, so 60 ms is well past one.
    QThread::msleep(60);
    splash.VisFremdrift(7);
    // No events are processed between the step and this check, so the paint must have happened
    // inside VisFremdrift itself.
    EXPECT_EQ(maling.verdier, QList<int>({7}));
}

// A setting, the text stored for it before the start, and the value `les` must find in the started
// window. `navn` becomes part of the test's name.
struct OddeVerdi {
    const char* navn;
    brisna::Innstilling innstilling;
    const char* lagret;
    std::function<int(frmBrisna&)> les;
    int ventet;
};

// The parameter is an index into OddeVerdier(), so a failing test is known by the row's name and
// not by a printout of its functions.
class frmBrisnaOddeVerdierTest : public Brisnastart, public testing::WithParamInterface<int> {};

const std::vector<OddeVerdi>& OddeVerdier()
{
    // Filled at the first call, whether that comes from the instantiation asking for the count or
    // from a test asking for its row. New rows take part without other changes.
    static const std::vector<OddeVerdi> verdier = {
        {"NegativeLeftEdge", brisna::innstilling::Venstre, "-120", [](frmBrisna& v) { return v.x(); }, 0},
        {"NegativeTopEdge", brisna::innstilling::Topp, "-120", [](frmBrisna& v) { return v.y(); }, 0},
        {"MainSplitterBelowMinimum", brisna::innstilling::Splitter, "50",
         [](frmBrisna& v) { return v.Splitterne().lblSplitter(); }, 180},
        {"FavouritesSplitterBelowMinimum", brisna::innstilling::SplitterFav, "100",
         [](frmBrisna& v) { return v.Splitterne().lblSplitterFav(); }, 780},
        {"DriveSplitterBelowMinimum", brisna::innstilling::SplitterDrive, "300",
         [](frmBrisna& v) { return v.Splitterne().lblSplitterDrive(); }, 840},
        {"SpecialSplitterBelowMinimum", brisna::innstilling::SplitterSpes, "0",
         [](frmBrisna& v) { return v.Splitterne().lblSplitSpes(); }, 840},
        {"ThemeAboveThree", brisna::innstilling::FargeTema, "7",
         [](frmBrisna&) { return Tilstand().FargeTema; }, 3},
        {"NegativeTheme", brisna::innstilling::FargeTema, "-1",
         [](frmBrisna&) { return Tilstand().FargeTema; }, 0},
    };
    return verdier;
}

TEST_P(frmBrisnaOddeVerdierTest, StoredOddValuesAreBroughtWithinBounds)
{
    const OddeVerdi& verdi = OddeVerdier()[GetParam()];
    // Must come before Start, which is where the value is read and brought within bounds.
    brisna::Lagre(verdi.innstilling, QString::fromUtf8(verdi.lagret));
    frmBrisna& vindu = Start();
    EXPECT_EQ(verdi.les(vindu), verdi.ventet);
}

// Range leaves out its end, so the eight rows give the indexes 0 to 7.
INSTANTIATE_TEST_SUITE_P(Lagret, frmBrisnaOddeVerdierTest, testing::Range(0, int(OddeVerdier().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             // The names must be unique and made of letters, digits and
                             // underscores, as they become part of the test's name.
                             return std::string(OddeVerdier()[info.param].navn);
                         });

TEST_F(frmBrisnaStartTest, NegativeThemeFillsThemeZerosColoursNotBlack)
{
    brisna::Lagre(brisna::innstilling::FargeTema, QStringLiteral("-1"));
    Start();
    // 0 is black in these colour numbers, and is also what a palette nobody filled would hold.
    EXPECT_NE(brisna::FargeTemaPalettet().TemaTextColor, 0u);
    EXPECT_NE(brisna::FargeTemaPalettet().TemaProgressColorB, 0u);
}

class frmBrisnaKommandolinjeTest : public Brisnastart, public testing::WithParamInterface<const char*> {};

TEST_P(frmBrisnaKommandolinjeTest, TheCommandLineFolderOpensWithOrWithoutQuotes)
{
    // The name has blanks and a letter outside ASCII, so a command line split at blanks or read in
    // the wrong encoding would miss the folder.
    const QString mappe = root() + QStringLiteral("/Bilder fra sjøen");
    filejob_tests::MakeFolders(mappe);
    const QString form = QString::fromUtf8(GetParam());
    // MAPPE is replaced by the real path, with quotes and end slash kept. The copy is needed
    // because replace() changes the string it is called on.
    frmBrisna& vindu = Start(QString(form).replace(QStringLiteral("MAPPE"), mappe));
    EXPECT_TRUE(VenterPaaListe(vindu, mappe)) << vindu.Faner().lsvRapportA(0)->Path().toStdString();
    // The active path carries no end separator, whichever of the four forms was given.
    EXPECT_EQ(Tilstand().AktivSti, mappe);
}

INSTANTIATE_TEST_SUITE_P(Former, frmBrisnaKommandolinjeTest,
                         testing::Values("MAPPE", "\"MAPPE\"", "MAPPE/", "\"MAPPE/\""));

class frmBrisnaAvsluttTest : public Brisnastart {};

TEST_F(frmBrisnaAvsluttTest, ExitAndRestartKeepRectangleSplittersColumnsLastFolderAndRecentLists)
{
    const QString mappe = root() + QStringLiteral("/arbeid");
    filejob_tests::MakeFolders(mappe);
    frmBrisna& forste = Start(mappe);
    ASSERT_TRUE(VenterPaaListe(forste, mappe));
    forste.move(30, 45);
    forste.resize(740, 600);
    // Down, move and up make a whole drag. The main splitter is moved 20 * 15 = 300 twips, 20
    // pixels to the right, and the favourites' splitter 300 twips downwards.
    forste.Splitterne().imgSplitter_MouseDown(1, 0, 0, 0);
    forste.Splitterne().imgSplitter_MouseMove(1, 0, 20 * 15, 0);
    forste.Splitterne().imgSplitter_MouseUp(1, 0, 0, 0);
    forste.Splitterne().imgSplitterFav_MouseDown(1, 0, 0, 0);
    forste.Splitterne().imgSplitterFav_MouseMove(1, 0, 0, 300);
    forste.Splitterne().imgSplitterFav_MouseUp(1, 0, 0, 0);
    // The reached places are read back, not calculated, so the test concerns only whether they
    // survive the restart.
    const int splitter = forste.Splitterne().lblSplitter();
    const int fav = forste.Splitterne().lblSplitterFav();
    // The widths 60, 70, 80, 90 and 100 all differ, so two columns stored in each other's place
    // would be noticed.
    for (int n = 0; n < 5; ++n)
        forste.Faner().lsvRapportA(0)->SetColumnWidth(n, 60 + 10 * n);
    QStringList lister;
    // Sixteen lists are added, one more than is kept. The newest goes first, so after the restart
    // liste16 to liste2 remain and liste1 has dropped out.
    for (int n = 1; n <= 16; ++n) {
        lister.prepend(root() + QStringLiteral("/liste%1.zut").arg(n));
        brisna::SisteUtvalgLeggTil(lister.first());
    }
    Avslutt();

    // The settings count the columns from 1, the list from 0.
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(Lagret(brisna::innstilling::FilKolonne(n + 1)), QString::number(60 + 10 * n));
    EXPECT_EQ(Lagret(brisna::innstilling::LastPath()), mappe);

    // Started without a folder, so the one listed at the end comes from the stored last path. The
    // first window's reference is not used after Avslutt.
    frmBrisna& andre = Start();
    EXPECT_EQ(andre.pos(), QPoint(30, 45));
    EXPECT_EQ(andre.size(), QSize(740, 600));
    EXPECT_EQ(andre.Splitterne().lblSplitter(), splitter);
    EXPECT_EQ(andre.Splitterne().lblSplitterFav(), fav);
    EXPECT_EQ(Tilstand().SisteUtvalg, lister.mid(0, 15));
    EXPECT_TRUE(VenterPaaListe(andre, mappe));
}

TEST_F(frmBrisnaAvsluttTest, AFolderOffTheFixedDisksIsStoredAsTheHomeFolder)
{
    const QString minne = root() + QStringLiteral("/minnepinne");
    filejob_tests::MakeFolders(minne + QStringLiteral("/bilder"));
    // The folder lies under both volumes, "/" and the removable one below it. The nearer one must
    // decide, or the folder would pass as being on a fixed disk.
    SettVolumer({Volum(QStringLiteral("/"), platform::DriveType::Fixed),
                 Volum(minne, platform::DriveType::Removable)});
    frmBrisna& vindu = Start(minne + QStringLiteral("/bilder"));
    ASSERT_TRUE(VenterPaaListe(vindu, minne + QStringLiteral("/bilder")));
    Avslutt();
    EXPECT_EQ(Lagret(brisna::innstilling::LastPath()), home());
}

TEST_F(frmBrisnaAvsluttTest, ExitWhileMaximizedKeepsThePreviousRectangle)
{
    // Values from before the start; they must come back unchanged, as the size of a maximized
    // window is not one to restore to.
    brisna::Lagre(brisna::innstilling::Venstre, QStringLiteral("450"));
    brisna::Lagre(brisna::innstilling::Bredde, QStringLiteral("12000"));
    frmBrisna& vindu = Start();
    vindu.showMaximized();
    // Gives the window system time to carry out the maximizing before the exit looks at the
    // window.
    QTest::qWait(50);
    Avslutt();
    EXPECT_EQ(Lagret(brisna::innstilling::Venstre), QStringLiteral("450"));
    EXPECT_EQ(Lagret(brisna::innstilling::Bredde), QStringLiteral("12000"));
}

// The window comes down with the focus in its folder tree: the focus leaves the tree while the
// window's widgets close, after its areas are gone, and the window's watch must not reach for them.
TEST_F(frmBrisnaAvsluttTest, TheWindowGoesWithTheFocusInItsFolderTree)
{
    frmBrisna& vindu = Start();
    vindu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&vindu));
    auto* tre = vindu.Mappetreruten().zqTree1()->findChild<zqTreeView*>();
    tre->setFocus();
    // Without the focus in the tree the window would come down along another path and the test
    // would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), tre);
    // Freed memory is overwritten, so a read of what the window has freed shows at once.
    mallopt(M_PERTURB, 0xA5);
    // Destroys the window directly, without the ordinary exit, while the tree still has the focus.
    vindu_.reset();
    // The filling applies to the whole process, so it is turned off again for the tests that
    // follow.
    mallopt(M_PERTURB, 0);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

struct Volumrad {
    quint32 vedStart;  // both outputs, left channel low
    quint32 forventet; // after the user set 80 % and Brisna ended
};

class frmBrisnaVolumTest : public Brisnastart, public testing::WithParamInterface<Volumrad> {
protected:
    void TearDown() override
    {
        // The volumes outlive the window, so both outputs are set to full again for whichever test
        // comes next.
        for (auto utgang : {platform::MediaVolume::Wave, platform::MediaVolume::Midi})
            platform::MediaVolume::of(utgang).setValue(0xFFFFFFFFu);
        Brisnastart::TearDown();
    }
};

TEST_P(frmBrisnaVolumTest, TheExitPutsBackTheVolumesFoundAtStartUnlessTheyWereOff)
{
    // Set before Start, as the volumes found there are the ones the exit puts back.
    for (auto utgang : {platform::MediaVolume::Wave, platform::MediaVolume::Midi})
        platform::MediaVolume::of(utgang).setValue(GetParam().vedStart);
    Start();
    brisna::SetWaveVolume(QStringLiteral("80"));
    brisna::SetMidiVolume(QStringLiteral("80"));
    Avslutt();
    // Multiplying by 65537, which is 65536 + 1, puts the same 16 bits in both halves: 26214 is
    // 6666 in hexadecimal, and the product 66666666. A start at 0 counts as off, so there the
    // user's 80 % stays.
    EXPECT_EQ(platform::MediaVolume::of(platform::MediaVolume::Wave).value(), GetParam().forventet);
    EXPECT_EQ(platform::MediaVolume::of(platform::MediaVolume::Midi).value(), GetParam().forventet);
}

// 80 % is 52428 in each channel; 40 % is 26214, read back as 40 and set again as 26214.
INSTANTIATE_TEST_SUITE_P(Volumer, frmBrisnaVolumTest,
                         testing::Values(Volumrad{26214u * 65537u, 26214u * 65537u},
                                         Volumrad{0xFFFFFFFFu, 0xFFFFFFFFu}, Volumrad{0u, 52428u * 65537u}));

TEST_F(frmBrisnaAvsluttTest, CloseDuringASearchIsRefusedOnceAndStopsTheSearch)
{
    frmBrisna& vindu = Start();
    // No search runs; the flag alone makes the window believe so.
    Tilstand().SeekPagar = true;
    EXPECT_FALSE(vindu.close());
    EXPECT_TRUE(vindu.isVisible());
    EXPECT_FALSE(Tilstand().SeekPagar);
    EXPECT_TRUE(Tilstand().SeekStopp);
    EXPECT_TRUE(Tilstand().StoppSummering);
    // A refused close must not store anything. The splitter setting is still empty here and gets
    // its value only from the accepted close below.
    EXPECT_TRUE(Lagret(brisna::innstilling::Splitter).isEmpty());

    EXPECT_TRUE(vindu.close());
    EXPECT_EQ(Lagret(brisna::innstilling::Splitter), QString::number(vindu.Splitterne().lblSplitter()));
}

class frmBrisnaSplitterTest : public Brisnastart {
protected:
    // Started and made active, with the properties' openings and the open media player's
    // closings counted.
    frmBrisna& StartMedTalteVinduer()
    {
        // Replaced before Start. The openers only count, so no properties window comes up and
        // takes the focus from the main window between the keys.
        brisna::Vinduer().Egenskaper.apne = [this](brisna::iHovedvindu&) { ++egenskaper; };
        brisna::Vinduer().Mediaspiller.apne = [](brisna::iHovedvindu&) {};
        // A window handed out here makes the player count as open, though it is never shown.
        brisna::Vinduer().Mediaspiller.vindu = [this] { return &spiller_; };
        brisna::Vinduer().Mediaspiller.lukk = [this] { ++lukket; };
        frmBrisna& v = Start();
        v.activateWindow();
        return v;
    }

    int egenskaper = 0;
    int lukket = 0;

private:
    QWidget spiller_;
};

// Tells the test which of the four sets of mouse handlers to drive.
enum class Splitter { Hoved, Fav, Drive, Spes };

struct Grense {
    const char* navn;
    Splitter splitter;
    float flytt; // twips from where the splitter was taken
    // Worked out from the live window after the drag, since several limits follow its size or the
    // other splitters.
    std::function<int(frmBrisna&)> ventet;
};

const std::vector<Grense>& Grenser()
{
    // The main splitter's limits are in pixels, the other three's in twips. The drive and special
    // splitters stop at four fifths of the tree box: a box 365 pixels wide gives 365 * 15 * 4 / 5
    // = 4380 twips.
    static const std::vector<Grense> grenser = {
        {"MainPastTheMiddle", Splitter::Hoved, 100000, [](frmBrisna& v) { return v.Indre().width() / 2; }},
        {"MainFarLeft", Splitter::Hoved, -100000,
         [](frmBrisna& v) {
             // The 14 rounds up to whole pixels: with both inner splitters at 840, 840 + 1600 =
             // 2440 twips are 162.7 pixels, and 2454 / 15 gives 163.
             return (std::max(v.Splitterne().lblSplitterDrive(), v.Splitterne().lblSplitSpes()) + 1600 + 14) /
                    15;
         }},
        {"FavouritesUp", Splitter::Fav, -100000, [](frmBrisna&) { return 795; }},
        {"FavouritesDown", Splitter::Fav, 100000,
         [](frmBrisna& v) { return int(v.Indre().height() * 15 / 1.4); }},
        {"DriveFarLeft", Splitter::Drive, -100000, [](frmBrisna&) { return 840; }},
        {"DriveFarRight", Splitter::Drive, 100000,
         [](frmBrisna& v) { return v.findChild<QWidget*>("shbTreeBox")->width() * 15 * 4 / 5; }},
        {"SpecialFarLeft", Splitter::Spes, -100000, [](frmBrisna&) { return 840; }},
        {"SpecialFarRight", Splitter::Spes, 100000,
         [](frmBrisna& v) { return v.findChild<QWidget*>("shbTreeBox")->width() * 15 * 4 / 5; }},
    };
    return grenser;
}

class frmBrisnaSplitterGrenseTest : public Brisnastart, public testing::WithParamInterface<int> {};

TEST_P(frmBrisnaSplitterGrenseTest, ADraggedSplitterStopsAtItsLimit)
{
    const Grense& grense = Grenser()[GetParam()];
    brisna::Lagre(brisna::innstilling::Splitter, QStringLiteral("400"));
    frmBrisna& v = Start();
    // No case lets go of the mouse, so the limit is seen to hold during the drag and not only at
    // its end.
    switch (grense.splitter) {
    case Splitter::Hoved:
        v.Splitterne().imgSplitter_MouseDown(1, 0, 0, 0);
        v.Splitterne().imgSplitter_MouseMove(1, 0, grense.flytt, 0);
        EXPECT_EQ(v.Splitterne().lblSplitter(), grense.ventet(v));
        break;
    case Splitter::Fav:
        v.Splitterne().imgSplitterFav_MouseDown(1, 0, 0, 0);
        // This splitter moves up and down, so the distance goes in the last argument, the height.
        v.Splitterne().imgSplitterFav_MouseMove(1, 0, 0, grense.flytt);
        EXPECT_EQ(v.Splitterne().lblSplitterFav(), grense.ventet(v));
        break;
    case Splitter::Drive:
        v.Splitterne().imgSplitterDrive_MouseDown(1, 0, 0, 0);
        v.Splitterne().imgSplitterDrive_MouseMove(1, 0, grense.flytt, 0);
        EXPECT_EQ(v.Splitterne().lblSplitterDrive(), grense.ventet(v));
        // The tree begins 105 twips, or 7 pixels, to the right of the splitter. Its place is in
        // whole pixels, so a difference of up to 15 twips is rounding.
        EXPECT_NEAR(v.Mappetreruten().zqTree1()->x() * 15, v.Splitterne().lblSplitterDrive() + 105, 15);
        break;
    case Splitter::Spes:
        v.Splitterne().imgSplitSpes_MouseDown(1, 0, 0, 0);
        v.Splitterne().imgSplitSpes_MouseMove(1, 0, grense.flytt, 0);
        EXPECT_EQ(v.Splitterne().lblSplitSpes(), grense.ventet(v));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Dra, frmBrisnaSplitterGrenseTest, testing::Range(0, int(Grenser().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(Grenser()[info.param].navn);
                         });

TEST_F(frmBrisnaSplitterTest, TheMainSplitterMovesThePanesBesideIt)
{
    frmBrisna& v = Start();
    // Wider than the test's screen gives a first window, so the step is not held by the file list.
    v.resize(1024, 600);
    // Taken 45 twips inside the handle. What counts is the distance from there: 645 - 45 = 600
    // twips, 40 pixels, so 365 becomes 405.
    v.Splitterne().imgSplitter_MouseDown(1, 0, 45, 0);
    v.Splitterne().imgSplitter_MouseMove(1, 0, 45 + 40 * 15, 0);
    EXPECT_EQ(v.Splitterne().lblSplitter(), 365 + 40);
    const QWidget* tre = v.findChild<QWidget*>("shbTreeBox");
    const QWidget* filer = v.findChild<QWidget*>("shbFileBox");
    // The panes must follow without gap or overlap: the tree box ends at the splitter, 7 pixels
    // are left for the handle, and the file box stops 7 pixels before the right edge.
    EXPECT_EQ(tre->x() + tre->width(), v.Splitterne().lblSplitter());
    EXPECT_EQ(filer->x(), v.Splitterne().lblSplitter() + 7);
    EXPECT_EQ(filer->x() + filer->width(), v.Indre().width() - 7);

    v.Splitterne().imgSplitter_MouseUp(1, 0, 0, 0);
    // Would add another 40 pixels if the splitter were still held.
    v.Splitterne().imgSplitter_MouseMove(1, 0, 45 + 80 * 15, 0);
    EXPECT_EQ(v.Splitterne().lblSplitter(), 365 + 40) << "a splitter moves only while it is held";
}

TEST_F(frmBrisnaSplitterTest, TheWindowCannotBeMadeSmallerThan710By480)
{
    frmBrisna& v = Start();
    v.resize(300, 200);
    QCoreApplication::processEvents();
    // The least size is measured with the frame, so the inside may be smaller than 710 by 480.
    EXPECT_GE(v.frameGeometry().width(), 710);
    EXPECT_GE(v.frameGeometry().height(), 480);
}

TEST_F(frmBrisnaSplitterTest, OnA120DpiScreenButtonsAre43And65PixelsHigh)
{
    EXPECT_EQ(Knappekolonner::KnappHoyde(34, 15), 34);
    EXPECT_EQ(Knappekolonner::KnappHoyde(52, 15), 52);
    // The second argument is twips per pixel: 15 at 96 dpi, 12 at 120 dpi. 34 * 15 / 12 = 42.5 is
    // rounded up to 43, and 52 * 15 / 12 is exactly 65.
    EXPECT_EQ(Knappekolonner::KnappHoyde(34, 12), 43);
    EXPECT_EQ(Knappekolonner::KnappHoyde(52, 12), 65);
}

TEST_F(frmBrisnaSplitterTest, TheWheelOverTheTabHeadsScrollsTowardsTheLastTab)
{
    frmBrisna& v = Start();
    auto* strimmel = v.findChild<QWidget*>("shbFane3");
    // Made 500 pixels wider than the space it is seen through, so there is room to scroll the
    // whole step.
    strimmel->resize(v.findChild<QWidget*>("shbFane2")->width() + 500, strimmel->height());
    // Set by hand in place of a pointer resting over the tab heads.
    v.Faner().FaneRulling = true;
    QWheelEvent mot(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&v, &mot);
    // One notch towards the user moves the strip 1125 twips, 75 pixels, to the left; the notch the
    // other way brings it back to 0.
    EXPECT_EQ(strimmel->x(), -1125 / 15);
    QWheelEvent bort(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&v, &bort);
    EXPECT_EQ(strimmel->x(), 0);
}

TEST_F(frmBrisnaSplitterTest, EscSetsEveryStopFlag)
{
    frmBrisna& v = Start();
    Tilstand().SeekPagar = true;
    v.Vindusvakten().Form_KeyUp(Qt::Key_Escape, 0);
    EXPECT_FALSE(Tilstand().SeekPagar);
    // Stays set here, as there is no real search that could end and clear it.
    EXPECT_TRUE(Tilstand().SeekStopp);
    EXPECT_TRUE(Tilstand().Avbryt);
    EXPECT_TRUE(Tilstand().StoppSummering);
    EXPECT_TRUE(Tilstand().UtskriftAvbryt);
}

TEST_F(frmBrisnaSplitterTest, AltEnterOpensThePropertiesOnceAndF10ClosesTheMediaPlayer)
{
    frmBrisna& v = StartMedTalteVinduer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    // With no focused control the keys are sent to the window itself.
    QWidget* fokus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &v;

    // The list's rows are what the properties concern (a row was clicked).
    Tilstand().EgenskaperForListe = true;
    QTest::keyClick(fokus, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(egenskaper, 1);
    // The count must still be 1: without Alt the key opens no properties.
    QTest::keyClick(fokus, Qt::Key_Return);
    EXPECT_EQ(egenskaper, 1) << "Enter alone is the list's";
    QTest::keyClick(fokus, Qt::Key_F10);
    EXPECT_EQ(lukket, 1);
}

// The window sees the keys of whichever of its controls has the focus, and each key once
// though a control passes it on to its parents.
TEST_F(frmBrisnaSplitterTest, TheWindowSeesEachKeyOnceWhicheverOfItsControlsHasTheFocus)
{
    frmBrisna& v = StartMedTalteVinduer();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    // Covers controls that treat keys differently, and the window without any focused control as
    // the last case.
    const struct {
        const char* name;
        QWidget* fokus;
    } cases[] = {
        {"a row of the list", v.Faner().lsvRapportA(0)->findChild<QAbstractItemView*>()},
        {"the folder tree", v.findChild<zqTree*>("zqTree1")->findChild<QAbstractItemView*>()},
        // The box keeps the focus for its text field and passes the keys on to it.
        {"the quick filter's box", v.findChild<QComboBox*>("cbo1")},
        {"no control", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fokus != nullptr)
            c.fokus->setFocus();
        else if (QApplication::focusWidget() != nullptr)
            QApplication::focusWidget()->clearFocus();
        // Makes sure the focus went exactly where the case wants it, since a control may hand it
        // on to another.
        ASSERT_EQ(QApplication::focusWidget(), c.fokus);
        QWidget* mal = c.fokus != nullptr ? c.fokus : &v;
        // The counters start anew for each case, so 1 below means that the key was taken once, not
        // missed and not handled again on its way through the parents.
        egenskaper = 0;
        lukket = 0;
        Tilstand().EgenskaperForListe = true;
        QTest::keyClick(mal, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(egenskaper, 1);
        QTest::keyClick(mal, Qt::Key_F10);
        EXPECT_EQ(lukket, 1);
        // Both flags are lowered first, so that finding them raised is the work of this Esc and
        // not of an earlier case.
        Tilstand().StoppSummering = false;
        Tilstand().SeekStopp = false;
        QTest::keyClick(mal, Qt::Key_Escape);
        EXPECT_TRUE(Tilstand().StoppSummering);
        EXPECT_TRUE(Tilstand().SeekStopp);
    }
}

TEST_F(frmBrisnaSplitterTest, APinnedPreviewFollowsTheMainWindow)
{
    QWidget visning;
    brisna::Vinduer().Forhandsvisning.apne = [&](brisna::iHovedvindu&) { visning.show(); };
    // A hidden preview is reported as nullptr, that is, as not open.
    brisna::Vinduer().Forhandsvisning.vindu = [&]() -> QWidget* {
        return visning.isVisible() ? &visning : nullptr;
    };
    brisna::Vinduer().Forhandsvisning.lukk = [&] { visning.close(); };
    frmBrisna& v = Start();
    auto* knapp = v.findChild<zqTButton*>("zqbTopp(12)");
    ASSERT_TRUE(knapp->isEnabled());
    // Pressing the button in must both open the preview and raise the flag; letting it out again
    // undoes both.
    knapp->setValue(true);
    ASSERT_TRUE(visning.isVisible());
    EXPECT_TRUE(Tilstand().VisningApen);

    v.move(120, 70);
    // The move has to be delivered before the preview can follow it.
    QCoreApplication::processEvents();
    // Under the tool bar: the title bar and the buttons stay free.
    const QWidget* bar = v.findChild<QWidget*>(QStringLiteral("shbTopp"));
    // The left edge lies 6700 twips, about 447 pixels at 15 to the pixel, inside the window's
    // right edge. The top is the tool bar's lower edge in screen coordinates.
    EXPECT_EQ(visning.pos(), QPoint(v.x() + v.width() - platform::TwipsToPixels(6700),
                                    bar->mapToGlobal(QPoint(0, bar->height())).y()));

    knapp->setValue(false);
    EXPECT_FALSE(visning.isVisible());
    EXPECT_FALSE(Tilstand().VisningApen);
}

class frmBrisnaTemaTest : public Brisnastart {};

TEST_F(frmBrisnaTemaTest, AThemeChangeReThemesTheMainWindow)
{
    frmBrisna& v = Start();
    auto* topp = v.findChild<zqShadeBox*>("shbTopp");
    auto* fane = v.findChild<zqShadeBox*>("shbFane1");
    auto* status = v.findChild<QLabel*>("lblStatus(3)");
    // Kept from before the change, to show that the bar was repainted and not only given new
    // colour values.
    const QImage foer = topp->hDC();
    ASSERT_EQ(topp->ColorA(), brisna::FargeTemaPalettet().TemaHeaderColorA);

    // Changes the palette that the program shares; the window takes the new colours when Tema() is
    // called.
    brisna::FargeTemaSett(2);
    v.Tema();

    const brisna::FargeTemaPalett& p = brisna::FargeTemaPalettet();
    EXPECT_EQ(topp->ColorA(), p.TemaHeaderColorA);
    EXPECT_EQ(fane->ColorB(), p.TemaBoxColorB);
    EXPECT_EQ(fane->TextColor(), p.TemaTextColor);
    EXPECT_EQ(v.findChild<zqTButton*>("zqbTopp(3)")->Style(), p.TemaToolbarButtonStyle);
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_TRUE(status->font().bold());
    EXPECT_NE(topp->hDC(), foer) << "the toolbar is painted anew in the new colours";
}

TEST_F(frmBrisnaTemaTest, TheSplashShowsTheStoredTheme)
{
    // 9 lies above the highest theme, 3, so the splash meets an unbounded value before any main
    // window has been started.
    brisna::Lagre(brisna::innstilling::FargeTema, QStringLiteral("9"));
    brisna::frmOppstart splash({});
    EXPECT_EQ(splash.pgr1()->Style(), 8);
    // The bar's end matches the 14 steps reported during the loading; another number of steps
    // needs both changed.
    EXPECT_EQ(splash.pgr1()->MaxValue(), 14);
    EXPECT_EQ(splash.VersjonTekst(), QStringLiteral("Versjon: ") + brisna::Versjon());
    EXPECT_TRUE(splash.DatoTekst().startsWith(QStringLiteral("Dato: ")));
    EXPECT_TRUE(splash.HarLogo()) << "the shipped Brisna48.ico is the logo";
}

class frmBrisnaListeTest : public Brisnastart {};

TEST_F(frmBrisnaListeTest, TheTreesFolderIsListedAndADoubleClickedFolderRowOpensIt)
{
    const QString mappe = root() + QStringLiteral("/topp");
    const QString under = mappe + QStringLiteral("/Blåbær");
    filejob_tests::MakeFolders(under);
    // Without this setting the list need not show subfolders, and the test needs the folder as its
    // single row.
    brisna::Lagre(brisna::innstilling::VisUndermapper, QStringLiteral("True"));
    frmBrisna& v = Start(mappe);
    ASSERT_TRUE(VenterPaaListe(v, mappe));
    zqFileList* liste = v.Faner().lsvRapportA(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->GetCount() == 1; }, 5000));
    QAbstractItemView* visning = liste->hWnd();
    // The model counts rows from 0, unlike the list's own methods, which count from 1. The
    // rectangle is in the viewport's coordinates, so the clicks go to the viewport too.
    const QPoint rad = visning->visualRect(visning->model()->index(0, 0)).center();
    QTest::mouseClick(visning->viewport(), Qt::LeftButton, {}, rad);
    QTest::mouseDClick(visning->viewport(), Qt::LeftButton, {}, rad);
    EXPECT_TRUE(VenterPaaListe(v, under));
    // Opening a folder from the list must also move the tree, or the two panes would show
    // different places.
    EXPECT_EQ(v.Mappetreruten().zqTree1()->Path(), under);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Brisna - ") + under);
}

TEST_F(frmBrisnaListeTest, ClickingAFolderInTheTreeListsIt)
{
    const QString mappe = root() + QStringLiteral("/topp");
    const QString under = mappe + QStringLiteral("/Ferie");
    filejob_tests::MakeFolders(under);
    // Opening for writing creates the empty file, and the temporary object closes it at once.
    QFile(under + QStringLiteral("/strand.jpg")).open(QIODevice::WriteOnly);
    frmBrisna& v = Start(mappe);
    ASSERT_TRUE(VenterPaaListe(v, mappe));
    auto* tre = v.Mappetreruten().zqTree1()->findChild<zqTreeView*>();
    ASSERT_NE(tre, nullptr);
    // The tree may fill the folder's children a moment after the list shows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tre->node(under) != nullptr; }, 5000));
    // Fetched again after the wait, so the pointer is to the item the tree holds now.
    QTreeWidgetItem* node = tre->node(under);
    ASSERT_NE(node, nullptr);
    // An item outside the visible part has no place that a click could reach.
    tre->scrollToItem(node);
    const QRect rad = tre->visualItemRect(node);
    // Measured 24 pixels in from the item's left edge, not from its middle, so the point does not
    // depend on how wide the row is.
    const QPoint punkt(rad.left() + 24, rad.center().y());
    QTest::mouseClick(tre->viewport(), Qt::LeftButton, {}, punkt);
    EXPECT_TRUE(VenterPaaListe(v, under));
    EXPECT_EQ(v.Faner().lsvRapportA(0)->GetFileName(1), QStringLiteral("strand.jpg"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Brisna - ") + under);
}

TEST_F(frmBrisnaListeTest, MenuPicturesTakeTheMenuColourWhereTheyAreClear)
{
    // Clear all over except for one red point, so a single picture shows both what is kept and
    // what is filled.
    QImage bilde(16, 16, QImage::Format_ARGB32);
    bilde.fill(Qt::transparent);
    bilde.setPixel(8, 8, qRgb(255, 0, 0));
    // A menu folder holding this one picture only.
    QDir(programmappe_ + QStringLiteral("/Res/Meny")).removeRecursively();
    // The folder is made ready before Start, as the window takes in its menu pictures there.
    QDir().mkpath(programmappe_ + QStringLiteral("/Res/Meny"));
    ASSERT_TRUE(bilde.save(programmappe_ + QStringLiteral("/Res/Meny/copy.png")));
    frmBrisna& v = Start();
    // The key is the file's name without its ending.
    ASSERT_TRUE(v.Menyer().imlMeny().contains(QStringLiteral("copy")));
    const QImage meny = v.Menyer().imlMeny().value(QStringLiteral("copy")).toImage();
    EXPECT_EQ(meny.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(meny.pixelColor(0, 0), QApplication::palette().color(QPalette::Window));
    // Nothing stands in for a picture whose file is absent.
    EXPECT_FALSE(v.Menyer().imlMeny().contains(QStringLiteral("cut")));
}

// The program folder's pictures as the build ships them.
class frmBrisnaBildeTest : public Brisnastart {
protected:
    void SetUp() override
    {
        Brisnastart::SetUp();
        const QString res = programmappe_ + QStringLiteral("/Res");
        // The folder laid out by the base must go first, as a link cannot be made under a name
        // already in use.
        QDir(res).removeRecursively();
        ASSERT_TRUE(QFile::link(testing_support::BuiltProgramFolder() + QStringLiteral("/Res"), res));
    }

    // Two images in different pixel formats compare as unequal even when they look alike, so both
    // sides are brought to one format.
    static QImage Bilde(const QPixmap& bilde)
    {
        return bilde.toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// The menu bar's items show the pictures their names call for once their menu opens, hidden
// items before them notwithstanding; items without one show none. Every picture the menus
// take by key is shipped.
TEST_F(frmBrisnaBildeTest, TheMenuBarsItemsCarryTheirPicturesByName)
{
    frmBrisna& v = Start();
    // The number of pictures taken by key; it changes when a menu picture is added or removed.
    ASSERT_EQ(v.Menyer().imlMeny().size(), 38);
    v.findChild<QAction*>(QStringLiteral("mnuFilVisIkoner"))->setVisible(true);
    // The menus are not opened on the screen. The signal that precedes an opening is sent by hand,
    // since that is when the items get their pictures.
    for (QAction* meny : v.menuBar()->actions())
        if (meny->menu() != nullptr)
            emit meny->menu()->aboutToShow();
    const struct {
        const char* punkt;
        const char* bilde;
    } tilfeller[] = {
        {"mnuFilSlett", "slett"},           {"mnuFilRapport", "utskrift"},
        {"mnuFilEgenskaper", "egenskaper"}, {"mnuRedigerDrop(0)", "cut"},
        {"mnuRedigerDrop(2)", "paste"},     {"mnuVisAutoBilder", "bildevisning"},
        {"mnuVisVisning", "vis"},           {"mnuVisSystem", "info"},
        {"mnuVerktoyKonverter", "jpg"},     {"mnuVerktoyEgne(0)", "backup"},
        {"mnuVerktoyEgne(1)", "holtra"},    {"mnuListerNy(2)", "faneutvalg"},
        {"mnuListerLock", "lockfolder"},    {"mnuListerMappetre", "goto"},
        {"mnuHjelpA(0)", "hjelp"},          {"mnuHjelpA(5)", "mail"},
        {"mnuHjelpA(6)", "nett"},
    };
    for (const auto& t : tilfeller) {
        const QAction* punkt = v.findChild<QAction*>(QString::fromUtf8(t.punkt));
        ASSERT_NE(punkt, nullptr) << t.punkt;
        // An assertion, so that a missing picture is reported by the item's name before its pixels
        // are compared.
        ASSERT_FALSE(punkt->icon().isNull()) << t.punkt;
        EXPECT_EQ(Bilde(punkt->icon().pixmap(16, 16)),
                  Bilde(v.Menyer().imlMeny().value(QString::fromUtf8(t.bilde))))
            << t.punkt;
    }
    // These must stay bare; a picture here would mean that items and pictures are matched by
    // position instead of by name.
    for (const char* uten : {"mnuFilApne", "mnuFilApneI", "mnuRedigerDrop(4)", "mnuVisStasjon",
                             "mnuVerktoyEgne(2)", "mnuListerEndreNavn", "mnuHjelpA(9)", "mnuFilAvslutt"})
        EXPECT_TRUE(v.findChild<QAction*>(QString::fromUtf8(uten))->icon().isNull()) << uten;
}

// The selection tool box's buttons show their pictures in the small-button look of the other
// tool boxes, each as wide as its caption and picture need, also after a search tab borrowed
// three of them.
TEST_F(frmBrisnaBildeTest, TheSelectionToolBoxShowsItsPicturesAsButtons)
{
    frmBrisna& v = Start();
    // A search tab borrows three of the buttons first; the selection tab takes them back.
    v.Faner().FaneNy(1, {}, true, false);
    v.Faner().FaneNy(2, {}, true, false);
    const brisna::FargeTemaPalett& p = brisna::FargeTemaPalettet();
    // The file that belongs to each button, in the order of the buttons' numbers.
    const char* bilder[5] = {"Remove.png", "UtvalgFjernRad.png", "Utvalg_b.png", "FileSave.png", "Path.png"};
    for (int n = 0; n < 5; ++n) {
        zqTButton* knapp = v.Filkommandoene().zqbUtvalg(n);
        ASSERT_TRUE(knapp->isVisible()) << n;
        EXPECT_EQ(knapp->Style(), p.TemaSmallButtonStyle) << n;
        EXPECT_EQ(knapp->BackColor(), zqKontrollerFelles::TranslateColor(p.TemaSmallButtonBackColor)) << n;
        // "Åpne" waits for the selection-list window; enabled, its picture shows unfaded.
        knapp->setEnabled(true);
        const QImage skjerm = knapp->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Scaled to the 16 by 16 pixels of the icon, so that the shipped picture can be held
        // against the drawn button point by point.
        const QImage bilde = QImage(programmappe_ + QStringLiteral("/Res/") + QString::fromUtf8(bilder[n]))
                                 .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(bilde.isNull()) << bilder[n];
        ASSERT_EQ(knapp->iconRect().size(), QSize(16, 16)) << n;
        // Allows for small differences from the drawing: a channel of 200 against 240 counts as
        // equal, 200 against 250 does not.
        const auto naer = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) < 48 && std::abs(qGreen(a) - qGreen(b)) < 48 &&
                   std::abs(qBlue(a) - qBlue(b)) < 48;
        };
        int like = 0;
        int dekkende = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (qAlpha(bilde.pixel(x, y)) == 255) {
                    // Only fully opaque points are counted, as the others are mixed with the
                    // button's own colour.
                    ++dekkende;
                    like += naer(skjerm.pixel(knapp->iconRect().topLeft() + QPoint(x, y)), bilde.pixel(x, y));
                }
        // With only a few opaque points the share tested next would say little.
        EXPECT_GT(dekkende, 20) << bilder[n];
        // Four fifths in whole numbers: of 100 opaque points, at least 80 must agree.
        EXPECT_GE(like * 10, dekkende * 8) << bilder[n];
        EXPECT_LE(knapp->iconRect().right(), knapp->width()) << n;
        // right() is the last column inside the rectangle, so 1 is added to get past it: an icon
        // at 4, 16 wide, ends at 19, and the caption needs its whole width from 20 on.
        EXPECT_GE(knapp->width(),
                  knapp->iconRect().right() + 1 + knapp->fontMetrics().horizontalAdvance(knapp->Caption()))
            << n;
    }
}

} // namespace

} // namespace frm_brisna_test
