#include "platform/system/Desktop.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TerminalStandIn.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace desktop_test {

namespace {

platform::DesktopEntry Entry(const QString& exec)
{
    platform::DesktopEntry entry;
    entry.id = "editor.desktop";
    entry.name = "Redigering";
    entry.exec = exec;
    entry.icon = "accessories-text-editor";
    entry.file = "/usr/share/applications/editor.desktop";
    return entry;
}

struct Expansion {
    const char* exec;
    QStringList files;
    QStringList arguments;
};

class ExpandExecTest : public testing::TestWithParam<Expansion> {};

TEST_P(ExpandExecTest, FieldCodesBecomeWholeArguments)
{
    EXPECT_EQ(platform::ExpandExec(Entry(QString::fromUtf8(GetParam().exec)), GetParam().files),
              GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Exec, ExpandExecTest,
    testing::Values(Expansion{"edit %f", {"/a b/c d.txt"}, {"edit", "/a b/c d.txt"}},
                    Expansion{"edit %F", {"/a", "/b \"q\""}, {"edit", "/a", "/b \"q\""}},
                    Expansion{"edit %U --new", {"/a", "/b"}, {"edit", "/a", "/b", "--new"}},
                    Expansion{"edit %u", {"/a", "/b"}, {"edit", "/a"}},
                    // No field code: the files follow the line.
                    Expansion{"edit --wait", {"/x y"}, {"edit", "--wait", "/x y"}},
                    Expansion{"\"/opt/my editor/run\" %f", {"/f"}, {"/opt/my editor/run", "/f"}},
                    Expansion{"edit \"say \\\"hi\\\"\" %f", {"/f"}, {"edit", "say \"hi\"", "/f"}},
                    Expansion{"edit %i --title=%c %k 100%%",
                              {},
                              {"edit", "--icon", "accessories-text-editor", "--title=Redigering",
                               "/usr/share/applications/editor.desktop", "100%"}},
                    // Deprecated codes drop out; %f with no file gives no argument.
                    Expansion{"edit %d %m %f", {}, {"edit"}},
                    // A shell's characters are no more than characters.
                    Expansion{"edit %f", {"/t/$(rm -rf x);`id`"}, {"edit", "/t/$(rm -rf x);`id`"}},
                    Expansion{"edit \"open", {"/f"}, {}},
                    // Inside quotes a value is quoted for the shell the argument is meant for.
                    Expansion{"sh -c \"cat %f\"", {"/t/x$(id).txt"}, {"sh", "-c", "cat '/t/x$(id).txt'"}},
                    Expansion{"sh -c \"cat %u | wc\"", {"/t/it's"}, {"sh", "-c", "cat '/t/it'\\''s' | wc"}},
                    Expansion{"sh -c \"cat %F\"", {"/a b", "/`c`"}, {"sh", "-c", "cat '/a b' '/`c`'"}},
                    Expansion{
                        "sh -c \"echo %c %k 50%%\"",
                        {"/f"},
                        {"sh", "-c", "echo 'Redigering' '/usr/share/applications/editor.desktop' 50%", "/f"}},
                    Expansion{"sh -c \"cat %f\"", {}, {"sh", "-c", "cat "}}));

class DesktopEntryTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        savedDataDirs_ = qgetenv("XDG_DATA_DIRS");
        savedConfigDirs_ = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_DATA_DIRS", path("system").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("etc").toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_DIRS", savedDataDirs_);
        qputenv("XDG_CONFIG_DIRS", savedConfigDirs_);
        TempHome::TearDown();
    }
    QString application(const QString& folder, const QString& id, const QByteArray& body)
    {
        return writeFile(folder + "/applications/" + id, "[Desktop Entry]\nType=Application\n" + body);
    }

private:
    QByteArray savedDataDirs_, savedConfigDirs_;
};

TEST_F(DesktopEntryTest, ReadsTheNorwegianNameTheExecLineAndTheTypes)
{
    const QString file = application("system", "ed.desktop",
                                     "Name=Editor\nName[nb]=Tekstredigering\nExec=ed\\s%f\n"
                                     "MimeType=text/plain;text/x-csrc;\n[Desktop Action new]\nName=Ny\n");
    const std::optional<platform::DesktopEntry> entry = platform::ReadDesktopEntry(file);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, "ed.desktop");
    EXPECT_EQ(entry->name, "Tekstredigering");
    EXPECT_EQ(entry->exec, "ed %f");
    EXPECT_EQ(entry->mimeTypes, QStringList({"text/plain", "text/x-csrc"}));
    EXPECT_FALSE(
        platform::ReadDesktopEntry(application("system", "h.desktop", "Name=H\nExec=h\nHidden=true\n")));
    EXPECT_FALSE(platform::ReadDesktopEntry(
        writeFile("system/applications/l.desktop", "[Desktop Entry]\nType=Link\nName=L\nExec=l\n")));
}

TEST_F(DesktopEntryTest, TheUsersChoiceComesBeforeTheSystemsAndAnyHandlingApplication)
{
    application("system", "a.desktop", "Name=A\nExec=a %f\nMimeType=text/plain;\n");
    application("system", "b.desktop", "Name=B\nExec=b %f\nMimeType=text/plain;\n");
    application("data", "c.desktop", "Name=C\nExec=c %f\n");
    platform::SystemDesktop desktop;
    EXPECT_EQ(desktop.defaultApplication("text/plain")->id, "a.desktop") << "the first one that handles it";
    writeFile("etc/mimeapps.list", "[Default Applications]\ntext/plain=b.desktop\n");
    EXPECT_EQ(desktop.defaultApplication("text/plain")->id, "b.desktop");
    writeFile("config/mimeapps.list", "[Default Applications]\ntext/plain=gone.desktop;c.desktop;\n");
    EXPECT_EQ(desktop.defaultApplication("text/plain")->id, "c.desktop") << "a missing entry is passed over";
    EXPECT_FALSE(desktop.defaultApplication("image/x-nothing"));
}

TEST_F(DesktopEntryTest, LaunchingHandsEveryNameOverWholeWhateverItsBytes)
{
    const QString folder = path("out");
    platform::MakeFolder(folder);
    const QStringList files{folder + "/a b.txt", folder + "/si \"t\" 'x'.txt",
                            folder + "/" +
                                platform::DecodeFileName("bl\xe5"
                                                         "b\xe6r.txt")};
    platform::DesktopEntry entry = Entry("touch %F");
    ASSERT_TRUE(platform::SystemDesktop().launch(entry, files, folder));
    QElapsedTimer waited;
    waited.start();
    while (!std::all_of(files.begin(), files.end(), platform::IsFilePath) && waited.elapsed() < 10000)
        QThread::msleep(20);
    for (const QString& file : files)
        EXPECT_TRUE(platform::IsFilePath(file)) << platform::DisplayName(file).toStdString();
    EXPECT_FALSE(platform::SystemDesktop().launch(Entry("no-such-program-here %f"), files, folder));
}

// A file name that holds a shell's command substitution reaches the shell line of an entry as
// a name: the command in it never runs, and the program reads the file.
TEST_F(DesktopEntryTest, AFileNameInsideAShellLineIsNeverRun)
{
    const platform::DesktopEntry entry = Entry("sh -c \"cat %f > kopi; touch ferdig\"");
    const QByteArray names[] = {"x$(id>merke).txt", "x'$(id>merke)'.txt", "x`id>merke`\xe6.txt",
                                "x\"$(id>merke)\".txt"};
    int n = 0;
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.constData());
        const QString folder = path(platform::DecodeFileName("kj\xf8ring " + QByteArray::number(++n)));
        const QString file =
            writeFile(platform::DecodeFileName("kj\xf8ring " + QByteArray::number(n) + '/' + name),
                      "innholdet " + name);
        ASSERT_TRUE(platform::SystemDesktop().launch(entry, {file}, folder));
        QElapsedTimer waited;
        waited.start();
        while (!platform::PathExists(folder + "/ferdig") && waited.elapsed() < 20000)
            QThread::msleep(20);
        ASSERT_TRUE(platform::PathExists(folder + "/ferdig"));
        EXPECT_FALSE(platform::PathExists(folder + "/merke"));
        EXPECT_EQ(readFile(folder + "/kopi"), "innholdet " + name);
    }
}

// A program that runs in a terminal is started in the desktop's terminal, found on the
// search path or named by $TERMINAL, with the file whatever its bytes; without a terminal it
// is not started at all. A folder opens in the same terminal.
TEST_F(DesktopEntryTest, ATerminalProgramStartsInTheDesktopsTerminal)
{
    using Kind = testing_support::TerminalStandIn::Kind;
    application("data", "vi.desktop", "Name=Vi\nExec=vi %f\nTerminal=true\nMimeType=text/plain;\n");
    writeFile("config/mimeapps.list", "[Default Applications]\ntext/plain=vi.desktop\n");
    const QString folder = path(platform::DecodeFileName("tekst \xe6"));
    const QString file = writeFile(platform::DecodeFileName("tekst \xe6/bl\xe5.txt"), "tekst");
    const std::optional<platform::DesktopEntry> vi =
        platform::SystemDesktop().defaultApplication("text/plain");
    ASSERT_TRUE(vi);
    EXPECT_TRUE(vi->terminal);

    for (const Kind kind : {Kind::OnSearchPath, Kind::ChosenTerminal}) {
        SCOPED_TRACE(int(kind));
        const QString place = path(QStringLiteral("terminal%1").arg(int(kind)));
        testing_support::TerminalStandIn terminal(place, kind);
        EXPECT_EQ(platform::TerminalProgram(), terminal.program());
        ASSERT_TRUE(platform::SystemDesktop().launch(*vi, {file}, folder));
        EXPECT_EQ(terminal.report(), QList<QByteArray>({platform::EncodeFileName(folder), "-e", "vi",
                                                        platform::EncodeFileName(file)}));
    }
    {
        const QString place = path(QStringLiteral("terminal-mappe"));
        testing_support::TerminalStandIn terminal(place, Kind::OnSearchPath);
        ASSERT_TRUE(platform::OpenTerminal(folder));
        EXPECT_EQ(terminal.report(), QList<QByteArray>{platform::EncodeFileName(folder)});
    }
    testing_support::TerminalStandIn none(path(QStringLiteral("ingen")), Kind::None);
    EXPECT_TRUE(platform::TerminalProgram().isEmpty());
    EXPECT_FALSE(platform::SystemDesktop().launch(*vi, {file}, folder));
    EXPECT_FALSE(platform::OpenTerminal(folder));
    EXPECT_FALSE(platform::PathExists(path(QStringLiteral("ingen/rapport"))));
}

class MimeTypeTest : public testing_support::TempHome {};

TEST_F(MimeTypeTest, TheFileTypeComesFromTheNameOrTheContent)
{
    EXPECT_EQ(platform::MimeTypeOf(writeFile("a.txt", "hei")), "text/plain");
    EXPECT_EQ(platform::MimeTypeOf(writeFile("uten", "%PDF-1.4\n")), "application/pdf");
    EXPECT_EQ(platform::MimeTypeOf(path("mappe/")), "inode/directory");
}

} // namespace

} // namespace desktop_test
