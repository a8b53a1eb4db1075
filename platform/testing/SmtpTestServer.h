/*
 * Runs an SMTP server and a POP3 login server in one Python child process and lets a test look at
 * what they received. start() has to succeed before the host names can be used: it makes the
 * certificate, writes the script out, launches it and reads both ports from its first line of
 * output. After that the script leaves messages and events as files in the folder, and the reading
 * methods look there afresh on each call. The destructor ends the process but leaves the files.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

// A real mail server on 127.0.0.1 for the mail tests and benchmarks: Debian's aiosmtpd run by
// /usr/bin/python3 (the python3 first on PATH may lack it), STARTTLS with a throw-away
// certificate made here by openssl, and a login required. Beside it a small POP3 server that
// only checks a login, after STLS. A plain server offers neither STARTTLS nor STLS, takes a
// message without a login and still takes a login if one is sent: the events tell of every
// login it received. Each message is kept in the folder as raw bytes (msg-N.eml) and as a
// summary parsed by Python's e-mail package (msg-N.json: envelope, headers, body, attachments
// with size and SHA-256).
class SmtpTestServer {
public:
    static constexpr const char* kUser = "postbud";
    static constexpr const char* kPassword = "Hemmelig-Pass.9";

    // Plain changes only the script's last argument. The certificate is made in both cases, since
    // the script loads it whichever kind it runs.
    enum class Security { Tls, Plain };

    // The script numbers messages from 0 and appends to its event log, so each server needs a
    // folder without files from an earlier one; otherwise messageCount() would count those too.
    explicit SmtpTestServer(const QString& folder, Security security = Security::Tls)
        : folder_(folder), security_(security)
    {
        QDir().mkpath(folder);
    }
    ~SmtpTestServer()
    {
        // The script's loop runs until it is stopped from outside, so the process is killed first.
        // The wait then reaps it, for five seconds at most.
        server_.kill();
        server_.waitForFinished(5000);
    }

    // Empty on success, else what went wrong. Without summaries the server only keeps the raw
    // messages (a benchmark times the sending, not Python's parsing).
    QString start(bool summaries = true)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-days", "2", "-subj", "/CN=localhost", "-addext",
                       "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", file("key.pem"), "-out",
                       certificate()});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return QStringLiteral("openssl: ") + QString::fromUtf8(openssl.readAllStandardError());
        QFile script(file("server.py"));
        if (!script.open(QIODevice::WriteOnly) || script.write(kScript) < 0)
            return QStringLiteral("cannot write the server script");
        // Closed first so that the buffered text is in the file before Python opens it.
        script.close();
        // Python's errors go to the test's own error output, where a traceback can be seen;
        // standard output stays separate and carries the port report.
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The order is that of sys.argv[1:8] in the script, so the two must change together.
        server_.start(QStringLiteral("/usr/bin/python3"),
                      {file("server.py"), folder_, certificate(), file("key.pem"), kUser, kPassword,
                       summaries ? "summaries" : "raw", security_ == Security::Tls ? "tls" : "plain"});
        if (!server_.waitForStarted(10000))
            return QStringLiteral("/usr/bin/python3 did not start");
        // A started process is not yet a ready one: the script prints its line after both sockets
        // listen, so a client may connect as soon as start() returns. The 20 seconds apply to each
        // wait for output, and a process that ends early also leads to the error.
        while (!server_.canReadLine()) {
            if (!server_.waitForReadyRead(20000))
                return QStringLiteral("the server did not report its ports");
        }
        // SMTP comes first, then POP3: a report of "40001 40002" gives smtpPort_ 40001 and
        // pop3Port_ 40002. The system picks both, as the script binds to port 0, so servers
        // running side by side do not clash.
        const QStringList ports = QString::fromUtf8(server_.readLine()).trimmed().split(u' ');
        if (ports.size() != 2)
            return QStringLiteral("unexpected report from the server");
        smtpPort_ = ports[0];
        pop3Port_ = ports[1];
        return {};
    }

    QString smtpHost() const { return QStringLiteral("127.0.0.1:") + smtpPort_; }
    QString pop3Host() const { return QStringLiteral("127.0.0.1:") + pop3Port_; }
    QString certificate() const { return file("cert.pem"); }

    // Summaries of the messages received, in order of arrival.
    int messageCount() const
    {
        // Summaries are counted, not .eml files, because the script writes each one under a .tmp
        // name and renames it when complete. A message that is counted can therefore be read
        // whole, its .eml included.
        return static_cast<int>(QDir(folder_).entryList({"msg-*.json"}, QDir::Files).size());
    }
    // Index 0 is the first message. A summary that is not there reads as an empty object; after
    // start(false) the object holds just "size", the raw byte count.
    QJsonObject message(int index) const
    {
        QFile summary(file(QStringLiteral("msg-%1.json").arg(index)));
        summary.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(summary.readAll()).object();
    }
    QByteArray rawMessage(int index) const
    {
        QFile raw(file(QStringLiteral("msg-%1.eml").arg(index)));
        raw.open(QIODevice::ReadOnly);
        return raw.readAll();
    }
    // What happened on the servers, one line each: "pop ok", "pop refused", "smtp mail", and
    // "smtp login in clear" or "pop login in clear" for a login received without TLS.
    QStringList events() const
    {
        // The script creates the log with its first event, so without a file the list is empty.
        // The last line's newline would leave an empty entry at the end, hence SkipEmptyParts.
        QFile log(file("events.log"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString file(const QString& name) const { return folder_ + u'/' + name; }

    // A raw string, so that quotes and backslashes reach Python unchanged. Both servers share one
    // event loop, so their events land in one log in the order handled. A login in clear is noted
    // before the credentials are checked, so even a refused one shows; POP3 notes it for USER and
    // for PASS, so one good login in clear gives "pop login in clear" twice and then "pop ok".
    // After STLS the upgrading flag holds the parser until the handshake is over, and the empty
    // data_received() call then handles the buffered lines.
    static constexpr const char* kScript = R"PY(
import asyncio, email, hashlib, json, logging, os, ssl, sys
from email import policy
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

folder, cert, key, user, password, kept, security = sys.argv[1:8]
tls = security == 'tls'
# aiosmtpd logs a warning about its own use of a deprecated session field on every login.
logging.getLogger('mail.log').setLevel(logging.ERROR)

def event(text):
    with open(os.path.join(folder, 'events.log'), 'a') as log:
        log.write(text + '\n')

class Handler:
    def __init__(self):
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, options):
        event('smtp mail')
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        name = os.path.join(folder, 'msg-%d' % self.count)
        self.count += 1
        with open(name + '.eml', 'wb') as out:
            out.write(raw)
        if kept == 'raw':
            with open(name + '.tmp', 'w') as out:
                json.dump({'size': len(raw)}, out)
            os.rename(name + '.tmp', name + '.json')
            return '250 Message accepted for delivery'
        message = email.message_from_bytes(raw, policy=policy.default)
        body = message.get_body(preferencelist=('plain', 'html'))
        summary = {
            'mail_from': envelope.mail_from,
            'rcpt_tos': envelope.rcpt_tos,
            'tls': session.ssl is not None,
            'authenticated': bool(session.authenticated),
            'headers': [[k, str(v)] for k, v in message.items()],
            'body': body.get_content() if body is not None else None,
            'body_type': body.get_content_type() if body is not None else None,
            'attachments': [],
        }
        for part in message.iter_attachments():
            data = part.get_payload(decode=True) or b''
            summary['attachments'].append({
                'filename': part.get_filename(),
                'content_type': part.get_content_type(),
                'size': len(data),
                'sha256': hashlib.sha256(data).hexdigest(),
            })
        with open(name + '.tmp', 'w') as out:
            json.dump(summary, out)
        os.rename(name + '.tmp', name + '.json')
        return '250 Message accepted for delivery'

def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == user.encode() \
        and auth_data.password == password.encode()
    return AuthResult(success=ok, handled=False)

class Smtp(SMTP):
    async def smtp_AUTH(self, arg):
        if self.session.ssl is None:
            event('smtp login in clear')
        return await super().smtp_AUTH(arg)

class Pop3(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport, self.buffer, self.user = transport, b'', None
        self.secure = self.upgrading = False
        transport.write(b'+OK POP3 ready\r\n')

    # Lines that arrive while TLS starts wait for it: the old transport would answer them in
    # the clear.
    async def start_tls(self):
        loop = asyncio.get_running_loop()
        self.transport = await loop.start_tls(self.transport, self, context, server_side=True)
        self.secure, self.upgrading = True, False
        self.data_received(b'')

    def data_received(self, data):
        self.buffer += data
        while not self.upgrading and b'\r\n' in self.buffer:
            line, self.buffer = self.buffer.split(b'\r\n', 1)
            self.command(line.decode('utf-8', 'replace'))

    def command(self, line):
        verb, _, argument = line.partition(' ')
        verb = verb.upper()
        write = self.transport.write
        offers_tls = tls and not self.secure
        if verb in ('USER', 'PASS') and not self.secure:
            event('pop login in clear')
        if verb == 'CAPA':
            write(b'+OK\r\nUSER\r\n' + (b'STLS\r\n' if offers_tls else b'') + b'.\r\n')
        elif verb == 'STLS' and offers_tls:
            write(b'+OK begin TLS\r\n')
            self.upgrading = True
            self.transport.pause_reading()
            asyncio.ensure_future(self.start_tls())
        elif verb == 'USER':
            self.user = argument
            write(b'+OK\r\n')
        elif verb == 'PASS':
            if self.user == user and argument == password:
                event('pop ok')
                write(b'+OK logged in\r\n')
            else:
                event('pop refused')
                write(b'-ERR invalid login\r\n')
        elif verb == 'LIST':
            write(b'+OK 0 messages\r\n.\r\n')
        elif verb == 'STAT':
            write(b'+OK 0 0\r\n')
        elif verb == 'QUIT':
            write(b'+OK bye\r\n')
            self.transport.close()
        else:
            write(b'-ERR unknown command\r\n')

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
handler = Handler()

def smtp():
    if not tls:
        return Smtp(handler, hostname='localhost', auth_required=False, auth_require_tls=False,
                    authenticator=authenticator, data_size_limit=200_000_000)
    return Smtp(handler, hostname='localhost', tls_context=context, require_starttls=True,
                auth_required=True, auth_require_tls=True, authenticator=authenticator,
                data_size_limit=200_000_000)

loop = asyncio.new_event_loop()
asyncio.set_event_loop(loop)
smtp_server = loop.run_until_complete(loop.create_server(smtp, '127.0.0.1', 0))
pop_server = loop.run_until_complete(loop.create_server(Pop3, '127.0.0.1', 0))
print(smtp_server.sockets[0].getsockname()[1], pop_server.sockets[0].getsockname()[1], flush=True)
loop.run_forever()
)PY";

    QString folder_;
    Security security_;
    QProcess server_;
    // Both ports stay empty until start() has read the report.
    QString smtpPort_;
    QString pop3Port_;
};

} // namespace testing_support
