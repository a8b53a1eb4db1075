/*
 * Checks that lists of files go to the system clipboard and come back, along with the marks that
 * tell file managers a copy from a cut. The tests share one clipboard, so each puts its own
 * content there first.
 */
#include "brisna/core/modClipboard.h"

#include "platform/files/PathCodec.h"
#include "platform/system/ClipboardFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

const QChar Nul(0);

TEST(ClipboardTest, CopiedFilesPasteBackWithTheirNulsAndCount)
{
    const QStringList stier{"/home/a/ære og blå.txt", platform::DecodeFileName("/home/a/bl\xe5.jpg")};
    ASSERT_TRUE(brisna::ClipboardCopyFiles(stier));
    EXPECT_TRUE(brisna::ClipboardHasFiles());
    // Another file manager sees a copy, not a cut.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data("x-special/gnome-copied-files").startsWith("copy\n"));
    EXPECT_EQ(data->data("application/x-kde-cutselection"), "0");

    // The paste adds to the text it is given. Each path is closed by a NUL, and one more NUL ends
    // the list.
    QString ut = "før";
    EXPECT_EQ(brisna::ClipboardPasteFiles(ut), 2);
    EXPECT_EQ(ut, "før" + stier[0] + Nul + stier[1] + Nul + Nul);
}

TEST(ClipboardTest, TextOnlyGivesNothingAndLeavesTheTextAlone)
{
    QApplication::clipboard()->setText("/home/a/b.txt");
    EXPECT_FALSE(brisna::ClipboardHasFiles());
    QString ut = "uendret";
    EXPECT_EQ(brisna::ClipboardPasteFiles(ut), 0);
    EXPECT_EQ(ut, "uendret");
}

TEST(ClipboardTest, FilesCutInAnotherFileManagerPaste)
{
    auto* data = new QMimeData;
    // The action stands on the first line and the file URLs follow; %C3%A6 is the letter æ in
    // UTF-8.
    data->setData("x-special/gnome-copied-files", "cut\nfile:///home/a/%C3%A6.txt");
    // The clipboard takes ownership of data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    QString ut;
    EXPECT_EQ(brisna::ClipboardPasteFiles(ut), 1);
    EXPECT_EQ(ut, QString("/home/a/æ.txt") + Nul + Nul);
    bool flytt = false;
    // Emptied because a paste adds to the text. The second paste finds the same file, so reading a
    // cut does not use it up.
    ut.clear();
    EXPECT_EQ(brisna::ClipboardPasteFiles(ut, &flytt), 1);
    EXPECT_TRUE(flytt);
}

TEST(ClipboardTest, FilesCutHereCarryTheCutMarkerUntilTheClipboardIsEmptied)
{
    const QString sti = platform::DecodeFileName("/home/a/bl\xe5.jpg");
    ASSERT_TRUE(brisna::ClipboardCopyFiles({sti}, true));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data("x-special/gnome-copied-files").startsWith("cut\n"));
    EXPECT_EQ(data->data("application/x-kde-cutselection"), "1");
    bool flytt = false;
    QString ut;
    EXPECT_EQ(brisna::ClipboardPasteFiles(ut, &flytt), 1);
    EXPECT_TRUE(flytt);
    brisna::ClipboardClear();
    EXPECT_FALSE(brisna::ClipboardHasFiles());
}

} // namespace
