/*
 * Runs the saving, reading and deleting of settings against real ini files in a temporary home.
 * Most tests write through SaveSetting or lay down raw bytes, then check both the value read back
 * and the bytes or files left in the folder. Tests of concurrent or killed writers start child
 * processes by the job names registered at the top; a child reports a line or waits for a signal
 * file, so that the parent acts at a known point. The environment decides where the files lie, so
 * a test that changes XDG_CONFIG_HOME or HOME moves the calls after it.
 */
#include "platform/text/Settings.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FileSystemFaults.h"
#include "platform/testing/TempHome.h"
#include "platform/text/VbError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::ErrorNumberOf;
using testing_support::TempHome;

namespace {

using platform::GetSetting;
using platform::SaveSetting;
using platform::VbError;
using platform_tests::ChildProcess;

// Shared by the child that writes and the test that counts: two writers must leave 2 * 50 = 100
// entries.
constexpr int kKeysPerWriter = 50;

// A child of the two-process test: waits for the start signal so that the writers
// overlap, then writes its keys; the exit code tells whether every write went in.
[[maybe_unused]] const bool writerRegistered =
    platform_tests::RegisterChildJob("write-settings", [](const QStringList& arguments, QFile&) {
        // Argument 0 is the key prefix, argument 1 the path of the start signal.
        const QString prefix = arguments.value(0);
        // A signal that has not come after 10 s gives 2, which keeps a failed start apart from a
        // failed write, which gives 1.
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(arguments.value(1)); }, 10000))
            return 2;
        try {
            // Prefix "w0k" with i = 7 writes key "w0k7" with value "w0k-7"; the test builds the
            // same strings again to check them.
            for (int i = 0; i < kKeysPerWriter; ++i)
                SaveSetting("Brisna", "Parallell", prefix + QString::number(i),
                            prefix + "-" + QString::number(i));
        } catch (const VbError&) {
            return 1;
        }
        return 0;
    });

// A writer that is killed while it holds the settings lock: it takes the lock as a write
// does, says so, and waits to be killed.
[[maybe_unused]] const bool lockHolderRegistered =
    platform_tests::RegisterChildJob("hold-settings-lock", [](const QStringList&, QFile& report) {
        // The name must be the settings file's own plus ".lock", or the parent's writes would not
        // contend with this lock. It is held until the function returns.
        const platform::FileLock lock(platform::SettingsFile("Brisna") + ".lock", 10000);
        // Reported only once the lock is held, so a parent that has read the line knows what it is
        // killing.
        report.write("locked\n");
        // The wait is bounded, so a child nobody kills still ends after a minute.
        QTest::qWait(60000);
        return 1;
    });

// A writer that writes without pause until it is killed, at whatever step it is then.
[[maybe_unused]] const bool busyWriterRegistered =
    platform_tests::RegisterChildJob("write-settings-forever", [](const QStringList&, QFile& report) -> int {
        // No end condition: only a kill or a thrown error stops the loop.
        for (int i = 0;; ++i) {
            SaveSetting("Brisna", "Drept", "Skriver", QString::number(i));
            // Said after the first write has returned, so the parent knows that at least one whole
            // write went in before it kills.
            if (i == 0)
                report.write("writing\n");
        }
    });

// A writer in the middle of its write: it holds its temporary file locked as a write does,
// says so, and waits to be killed. The file's path comes as the hexadecimal of its bytes, which
// a command line carries whatever they are.
[[maybe_unused]] const bool temporaryHolderRegistered =
    platform_tests::RegisterChildJob("hold-write-temporary", [](const QStringList& arguments, QFile& report) {
        // O_EXCL makes the open fail if the file is already there, so the file held is one this
        // process made.
        const int descriptor = ::open(QByteArray::fromHex(arguments.value(0).toLatin1()).constData(),
                                      O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // The flock belongs to the open descriptor, which is left open on purpose: the lock lasts
        // until the process dies.
        if (descriptor < 0 || ::flock(descriptor, LOCK_EX) != 0)
            return 2;
        report.write("holding\n");
        QTest::qWait(60000);
        return 1;
    });

// Fixture for the tests below. iniPath() is put together from configHome() and not from
// SettingsFile(), so the expected place does not depend on the code under test.
class Settings : public TempHome {
protected:
    QString iniPath() const { return configHome() + "/Brisna/Brisna.ini"; }
    QString iniText() const { return QString::fromUtf8(readFile(iniPath())); }
    // The temporary files of writes in the folder of the settings files.
    static QStringList WriteTemporaries()
    {
        // Asks SettingsFile() for the folder, so the list follows a test that has pointed
        // XDG_CONFIG_HOME elsewhere.
        const QString file = platform::SettingsFile("Brisna");
        QStringList names;
        for (const platform::FolderEntry& entry : platform::ReadFolder(file.left(file.lastIndexOf(u'/')))) {
            // Matches on the prefix alone, so names that only resemble a writer's temporary file
            // are listed too; a test below counts on that.
            if (entry.name.startsWith(".~lagrer-"))
                names.append(entry.name);
        }
        // Folder order is not fixed; sorting lets tests compare with a literal list.
        names.sort();
        return names;
    }
};

TEST_F(Settings, FileLiesUnderTheConfigHomeReadAtEachCall)
{
    EXPECT_EQ(platform::SettingsFile("Backup"), configHome() + "/Brisna/Backup.ini");
    // Without the variable the folder falls back to .config under the home, in the same process
    // and with no restart.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::SettingsFile("Backup"), home() + "/.config/Brisna/Backup.ini");
    // Writing must follow the changed environment as well, not only the path lookup.
    SaveSetting("Backup", "Tilpass", "BackupIndex", "3");
    EXPECT_TRUE(QFileInfo::exists(home() + "/.config/Brisna/Backup.ini"));
}

// Reads follow the file as it stands, whoever wrote it: bytes of the same length written in
// place, a file removed, a file put back.
TEST_F(Settings, EachReadSeesTheFileAsAnotherWriterLeftIt)
{
    const QString file = platform::SettingsFile("Backup");
    // Made by hand because this test writes the file itself and makes no SaveSetting call.
    QDir().mkpath(QFileInfo(file).path());
    const struct {
        const char* bytes; // null: the file removed
        // The steps with 3 and 4 have equal length, so a reader that noticed changes by file size
        // alone would return the old 3. An empty file must read like a missing one.
        const char* value;
    } steps[] = {
        {"[Tilpass]\nBackupIndex=3\n", "3"},
        {"[Tilpass]\nBackupIndex=4\n", "4"},
        {nullptr, "standard"},
        {"[Tilpass]\nBackupIndex=5\n", "5"},
        {"", "standard"},
        {"[Tilpass]\nBackupIndex=5\n", "5"},
    };
    for (const auto& step : steps) {
        if (step.bytes == nullptr) {
            QFile::remove(file);
        } else {
            // Opened in place and truncated, not replaced by a rename; the QFile closes at the end
            // of the block, which puts the bytes on disk before the read below.
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(step.bytes);
        }
        EXPECT_EQ(GetSetting("Backup", "Tilpass", "BackupIndex", "standard"), QString(step.value));
    }
}

// Values that clash with the file format: separators, comment signs, section heads, blanks at the
// ends, line breaks, backslashes and text that looks like an escape. The last ones are no valid
// Unicode text: names decoded from Latin-1 bytes and half a surrogate pair. The literal with \xe5
// is split because the b after it is a hexadecimal digit and would be read as part of the escape.
const QStringList kAwkwardValues = {
    "",
    "plain",
    "a=b=c",
    ";not a comment",
    "#nor this",
    "   leading blanks",
    "trailing blanks   ",
    " ",
    "\tTab\t",
    "two\nlines",
    "cr\r\nlf\r",
    "back\\slash\\",
    "\\n \\s \\u0041 written out",
    "[Tilpass]",
    "æøå ÆØÅ €",
    "😀 outside the basic plane",
    QString(QChar(0)) + "nul and \x01 control",
    QString("no-break space") + QChar(0x00A0),
    "C:\\Program Files\\Brisna\\",
    platform::DecodeFileName("/home/m\xf8/bl\xe5"
                             "b\xe6r.jpg"),
    platform::DecodeFileName("\xff"),
    QString(QChar(0xD800)) + "lone high half",
};

TEST_F(Settings, AwkwardValuesRoundTrip)
{
    // All are saved before any is read, so each value must also survive the later writes to the
    // same file.
    for (qsizetype i = 0; i < kAwkwardValues.size(); ++i)
        SaveSetting("Brisna", "Verdier", "v" + QString::number(i), kAwkwardValues[i]);
    // The first value is the empty string: it must come back empty and not as "default", since a
    // stored empty value differs from a missing key.
    for (qsizetype i = 0; i < kAwkwardValues.size(); ++i)
        EXPECT_EQ(GetSetting("Brisna", "Verdier", "v" + QString::number(i), "default"), kAwkwardValues[i])
            << kAwkwardValues[i].toStdString();
}

TEST_F(Settings, AwkwardKeysAndSectionsRoundTrip)
{
    // Eight names used both as section and as key give 64 pairs. Each value names its own pair, as
    // in "a=b|#k", so a mix-up between two shows.
    const QStringList names = {"a=b", "[x]", ";k", "#k", " spaced ", "back\\", "Sek]sjon", "ÅpneKatalog"};
    for (const QString& section : names) {
        for (const QString& key : names)
            SaveSetting("Brisna", section, key, section + "|" + key);
    }
    for (const QString& section : names) {
        for (const QString& key : names)
            EXPECT_EQ(GetSetting("Brisna", section, key), section + "|" + key)
                << section.toStdString() << " / " << key.toStdString();
        // Exactly eight entries in each section: no name was split, merged with another or taken
        // for a comment.
        EXPECT_EQ(platform::GetAllSettings("Brisna", section).size(), names.size());
    }
}

TEST_F(Settings, SectionsAndKeysCompareWithoutCaseAndKeepTheFirstSpelling)
{
    SaveSetting("Brisna", "Tilpass", "ÅpneKatalog", "1");
    // Å against å shows that the comparison folds letters outside ASCII too.
    EXPECT_EQ(GetSetting("Brisna", "TILPASS", "åpnekatalog"), "1");
    SaveSetting("Brisna", "tilpass", "ÅPNEKATALOG", "2");
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "ÅpneKatalog"), "2");
    // The second save found the existing line: one section and one key remain, spelt as first
    // written, with only the value new.
    EXPECT_EQ(iniText(), "[Tilpass]\nÅpneKatalog=2\n");
    using Entries = QList<QPair<QString, QString>>;
    EXPECT_EQ(platform::GetAllSettings("Brisna", "TilPass"), Entries({{"ÅpneKatalog", "2"}}));
}

TEST_F(Settings, MissingOrUnreadableValuesGiveTheDefault)
{
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema", "2"), "2");
    EXPECT_EQ(platform::GetSettingLong("Brisna", "Tilpass", "Tema", 2), 2);
    EXPECT_TRUE(platform::GetAllSettings("Brisna", "Tilpass").isEmpty());
    // None of the reads above may create the file.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));

    // The whole stored text must be one decimal number, or the default 7 is read: "12abc" gives 7
    // and not 12. Blanks around it are allowed, and 99999999999 shows that the range goes beyond
    // 32 bits.
    struct NumberCase {
        QString stored;
        qint64 read;
    };
    const NumberCase numbers[] = {
        {"12", 12},  {" -1 ", -1}, {"99999999999", 99999999999}, {"12abc", 7}, {"", 7}, {"3.5", 7},
        {"0x10", 7}, {"1 2", 7},
    };
    for (const NumberCase& c : numbers) {
        SaveSetting("Brisna", "Tall", "n", c.stored);
        EXPECT_EQ(platform::GetSettingLong("Brisna", "Tall", "n", 7), c.read) << c.stored.toStdString();
    }
    // Now that the file exists, a missing key and a missing section give the default as well.
    EXPECT_EQ(GetSetting("Brisna", "Tall", "other", "d"), "d");
    EXPECT_EQ(GetSetting("Brisna", "Annet", "n", "d"), "d");
}

// The length is given because the text starts with a null byte, where a plain literal would end: 3
// bytes, 8 for " garbage", then \x01 and the line feed make 13. The rest holds a section head
// without its bracket, a line without a key, and the same section twice in different case with
// Tema in both.
const QByteArray kDamaged = QByteArray("\x00\xFF\xFE garbage\x01\n", 13) + "no equals sign here\n"
                                                                           "[Tilpass]\n"
                                                                           "Tema=1\n"
                                                                           "=no key\n"
                                                                           "; comment\n"
                                                                           "[Vindu\n"
                                                                           "\xFF\xFE\x80\n"
                                                                           "[tilpass]\n"
                                                                           "Tema=9\n"
                                                                           "Bredde=300\n";

TEST_F(Settings, DamagedFileGivesDefaultsAndIsNotTouchedByReading)
{
    writeFile("config/Brisna/Brisna.ini", kDamaged);
    // Tema stands as 1 and later as 9; the first one counts.
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema"), "1");
    // Bredde stands only under the second head, [tilpass], so both parts are read as one section.
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Bredde"), "300");
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Hoyde", "d"), "d");
    // "[Vindu" lacks its closing bracket and opens no section.
    EXPECT_EQ(GetSetting("Brisna", "Vindu", "x", "d"), "d");
    using Entries = QList<QPair<QString, QString>>;
    // The repeated Tema is listed once, with the value that GetSetting gives.
    EXPECT_EQ(platform::GetAllSettings("Brisna", "Tilpass"), Entries({{"Tema", "1"}, {"Bredde", "300"}}));
    platform::GetSettingLong("Brisna", "Tilpass", "Tema", 0);
    EXPECT_EQ(readFile(iniPath()), kDamaged);
    // Reading leaves no lock file beside the settings.
    EXPECT_EQ(QDir(configHome() + "/Brisna").entryList(QDir::Files), QStringList({"Brisna.ini"}));
}

TEST_F(Settings, WritingChangesOneLineAndKeepsTheRestOfADamagedFile)
{
    writeFile("config/Brisna/Brisna.ini", kDamaged);
    SaveSetting("Brisna", "TILPASS", "tema", "2");
    SaveSetting("Brisna", "Tilpass", "Hoyde", "200");
    // Only the first Tema line changes, and it keeps its spelling. The new key goes right after
    // it, ahead of the damaged lines, and not at the end of the file or under the second head. The
    // copy is needed because replace() changes the array it is called on.
    const QByteArray expected = QByteArray(kDamaged).replace("Tema=1\n", "Tema=2\nHoyde=200\n");
    EXPECT_EQ(readFile(iniPath()), expected);
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema"), "2");
}

TEST_F(Settings, DeleteRemovesAKeyOrAWholeSection)
{
    for (const char* key : {"Venstre", "Topp", "Bredde"})
        SaveSetting("Brisna", "Vindu", key, "1");
    SaveSetting("Brisna", "Tilpass", "Tema", "2");
    // The key is found without regard to case, and the two left keep their order.
    platform::DeleteSetting("Brisna", "VINDU", "topp");
    using Entries = QList<QPair<QString, QString>>;
    EXPECT_EQ(platform::GetAllSettings("Brisna", "Vindu"), Entries({{"Venstre", "1"}, {"Bredde", "1"}}));
    // Without a key the whole section goes, its head line included, as the search in the file text
    // below confirms.
    platform::DeleteSetting("Brisna", "vindu");
    EXPECT_TRUE(platform::GetAllSettings("Brisna", "Vindu").isEmpty());
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema"), "2");
    EXPECT_FALSE(iniText().contains("Vindu"));
    // Deleting from a title that has no file must not create one.
    platform::DeleteSetting("Rondel", "Vindu");
    EXPECT_FALSE(QFileInfo::exists(configHome() + "/Brisna/Rondel.ini"));
}

TEST_F(Settings, TwoProcessesWritingOneFileLoseNothing)
{
    // Both children are started before the signal file is written, so neither can finish before
    // the other has begun.
    const QString startSignal = root() + "/start";
    ChildProcess first("write-settings", {"w0k", startSignal});
    ChildProcess second("write-settings", {"w1k", startSignal});
    writeFile("start", "");
    // The exit code is checked first: a child that failed to write would otherwise look like lost
    // entries.
    for (ChildProcess* writer : {&first, &second}) {
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitCode(), 0);
    }
    const auto entries = platform::GetAllSettings("Brisna", "Parallell");
    // Had a writer put back a copy read before the other's last write, some of the 100 keys would
    // be gone.
    EXPECT_EQ(entries.size(), 2 * kKeysPerWriter);
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < kKeysPerWriter; ++k) {
            const QString key = QString("w%1k%2").arg(i).arg(k);
            EXPECT_EQ(GetSetting("Brisna", "Parallell", key), QString("w%1k-%2").arg(i).arg(k));
        }
    }
    // The last writer takes the lock file away with it.
    EXPECT_FALSE(QFileInfo::exists(iniPath() + ".lock"));
}

TEST_F(Settings, UnwritableFolderThrowsAndLeavesTheOldFile)
{
    SaveSetting("Brisna", "Tilpass", "Tema", "1");
    const QByteArray old = readFile(iniPath());
    // Starts at 0, which differs from the expected 70, so a save that throws nothing cannot pass.
    int number = 0;
    testing_support::WithReadOnlyFolder(configHome() + "/Brisna", [&] {
        number = ErrorNumberOf([] { SaveSetting("Brisna", "Tilpass", "Tema", "2"); });
        // Reading needs no write access to the folder, so it still works here.
        EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema"), "1");
    });
    EXPECT_EQ(number, 70);
    EXPECT_EQ(readFile(iniPath()), old);

    // The config home is now a regular file, so the settings folder cannot exist below it; this
    // gives 76, path not found, rather than 70.
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(iniPath()));
    EXPECT_EQ(ErrorNumberOf([] { SaveSetting("Brisna", "Tilpass", "Tema", "2"); }), 76);
    EXPECT_EQ(readFile(iniPath()), old);
    // The config home is still unusable here, yet the answer is 5 and not 76: the empty key is
    // refused before the path matters.
    EXPECT_EQ(ErrorNumberOf([] { SaveSetting("Brisna", "Tilpass", "", "2"); }), 5);
}

TEST_F(Settings, AFolderWhoseNameIsNotUtf8HoldsTheSettings)
{
    // Mixes both kinds in one path: a folder named with the single byte F8, which is not UTF-8,
    // and one with a proper å.
    const QString folder = root() + "/" + platform::DecodeFileName("m\xf8") + "/h\u00e5";
    const struct {
        const char* what;
        const char* variable;
        QString value;
        QString file;
    } cases[] = {
        {"XDG_CONFIG_HOME", "XDG_CONFIG_HOME", folder + "/config", folder + "/config/Brisna/Backup.ini"},
        {"HOME without XDG_CONFIG_HOME", "HOME", folder, folder + "/.config/Brisna/Backup.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared on each turn, since the value left by the first case would win over HOME in the
        // second.
        qunsetenv("XDG_CONFIG_HOME");
        qputenv(c.variable, platform::EncodeFileName(c.value));
        EXPECT_EQ(platform::SettingsFile("Backup"), c.file);
        SaveSetting("Backup", "Tilpass", "Mappe", "1");
        // The second save replaces a file that is already there, a separate step from creating it.
        SaveSetting("Backup", "Tilpass", "Mappe", "2");
        EXPECT_EQ(GetSetting("Backup", "Tilpass", "Mappe"), "2");
        EXPECT_EQ(readFile(c.file), "[Tilpass]\nMappe=2\n");
        struct stat status {};
        // Asks the system with the encoded bytes, so the file must lie under exactly these bytes
        // and not under a converted name.
        EXPECT_EQ(::stat(platform::EncodeFileName(c.file).constData(), &status), 0);
        platform::DeleteSetting("Backup", "Tilpass");
        EXPECT_EQ(GetSetting("Backup", "Tilpass", "Mappe", "d"), "d");
        // The one entry is the ini file itself, which stays when its last section is deleted.
        EXPECT_EQ(platform::ReadFolder(c.file.left(c.file.lastIndexOf('/'))).size(), 1)
            << "a lock file was left";
    }
}

TEST_F(Settings, AByteOrderMarkOpensOnlyTheFile)
{
    // The three bytes are U+FEFF in UTF-8. They count as a mark only at the very start of the
    // file; elsewhere they are ordinary text.
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        const char* what;
        QByteArray file;
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {"a mark before the first section is dropped", bom + "[Tilpass]\nTema=1\n", "Tilpass", "Tema", "1"},
        {"a mark before a key inside is part of it", "[Tilpass]\n" + bom + "Tema=1\n", "Tilpass",
         QStringLiteral(u"\uFEFFTema"), "1"},
        {"the key without the mark is another key", "[Tilpass]\n" + bom + "Tema=1\n", "Tilpass", "Tema", "d"},
        {"a marked line inside is no section head", "[A]\nx=1\n" + bom + "[B]\ny=2\n", "A", "y", "2"},
    };
    // In the last case the marked "[B]" is no head, so y=2 still belongs to section A.
    for (const auto& c : cases) {
        writeFile("config/Brisna/Brisna.ini", c.file);
        EXPECT_EQ(GetSetting("Brisna", c.section, c.key, "d"), c.value) << c.what;
    }

    // Starts over without a file, so that SaveSetting itself writes the marked key.
    platform::RemoveFile(iniPath());
    const QString marked = QStringLiteral(u"\uFEFFTema");
    // The two keys differ only by the mark and must stay two entries, so comparing names may not
    // skip it.
    SaveSetting("Brisna", "Tilpass", marked, "merket");
    SaveSetting("Brisna", "Tilpass", "Tema", "umerket");
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", marked), "merket");
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema"), "umerket");
    using Entries = QList<QPair<QString, QString>>;
    EXPECT_EQ(platform::GetAllSettings("Brisna", "Tilpass"),
              Entries({{marked, "merket"}, {"Tema", "umerket"}}));
}

// A writer killed with the lock held or in the middle of a write: the kernel releases the
// lock with the process, so the next write goes through at once (the lock wait is 10 s).
TEST_F(Settings, AWriterKilledWhileWritingNeverDelaysTheNext)
{
    constexpr int kKills = 30;
    // Gives the key a value before any kill, so the check after the loop has something to find.
    SaveSetting("Brisna", "Drept", "Skriver", "start");
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE(i);
        // Even turns kill a process that sits on the lock, odd turns one that is writing: 15 of
        // each.
        const bool holdsLock = i % 2 == 0;
        {
            ChildProcess writer(holdsLock ? "hold-settings-lock" : "write-settings-forever");
            ASSERT_TRUE(writer.waitForReportLine(holdsLock ? "locked" : "writing"));
            // Waits 0 to 4 ms, so the kills fall at different steps of a write: the odd turns 1,
            // 3, 5, 7 and 9 wait 1, 3, 0, 2 and 4 ms.
            QTest::qWait(i % 5);
            writer.kill();
        }
        QElapsedTimer waited;
        waited.start();
        SaveSetting("Brisna", "Etter", "Drap", QString::number(i));
        // Well under the 10 s lock wait, so a save that had to wait for a dead writer's lock would
        // fail here.
        EXPECT_LT(waited.elapsed(), 3000);
        EXPECT_EQ(GetSetting("Brisna", "Etter", "Drap"), QString::number(i));
    }
    // A kill in the middle of a write may leave the old or the new value, but not an empty or
    // missing one.
    EXPECT_FALSE(GetSetting("Brisna", "Drept", "Skriver").isEmpty());
    EXPECT_FALSE(platform::PathExists(iniPath() + ".lock"));
    // What the killed writers left behind went with the writes that followed.
    EXPECT_EQ(WriteTemporaries(), QStringList());
}

// A settings file whose name is as long as its lock file beside it allows (the lock's name is
// five bytes longer, and no name may pass 255) is replaced like any other, with a title of UTF-8
// or of Latin-1 bytes, and nothing is left beside it.
TEST_F(Settings, ATitleAsLongAsItsLockAllowsIsSavedOverAndOver)
{
    // Both titles take 246 bytes: 123 times æ at two bytes in UTF-8, or 246 single Latin-1 bytes.
    // With ".ini" that is 250, and with ".lock" 255, the longest name allowed.
    for (const QString& title :
         {QString(123, QChar(0xe6)), platform::DecodeFileName(QByteArray(246, '\xe6'))}) {
        const QString file = platform::SettingsFile(title);
        // Measured on the encoded name, because the limit counts bytes and not characters.
        ASSERT_EQ(platform::EncodeFileName(file.mid(file.lastIndexOf(u'/') + 1)).size(), 250);
        SaveSetting(title, "Tilpass", "Tema", "1");
        // The first save creates the file, the second has to replace it.
        SaveSetting(title, "Tilpass", "Tema", "2");
        EXPECT_EQ(GetSetting(title, "Tilpass", "Tema"), "2");
        EXPECT_TRUE(platform::PathExists(file));
        EXPECT_EQ(WriteTemporaries(), QStringList());
        EXPECT_FALSE(platform::PathExists(file + ".lock"));
    }
}

// The next writer removes the temporary files no living writer holds, in a folder with a
// Latin-1 name; the one a living writer holds, and every other file, stay.
TEST_F(Settings, TheNextWriterRemovesTemporaryFilesNoLivingWriterHolds)
{
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(path(platform::DecodeFileName("konfig-bl\xe5"))));
    const QString file = platform::SettingsFile("Brisna");
    const QString folder = file.left(file.lastIndexOf(u'/'));
    // The folder must exist before files can be laid in it.
    platform::MakeFolderPath(folder);
    // Six characters after the prefix are the pattern of a writer's temporary file. In the next
    // list "kort" has four and "for-lang" eight, so those files stay.
    const QStringList left = {".~lagrer-000000", ".~lagrer-aB3dE9"};
    const QStringList others = {".~lagrer-kort", ".~lagrer-for-lang", "notat.txt", "Backup.ini"};
    for (const QString& name : left + others)
        platform::WriteFileAtomically(folder + u'/' + name, "halvt skrevet");
    // "Levend" has six characters too, so only the lock its process holds keeps it from being
    // removed.
    const QString held = folder + "/.~lagrer-Levend";
    ChildProcess writer("hold-write-temporary",
                        {QString::fromLatin1(platform::EncodeFileName(held).toHex())});
    // Without this wait the save could run before the child has its lock and remove the file.
    ASSERT_TRUE(writer.waitForReportLine("holding"));

    SaveSetting("Brisna", "Tilpass", "Tema", "1");
    // Capital L sorts before the small letters, hence Levend comes first.
    EXPECT_EQ(WriteTemporaries(), QStringList({".~lagrer-Levend", ".~lagrer-for-lang", ".~lagrer-kort"}));
    for (const QString& name : others)
        EXPECT_EQ(platform::ReadWholeFile(folder + u'/' + name), "halvt skrevet") << name.toStdString();
    EXPECT_EQ(GetSetting("Brisna", "Tilpass", "Tema"), "1");

    // The kill ends the lock but leaves the file, which the next save may then remove.
    writer.kill();
    SaveSetting("Brisna", "Tilpass", "Tema", "2");
    EXPECT_EQ(WriteTemporaries(), QStringList({".~lagrer-for-lang", ".~lagrer-kort"}));
}

} // namespace
