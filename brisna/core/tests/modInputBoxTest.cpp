/*
 * Drives the input box through its two entry points and checks the answer and the place it
 * reports. VisInputBox gives a plain string, where a cancel and an emptied field look alike, while
 * SporInputBox gives an optional that keeps them apart. The tests queue a handler before the box
 * is opened, and the handler works the real widgets in place of a user. The place goes in and
 * comes back in the same variables, in units of a fifteenth of a pixel.
 */
#include "brisna/core/modInputBox.h"
#include "brisna/core/frmInputBox.h"
#include "platform/testing/OffscreenNotices.h"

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
    // Shows the box with the prompt "Navn:", the default "Standard" and the place -1, -1,
    // and lets `arbeid` work it as the user would.
    QString Spor(std::function<void(brisna::frmInputBox&)> arbeid, const QString& tittel = "Tittel")
    {
        // The handler must be queued before the call below, which does not return until the box
        // has been answered.
        answerer->answerExec([arbeid](QDialog& dialog) {
            // The cast to a reference throws if some other dialog turns up, so a wrong box cannot
            // pass unnoticed.
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            // The handler stands in for the dialog's own exec, so it has to show the box itself
            // before keys and clicks are sent.
            boks.show();
            arbeid(boks);
        });
        return brisna::VisInputBox("Navn:", tittel, "Standard", venstre, topp);
    }

    // -1 asks for a computed place. The call writes the place used into both fields, so a second
    // Spor in the same test opens at a given place.
    int venstre = -1;
    int topp = -1;
    platform::ScopedDialogAnswerer answerer;
    testing_support::QuietOffscreenNotices skjermmeldinger_;
};

TEST_F(InputBoxTest, OkGivesTheFieldAndTheDefaultStandsSelected)
{
    bool valgt = false;
    EXPECT_EQ(Spor([&](brisna::frmInputBox& boks) {
                  // Read inside the handler, while the box is still open; the selection is what
                  // lets typing replace the default.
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
                  // Text is typed first to show that closing the box discards it instead of
                  // returning it.
                  QTest::keyClicks(boks.txtInput(), "rest");
                  boks.close();
              }),
              "");
}

TEST_F(InputBoxTest, TheAnswerTellsAnEmptiedFieldFromACancel)
{
    const struct {
        const char* navn;
        std::function<void(brisna::frmInputBox&)> arbeid;
        // An empty optional stands for a cancel, an empty string for OK on a field with nothing in
        // it.
        std::optional<QString> svar;
    } saker[] = {
        {"OK on the default", [](brisna::frmInputBox& b) { QTest::mouseClick(b.cmdOk(), Qt::LeftButton); },
         QString("Standard")},
        {"OK on an emptied field",
         [](brisna::frmInputBox& b) {
             b.txtInput()->clear();
             QTest::mouseClick(b.cmdOk(), Qt::LeftButton);
         },
         QString("")},
        {"Avbryt after typing",
         [](brisna::frmInputBox& b) {
             QTest::keyClicks(b.txtInput(), "x");
             QTest::mouseClick(b.cmdCancel(), Qt::LeftButton);
         },
         std::nullopt},
        {"the close box", [](brisna::frmInputBox& b) { b.close(); }, std::nullopt},
    };
    for (const auto& sak : saker) {
        SCOPED_TRACE(sak.navn);
        QString ledetekst2;
        answerer->answerExec([&](QDialog& dialog) {
            auto& boks = dynamic_cast<brisna::frmInputBox&>(dialog);
            boks.show();
            // Copied out here because the dialog may be gone once SporInputBox has returned.
            ledetekst2 = boks.lblPrompt2()->text();
            sak.arbeid(boks);
        });
        // A new request for each case, so the place written back by one does not reach the next.
        brisna::InputForesporsel foresporsel;
        foresporsel.Ledetekst = "Navn:";
        foresporsel.Ledetekst2 = "Uten skråstrek";
        foresporsel.Standard = "Standard";
        const std::optional<QString> svar = brisna::SporInputBox(foresporsel);
        EXPECT_EQ(svar.has_value(), sak.svar.has_value());
        // The substitute text lets two optionals be compared as strings; the line above still
        // catches an answer that happened to equal it.
        EXPECT_EQ(svar.value_or("(ingen)"), sak.svar.value_or("(ingen)"));
        EXPECT_EQ(ledetekst2, "Uten skråstrek");
        EXPECT_NE(foresporsel.Venstre, -1) << "the place used is written back";
    }
}

TEST_F(InputBoxTest, EscDoesNothing)
{
    bool apenEtterEsc = false;
    EXPECT_EQ(Spor([&](brisna::frmInputBox& boks) {
                  QTest::keyClick(boks.txtInput(), Qt::Key_Escape);
                  // A QDialog normally closes on Esc, so visibility is noted before the click on
                  // OK ends the box.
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
    // With a screen 1000 pixels wide and high, the left edge is 1000 × 15 / 2 - 3000 = 4500, or
    // pixel 300, and the top is 7500 - 1935 = 5565, or pixel 371.
    const QSize skjerm = QApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(venstre, skjerm.width() * 15 / 2 - 3000);
    EXPECT_EQ(topp, skjerm.height() * 15 / 2 - 1935);
    EXPECT_EQ(plass, QPoint(venstre / 15, topp / 15));
    // An empty title is replaced by the program's name.
    EXPECT_EQ(tittel, "Brisna");

    // 150 / 15 and 300 / 15 give pixel 10 and 20.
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
