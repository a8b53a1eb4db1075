/*
 * Pins down the quoted, comma-separated text format from both ends. The first tests feed strings
 * and bytes straight to the reader and the decoders; the DataTextFiles tests go through real
 * files, writing records and reading them back or comparing exact bytes. Failures are checked by
 * number, and where the position matters by text. A failed read or write must also leave the file
 * on disk as it was.
 */
#include "platform/text/DataText.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/fsuid.h>
#include <unistd.h>

using testing_support::ErrorNumberOf;
using testing_support::ErrorTextOf;
using testing_support::TempHome;

namespace {

using platform::DataField;
using platform::DataRecord;
using platform::DataTextReader;
using platform::VbError;

// Works only if each input() moves the reader forward; a value that consumed nothing would keep
// this loop running for ever.
QStringList AllValues(const QString& text)
{
    DataTextReader reader(text);
    QStringList values;
    while (!reader.atEnd())
        values.append(reader.input());
    return values;
}

struct InputCase {
    const char* name;
    QString text;
    QStringList values;
};

// A comma and a line end both close a value, and the closing mark is consumed with it. So the line
// end after the last value adds nothing, while a comma right before a line end does: "a", then a
// line end, then "b" gives a, an empty value and b. Blanks are dropped around a value but kept
// inside it, and text between a closing quote and the next separator is ignored.
const InputCase kInputCases[] = {
    {"quoted", "\"a\",\"b c\"\r\n", {"a", "b c"}},
    {"bare numbers", "-1,0,42\r\n", {"-1", "0", "42"}},
    {"mixed", "\"Mal\",\"/a/\",-1,0,\"\",0\r\n", {"Mal", "/a/", "-1", "0", "", "0"}},
    {"across lines", "\"a\"\r\n\"b\"\r\n\"c\"\r\n", {"a", "b", "c"}},
    {"blanks around values", "  \"a\"  ,  b c  ,\t\"d\"\r\n", {"a", "b c", "d"}},
    {"empty fields", "\"\",,\"\"\r\n", {"", "", ""}},
    {"comma inside quotes", "\"a,b\",c\r\n", {"a,b", "c"}},
    {"LF line ends", "\"a\"\n\"b\"\n", {"a", "b"}},
    {"CR line ends", "\"a\"\r\"b\"\r", {"a", "b"}},
    {"rest of a quoted field skipped", "\"a\"xy,\"b\" z\r\n\"c\"", {"a", "b", "c"}},
    {"line break inside quotes", "\"a\r\nb\",c", {"a\r\nb", "c"}},
    {"empty line is an empty value", "\"a\"\r\n\r\n\"b\"\r\n", {"a", "", "b"}},
    {"comma at line end", "\"a\",\r\n\"b\"", {"a", "", "b"}},
    {"no final line end", "\"a\",7", {"a", "7"}},
    {"Norwegian text", "\"Kjøkken\",\"æøå ÆØÅ\"\r\n", {"Kjøkken", "æøå ÆØÅ"}},
};

TEST(DataText, InputReadsValuesAsOneStream)
{
    for (const InputCase& c : kInputCases)
        EXPECT_EQ(AllValues(c.text), c.values) << c.name;
}

TEST(DataText, InputPastTheEndOrIntoAnOpenQuoteIsError62)
{
    DataTextReader reader("\"a\",\"b\r\nc,d\r\n");
    EXPECT_EQ(reader.input(), "a");
    const QString text = ErrorTextOf([&] { reader.input(); });
    EXPECT_TRUE(text.contains("line 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("not closed")) << text.toStdString();

    DataTextReader unclosed("x\r\n\"b");
    unclosed.input();
    EXPECT_EQ(ErrorNumberOf([&] { unclosed.input(); }), 62);

    DataTextReader done("\"a\"\r\n");
    done.input();
    EXPECT_TRUE(done.atEnd());
    EXPECT_EQ(ErrorNumberOf([&] { done.input(); }), 62);
    EXPECT_EQ(ErrorNumberOf([&] { done.lineInput(); }), 62);
}

TEST(DataText, LineInputTakesTheRestOfTheLineRaw)
{
    // input() also consumes the comma after "a", so lineInput() starts at the quote of "b" and
    // returns quotes, blanks and commas untouched. The three lines end in CR LF, in LF and in
    // nothing, and each must come back without its line end.
    DataTextReader reader("\"a\",\"b\" , c\r\nnext \"line\"\nlast");
    EXPECT_EQ(reader.input(), "a");
    EXPECT_EQ(reader.lineInput(), "\"b\" , c");
    EXPECT_EQ(reader.lineInput(), "next \"line\"");
    EXPECT_EQ(reader.lineInput(), "last");
    EXPECT_TRUE(reader.atEnd());
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

// The choice of encoding is made for the whole text, not per character. In C3 A6 20 E6 the first
// two bytes would be a valid æ, but the lone E6 is not UTF-8, so every byte is read as
// Windows-1252 and the pair becomes Ã and ¦.
const DecodeCase kDecodeCases[] = {
    {"UTF-8", "K\xC3\xB8ge \xC3\xA6\xC3\xB8\xC3\xA5", "Køge æøå"},
    {"Windows-1252 letters", "\xE6\xF8\xE5 \xC6\xD8\xC5", "æøå ÆØÅ"},
    {"Windows-1252 0x80-0x9F", "\x80 \x93x\x94 \x85 \x8A\x9F", "€ “x” … ŠŸ"},
    {"undefined codes keep their value", "\x81\x8D", QString(QChar(0x81)) + QChar(0x8D)},
    {"one bad byte makes the whole text Windows-1252", "\xC3\xA6 \xE6", "Ã¦ æ"},
    {"UTF-8 cut off at the end", "abc\xC3", "abcÃ"},
    {"UTF-8 BOM stripped", "\xEF\xBB\xBF\"\xC3\xA6\"", "\"æ\""},
    {"empty", "", ""},
};

TEST(DataText, DecodesUtf8ElseWindows1252)
{
    for (const DecodeCase& c : kDecodeCases)
        EXPECT_EQ(platform::DecodeDataText(c.bytes), c.text) << c.name;
}

// Only DecodeDataText drops the mark, and only the first one; a second mark further in stays as
// U+FEFF. DecodeDataTextLine keeps even a leading one, since a line may come from the middle of a
// file. When a later byte forces Windows-1252, the mark is not recognised either and its three
// bytes turn into ordinary letters and signs.
TEST(DataText, AByteOrderMarkIsDroppedOnlyWhereAFileStarts)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    EXPECT_EQ(platform::DecodeDataText(bom + "a" + bom + "b"), QStringLiteral(u"a\uFEFFb"));
    EXPECT_EQ(platform::DecodeDataTextLine(bom + "key"), QStringLiteral(u"\uFEFFkey"));
    EXPECT_EQ(platform::DecodeDataTextLine(bom + "\xE6"), QStringLiteral(u"\u00EF\u00BB\u00BF\u00E6"));
    EXPECT_EQ(platform::DecodeDataText(bom + "\xE6"), QStringLiteral(u"\u00EF\u00BB\u00BF\u00E6"));
}

class DataTextFiles : public TempHome {};

TEST_F(DataTextFiles, ReadsRecordsWrittenBothWays)
{
    // The first record has bare numbers and the second has the same kind of fields in quotes. Both
    // come back as plain text, so a caller sees no difference between -1 and "-1". The comma in
    // "Dok, viktige" must not shift the fields after it.
    const QString path =
        writeFile("Data/BackupMal.txt", "\"Bilder\",\"/home/a/\",\"/mnt/b/\",-1,0,\"\",0\r\n"
                                        "\"Dok, viktige\",\"/home/d/\",\"/mnt/e/\",\"0\",\"-1\","
                                        "\"12/03/2024   kl. 10:00:00\",\"-1\"\r\n");
    const QList<QStringList> records = platform::ReadDataRecords(path, 7);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0], QStringList({"Bilder", "/home/a/", "/mnt/b/", "-1", "0", "", "0"}));
    EXPECT_EQ(records[1], QStringList({"Dok, viktige", "/home/d/", "/mnt/e/", "0", "-1",
                                       "12/03/2024   kl. 10:00:00", "-1"}));
}

TEST_F(DataTextFiles, BlankLinesBetweenRecordsArePassedOver)
{
    // ReadDataRecords skips blank lines between records, also one holding only spaces, although
    // input() alone returns an empty value for such a line. Without the skip, the leading line end
    // would become the first field and shift the rest.
    const QString path =
        writeFile("Data/Hurtigfilter.flt", "\r\n\"a\",\"*.jpg\"\r\n  \r\n\r\n\"b\",\"*.png\"\r\n\r\n");
    EXPECT_EQ(platform::ReadDataRecords(path, 2),
              QList<QStringList>({QStringList{"a", "*.jpg"}, QStringList{"b", "*.png"}}));
}

TEST_F(DataTextFiles, Windows1252FileReadsRight)
{
    const QString path =
        writeFile("Data/Mail_Adressebok.dat", "\"Venner\",\"Kj\xE6re \xD8ystein\",\"o@x.no\"\r\n");
    EXPECT_EQ(platform::ReadDataRecords(path, 3),
              QList<QStringList>({QStringList{"Venner", "Kjære Øystein", "o@x.no"}}));
}

TEST_F(DataTextFiles, BadFilesGiveClearErrorsAndStayAsTheyWere)
{
    const QByteArray shortRecord = "\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n";
    const QByteArray openQuote = "\"a\",\"b\",\"c\"\r\n\"d\",\"e\r\n";
    const QString shortPath = writeFile("Data/short.txt", shortRecord);
    const QString openPath = writeFile("Data/open.txt", openQuote);

    const QString shortText = ErrorTextOf([&] { platform::ReadDataRecords(shortPath, 3); });
    EXPECT_TRUE(shortText.contains("2 of 3 fields")) << shortText.toStdString();
    EXPECT_TRUE(shortText.contains(shortPath)) << shortText.toStdString();
    EXPECT_EQ(ErrorNumberOf([&] { platform::ReadDataRecords(shortPath, 3); }), 62);
    EXPECT_EQ(ErrorNumberOf([&] { platform::ReadDataRecords(openPath, 3); }), 62);
    EXPECT_TRUE(ErrorTextOf([&] { platform::ReadDataRecords(openPath, 3); }).contains("line 2"));
    EXPECT_EQ(readFile(shortPath), shortRecord);
    EXPECT_EQ(readFile(openPath), openQuote);
}

TEST_F(DataTextFiles, MissingFileIs53AndMissingFolderIs76)
{
    // The system reports ENOENT in both cases, so the 76 depends on a missing folder being told
    // apart from a missing file.
    EXPECT_EQ(ErrorNumberOf([&] { platform::ReadDataRecords(path("Data/none.txt"), 1); }), 53);
    EXPECT_EQ(ErrorNumberOf([&] { platform::ReadDataRecords(root() + "/nowhere/none.txt", 1); }), 76);
    EXPECT_EQ(ErrorNumberOf([&] { DataTextReader::fromFile(path("Data/none.txt")); }), 53);
}

TEST_F(DataTextFiles, WritesQuotedTextBareNumbersAndCrLf)
{
    const QString file = path("Data/BackupMal.txt");
    // The type of each value decides its form: text is quoted even when empty, while int and
    // qint64 are written bare. The returned list is empty because no record was left out.
    const QList<DataRecord> records = {{"Mal", "/a/", -1, 0, "", qint64(0)}, {"æ", 12}};
    EXPECT_TRUE(platform::WriteDataRecords(file, records).isEmpty());
    EXPECT_EQ(readFile(file), "\"Mal\",\"/a/\",-1,0,\"\",0\r\n\"\xC3\xA6\",12\r\n");
}

TEST_F(DataTextFiles, AwkwardValuesRoundTrip)
{
    // Each value stands in both fields of its record, so it is tried before a comma and before a
    // line end. The one ending in a backslash shows that a backslash does not escape the closing
    // quote.
    const QStringList values = {"",          "a,b",  "  leading and trailing  ", "C:\\x\\", "tab\there",
                                "æøå ÆØÅ €", "#;=[]"};
    QList<DataRecord> records;
    for (const QString& value : values)
        records.append(DataRecord{value, value});
    const QString file = path("Data/values.txt");
    platform::WriteDataRecords(file, records);
    const QList<QStringList> read = platform::ReadDataRecords(file, 2);
    ASSERT_EQ(read.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(read[i], QStringList({values[i], values[i]})) << values[i].toStdString();
}

TEST_F(DataTextFiles, RecordsTheFormatCannotCarryAreLeftOutAndNamed)
{
    const QString file = path("Data/Favorittmapper.zot");
    // The result holds the zero-based positions of the records left out: 1 has a double quote,
    // which would end its field early, 3 a line feed and 4 a carriage return. The other three are
    // still written, so one bad record does not cost the user the rest.
    const QList<DataRecord> records = {
        {"2", "g", "ok", "/a"},         {"2", "g", "say \"hi\"", "/b"}, {"2", "g", "ok too", "/c"},
        {"2", "g", "two\nlines", "/d"}, {"2", "g", "cr\r", "/e"},       {"2", "g", "last", "/f"},
    };
    EXPECT_EQ(platform::WriteDataRecords(file, records), QList<int>({1, 3, 4}));
    const QList<QStringList> read = platform::ReadDataRecords(file, 4);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0][2], "ok");
    EXPECT_EQ(read[1][2], "ok too");
    EXPECT_EQ(read[2][2], "last");
    EXPECT_TRUE(platform::DataTextCanHold("a, 'b' \\ c"));
    EXPECT_FALSE(platform::DataTextCanHold("a\"b"));
}

// A multi-line field keeps its line breaks inside its quotes; a double quote or a file name's
// escaped bytes still cannot be carried.
TEST_F(DataTextFiles, AMultiLineFieldRoundTripsItsLineBreaks)
{
    const QString file = path("Data/notes.txt");
    // Line breaks pass only because these fields are made with multiLine; the mixed LF and CR LF
    // must come back exactly, the final one included. Records 1 and 2 are still refused.
    const QList<DataRecord> records = {
        {"/a.jpg", DataField::multiLine("one\ntwo\r\nthree\n"), "1"},
        {"/b.jpg", DataField::multiLine("say \"hi\""), "2"},
        {"/c.jpg", DataField::multiLine(platform::DecodeFileName("x\xff")), "3"},
        {"/d.jpg", DataField::multiLine(""), "4"},
    };
    EXPECT_EQ(platform::WriteDataRecords(file, records), QList<int>({1, 2}));
    EXPECT_EQ(platform::ReadDataRecords(file, 3),
              QList<QStringList>({{"/a.jpg", "one\ntwo\r\nthree\n", "1"}, {"/d.jpg", "", "4"}}));
    EXPECT_TRUE(platform::DataTextCanHoldLines("a\nb"));
    EXPECT_FALSE(platform::DataTextCanHoldLines("a\"b"));
}

TEST_F(DataTextFiles, AFileNameWhoseBytesAreNotUtf8IsLeftOutInsteadOfWrittenWrong)
{
    // The literal is split because a hex escape takes every hex digit that follows, and the b
    // after \xe5 would be read as one.
    const QString latin1 = "/bilder/" + platform::DecodeFileName("bl\xe5"
                                                                 "b\xe6r.jpg");
    // These bytes are valid UTF-8 for U+FFFD, the character that often replaces undecodable bytes.
    // A name that really contains it must be kept, so its presence cannot serve as the sign of a
    // bad name.
    const QString twin = "/bilder/" + platform::DecodeFileName("x\xef\xbf\xbd");
    const QString file = path("Data/Favorittmapper.zot");
    const QList<DataRecord> records = {{"2", "g", "latin", latin1}, {"2", "g", "twin", twin}};

    EXPECT_EQ(platform::WriteDataRecords(file, records), QList<int>({0}));
    EXPECT_EQ(platform::ReadDataRecords(file, 4), QList<QStringList>({QStringList{"2", "g", "twin", twin}}));
    // A half surrogate has no UTF-8 form and is refused, while U+1F600, stored as a complete pair,
    // passes.
    EXPECT_FALSE(platform::DataTextCanHold(platform::DecodeFileName("x\xff")));
    EXPECT_FALSE(platform::DataTextCanHold(QString(QChar(0xD800))));
    EXPECT_TRUE(platform::DataTextCanHold(QStringLiteral(u"\U0001F600 \uFFFD")));
}

TEST_F(DataTextFiles, FailedWriteLeavesTheOldBytesAndGivesTheSystemNumber)
{
    const QByteArray old = "\"old\"\r\n";
    const QString file = writeFile("Data/SistAktiveFiler.txt", old);
    int number = 0;
    // The folder is made read-only, not the file. Besides the old bytes, the listing afterwards
    // must show that single file, so no half-written temporary stays behind.
    testing_support::WithReadOnlyFolder(QFileInfo(file).path(), [&] {
        number = ErrorNumberOf([&] { platform::WriteDataRecords(file, {{"new"}}); });
    });
    EXPECT_EQ(number, 70);
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList({"SistAktiveFiler.txt"}));

    // Writing does not create a missing folder. A path that goes through a file instead of a
    // folder is also 76, as ENOTDIR maps to it, and that file keeps its bytes.
    EXPECT_EQ(ErrorNumberOf([&] { platform::WriteDataRecords(root() + "/nowhere/x.txt", {{"new"}}); }), 76);
    EXPECT_FALSE(QFileInfo::exists(root() + "/nowhere"));
    EXPECT_EQ(ErrorNumberOf([&] { platform::WriteDataRecords(file + "/below-a-file.txt", {{"new"}}); }), 76);
    EXPECT_EQ(readFile(file), old);
}

} // namespace
