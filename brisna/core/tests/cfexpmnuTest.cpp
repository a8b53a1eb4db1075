/*
 * Tests the context menu for a file or folder: where it opens, what it offers, and what its
 * actions do to the disk, the clipboard and the desktop. The fixture swaps the desktop and the
 * volume model for fakes, so a launch is only recorded and the test decides which folders count as
 * volume roots. Most checks go through one helper that opens the menu for a path, triggers an item
 * by its object name and tells whether it was enabled. Dialog answers must be queued before the
 * item is triggered.
 */
#include "brisna/core/cfexpmnu.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmInputBox.h"
#include "platform/testing/OffscreenNotices.h"

#include "platform/files/PathCodec.h"
#include "platform/files/Volumes.h"
#include "platform/system/ClipboardFiles.h"
#include "platform/system/Desktop.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class HandlingsmenyTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
        auto desktop = std::make_unique<platform::FakeDesktop>();
        // The default viewer for plain text, which "Open" is expected to start; %f is the place
        // for the file's path.
        platform::DesktopEntry viser;
        viser.id = "viewer.desktop";
        viser.exec = "viewer %f";
        desktop->setDefault("text/plain", viser);
        // Borrowed: the service owns the fake after the install below, and the pointer is valid
        // until TearDown restores the previous desktop.
        desktop_ = desktop.get();
        forrigeDesktop_ = platform::Desktop::install(std::move(desktop));
        platform::Volume rot;
        rot.root = "/";
        // The temporary home is declared a volume of its own beside "/", so root() can serve as a
        // volume root in the tests.
        platform::Volume mappe;
        mappe.root = root();
        forrigeVolumer_ =
            platform::VolumeModel::install(std::make_unique<platform::FakeVolumeModel>(QList{rot, mappe}));
        vindu_.resize(400, 300);
        vindu_.show();
    }
    void TearDown() override
    {
        // Both services are put back before the home is removed, in the reverse order of their
        // installation.
        platform::VolumeModel::install(std::move(forrigeVolumer_));
        platform::Desktop::install(std::move(forrigeDesktop_));
        TempHome::TearDown();
    }

    // Shows the menu of the path and chooses the item; false when it is disabled.
    bool Velg(const QString& sti, const QString& valg)
    {
        // A QPointer turns null by itself if the menu is deleted, where a plain pointer would
        // dangle.
        QPointer<QMenu> meny = brisna::DoExplorerMenu(&vindu_, sti, 20, 30);
        EXPECT_TRUE(meny && meny->isVisible());
        auto* handling = meny->findChild<QAction*>(valg);
        EXPECT_NE(handling, nullptr) << valg.toStdString();
        // Noted before the trigger, since the action may rename or delete the very file the menu
        // was opened for.
        const bool kan = handling && handling->isEnabled();
        if (kan)
            handling->trigger();
        meny->close();
        return kan;
    }

    QWidget vindu_;
    platform::FakeDesktop* desktop_ = nullptr;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;

private:
    std::unique_ptr<platform::Desktop> forrigeDesktop_;
    std::unique_ptr<platform::VolumeModel> forrigeVolumer_;
};

TEST_F(HandlingsmenyTest, TheMenuOpensAtThePointAndOpensTheFile)
{
    const QString fil = writeFile("a b.txt", "x");
    QPointer<QMenu> meny = brisna::DoExplorerMenu(&vindu_, fil, 20, 30);
    ASSERT_TRUE(meny);
    // The point is given in the window's coordinates, while a menu's position is in screen
    // coordinates.
    EXPECT_EQ(meny->pos(), vindu_.mapToGlobal(QPoint(20, 30)));
    QStringList navn;
    for (const QAction* a : meny->actions()) {
        if (!a->isSeparator())
            navn << a->objectName();
    }
    EXPECT_EQ(navn, QStringList({"mnuApne", "mnuApneMed", "mnuKlippUt", "mnuKopier", "mnuSlett",
                                 "mnuGiNyttNavn", "mnuEgenskaper"}));
    // Closed by hand, because Velg opens a menu of its own for the same file.
    meny->close();
    ASSERT_TRUE(Velg(fil, "mnuApne"));
    ASSERT_EQ(desktop_->launches().size(), 1);
    // The path holds a blank and must still arrive as a single argument in place of %f.
    EXPECT_EQ(desktop_->launches().first().arguments, QStringList({"viewer", fil}));
}

TEST_F(HandlingsmenyTest, CutAndCopyPutTheFileOnTheClipboardWithTheirMarker)
{
    const QString fil = writeFile(platform::DecodeFileName("bl\xe5.txt"), "x");
    ASSERT_TRUE(Velg(fil, "mnuKlippUt"));
    // Cut and copy put the same path on the clipboard; the cut flag alone tells them apart, so the
    // copy must clear it.
    EXPECT_EQ(platform::ReadClipboardFiles()->paths, QStringList{fil});
    EXPECT_TRUE(platform::ReadClipboardFiles()->cut);
    ASSERT_TRUE(Velg(fil, "mnuKopier"));
    EXPECT_FALSE(platform::ReadClipboardFiles()->cut);
}

TEST_F(HandlingsmenyTest, RenameAsksForTheNameAndDeleteGoesToTheTrash)
{
    const QString fil = writeFile("gammel.txt", "x");
    answerer->answerExec([](QDialog& dialog) {
        // A cast to a reference throws if another dialog turns up, so the wrong dialog fails the
        // test at once.
        auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
        boks.txtInput()->setText("ny.txt");
        boks.cmdOk()->click();
    });
    ASSERT_TRUE(Velg(fil, "mnuGiNyttNavn"));
    EXPECT_FALSE(QFile::exists(fil));
    EXPECT_TRUE(QFile::exists(root() + "/ny.txt"));

    answerer->answerExec(platform::vbYes);
    ASSERT_TRUE(Velg(root() + "/ny.txt", "mnuSlett"));
    EXPECT_FALSE(QFile::exists(root() + "/ny.txt"));
    // The file is looked for in the trash of the temporary home, which shows that it was moved and
    // not erased.
    EXPECT_TRUE(QFile::exists(dataHome() + "/Trash/files/ny.txt"));
}

TEST_F(HandlingsmenyTest, AVolumeRootCannotBeCutDeletedOrRenamedAndFailuresShowNothing)
{
    EXPECT_FALSE(Velg(root(), "mnuKlippUt"));
    EXPECT_FALSE(Velg(root(), "mnuSlett"));
    EXPECT_FALSE(Velg(root(), "mnuGiNyttNavn"));
    // The path does not exist, yet the properties item is enabled and can be chosen; the failure
    // must pass without a message, as the empty list of questions shows.
    EXPECT_TRUE(Velg(root() + "/borte.txt", "mnuEgenskaper"));
    EXPECT_TRUE(answerer->questions().isEmpty());
}

} // namespace
