/*
 * Writes, reads and removes the desktop entry that starts Holtra at login, in a temporary home.
 * AutostartSkriv(false) writes the entry and AutostartSkriv(true) removes it; AutostartLes() gives
 * the Exec value, or an empty string when nothing is started; AutostartFil() tells which file is
 * in question. What gets written depends on the program folder, which is shared by the whole
 * process, so a test sets it before writing and the fixture puts it back.
 */
#include "holtra/modAutostart.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/system/Process.h"
#include "platform/testing/TempHome.h"

#include <QFileInfo>
#include <unistd.h>

namespace holtra {

namespace {

// The program path back from an Exec value, by the desktop entry's quoting rules.
QString ProgramFraExec(const QString& exec)
{
    // A value without both quotes gives an empty string, which matches no program path. The length
    // is checked first, since a lone quote both starts and ends the text.
    if (exec.size() < 2 || !exec.startsWith('"') || !exec.endsWith('"'))
        return {};
    QString sti;
    const QString indre = exec.mid(1, exec.size() - 2);
    for (qsizetype i = 0; i < indre.size(); ++i) {
        // Both branches step onto the second character of a pair, and the line after them appends
        // it. A backslash followed by a quote thus gives a quote, and 100%% gives 100%.
        if (indre[i] == '\\' && i + 1 < indre.size())
            ++i;
        else if (indre[i] == '%' && i + 1 < indre.size() && indre[i + 1] == '%')
            ++i;
        sti += indre[i];
    }
    return sti;
}

} // namespace

class Autostart : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Saved after the base has set up the home and put back before the base tears it down, so
        // a test may change the folder and leave it.
        programmappe_ = platform::ProgramFolder();
    }
    void TearDown() override
    {
        platform::SetProgramFolder(programmappe_);
        TempHome::TearDown();
    }
    // Spelled out here rather than asked of AutostartFil(), so that a wrong answer from that
    // function is noticed.
    QString Oppforing() const { return configHome() + "/autostart/no.brisna.Holtra.desktop"; }
    QString GammelOppforing() const { return configHome() + "/autostart/Holtra.desktop"; }

private:
    QString programmappe_;
};

TEST_F(Autostart, TheEntryIsWrittenForTheProgramAndRemoved)
{
    // The folder name gathers what an Exec value treats specially: blanks, quotes, a dollar sign,
    // backquotes, a percent sign and, last, a backslash right before the slash.
    const QString mappe = root() + "/Mine programmer/\"Brisna\" $HOME `x` 100%\\";
    platform::SetProgramFolder(mappe);
    EXPECT_EQ(AutostartFil(), Oppforing());
    EXPECT_EQ(AutostartLes(), "");

    ASSERT_TRUE(AutostartSkriv(false));
    ASSERT_TRUE(QFileInfo::exists(Oppforing()));
    const QString exec = AutostartLes();
    // The value read equals ExecTekst() exactly, though the file holds its backslashes doubled, so
    // the reader has to undo that second layer.
    EXPECT_EQ(exec, ExecTekst(mappe + "/Holtra"));
    // Decoding with the test's own function catches an error that ExecTekst() and the reader would
    // share.
    EXPECT_EQ(ProgramFraExec(exec), mappe + "/Holtra");
    const QByteArray innhold = readFile(Oppforing());
    EXPECT_TRUE(innhold.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(innhold.contains("\nType=Application\n"));

    ASSERT_TRUE(AutostartSkriv(true));
    EXPECT_FALSE(QFileInfo::exists(Oppforing()));
    EXPECT_EQ(AutostartLes(), "");
    EXPECT_TRUE(AutostartSkriv(true)) << "an entry that is not there counts as removed";
}

TEST_F(Autostart, TheEntryLiesInAConfigFolderWhateverTheBytesOfItsName)
{
    // The byte f8 never occurs in valid UTF-8, so the folder's name survives only if the path is
    // turned into bytes by the platform's own codec.
    const QString konfig = root() + "/" + platform::DecodeFileName("m\xf8/konfig");
    // The variable is set from bytes, as a conversion through ordinary text could change the name.
    qputenv("XDG_CONFIG_HOME", platform::EncodeFileName(konfig));
    const QString fil = konfig + "/autostart/no.brisna.Holtra.desktop";
    EXPECT_EQ(AutostartFil(), fil);

    ASSERT_TRUE(AutostartSkriv(false));
    EXPECT_TRUE(platform::IsFilePath(fil));
    EXPECT_EQ(AutostartLes(), ExecTekst(platform::SuiteProgramPath("Holtra")));
    ASSERT_TRUE(AutostartSkriv(true));
    EXPECT_FALSE(platform::PathExists(fil));
    EXPECT_EQ(AutostartLes(), "");
}

TEST_F(Autostart, ExecQuotesThePathAndEscapesWhatTheQuotesDoNotProtect)
{
    // Each path is paired with its Exec value. The quotes are there even without a blank in the
    // path; quotes, dollar signs, backquotes and backslashes get a backslash before them, and a
    // percent sign is doubled, as a single one starts a field code.
    const struct {
        const char* program;
        const char* exec;
    } tilfeller[] = {
        {"/opt/brisna/Holtra", "\"/opt/brisna/Holtra\""}, {"/a b/Holtra", "\"/a b/Holtra\""},
        {"/a\"b/Holtra", "\"/a\\\"b/Holtra\""},           {"/a$b`c/Holtra", "\"/a\\$b\\`c/Holtra\""},
        {"/a\\b/Holtra", "\"/a\\\\b/Holtra\""},           {"/100%/Holtra", "\"/100%%/Holtra\""},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(ExecTekst(t.program), t.exec) << t.program;
}

TEST_F(Autostart, TheFileEscapesTheBackslashesOfTheExecValue)
{
    platform::SetProgramFolder("/a\\b");
    ASSERT_TRUE(AutostartSkriv(false));
    // One backslash in the path becomes two in the Exec value and four in the file, which the C++
    // literal spells with eight. The line breaks around the text make it match the whole line.
    EXPECT_TRUE(readFile(Oppforing()).contains("\nExec=\"/a\\\\\\\\b/Holtra\"\n"));
}

TEST_F(Autostart, AnEntryTheDesktopTurnedOffCountsAsOff)
{
    // With no entry under the new name, the one under the old name is read, so the off marks are
    // tried on that file.
    writeFile("config/autostart/Holtra.desktop", "[Desktop Entry]\nExec=\"/x/Holtra\"\nHidden=true\n");
    EXPECT_EQ(AutostartLes(), "");
    writeFile("config/autostart/Holtra.desktop",
              "[Desktop Entry]\nExec=\"/x/Holtra\"\nX-GNOME-Autostart-enabled=false\n");
    EXPECT_EQ(AutostartLes(), "");
    // The Exec of another group comes first here and must be passed over. That this file gives a
    // value also shows that the two before it were empty because of their off marks, not their
    // name or place.
    writeFile("config/autostart/Holtra.desktop",
              "[Desktop Action x]\nExec=/y\n[Desktop Entry]\nExec=\"/x/Holtra\"\n");
    EXPECT_EQ(AutostartLes(), "\"/x/Holtra\"");
}

// An installed Holtra is started at login as from the menu: by its own desktop entry, which
// names the installed command.
TEST_F(Autostart, AnInstalledHoltraCopiesItsDesktopEntry)
{
    const QString navn = platform::DecodeFileName("pr\xe6\x66iks");
    const QString prefix = root() + "/" + navn;
    // Put together as bytes, since the prefix holds the byte e6 followed by an f, which is not
    // valid UTF-8.
    const QByteArray installert = "[Desktop Entry]\nType=Application\nName=Holtra\nExec=\"" +
                                  platform::EncodeFileName(prefix) + "/bin/holtra\"\nIcon=no.brisna.Holtra\n";
    writeFile(navn + "/share/applications/no.brisna.Holtra.desktop", installert);
    writeFile(navn + "/lib/brisna/Holtra", "");
    platform::MakeFolderPath(prefix + "/bin");
    // A relative target is resolved from the folder of the link, so from bin it leads to
    // lib/brisna/Holtra under the same prefix.
    ASSERT_EQ(::symlink("../lib/brisna/Holtra", platform::EncodeFileName(prefix + "/bin/holtra").constData()),
              0);
    platform::SetProgramFolder(prefix + "/lib/brisna");
    // The link counts as the command because it leads to the program in the program folder.
    EXPECT_EQ(platform::SuiteCommandPath("Holtra"), prefix + "/bin/holtra");

    ASSERT_TRUE(AutostartSkriv(false));
    // Compared byte for byte: a copy can carry the e6 along, where an entry composed as text could
    // not.
    EXPECT_EQ(readFile(Oppforing()), installert);
    EXPECT_FALSE(AutostartLes().isEmpty());
    ASSERT_TRUE(AutostartSkriv(true));
    EXPECT_FALSE(platform::PathExists(Oppforing()));

    // A command that leads elsewhere is not this Holtra's: the entry would name the program
    // itself, whose path here is not UTF-8 and cannot be written, rather than copy the other's.
    platform::RemoveFile(prefix + "/bin/holtra");
    // The old link had to go first, as symlink() fails when the name is taken.
    ASSERT_EQ(::symlink("/bin/true", platform::EncodeFileName(prefix + "/bin/holtra").constData()), 0);
    EXPECT_EQ(platform::SuiteCommandPath("Holtra"), prefix + "/lib/brisna/Holtra");
    // The refusal must come without a half-written entry left behind, which the next check sees
    // to.
    EXPECT_FALSE(AutostartSkriv(false));
    EXPECT_FALSE(platform::PathExists(Oppforing()));
}

// Before the entries had their reverse-DNS names, the entry was Holtra.desktop: the user who
// turned it on then finds it on still, and it is replaced rather than left to start a second
// Holtra.
TEST_F(Autostart, AnEntryUnderTheOldNameIsReadAndReplacedOrRemoved)
{
    const QByteArray gammel = "[Desktop Entry]\nType=Application\nExec=\"/gammel/Holtra\"\n";
    writeFile("config/autostart/Holtra.desktop", gammel);
    // AutostartFil() answers with the old name while that is the file present, and with the new
    // one after the rewrite below.
    EXPECT_EQ(AutostartFil(), GammelOppforing());
    EXPECT_EQ(AutostartLes(), "\"/gammel/Holtra\"");
    ASSERT_TRUE(AutostartSkriv(false));
    EXPECT_FALSE(QFileInfo::exists(GammelOppforing()));
    EXPECT_EQ(AutostartFil(), Oppforing());
    // The new entry names the program now running, not the /gammel path from the old entry.
    EXPECT_EQ(AutostartLes(), ExecTekst(platform::SuiteProgramPath("Holtra")));

    // The new entry from above is still there, so both files now exist. Removing just the one
    // AutostartFil() points to would leave the other to start Holtra.
    writeFile("config/autostart/Holtra.desktop", gammel);
    ASSERT_TRUE(AutostartSkriv(true));
    EXPECT_FALSE(QFileInfo::exists(GammelOppforing()));
    EXPECT_FALSE(QFileInfo::exists(Oppforing()));
    EXPECT_EQ(AutostartLes(), "");
}

TEST_F(Autostart, FailuresAreReportedAndLeaveThingsAsTheyWere)
{
    // A file where the autostart folder belongs stops the writing, whoever runs the test.
    writeFile("config/autostart", "x");
    EXPECT_FALSE(AutostartSkriv(false));
    EXPECT_EQ(AutostartLes(), "");
    // The blocking file has to go before a folder of the same name can be made below.
    QFile::remove(configHome() + "/autostart");

    // A folder by the entry's name cannot be removed as a file.
    writeFile("config/autostart/no.brisna.Holtra.desktop/x", "x");
    EXPECT_FALSE(AutostartSkriv(true));
    EXPECT_TRUE(QFileInfo::exists(Oppforing()));
}

} // namespace holtra
