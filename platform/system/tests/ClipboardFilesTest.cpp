/*
 * Checks file lists on the clipboard in both directions: what FileListMimeData writes must match,
 * byte for byte, the formats GNOME and KDE file managers read, and FileListFromMimeData must get
 * paths and the cut flag back from it and from hand-made data.
 */
#include "platform/system/ClipboardFiles.h"

#include "platform/files/PathCodec.h"

#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The literal is split because a hex escape takes in every hex digit after it, so the b would join
// \xe5. Neither byte is valid UTF-8 here.
const QString Latin1Name = platform::DecodeFileName("/tmp/bl\xe5"
                                                    "b\xe6r.jpg");

TEST(ClipboardFilesTest, OurListIsReadByEachOtherFormatWithItsMarker)
{
    for (const bool cut : {false, true}) {
        const QStringList paths{"/home/a b/ære.txt", Latin1Name, "/x/100%#?.txt"};
        const std::unique_ptr<QMimeData> data(platform::FileListMimeData(paths, cut));
        // What a GNOME file manager reads.
        QList<QByteArray> gnome = data->data("x-special/gnome-copied-files").split('\n');
        // Taking the verb off leaves only addresses; a trailing newline would show as an extra
        // empty item.
        EXPECT_EQ(gnome.takeFirst(), cut ? "cut" : "copy");
        // The UTF-8 æ gives two escapes, %C3%A6, the Latin-1 byte only %E6.
        EXPECT_EQ(gnome, QList<QByteArray>({"file:///home/a%20b/%C3%A6re.txt", "file:///tmp/bl%E5b%E6r.jpg",
                                            "file:///x/100%25%23%3F.txt"}));
        // What a KDE file manager reads: the uri list and its cut selection.
        EXPECT_EQ(data->data("text/uri-list"), "file:///home/a%20b/%C3%A6re.txt\r\nfile:///tmp/"
                                               "bl%E5b%E6r.jpg\r\nfile:///x/100%25%23%3F.txt\r\n");
        EXPECT_EQ(data->data("application/x-kde-cutselection"), cut ? "1" : "0");
        const std::optional<platform::ClipboardFileList> back = platform::FileListFromMimeData(*data);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->paths, paths);
        EXPECT_EQ(back->cut, cut);
    }
}

TEST(ClipboardFilesTest, ListsOfOtherFileManagersAreRead)
{
    QMimeData gnome;
    // The GNOME format must be enough alone, with no uri list beside it.
    gnome.setData("x-special/gnome-copied-files", "cut\nfile:///a/b%20c\nfile:///d");
    const std::optional<platform::ClipboardFileList> fromGnome = platform::FileListFromMimeData(gnome);
    ASSERT_TRUE(fromGnome);
    EXPECT_TRUE(fromGnome->cut);
    EXPECT_EQ(fromGnome->paths, QStringList({"/a/b c", "/d"}));

    QMimeData kde;
    // Of four lines two are files: the comment and the web address drop out, and localhost counts
    // as this machine.
    kde.setData("text/uri-list",
                "# comment\r\nfile:///k/%C3%B8.png\r\nhttps://example.org/x\r\nfile://localhost/l\r\n");
    kde.setData("application/x-kde-cutselection", "1");
    const std::optional<platform::ClipboardFileList> fromKde = platform::FileListFromMimeData(kde);
    ASSERT_TRUE(fromKde);
    EXPECT_TRUE(fromKde->cut);
    EXPECT_EQ(fromKde->paths, QStringList({"/k/ø.png", "/l"})) << "web addresses are no files";

    QMimeData text;
    text.setText("/just/a/path");
    EXPECT_FALSE(platform::FileListFromMimeData(text));
}

} // namespace
