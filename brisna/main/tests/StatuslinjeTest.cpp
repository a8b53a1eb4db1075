// The status line on its own: a real list of a generated folder, and a window that writes
// down what the line asks of it.
#include "brisna/main/Statuslinje.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/tests/FalskHovedvindu.h"
#include "brisna/main/tests/Brisnastart.h"
#include "controls/filelist/zqFileList.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/TempHome.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brisna::Statuslinje;
using brisna::Tilstand;

struct Statusvindu : brisna_test::FalskHovedvindu, Statuslinje::iVert {
    QWidget* Eier() override { return &eier; }
    zqFileList* AktivListe() override { return &liste; }
    void RedigerMenyStyring() override { ++menystyringer; }

    QWidget eier;
    zqFileList liste{&eier};
    int menystyringer = 0;
};

class StatuslinjeTest : public brisna_test::Brisnagrunn {
protected:
    void SetUp() override
    {
        Brisnagrunn::SetUp();
        const QString mappe = root() + QStringLiteral("/liste");
        filejob_tests::WriteTree(mappe, {{QStringLiteral("a.txt"), "x"},
                                         {QStringLiteral("b.txt"), "yy"},
                                         {QStringLiteral("under/c.txt"), "z"}});
        vindu_.liste.setShowFolders(true);
        vindu_.liste.setPath(mappe + u'/');
        vindu_.eier.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return vindu_.liste.GetCount() == 3; }));
    }

    Statusvindu vindu_;
};

// The counts read the active list the window hands over; the marked count waits for the
// window to show, and the Edit menu follows it.
TEST_F(StatuslinjeTest, TheCountsOfTheActiveListReachTheirFieldsAndTheState)
{
    Statuslinje linje(&vindu_.eier, vindu_, vindu_);
    linje.KatalogInnhold();
    EXPECT_TRUE(linje.lblStatus(3)->text().startsWith(QStringLiteral("2 filer (")));
    EXPECT_TRUE(linje.lblStatus(3)->text().endsWith(QStringLiteral("), 1 mappe.")));
    EXPECT_EQ(Tilstand().AntallFiler, 3);

    vindu_.liste.ListSelect(1);
    const qint32 merket = vindu_.liste.GetSelectedCount();
    ASSERT_GT(merket, 0);
    vindu_.eier.hide();
    linje.Merket();
    EXPECT_EQ(linje.lblStatus(4)->text(), QStringLiteral("0 merket"));
    EXPECT_EQ(vindu_.menystyringer, 0);
    vindu_.eier.show();
    linje.RaderLagtTil();
    EXPECT_TRUE(
        linje.lblStatus(4)->text().startsWith(QString::number(merket) + QStringLiteral(" merket. (")));
    EXPECT_EQ(Tilstand().AntallMerket, merket);
    EXPECT_EQ(vindu_.menystyringer, 1);
}

} // namespace
