#include "platform/system/SingleInstance.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QRegularExpression>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kAnswer = "ok\n";
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
constexpr int kStartLockMs = 5000;
constexpr int kBacklog = 50;

// A folder of the user's own that every start finds, whatever its temporary folder: the
// session's runtime folder, else one fixed folder per user id below /tmp, closed to others.
// Only where someone else holds that name does the temporary folder stand in.
QString SocketFolder()
{
    const QString runtime = DecodeFileName(qgetenv("XDG_RUNTIME_DIR"));
    if (runtime.startsWith(u'/') && !HasEscapedBytes(runtime) && IsFolderPath(runtime))
        return runtime;
    const QString own = QStringLiteral("/tmp/brisna-%1").arg(::getuid());
    try {
        if (!PathExists(own))
            MakeFolder(own, 0700);
        const std::optional<struct stat> status = PathStatus(own);
        if (status && S_ISDIR(status->st_mode) && status->st_uid == ::getuid() &&
            (status->st_mode & 077) == 0)
            return own;
    } catch (const VbError&) {
    }
    return TempFolder();
}

// The socket's full path. Its name holds no path separator or blank, whatever the user is called.
QString ServerName(const QString& programName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    return SocketFolder() + u'/' +
           QString(programName + "-" + UserName()).replace(unsafe, QStringLiteral("_"));
}

// The socket's address; none when the path does not fit in one.
std::optional<sockaddr_un> SocketAddress(const QString& serverName)
{
    const QByteArray path = EncodeFileName(serverName);
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

const sockaddr* AsAddress(const sockaddr_un& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}

void SetTimeout(int socket, int option, int milliseconds)
{
    const timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, option, &limit, sizeof limit);
}

// Connects to the first instance's socket. Nobody listening fails at once; a first instance
// too busy to take the connection is waited for, the send timeout bounding connect().
bool Connect(FileDescriptor& socket, const QString& serverName)
{
    const std::optional<sockaddr_un> address = SocketAddress(serverName);
    socket.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!address || socket.get() < 0)
        return false;
    SetTimeout(socket.get(), SO_SNDTIMEO, kConnectMs);
    int result = 0;
    do {
        result = ::connect(socket.get(), AsAddress(*address), sizeof *address);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// False when the other side is gone or, past its timeout, still not ready to take it.
bool SendAll(int socket, QByteArray bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        if (sent >= 0)
            bytes.remove(0, sent);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

// The first line from the socket, its line end included; empty when none came in time.
QByteArray ReceiveLine(int socket)
{
    QByteArray received;
    char chunk[64];
    while (!received.contains('\n')) {
        const ssize_t got = ::recv(socket, chunk, sizeof chunk, 0);
        if (got > 0)
            received.append(chunk, got);
        else if (got == 0 || errno != EINTR)
            return {};
    }
    return received.left(received.indexOf('\n') + 1);
}

// A later instance's connection to the first one: each request line it sends is answered as
// it comes. The reader ends with the connection.
class RequestReader : public QObject {
public:
    RequestReader(int socket, std::function<void()> activate, QObject* parent)
        : QObject(parent), socket_(socket), notifier_(socket, QSocketNotifier::Read),
          activate_(std::move(activate))
    {
        connect(&notifier_, &QSocketNotifier::activated, this, &RequestReader::read);
    }

private:
    void read()
    {
        const bool open = receive();
        answerRequests();
        if (!open) {
            notifier_.setEnabled(false);
            deleteLater();
        }
    }

    // Takes in what has come; false once the other side has closed.
    bool receive()
    {
        char chunk[256];
        for (;;) {
            const ssize_t got = ::recv(socket_.get(), chunk, sizeof chunk, 0);
            if (got > 0)
                received_.append(chunk, got);
            else if (got < 0 && errno == EINTR)
                continue;
            else
                return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }

    void answerRequests()
    {
        for (qsizetype end = received_.indexOf('\n'); end >= 0; end = received_.indexOf('\n')) {
            const QByteArray line = received_.left(end + 1);
            received_.remove(0, end + 1);
            if (line != kActivate)
                continue;
            SendAll(socket_.get(), kAnswer);
            activate_();
        }
    }

    FileDescriptor socket_;
    QSocketNotifier notifier_;
    std::function<void()> activate_;
    QByteArray received_;
};

} // namespace

SingleInstance::SingleInstance(const QString& programName, QObject* parent)
    : QObject(parent), serverName_(ServerName(programName))
{
    // Two instances starting at the same moment must not both think they are first.
    std::optional<FileLock> startLock;
    try {
        startLock.emplace(serverName_ + ".lock", kStartLockMs);
    } catch (const VbError&) {
        // A start that cannot take the lock in time goes on without it.
    }

    FileDescriptor probe;
    if (Connect(probe, serverName_))
        return;
    first_ = true;
    // Should listening fail, this instance still runs; later ones just won't find it.
    if (!listen())
        return;
    listening_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
    connect(listening_.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    struct stat status {};
    const QByteArray path = EncodeFileName(serverName_);
    if (socketFile_ && ::stat(path.constData(), &status) == 0 &&
        std::pair(status.st_dev, status.st_ino) == *socketFile_)
        ::unlink(path.constData());
}

// Nobody answers: a socket file left by a crashed instance would block binding, so it goes.
// The socket is closed to other users before it listens, so nobody else ever reaches it.
bool SingleInstance::listen()
{
    const std::optional<sockaddr_un> address = SocketAddress(serverName_);
    listener_.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!address || listener_.get() < 0)
        return false;
    ::unlink(address->sun_path);
    struct stat status {};
    if (::bind(listener_.get(), AsAddress(*address), sizeof *address) != 0 ||
        ::stat(address->sun_path, &status) != 0)
        return false;
    socketFile_ = std::pair(status.st_dev, status.st_ino);
    return ::chmod(address->sun_path, S_IRUSR | S_IWUSR) == 0 && ::listen(listener_.get(), kBacklog) == 0;
}

bool SingleInstance::activateFirst()
{
    if (first_)
        return false;
    FileDescriptor socket;
    if (!Connect(socket, serverName_))
        return false;
    SetTimeout(socket.get(), SO_SNDTIMEO, kAnswerMs);
    SetTimeout(socket.get(), SO_RCVTIMEO, kAnswerMs);
    return SendAll(socket.get(), kActivate) && ReceiveLine(socket.get()) == kAnswer;
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int socket = ::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0)
            new RequestReader(
                socket, [this] { emit activationRequested(); }, this);
        else if (errno != EINTR && errno != ECONNABORTED)
            return; // none waiting, or none to be taken now: the notifier calls again
    }
}

} // namespace platform
