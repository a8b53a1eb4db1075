/*
 * Starts the built Holtra program twice as real processes and checks that the second ends normally
 * with code 0 while the first runs on. The second start has to wait until the first one's socket
 * is seen in the runtime folder; sooner, both could take themselves for the first.
 */
#include "platform/system/Process.h"
#include "platform/testing/TempHome.h"

#include <QDir>
#include <QProcess>
#include <QTest>

class EnInstans : public testing_support::TempHome {
protected:
    static QString Program() { return platform::SuiteProgramPath(QStringLiteral("Holtra")); }

    // The running instance listens on a socket in the session's runtime folder.
    static bool Lytter()
    {
        // Sockets are listed under QDir::System; a filter for plain files would pass them over.
        return !QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                    .entryList({QStringLiteral("Holtra-*")}, QDir::System)
                    .isEmpty();
    }

    void Start(QProcess& prosess) const
    {
        // Both processes inherit the test's environment, and with it the same XDG_RUNTIME_DIR
        // where they find each other.
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        miljo.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        prosess.setProcessEnvironment(miljo);
        prosess.start(Program(), {});
    }
};

TEST_F(EnInstans, ASecondStartHandsOverToTheFirstAndEnds)
{
    ASSERT_TRUE(QFileInfo::exists(Program())) << "Holtra is not built: " << Program().toStdString();
    QProcess forste;
    Start(forste);
    ASSERT_TRUE(forste.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lytter(); }, 20000)) << "the first instance never listened";

    QProcess andre;
    Start(andre);
    ASSERT_TRUE(andre.waitForFinished(20000)) << "the second instance kept running";
    EXPECT_EQ(andre.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(andre.exitCode(), 0);
    EXPECT_EQ(forste.state(), QProcess::Running) << "the first instance still runs";

    forste.terminate();
    // The first instance is asked to end and then forced, so it does not outlive the test.
    if (!forste.waitForFinished(10000))
        forste.kill();
}
