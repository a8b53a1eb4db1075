/*
 * Makes the tree fail on purpose with a volume model that throws error 71, then reads back the log
 * the tree wrote. Setup gives the application a fixed title and version, because the log's folder
 * and the heading of a record contain them, and teardown puts the old ones back. The tests compare
 * the parsed records with the dialogs asked and the events raised, to tell a quiet failure from
 * one shown to the user.
 */
#include "controls/tree/tests/zqTreeTestFixture.h"

#include "platform/text/VbError.h"

#include <QCoreApplication>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_tree_log_test {

namespace {

// A volume model that cannot answer.
class BrokenVolumeModel : public platform::VolumeModel {
public:
    QList<platform::Volume> volumes() const override { throw platform::VbError(71); }
};

// The tree's log under the host program's title and version.
class zqTreeLog : public zqTreeTesting::TreeTest {
protected:
    void SetUp() override
    {
        zqTreeTesting::TreeTest::SetUp();
        name_ = QCoreApplication::applicationName();
        version_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName("Brisna");
        QCoreApplication::setApplicationVersion("4.2.17");
    }

    void TearDown() override
    {
        QCoreApplication::setApplicationName(name_);
        QCoreApplication::setApplicationVersion(version_);
        zqTreeTesting::TreeTest::TearDown();
    }

    void breakVolumes() { platform::VolumeModel::install(std::make_unique<BrokenVolumeModel>()); }

    QString logFile() const { return dataHome() + "/Brisna/ERROR_zqTree.txt"; }

    // The records of the log, each as its lines after the heading.
    QList<QStringList> records() const
    {
        QList<QStringList> found;
        const QStringList lines = QString::fromUtf8(readFile(logFile())).split("\r\n");
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).startsWith("*** Feil registrert "))
                continue;
            EXPECT_TRUE(lines.at(i).endsWith(" på Brisna 4.2.17 ***")) << lines.at(i).toStdString();
            // A record cut short at the end of the file gives fewer than seven lines here, so it
            // fails the comparison instead of reading past the list.
            found << lines.mid(i + 1, 7);
        }
        return found;
    }

    static QStringList record(const QString& procedure)
    {
        return {QString(60, u'-'),
                "Feil nr: 71",
                "Beskrivelse: Disk not ready",
                "Modul: zqTree",
                "Prosedyre: " + procedure,
                "",
                ""};
    }

private:
    QString name_;
    QString version_;
};

} // namespace

TEST_F(zqTreeLog, AFailureInTheWatchIsLoggedWithoutABoxAndTheWatchGoesOn)
{
    showTree();
    events.clear();
    breakVolumes();

    // Two ticks must leave two records: the first failure may not stop the timer.
    tick();
    tick();
    EXPECT_EQ(records(), (QList<QStringList>{record("tmr1"), record("tmr1")}));
    EXPECT_TRUE(answers->questions().isEmpty());

    // The working model leaves out vol2, so the next tick has a real change to find.
    useVolumes({volume(0, vol1, "Data", platform::DriveType::Fixed)});
    tick();
    EXPECT_EQ(node(vol2), nullptr);
    EXPECT_EQ(events, QStringList{"DriveCountChange"});
}

TEST_F(zqTreeLog, AFailedBuildIsLoggedQuietlyAndAFailedShowWithItsBox)
{
    breakVolumes();
    showTree();

    // One failed show leaves two records, but only the outer one, UserControl_Show, asks a
    // question.
    EXPECT_EQ(records(), (QList<QStringList>{record("General_zFinnDisker"), record("UserControl_Show")}));
    ASSERT_EQ(answers->questions().size(), 1);
    const platform::DialogQuestion box = answers->questions().at(0);
    // The title pads the version's parts: 4.2.17 becomes " 4. 2.0017", with 17 filled up to four
    // digits.
    EXPECT_EQ(box.title, "En feil har oppstått. Programversion:  4. 2.0017");
    EXPECT_EQ(box.style, platform::vbCritical);
    EXPECT_TRUE(box.text.startsWith("Feil nr: 71\r\nBeskrivelse: Disk not ready\r\n\r\nModul: zqTree\r\n"
                                    "Prosedyre: UserControl_Show\r\n\r\n"
                                    "Feilmeldingene over er kopiert til filen ERROR_zqTree.txt,\r\n"))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith("\r\nPå denne måten kan evt. feil utbedres.")) << box.text.toStdString();
}

} // namespace zq_tree_log_test
