/*
 * Tests the selection lists: text files of quoted paths, whose extension decides which rows they
 * keep. Saving filters the rows by kind, leaves out paths the format cannot hold, returns those
 * and tells the user, then replaces the file whole. Reading is more lenient than writing and
 * accepts other line ends, unquoted entries and an older encoding. Most tests compare the file's
 * exact bytes with Listebytes, so writer and reader are checked apart as well as together. A
 * dialog answerer stands in for the user where a message may or must not appear.
 */
#include "common/Utvalgsliste.h"

#include "platform/files/Attributes.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/Settings.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <functional>

using common::Utvalgstype;

namespace {

// A list's bytes as the format lays them out: each entry quoted, CR LF after each.
QByteArray Listebytes(const QStringList& oppforinger)
{
    // Nothing is escaped, which is why a path with a quote or a line end has no place in the
    // format. The entry /ny becomes 7 bytes: quote, three characters, quote, CR and LF.
    QByteArray bytes;
    for (const QString& oppforing : oppforinger)
        bytes += '"' + oppforing.toUtf8() + "\"\r\n";
    return bytes;
}

class Utvalgsliste : public testing_support::TempHome {
protected:
    QString liste(const QString& navn) const { return path("Utvalg/" + navn); }
};

TEST(UtvalgslisteType, KindIsToldByTheExtensionAlone)
{
    // Only an extension on the last part of the path counts: "/d/zut" has no dot, and in
    // "/d.zut/liste" the dot belongs to the folder. The name loses just the last extension, so
    // "a.b.Zum" becomes "a.b".
    const struct {
        const char* sti;
        Utvalgstype type;
        const char* ikon;
        const char* navn;
    } tilfeller[] = {
        {"/d/Ferie.zut", Utvalgstype::Blandingsliste, "UtvalgBlanding.png", "Ferie"},
        {"/d/Ferie 2009.ZUB", Utvalgstype::Bildeliste, "UtvalgBilder.png", "Ferie 2009"},
        {"/d/a.b.Zum", Utvalgstype::Medialiste, "UtvalgMedia.png", "a.b"},
        {"/d/liste.txt", Utvalgstype::Ukjent, "", "liste"},
        {"/d/zut", Utvalgstype::Ukjent, "", "zut"},
        {"/d.zut/liste", Utvalgstype::Ukjent, "", "liste"},
    };
    for (const auto& t : tilfeller) {
        EXPECT_EQ(common::FinnUtvalgstype(t.sti), t.type) << t.sti;
        EXPECT_EQ(common::UtvalgIkon(t.type), t.ikon) << t.sti;
        EXPECT_EQ(common::UtvalgNavn(t.sti), t.navn) << t.sti;
    }
    EXPECT_EQ(common::UtvalgEndelse(Utvalgstype::Bildeliste), ".zub");
    EXPECT_EQ(common::UtvalgMonstre(), QStringList({"*.zut", "*.zub", "*.zum"}));
}

// One save: the rows handed in, and the rows expected both in the file and when it is read back.
struct LagreTilfelle {
    const char* navn;
    const char* liste;
    QStringList rader;
    QStringList lagret;
};

// The filters go by the whole extension of the last path part, so "/f/f.jpg2" and "/f.jpg/uten"
// fall out of an image list. A media list takes neither mp4 nor ogg. A mixed list filters nothing,
// not even folders or names without an extension, while an unknown kind keeps no row but still
// gives a file.
const LagreTilfelle kLagreTilfeller[] = {
    {"image list keeps image kinds in row order",
     "bilder.zub",
     {"/f/a.jpg", "/f/b.txt", "/f/c.psd", "/f/d.gif", "/f/E.JPEG", "/f.jpg/uten", "/f/f.jpg2"},
     {"/f/a.jpg", "/f/c.psd", "/f/d.gif", "/f/E.JPEG"}},
    {"media list keeps media extensions in any case",
     "musikk.zum",
     {"/m/x.mpeg", "/m/y.MP3", "/m/z.mp4", "/m/w.ogg", "/m/v.Wav"},
     {"/m/x.mpeg", "/m/y.MP3", "/m/v.Wav"}},
    {"media list of no media is empty", "tom.zum", {"/m/a.txt", "/m/b.jpg"}, {}},
    {"mixed list keeps every row and every duplicate",
     "blandet.ZUT",
     {"/a/README", "/a/b.txt", "/a/b.txt", "/a/Æble, ø.JPG", "/a/mappe/"},
     {"/a/README", "/a/b.txt", "/a/b.txt", "/a/Æble, ø.JPG", "/a/mappe/"}},
    {"a list of unknown kind is written empty", "liste.txt", {"/a/b.jpg"}, {}},
    {"no rows give an empty list", "ingen.zut", {}, {}},
};

TEST_F(Utvalgsliste, SaveWritesTheRowsItsKindKeepsAndReadsBackAlike)
{
    for (const LagreTilfelle& t : kLagreTilfeller) {
        const QString sti = liste(t.liste);
        // The returned list is empty even when the kind has dropped rows: only paths the format
        // cannot hold are reported.
        EXPECT_TRUE(common::UtvalgLagre(sti, t.rader).isEmpty()) << t.navn;
        EXPECT_EQ(readFile(sti), Listebytes(t.lagret)) << t.navn;
        EXPECT_EQ(common::UtvalgLes(sti), t.lagret) << t.navn;
    }
}

TEST_F(Utvalgsliste, SaveReplacesTheWholeOldList)
{
    // The old list is longer than the new one, so writing over it without cutting it would leave a
    // tail.
    const QString sti = writeFile("Utvalg/a.zut", Listebytes({"/lang/gammel/sti/1", "/lang/gammel/sti/2"}));
    common::UtvalgLagre(sti, {"/ny"});
    EXPECT_EQ(readFile(sti), Listebytes({"/ny"}));
}

TEST_F(Utvalgsliste, SaveKeepsReadOnlyAndHiddenAndSetsTheArchiveMark)
{
    // The leading dot alone makes the file count as hidden, as the attribute check below confirms.
    const QString sti = writeFile("Utvalg/.skjult.zub", Listebytes({"/gammel.jpg"}));
    // The archive mark is cleared first, so that finding it afterwards proves the save set it.
    platform::ClearArchiveMark(sti);
    platform::SetAttr(sti, platform::vbReadOnly);
    ASSERT_EQ(platform::GetAttr(sti), platform::vbReadOnly | platform::vbHidden);

    // The list is read-only at this point, and the save must still replace it.
    common::UtvalgLagre(sti, {"/ny.jpg", "/ny.txt"});

    EXPECT_EQ(readFile(sti), Listebytes({"/ny.jpg"}));
    EXPECT_EQ(platform::GetAttr(sti), platform::vbReadOnly | platform::vbHidden | platform::vbArchive);
}

TEST_F(Utvalgsliste, PathsTheFormatCannotHoldAreLeftOutAndTheUserIsTold)
{
    platform::ScopedDialogAnswerer svar;
    const QString sti = liste("rare.zut");
    // Three paths hold a character that would break an entry: a quote, a line feed and a carriage
    // return. The good one stands between them to show that the rest is still saved.
    const QStringList rader = {"/a/sitat\"1.jpg", "/a/god.jpg", "/a/linje\nskift.jpg", "/a/retur\r.jpg"};

    const QStringList utelatt = common::UtvalgLagre(sti, rader);

    // The paths left out come back in row order.
    EXPECT_EQ(utelatt, QStringList({"/a/sitat\"1.jpg", "/a/linje\nskift.jpg", "/a/retur\r.jpg"}));
    EXPECT_EQ(readFile(sti), Listebytes({"/a/god.jpg"}));
    // One message covers all three paths, rather than one for each.
    ASSERT_EQ(svar->questions().size(), 1);
    const QString melding = svar->questions()[0].text;
    EXPECT_TRUE(melding.contains("rare")) << melding.toStdString();
    EXPECT_TRUE(melding.contains("/a/sitat\"1.jpg")) << melding.toStdString();
    EXPECT_FALSE(melding.contains("/a/god.jpg")) << melding.toStdString();
    // The style may carry other bits too, so only the exclamation bits are compared.
    EXPECT_EQ(svar->questions()[0].style & platform::vbExclamation, platform::vbExclamation);
}

TEST_F(Utvalgsliste, SaveThatSucceedsWholeAsksNothing)
{
    platform::ScopedDialogAnswerer svar;
    common::UtvalgLagre(liste("a.zut"), {"/a", "/b"});
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(Utvalgsliste, SaveIntoAMissingFolderFailsWithoutAFile)
{
    platform::ScopedDialogAnswerer svar;
    const QString sti = root() + "/finnes-ikke/a.zut";
    // The missing folder is an error for the caller to handle: it is not created, and no message
    // is shown.
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { common::UtvalgLagre(sti, {"/a"}); }), 76);
    EXPECT_FALSE(QFileInfo::exists(root() + "/finnes-ikke"));
    EXPECT_TRUE(svar->questions().isEmpty());
}

TEST_F(Utvalgsliste, FailedRewriteLeavesTheOldListAndItsAttributes)
{
    const QByteArray gammel = Listebytes({"/gammel.jpg"});
    const QString sti = writeFile("Utvalg/vern.zut", gammel);
    // Read-only and archive are both set beforehand, since a failed write must put neither at
    // risk.
    platform::SetAttr(sti, platform::vbReadOnly | platform::vbArchive);
    QStringList mange;
    // The hundred entries come to 3890 bytes with quotes and line ends, well over the limit of
    // 1024 set below.
    for (int i = 0; i < 100; ++i)
        mange.append(QStringLiteral("/en/ganske/lang/sti/til/bilde%1.jpg").arg(i));

    int nummer = 0;
    {
        const testing_support::FileSizeLimit grense(1024);
        // The number is kept in a variable outside the block, so that the checks run once the size
        // limit is gone.
        nummer = testing_support::ErrorNumberOf([&] { common::UtvalgSkriv(sti, mange); });
    }

    EXPECT_NE(nummer, 0);
    EXPECT_EQ(readFile(sti), gammel);
    EXPECT_EQ(platform::GetAttr(sti), platform::vbReadOnly | platform::vbArchive);
    // Hidden files are listed too, so that a temporary file with a leading dot would also be
    // found.
    EXPECT_EQ(QDir(QFileInfo(sti).path()).entryList(QDir::Files | QDir::Hidden), QStringList({"vern.zut"}));
}

// One read: the raw bytes of a list and the entries they must give.
struct LeseTilfelle {
    const char* navn;
    QByteArray bytes;
    QStringList oppforinger;
};

// Blank lines count only when an entry follows. In the last case the two blank lines between /a
// and /b give two empty entries, while the blanks after /b give none. A comma ends an unquoted
// entry, so "/a/b,c" gives two. The byte F8 before a "k" is not valid UTF-8, so that list is read
// as Windows-1252, where it is ø.
const LeseTilfelle kLeseTilfeller[] = {
    {"0 bytes are no entries", "", {}},
    {"one entry per line", "\"/a/B.jpg\"\r\n\"/c d/e, f.txt\"\r\n", {"/a/B.jpg", "/c d/e, f.txt"}},
    {"an empty line is one empty entry", "\"/a\"\r\n\r\n\"/b\"\r\n", {"/a", "", "/b"}},
    {"LF line ends and no final line end", "\"/a\"\n\"/b\"", {"/a", "/b"}},
    {"the rest of a line after the closing quote is skipped", "\"/a\" x\r\n\"/b\"\r\n", {"/a", "/b"}},
    {"an unquoted entry runs to the comma", "  /a/b,c\r\n", {"/a/b", "c"}},
    {"duplicates stay", "\"/a\"\r\n\"/a\"\r\n", {"/a", "/a"}},
    {"UTF-8", "\"/bilder/Kjøkken/æøå.jpg\"\r\n", {"/bilder/Kjøkken/æøå.jpg"}},
    {"Windows-1252 when not UTF-8", "\"/bilder/K\xF8kken.jpg\"\r\n", {"/bilder/Køkken.jpg"}},
    {"a last line of blanks is no entry", "\"/a\"\r\n\"/b\"\r\n   ", {"/a", "/b"}},
    {"nor with its line end", "\"/a\"\r\n \t \r\n", {"/a"}},
    {"nor an empty last line", "\"/a\"\r\n\r\n", {"/a"}},
    {"a list of blanks alone is empty", "  \t ", {}},
    {"blank lines inside stay empty entries", "\"/a\"\r\n  \r\n\r\n\"/b\"\r\n  ", {"/a", "", "", "/b"}},
};

TEST_F(Utvalgsliste, ReaderTakesOneFieldPerRecordUntilTheEnd)
{
    for (const LeseTilfelle& t : kLeseTilfeller) {
        const QString sti = writeFile("Utvalg/les.zut", t.bytes);
        EXPECT_EQ(common::UtvalgLes(sti), t.oppforinger) << t.navn;
    }
}

TEST_F(Utvalgsliste, ANameWhoseBytesAreNotUtf8IsLeftOutAndTheUserIsTold)
{
    platform::ScopedDialogAnswerer svar;
    // The literal is split because a hex escape takes in every hex digit that follows, and the "b"
    // would otherwise become part of it.
    const QString latin1 = writeFile("filer/" + platform::DecodeFileName("bl\xe5"
                                                                         "b\xe6r.jpg"),
                                     "x");
    // These three bytes are valid UTF-8 for the replacement character U+FFFD. A name that really
    // holds it must be kept, not mistaken for one that could not be decoded.
    const QString tvilling = writeFile("filer/" + platform::DecodeFileName("x\xef\xbf\xbd.jpg"), "x");
    const QString vanlig = writeFile("filer/vanlig.jpg", "x");
    const QString sti = liste("ferie.zub");

    const QStringList utelatt = common::UtvalgLagre(sti, {vanlig, latin1, tvilling});

    // Only the name with raw Latin-1 bytes is left out; the twin is saved and read back.
    EXPECT_EQ(utelatt, QStringList({latin1}));
    EXPECT_EQ(readFile(sti), Listebytes({vanlig, tvilling}));
    EXPECT_EQ(common::UtvalgLes(sti), QStringList({vanlig, tvilling}));
    EXPECT_TRUE(common::UtvalgOppforingFinnes(tvilling));
    ASSERT_EQ(svar->questions().size(), 1);
    const QString melding = svar->questions()[0].text;
    // The message shows the path in its display form, since the raw form cannot be shown as text.
    EXPECT_TRUE(melding.contains(platform::DisplayName(latin1))) << melding.toStdString();
    EXPECT_TRUE(melding.isValidUtf16()) << "an escaped byte reached the user";
}

TEST_F(Utvalgsliste, AListInAFolderWhoseNameIsNotUtf8IsReadAndSearched)
{
    const QString mappe = "Utvalg/" + platform::DecodeFileName("m\xf8");
    const QString fil = writeFile("filer/a.jpg", "x");
    // The folder's and the list's own names are not UTF-8, but the entries inside are, so path and
    // content are tested apart.
    const QString sti =
        writeFile(mappe + "/" + platform::DecodeFileName("b\xe5t.zut"), Listebytes({fil, "/borte"}));

    EXPECT_EQ(common::UtvalgLes(sti), QStringList({fil, "/borte"}));
    EXPECT_TRUE(common::UtvalgInneholder(sti, fil));
    EXPECT_EQ(common::UtvalgNavn(sti), platform::DecodeFileName("b\xe5t"));
    EXPECT_EQ(common::FinnUtvalgstype(sti), Utvalgstype::Blandingsliste);
    EXPECT_TRUE(common::UtvalgOppforingFinnes(root() + "/" + mappe));
}

TEST_F(Utvalgsliste, ReadingAMissingListIsError53)
{
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { common::UtvalgLes(liste("borte.zut")); }), 53);
}

TEST_F(Utvalgsliste, ReadingLeavesTheListAlone)
{
    const QString sti = writeFile("Utvalg/les.zut", "\"/a\"\r\n");
    // Write time and archive mark are taken before the read, as either could change if reading
    // touched the file.
    const QDateTime endret = QFileInfo(sti).lastModified();
    const bool arkiv = platform::HasArchiveMark(sti);
    common::UtvalgLes(sti);
    EXPECT_EQ(QFileInfo(sti).lastModified(), endret);
    EXPECT_EQ(platform::HasArchiveMark(sti), arkiv);
}

TEST_F(Utvalgsliste, MembershipComparesWholeEntriesExactly)
{
    const QString sti =
        writeFile("Utvalg/m.zum", Listebytes({"/old/music/a.mp3", "/Bilder/A.JPG2", "/Bilder/b.jpg",
                                              "/mapper/ferie/", "", "/med, komma.mp3"}));
    // Paths are compared after tidying slashes: a final or doubled one makes no difference.
    // Otherwise the whole entry must match, including case, so neither the tail "/music/a.mp3" nor
    // the start "/Bilder/A.JPG" of an entry is found. An empty path is never a member, although
    // this list has an empty entry.
    const struct {
        const char* sti;
        bool inne;
    } tilfeller[] = {
        {"/Bilder/b.jpg", true},
        {"/mapper/ferie", true},
        {"/mapper//ferie/", true},
        {"/med, komma.mp3", true},
        {"/music/a.mp3", false},
        {"music/a.mp3", false},
        {"/Bilder/A.JPG", false},
        {"/bilder/b.jpg", false},
        {"/Bilder/b.jpg2", false},
        {"\"/Bilder/b.jpg\"", false},
        {"", false},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(common::UtvalgInneholder(sti, QString::fromUtf8(t.sti)), t.inne) << t.sti;
    // A missing list simply holds nothing here, whereas UtvalgLes raises an error for one.
    EXPECT_FALSE(common::UtvalgInneholder(liste("borte.zum"), "/Bilder/b.jpg"));
    EXPECT_FALSE(common::UtvalgInneholder(root() + "/ingen/mappe/x.zum", "/Bilder/b.jpg"));
}

TEST_F(Utvalgsliste, AnEntryExistsWhenItsFileOrFolderDoes)
{
    const QString fil = writeFile("filer/a.jpg", "x");
    EXPECT_TRUE(common::UtvalgOppforingFinnes(fil));
    EXPECT_TRUE(common::UtvalgOppforingFinnes(root() + "/filer"));
    // A folder is found with or without its final slash, the form a mixed list may store.
    EXPECT_TRUE(common::UtvalgOppforingFinnes(root() + "/filer/"));
    // The name differs only in case from the file that was written, and must not be found.
    EXPECT_FALSE(common::UtvalgOppforingFinnes(root() + "/filer/A.jpg"));
    EXPECT_FALSE(common::UtvalgOppforingFinnes(root() + "/filer/b.jpg"));
    EXPECT_FALSE(common::UtvalgOppforingFinnes(""));
}

TEST_F(Utvalgsliste, ListFolderLivesInTheDataFolderAndTheLastOneUsedIsASetting)
{
    EXPECT_EQ(common::UtvalgMappe(), dataHome() + "/Brisna/Data/Utvalg");
    // The folder must exist once its path has been asked for.
    EXPECT_TRUE(QFileInfo(common::UtvalgMappe()).isDir());
    EXPECT_EQ(common::UtvalgMappeTekst(), "Mine utvalgsmapper");
    // With no setting stored yet, the standard folder is the active one.
    EXPECT_EQ(common::AktivUtvalgMappe(), common::UtvalgMappe());

    const QString mappe = common::UtvalgMappe() + "/Reiser";
    common::SettAktivUtvalgMappe(mappe);
    // Read from the settings directly, to fix the names it is stored under and not just that the
    // two functions agree.
    EXPECT_EQ(platform::GetSetting("Brisna", "Utvalg", "AktivMappe"), mappe);
    EXPECT_EQ(common::AktivUtvalgMappe(), mappe);
}

} // namespace
