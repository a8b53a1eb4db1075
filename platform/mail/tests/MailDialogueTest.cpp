/*
 * Plays mail conversations into a MailDialogue and checks which lines it hands back for showing:
 * the login must be gone, and what follows it must be there. Shown() feeds the lines of one
 * Conversation, in order, to a single dialogue, because whether a line is hidden depends on the
 * lines before it. The parameterized test runs this over SMTP and POP3 logins. A separate test
 * covers lines cut in two between calls and the last reply that is kept. No server takes part.
 */
#include "platform/mail/MailDialogue.h"

#include <gtest/gtest.h>

namespace {

// One side's line of a conversation: true for what the client sends.
struct Line {
    bool sent;
    const char* text;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The test reads the last two lines, which must therefore exist and come after the
// login.
struct Conversation {
    const char* name;
    std::vector<Line> lines;
    QStringList secrets;
};

QStringList Shown(const Conversation& conversation, platform::MailDialogue& dialogue)
{
    QStringList shown;
    for (const Line& line : conversation.lines) {
        // The table leaves out line endings. They are added here because the dialogue holds a line
        // back until its end has arrived.
        const QByteArray bytes = QByteArray(line.text) + "\r\n";
        shown += line.sent ? dialogue.sent(bytes) : dialogue.received(bytes);
    }
    return shown;
}

class MailDialogueTest : public ::testing::TestWithParam<Conversation> {};

TEST_P(MailDialogueTest, ShowsTheConversationWithoutTheLogin)
{
    platform::MailDialogue dialogue;
    const QStringList shown = Shown(GetParam(), dialogue);
    for (const QString& secret : GetParam().secrets) {
        // A search within the line, so a secret inside a longer line, such as one after "AUTH
        // PLAIN ", is found as well.
        for (const QString& line : shown)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
    // What follows the login is shown again.
    EXPECT_TRUE(shown.contains(GetParam().lines.back().text)) << shown.join(" | ").toStdString();
    // The last two lines are one sent and one received, so both directions must be open again. In
    // the Login case they are QUIT and 221 Bye after a 535, so a refused login must end the hiding
    // just as an accepted one does.
    EXPECT_TRUE(shown.contains(GetParam().lines[GetParam().lines.size() - 2].text));
}

// user "postbud", password "Hemmelig-Pass.9"
INSTANTIATE_TEST_SUITE_P(
    Logins, MailDialogueTest,
    ::testing::Values(Conversation{"PlainAfterChallenge",
                                   {{false, "250 AUTH LOGIN PLAIN"},
                                    {true, "AUTH PLAIN"},
                                    {false, "334 "},
                                    {true, "AHBvc3RidWQASGVtbWVsaWctUGFzcy45"},
                                    {false, "235 2.7.0 Authentication successful"},
                                    {true, "MAIL FROM:<kari@example.org>"},
                                    {false, "250 OK"}},
                                   {"AHBvc3RidWQASGVtbWVsaWctUGFzcy45", "Hemmelig-Pass.9"}},
                      Conversation{"PlainInitialResponse",
                                   {{true, "AUTH PLAIN AHBvc3RidWQASGVtbWVsaWctUGFzcy45"},
                                    {false, "235 2.7.0 Authentication successful"},
                                    {true, "MAIL FROM:<kari@example.org>"},
                                    {false, "250 OK"}},
                                   {"AHBvc3RidWQASGVtbWVsaWctUGFzcy45"}},
                      Conversation{"Login",
                                   {{true, "AUTH LOGIN"},
                                    {false, "334 VXNlcm5hbWU6"},
                                    {true, "cG9zdGJ1ZA=="},
                                    {false, "334 UGFzc3dvcmQ6"},
                                    {true, "SGVtbWVsaWctUGFzcy45"},
                                    {false, "535 5.7.8 Authentication credentials invalid"},
                                    {true, "QUIT"},
                                    {false, "221 Bye"}},
                                   {"cG9zdGJ1ZA==", "SGVtbWVsaWctUGFzcy45"}},
                      Conversation{"Pop3",
                                   {{false, "+OK POP3 ready"},
                                    {true, "USER postbud"},
                                    {false, "+OK"},
                                    {true, "PASS Hemmelig-Pass.9"},
                                    {false, "+OK logged in"},
                                    {true, "LIST"},
                                    {false, "+OK 0 messages"}},
                                   {"postbud", "Hemmelig-Pass.9"}}),
    [](const ::testing::TestParamInfo<Conversation>& info) { return std::string(info.param.name); });

TEST(MailDialogue, KeepsTheLastReplyAndJoinsLinesSplitAcrossCalls)
{
    platform::MailDialogue dialogue;
    // One whole line and the start of another: only the whole one comes back, and "250-AUTH PL"
    // waits for the rest.
    EXPECT_TRUE(dialogue.received("250-localhost\r\n250-AUTH PL").size() == 1);
    EXPECT_EQ(dialogue.received("AIN\r\n"), QStringList{"250-AUTH PLAIN"});
    dialogue.sent("AUTH PLAIN\r\n");
    // The line after AUTH PLAIN is hidden even though no 334 reply came between them.
    EXPECT_TRUE(dialogue.sent("AHBvc3Q=\r\n").isEmpty());
    dialogue.received("535 5.7.8 Authentication credentials invalid\r\n");
    // The reply is kept without its line ending, ready to be put into a failure text.
    EXPECT_EQ(dialogue.lastReply(), QStringLiteral("535 5.7.8 Authentication credentials invalid"));
}

} // namespace
