/*
 * Sends real messages through SmtpSender to a test server on this machine and compares what the
 * server received with what was set. The fixture gives each test its own server and a sender that
 * is ready to use, so a test changes only the settings it is about. send() runs an event loop
 * until the sender reports success or failure and returns the signals as an Outcome. The server's
 * messages and its list of events then show what arrived and in which order. Failure texts are
 * compared with the Norwegian sentences the user sees.
 */
#include "platform/mail/SmtpSender.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/mail/MailTransfer.h"
#include "platform/testing/MissingModule.h"
#include "platform/testing/SmtpTestServer.h"
#include "platform/testing/TempHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::SmtpTestServer;

// What a sending reported, in the order it came.
struct Outcome {
    QStringList status;
    QList<int> progress;
    bool succeeded = false;
    QString failure;
    // Tells a sending that failed from one that has not reported anything yet.
    bool finished = false;
};

class SmtpSenderTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        // The base class comes first, since the server's directory is placed with path().
        TempHome::SetUp();
        server_ = std::make_unique<SmtpTestServer>(path("server"));
        const QString failure = server_->start();
        // A fatal failure in SetUp() keeps the test body from running, so no test meets a server
        // that did not start.
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Without this certificate the connection is refused, as UntrustedCertificateIsRefused
        // shows.
        sender_.setTrustedCertificates(server_->certificate());
        sender_.setSmtpHost(server_->smtpHost());
        sender_.setFrom("kari@example.org");
        sender_.setFromDisplayName("Kari Nordmann");
        sender_.setRecipient("ola@example.org");
        sender_.setSubject("Hei");
        sender_.setMessage("Hei på deg.");
        sender_.setUseAuthentication(true);
        sender_.setUsername(SmtpTestServer::kUser);
        sender_.setPassword(SmtpTestServer::kPassword);
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the server is ended before the base class clears up the home it
        // writes in.
        server_.reset();
        TempHome::TearDown();
    }

    // Sends with the current settings of sender_ and waits for the result. It can be called
    // several times in one test, and settings stay in force from one call to the next.
    Outcome send()
    {
        Outcome outcome;
        QEventLoop loop;
        // The loop is the context object of all four connections, so they end when this function
        // returns. A later send() therefore never writes to an Outcome that is gone.
        QObject::connect(&sender_, &platform::SmtpSender::Status, &loop,
                         [&](const QString& line) { outcome.status.append(line); });
        QObject::connect(&sender_, &platform::SmtpSender::Progress, &loop,
                         [&](int percent) { outcome.progress.append(percent); });
        QObject::connect(&sender_, &platform::SmtpSender::SendSuccesful, &loop, [&] {
            outcome.succeeded = outcome.finished = true;
            loop.quit();
        });
        QObject::connect(&sender_, &platform::SmtpSender::SendFailed, &loop, [&](const QString& why) {
            outcome.failure = why;
            outcome.finished = true;
            loop.quit();
        });
        sender_.Send();
        // Settings that cannot be sent are reported from within Send(). A quit() before exec() has
        // no effect, so entering the loop then would wait out the whole minute.
        if (!outcome.finished) {
            // Ends the wait if neither signal comes. The timer is tied to the loop and goes with
            // it when the sending ends sooner.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        EXPECT_TRUE(outcome.finished) << "no outcome within a minute";
        return outcome;
    }

    // The value of the message's header, empty when it has none.
    static QString Header(const QJsonObject& message, const QString& name)
    {
        // Each header is a pair of name and value. The first match counts, and names are compared
        // without regard to case, as mail does.
        for (const QJsonValue& header : message.value("headers").toArray()) {
            if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                return header.toArray().at(1).toString();
        }
        return {};
    }

    // Neither the password nor any base64 form of the login shows in a status line.
    static void ExpectNoLogin(const QStringList& status)
    {
        const QByteArray user = SmtpTestServer::kUser;
        const QByteArray password = SmtpTestServer::kPassword;
        // The second entry is the single token of AUTH PLAIN, a zero byte before the user and
        // another before the password. The last two are the separate answers of AUTH LOGIN. The
        // bare user name is not among them, so a test that needs it hidden must look for it
        // itself.
        const QList<QByteArray> secrets = {password, ('\0' + user + '\0' + password).toBase64(),
                                           user.toBase64(), password.toBase64()};
        for (const QString& line : status) {
            for (const QByteArray& secret : secrets)
                EXPECT_FALSE(line.contains(QString::fromLatin1(secret))) << line.toStdString();
        }
    }

    QString writeAttachment(const QString& name, const QByteArray& bytes) const
    {
        const QString file = path(QStringLiteral("vedlegg/") + name);
        platform::WriteFileAtomically(file, bytes);
        return file;
    }

    static QString Sha256(const QByteArray& bytes)
    {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }

    // Held by pointer so that TearDown() can end the server before the temporary home goes.
    std::unique_ptr<SmtpTestServer> server_;
    platform::SmtpSender sender_;
};

TEST_F(SmtpSenderTest, DeliversHeadersBodyAndAttachmentsOverStartTlsWithLogin)
{
    // The length 7 is given because the literal begins with a zero byte, which would otherwise end
    // it at once. The lone dot on a line is what ends a message in SMTP, so the attachment arrives
    // whole only if it is encoded properly.
    const QByteArray picture = QByteArray(300000, 'x') + QByteArray("\0\xff\r\n.\r\n", 7);
    const QByteArray text("linje 1\r\n.\r\nlinje 3\r\n");
    // A file name in Latin-1 bytes, which must reach the recipient as "blåbær.jpg". The literal is
    // split so that "b" is not read as part of the hexadecimal escape.
    const QString latin1 = writeAttachment(platform::DecodeFileName("bl\xe5"
                                                                    "b\xe6r.jpg"),
                                           picture);
    // The name contains the character that separates attachments. Cut at every ";", the list set
    // below would give three pieces, but two attachments must arrive.
    const QString semicolon = writeAttachment("referat;mai.txt", text);
    sender_.setRecipient("ola@example.org; per@example.org");
    sender_.setRecipientDisplayName("Ola Hansen;Per Ås");
    sender_.setCcRecipient("kopi@example.org");
    sender_.setBccRecipient("skjult@example.org");
    sender_.setReplyToAddress("svar@example.org");
    sender_.setSubject("Sommerferie på Hvaler");
    // The body has a line with a lone dot as well, which must not cut the message short.
    sender_.setMessage("Hei!\nHer er bildene.\n.\nHilsen Kari");
    sender_.setAttachment(latin1 + ";" + semicolon);
    sender_.setPriority(1);
    sender_.setReceipt(true);

    const Outcome outcome = send();
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
    ASSERT_EQ(server_->messageCount(), 1);
    const QJsonObject message = server_->message(0);
    EXPECT_TRUE(message.value("tls").toBool());
    EXPECT_TRUE(message.value("authenticated").toBool());
    EXPECT_EQ(message.value("mail_from").toString(), "kari@example.org");
    // The envelope names everyone who gets the message, in the order To, Cc, Bcc.
    EXPECT_EQ(message.value("rcpt_tos").toVariant().toStringList(),
              QStringList({"ola@example.org", "per@example.org", "kopi@example.org", "skjult@example.org"}));
    EXPECT_EQ(Header(message, "From"), "Kari Nordmann <kari@example.org>");
    EXPECT_EQ(Header(message, "To"), "Ola Hansen <ola@example.org>, Per Ås <per@example.org>");
    EXPECT_EQ(Header(message, "Cc"), "kopi@example.org");
    EXPECT_EQ(Header(message, "Bcc"), "");
    // Header() sees only the parsed headers, so the raw message is searched too: the hidden
    // recipient may appear in the envelope alone.
    EXPECT_FALSE(server_->rawMessage(0).contains("skjult@"));
    EXPECT_EQ(Header(message, "Reply-To"), "svar@example.org");
    EXPECT_EQ(Header(message, "Subject"), "Sommerferie på Hvaler");
    EXPECT_EQ(Header(message, "X-Priority"), "1");
    EXPECT_EQ(Header(message, "Importance"), "High");
    EXPECT_EQ(Header(message, "Disposition-Notification-To"), "\"Kari Nordmann\" <kari@example.org>");
    EXPECT_FALSE(Header(message, "Date").isEmpty());
    EXPECT_EQ(message.value("body_type").toString(), "text/plain");
    // Mail carries line breaks as "\r\n", while the text was set with "\n".
    EXPECT_EQ(message.value("body").toString().replace("\r\n", "\n"),
              "Hei!\nHer er bildene.\n.\nHilsen Kari");

    const QJsonArray attachments = message.value("attachments").toArray();
    // Fatal, because the lines below index into the array.
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0]["filename"].toString(), "blåbær.jpg");
    EXPECT_EQ(attachments[0]["content_type"].toString(), "image/jpeg");
    EXPECT_EQ(attachments[0]["sha256"].toString(), Sha256(picture));
    EXPECT_EQ(attachments[1]["filename"].toString(), "referat;mai.txt");
    EXPECT_EQ(attachments[1]["sha256"].toString(), Sha256(text));

    EXPECT_TRUE(outcome.status.contains("STARTTLS")) << outcome.status.join('\n').toStdString();
    // The list is searched for a whole line, so the server's reply must be shown unchanged.
    EXPECT_TRUE(outcome.status.contains("250 Message accepted for delivery"));
    ExpectNoLogin(outcome.status);
    ASSERT_FALSE(outcome.progress.isEmpty());
    // The transfer stops at 99 while bytes are leaving and reports 100 only once the server has
    // accepted the message.
    EXPECT_EQ(outcome.progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
}

TEST_F(SmtpSenderTest, PriorityAndReceiptBecomeTheirHeaders)
{
    struct Case {
        int priority;
        bool receipt;
        const char* xPriority;
        const char* importance;
    };
    const Case cases[] = {{1, false, "1", "High"}, {3, true, "3", "Normal"}, {5, false, "5", "Low"}};
    for (const Case& c : cases) {
        sender_.setPriority(c.priority);
        sender_.setReceipt(c.receipt);
        // The count before the sending is the index of the message about to arrive, since all
        // three cases use the same server.
        const int index = server_->messageCount();
        ASSERT_TRUE(send().succeeded);
        const QJsonObject message = server_->message(index);
        EXPECT_EQ(Header(message, "X-Priority"), c.xPriority);
        EXPECT_EQ(Header(message, "Importance"), c.importance);
        // The header must be there exactly when a receipt was asked for. The second case turns it
        // on and the third off again, so a value left over from the case before would show.
        EXPECT_EQ(Header(message, "Disposition-Notification-To").isEmpty(), !c.receipt) << c.priority;
    }
}

TEST_F(SmtpSenderTest, HtmlBodyGoesAsHtml)
{
    sender_.setAsHtml(true);
    sender_.setMessage("<p>Hei <b>Ola</b></p>");
    ASSERT_TRUE(send().succeeded);
    EXPECT_EQ(server_->message(0).value("body_type").toString(), "text/html");
    EXPECT_TRUE(server_->message(0).value("body").toString().contains("<b>Ola</b>"));
}

TEST_F(SmtpSenderTest, HundredAttachmentsArriveWhole)
{
    QStringList files;
    // The sizes run from 1000 to 1099 bytes and no two are equal, so a swapped, lost or cut
    // attachment shows in the name and size checks below.
    for (int i = 0; i < 100; ++i)
        files.append(
            writeAttachment(QStringLiteral("fil%1.dat").arg(i), QByteArray(1000 + i, char('a' + i % 26))));
    sender_.setAttachment(files.join(';'));
    const Outcome outcome = send();
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
    const QJsonArray attachments = server_->message(0).value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(attachments[i]["filename"].toString(), QStringLiteral("fil%1.dat").arg(i));
        EXPECT_EQ(attachments[i]["size"].toInt(), 1000 + i);
    }
}

TEST_F(SmtpSenderTest, WrongPasswordFailsWithTheServersReplyAndShowsNoLogin)
{
    sender_.setPassword("Feil-Passord.1");
    const Outcome outcome = send();
    EXPECT_FALSE(outcome.succeeded);
    // The number comes from the server's own reply, which is added to the sentence when the last
    // reply was a refusal.
    EXPECT_TRUE(outcome.failure.contains("535")) << outcome.failure.toStdString();
    EXPECT_EQ(server_->messageCount(), 0);
    ExpectNoLogin(outcome.status);
    // ExpectNoLogin() knows only the correct password, so the wrong one is looked for here.
    for (const QString& line : outcome.status)
        EXPECT_FALSE(line.contains("Feil-Passord")) << line.toStdString();
}

TEST_F(SmtpSenderTest, NoServerFailsWithAReason)
{
    sender_.setSmtpHost("127.0.0.1:1");
    const Outcome outcome = send();
    EXPECT_FALSE(outcome.succeeded);
    // The whole text is compared: no server answered, so no reply is added after the sentence.
    EXPECT_EQ(outcome.failure, "Fikk ikke kontakt med serveren 127.0.0.1:1.");
}

// libcurl comes with the mail module at the first sending: a module that is not there, or is no
// library, fails that sending with the module's name in the reason and in the status, and the
// next sending after it is back goes.
TEST_F(SmtpSenderTest, AMailModuleThatCannotBeLoadedIsNamedAndTheNextSendingGoes)
{
    // Messages delivered so far. It must stand still while the module is missing and grow by one
    // when the module is back.
    int sent = 0;
    for (const auto kind :
         {testing_support::MissingModule::Absent, testing_support::MissingModule::NoLibrary}) {
        {
            // Lives only to the end of the inner block, so the module is in place again for the
            // second sending.
            const testing_support::MissingModule missing(platform::MailModule(), path("modul"), kind);
            const Outcome outcome = send();
            EXPECT_FALSE(outcome.succeeded) << kind;
            EXPECT_TRUE(outcome.failure.startsWith("Modulen mailmodule.so kan ikke lastes: "))
                << outcome.failure.toStdString();
            // The reason must stand in the status list as a line of its own, word for word.
            EXPECT_TRUE(outcome.status.contains(outcome.failure)) << kind;
            EXPECT_EQ(server_->messageCount(), sent);
        }
        EXPECT_TRUE(send().succeeded) << kind;
        EXPECT_EQ(server_->messageCount(), ++sent);
    }
}

TEST_F(SmtpSenderTest, UntrustedCertificateIsRefused)
{
    // With no certificate given, libcurl falls back on its default ones, which do not vouch for
    // the test server.
    sender_.setTrustedCertificates({});
    const Outcome outcome = send();
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.failure.startsWith("Fikk ikke en sikker forbindelse"))
        << outcome.failure.toStdString();
    EXPECT_EQ(server_->messageCount(), 0);
}

TEST_F(SmtpSenderTest, PopLoginComesBeforeTheSending)
{
    sender_.setPopLogin(true);
    sender_.setPop3Host(server_->pop3Host());
    const Outcome outcome = send();
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
    // The order is the point: the POP3 login must be complete before SMTP begins.
    EXPECT_EQ(server_->events(), QStringList({"pop ok", "smtp mail"}));
    EXPECT_TRUE(outcome.status.contains("+OK logged in"));
    ExpectNoLogin(outcome.status);
    // POP3 sends the user name as plain text, which ExpectNoLogin() does not look for.
    for (const QString& line : outcome.status)
        EXPECT_FALSE(line.contains(SmtpTestServer::kUser)) << line.toStdString();

    sender_.setPassword("Feil-Passord.1");
    const Outcome refused = send();
    EXPECT_FALSE(refused.succeeded);
    EXPECT_TRUE(refused.failure.contains("-ERR invalid login")) << refused.failure.toStdString();
    // Only the refusal is added: a failed POP3 login ends the sending before any SMTP connection
    // is made.
    EXPECT_EQ(server_->events(), QStringList({"pop ok", "smtp mail", "pop refused"}));
}

// A server that offers no TLS never receives a login, by SMTP or by POP3 before it: the
// sending fails and says why, in the status list as well. Without a login it may be spoken to
// in the clear.
TEST_F(SmtpSenderTest, ALoginIsNeverSentToAServerWithoutTls)
{
    // A second server beside the fixture's, in a directory of its own.
    SmtpTestServer plain(path("klartekst"), SmtpTestServer::Security::Plain);
    const QString started = plain.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const QString refusal = QStringLiteral("Serveren %1 tilbyr ikke kryptert forbindelse. Brukernavn og "
                                           "passord sendes aldri ukryptert, så ingenting ble sendt.");
    const struct {
        bool smtpLogin;
        bool popLogin;
        // The server named in the failure. With both logins on it is the POP3 server, because that
        // login comes first and its failure ends the sending.
        QString refusedHost;
    } cases[] = {
        {true, false, plain.smtpHost()}, {false, true, plain.pop3Host()}, {true, true, plain.pop3Host()}};
    sender_.setSmtpHost(plain.smtpHost());
    sender_.setPop3Host(plain.pop3Host());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedHost.toStdString());
        sender_.setUseAuthentication(c.smtpLogin);
        sender_.setPopLogin(c.popLogin);
        const Outcome outcome = send();
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.failure, refusal.arg(c.refusedHost));
        EXPECT_TRUE(outcome.status.contains(refusal.arg(c.refusedHost)))
            << outcome.status.join('\n').toStdString();
        ExpectNoLogin(outcome.status);
    }
    // After three attempts the server has recorded neither a login nor a message.
    EXPECT_EQ(plain.events(), QStringList());

    // With no login to guard, TLS is used only if offered, so the same server now gets the message
    // in the clear.
    sender_.setUseAuthentication(false);
    sender_.setPopLogin(false);
    const Outcome outcome = send();
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
    EXPECT_EQ(plain.events(), QStringList{"smtp mail"});
    EXPECT_FALSE(plain.message(0).value("tls").toBool());
    EXPECT_FALSE(plain.message(0).value("authenticated").toBool());
}

TEST_F(SmtpSenderTest, SettingsThatCannotBeSentFailBeforeConnecting)
{
    // One change to otherwise valid settings and the failure it must lead to.
    struct Case {
        std::function<void(platform::SmtpSender&)> change;
        const char* failure;
    };
    // One recipient more than the 100 allowed.
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many.append(QStringLiteral("m%1@example.org").arg(i));
    // The blank list holds no address once it is split. The server name with "/" and "?" matters
    // because the host is put straight into the URL. For a missing attachment only the file name
    // is told, not its path.
    const Case cases[] = {
        {[](platform::SmtpSender& s) { s.setRecipient(" ; "); }, "Eposten har ingen mottaker."},
        {[&](platform::SmtpSender& s) { s.setRecipient(many.join(';')); },
         "Eposten har flere enn 100 mottakere."},
        {[](platform::SmtpSender& s) { s.setRecipient("ola(at)example.org"); },
         "Adressen «ola(at)example.org» er ikke en gyldig epostadresse."},
        {[](platform::SmtpSender& s) { s.setFrom("kari"); },
         "Adressen «kari» er ikke en gyldig epostadresse."},
        {[](platform::SmtpSender& s) { s.setSmtpHost(""); }, "Ingen SMTP-server er oppgitt."},
        {[](platform::SmtpSender& s) { s.setSmtpHost("example.org/x?y"); },
         "«example.org/x?y» er ikke et gyldig servernavn."},
        {[this](platform::SmtpSender& s) { s.setAttachment(path("borte.txt")); },
         "Finner ikke vedlegget «borte.txt»."},
    };
    for (const Case& c : cases) {
        // A new sender for each case, so one bad setting does not carry over to the next.
        platform::SmtpSender sender;
        sender.setSmtpHost(server_->smtpHost());
        sender.setFrom("kari@example.org");
        sender.setRecipient("ola@example.org");
        c.change(sender);
        QString failure;
        QObject::connect(&sender, &platform::SmtpSender::SendFailed,
                         [&](const QString& why) { failure = why; });
        sender.Send();
        // No event loop has run: the signal must have come during Send() itself.
        EXPECT_EQ(failure, QString::fromUtf8(c.failure));
        EXPECT_FALSE(sender.isSending());
    }
    // The server has recorded nothing, so the settings were refused before any mail was begun.
    EXPECT_TRUE(server_->events().isEmpty());
}

TEST_F(SmtpSenderTest, AddressTestCanBeSwitchedOffButNothingHarmfulPasses)
{
    // 0 turns the syntax test off, which lets through a domain without a dot.
    sender_.setEmailAddressValidation(0);
    sender_.setRecipient("ola@lokal");
    ASSERT_TRUE(send().succeeded);
    EXPECT_EQ(server_->message(0).value("rcpt_tos").toVariant().toStringList(), QStringList{"ola@lokal"});

    // Sent as it stands, the line break would end the command and begin a second RCPT TO. It must
    // be refused even with the syntax test off.
    sender_.setRecipient("ola@example.org>\r\nRCPT TO:<spion@example.org");
    const Outcome outcome = send();
    EXPECT_FALSE(outcome.succeeded);
    // The one message is from the sending above.
    EXPECT_EQ(server_->messageCount(), 1);
}

TEST_F(SmtpSenderTest, DestroyingTheSenderStopsASendingUnderWay)
{
    // 20 files of 1 MiB, about 28 million bytes once in base64, so that the sending is still going
    // on when the sender is destroyed.
    QStringList files;
    for (int i = 0; i < 20; ++i)
        files.append(writeAttachment(QStringLiteral("stor%1.bin").arg(i), QByteArray(1 << 20, char(i))));
    // A sender of its own, since the fixture's lives until the test is over and this one has to go
    // in the middle.
    auto sender = std::make_unique<platform::SmtpSender>();
    sender->setTrustedCertificates(server_->certificate());
    sender->setSmtpHost(server_->smtpHost());
    sender->setFrom("kari@example.org");
    sender->setRecipient("ola@example.org");
    sender->setAttachment(files.join(';'));
    sender->setUseAuthentication(true);
    sender->setUsername(SmtpTestServer::kUser);
    sender->setPassword(SmtpTestServer::kPassword);
    sender->Send();
    // Send() returns while the transfer runs on its own thread.
    EXPECT_TRUE(sender->isSending());
    sender.reset();
    // Delivers events still queued from the stopped sending, so that one aimed at the destroyed
    // sender would show up here.
    QCoreApplication::processEvents();
}

} // namespace
