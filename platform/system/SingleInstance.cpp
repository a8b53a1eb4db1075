#include "platform/system/SingleInstance.h"

#include "platform/files/Folders.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kAnswer = "ok\n";
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
constexpr int kStartLockMs = 5000;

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

bool Connect(QLocalSocket& socket, const QString& serverName)
{
    socket.connectToServer(serverName);
    return socket.waitForConnected(kConnectMs);
}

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

    QLocalSocket probe;
    if (Connect(probe, serverName_))
        return;
    first_ = true;
    // Nobody answers: a socket file left by a crashed instance would block listening.
    // Should listening fail all the same, this instance still runs; later ones just won't find it.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    server_->listen(serverName_);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::activateFirst()
{
    if (first_)
        return false;
    QLocalSocket socket;
    if (!Connect(socket, serverName_))
        return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerMs))
            return false;
    }
    return socket.readLine() == kAnswer;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
    }
}

void SingleInstance::readRequests(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        if (socket->readLine() != kActivate)
            continue;
        socket->write(kAnswer);
        socket->flush();
        emit activationRequested();
    }
}

} // namespace platform
