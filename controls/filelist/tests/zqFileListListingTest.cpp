/*
 * Checks what a file list shows after it has read a real folder: which entries it takes, their
 * order and the text of each column. A test makes its files and folders first, then takes a list
 * from the fixture or makes its own, sets options and compares the result with expected texts. The
 * order matters, since a row appears only when the folder is read; some tests add a file
 * afterwards to see whether a call read the folder again. Folders stand before files, and the row
 * numbers used with column() and rows() count from 0.
 */
#include "zqFileListTest.h"

#include "platform/files/Attributes.h"
#include "platform/files/PathCodec.h"

#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>
#include <unistd.h>

namespace {

using FileList = FileListTest;

// Rows follow the order of the pattern's pieces, and within a piece the names are sorted. A file
// that fits two pieces stays where the first one put it: "*.jpg;*.j*" gives a.jpg and b.JPG from
// the first piece, and the second adds only e.jpeg.
TEST_F(FileList, PatternPiecesListInTheirOrderAndEachFileOnce)
{
    for (const char* name : {"a.jpg", "b.JPG", "c.png", "d.txt", "e.jpeg", "utenpunktum", "dd.txt"})
        file(QString::fromLatin1(name));
    subfolder("Alfa");
    subfolder("ferie.jpg");
    // An empty pattern takes all files, but ";" holds only empty pieces and takes none, so
    // "*.jpg;" equals "*.jpg". "*.*" also takes names without a dot. Folders must fit the pattern
    // too: with "*.jpg" the folder ferie.jpg is listed and Alfa is not.
    const struct {
        QString pattern;
        bool showFolders;
        QStringList expected;
    } cases[] = {
        {"*.jpg;*.png", false, {"a.jpg", "b.JPG", "c.png"}},
        {"*.png;*.jpg", false, {"c.png", "a.jpg", "b.JPG"}},
        {"*.jpg;*.j*", false, {"a.jpg", "b.JPG", "e.jpeg"}},
        {"*.JPG;*.jpg", false, {"a.jpg", "b.JPG"}},
        {"", false, {"a.jpg", "b.JPG", "c.png", "d.txt", "dd.txt", "e.jpeg", "utenpunktum"}},
        {"*.*", false, {"a.jpg", "b.JPG", "c.png", "d.txt", "dd.txt", "e.jpeg", "utenpunktum"}},
        {"uten*.*", false, {"utenpunktum"}},
        {"*.jpg;", false, {"a.jpg", "b.JPG"}},
        {";", false, {}},
        {"?.txt", false, {"d.txt"}},
        {"*.jpg", true, {"ferie.jpg", "a.jpg", "b.JPG"}},
        {"*.*",
         true,
         {"Alfa", "ferie.jpg", "a.jpg", "b.JPG", "c.png", "d.txt", "dd.txt", "e.jpeg", "utenpunktum"}},
    };
    for (const auto& c : cases) {
        listed([&](zqFileList& list) {
            list.setPattern(c.pattern);
            list.setShowFolders(c.showFolders);
        });
        EXPECT_EQ(column(0), c.expected) << "Pattern \"" << c.pattern.toStdString() << "\"";
    }
}

TEST_F(FileList, HiddenAndThumbnailCacheFilesFollowTheirRules)
{
    file("synlig.txt");
    file(".skjult.txt");
    file("bilde.jpg.ZOLK");
    file("liten.zolk");
    subfolder(".skjultmappe");
    // The third case differs from the first only in showSystem and expects the same rows, so that
    // option alone brings out no dot names. Hiding the ZOLK files removes both spellings, upper
    // and lower case, while hidden entries stay as their own option says.
    const struct {
        bool showHidden, showSystem, hideZolk;
        QStringList expected;
    } cases[] = {
        {false, false, false, {"Alle", "bilde.jpg.ZOLK", "liten.zolk", "synlig.txt"}},
        {true,
         false,
         false,
         {".skjultmappe", "Alle", ".skjult.txt", "bilde.jpg.ZOLK", "liten.zolk", "synlig.txt"}},
        {false, true, false, {"Alle", "bilde.jpg.ZOLK", "liten.zolk", "synlig.txt"}},
        {true, false, true, {".skjultmappe", "Alle", ".skjult.txt", "synlig.txt"}},
    };
    // Made after the table but before the first listing, so this folder is in each case's expected
    // rows.
    subfolder("Alle");
    for (const auto& c : cases) {
        listed([&](zqFileList& list) {
            list.setShowFolders(true);
            list.setShowHidden(c.showHidden);
            list.setShowSystem(c.showSystem);
            list.setHideZOLKfiles(c.hideZolk);
        });
        EXPECT_EQ(column(0), c.expected) << c.showHidden << c.showSystem << c.hideZolk;
    }
}

TEST_F(FileList, HiddenRowsShowTheHiddenColour)
{
    file("synlig.txt");
    file(".skjult.txt");
    subfolder(".skjultmappe");
    zqFileList& list = listed([](zqFileList& list) {
        list.setShowHidden(true);
        list.setShowFolders(true);
    });
    // The order is asserted before the colours because colour() goes by row number: row 0 is the
    // hidden folder, row 1 the hidden file and row 2 the ordinary one. Hidden folders and hidden
    // files share one colour.
    ASSERT_EQ(column(0), QStringList({".skjultmappe", ".skjult.txt", "synlig.txt"}));
    EXPECT_EQ(list.rows().colour(0), QColor(88, 113, 150));
    EXPECT_EQ(list.rows().colour(1), QColor(88, 113, 150));
    EXPECT_EQ(list.rows().colour(2), QColor(Qt::black));
}

// Sizes are bytes divided by 1024 and rounded to the wanted decimals: 1536 gives 1,5 and so "2
// kb." with none, and 1234567 gives 1205,6318, shown as 1 206, 1 205,6, 1 205,63 or 1 205,632.
// Asking for 7 decimals gives the same as 3. The thousands are parted by a no-break space, so an
// ordinary space in the expected text would not match.
TEST_F(FileList, SizesFollowTheDecimalsAndLineUpRight)
{
    const QChar nbsp(0x00A0);
    file("null.bin", 0);
    file("halv.bin", 1536);
    file("stor.bin", 1234567);
    const struct {
        qint16 decimals;
        QStringList expected; // halv, null, stor (name order)
    } cases[] = {
        {0, {"2 kb.", "0 kb.", QString("1") + nbsp + "206 kb."}},
        {1, {"1,5 kb.", "0,0 kb.", QString("1") + nbsp + "205,6 kb."}},
        {2, {"1,50 kb.", "0,00 kb.", QString("1") + nbsp + "205,63 kb."}},
        {3, {"1,500 kb.", "0,000 kb.", QString("1") + nbsp + "205,632 kb."}},
        {7, {"1,500 kb.", "0,000 kb.", QString("1") + nbsp + "205,632 kb."}},
    };
    for (const auto& c : cases) {
        listed([&](zqFileList& list) { list.setFileDecimals(c.decimals); });
        QStringList padded;
        // The column lines up by leading blanks in the text itself, to a width of 16 characters,
        // so the expected texts are padded the same way before they are compared.
        for (const QString& text : c.expected)
            padded << text.rightJustified(16, u' ');
        EXPECT_EQ(column(2), padded) << "FileDecimals " << c.decimals;
    }
}

// The texts a list has made once are made again for what has changed: a new count of
// decimals on the next listing of the same sizes, and the minute of each moment, however
// close two moments lie.
TEST_F(FileList, ARelistingShowsTheNewDecimalsAndEachFileItsOwnMinute)
{
    const auto padded = [](const QStringList& texts) {
        QStringList sizes;
        for (const QString& text : texts)
            sizes << text.rightJustified(16, u' ');
        return sizes;
    };
    file("halv.bin", 1536);
    const QString before = file("kvart.bin", 256);
    const QString after = file("tre.bin", 3072);
    // These two moments are 200 milliseconds apart but on each side of a full minute. The first
    // must show 07:08 although it is nearly 07:09, so minutes are cut off and not rounded.
    setModified(before, QDateTime(QDate(2022, 5, 6), QTime(7, 8, 59, 900)));
    setModified(after, QDateTime(QDate(2022, 5, 6), QTime(7, 9, 0, 100)));
    zqFileList& shown = listed([](zqFileList& list) { list.setFileDecimals(0); });
    ASSERT_EQ(column(2), padded({"2 kb.", "0 kb.", "3 kb."}));
    EXPECT_EQ(column(3).at(1), "06.05.2022  07:08");
    EXPECT_EQ(column(3).at(2), "06.05.2022  07:09");

    // The sizes on disk are unchanged here; only the count of decimals differs. 256 bytes, a
    // quarter of a kb, goes from "0 kb." to "0,25 kb.".
    shown.setFileDecimals(2);
    shown.Refresh();
    EXPECT_EQ(column(2), padded({"1,50 kb.", "0,25 kb.", "3,00 kb."}));
}

TEST_F(FileList, LinksAreListedAsWhatTheyLeadToAndADanglingLinkAsItself)
{
    const QString target = file("fil.txt", 2048);
    const QString targetFolder = subfolder("mappe2");
    // symlink() succeeds even when the target does not exist, which is how the dangling link
    // "brutt" is made. The assertion stops the test if a link could not be made, since the rows
    // below count on all three.
    for (const auto& [link, to] : {std::pair{"til-fil", target}, std::pair{"til-mappe", targetFolder},
                                   std::pair{"brutt", folder() + "finnes-ikke"}})
        ASSERT_EQ(::symlink(platform::EncodeFileName(to).constData(),
                            platform::EncodeFileName(folder() + link).constData()),
                  0);
    zqFileList& list = listed([](zqFileList& list) { list.setShowFolders(true); });
    // A link to a folder sorts among the folders, and GetCount(2) counts it as one. The dangling
    // link leads nowhere, so it is placed among the files under its own name.
    EXPECT_EQ(column(0), QStringList({"mappe2", "til-mappe", "brutt", "fil.txt", "til-fil"}));
    EXPECT_EQ(column(4).at(1), "d");
    EXPECT_EQ(column(2).at(4), column(2).at(3)) << "the size of the file it leads to";
    EXPECT_EQ(list.GetCount(2), 2);
}

// The attribute letters stand in a fixed order, h before d and a before h or r, and a file with no
// attribute set shows a single blank instead of an empty text. Seconds are cut off: 05:06:59 shows
// as 05:06.
TEST_F(FileList, DatesAndAttributesAreShownAsTheSystemShowsThem)
{
    const QString plain = file("a_vanlig.txt");
    const QString cleared = file("b_lagret.txt");
    const QString readOnly = file("c_skrivebeskyttet.txt");
    file(".d_skjult.txt");
    subfolder("e_mappe");
    subfolder(".f_mappe");
    setModified(plain, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 59)));
    setModified(cleared, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 0)));
    platform::ClearArchiveMark(cleared);
    platform::SetAttr(readOnly, platform::vbReadOnly | platform::vbArchive);

    listed([](zqFileList& list) {
        list.setShowHidden(true);
        list.setShowFolders(true);
    });
    EXPECT_EQ(column(0), QStringList({".f_mappe", "e_mappe", ".d_skjult.txt", "a_vanlig.txt", "b_lagret.txt",
                                      "c_skrivebeskyttet.txt"}));
    EXPECT_EQ(column(4), QStringList({"hd", "d", "ah", "a", " ", "ar"}));
    EXPECT_EQ(column(3).at(3), "04.03.2021  05:06");
    EXPECT_EQ(column(3).at(4), "31.12.1999  23:59");
    EXPECT_EQ(column(2).at(0), " ") << "folders show no size";
    // An empty file still shows a size, padded to 16 characters, where a folder shows one blank.
    // No decimals are set in this test, so two is what a list starts with.
    EXPECT_EQ(column(2).at(3), "        0,00 kb.");
}

TEST_F(FileList, TheTypeColumnShowsTheExtensionOrTheTypeName)
{
    file("bilde.jpg");
    file("notat.TxT");
    file("utenpunktum");
    subfolder("mappe.2");
    // A folder is "Mappe" in both modes, even with a dot in its name. A file without an extension
    // gives an empty text in the first mode and just "-fil" in the second, where the extension
    // would have stood in front.
    const struct {
        bool showFileType;
        QStringList expected;
    } cases[] = {
        {false, {"Mappe", "JPG", "TXT", ""}},
        {true, {"Mappe", "JPEG-bilde", "Vanlig tekstdokument", "-fil"}},
    };
    for (const auto& c : cases) {
        listed([&](zqFileList& list) {
            list.setShowFolders(true);
            list.setShowFileType(c.showFileType);
        });
        EXPECT_EQ(column(1), c.expected);
    }
}

TEST_F(FileList, WellKnownFoldersShowTheirNorwegianNamesWhenAsked)
{
    // A failed ASSERT inside a helper only returns from the helper. This wrapper ends the test as
    // well, so the names are not checked without the documents folder in place.
    ASSERT_NO_FATAL_FAILURE(setDocumentsFolder());
    subfolder("Documents");
    subfolder("Prosjekter");
    for (const bool localized : {false, true}) {
        zqFileList& list = listed([&](zqFileList& list) {
            list.setShowFolders(true);
            list.setShowLocaleName(localized);
        });
        EXPECT_EQ(column(0), QStringList({localized ? "Dokumenter" : "Documents", "Prosjekter"}));
        // Only the shown text is translated. The tag keeps the real path in both rounds, and code
        // that opens the folder must use that and not the text.
        EXPECT_EQ(list.rows().tag(0), folder() + "Documents");
    }
}

TEST_F(FileList, SettingThePathListsOnlyWhenTheTextChanges)
{
    file("a.txt");
    file("b.txt");
    // The local name hides the fixture's list() already in its own initializer, so the call needs
    // this->.
    zqFileList& list = this->list();
    int changes = 0;
    QObject::connect(&list, &zqFileList::PathChange, [&] { ++changes; });

    const QString bare = folder().chopped(1);
    list.setPath(bare);
    EXPECT_EQ(list.Path(), folder()) << "the listing ends the path with a separator";
    EXPECT_EQ(changes, 1);
    // This file shows whether the folder is read again. Path() now ends with a separator, so
    // setting folder() is the same text and the list keeps two rows; setting the bare path differs
    // from it and brings the third.
    file("c.txt");
    list.setPath(folder());
    EXPECT_EQ(changes, 1) << "the same text again lists nothing";
    EXPECT_EQ(column(0).size(), 2);
    list.setPath(bare);
    EXPECT_EQ(changes, 2) << "without the trailing separator it is another text";
    EXPECT_EQ(column(0).size(), 3);
}

TEST_F(FileList, PathChangeComesAfterRowsIconsAndSelection)
{
    file("a.txt");
    file("b.jpg");
    zqFileList& list = this->list();
    QStringList seen;
    QObject::connect(&list, &zqFileList::ColumnClick,
                     [&](const zqFileListColumnHeader&) { seen << "ColumnClick"; });
    // The state is checked inside the handler because a host may use the rows as soon as it hears
    // PathChange. By then the first row must be both current and selected. Checks after setPath()
    // could not tell whether that came before or after the signal.
    QObject::connect(&list, &zqFileList::PathChange, [&] {
        seen << "PathChange";
        EXPECT_EQ(list.rows().count(), 2);
        EXPECT_TRUE(hasIcon(0) && hasIcon(1)) << "a short list has its icons";
        const QItemSelectionModel* selection = list.hWnd()->selectionModel();
        EXPECT_EQ(selection->currentIndex().row(), 0);
        EXPECT_TRUE(selection->isRowSelected(0, {}));
        EXPECT_FALSE(selection->isRowSelected(1, {}));
    });
    list.setPath(folder());
    EXPECT_EQ(seen, QStringList({"PathChange"})) << "no date sort, so no ColumnClick";
}

TEST_F(FileList, APathSetBeforeShowIsListedAtShow)
{
    file("a.txt");
    // This list is made here and not by the fixture, so that the path can be set before the first
    // show(). PathChange is sent at once even though no rows can be filled yet.
    zqFileList list;
    int changes = 0;
    QObject::connect(&list, &zqFileList::PathChange, [&] { ++changes; });
    list.setPath(folder());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.rows().count(), 0) << "the columns are made at Show";
    list.show();
    EXPECT_EQ(list.rows().count(), 1);
    list.hide();
    file("b.txt");
    list.show();
    EXPECT_EQ(list.rows().count(), 2) << "every Show lists the folder";
}

TEST_F(FileList, SikrasBuildShowsFolderNamesAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(setDocumentsFolder());
    subfolder("Documents");
    // The options are the same as those that give "Dokumenter" in the default build, so the build
    // alone decides that the name stays as it is on disk.
    zqFileList list(nullptr, zqFileList::Build::Sikra);
    list.setShowFolders(true);
    list.setShowLocaleName(true);
    list.show();
    list.setPath(folder());
    EXPECT_EQ(list.rows().text(0, 0), "Documents");
}

TEST_F(FileList, ASingleRowIsLeftUnselected)
{
    file("a.txt");
    zqFileList& list = listed();
    // With two files the first row is selected after a listing, but with only one it is not.
    EXPECT_FALSE(list.hWnd()->selectionModel()->isRowSelected(0, {}));
}

TEST_F(FileList, OptionsWaitForRefreshButFullPathsShowAtOnce)
{
    file("a.txt");
    file(".skjult.txt");
    zqFileList& list = listed();
    ASSERT_EQ(column(0), QStringList({"a.txt"}));
    // Setting this option only stores it; the rows change at Refresh(). Full paths need no new
    // reading, since each row already has its path, so they switch on and off directly.
    list.setShowHidden(true);
    EXPECT_EQ(column(0), QStringList({"a.txt"}));
    list.Refresh();
    EXPECT_EQ(column(0), QStringList({".skjult.txt", "a.txt"}));
    list.setShowFullPath(true);
    EXPECT_EQ(column(0), QStringList({folder() + ".skjult.txt", folder() + "a.txt"}));
    list.setShowFullPath(false);
    EXPECT_EQ(column(0), QStringList({".skjult.txt", "a.txt"}));
}

TEST_F(FileList, AMissingFolderLeavesTheListEmptyWithoutALog)
{
    file("a.txt");
    zqFileList& list = listed();
    // The list must have a row first, or the count of 0 below would not show that the missing
    // folder cleared it.
    ASSERT_EQ(list.rows().count(), 1);
    list.setPath(folder() + "finnes-ikke");
    EXPECT_EQ(list.rows().count(), 0);
    EXPECT_FALSE(QFile::exists(dataHome() + "/Brisna/ERROR_zqFileList.txt"));
}

TEST_F(FileList, ManualModeKeepsItsRows)
{
    file("a.txt");
    file("b.txt");
    zqFileList& list = listed();
    // Fill mode 1 leaves the rows to the host. Refresh() does not pick up c.txt, and a path to a
    // folder that does not exist, which empties a list that fills itself, leaves both rows.
    list.setFillMode(1);
    file("c.txt");
    list.Refresh();
    EXPECT_EQ(column(0), QStringList({"a.txt", "b.txt"}));
    list.setPath(folder() + "annet");
    EXPECT_EQ(column(0), QStringList({"a.txt", "b.txt"}));
}

TEST_F(FileList, TheParentFolderIsTheComputerAtAVolumeRoot)
{
    const QString below = subfolder("a/b");
    // The test folder itself is made the root of a volume, so the top can be reached without the
    // machine's real drives. The root is given without its trailing separator.
    platform::Volume root;
    root.root = folder().chopped(1);
    root.type = platform::DriveType::Fixed;
    platform::VolumeModel::install(
        std::make_unique<platform::FakeVolumeModel>(QList<platform::Volume>{root}));
    // A path gives the same parent with or without its last separator. At the volume root the
    // answer is "r1", which is also its own parent, so going up repeatedly stops there. A path
    // that does not exist has no parent and gives an empty text.
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {below + "/", folder() + "a/"}, {below, folder() + "a/"},
        {folder() + "a/", folder()},    {folder(), "r1"},
        {folder().chopped(1), "r1"},    {"r1", "r1"},
        {folder() + "borte/mer/", ""},
    };
    zqFileList& list = this->list();
    for (const auto& c : cases) {
        list.setPath(c.path);
        EXPECT_EQ(list.GetParentFolder(), c.expected) << c.path.toStdString();
    }
}

} // namespace
