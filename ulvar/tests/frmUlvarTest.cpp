/*
 * Drives a real frmUlvar window through start-up, opening, sorting, marking, dropping and closing,
 * and compares what its list shows with archives built on the spot. A test writes its archive,
 * calls start() and then acts on the window through the fixture's helpers, which all work on the
 * window that start() made. Results are read back from the list's column texts in row order, the
 * status texts, the shared state in ulvar::Ulvar(), the stored settings and the questions recorded
 * by svar_. That shared state and the settings lie outside the window, so a second start() within
 * a test meets what the first one left there.
 */
#include "ulvar/frmUlvar.h"

#include "ulvar/mod1.h"
#include "ulvar/tests/Ulvarhjelp.h"

#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"
#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/ShellInfo.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/QtWarnings.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/text/Format.h"
#include "platform/text/Settings.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace frm_ulvar_test {

namespace {

using ulvar::frmUlvar;
using zip_fixtures::File;
using zip_fixtures::Member;

// The settings section that holds the window's place and the open dialog's folder; tests write to
// it before start() and read it afterwards.
const QString kSeksjon = QStringLiteral("HovedVindu");

// Builds a member with a fixed time, so that the date column can be compared as text. It is stored
// without compression, which makes its packed size equal its size and its ratio 0%.
Member Datert(const QByteArray& navn, const QByteArray& innhold, const QDate& dato,
              const QTime& tid = QTime(12, 0))
{
    Member medlem = File(navn, innhold);
    medlem.modified = QDateTime(dato, tid);
    medlem.method = ZIP_CM_STORE;
    return medlem;
}

// Owns the window under test and turns a user's gestures into Qt events and signals. Apart from
// start(), each helper follows vindu_ without a check, so start() must have run first.
class frmUlvarTest : public ulvar_test::UlvarTest {
protected:
    // The window as the program starts it, its listing of the command line done.
    frmUlvar& start(const QString& kommandolinje = {}, bool forste = true)
    {
        // The new window is built before the assignment destroys the former one, so both exist for
        // a moment. References and item pointers taken from an earlier start() are dead after this
        // line.
        vindu_ = std::make_unique<frmUlvar>(kommandolinje, forste);
        // Lets what the constructor left in the event queue run before the test looks at the list.
        QCoreApplication::processEvents();
        return *vindu_;
    }

    QTreeWidget* liste() const { return vindu_->lvw1(); }

    // Reads top to bottom as the rows stand now, so comparing the result checks the order of the
    // rows as well as their texts.
    QStringList kolonne(int nummer) const
    {
        QStringList tekster;
        for (int i = 0; i < liste()->topLevelItemCount(); ++i)
            tekster.append(liste()->topLevelItem(i)->text(nummer));
        return tekster;
    }

    QString status() const { return vindu_->shbStatus()->Text(); }

    // Takes the column's logical number and sends the header's own signal, so no mouse position or
    // visible window is needed.
    void klikkKolonne(int nummer) { emit liste()->header()->sectionClicked(nummer); }

    // Marks the rows as a user's clicks would, then lets go of the mouse button over the list.
    void merk(const QList<int>& rader, Qt::MouseButton knapp)
    {
        // This empties the selection but leaves the current row as it was, which the sorting test
        // for marked rows relies on.
        liste()->clearSelection();
        for (const int rad : rader)
            liste()->topLevelItem(rad)->setSelected(true);
        // The released button is given as the event's cause while the buttons still held are none,
        // as Qt reports a real release. It goes to the viewport because that is where a scroll
        // area receives its mouse events.
        QMouseEvent slipp(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), knapp, Qt::NoButton, {});
        QCoreApplication::sendEvent(liste()->viewport(), &slipp);
    }

    // Drops the files (their paths' bytes in the URLs) onto the list.
    void slipp(const QStringList& filer)
    {
        QList<QUrl> urler;
        // The path's raw bytes are percent-encoded with "/" kept, so a byte that is no valid
        // UTF-8, such as 0xF8, travels as %F8 and comes back unchanged. An absolute path gives the
        // usual three slashes after "file:".
        for (const QString& fil : filer)
            urler.append(QUrl::fromEncoded("file://" + platform::EncodeFileName(fil).toPercentEncoding("/")));
        QMimeData data;
        data.setUrls(urler);
        QWidget* flate = liste()->viewport();
        const QPoint midt = flate->rect().center();
        // The enter event has to come first: Qt hands a drop to the widget that accepted the drag,
        // so a drop on its own would reach no one.
        QDragEnterEvent inn(midt, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(flate, &inn);
        QDropEvent slipp(QPointF(midt), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(flate, &slipp);
    }

    // Null until start() is called; each further start() replaces the window.
    std::unique_ptr<frmUlvar> vindu_;
};

// Covers each column for three files of different sizes, with two folder entries among the members
// that must give no rows.
TEST_F(frmUlvarTest, ListShowsFileMembersWithTheirTextsAndTotals)
{
    const QString fil = arkiv({zip_fixtures::Folder("a/"), zip_fixtures::Folder("a/b/"),
                               Datert("a/b/c.txt", QByteArray(1536, 'c'), QDate(2019, 3, 7), QTime(9, 5)),
                               Datert("tom.dat", {}, QDate(2020, 1, 2)),
                               Datert("stor.bin", QByteArray(2 * 1024 * 1024, 's'), QDate(2021, 6, 30))});

    start(fil);

    ASSERT_EQ(liste()->topLevelItemCount(), 3);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"c.txt", "stor.bin", "tom.dat"}));
    EXPECT_EQ(kolonne(frmUlvar::KolType), (QStringList{"TXT", "BIN", "DAT"}));
    EXPECT_EQ(kolonne(frmUlvar::KolEndret),
              (QStringList{"07.03.2019  09:05", "30.06.2021  12:00", "02.01.2020  12:00"}));
    // The no-break space that groups thousands; an ordinary blank here would make the comparisons
    // fail.
    const QString tusen = QStringLiteral("\u00a0");
    // The numbers are padded on the left to twelve characters: 1536 bytes are 1,50 and take eight
    // blanks, 2 MiB are 2 048,00 and take four.
    EXPECT_EQ(kolonne(frmUlvar::KolStorrelse),
              (QStringList{"        1,50 kb.", "    2" + tusen + "048,00 kb.", "        0,00 kb."}));
    EXPECT_EQ(kolonne(frmUlvar::KolPakket), kolonne(frmUlvar::KolStorrelse));
    EXPECT_EQ(kolonne(frmUlvar::KolRatio), (QStringList{"0%", "0%", "0%"}));
    EXPECT_EQ(kolonne(frmUlvar::KolSti), (QStringList{"a/b/", "", ""}));
    // The sum is 1536 + 2097152 = 2098688 bytes, or 2049,5 kb., which the status shows rounded as
    // 2 050.
    EXPECT_EQ(status(), "Totalt 3 filer. 2" + tusen + "050 kb.");
    EXPECT_EQ(ulvar::Ulvar().AntallFiler, 3);
    EXPECT_EQ(ulvar::Ulvar().ZipFil, fil);
    EXPECT_EQ(ulvar::Ulvar().ZipMappe, root() + u'/');
    EXPECT_TRUE(vindu_->zqbPakkUt()->isEnabled());
    EXPECT_EQ(vindu_->windowTitle(), "Ulvar - arkiv.zip");
    // The paths come in row order, and the member's name is appended with nothing between, so
    // TempMappe must itself end in a separator.
    EXPECT_EQ(vindu_->TempFiler(),
              (QStringList{ulvar::Ulvar().TempMappe + "a/b/c.txt", ulvar::Ulvar().TempMappe + "stor.bin",
                           ulvar::Ulvar().TempMappe + "tom.dat"}));
}

// Rows that share a day, a time or a size with others still show their own.
TEST_F(frmUlvarTest, RowsSharingDaysTimesAndSizesShowTheirOwn)
{
    // Rows 1 and 2 differ only in the day, rows 1 and 4 only in the time, and rows 3 and 4 only in
    // the size, so a text carried over from a row that shares part of it would show.
    start(arkiv({Datert("1.txt", QByteArray(1536, 'a'), QDate(2019, 3, 7), QTime(9, 5)),
                 Datert("2.txt", QByteArray(1536, 'b'), QDate(2019, 3, 8), QTime(9, 5)),
                 Datert("3.txt", QByteArray(10, 'c'), QDate(2019, 3, 7), QTime(23, 59)),
                 Datert("4.txt", QByteArray(1536, 'd'), QDate(2019, 3, 7), QTime(23, 59))}));

    EXPECT_EQ(kolonne(frmUlvar::KolEndret), (QStringList{"07.03.2019  09:05", "08.03.2019  09:05",
                                                         "07.03.2019  23:59", "07.03.2019  23:59"}));
    // Ten bytes are 0,0098 kb., which rounds to 0,01.
    EXPECT_EQ(kolonne(frmUlvar::KolStorrelse),
              (QStringList{"        1,50 kb.", "        1,50 kb.", "        0,01 kb.", "        1,50 kb."}));
}

// A copy left in the temporary folder by an earlier open gives its row the shell's type name;
// a member of the same name in another folder keeps its extension.
TEST_F(frmUlvarTest, CopiesLeftFromAnEarlierOpenShowTheirTypeName)
{
    const QString fil = arkiv({File("a/x.txt", "a"), File("b/x.txt", "b"), File("c.txt", "c")});
    start(fil);
    const QString kopi = ulvar::Ulvar().TempMappe + "a/x.txt";
    // StiUtenFilnavn keeps the closing separator, and chopped(1) takes it off to name the folder
    // itself.
    filejob_tests::MakeFolders(ulvar::StiUtenFilnavn(kopi).chopped(1));
    platform::WriteFileAtomically(kopi, "a");
    const QString typenavn = ulvar::FinnFiltype(kopi);
    ASSERT_FALSE(typenavn.isEmpty());
    // If the shell's name were also "TXT", the last comparison could not tell a row with a copy
    // from one without.
    ASSERT_NE(typenavn, "TXT");

    // The copy was written after the first listing, so the archive is opened again to fill the
    // rows anew.
    vindu_->ApneArkiv(fil);

    // c.txt sorts before the two x.txt, which have equal names and stay in the archive's order, a/
    // before b/.
    EXPECT_EQ(kolonne(frmUlvar::KolSti), (QStringList{"", "a/", "b/"}));
    EXPECT_EQ(kolonne(frmUlvar::KolType), (QStringList{"TXT", typenavn, "TXT"}));
}

TEST_F(frmUlvarTest, ArchiveOverTwoGigabytesListsWholeWithRightSizes)
{
    // The sizes are 5 GiB and 3 GiB. The ull suffix matters, since 5 << 30 does not fit in an int.
    const QString fil = writeFile("stort.zip", zip_fixtures::Zip64Archive(5ull << 30, 3ull << 30));

    start(fil);

    const QString tusen = QStringLiteral("\u00a0");
    ASSERT_EQ(liste()->topLevelItemCount(), 1);
    // 5 GiB are 5 * 1024 * 1024 = 5242880 kb.; with its two separators and decimals the number
    // fills all twelve characters, so no padding is left.
    EXPECT_EQ(kolonne(frmUlvar::KolStorrelse).value(0), "5" + tusen + "242" + tusen + "880,00 kb.");
    EXPECT_EQ(kolonne(frmUlvar::KolPakket).value(0), "3" + tusen + "145" + tusen + "728,00 kb.");
    // Three fifths remain after packing, so 1 - 3/5 = 40% is saved.
    EXPECT_EQ(kolonne(frmUlvar::KolRatio).value(0), "40%");
    EXPECT_EQ(status(), "Totalt 1 filer. 5" + tusen + "242" + tusen + "880 kb.");
    EXPECT_TRUE(svar_->questions().isEmpty());
}

// A damaged archive is told as damaged, not by the library's number, and with nothing listed
// there is nothing to extract: "Pakk ut" is off, in the bar and in both menus.
TEST_F(frmUlvarTest, DamagedArchiveIsToldAsDamagedAndLeavesNothingToExtract)
{
    const QString frisk = arkiv({File("a.txt", QByteArray(4000, 'a')), File("b.txt", "b")});
    const QByteArray hel = readFile(frisk);
    QByteArray utenKatalog = hel;
    // The last central directory header, here the one of b.txt. Overwriting its four signature
    // bytes with four others keeps every length and offset, so the archive's end record is still
    // found but leads to a directory that cannot be read through.
    const qsizetype katalog = utenKatalog.lastIndexOf("PK\x01\x02");
    ASSERT_GT(katalog, 0);
    utenKatalog.replace(katalog, 4, "XXXX");
    const struct {
        const char* navn;
        QByteArray innhold;
    } tilfeller[] = {
        {"junk", "bare tekst, ingen zip"},
        {"truncated", hel.left(hel.size() / 2)},
        {"bad central directory", utenKatalog},
    };
    // A healthy archive comes first, so that the first damaged one has to clear a filled list and
    // turn the button off.
    start(frisk);
    ASSERT_TRUE(vindu_->zqbPakkUt()->isEnabled());
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // The recorded questions pile up over the cases, so each case counts from here and expects
        // exactly one more.
        const qsizetype spurt = svar_->questions().size();
        // Named in Latin-1: the box is the same whatever bytes the name holds.
        const QString fil =
            writeFile(platform::DecodeFileName(QByteArray("skadet-\xf8 ") + t.navn + ".zip"), t.innhold);

        vindu_->ApneArkiv(fil);

        EXPECT_EQ(liste()->topLevelItemCount(), 0);
        EXPECT_EQ(status(), "Totalt 0 filer. 0 kb.");
        ASSERT_EQ(svar_->questions().size(), spurt + 1);
        EXPECT_EQ(svar_->questions().last().text, "Arkivet er skadet eller kan ikke leses.");
        EXPECT_EQ(svar_->questions().last().style, platform::vbCritical);
        EXPECT_FALSE(vindu_->zqbPakkUt()->isEnabled());
    }
}

// The sizes are 3, 20 and 100 kb.; compared as unpadded texts, 100 would come before 20 and 20
// before 3. The first click gives the same order as the names, so only the second shows that the
// size decides.
TEST_F(frmUlvarTest, ColumnClicksSortAscendingThenDescendingAndDatesInTheirOrder)
{
    start(arkiv({Datert("b.txt", QByteArray(20 * 1024, 'b'), QDate(2018, 12, 31)),
                 Datert("a.txt", QByteArray(3 * 1024, 'a'), QDate(2019, 1, 2)),
                 Datert("c.txt", QByteArray(100 * 1024, 'c'), QDate(2017, 5, 1))}));
    ASSERT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"a.txt", "b.txt", "c.txt"}));

    klikkKolonne(frmUlvar::KolStorrelse);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"a.txt", "b.txt", "c.txt"}));
    klikkKolonne(frmUlvar::KolStorrelse);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"c.txt", "b.txt", "a.txt"}));
    klikkKolonne(frmUlvar::KolStorrelse);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"a.txt", "b.txt", "c.txt"}));

    // By the day first, 31.12.2018 would come last.
    klikkKolonne(frmUlvar::KolEndret);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(kolonne(frmUlvar::KolEndret),
              (QStringList{"01.05.2017  12:00", "31.12.2018  12:00", "02.01.2019  12:00"}));

    // The order survives a new filling.
    vindu_->ApneArkiv(ulvar::Ulvar().ZipFil);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"c.txt", "b.txt", "a.txt"}));
}

// Texts compare by their UTF-16 units, capitals before small letters and "Å" after both;
// rows of equal texts keep their former order in either direction.
TEST_F(frmUlvarTest, SortingComparesTextsByUnitsAndKeepsEqualRowsInTheirOrder)
{
    const QDate dag(2020, 5, 4);
    start(arkiv({Datert("b.txt", QByteArray(10, 'x'), dag), Datert("Å.txt", QByteArray(20, 'x'), dag),
                 Datert("a.txt", QByteArray(10, 'x'), dag), Datert("_x.txt", QByteArray(20, 'x'), dag),
                 Datert("B.txt", QByteArray(10, 'x'), dag)}));
    // The deciding units are B 0x42, _ 0x5F, a 0x61, b 0x62 and Å 0xC5.
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"B.txt", "_x.txt", "a.txt", "b.txt", "Å.txt"}));

    // Three rows have 10 bytes and two have 20. Descending swaps the two groups but not the rows
    // within them, so it is not the ascending list read backwards, which would begin with Å.txt
    // and end with B.txt.
    const struct {
        const char* hva;
        QStringList etter;
    } klikk[] = {
        {"size ascending", {"B.txt", "a.txt", "b.txt", "_x.txt", "Å.txt"}},
        {"size descending", {"_x.txt", "Å.txt", "B.txt", "a.txt", "b.txt"}},
        {"size ascending again", {"B.txt", "a.txt", "b.txt", "_x.txt", "Å.txt"}},
    };
    for (const auto& k : klikk) {
        klikkKolonne(frmUlvar::KolStorrelse);
        EXPECT_EQ(kolonne(frmUlvar::KolNavn), k.etter) << k.hva;
        EXPECT_EQ(liste()->header()->sortIndicatorSection(), frmUlvar::KolStorrelse) << k.hva;
    }
    // Every date is the same: the rows stay as they were.
    klikkKolonne(frmUlvar::KolEndret);
    // The last size click left this order, and a sort on equal dates must not disturb it.
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), klikk[2].etter);
    EXPECT_EQ(kolonne(frmUlvar::KolEndret), QStringList(5, "04.05.2020  12:00"));
}

// Names that share a long beginning and differ late, or only in length, still sort as their
// whole texts compare, in either direction.
TEST_F(frmUlvarTest, NamesSharingALongBeginningSortByTheirWholeText)
{
    const QList<QByteArray> navn = {"rapport 2019 mars.txt",
                                    "rapport 2019 mai.txt",
                                    "rapport 2019.txt",
                                    "rapport 2019 m.txt",
                                    "rapport 20",
                                    "rapport 2019 mars.txt.bak",
                                    "rapport 2019 Mars.txt",
                                    "rapport 2019 \xf8.txt",
                                    "rapport 2019 mars"};
    QList<Member> medlemmer;
    for (const QByteArray& ett : navn)
        medlemmer.append(File(ett, "x"));
    start(arkiv(medlemmer));
    // Taken from the list itself, so the test need not know how the byte 0xF8 is decoded.
    // QString's own comparison goes by UTF-16 units and serves as the yardstick.
    QStringList ventet = kolonne(frmUlvar::KolNavn);
    ASSERT_EQ(ventet.size(), navn.size());
    std::sort(ventet.begin(), ventet.end());

    EXPECT_EQ(kolonne(frmUlvar::KolNavn), ventet);
    // The first click leaves the names ascending and the second turns them. No two names are
    // equal, so descending is the exact reverse here.
    klikkKolonne(frmUlvar::KolNavn);
    klikkKolonne(frmUlvar::KolNavn);
    std::reverse(ventet.begin(), ventet.end());
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), ventet);
}

// Each row's copy lies where the extraction would write its whole stored name: members of a
// refused folder have none, and a name that holds a separator, a "." or a drive is checked whole.
TEST_F(frmUlvarTest, EveryRowsCopyIsWhereTheExtractionWritesItsWholeName)
{
    start(arkiv({File("../ut/a.txt", "a"), File("../ut/b.txt", "b"), File("mappe/a.txt", "a"),
                 File("mappe/./c.txt", "c"), File("mappe/C:", "c"), File("C:", "c"), File("d\\e.txt", "e"),
                 File("mappe/f\\..\\..\\..\\g.txt", "g")}));
    const QString temp = ulvar::Ulvar().TempMappe;
    // An empty path means that the member is refused. A backslash counts as a separator, so the
    // last name climbs three levels from a depth of two and ends outside the folder. "C:" is
    // refused as the first part but is an ordinary name below "mappe".
    const QMap<QString, QString> ventet = {
        {"../ut/a.txt", ""},
        {"../ut/b.txt", ""},
        {"mappe/a.txt", temp + "mappe/a.txt"},
        {"mappe/./c.txt", temp + "mappe/c.txt"},
        {"mappe/C:", temp + "mappe/C:"},
        {"C:", ""},
        {"d\\e.txt", temp + "d/e.txt"},
        {"mappe/f\\..\\..\\..\\g.txt", ""},
    };

    const QStringList kopier = vindu_->PutAllToColl();

    // Checked before the loop, which indexes kopier by row number.
    ASSERT_EQ(kopier.size(), liste()->topLevelItemCount());
    // Keyed by the stored name because the rows are sorted and no longer follow the archive's
    // order.
    QMap<QString, QString> funnet;
    for (int i = 0; i < liste()->topLevelItemCount(); ++i)
        funnet.insert(frmUlvar::Medlemsnavn(liste()->topLevelItem(i)), kopier[i]);
    EXPECT_EQ(funnet, ventet);
}

// A click on a column moves the rows, not the marking: the same members stay marked, and the
// current row stays current.
TEST_F(frmUlvarTest, MarkedRowsStayMarkedWhenTheListIsSorted)
{
    start(arkiv({Datert("a.txt", QByteArray(30, 'x'), QDate(2020, 1, 3)),
                 Datert("b.txt", QByteArray(10, 'x'), QDate(2020, 1, 1)),
                 Datert("c.txt", QByteArray(40, 'x'), QDate(2020, 1, 4)),
                 Datert("d.txt", QByteArray(20, 'x'), QDate(2020, 1, 2))}));
    // The rows start in name order, so row 2 is c.txt, and merk() below marks a.txt, c.txt and
    // d.txt.
    liste()->setCurrentItem(liste()->topLevelItem(2));
    merk({0, 2, 3}, Qt::LeftButton);

    klikkKolonne(frmUlvar::KolStorrelse);

    ASSERT_EQ(kolonne(frmUlvar::KolNavn), (QStringList{"b.txt", "d.txt", "a.txt", "c.txt"}));
    // The marked names come in the new row order, by size 20, 30 and 40 bytes, not in the order
    // they were marked.
    EXPECT_EQ(vindu_->MerkedeNavn(), (QStringList{"d.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(vindu_->Merket2(), 3);
    ASSERT_NE(liste()->currentItem(), nullptr);
    EXPECT_EQ(frmUlvar::Medlemsnavn(liste()->currentItem()), "c.txt");
}

// Dates and sizes stand at their column's right edge, names and folders at its left.
TEST_F(frmUlvarTest, RowsShowTheirTextsAlignedAsTheirColumn)
{
    start(arkiv({Datert("x/a.txt", QByteArray(1536, 'x'), QDate(2020, 1, 3))}));
    // Wide enough to give the columns room; showing the window and running the events completes
    // the layout before rectangles are read.
    vindu_->resize(1000, 400);
    vindu_->show();
    QCoreApplication::processEvents();
    const QRect rad = liste()->visualItemRect(liste()->topLevelItem(0));
    // The row's rectangle and the picture's pixels share coordinates only at a device pixel ratio
    // of 1.
    const QImage bilde = liste()->viewport()->grab().toImage();
    // The first and last columns of pixels in the section that are darker than the row's ground.
    auto blekk = [&](int kolonne) {
        const int fra = liste()->header()->sectionViewportPosition(kolonne);
        const int til = fra + liste()->header()->sectionSize(kolonne);
        int forste = -1;
        int siste = -1;
        for (int x = fra; x < til; ++x) {
            for (int y = rad.top(); y <= rad.bottom(); ++y) {
                if (qGray(bilde.pixel(x, y)) < 128) {
                    forste = forste < 0 ? x - fra : forste;
                    siste = x - fra;
                }
            }
        }
        // Returns the free pixels left and right of the text: in a section 100 wide with ink from
        // 60 to 95 that is 60 and 4. Without any ink the left value is -1, which the callers rule
        // out before they compare.
        return std::pair{forste, til - fra - 1 - siste};
    };
    for (const int kolonne :
         {frmUlvar::KolEndret, frmUlvar::KolStorrelse, frmUlvar::KolPakket, frmUlvar::KolRatio}) {
        const auto [venstre, hoyre] = blekk(kolonne);
        ASSERT_GE(venstre, 0) << kolonne;
        EXPECT_LT(hoyre, 10) << kolonne;
        // Being near the right edge is not enough, as a text filling its column is near both; the
        // gap on the left must be the larger.
        EXPECT_GT(venstre, hoyre) << kolonne;
    }
    const auto [venstre, hoyre] = blekk(frmUlvar::KolSti);
    ASSERT_GE(venstre, 0);
    EXPECT_LT(venstre, 10);
    EXPECT_GT(hoyre, venstre);
}

TEST_F(frmUlvarTest, MarkedCountFollowsWithinASecondAndPropertiesNeedOneRow)
{
    start(arkiv({File("1.txt", "1"), File("2.txt", "2"), File("3.txt", "3"), File("4.txt", "4")}));
    auto* egenskaper = vindu_->findChild<QAction*>("mnuMusEgenskaper");
    ASSERT_NE(egenskaper, nullptr);

    merk({0}, Qt::LeftButton);
    EXPECT_TRUE(egenskaper->isEnabled());
    merk({0, 1, 3}, Qt::LeftButton);
    EXPECT_FALSE(egenskaper->isEnabled());

    // The label is not updated at once by merk(), so the test keeps the event loop running until
    // the text appears, for at most one and a half seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return vindu_->lblStatus()->text() == QStringLiteral("3 merkede filer."); }, 1500));
    EXPECT_EQ(ulvar::Ulvar().AntallMerket, 3);

    // Three of four rows are marked, so inverting leaves one. Merket() is then called directly,
    // which brings the label up to date without another wait.
    vindu_->findChild<QAction*>("mnuFilInverter")->trigger();
    vindu_->Merket();
    EXPECT_EQ(vindu_->lblStatus()->text(), "1 merkede filer.");
    vindu_->findChild<QAction*>("mnuFilMerkAlt")->trigger();
    EXPECT_EQ(vindu_->Merket2(), 4);
}

TEST_F(frmUlvarTest, EmptyListDisablesTheMenusExtractAndMarkItems)
{
    start();
    const QStringList valg = {"mnuFilPakkUt", "mnuFilMerkAlt", "mnuFilInverter"};

    // Qt sends aboutToShow just before a menu opens; emitting it runs the connected code without
    // putting a popup on the screen.
    emit vindu_->mnuFil()->aboutToShow();
    for (const QString& navn : valg)
        EXPECT_FALSE(vindu_->findChild<QAction*>(navn)->isEnabled()) << navn.toStdString();
    EXPECT_FALSE(vindu_->zqbPakkUt()->isEnabled());

    vindu_->ApneArkiv(arkiv({File("a.txt", "a")}));
    emit vindu_->mnuFil()->aboutToShow();
    for (const QString& navn : valg)
        EXPECT_TRUE(vindu_->findChild<QAction*>(navn)->isEnabled()) << navn.toStdString();
}

TEST_F(frmUlvarTest, CommandLineWithABlankOpensTheArchiveQuotedOrNot)
{
    const QString fil = arkiv({File("a.txt", "a")}, "med blank/mitt arkiv.zip");
    for (const QString& kommandolinje : {fil, u'"' + fil + u'"'}) {
        SCOPED_TRACE(kommandolinje.toStdString());
        // Each round gets a new window, so the rows read below come from this command line.
        start(kommandolinje);
        EXPECT_EQ(ulvar::Ulvar().ZipFil, fil);
        EXPECT_EQ(kolonne(frmUlvar::KolNavn), QStringList{"a.txt"});
        EXPECT_EQ(vindu_->windowTitle(), "Ulvar - mitt arkiv.zip");
    }
}

TEST_F(frmUlvarTest, FurtherInstancesOpenFourHundredTwipsFurtherOn)
{
    // Places are stored as twips, 15 to a pixel here: 1500 and 3000 put the window at 100, 200,
    // and 7500 by 6000 makes it 500 by 400 pixels.
    platform::SaveSetting("Ulvar", kSeksjon, "Venstre", "1500");
    platform::SaveSetting("Ulvar", kSeksjon, "Topp", "3000");
    // Small enough that every place of the test keeps the whole window on the test's screen.
    platform::SaveSetting("Ulvar", kSeksjon, "Bredde", "7500");
    platform::SaveSetting("Ulvar", kSeksjon, "Hoyde", "6000");

    start({}, true);
    EXPECT_EQ(vindu_->pos(), QPoint(100, 200));

    // A window that is not the first moves on by 400 in both directions and stores the new place
    // at once, so the next one starts from there: 1500, 1900, 2300 across and 3000, 3400, 3800
    // down.
    start({}, false);
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Venstre"), "1900");
    start({}, false);
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Venstre"), "2300");
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Topp"), "3800");
    // 2300 / 15 is no whole number, so the expected place goes through the same conversion and its
    // rounding.
    EXPECT_EQ(vindu_->pos(), QPoint(platform::TwipsToPixels(2300), platform::TwipsToPixels(3800)));
}

TEST_F(frmUlvarTest, ClosingStoresThePlaceInTwips)
{
    start();
    vindu_->move(20, 30);
    vindu_->resize(700, 500);

    vindu_->close();

    // At 15 twips to a pixel, 20 and 30 become 300 and 450, and 700 by 500 becomes 10500 by 7500.
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Venstre"), "300");
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Topp"), "450");
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Bredde"), "10500");
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "Hoyde"), "7500");
}

TEST_F(frmUlvarTest, DropOpensTheFirstZipArchiveAmongTheFiles)
{
    start();
    const QString tekst = writeFile("les.txt", "tekst");
    // The capital ending must count as a zip archive too, and the folder's awkward name tests the
    // path's way through the URL.
    const QString fil = arkiv({File("inni.txt", "x")}, filejob_tests::HostileFolderName() + "/arkiv.ZIP");

    slipp({tekst});
    EXPECT_EQ(liste()->topLevelItemCount(), 0);
    EXPECT_EQ(ulvar::Ulvar().ZipFil, QString());

    // The text file stands first, so taking the first URL without looking at it would fail.
    slipp({tekst, fil});
    EXPECT_EQ(ulvar::Ulvar().ZipFil, fil);
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), QStringList{"inni.txt"});
    EXPECT_TRUE(svar_->questions().isEmpty());
}

TEST_F(frmUlvarTest, OpenDialogStartsInTheStoredFolderAndACancelEmptiesIt)
{
    const QString fil = arkiv({File("a.txt", "a")}, "arkiver/a.zip");
    platform::SaveSetting("Ulvar", kSeksjon, "ÅpneKatalog", root() + "/arkiver/");
    start();
    // The answer is queued before the dialog is asked for, since ApneZipfil() needs it while it
    // runs.
    svar_->answerFiles({fil});

    vindu_->ApneZipfil();

    ASSERT_EQ(svar_->questions().size(), 1);
    EXPECT_EQ(svar_->questions()[0].file.title, "Velg filen du vil åpne");
    EXPECT_EQ(svar_->questions()[0].file.folder, root() + "/arkiver/");
    EXPECT_EQ(kolonne(frmUlvar::KolNavn), QStringList{"a.txt"});

    svar_->answerCancel();
    vindu_->ApneZipfil();

    EXPECT_EQ(kolonne(frmUlvar::KolNavn), QStringList{"a.txt"});
    // The default "standard" would come back if the setting were gone, so an empty result shows
    // that it is still there and was stored empty.
    EXPECT_EQ(platform::GetSetting("Ulvar", kSeksjon, "ÅpneKatalog", "standard"), QString());
}

TEST_F(frmUlvarTest, CopyLeftInThePrivateTempFolderShowsTheShellsTypeName)
{
    const QString fil = arkiv({File("mappe/notat.txt", "n"), File("annet.txt", "a")});
    start();
    const QString temp = ulvar::Ulvar().TempMappe;
    ASSERT_TRUE(temp.startsWith(platform::PrivateTempFolder() + u'/'));
    // The mask drops the file type bits; what remains must give the owner full access and others
    // none.
    EXPECT_EQ(platform::PathStatus(platform::PrivateTempFolder())->st_mode & 0777, 0700u);
    // The type is settled when the rows are filled, so the copy must lie there before the archive
    // is opened.
    filejob_tests::WriteTree(temp, {{"mappe/notat.txt", "åpnet tidligere"}});

    vindu_->ApneArkiv(fil);

    const QString typenavn = platform::ShellTypeName(temp + "mappe/notat.txt", false);
    ASSERT_FALSE(typenavn.isEmpty());
    EXPECT_EQ(kolonne(frmUlvar::KolType), (QStringList{"TXT", typenavn}));
}

TEST_F(frmUlvarTest, NamesWithLineBreaksAndTabsKeepTheirRow)
{
    Member medlem = File("mappe/linje\nskift\tfane.txt", "x");
    start(arkiv({medlem, File("b.txt", "b")}));

    ASSERT_EQ(liste()->topLevelItemCount(), 2);
    // b.txt sorts before "linje", so the odd name is in row 1. The stored name must come back with
    // its line break and tab intact.
    EXPECT_EQ(frmUlvar::Medlemsnavn(liste()->topLevelItem(1)), "mappe/linje\nskift\tfane.txt");
    EXPECT_EQ(status(), "Totalt 2 filer. 0 kb.");
}

// A toolbar picture that does not decode is told, naming its file, instead of leaving its button
// blank without a word.
TEST_F(frmUlvarTest, AToolbarPictureThatDoesNotDecodeIsReportedByItsFile)
{
    const QString mappe = platform::DecodeFileName("program-\xf8");
    const QString res = testing_support::BuiltProgramFolder() + QStringLiteral("/Res/");
    // The other two pictures are copied intact, so that only Exit.png can give a warning.
    for (const QString& navn : {QStringLiteral("FolderOpen.png"), QStringLiteral("PakkeUt.png")})
        writeFile(mappe + "/Res/" + navn, platform::ReadWholeFile(res + navn));
    // The eight bytes are the PNG signature, so the file is recognised as a picture and fails only
    // when its contents are decoded.
    const QString odelagt = writeFile(mappe + "/Res/Exit.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + "tull");
    const QString program = path(mappe);
    // The program folder is shared by the whole process, so it is remembered here and put back
    // before the result is checked, or later tests would look for their files in this one.
    const QString forrige = platform::ProgramFolder();
    platform::SetProgramFolder(program);
    QStringList advarsler;
    {
        // Warnings are gathered while this object lives; the list outside the block keeps them
        // after it is gone.
        const QtWarnings fanget;
        // Grabbing renders the window, so the toolbar is painted while warnings are still being
        // caught.
        start().grab();
        advarsler = fanget.caught();
    }
    platform::SetProgramFolder(forrige);
    // Other Qt warnings are filtered out, and the whole list is compared, so the picture must be
    // reported exactly once and with its full path.
    EXPECT_EQ(advarsler.filter(QStringLiteral("picture")),
              QStringList{QStringLiteral("The picture %1 does not decode").arg(odelagt)});
}

} // namespace

} // namespace frm_ulvar_test
