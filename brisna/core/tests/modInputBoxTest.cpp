#include "brisna/core/modInputBox.h"
#include "platform/testing/OffscreenNotices.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/frmInputBox.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InputBoxTest : public testing::Test {
protected:
    void SetUp() override { brisna::TilstandNullstill(); }

    // Shows the box with the prompt "Navn:", the default "Standard" and the place -1, -1,
    // and lets `arbeid` work it as the user would.
    QString Spor(std::function<void(brisna::frmInputBox&)> arbeid, const QString& tittel = "Tittel")
    {
        answerer->answerExec([arbeid](QDialog& dialog) {
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            boks.show();
            arbeid(boks);
        });
        return brisna::VisInputBox("Navn:", tittel, "Standard", venstre, topp);
    }

    int venstre = -1;
    int topp = -1;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(InputBoxTest, OkGivesTheFieldAndTheDefaultStandsSelected)
{
    bool valgt = false;
    EXPECT_EQ(Spor([&](brisna::frmInputBox& boks) {
                  valgt = boks.txtInput()->selectedText() == "Standard";
                  EXPECT_EQ(boks.lblPrompt()->text(), "Navn:");
                  EXPECT_EQ(boks.windowTitle(), "Tittel");
                  QTest::mouseClick(boks.cmdOk(), Qt::LeftButton);
              }),
              "Standard");
    EXPECT_TRUE(valgt);
    EXPECT_EQ(Spor([](brisna::frmInputBox& boks) {
                  QTest::keyClicks(boks.txtInput(), "Ny mappe");
                  QTest::keyClick(boks.txtInput(), Qt::Key_Return);
              }),
              "Ny mappe")
        << "typing replaces the selected default, and Enter is OK";
}

TEST_F(InputBoxTest, AnEmptiedFieldAvbrytAndTheCloseBoxAllGiveNothing)
{
    EXPECT_EQ(Spor([](brisna::frmInputBox& boks) {
                  boks.txtInput()->clear();
                  QTest::mouseClick(boks.cmdOk(), Qt::LeftButton);
              }),
              "");
    EXPECT_EQ(Spor([](brisna::frmInputBox& boks) { QTest::mouseClick(boks.cmdCancel(), Qt::LeftButton); }),
              "");
    EXPECT_EQ(Spor([](brisna::frmInputBox& boks) {
                  brisna::Tilstand().InputSvar = "rest";
                  boks.close();
              }),
              "");
}

TEST_F(InputBoxTest, EscDoesNothing)
{
    bool apenEtterEsc = false;
    EXPECT_EQ(Spor([&](brisna::frmInputBox& boks) {
                  QTest::keyClick(boks.txtInput(), Qt::Key_Escape);
                  apenEtterEsc = boks.isVisible();
                  QTest::mouseClick(boks.cmdOk(), Qt::LeftButton);
              }),
              "Standard");
    EXPECT_TRUE(apenEtterEsc);
}

TEST_F(InputBoxTest, MinusOneCentresAcrossAndStandsItsHeightAboveTheMiddle)
{
    QPoint plass;
    QString tittel;
    Spor(
        [&](brisna::frmInputBox& boks) {
            plass = boks.pos();
            tittel = boks.windowTitle();
            QTest::mouseClick(boks.cmdCancel(), Qt::LeftButton);
        },
        "");
    const QSize skjerm = QApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(venstre, skjerm.width() * 15 / 2 - 3000);
    EXPECT_EQ(topp, skjerm.height() * 15 / 2 - 1935);
    EXPECT_EQ(plass, QPoint(venstre / 15, topp / 15));
    EXPECT_EQ(tittel, "Brisna");

    venstre = 150;
    topp = 300;
    Spor([&](brisna::frmInputBox& boks) {
        plass = boks.pos();
        QTest::mouseClick(boks.cmdCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(plass, QPoint(10, 20));
    EXPECT_EQ(venstre, 150) << "a given place stays";
}

} // namespace
