/*
 * Drives the icon viewer as a user would and checks what comes out: tiles, status text, the drawn
 * surface, saved icon files, launched programs and a PDF. The fixture writes icon files below a
 * temporary home, opens viewers on them and waits until the reading is done before a test looks at
 * anything. Controls are found by object name, so these names are part of what the tests depend
 * on. Dialog answers, folder openers and a fake desktop must be in place before the command that
 * uses them, since the tests read the result as soon as the command returns. Window register,
 * state, colour theme and printer are shared by the whole process and are therefore reset around
 * the tests.
 */
#include "brisna/overview/frmVisIkoner.h"

#include "brisna/core/BrisnaInnstillinger.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modFargeTema.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/overview/Ikonfil.h"
#include "brisna/overview/tests/IkonFixtur.h"

#include "controls/filelist/zqFileList.h"
#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/freeimage/FreeImageBitmap.h"
#include "platform/print/VbPrinter.h"
#include "platform/system/Desktop.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ModalDriver.h"
#include "platform/testing/NestedDoEvents.h"
#include "platform/testing/OffscreenNotices.h"
#include "platform/testing/PdfReader.h"
#include "platform/testing/PeFixtures.h"
#include "platform/testing/QtWarnings.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::frmVisIkoner;
using brisna::Tilstand;
using ikon_test::Farget;

// Follows directly after "Antall ikoner n", hence the leading full stop. With no icons the status
// is expected to be this text alone, without a zero count.
const QString kHint = QStringLiteral(".  SHIFT+DobbelClick åpner valgt ikon i 32bit om det finnes.");

class frmVisIkonerTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base goes first so that the resets below already run with the temporary home in
        // place.
        TempHome::SetUp();
        brisna::TilstandNullstill();
        brisna::FargeTemaSett(0);
        platform::PrinterReset();
    }
    void TearDown() override
    {
        // A viewer that was closed has deleted itself and left a null pointer here, and deleting
        // null does nothing. The remaining viewers go before the register and the temporary home
        // they may still use.
        for (const QPointer<frmVisIkoner>& vindu : vinduer_)
            delete vindu.data();
        // Some tests put lambdas in the register that capture their local variables by reference.
        // A fresh register drops them before another test can call one.
        brisna::Vinduer() = brisna::BrisnaVinduer();
        platform::PrinterReset();
        TempHome::TearDown();
    }

    // An icon file of the pictures under the name (its bytes as given).
    QString Fil(const QByteArray& navn, const QList<QImage>& bilder, bool blandet = true)
    {
        // The name is given as bytes and decoded, so a test can use names that are not valid
        // UTF-8.
        const QString sti = path(QStringLiteral("ikoner/") + platform::DecodeFileName(navn));
        platform::WriteFileAtomically(sti, ikon_test::Ikonfil(bilder, blandet));
        return sti;
    }

    // A viewer of the file, with its first read done; it takes its own slot in the register.
    frmVisIkoner& Vis(const QString& fil)
    {
        auto* vindu = new frmVisIkoner(hoved_, fil);
        // Noted before it is shown, so that TearDown deletes the viewer even if the wait below
        // fails.
        vinduer_.append(vindu);
        vindu->show();
        // A timeout in there records a failure but returns only from the helper; the viewer is
        // handed back all the same.
        VentPaLesing(*vindu);
        return *vindu;
    }

    // A viewer of an icon file of forty coloured icons, enough to stop during their reading.
    frmVisIkoner& FortiIkoner()
    {
        QList<QImage> bilder;
        // Hues 9 degrees apart run from 0 to 351, which stays below 360 and gives forty different
        // colours.
        for (int i = 0; i < 40; ++i)
            bilder.append(Farget(32, QColor::fromHsv(i * 9, 255, 255)));
        return Vis(Fil("mange.ico", bilder));
    }

    // Both conditions must hold within five seconds: the title names a file and no reading is
    // under way. qWaitFor runs the event loop meanwhile, so queued work gets done. The helper
    // returns void because ASSERT_TRUE needs that.
    static void VentPaLesing(frmVisIkoner& vindu)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return vindu.windowTitle().startsWith(u"Ikoner i filen") && !vindu.Leser(); }, 5000));
    }

    // The text is the one shown, so in a narrow window it comes back shortened. The panel must
    // exist, as the pointer is not tested.
    static QString Status(const frmVisIkoner& vindu)
    {
        return vindu.findChild<zqShadeBox*>(QStringLiteral("shbStatus"))->Text();
    }

    // Counts the tile widgets themselves, at any depth, as a check independent of AntallIkoner().
    // The parenthesis in the prefix limits the match to the numbered tiles.
    static int Ruter(const frmVisIkoner& vindu)
    {
        int antall = 0;
        for (const QWidget* barn : vindu.findChildren<QWidget*>())
            if (barn->objectName().startsWith(u"imgMini("))
                ++antall;
        return antall;
    }

    // Null when no tile has this index.
    static QWidget* Rute(const frmVisIkoner& vindu, int i)
    {
        return vindu.findChild<QWidget*>(QStringLiteral("imgMini(%1)").arg(i));
    }

    // The right click on the tile decides which icon the command works on. The action is then
    // triggered directly, which runs its handler, dialogs included, before this returns.
    static void Meny(frmVisIkoner& vindu, int rute, const char* punkt)
    {
        QWidget* mini = Rute(vindu, rute);
        QTest::mouseClick(mini, Qt::RightButton, {}, mini->rect().center());
        auto* meny = vindu.findChild<QMenu*>(QStringLiteral("mnuFil"));
        QAction* a = meny->findChild<QAction*>(QString::fromLatin1(punkt));
        ASSERT_NE(a, nullptr) << punkt;
        // Hidden first so that a dialog opened by the action does not come up under an open popup
        // menu.
        meny->hide();
        a->trigger();
    }

    // The viewers are constructed with this main window. Members outlive TearDown, so it is still
    // there when the viewers are deleted.
    brisna_test::FalskHovedvindu hoved_;
    // QPointer, because a closed viewer deletes itself and a plain pointer would then be deleted
    // twice.
    QList<QPointer<frmVisIkoner>> vinduer_;
    testing_support::QuietOffscreenNotices stille_;
};

// Six pictures of mixed sizes and storage give six tiles on the checkerboard, 40 × 50 apart,
// whatever the bytes of the file's name; the small size draws them 16 pixels wide at offset 8.
TEST_F(frmVisIkonerTest, SixPicturesGiveSixNumberedTilesInBothSizes)
{
    // The third argument makes the upper left quarter transparent; only the first icon has it. All
    // six are expected at the same drawn size, so the 16, 24, 48 and 64 pixel pictures must be
    // scaled.
    const QList<QImage> bilder = {Farget(32, Qt::red, true), Farget(16, Qt::green), Farget(48, Qt::blue),
                                  Farget(24, Qt::yellow),    Farget(32, Qt::cyan),  Farget(64, Qt::magenta)};
    // Bytes E5 and E6 are not valid UTF-8 here, so the title shows U+FFFD for each while the file
    // is still found. The literal is split because "\xe5b" would be read as one longer hex escape.
    const QString fil = Fil(QByteArray("bl\xe5") + "b\xe6r.ico", bilder);
    frmVisIkoner& vindu = Vis(fil);
    EXPECT_EQ(vindu.windowTitle(), QStringLiteral("Ikoner i filen bl\uFFFDb\uFFFDr.ico"));
    EXPECT_EQ(vindu.AntallIkoner(), 6);
    EXPECT_EQ(Ruter(vindu), 6);
    EXPECT_EQ(Status(vindu), QStringLiteral("Antall ikoner 6") + kHint);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(i))->isEnabled()) << i;

    // s is the side of the drawn icon and o its distance from the cell's corner: (32 - 16) / 2 = 8
    // centres the small icon where the large one was.
    struct Storrelse {
        int s, o;
    };
    for (const Storrelse storrelse : {Storrelse{32, 0}, Storrelse{16, 8}}) {
        const QImage flate = vindu.Flate();
        const QRgb farger[6] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
                                qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
        for (int i = 0; i < 6; ++i) {
            // Tile 3 starts at x = 120 in large size and at 128 in small. The colour is read two
            // pixels inside the lower right corner, away from the transparent quarter.
            const QPoint hjorne(i * 40 + storrelse.o, storrelse.o);
            EXPECT_EQ(Rute(vindu, i)->geometry(), QRect(hjorne, QSize(storrelse.s, storrelse.s))) << i;
            EXPECT_EQ(flate.pixel(hjorne + QPoint(storrelse.s - 2, storrelse.s - 2)) & 0xFFFFFF,
                      farger[i] & 0xFFFFFF)
                << "tile " << i << " size " << storrelse.s;
            EXPECT_EQ(vindu.findChild<QLabel*>(QStringLiteral("lblTittel(%1)").arg(i))->text(),
                      QString::number(i));
        }
        // The transparent quarter of the first icon shows the checkerboard.
        EXPECT_EQ(flate.pixel(storrelse.o, storrelse.o) & 0xFFFFFF, 0xEAEAEAu);
        // Four pixels on lies the other colour of the board: x = 0 and 4 are compared in large
        // size, 8 and 12 in small.
        EXPECT_EQ(flate.pixel(storrelse.o + 4, storrelse.o) & 0xFFFFFF, 0xFEFEFEu);
        // The command toggles, so it is given once, after the large round. The button then offers
        // the way back, which is why its caption reads "Store" while StoreIkoner() is false.
        if (storrelse.s == 32) {
            vindu.Knapp(QStringLiteral("LargeSmall"));
            VentPaLesing(vindu);
            EXPECT_FALSE(vindu.StoreIkoner());
            EXPECT_EQ(vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(2)"))->Caption(),
                      QStringLiteral("Store"));
        }
    }
}

// A Windows program or library shows one tile per icon group of its resources, drawn from the
// group's picture nearest each size: red at 32 and blue at 16 for the first group here.
TEST_F(frmVisIkonerTest, AProgramShowsOneTilePerIconGroup)
{
    // The second group has a single 48 pixel picture, so its green must be scaled down for both
    // sizes, while the first group has an exact match for each.
    const QByteArray program = pe_fixtures::PeFil()
                                   .Ikongruppe({Farget(32, Qt::red), Farget(16, Qt::blue)})
                                   .Ikongruppe({Farget(48, Qt::green)}, true)
                                   .Bygg();
    // The same bytes go under three extensions, one of them with a name that is not valid UTF-8.
    for (const QByteArray& navn :
         {QByteArray("verkt\xf8y.dll"), QByteArray("prog.exe"), QByteArray("samling.icl")}) {
        const QString fil = path(QStringLiteral("program/") + platform::DecodeFileName(navn));
        platform::WriteFileAtomically(fil, program);
        frmVisIkoner& vindu = Vis(fil);
        EXPECT_EQ(vindu.AntallIkoner(), 2) << navn.constData();
        EXPECT_EQ(Ruter(vindu), 2) << navn.constData();
        QImage flate = vindu.Flate();
        // Pixel 30 is near the far corner of a 32 pixel icon; the second cell starts 40 further
        // right. In small size the same spot is 8 + 14 = 22.
        EXPECT_EQ(flate.pixel(30, 30) & 0xFFFFFF, 0xFF0000u) << navn.constData();
        EXPECT_EQ(flate.pixel(40 + 30, 30) & 0xFFFFFF, 0x00FF00u) << navn.constData();
        vindu.Knapp(QStringLiteral("LargeSmall"));
        VentPaLesing(vindu);
        flate = vindu.Flate();
        EXPECT_EQ(flate.pixel(8 + 14, 8 + 14) & 0xFFFFFF, 0x0000FFu) << navn.constData();
        EXPECT_EQ(flate.pixel(40 + 8 + 14, 8 + 14) & 0xFFFFFF, 0x00FF00u) << navn.constData();
        vindu.close();
    }
}

// A file that holds no icon, or is no icon file at all, leaves the grid empty and the
// commands on; a missing file is told.
TEST_F(frmVisIkonerTest, AFileWithoutIconsGivesAnEmptyGrid)
{
    // Four ways to hold no icon: an icon file with an empty directory, plain text named .ico, a
    // well-formed library without icon groups, and a file that has the "MZ" mark but nothing
    // usable after it.
    for (const QString& fil : {Fil("tom.ico", {}), writeFile(QStringLiteral("tekst.ico"), "ikke et ikon\n"),
                               writeFile(QStringLiteral("uten.dll"), pe_fixtures::PeFil().Bygg()),
                               writeFile(QStringLiteral("MZ.exe"), "MZ men ikke mer")}) {
        frmVisIkoner& vindu = Vis(fil);
        EXPECT_EQ(vindu.AntallIkoner(), 0);
        EXPECT_EQ(Ruter(vindu), 0);
        EXPECT_EQ(Status(vindu), kHint);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(i))->isEnabled());
    }
    // Created after the loop, so its list holds questions from the missing file alone, and before
    // the viewer, which asks while it is being opened.
    platform::ScopedDialogAnswerer svar;
    frmVisIkoner& borte = Vis(path(QStringLiteral("borte.ico")));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text,
              QStringLiteral("Støtte på et filnavn på listen som ikke finnes på disken,\ndet anbefales at du "
                             "oppdaterer listen og prøver på nytt."));
    EXPECT_EQ(Status(borte), kHint);
}

// A picture the directory places past the file's end cannot be decoded: its icon is the
// empty one, quietly, and the icons around it are drawn.
TEST_F(frmVisIkonerTest, AnIconPlacedPastTheEndIsEmptyAndQuiet)
{
    QByteArray innhold =
        ikon_test::Ikonfil({Farget(32, Qt::red), Farget(16, Qt::green), Farget(32, Qt::blue)});
    // The icon directory has a 6 byte header and 16 bytes per entry, with the picture's offset at
    // byte 12 of the entry. 6 + 16 + 12 = 34 is thus the offset field of the second icon.
    qToLittleEndian<quint32>(0xFFFF0000u, innhold.data() + 6 + 16 + 12);
    const QString sti = writeFile(platform::DecodeFileName("utenfor \xe5.ico"), innhold);
    // Must exist before the file is read, to catch what the decoding might print; it is looked at
    // last.
    const QtWarnings advarsler;
    const brisna::Ikonfil ikoner(sti);
    ASSERT_EQ(ikoner.Antall(), 3);
    EXPECT_EQ(ikoner.Ikon(0, 32).pixelColor(16, 16), QColor(Qt::red));
    // The empty icon has the full size asked for and is transparent, and it keeps its place: the
    // blue icon after it is still number 2.
    const QImage tomt = ikoner.Ikon(1, 32);
    EXPECT_EQ(tomt.size(), QSize(32, 32));
    EXPECT_EQ(tomt.pixelColor(16, 16).alpha(), 0);
    EXPECT_EQ(ikoner.Ikon(2, 16).pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_TRUE(advarsler.caught().isEmpty()) << advarsler.caught().join(u'\n').toStdString();
}

// Esc while the icons are read stops after the icon under way and keeps the tiles read; a
// close asked for meanwhile is refused. Esc afterwards closes the window.
TEST_F(frmVisIkonerTest, EscStopsTheReadingAndKeepsTheTiles)
{
    frmVisIkoner& vindu = FortiIkoner();
    ASSERT_EQ(Ruter(vindu), 40);
    // Both events are queued before the command and delivered in this order once the reading
    // handles events. The close must come first so that it meets a reading under way; after the
    // Esc it could close the window.
    QCoreApplication::postEvent(&vindu, new QCloseEvent);
    QCoreApplication::postEvent(&vindu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    vindu.Knapp(QStringLiteral("LargeSmall"));
    // Delivers whatever is still queued, so that a close merely postponed would show in the next
    // check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(vindu.isVisible());
    // One tile, not none: the Esc arrives during the first icon, which is finished before the
    // reading stops.
    EXPECT_EQ(Ruter(vindu), 1);
    EXPECT_EQ(Status(vindu), QStringLiteral("Antall ikoner 1") + kHint);
    // The window deletes itself after closing, so the reference may not be used once the key is
    // sent; the guard tells when it is gone.
    QPointer<frmVisIkoner> vakt(&vindu);
    QTest::keyClick(&vindu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vakt.isNull(); }));
}

// A reading started from a handler that another loop's DoEvents runs takes its Esc too.
TEST_F(frmVisIkonerTest, EscStopsAReadingStartedInsideAnotherLoop)
{
    frmVisIkoner& vindu = FortiIkoner();
    ASSERT_EQ(Ruter(vindu), 40);
    testing_support::RunInsideDoEvents([&] {
        // Posted from inside the handler, so that it is waiting when the inner reading begins.
        QCoreApplication::postEvent(&vindu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        vindu.Knapp(QStringLiteral("LargeSmall"));
    });
    EXPECT_EQ(Ruter(vindu), 1);
}

// Rows wrap at the visible width; a surface taller than the view gets the scroll bar, and the
// grid lines lie between the cells once the reading is done.
TEST_F(frmVisIkonerTest, ManyRowsWrapAndScrollBetweenGridLines)
{
    QList<QImage> bilder;
    for (int i = 0; i < 60; ++i)
        bilder.append(Farget(32, Qt::darkGreen));
    frmVisIkoner& vindu = Vis(Fil("rader.ico", bilder));
    // Resized before the command, whose new reading lays the tiles out for this width.
    vindu.resize(300, 300);
    QWidget* inn = vindu.findChild<QWidget*>(QStringLiteral("picBoksInn"));
    QWidget* ut = vindu.findChild<QWidget*>(QStringLiteral("picBoksUt"));
    vindu.Knapp(QStringLiteral("LargeSmall"));
    VentPaLesing(vindu);
    // Integer division gives the whole cells that fit: a width of 295 gives 255 / 40 + 1 = 7, so
    // tile 7 starts row two. Its place is the small offset 8 across and 50 + 8 = 58 down.
    const int perRad = (ut->width() - 40) / 40 + 1;
    EXPECT_EQ(Rute(vindu, perRad)->pos(), QPoint(8, 58)) << "the first tile of the second row";
    auto* rulle = vindu.findChild<QScrollBar*>(QStringLiteral("vsc1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rulle->isVisible(); }));
    // The scroll range is exactly the part of the surface that does not fit in the view.
    EXPECT_EQ(rulle->maximum(), inn->height() - ut->height());
    // The lines are waited for, since they may be drawn after the reading has ended. x = 35 lies
    // in the gap right of the first icon, and y = 46 below in the gap above the second row.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (vindu.Flate().pixel(35, 10) & 0xFFFFFF) == (qRgb(74, 106, 234) & 0xFFFFFF); }));
    EXPECT_EQ(vindu.Flate().pixel(10, 46) & 0xFFFFFF, qRgb(74, 106, 234) & 0xFFFFFF);
}

// svar is the answer given to the question about 32 bits, dybde the bits per pixel the files must
// then have.
struct LagreAlle {
    int svar;
    int dybde;
};

// All 120 icons in small size land in the chosen folder named after the file; Ja writes 32
// bits with the icon's transparency, Nei 24 bits.
TEST_F(frmVisIkonerTest, SavingAllWritesOneIconFilePerIcon)
{
    QList<QImage> bilder;
    for (int i = 0; i < 120; ++i)
        bilder.append(Farget(32, QColor::fromHsv(i * 3, 200, 200), true));
    frmVisIkoner& vindu = Vis(Fil("bibliotek.ico", bilder));
    vindu.Knapp(QStringLiteral("LargeSmall"));
    VentPaLesing(vindu);
    for (const LagreAlle t : {LagreAlle{platform::vbNo, 24}, LagreAlle{platform::vbYes, 32}}) {
        // Each answer gets its own folder, ut24 or ut32, so the count of 120 cannot include files
        // from the round before. The last part of the name is not valid UTF-8.
        const QString mappe =
            root() + QStringLiteral("/ut%1/").arg(t.dybde) + platform::DecodeFileName("m\xe5l");
        platform::MakeFolderPath(mappe);
        // Takes the place of the folder window: it leaves the choice in the shared state, with a
        // trailing slash. mappe is captured by reference and lives as long as this round.
        brisna::Vinduer().Katalog.apne = [&](brisna::iHovedvindu&) { Tilstand().ValgtMappe = mappe + u'/'; };
        platform::ScopedDialogAnswerer svar;
        svar->answerMessage(t.svar);
        vindu.Knapp(QStringLiteral("lagre"));
        const QList<platform::FolderEntry> filer = platform::ReadFolder(mappe);
        EXPECT_EQ(filer.size(), 120);
        // First, middle and last icon. The index is padded to three digits, as in
        // bibliotek.ico_057_Small.ico.
        for (int i : {0, 57, 119}) {
            const QString navn =
                mappe + QStringLiteral("/bibliotek.ico_%1_Small.ico").arg(i, 3, 10, QChar(u'0'));
            const platform::FreeImageBitmap lest = platform::FreeImageBitmap::Load(platform::FiIco, navn);
            ASSERT_TRUE(lest) << navn.toStdString();
            EXPECT_EQ(lest.width(), 16);
            EXPECT_EQ(lest.bitsPerPixel(), t.dybde);
            const QImage bilde = lest.toImage();
            // The corner pixel lies in the transparent quarter: alpha 0 survives in 32 bits, while
            // 24 bits have no alpha and read as 255. The opposite corner, 15 in the small icon and
            // 31 in the source, must keep its colour.
            EXPECT_EQ(qAlpha(bilde.pixel(0, 0)), t.dybde == 32 ? 0 : 255) << i;
            EXPECT_EQ(bilde.pixel(15, 15) & 0xFFFFFF, bilder[i].pixel(31, 31) & 0xFFFFFF) << i;
        }
        EXPECT_TRUE(vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(0)"))->isEnabled());
    }
}

TEST_F(frmVisIkonerTest, SavingAllAsksNothingWithoutAFolder)
{
    frmVisIkoner& vindu = Vis(Fil("ett.ico", {Farget(32, Qt::red)}));
    QString valgt;
    // valgt is captured by reference, so the assignment further down changes what the next call
    // chooses: first no folder, which passes silently, then one that does not exist, which is
    // told.
    brisna::Vinduer().Katalog.apne = [&](brisna::iHovedvindu&) { Tilstand().ValgtMappe = valgt; };
    platform::ScopedDialogAnswerer svar;
    vindu.Knapp(QStringLiteral("lagre"));
    EXPECT_TRUE(svar->questions().isEmpty());
    valgt = path(QStringLiteral("finnes-ikke")) + QStringLiteral("/under/");
    vindu.Knapp(QStringLiteral("lagre"));
    ASSERT_EQ(svar->questions().size(), 1);
    EXPECT_EQ(svar->questions()[0].text, QStringLiteral("Finner ikke valgt mappe."));
}

// filter is the kind picked in the save dialog, counted from 1; format is what the file must load
// as, and dybde its bits per pixel.
struct Lagring {
    int filter;
    int format;
    int dybde;
    QRgb bakgrunn; // where the icon is transparent
};

// One icon through the save dialog in each of its five kinds, over grey or near-white.
TEST_F(frmVisIkonerTest, SavingOneIconWritesTheChosenKind)
{
    frmVisIkoner& vindu = Vis(Fil("to.ico", {Farget(32, Qt::red, true), Farget(32, Qt::blue, true)}));
    // The GIF row's background is a filler: the loop leaves that row before backgrounds are
    // compared.
    const Lagring tabell[] = {
        {1, platform::FiIco, 32, qRgb(128, 128, 128)},
        {2, platform::FiIco, 24, qRgb(255, 255, 254)},
        {3, platform::FiBmp, 32, qRgb(255, 255, 254)},
        {4, platform::FiGif, 8, 0},
        // FreeImage writes an opaque 32-bit picture as an RGB PNG.
        {5, platform::FiPng, 24, qRgb(128, 128, 128)},
    };
    for (const Lagring& t : tabell) {
        // The name has no extension, and the file is loaded from this very path, so the kind must
        // come from the filter and the name must be kept as given.
        const QString mal =
            path(QStringLiteral("lagret/") +
                 platform::DecodeFileName(QByteArray("ik\xf8n") + QByteArray::number(t.filter)));
        platform::ScopedDialogAnswerer svar;
        svar->answerFiles({mal}, t.filter);
        // Tile 1 is the blue icon. The blue pixel checked below therefore also shows that the
        // clicked icon was saved and not the first one.
        Meny(vindu, 1, "mnuFilLagre");
        ASSERT_EQ(svar->questions().size(), 1);
        const platform::FreeImageBitmap lest = platform::FreeImageBitmap::Load(t.format, mal);
        ASSERT_TRUE(lest) << t.filter;
        EXPECT_EQ(lest.width(), 32);
        EXPECT_EQ(lest.bitsPerPixel(), t.dybde) << t.filter;
        const QImage bilde = lest.toImage();
        // A GIF has a palette of at most 256 colours, so exact values are not asked for: the
        // background must have equal red and green and be lighter than the icon.
        if (t.format == platform::FiGif) {
            EXPECT_EQ(qRed(bilde.pixel(0, 0)), qGreen(bilde.pixel(0, 0)));
            EXPECT_GT(qRed(bilde.pixel(0, 0)), qRed(bilde.pixel(31, 31)))
                << "the blue icon is darker than its ground";
            continue;
        }
        EXPECT_EQ(bilde.pixel(0, 0) & 0xFFFFFF, t.bakgrunn & 0xFFFFFF) << t.filter;
        EXPECT_EQ(bilde.pixel(31, 31) & 0xFFFFFF, 0x0000FFu) << t.filter;
    }
    // After a cancel there is one question, the dialog itself, and no message follows.
    platform::ScopedDialogAnswerer avbryt;
    avbryt->answerCancel();
    Meny(vindu, 0, "mnuFilLagre");
    EXPECT_EQ(avbryt->questions().size(), 1);
}

// In the save dialog a name holding "*" or "?", typed and Enter, filters the list: the dialog
// stays, and no file of such a name is written.
TEST_F(frmVisIkonerTest, APatternTypedInTheSaveDialogFiltersTheListAndWritesNothing)
{
    frmVisIkoner& vindu = Vis(Fil("to.ico", {Farget(32, Qt::red, true), Farget(32, Qt::blue, true)}));
    const testing_support::ScopedRealDialogs ekte;
    int steg = 0;
    // The steps are set up before the menu call, which blocks in the dialog. If a pattern closed
    // the dialog, later steps would find none and done() would be false; Esc in the third step
    // ends it.
    testing_support::ModalDriver driver({
        [&](QWidget* dialog) {
            ++steg;
            testing_support::TypeFileName(dialog, QStringLiteral("*"));
        },
        [&](QWidget* dialog) {
            ++steg;
            testing_support::TypeFileName(dialog, QStringLiteral("*.png"));
        },
        [&](QWidget* dialog) {
            ++steg;
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
    });
    Meny(vindu, 1, "mnuFilLagre");
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(steg, 3);
    // Searches the whole temporary home, and compares with an empty list so that a failure prints
    // the names found.
    EXPECT_EQ(filejob_tests::FilesBelow(root()).filter(QRegularExpression(QStringLiteral("[*?]"))),
              QStringList());
}

// "Åpne" writes each icon to a temporary file of its own and hands it to the program for icon
// files; without one the user is told.
TEST_F(frmVisIkonerTest, OpeningAnIconNeverSharesAFile)
{
    // The raw pointer is kept to read the launches after install() has taken ownership.
    auto* skrivebord = new platform::FakeDesktop;
    platform::DesktopEntry ikoner;
    ikoner.id = QStringLiteral("ikoner.desktop");
    ikoner.name = QStringLiteral("Ikoner");
    ikoner.exec = QStringLiteral("ikoner %f");
    skrivebord->setDefault(platform::MimeTypeOf(QStringLiteral("x.ico")), ikoner);
    auto forrige = platform::Desktop::install(std::unique_ptr<platform::Desktop>(skrivebord));
    frmVisIkoner& forste = Vis(Fil("a.ico", {Farget(32, Qt::red)}));
    frmVisIkoner& andre = Vis(Fil("b.ico", {Farget(32, Qt::green)}));
    Meny(forste, 0, "mnuFilApne");
    Meny(andre, 0, "mnuFilApne");
    // The third launch is the first viewer's icon once more, so even the same icon opened twice
    // must get a new file.
    QWidget* mini = Rute(forste, 0);
    QTest::mouseDClick(mini, Qt::LeftButton, Qt::ShiftModifier, mini->rect().center());
    ASSERT_EQ(skrivebord->launches().size(), 3);
    QStringList filer;
    // Argument 0 is the program and argument 1 the file put in for %f; value() gives an empty
    // string if it is absent.
    for (const auto& start : skrivebord->launches())
        filer.append(start.arguments.value(1));
    EXPECT_EQ(QSet<QString>(filer.begin(), filer.end()).size(), 3) << filer.join(u' ').toStdString();
    // The menu writes 24 bits, the double click with Shift 32. The colours follow the same order:
    // red, green and red again.
    const int dybder[3] = {24, 24, 32};
    const QRgb farger[3] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        const platform::FreeImageBitmap lest = platform::FreeImageBitmap::Load(platform::FiIco, filer[i]);
        ASSERT_TRUE(lest) << filer[i].toStdString();
        EXPECT_EQ(lest.bitsPerPixel(), dybder[i]);
        EXPECT_EQ(lest.toImage().pixel(5, 5) & 0xFFFFFF, farger[i] & 0xFFFFFF);
    }

    // A desktop with no default program takes over. The returned one is dropped here, so
    // skrivebord may not be used from this line on.
    platform::Desktop::install(std::make_unique<platform::FakeDesktop>());
    platform::ScopedDialogAnswerer svar;
    svar->answerCancel();
    Meny(forste, 0, "mnuFilApne");
    // The first question is the one cancelled above, the second the message checked here.
    ASSERT_EQ(svar->questions().size(), 2);
    EXPECT_EQ(svar->questions()[1].text,
              QStringLiteral("Finner ikke en ikon editor på denne pc som kan vise det valgte ikonet."));
    platform::Desktop::install(std::move(forrige));
}

// The print names the file, draws every tile in its box with its index and numbers the pages.
TEST_F(frmVisIkonerTest, PrintingDrawsEveryTileWithItsIndex)
{
    QList<QImage> bilder;
    // Hues 30 degrees apart, from 0 to 330, give twelve different colours.
    for (int i = 0; i < 12; ++i)
        bilder.append(Farget(32, QColor::fromHsv(i * 30, 255, 255)));
    frmVisIkoner& vindu = Vis(Fil("utskrift.ico", bilder));
    const QString pdf = path(QStringLiteral("ut/ikoner.pdf"));
    platform::ScopedDialogAnswerer svar;
    svar->answerPrint(testing_support::PrintToPdf(pdf));
    vindu.Knapp(QStringLiteral("skriv ut"));
    // Shows that the prepared print answer was really used.
    EXPECT_EQ(svar->unanswered(), 0);
    const QString tekst = testing_support::PdfText(pdf);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Ikoner i filen: utskrift.ico"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Side 1"))) << tekst.toStdString();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(tekst.contains(QString::number(i))) << i;
    // One picture per icon, so none is left out or drawn twice.
    EXPECT_EQ(testing_support::PdfPictures(pdf).size(), 12);
}

// The first viewer takes the stored place and size, a second only the size; the last one
// to close stores its own.
TEST_F(frmVisIkonerTest, TheStoredPlaceIsForTheFirstViewerOnly)
{
    // Stored in twips, 15 to a pixel: 1500 and 1200 give the position 100, 80, and 6000 and 4500
    // the size 400 × 300. They must be stored before the first viewer opens.
    brisna::Lagre(brisna::innstilling::IkonerVenstre, 1500);
    brisna::Lagre(brisna::innstilling::IkonerTopp, 1200);
    brisna::Lagre(brisna::innstilling::IkonerBredde, 6000);
    brisna::Lagre(brisna::innstilling::IkonerHoyde, 4500);
    const QString fil = Fil("plass.ico", {Farget(32, Qt::red)});
    frmVisIkoner& forste = Vis(fil);
    EXPECT_EQ(forste.pos(), QPoint(100, 80));
    EXPECT_EQ(forste.size(), QSize(400, 300));
    frmVisIkoner& andre = Vis(fil);
    EXPECT_EQ(andre.size(), QSize(400, 300));
    EXPECT_NE(andre.pos(), QPoint(100, 80));

    // Gives the second viewer values unlike the stored ones, so that its own close can be told
    // apart below.
    andre.resize(500, 350);
    andre.move(30, 40);
    forste.close();
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::IkonerBredde), 6000)
        << "closing the first of two stores nothing";
    // Closing the first viewer empties slot 0 without moving the other one up; the count covers
    // open viewers, not slots.
    EXPECT_EQ(Tilstand().Ikonvinduer.Antall(), 1);
    EXPECT_EQ(Tilstand().Ikonvinduer.Vindu(0), nullptr);
    andre.close();
    // Pixels go back to twips: 500 × 15 = 7500.
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::IkonerBredde), 500 * 15);
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::IkonerHoyde), 350 * 15);
    EXPECT_EQ(brisna::LesTall(brisna::innstilling::IkonerVenstre), 30 * 15);
    EXPECT_EQ(Tilstand().Ikonvinduer.Antall(), 0);
}

// The popup menu's window commands work on every open viewer.
TEST_F(frmVisIkonerTest, TheWindowCommandsTileAndCloseEveryViewer)
{
    const QString fil = Fil("flis.ico", {Farget(32, Qt::red)});
    frmVisIkoner& forste = Vis(fil);
    frmVisIkoner& andre = Vis(fil);
    // Given from the second viewer, yet the first must move too: they share the screen's free
    // area, half the width each, with the second starting at the middle.
    Meny(andre, 0, "mnuStillOppVertikalt");
    const QRect flate = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(forste.frameGeometry().width(), flate.width() / 2);
    EXPECT_EQ(andre.frameGeometry().left(), flate.left() + flate.width() / 2);
    // The guards are taken before the command, because both viewers delete themselves and the
    // references end with them.
    QPointer<frmVisIkoner> a(&forste);
    QPointer<frmVisIkoner> b(&andre);
    Meny(forste, 0, "mnuLukkAlle");
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.isNull() && b.isNull(); }));
    EXPECT_EQ(Tilstand().Ikonvinduer.Antall(), 0);
}

// A main window with a real file list as its active one, which the opener asks for the current
// file. The list stays owned by this object.
struct HovedMedListe : brisna_test::FalskHovedvindu {
    zqFileList liste;
    zqFileList* AktivListe() override { return &liste; }
};

// The opener shows the active list's current file; closing through it closes every viewer.
TEST_F(frmVisIkonerTest, TheOpenerShowsTheActiveListsFileAndClosesEveryViewer)
{
    HovedMedListe hoved;
    const QString fil = Fil("liste.ico", {Farget(32, Qt::red), Farget(16, Qt::blue)});
    hoved.liste.setPath(path(QStringLiteral("ikoner/")));
    hoved.liste.show();
    // The folder may be read in the background, so the search is repeated until the file is there
    // and has become the current one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hoved.liste.ListFind(fil); }));
    ASSERT_EQ(hoved.liste.GetFile(), fil);
    const brisna::Vindusapner apner = brisna::IkonviserApner();
    QList<QPointer<QWidget>> apne;
    // vindu() is asked after each opening and gives the viewer just opened; two different pointers
    // show that a second opening does not reuse the first window.
    for (int i = 0; i < 2; ++i) {
        apner.apne(hoved);
        apne.append(apner.vindu());
    }
    auto* vindu = qobject_cast<frmVisIkoner*>(apne[1].data());
    ASSERT_NE(vindu, nullptr);
    EXPECT_NE(apne[0], apne[1]);
    EXPECT_EQ(vindu->IkonFil(), fil);
    VentPaLesing(*vindu);
    EXPECT_EQ(vindu->AntallIkoner(), 2);
    apner.lukk();
    // These viewers are not in the fixture's list, and they refer to the local hoved, so they must
    // be gone before the test ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return apne[0].isNull() && apne[1].isNull(); }));
}

// With its pictures, each tool button shows its caption whole below its 18-pixel icon. At the
// default and at the minimum size every control lies inside the window, none overlaps another
// and every text fits: the status line too, whose end gives way to "..." in a narrow window.
TEST_F(frmVisIkonerTest, TheViewerIsLaidOutWholeWithItsPictures)
{
    // Set before the viewer is created, so that its buttons are built with their pictures.
    Tilstand().ResMappe = testing_support::BuiltProgramFolder() + QStringLiteral("/Res/");
    frmVisIkoner& vindu = Vis(Fil("to.ico", {Farget(32, Qt::red), Farget(16, Qt::blue)}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto* knapp = vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(%1)").arg(i));
        // The button reports the texts it draws, with font and room. The room must lie inside the
        // button and be at least one line of that font high.
        const QList<platform::DrawnText> tekster =
            static_cast<const platform::DrawsOwnTexts&>(*knapp).DrawnTexts();
        ASSERT_EQ(tekster.size(), 1);
        EXPECT_TRUE(knapp->rect().contains(tekster[0].room)) << tekster[0].room.y();
        EXPECT_GE(tekster[0].room.height(), QFontMetrics(tekster[0].font).height());
    }
    // The tool bar's separator stands 3 pixels right of button 2, between it and "Hjelp".
    const auto* topp = vindu.findChild<zqShadeBox*>(QStringLiteral("shbTopp"));
    // right() is the last pixel inside the button, so right() + 1 is the first outside and right()
    // + 4 lies 3 further: a button ending at 99 puts the line at 103. Two pixels to the left is
    // bare background.
    const int skiller = vindu.findChild<zqTButton*>(QStringLiteral("zqbTopp(2)"))->geometry().right() + 4;
    const QImage bilde = topp->hDC();
    const int midt = bilde.height() / 2;
    EXPECT_NE(bilde.pixel(skiller, midt), bilde.pixel(skiller - 2, midt));
    EXPECT_EQ(bilde.pixel(13, midt), bilde.pixel(11, midt)) << "no separator at the window's left end";

    const QString hel = QStringLiteral("Antall ikoner 2") + kHint;
    ASSERT_EQ(Status(vindu), hel);
    const auto* status = vindu.findChild<zqShadeBox*>(QStringLiteral("shbStatus"));
    const QList<platform::DrawnText> statustekst =
        static_cast<const platform::DrawsOwnTexts&>(*status).DrawnTexts();
    ASSERT_EQ(statustekst.size(), 1);
    EXPECT_EQ(statustekst[0].alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Leaves the window at its minimum size, which the shortened status below depends on; the
    // width is asserted for that reason.
    const auto feil = testing_support::LayoutFaultsAtDefaultAndMinimumSize(
        vindu, {}, testing_support::LayoutRules::Everything);
    EXPECT_TRUE(feil.isEmpty()) << testing_support::Describe(feil).toStdString();
    ASSERT_LT(vindu.width(), 300);
    const QString kort = Status(vindu);
    EXPECT_TRUE(kort.endsWith(QStringLiteral("…")) || kort.endsWith(QStringLiteral("...")))
        << kort.toStdString();
    // The mark is one character or three dots. What is left without it must be the beginning of
    // the whole text, so only the end may be cut.
    EXPECT_TRUE(hel.startsWith(kort.chopped(kort.endsWith(QStringLiteral("…")) ? 1 : 3)))
        << kort.toStdString();

    // Wide again, the whole status is back.
    vindu.resize(640, 480);
    EXPECT_EQ(Status(vindu), hel);
}

} // namespace
