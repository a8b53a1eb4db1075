// Folder sizes summed by the area on its own: a real list of a generated folder, the button
// and the progress bar it works with, and a window that only counts the column fits.
#include "brisna/main/Mappesummering.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modZQFunk.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "controls/filelist/zqFileList.h"
#include "controls/zqProgress.h"
#include "controls/zqTButton.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::Mappesummering;
using brisna::Tilstand;

// The list is a member with no parent widget, so it is a window of its own and can be shown
// without a main window.
struct HovedMedListe : brisna_test::FalskHovedvindu {
    zqFileList liste;
    zqFileList* AktivListe() override { return &liste; }
};

struct TellendeVert : Mappesummering::iVert {
    int tilpasninger = 0;
    void Kolonnetilpasning() override { ++tilpasninger; }
};

class MappesummeringTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The summing reads and leaves values in the shared state, such as SeekPagar checked at
        // the end, so each test begins with it cleared.
        brisna::TilstandNullstill();
    }

    // The type and size columns of the row of the path.
    static QStringList Kolonner(zqFileList& liste, const QString& sti)
    {
        // Rows count from 1 to GetCount, and column 0 read with true gives the full path. An
        // unknown path gives an empty list, which the check for two columns catches.
        for (qint32 i = 1; i <= liste.GetCount(); ++i)
            if (liste.GetItem(0, i, true) == sti)
                return {liste.GetItem(1, i), liste.GetItem(2, i)};
        return {};
    }
};

TEST_F(MappesummeringTest, EachFolderRowTakesTheSizeAndCountsOfAllBelowIt)
{
    const QString tre = root() + QStringLiteral("/tre");
    const QString latin1 = tre + u'/' + platform::DecodeFileName("bl\xe5");
    // A name that ends in a slash makes an empty folder. The folder with the Latin-1 name holds
    // one file directly and one a level down, so its sum has to go through the subfolder.
    filejob_tests::WriteTree(tre, {{QStringLiteral("a.txt"), "x"},
                                   {platform::DecodeFileName("bl\xe5/1.txt"), "11"},
                                   {platform::DecodeFileName("bl\xe5/under/2.txt"), QByteArray(2048, '2')},
                                   {QStringLiteral("tom/"), ""}});
    HovedMedListe hoved;
    hoved.liste.setShowFolders(true);
    hoved.liste.setPath(tre + u'/');
    hoved.liste.show();
    // Three rows are expected: a.txt and the two folders.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hoved.liste.GetCount() == 3; }));
    // Taken before the summing, to be compared with the same row afterwards.
    const QStringList filFor = Kolonner(hoved.liste, tre + QStringLiteral("/a.txt"));
    zqTButton knapp;
    zqProgress fremdrift;
    TellendeVert vert;

    // The sums are checked as soon as the call returns, with no waiting, so all the work must be
    // done within it.
    Mappesummering(hoved, vert, &knapp, &fremdrift).SummerMapper();

    // The first folder holds 2 + 2048 = 2050 bytes, and 2050 / 1024 is 2,00 with two decimals. Its
    // subfolder and the two files give the counts. The empty folder has a size but no counts.
    const struct {
        QString mappe;
        QString innhold;
        QString storrelse;
    } tilfeller[] = {
        {latin1, QStringLiteral(" [1 mappe, 2 filer]"), QStringLiteral("2,00 kb.")},
        {tre + QStringLiteral("/tom"), QString(), QStringLiteral("0,00 kb.")},
    };
    for (const auto& t : tilfeller) {
        const QStringList kolonner = Kolonner(hoved.liste, t.mappe);
        ASSERT_EQ(kolonner.size(), 2) << t.mappe.toStdString();
        EXPECT_EQ(kolonner[0], brisna::GetFileTypeName(t.mappe) + t.innhold) << t.mappe.toStdString();
        // The size is padded on the left to 16 characters: "2,00 kb." has 8, so 8 spaces come
        // before it.
        EXPECT_EQ(kolonner[1], t.storrelse.rightJustified(16, u' ')) << t.mappe.toStdString();
    }
    EXPECT_EQ(Kolonner(hoved.liste, tre + QStringLiteral("/a.txt")), filFor) << "a file row keeps its texts";
    // The columns are fitted once for the whole run, not once for each of the two folders.
    EXPECT_EQ(vert.tilpasninger, 1);
    // When the work is over the button can be pressed again, the bar is gone and the state no
    // longer says that a search is running.
    EXPECT_TRUE(knapp.isEnabled());
    EXPECT_TRUE(fremdrift.isHidden());
    EXPECT_FALSE(Tilstand().SeekPagar);
}

} // namespace
