#include "platform/system/SingleInstance.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempHome.h"

#include <QCoreApplication>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <vector>

using platform_tests::ChildProcess;
using testing_support::TempHome;

namespace {

constexpr int kHoldMs = 20000;

void Report(QFile& report, const QString& line)
{
    report.write(line.toUtf8() + "\n");
}

// A child's own test main gives it a runtime folder of its own; it takes its parent's, and the
// temporary folder the parent chose for it, from the head of its arguments (empty: none).
QStringList TakeFolders(const QStringList& arguments)
{
    for (int i = 0; i < 2; ++i) {
        const char* name = i == 0 ? "XDG_RUNTIME_DIR" : "TMPDIR";
        if (arguments.value(i).isEmpty())
            qunsetenv(name);
        else
            qputenv(name, arguments.value(i).toUtf8());
    }
    return arguments.mid(2);
}

QString FirstLine(bool first)
{
    return QStringLiteral("first=%1").arg(int(first));
}

// Holds the instance of the program named by the argument until a later instance asks it
// to come to the front (exit 0) or the time runs out (exit 1).
const bool holdJob =
    platform_tests::RegisterChildJob("hold-instance", [](const QStringList& folderArguments, QFile& report) {
        const QStringList arguments = TakeFolders(folderArguments);
        platform::SingleInstance instance(arguments.value(0));
        QSignalSpy activations(&instance, &platform::SingleInstance::activationRequested);
        Report(report, FirstLine(instance.isFirst()));
        if (!activations.wait(kHoldMs))
            return 1;
        Report(report, "activated");
        return 0;
    });

// A later start of the program named by the argument: is it first, and does the first answer?
const bool laterJob =
    platform_tests::RegisterChildJob("later-instance", [](const QStringList& folderArguments, QFile& report) {
        const QStringList arguments = TakeFolders(folderArguments);
        platform::SingleInstance instance(arguments.value(0));
        Report(report, FirstLine(instance.isFirst()));
        Report(report, QStringLiteral("answered=%1").arg(int(instance.activateFirst())));
        return 0;
    });

// One of several starts at the same moment: the first one waits until all the others
// (their count the second argument) have asked it forward; the others ask.
const bool raceJob =
    platform_tests::RegisterChildJob("start-together", [](const QStringList& folderArguments, QFile& report) {
        const QStringList arguments = TakeFolders(folderArguments);
        platform::SingleInstance instance(arguments.value(0));
        Report(report, FirstLine(instance.isFirst()));
        if (!instance.isFirst())
            return instance.activateFirst() ? 0 : 1;
        QSignalSpy activations(&instance, &platform::SingleInstance::activationRequested);
        const int others = arguments.value(1).toInt();
        return QTest::qWaitFor([&] { return activations.count() == others; }, kHoldMs) ? 0 : 1;
    });

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name), saved_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable() { qputenv(name_, saved_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    QByteArray saved_;
};

} // namespace

class SingleInstance : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", platform::EncodeFileName(runtime()));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        TempHome::TearDown();
    }

    // A session's runtime folder has a short path (/run/user/N), and a socket's path must fit in
    // 107 bytes: the test's own lies directly below /tmp, however deep the temporary folder is.
    QString runtime() const { return runtime_.path(); }

    // A child job started with this process's runtime folder and a temporary folder (by
    // default this process's).
    static std::unique_ptr<ChildProcess> Start(const QString& job, const QStringList& arguments,
                                               const QString& temporary = qEnvironmentVariable("TMPDIR"))
    {
        return std::make_unique<ChildProcess>(
            job, QStringList{qEnvironmentVariable("XDG_RUNTIME_DIR"), temporary} + arguments);
    }

    // Expects a later process to find the given first instance and reach it.
    static void ExpectLaterProcessActivates(platform::SingleInstance& first, const QString& program,
                                            const QString& temporary = qEnvironmentVariable("TMPDIR"))
    {
        QSignalSpy activations(&first, &platform::SingleInstance::activationRequested);
        const auto later = Start("later-instance", {program}, temporary);
        ASSERT_TRUE(later->waitForFinished());
        EXPECT_EQ(later->reportLines(), (QStringList{"first=0", "answered=1"}));
        EXPECT_EQ(activations.count(), 1);
    }

    // Expects a later instance in this process to find the given first instance and reach it. It
    // asks from another thread, so that this one's event loop serves the first meanwhile.
    static void ExpectLaterInstanceActivates(platform::SingleInstance& first, const QString& program)
    {
        QSignalSpy activations(&first, &platform::SingleInstance::activationRequested);
        platform::SingleInstance later(program);
        EXPECT_FALSE(later.isFirst());
        std::future<bool> answered =
            std::async(std::launch::async, [&later] { return later.activateFirst(); });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            kHoldMs));
        EXPECT_TRUE(answered.get());
        EXPECT_EQ(activations.count(), 1);
    }

    // The socket files of the program in the runtime folder.
    QStringList socketFiles(const QString& program) const
    {
        QStringList files;
        for (const QString& name : QDir(runtime()).entryList({program + "*"}, QDir::System))
            files.append(runtime() + u'/' + name);
        return files;
    }

    // The path of the program's socket, found by starting and ending an instance.
    QString socketPath(const QString& program) const
    {
        const QStringList made = [&] {
            platform::SingleInstance probe(program);
            return socketFiles(program);
        }();
        EXPECT_EQ(made.size(), 1);
        EXPECT_TRUE(socketFiles(program).isEmpty()) << "the ended instance left its socket";
        return made.value(0);
    }

private:
    QByteArray savedRuntime_;
    QTemporaryDir runtime_{QStringLiteral("/tmp/run-XXXXXX")};
};

sockaddr_un AddressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = platform::EncodeFileName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// A socket connected to the path, for a client that speaks the request lines itself.
int ConnectTo(const QString& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    EXPECT_EQ(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return socket;
}

// What a crash leaves at the path: a socket that nobody listens on.
void LeaveSocketWithoutListener(const QString& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
}

TEST_F(SingleInstance, LaterInstanceIsNotFirstAndBringsTheRunningOneForward)
{
    const auto running = Start("hold-instance", {"Holtra"});
    ASSERT_TRUE(running->waitForReportLine("first=1"));

    platform::SingleInstance later("Holtra");
    EXPECT_FALSE(later.isFirst());
    EXPECT_TRUE(later.activateFirst());
    ASSERT_TRUE(running->waitForFinished());
    EXPECT_EQ(running->exitCode(), 0);
    EXPECT_TRUE(running->reportLines().contains("activated"));
}

TEST_F(SingleInstance, FirstInstanceHearsALaterProcess)
{
    platform::SingleInstance first("Rondel");
    ASSERT_TRUE(first.isFirst());
    EXPECT_FALSE(first.activateFirst());
    ExpectLaterProcessActivates(first, "Rondel");
}

TEST_F(SingleInstance, SocketLeftByACrashedInstanceDoesNotBlockTheNextStart)
{
    const auto crashed = Start("hold-instance", {"Ulvar"});
    ASSERT_TRUE(crashed->waitForReportLine("first=1"));
    crashed->kill();
    ASSERT_FALSE(QDir(runtime()).entryList({"Ulvar*"}, QDir::System).isEmpty()) << "no socket file was left";

    platform::SingleInstance next("Ulvar");
    EXPECT_TRUE(next.isFirst());
    ExpectLaterProcessActivates(next, "Ulvar");
}

TEST_F(SingleInstance, OfSeveralStartsAtOnceExactlyOneIsFirst)
{
    constexpr int kStarts = 6;
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(Start("start-together", {"Rondel", QString::number(kStarts - 1)}));
    int firsts = 0;
    // The first start waits up to its hold for the others; on a loaded machine all of them take
    // their time, so the test waits beyond that hold.
    for (const auto& start : starts) {
        ASSERT_TRUE(start->waitForFinished(2 * kHoldMs));
        EXPECT_EQ(start->exitCode(), 0);
        firsts += start->reportLines().contains("first=1");
    }
    EXPECT_EQ(firsts, 1);
}

TEST_F(SingleInstance, InstancesAreCountedPerProgramAndPerUser)
{
    const ScopedVariable user("USER", "ola nordmann/../x");
    platform::SingleInstance first("Holtra");
    EXPECT_TRUE(first.isFirst());
    EXPECT_FALSE(platform::SingleInstance("Holtra").isFirst());
    EXPECT_TRUE(platform::SingleInstance("Rondel").isFirst());

    const ScopedVariable otherUser("USER", "kari");
    EXPECT_TRUE(platform::SingleInstance("Holtra").isFirst());
}

// The rule must not depend on the temporary folder: a start from another shell or a desktop
// launcher may have another TMPDIR. With no runtime folder a fixed folder of the user's stands in.
TEST_F(SingleInstance, TheRuleHoldsWhateverTemporaryFolderEachStartHas)
{
    // A name of this run alone: the fixed folder is shared with every other test run.
    const QString program = QStringLiteral("Prove%1").arg(QCoreApplication::applicationPid());
    for (const bool withRuntime : {true, false}) {
        SCOPED_TRACE(withRuntime ? "runtime folder" : "no runtime folder");
        if (!withRuntime)
            qunsetenv("XDG_RUNTIME_DIR");
        const QString first = path("tmp-first/x").chopped(2);
        const QString later = path("tmp-later/x").chopped(2);
        qputenv("TMPDIR", platform::EncodeFileName(first));
        platform::SingleInstance running(program);
        ASSERT_TRUE(running.isFirst());
        ExpectLaterProcessActivates(running, program, later);
        qputenv("TMPDIR", platform::EncodeFileName(later));
        EXPECT_FALSE(platform::SingleInstance(program).isFirst());
    }
}

TEST_F(SingleInstance, ALaterInstanceInTheSameProcessReachesTheFirstAgainAndAgain)
{
    platform::SingleInstance first("Vendra");
    ASSERT_TRUE(first.isFirst());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ExpectLaterInstanceActivates(first, "Vendra");
    }
}

TEST_F(SingleInstance, ALeftoverThatNobodyListensOnIsTakenOver)
{
    const QString path = socketPath("Sikra");
    const std::vector<std::pair<const char*, std::function<void()>>> leftovers{
        {"socket without a listener", [&] { LeaveSocketWithoutListener(path); }},
        {"plain file",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("x");
         }},
    };
    for (const auto& [what, leave] : leftovers) {
        SCOPED_TRACE(what);
        leave();
        ASSERT_TRUE(QFileInfo::exists(path));
        platform::SingleInstance next("Sikra");
        EXPECT_TRUE(next.isFirst());
        ExpectLaterInstanceActivates(next, "Sikra");
    }
}

// Only the user may connect; the file goes with the instance that made it, not with a later one
// that merely found it, nor with one whose name another start has taken since.
TEST_F(SingleInstance, TheSocketIsTheUsersAloneAndGoesOnlyWithItsOwnInstance)
{
    const QString path = socketPath("Scan");
    std::optional<platform::SingleInstance> first(std::in_place, "Scan");
    struct stat status {};
    ASSERT_EQ(::stat(platform::EncodeFileName(path).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(platform::SingleInstance("Scan").isFirst());
    EXPECT_EQ(socketFiles("Scan"), QStringList{path});

    ::unlink(platform::EncodeFileName(path).constData());
    platform::SingleInstance successor("Scan");
    ASSERT_TRUE(successor.isFirst());
    first.reset();
    EXPECT_EQ(socketFiles("Scan"), QStringList{path});
    ExpectLaterProcessActivates(successor, "Scan");
}

// A request may come in pieces, and a line that is no request gets no answer.
TEST_F(SingleInstance, RequestsAreReadAsWholeLinesHoweverTheyArrive)
{
    const QString path = socketPath("Rondel");
    platform::SingleInstance first("Rondel");
    QSignalSpy activations(&first, &platform::SingleInstance::activationRequested);
    const int client = ConnectTo(path);
    for (const QByteArray& piece : {QByteArray("hallo\nacti"), QByteArray("vate\n")}) {
        ASSERT_EQ(::send(client, piece.constData(), size_t(piece.size()), 0), piece.size());
        // The first reads what has come before the rest is sent.
        QTest::qWait(50);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations.count() == 1; }, kHoldMs));
    char answer[16] = {};
    EXPECT_EQ(::recv(client, answer, sizeof answer, MSG_DONTWAIT), 3);
    EXPECT_STREQ(answer, "ok\n");
    ::close(client);
}
