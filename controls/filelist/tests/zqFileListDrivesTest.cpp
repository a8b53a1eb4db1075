/*
 * Checks the listing of the computer itself, which the path "r1" opens, with volume models
 * installed by the tests so that the machine's own drives do not matter. The model has to be
 * installed before the path is set, as the rows are made from it then. The last test uses a model
 * that throws and follows the error into the log file and the message box.
 */
#include "zqFileListTest.h"

#include "platform/ui/Dialogs.h"
#include "platform/text/VbError.h"

#include <QCoreApplication>
#include <QFile>

// The file's own namespace keeps its helpers apart from the other tests of its batch.
namespace zq_file_list_drives_test {

namespace {

using FileListDrives = FileListTest;

platform::Volume MakeVolume(const QString& root, const QString& label, platform::DriveType type,
                            bool mediaPresent = true)
{
    platform::Volume volume;
    volume.root = root;
    volume.label = label;
    volume.type = type;
    volume.mediaPresent = mediaPresent;
    return volume;
}

TEST_F(FileListDrives, TheComputerListsOneRowPerVolume)
{
    const QString stick = subfolder("PINNE");
    const QString disk = subfolder("disk2");
    // Unlike the other two roots this folder is not created, and the volume is marked as having no
    // medium, so the row has to come from the model's data alone.
    const QString cd = folder() + "cdrom";
    platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(
        QList<platform::Volume>{MakeVolume("/", "", platform::DriveType::Fixed),
                                MakeVolume(stick, "PINNE", platform::DriveType::Removable),
                                MakeVolume(disk, "Data", platform::DriveType::Fixed),
                                MakeVolume(cd, "", platform::DriveType::CdRom, false)}));

    zqFileList& list = this->list();
    int changes = 0;
    QObject::connect(&list, &zqFileList::PathChange, [&] { ++changes; });
    list.setPath("r1");

    // One change of path raises the event once, however many drives are listed.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.Path(), "r1");
    // A row reads as the root in brackets, a blank and the label. Without a label the fixed disk
    // ends in the blank, while the CD drive shows its type there.
    EXPECT_EQ(column(0), QStringList({"(/) ", "(" + stick + ") PINNE", "(" + disk + ") Data",
                                      "(" + cd + ") CD-stasjon "}));
    EXPECT_EQ(column(1), QStringList({"Lokal disk", "Flyttbar disk", "Lokal disk", "CD-stasjon"}));
    // Cells without a value hold a single blank, not an empty text.
    for (int c : {2, 3, 4})
        EXPECT_EQ(column(c), QStringList({" ", " ", " ", " "})) << "column " << c;
    EXPECT_EQ(list.rows().tag(0), "/");
    EXPECT_EQ(list.rows().tag(1), stick);
    // The computer is the top of the tree, so its parent is itself.
    EXPECT_EQ(list.GetParentFolder(), "r1");
}

TEST_F(FileListDrives, EachDriveHasItsOwnPicture)
{
    const QString stick = subfolder("PINNE");
    // folder() ends in a slash, and chopped(1) takes it off to give the root the same form as that
    // of a volume.
    platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(
        QList<platform::Volume>{MakeVolume(folder().chopped(1), "", platform::DriveType::Fixed),
                                MakeVolume(stick, "PINNE", platform::DriveType::Removable)}));
    zqFileList& list = this->list();
    list.setPath("r1");
    ASSERT_EQ(list.rows().count(), 2);
    EXPECT_TRUE(hasIcon(0));
    EXPECT_TRUE(hasIcon(1));
    EXPECT_NE(icon(0), icon(1)) << "a hard disk and a removable disk";
}

// A volume model that cannot answer.
class BrokenVolumeModel : public platform::VolumeModel {
public:
    // The number thrown here must come out again in the log, together with its description.
    QList<platform::Volume> volumes() const override { throw platform::VbError(71); }
};

TEST_F(FileListDrives, AFailureIsLoggedWithABox)
{
    platform::VolumeModel::install(std::make_unique<BrokenVolumeModel>());
    // Name and version belong to the whole process, so the old values are kept and put back at the
    // end for the tests that follow.
    const QString name = QCoreApplication::applicationName();
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName("Brisna");
    QCoreApplication::setApplicationVersion("4.2.17");
    // This must exist before the path is set: it answers the box in the user's place and records
    // the title and text checked below.
    platform::ScopedDialogAnswerer answers;

    zqFileList& list = this->list();
    list.setPath("r1");

    // The folder of the log is named after the application, so the name set above decides where it
    // is found.
    const QString log = dataHome() + "/Brisna/ERROR_zqFileList.txt";
    const QStringList lines = QString::fromUtf8(readFile(log)).split("\r\n");
    ASSERT_EQ(lines.size(), 9) << "8 lines and the end of the last";
    EXPECT_TRUE(lines[0].startsWith("*** Feil registrert ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(" på Brisna 4.2.17 ***")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString(60, u'-'));
    EXPECT_EQ(lines.mid(2), QStringList({"Feil nr: 71", "Beskrivelse: Disk not ready", "Modul: zqFileList",
                                         "Prosedyre: General_AddAllDrives", "", "", ""}));
    ASSERT_EQ(answers->questions().size(), 1);
    // The version is padded to fixed places: 4 and 2 take two each, filled with a blank, and 17
    // becomes 0017.
    EXPECT_EQ(answers->questions()[0].title, "En feil har oppstått. Programversion:  4. 2.0017");
    EXPECT_TRUE(answers->questions()[0].text.contains("ERROR_zqFileList.txt"));
    EXPECT_EQ(list.rows().count(), 0);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
}

} // namespace

} // namespace zq_file_list_drives_test
