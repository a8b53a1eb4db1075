// How fast the SMTP sender delivers a message with 100 attachments of 8,000,000 bytes in all
// to a mail server on 127.0.0.1 (STARTTLS and login), beside `curl --mail-rcpt ...
// --upload-file` of the very MIME message the sender made, with the ratio printed at the end
// of one run. Every run is checked on the server: one more message, of the expected size.

#include "platform/mail/SmtpSender.h"
#include "platform/testing/RatioReporter.h"
#include "platform/testing/SmtpTestServer.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// SendOnce() and Delivered() rely on this count and the size below: 100 * 80000 = 8000000 bytes is
// the floor a delivered message must exceed.
constexpr int kAttachments = 100;
// Keep it a multiple of 4: MakeAttachments() fills the buffer in 32-bit words, and a remainder
// would stay uninitialized.
constexpr qint64 kAttachmentBytes = 80000;

// Members are destroyed from the last to the first, so the server goes before the temporary
// directory that holds its files.
struct Setup {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<testing_support::SmtpTestServer> server;
    QStringList attachments;
    QString message; // the sender's own MIME message, for curl to upload
};

// Built on the first call and shared by main() and the benchmark functions, whose signature leaves
// no room for further arguments. Both pointers are null until main() has filled them.
Setup& State()
{
    static Setup setup;
    return setup;
}

void MakeAttachments()
{
    // The fixed seed gives the same bytes on every run. The generator carries on from file to
    // file, so the attachments differ from one another.
    QRandomGenerator random(7);
    QByteArray bytes(kAttachmentBytes, Qt::Uninitialized);
    for (int i = 0; i < kAttachments; ++i) {
        // fillRange() counts 32-bit words, not bytes: 80000 / 4 = 20000.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        const QString path = State().dir->filePath(QStringLiteral("vedlegg-%1.bin").arg(i));
        QFile file(path);
        // A short write counts as a failure too, since a smaller attachment would change what is
        // measured.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        State().attachments.append(path);
    }
}

// One sending through the sender; false when it failed.
bool SendOnce()
{
    const testing_support::SmtpTestServer& server = *State().server;
    // A new sender for each sending, so its construction and settings are part of the measured
    // time.
    platform::SmtpSender sender;
    sender.setTrustedCertificates(server.certificate());
    sender.setSmtpHost(server.smtpHost());
    sender.setFrom(QStringLiteral("kari@example.org"));
    sender.setFromDisplayName(QStringLiteral("Kari Nordmann"));
    sender.setRecipient(QStringLiteral("ola@example.org"));
    sender.setSubject(QStringLiteral("Bilder fra turen"));
    sender.setMessage(QStringLiteral("Her er bildene."));
    sender.setAttachment(State().attachments.join(u';'));
    sender.setUseAuthentication(true);
    sender.setUsername(QString::fromLatin1(testing_support::SmtpTestServer::kUser));
    sender.setPassword(QString::fromLatin1(testing_support::SmtpTestServer::kPassword));
    bool sent = false;
    QEventLoop loop;
    // The handlers write to locals of this function. With the loop as context object the
    // connections end together with it.
    QObject::connect(&sender, &platform::SmtpSender::SendSuccesful, &loop, [&] {
        sent = true;
        loop.quit();
    });
    QObject::connect(&sender, &platform::SmtpSender::SendFailed, &loop, [&](const QString& why) {
        std::printf("SendFailed: %s\n", qPrintable(why));
        loop.quit();
    });
    sender.Send();
    loop.exec();
    return sent;
}

// The same delivery through the curl program, which must log in over TLS with the server's own
// certificate as the sender does. State().message must be set first, so main() makes one sending
// before the benchmarks run. Starting the process is part of the time.
bool CurlOnce()
{
    const testing_support::SmtpTestServer& server = *State().server;
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {"-sS", "--url", "smtp://" + server.smtpHost(), "--ssl-reqd", "--cacert", server.certificate(),
                "--mail-from", "kari@example.org", "--mail-rcpt", "ola@example.org", "--upload-file",
                State().message, "--user",
                QStringLiteral("%1:%2").arg(testing_support::SmtpTestServer::kUser,
                                            testing_support::SmtpTestServer::kPassword)});
    // There is no time limit. A curl that could not be started gives false here, and a delivery it
    // gave up shows in the exit code.
    return curl.waitForFinished(-1) && curl.exitCode() == 0;
}

// The server holds one message more than before, as large as the sender's message.
bool Delivered(int before)
{
    const testing_support::SmtpTestServer& server = *State().server;
    // Messages are numbered from 0, so the count before the sending is the index of the new one:
    // with 1 message before, there must now be 2 and the new one is number 1.
    if (server.messageCount() != before + 1)
        return false;
    const qint64 size = server.message(before).value(QStringLiteral("size")).toInteger();
    // Two floors: more than the 8000000 raw attachment bytes, and at most 1023 bytes smaller than
    // the message file.
    return size > kAttachments * kAttachmentBytes && size > QFile(State().message).size() - 1024;
}

void BM_Mail_SmtpSender(benchmark::State& state)
{
    // Counting and checking happen inside the timed loop, in the same way in both benchmarks, so
    // they weigh on both sides of the ratio.
    for (auto _ : state) {
        const int before = State().server->messageCount();
        if (!SendOnce() || !Delivered(before))
            state.SkipWithError("the message was not delivered");
    }
}

void BM_Mail_Curl(benchmark::State& state)
{
    for (auto _ : state) {
        const int before = State().server->messageCount();
        if (!CurlOnce() || !Delivered(before))
            state.SkipWithError("curl did not deliver the message");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. With
    // "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A missing tool ends the run with 0: the comparison is left out, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty() ||
        !QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        std::printf("curl or /usr/bin/python3 is missing: nothing to compare with.\n");
        return 0;
    }
    // The directory comes first because the server's path lies inside it.
    State().dir = std::make_unique<QTemporaryDir>();
    State().server = std::make_unique<testing_support::SmtpTestServer>(State().dir->filePath("server"));
    // start() returns the reason for a failure, and an empty string means the server is running.
    if (const QString failure = State().server->start(false); !failure.isEmpty()) {
        std::printf("the mail server did not start: %s\n", qPrintable(failure));
        return 1;
    }
    MakeAttachments();
    // The first sending makes the MIME message that curl uploads, and warms both sides up.
    if (!SendOnce()) {
        std::printf("the first sending failed\n");
        return 1;
    }
    State().message = State().dir->filePath("melding.eml");
    // The first message received is number 0. The copy lies outside the server's directory and is
    // also the size that Delivered() compares with.
    QFile::copy(State().dir->filePath("server/msg-0.eml"), State().message);
    std::printf("message: %lld bytes, %d attachments of %lld bytes\n",
                static_cast<long long>(QFile(State().message).size()), kAttachments,
                static_cast<long long>(kAttachmentBytes));

    // The two are registered in turn, curl first, seven times each, so a slow change in the
    // machine's load does not fall on one side alone.
    for (int pair = 0; pair < 7; ++pair) {
        bench_support::RegisterSingleRun("BM_Mail_Curl", BM_Mail_Curl);
        bench_support::RegisterSingleRun("BM_Mail_SmtpSender", BM_Mail_SmtpSender);
    }
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printInProcessRatio("mail, 100 attachments:", "BM_Mail_SmtpSender", "BM_Mail_Curl", "curl");
    benchmark::Shutdown();
    return reporter.exitCode();
}
