#include "platform/mail/MailTransfer.h"

#include "platform/mail/MailDialogue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <exception>
#include <mutex>
#include <new>

namespace platform {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

constexpr long kConnectSeconds = 30;
constexpr long kStalledSeconds = 120;
constexpr long kUploadBuffer = 1L << 20;

Easy NewEasy()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return Easy(curl_easy_init());
}

List MakeList(const QList<QByteArray>& lines)
{
    curl_slist* list = nullptr;
    for (const QByteArray& line : lines)
        list = curl_slist_append(list, line.constData());
    return List(list);
}

// The conversation of one connection, shown through the report without the login.
struct Conversation {
    const MailTransferReport* report;
    qint64 expectedBytes;
    MailDialogue dialogue{};
    int lastPercent = -1;
};

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* context)
{
    // The message itself passes here too, chunk by chunk; only commands and replies are shown.
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
        return 0;
    auto* conversation = static_cast<Conversation*>(context);
    // Nothing may be thrown through libcurl: a line that finds no memory is not shown.
    try {
        const QByteArray bytes(data, static_cast<qsizetype>(size));
        const QStringList lines = type == CURLINFO_HEADER_OUT ? conversation->dialogue.sent(bytes)
                                                              : conversation->dialogue.received(bytes);
        for (const QString& line : lines)
            conversation->report->status(line);
    } catch (const std::exception&) {
    }
    return 0;
}

int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto* conversation = static_cast<Conversation*>(context);
    const MailTransferReport& report = *conversation->report;
    if (report.stop && report.stop->load())
        return 1;
    const qint64 total = uploadTotal > 0 ? uploadTotal : conversation->expectedBytes;
    if (total > 0) {
        // 100 is for the server's acceptance, not for the last byte leaving.
        const int percent = static_cast<int>(std::min<qint64>(uploaded * 100 / total, 99));
        if (percent != conversation->lastPercent) {
            conversation->lastPercent = percent;
            // Nothing may be thrown through libcurl: a step that finds no memory is not shown.
            try {
                report.progress(percent);
            } catch (const std::exception&) {
            }
        }
    }
    return 0;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t ReadAttachment(char* buffer, size_t size, size_t count, void* context)
{
    // Nothing may be thrown through libcurl: an attachment that finds no memory to be read in
    // fails as one that cannot be read.
    qint64 got = -1;
    try {
        got = static_cast<MailAttachment*>(context)->readEncoded(buffer, static_cast<qint64>(size * count));
    } catch (const std::exception&) {
    }
    return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

int SeekAttachment(void* context, curl_off_t offset, int origin)
{
    if (origin != SEEK_SET || offset != 0)
        return CURL_SEEKFUNC_CANTSEEK;
    static_cast<MailAttachment*>(context)->rewind();
    return CURL_SEEKFUNC_OK;
}

// How a connection guards what it carries. A login is never sent in the clear: it goes over
// implicit TLS on the protocol's TLS port, else only after STARTTLS (SMTP) or STLS (POP3); a
// server that offers neither gets no login and nothing else. Without a login TLS is used
// whenever the server offers it.
enum class Protection { WhenOffered, Required, Implicit };

// The port of "host:port" or "[address]:port"; 0 when none is given.
int PortOf(const QString& host)
{
    static const QRegularExpression port(QStringLiteral(":([0-9]{1,5})$"));
    const QRegularExpressionMatch match = port.match(host);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

Protection ProtectionFor(const QString& host, bool login, int implicitTlsPort)
{
    if (!login)
        return Protection::WhenOffered;
    return PortOf(host) == implicitTlsPort ? Protection::Implicit : Protection::Required;
}

// One connection: its server, the URL schemes of its protocol and whether it logs in.
struct Connection {
    const char* scheme;
    const char* implicitTlsScheme;
    int implicitTlsPort;
    QString host;
    bool login;

    Protection protection() const { return ProtectionFor(host, login, implicitTlsPort); }
    QByteArray url() const
    {
        const char* const used = protection() == Protection::Implicit ? implicitTlsScheme : scheme;
        return QByteArray(used) + "://" + host.toUtf8() + '/';
    }
};

// The settings every connection shares: its protection, the conversation reported, time
// limits, and the login when one is asked for.
void SetCommon(CURL* easy, const MailJob& job, Conversation& conversation, const Connection& connection)
{
    const QByteArray url = connection.url();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    const bool required = connection.protection() != Protection::WhenOffered;
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(required ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (!job.trustedCertificates.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, job.trustedCertificates.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    // A message goes out in large pieces: with libcurl's default of 64 KiB the sending of a
    // message with many attachments took a third longer than curl's own upload of it.
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBuffer);
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &conversation);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &conversation);
    if (connection.login) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, job.username.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, job.password.constData());
    }
}

QString Sentence(CURLcode code, const QString& host)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Fant ikke serveren %1.").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Fikk ikke kontakt med serveren %1.").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Serveren %1 svarte ikke i tide.").arg(host);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Serveren %1 godtok ikke brukernavnet og passordet.").arg(host);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Serveren %1 tilbyr ikke kryptert forbindelse. Brukernavn og passord sendes "
                              "aldri ukryptert, så ingenting ble sendt.")
            .arg(host);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Fikk ikke en sikker forbindelse til serveren %1.").arg(host);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Forbindelsen til serveren %1 ble brutt.").arg(host);
    case CURLE_READ_ERROR:
        return QStringLiteral("Et vedlegg kunne ikke leses.");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Sendingen ble avbrutt.");
    default:
        return QStringLiteral("%1 (%2).").arg(QString::fromUtf8(curl_easy_strerror(code)), host);
    }
}

// A reply that refuses: SMTP's 4xx and 5xx, POP3's -ERR.
bool IsRefusal(const QString& reply)
{
    return reply.startsWith(u'4') || reply.startsWith(u'5') || reply.startsWith(QStringLiteral("-ERR"));
}

// The reason a connection failed. A login withheld for want of TLS is told in the status
// list as well: the conversation shown there otherwise ends without a word about it.
QString Explanation(CURLcode code, const QString& host, const Conversation& conversation)
{
    QString explanation = Sentence(code, host);
    if (code == CURLE_USE_SSL_FAILED)
        conversation.report->status(explanation);
    if (IsRefusal(conversation.dialogue.lastReply()))
        explanation += QStringLiteral(" Serverens svar: ") + conversation.dialogue.lastReply();
    return explanation;
}

QString PopLogin(const MailJob& job, const MailTransferReport& report)
{
    Easy easy = NewEasy();
    Conversation conversation{&report, 0};
    SetCommon(easy.get(), job, conversation, Connection{"pop3", "pop3s", 995, job.pop3Host, true});
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode code = curl_easy_perform(easy.get());
    return code == CURLE_OK ? QString() : Explanation(code, job.pop3Host, conversation);
}

Mime BuildMessage(CURL* easy, MailJob& job)
{
    Mime mime(curl_mime_init(easy));
    curl_mimepart* body = curl_mime_addpart(mime.get());
    curl_mime_data(body, job.body.constData(), static_cast<size_t>(job.body.size()));
    curl_mime_type(body, job.bodyType.constData());
    curl_mime_encoder(body, "quoted-printable");
    for (const std::unique_ptr<MailAttachment>& attachment : job.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data_cb(part, attachment->encodedSize(), ReadAttachment, SeekAttachment, nullptr,
                          attachment.get());
        curl_mime_type(part, attachment->contentType.constData());
        curl_slist* headers = curl_slist_append(nullptr, attachment->disposition.constData());
        curl_mime_headers(part, curl_slist_append(headers, "Content-Transfer-Encoding: base64"), 1);
    }
    return mime;
}

QString Smtp(MailJob& job, const MailTransferReport& report)
{
    Easy easy = NewEasy();
    Conversation conversation{&report, job.expectedBytes};
    SetCommon(easy.get(), job, conversation, Connection{"smtp", "smtps", 465, job.smtpHost, job.smtpLogin});
    curl_easy_setopt(easy.get(), CURLOPT_MAIL_FROM, job.mailFrom.constData());
    const List recipients = MakeList(job.recipients);
    curl_easy_setopt(easy.get(), CURLOPT_MAIL_RCPT, recipients.get());
    const List headers = MakeList(job.headers);
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
    const Mime mime = BuildMessage(easy.get(), job);
    curl_easy_setopt(easy.get(), CURLOPT_MIMEPOST, mime.get());
    const CURLcode code = curl_easy_perform(easy.get());
    if (code != CURLE_OK)
        return Explanation(code, job.smtpHost, conversation);
    report.progress(100);
    return {};
}

} // namespace

} // namespace platform

// The module's one entry (MailTransfer.h): the programs resolve it by name once they have
// loaded the module.
extern "C" Q_DECL_EXPORT QString RunMailTransferEntry(platform::MailJob& job,
                                                      const platform::MailTransferReport& report)
{
    using namespace platform;
    // Runs on the sender's own thread, where a throw would end the program.
    try {
        if (job.popBeforeSmtp) {
            const QString failure = PopLogin(job, report);
            if (!failure.isEmpty())
                return failure;
        }
        return Smtp(job, report);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Det var ikke nok minne til å sende eposten.");
    }
}
