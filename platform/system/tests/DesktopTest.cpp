#include "platform/system/Desktop.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/TerminalStandIn.h"
#include "platform/text/VbError.h"

#include <QElapsedTimer>
#include <QRegularExpression>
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

// A name that a shell would turn into a command, and the same name as a file:// address.
const QString Hostile = QStringLiteral("/t/x$(id>PWNED).txt");
const QString HostileUrl = QStringLiteral("file:///t/x%24%28id%3EPWNED%29.txt");

struct Expansion {
    const char* exec;
    QStringList files;
    QStringList arguments;
};

class ExpandExecTest : public testing::TestWithParam<Expansion> {};

TEST_P(ExpandExecTest, FieldCodesBecomeWholeArgumentsAndQuotingIsUndone)
{
    EXPECT_EQ(platform::ExpandExec(Entry(QString::fromUtf8(GetParam().exec)), GetParam().files),
              GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Exec, ExpandExecTest,
    testing::Values(
        Expansion{"cat %f", {Hostile}, {"cat", Hostile}},
        Expansion{"cat %F", {Hostile, "/a b"}, {"cat", Hostile, "/a b"}},
        Expansion{"cat %u", {Hostile, "/a b"}, {"cat", HostileUrl}},
        Expansion{"cat %U --new", {Hostile, "/a b"}, {"cat", HostileUrl, "file:///a%20b", "--new"}},
        Expansion{"edit %F", {"/a", "/b \"q\" 'r'"}, {"edit", "/a", "/b \"q\" 'r'"}},
        Expansion{"edit %U", {"/ø/~a-b_c.d#?%"}, {"edit", "file:///%C3%B8/~a-b_c.d%23%3F%25"}},
        // A byte that is not UTF-8 reaches the program as the byte, and the address encodes it.
        Expansion{"edit %u", {platform::DecodeFileName("/bl\xe5.txt")}, {"edit", "file:///bl%E5.txt"}},
        // No field code: the files follow the line.
        Expansion{"edit --wait", {"/x y"}, {"edit", "--wait", "/x y"}},
        Expansion{"\"/opt/my editor/run\"  %f", {"/f"}, {"/opt/my editor/run", "/f"}},
        Expansion{"edit \"say \\\"hi\\\" \\`id\\` \\$HOME \\\\ 'q' (x) | y; z & w\" %f",
                  {"/f"},
                  {"edit", "say \"hi\" `id` $HOME \\ 'q' (x) | y; z & w", "/f"}},
        Expansion{"env WINEPREFIX=\"/home/a b/.wine\" wine \"\" %f",
                  {"/f"},
                  {"env", "WINEPREFIX=/home/a b/.wine", "wine", "", "/f"}},
        Expansion{"edit %i --title=%c %k 100%% \"50%% mer\"",
                  {},
                  {"edit", "--icon", "accessories-text-editor", "--title=Redigering",
                   "/usr/share/applications/editor.desktop", "100%", "50% mer"}},
        // A code within a word without quotes stays part of that one argument.
        Expansion{"edit --file=%f --from=%c", {Hostile}, {"edit", "--file=" + Hostile, "--from=Redigering"}},
        Expansion{"edit --url=%u", {Hostile}, {"edit", "--url=" + HostileUrl}},
        // Deprecated codes drop out; %f with no file gives no argument.
        Expansion{"edit %d %m %f -%N-", {}, {"edit", "--"}}));

struct Refusal {
    const char* exec;
    const char* reason;
};

class RefusedExecTest : public testing::TestWithParam<Refusal> {};

// A line that breaks the rules starts nothing, whatever the files: its reason names the entry.
TEST_P(RefusedExecTest, ALineThatBreaksTheRulesIsRefusedWithItsReason)
{
    for (const QStringList& files : {QStringList{Hostile}, QStringList{"/a", "/b"}, QStringList{}}) {
        try {
            const QStringList arguments =
                platform::ExpandExec(Entry(QString::fromUtf8(GetParam().exec)), files);
            ADD_FAILURE() << "expanded to " << arguments.join(u'|').toStdString();
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 5);
            EXPECT_EQ(error.description(),
                      "Programmet «/usr/share/applications/editor.desktop» startes ikke: " +
                          QString::fromUtf8(GetParam().reason));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exec, RefusedExecTest,
    testing::Values(
        // The forms that wrap a name into a shell's command line.
        Refusal{"sh -c \"cat '%f'\"", "Feltkoden %f står i et argument med anførselstegn."},
        Refusal{"sh -c \"cat \\\"%f\\\"\"", "Feltkoden %f står i et argument med anførselstegn."},
        Refusal{"sh -c cat\\ %f", "«\\» står utenfor anførselstegn."},
        Refusal{"sh -c \"cat \"%f\"\"", "Feltkoden %f står i et argument med anførselstegn."},
        Refusal{"sh -c \"cat %F | wc\"", "Feltkoden %F står i et argument med anførselstegn."},
        Refusal{"sh -c 'cat %f'", "«'» står utenfor anførselstegn."},
        Refusal{"edit $HOME/x", "«$» står utenfor anførselstegn."},
        Refusal{"edit ~/x", "«~» står utenfor anførselstegn."},
        Refusal{"edit a;b", "«;» står utenfor anførselstegn."},
        Refusal{"edit\t%f", "tabulatoren står utenfor anførselstegn."},
        Refusal{"edit \"a$b\"", "«$» står uten omvendt skråstrek inne i anførselstegn."},
        Refusal{"edit \"a`b`\"", "«`» står uten omvendt skråstrek inne i anførselstegn."},
        Refusal{"edit \"a\\qb\"",
                "Inne i anførselstegn kan en omvendt skråstrek bare stå foran \", `, $ og \\."},
        Refusal{"edit \"open %f", "Et anførselstegn lukkes ikke."},
        Refusal{"edit --files=%F", "Feltkoden %F må stå som et argument for seg."},
        Refusal{"edit -%U", "Feltkoden %U må stå som et argument for seg."},
        Refusal{"edit x%i", "Feltkoden %i må stå som et argument for seg."},
        Refusal{"edit %x", "Feltkoden %x er ukjent."},
        Refusal{"edit 100%", "Et %-tegn som ikke er en feltkode, må skrives %%."},
        Refusal{"edit %f %u", "Exec-linjen nevner filene mer enn én gang."},
        Refusal{"%f", "Programnavnet har en feltkode."},
        Refusal{"A=b edit %f", "Programnavnet har et likhetstegn."},
        Refusal{" ", "Exec-linjen nevner ikke noe program."}));

TEST(ExpandExec, AFileThatIsNoAbsolutePathIsRefused)
{
    EXPECT_THROW(platform::ExpandExec(Entry("edit %f"), {"x$(id>PWNED).txt"}), platform::VbError);
}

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
    // The file's own escapes are read first; any other backslash is left to the Exec line's quoting.
    EXPECT_EQ(platform::ReadDesktopEntry(
                  application("system", "q.desktop", "Exec=sh -c \"cat \\\\\"%f\\\\\"\" a\\ b\\tc\\\"d\n"))
                  ->exec,
              "sh -c \"cat \\\"%f\\\"\" a\\ b\tc\\\"d");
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

// Brisna's installed entry claims folders, and may be the desktop's choice for them: its
// "open in the file manager" must still reach another program, never Brisna itself.
TEST_F(DesktopEntryTest, TheFileManagerPassesOverBrisnasOwnEntry)
{
    std::unique_ptr<platform::Desktop> previous =
        platform::Desktop::install(std::make_unique<platform::SystemDesktop>());
    application("data", "no.brisna.Brisna.desktop",
                "Name=Brisna\nExec=brisna %f\nMimeType=inode/directory;\n");
    EXPECT_FALSE(platform::FileManager()) << "Brisna alone is no file manager of the desktop";
    application("system", "filer.desktop", "Name=Filer\nExec=filer %U\nMimeType=inode/directory;\n");
    application("system", "annen.desktop", "Name=Annen\nExec=annen %U\nMimeType=inode/directory;\n");
    writeFile("config/mimeapps.list",
              "[Default Applications]\ninode/directory=no.brisna.Brisna.desktop;annen.desktop;\n");
    platform::SystemDesktop desktop;
    ASSERT_TRUE(desktop.defaultApplication("inode/directory"));
    EXPECT_EQ(desktop.defaultApplication("inode/directory")->id, "no.brisna.Brisna.desktop");
    ASSERT_TRUE(platform::FileManager());
    EXPECT_EQ(platform::FileManager()->id, "annen.desktop") << "the desktop's next choice";
    writeFile("config/mimeapps.list", "[Default Applications]\ninode/directory=no.brisna.Brisna.desktop\n");
    ASSERT_TRUE(platform::FileManager());
    EXPECT_EQ(platform::FileManager()->id, "annen.desktop") << "else the first other that handles folders";
    platform::Desktop::install(std::move(previous));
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

// Collects the reasons entries are refused for as long as it lives.
class RefusedReasons {
public:
    RefusedReasons()
    {
        platform::SetRefusedEntrySink(
            [this](const platform::VbError& reason) { list.append(reason.description()); });
    }
    ~RefusedReasons() { platform::SetRefusedEntrySink({}); }
    QStringList list;
};

// Waits for the file a started program writes last; false when it never came.
bool AwaitFile(const QString& file)
{
    QElapsedTimer waited;
    waited.start();
    while (!platform::PathExists(file) && waited.elapsed() < 20000)
        QThread::msleep(20);
    return platform::PathExists(file);
}

// Entries written to the private data folder and started for real as the default for text,
// on files whose names hold a shell's command substitution, one with a Latin-1 byte: the forms
// that would wrap a name into a shell's command line are refused, and the forms that hand it
// over whole give the program the exact name.
TEST_F(DesktopEntryTest, AFileNameNeverBecomesACommand)
{
    const RefusedReasons reasons;
    const QString folder = path(platform::DecodeFileName("kj\xf8ring"));
    const QStringList files{writeFile(platform::DecodeFileName("kj\xf8ring/x$(id>PWNED).txt"), "a"),
                            writeFile(platform::DecodeFileName("kj\xf8ring/x$(id>PWNED)\xe6.txt"), "b")};
    const auto chooseEntry = [this](const QByteArray& id, const QByteArray& exec) {
        application("data", QString::fromLatin1(id),
                    "Name=" + id + "\nExec=" + exec + "\nMimeType=text/plain;\n");
        writeFile("config/mimeapps.list", "[Default Applications]\ntext/plain=" + id + "\n");
    };

    // As the entry files hold them: the second with the files' own escaping of a quote inside
    // a quoted argument.
    const QByteArray hostile[] = {"sh -c \"cat '%f'\"", "sh -c \"cat \\\\\"%f\\\\\"\"", "sh -c cat\\ %f"};
    for (const QByteArray& exec : hostile) {
        SCOPED_TRACE(exec.constData());
        chooseEntry("farlig.desktop", exec);
        for (const QString& file : files) {
            const std::optional<platform::DesktopEntry> program =
                platform::SystemDesktop().defaultApplication("text/plain");
            ASSERT_TRUE(program);
            EXPECT_EQ(program->id, "farlig.desktop");
            EXPECT_FALSE(platform::SystemDesktop().launch(*program, {file}, folder));
        }
    }
    EXPECT_EQ(reasons.list.size(), 6);
    for (const QString& reason : reasons.list)
        EXPECT_TRUE(reason.contains("farlig.desktop» startes ikke: ")) << reason.toStdString();

    // Each records what it was given, one argument after the other.
    const QByteArray record = "sh -c \"printf '%%s|' \\\\\"\\\\$@\\\\\" > ny; mv ny mottatt\" sh ";
    const auto names = [&files](bool urls, qsizetype count) {
        QByteArray expected;
        for (const QString& file : files.mid(0, count))
            expected += (urls ? platform::FileUrl(file).toLatin1() : platform::EncodeFileName(file)) + '|';
        return expected;
    };
    const QPair<QByteArray, QByteArray> safe[] = {
        {"%f", names(false, 1)}, {"%F", names(false, 2)}, {"%u", names(true, 1)}, {"%U", names(true, 2)}};
    for (const auto& [code, expected] : safe) {
        SCOPED_TRACE(code.constData());
        chooseEntry("trygg.desktop", record + code);
        const std::optional<platform::DesktopEntry> program =
            platform::SystemDesktop().defaultApplication("text/plain");
        ASSERT_TRUE(program);
        ASSERT_TRUE(platform::SystemDesktop().launch(*program, files, folder));
        ASSERT_TRUE(AwaitFile(folder + "/mottatt"));
        EXPECT_EQ(readFile(folder + "/mottatt"), expected);
        platform::RemoveFile(folder + "/mottatt");
    }
    EXPECT_EQ(reasons.list.size(), 6);
    // An address holds nothing a shell or a URL reader acts on, and decodes to the exact bytes.
    const QString url = platform::FileUrl(files.last());
    EXPECT_TRUE(QRegularExpression("^file://[A-Za-z0-9._~/%-]+$").match(url).hasMatch()) << url.toStdString();
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.mid(7).toLatin1()), platform::EncodeFileName(files.last()));

    for (const QString& where : filejob_tests::ReadTree(root()).keys())
        EXPECT_FALSE(where.endsWith("PWNED")) << platform::DisplayName(where).toStdString();
    EXPECT_FALSE(platform::PathExists(QDir::currentPath() + "/PWNED"));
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
