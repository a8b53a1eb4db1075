#include "platform/image/PictureDecoder.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/image/DecodingProtocol.h"
#include "platform/image/PictureBudget.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

constexpr double DecoderInchesPerMetre = 0.0254;
// How long a process that closed its end is given to be gone before it is killed.
constexpr auto DecoderExitWait = std::chrono::seconds(2);

struct DecoderSettings {
    std::mutex lock;
    QString program;
    DecodeFailureSink sink;
    // Held while the sink is told, so that it is told of one failure at a time.
    std::mutex reporting;
};

DecoderSettings& SharedDecoderSettings()
{
    static DecoderSettings settings;
    return settings;
}

void ReportDecodeFailure(const QString& path, const QString& reason)
{
    DecoderSettings& settings = SharedDecoderSettings();
    const std::lock_guard one(settings.reporting);
    DecodeFailureSink sink;
    {
        const std::lock_guard guard(settings.lock);
        sink = settings.sink;
    }
    if (sink)
        sink(path, reason);
}

QString HowDecoderEnded(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("Bildetolken stoppet ved signal %1 (%2)")
            .arg(WTERMSIG(status))
            .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
    return QStringLiteral("Bildetolken sluttet med kode %1").arg(WEXITSTATUS(status));
}

// One decoding process of the thread, spoken to through one end of a socket pair whose other
// end is its standard input and output. A socket, as a write to a process that is gone then
// fails instead of raising SIGPIPE in the program.
class DecodingProcess {
public:
    DecodingProcess() = default;
    ~DecodingProcess() { stop(); }
    DecodingProcess(const DecodingProcess&) = delete;
    DecodingProcess& operator=(const DecodingProcess&) = delete;

    bool running() const { return pid_ > 0; }
    int socket() const { return socket_; }
    pid_t pid() const { return pid_; }

    // False when the program could not be started. A process of another program than the one
    // set now is ended first.
    bool start()
    {
        const QString program = PictureDecoder::Program();
        if (running() && program == program_)
            return true;
        stop();
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        const QByteArray name = EncodeFileName(program);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        // The process starts with no signal blocked and every handler at its default, whatever
        // the starting thread had.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        char* arguments[] = {const_cast<char*>(name.constData()), nullptr};
        pid_t pid = 0;
        const int failed = ::posix_spawn(&pid, name.constData(), &actions, &attributes, arguments, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (failed != 0) {
            ::close(ends[0]);
            return false;
        }
        pid_ = pid;
        socket_ = ends[0];
        program_ = program;
        return true;
    }

    // After a failure: the process gone (killed when it still runs) and how it ended.
    QString end()
    {
        closeSocket();
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + DecoderExitWait;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool alive = ended == 0;
        if (alive) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        return alive ? QStringLiteral("Bildetolken svarte ikke som avtalt") : HowDecoderEnded(status);
    }

    void stop()
    {
        closeSocket();
        if (!running())
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    void closeSocket()
    {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
    }

    pid_t pid_ = -1;
    int socket_ = -1;
    QString program_;
};

DecodingProcess& ThreadDecodingProcess()
{
    thread_local DecodingProcess process;
    return process;
}

decoding::Request ToWireRequest(const PictureRequest& request)
{
    decoding::Request wire;
    wire.path = EncodeFileName(request.path);
    wire.format = request.format;
    wire.recognise = request.recognise;
    wire.flags = request.flags;
    wire.wanted = request.wanted;
    wire.box = request.box;
    return wire;
}

// The largest pixels the answer may hold: within the box, or within the decoded size either
// way round (a picture turned by its orientation swaps its sides).
QSize MostPixels(const PictureRequest& request, const QSize& decoded)
{
    if (!request.box.isEmpty())
        return request.box;
    const int side = std::max(decoded.width(), decoded.height());
    return QSize(side, side);
}

// One request and its answers; false when the process failed the exchange.
bool ExchangeWithDecoder(int socket, const PictureRequest& request, DecodedPicture& result)
{
    if (!decoding::WriteRequest(socket, ToWireRequest(request)))
        return false;
    const std::optional<decoding::Header> header = decoding::ReadHeader(socket);
    if (!header)
        return false;
    result.format = header->format;
    result.stated = header->stated;
    result.decoded = header->decoded;
    result.bitsPerPixel = header->bitsPerPixel;
    result.dotsPerInchX = header->dotsPerMeterX * DecoderInchesPerMetre;
    result.outcome = header->readable ? DecodedPicture::Outcome::Read : DecodedPicture::Outcome::Unreadable;
    if (!header->readable || request.wanted != decoding::Wanted::Pixels)
        return true;
    const PictureBudget::Reservation held = PictureBudget::Reserve(header->cost);
    if (!held) {
        result.outcome = DecodedPicture::Outcome::TooLarge;
        return decoding::WriteGo(socket, decoding::Go::Abandon);
    }
    if (!decoding::WriteGo(socket, decoding::Go::Decode))
        return false;
    std::optional<decoding::Pixels> pixels =
        decoding::ReadPixels(socket, MostPixels(request, header->decoded));
    if (!pixels)
        return false;
    result.image = std::move(pixels->image);
    result.decoded = pixels->native;
    result.bitsPerPixel = pixels->bitsPerPixel;
    result.dotsPerInchX = pixels->dotsPerMeterX * DecoderInchesPerMetre;
    if (result.image.isNull())
        result.outcome = DecodedPicture::Outcome::Unreadable;
    return true;
}

} // namespace

DecodedPicture PictureDecoder::Decode(const PictureRequest& request)
{
    DecodedPicture result;
    if (request.path.isEmpty() || !QDir::isAbsolutePath(request.path))
        return result;
    DecodingProcess& process = ThreadDecodingProcess();
    if (!process.start()) {
        result.outcome = DecodedPicture::Outcome::Failed;
        result.failure = QStringLiteral("Bildetolken kunne ikke startes: %1").arg(Program());
        ReportDecodeFailure(request.path, result.failure);
        return result;
    }
    if (ExchangeWithDecoder(process.socket(), request, result))
        return result;
    result = DecodedPicture();
    result.outcome = DecodedPicture::Outcome::Failed;
    result.failure = process.end();
    ReportDecodeFailure(request.path, result.failure);
    return result;
}

QString PictureDecoder::Program()
{
    DecoderSettings& settings = SharedDecoderSettings();
    {
        const std::lock_guard guard(settings.lock);
        if (!settings.program.isEmpty())
            return settings.program;
    }
    return ProgramFolder() + QStringLiteral("/Bildetolk");
}

void PictureDecoder::SetProgram(const QString& program)
{
    DecoderSettings& settings = SharedDecoderSettings();
    const std::lock_guard guard(settings.lock);
    settings.program = program;
}

qint64 PictureDecoder::ProcessId()
{
    const DecodingProcess& process = ThreadDecodingProcess();
    return process.running() ? process.pid() : 0;
}

void SetDecodeFailureSink(DecodeFailureSink sink)
{
    DecoderSettings& settings = SharedDecoderSettings();
    const std::lock_guard guard(settings.lock);
    settings.sink = std::move(sink);
}

} // namespace platform
