#include "brisna/core/frmTooltip.h"
#include "brisna/core/Tilstand.h"

#include "platform/files/PathCodec.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class DravinduTest : public testing_support::TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        brisna::TilstandNullstill();
    }
    void TearDown() override
    {
        brisna::frmTooltip::Lukk();
        TempHome::TearDown();
    }

    // The list the files are dragged from: it keeps the keyboard during the drag.
    QWindow* Kilde()
    {
        kilde_.resize(200, 100);
        kilde_.show();
        kilde_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kilde_));
        return kilde_.windowHandle();
    }

    static QStringList Tekster(const brisna::frmTooltip& vindu)
    {
        QStringList tekster;
        for (const QLabel* etikett : vindu.lblFile())
            tekster << etikett->text();
        return tekster;
    }

    // The colour at the band's bottom line, where it is nearly the mode's own.
    static QColor Band(brisna::frmTooltip& vindu)
    {
        return vindu.grab().toImage().pixelColor(vindu.width() / 2, 14);
    }

    QWidget kilde_;
};

TEST_F(DravinduTest, OneFileGivesTheHintAndItsNameInNormalWeight)
{
    brisna::Tilstand().Filbuffer = {writeFile(QStringLiteral("b\u00e5t.jpg"), "x")};
    brisna::frmTooltip::Vis();
    brisna::frmTooltip* vindu = brisna::frmTooltip::Apent();
    ASSERT_NE(vindu, nullptr);
    EXPECT_EQ(Tekster(*vindu), (QStringList{"       Trykk CTRL for å flytte filer", "       båt.jpg "}));
    for (const QLabel* etikett : vindu->lblFile())
        EXPECT_FALSE(etikett->font().bold());
    EXPECT_FALSE(vindu->isActiveWindow());
}

TEST_F(DravinduTest, SeveralFilesEndWithTheCountInBold)
{
    const QString latin1 = root() + u'/' + platform::DecodeFileName("gr\xf8nn.txt");
    brisna::Tilstand().Filbuffer = {root() + "/a.txt", latin1, root() + "/c.txt", "3 elementer     "};
    brisna::frmTooltip::Vis();
    brisna::frmTooltip& vindu = *brisna::frmTooltip::Apent();
    const QStringList tekster = Tekster(vindu);
    ASSERT_EQ(tekster.size(), 5);
    EXPECT_EQ(tekster[2], "       gr\ufffdnn.txt ");
    EXPECT_EQ(tekster[4], "       3 elementer      ");
    EXPECT_TRUE(vindu.lblFile().last()->font().bold());
    EXPECT_FALSE(vindu.lblFile()[3]->font().bold());
    // The window has the shape of its lines: the short lines leave their right side out.
    const QLabel* kort = vindu.lblFile()[1];
    EXPECT_TRUE(vindu.mask().contains(kort->geometry().center()));
    EXPECT_FALSE(vindu.mask().contains(QPoint(vindu.width() - 2, kort->geometry().center().y())));
}

TEST_F(DravinduTest, CtrlTurnsTheBandRedAndBack)
{
    QWindow* kilde = Kilde();
    brisna::Tilstand().Filbuffer = {root() + "/a.txt"};
    brisna::frmTooltip::Vis();
    brisna::frmTooltip& vindu = *brisna::frmTooltip::Apent();
    QTest::qWait(80);
    EXPECT_TRUE(kilde_.isActiveWindow()) << "the list keeps the focus";
    EXPECT_GT(Band(vindu).blue(), 200);
    EXPECT_LT(Band(vindu).red(), 60);

    QTest::keyPress(kilde, Qt::Key_Control, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindu.Flytt(); }, 1000));
    EXPECT_EQ(vindu.lblFile().first()->text(), "       Flytte filer");
    EXPECT_GT(Band(vindu).red(), 200);
    EXPECT_LT(Band(vindu).blue(), 60);

    QTest::keyRelease(kilde, Qt::Key_Control);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu.Flytt(); }, 1000));
    EXPECT_EQ(vindu.lblFile().first()->text(), "       Trykk CTRL for å flytte filer");
}

TEST_F(DravinduTest, EachDragFadesInAFreshWindow)
{
    brisna::Tilstand().Filbuffer = {root() + "/a.txt"};
    brisna::frmTooltip::Vis();
    QPointer<brisna::frmTooltip> forste = brisna::frmTooltip::Apent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return forste->Fadeniva() == 200; }, 3000));
    EXPECT_NEAR(forste->windowOpacity(), 200 / 255.0, 0.01);
    brisna::frmTooltip::Lukk();
    EXPECT_TRUE(forste.isNull());
    EXPECT_EQ(brisna::frmTooltip::Apent(), nullptr);

    brisna::frmTooltip::Vis();
    brisna::frmTooltip* andre = brisna::frmTooltip::Apent();
    ASSERT_NE(andre, nullptr);
    EXPECT_LE(andre->Fadeniva(), 10);
    EXPECT_LT(andre->windowOpacity(), 0.1);
}

} // namespace

namespace {

// The window takes the shape of its lines, and its outline is drawn on that shape's edge: the
// hint's last letter stays left of the outline's column, as the names keep a blank there.
TEST_F(DravinduTest, TheHintEndsInsideTheOutline)
{
    brisna::Tilstand().Filbuffer = {writeFile(QStringLiteral("a.txt"), "x")};
    brisna::frmTooltip::Vis();
    brisna::frmTooltip& vindu = *brisna::frmTooltip::Apent();
    const QLabel* hint = vindu.lblFile().first();
    const QFontMetricsF mal(hint->font());
    const qreal slutt = hint->x() + hint->contentsRect().left() + mal.horizontalAdvance(hint->text());
    // The column after the last letter's and the outline's column after it lie in the shape.
    const QPoint kant(int(std::ceil(slutt)) + 1, hint->geometry().center().y());
    EXPECT_TRUE(vindu.mask().contains(kant)) << "the text ends at " << slutt;
}

} // namespace
