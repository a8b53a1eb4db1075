#include "controls/zqCommand.h"
#include "controls/KontrollFadeIn.h"
#include "controls/tests/ClickLog.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

using GdiPaint::RGB;

namespace {

// A dialog with an "&Ok" button, an "&Avbryt" button and a text field; the buttons'
// events are logged in order.
class CommandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(300, 200);
        field = new QLineEdit(&form);
        field->setGeometry(10, 10, 150, 22);
        ok = makeButton(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), QRect(50, 100, 75, 25));
        avbryt = makeButton(QStringLiteral("cmdAvbryt"), QStringLiteral("&Avbryt"), QRect(140, 100, 75, 25));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::mouseMove(&form, QPoint(5, 5));
        events.clear();
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    zqCommand* makeButton(const QString& name, const QString& caption, const QRect& place)
    {
        auto* made = new zqCommand(&form);
        made->setObjectName(name);
        made->setCaption(caption);
        made->setGeometry(place);
        click_log::LogButton(events, made);
        return made;
    }

    QStringList clicks() const { return events.filter(QStringLiteral(" Click")); }

    ManuellKlokke clock;
    QWidget form;
    QLineEdit* field = nullptr;
    zqCommand* ok = nullptr;
    zqCommand* avbryt = nullptr;
    QStringList events;
};

// Style 1's face in the middle of the button tells the look: white at rest, the orange
// band when hot, the tan corners when pressed.
QColor Band(const zqCommand* button)
{
    return button->surfaceImage().pixelColor(button->width() / 2, 2);
}

} // namespace

TEST_F(CommandFixture, ALeftClickRaisesMouseDownMouseUpAndClickOnceEachInOrder)
{
    QTest::mouseMove(ok, {20, 12});
    QTest::mouseClick(ok, Qt::LeftButton, {}, {20, 12});
    EXPECT_EQ(events, (QStringList{"cmdOk MouseDown 1 0 20 12", "cmdOk MouseUp 1 0 20 12", "cmdOk Click"}));
}

TEST_F(CommandFixture, ThePressedLookStaysAfterTheClickUntilThePointerMoves)
{
    const QColor normal = Band(ok);
    QTest::mouseMove(ok, {20, 12});
    const QColor hot = Band(ok);
    QTest::mousePress(ok, Qt::LeftButton, {}, {20, 12});
    const QColor pressed = Band(ok);
    QTest::mouseRelease(ok, Qt::LeftButton, {}, {20, 12});
    EXPECT_EQ(Band(ok), pressed);
    QTest::mouseMove(ok, {22, 12});
    EXPECT_EQ(Band(ok), hot);
    EXPECT_NE(normal, hot);
    EXPECT_NE(hot, pressed);
    EXPECT_NE(normal, pressed);
}

TEST_F(CommandFixture, ARightClickPaintsNothingAndRaisesNoClick)
{
    ok->setFocus();
    QTest::mouseMove(ok, {20, 12});
    const QImage hot = ok->surfaceImage();
    QTest::mouseClick(ok, Qt::RightButton, {}, {20, 12});
    EXPECT_EQ(events, (QStringList{"cmdOk MouseDown 2 0 20 12", "cmdOk MouseUp 2 0 20 12"}));
    EXPECT_EQ(ok->surfaceImage(), hot);
}

TEST_F(CommandFixture, ADoubleClickRaisesTwoPressesTwoReleasesAndOneClick)
{
    QTest::mouseMove(ok, {20, 12});
    QTest::mouseClick(ok, Qt::LeftButton, {}, {20, 12});
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(20, 12), ok->mapToGlobal(QPointF(20, 12)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ok, &second);
    QTest::mouseRelease(ok, Qt::LeftButton, {}, {20, 12});
    EXPECT_EQ(events.filter("MouseDown 1").count(), 2);
    EXPECT_EQ(events.filter("MouseUp 1").count(), 2);
    EXPECT_EQ(clicks(), QStringList{"cmdOk Click"});
}

TEST_F(CommandFixture, DraggingOutAndReleasingOutsideRaisesNoClickAndThePollRestoresTheNormalLook)
{
    ok->setFocus();
    const QImage normal = ok->surfaceImage();
    QTest::mouseMove(ok, {20, 12});
    QTest::mousePress(ok, Qt::LeftButton, {}, {20, 12});
    click_log::SendMove(ok, {200, 80}, Qt::LeftButton);
    QCursor::setPos(ok->mapToGlobal(QPoint(200, 80)));
    QTest::mouseRelease(ok, Qt::LeftButton, {}, {200, 80});
    EXPECT_TRUE(clicks().isEmpty());
    EXPECT_TRUE(zqKontrollerFelles::MouseDownActive) << "no styled control saw the release";
    clock.advance(100);
    EXPECT_EQ(ok->surfaceImage(), normal);
    EXPECT_EQ(events.filter("MouseLeave"), QStringList{"cmdOk MouseLeave"});
}

TEST_F(CommandFixture, TheFocusedButtonAnswersEnterAndTakesSpaceAsAnOrdinaryKey)
{
    struct Case {
        Qt::Key key;
        QStringList expected;
    };
    const QList<Case> cases{
        {Qt::Key_Return, {"cmdOk Click"}},
        {Qt::Key_Enter, {"cmdOk Click"}},
        {Qt::Key_Space, {"cmdOk KeyDown 32"}},
        {Qt::Key_X, {"cmdOk KeyDown 88"}},
    };
    avbryt->setDefault(true);
    ok->setFocus();
    for (const Case& c : cases) {
        events.clear();
        QTest::keyClick(ok, c.key);
        EXPECT_EQ(events, c.expected) << c.key;
    }
}

TEST_F(CommandFixture, EnterAnywhereInTheWindowClicksTheDefaultButton)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(clicks().isEmpty()) << "no default button yet";
    ok->setDefault(true);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(clicks(), (QStringList{"cmdOk Click", "cmdOk Click"}));
}

TEST_F(CommandFixture, EscAnywhereInTheWindowClicksTheCancelButton)
{
    avbryt->setCancel(true);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_EQ(events, (QStringList{"cmdAvbryt Click", "cmdAvbryt Click"}))
        << "the focused button sees no Esc";
}

TEST_F(CommandFixture, AWindowHasOneDefaultAndOneCancelButton)
{
    ok->setDefault(true);
    avbryt->setDefault(true);
    EXPECT_FALSE(ok->Default());
    ok->setCancel(true);
    avbryt->setCancel(true);
    EXPECT_FALSE(ok->Cancel());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(clicks(), (QStringList{"cmdAvbryt Click", "cmdAvbryt Click"}));
}

TEST_F(CommandFixture, ADisabledDefaultButtonIgnoresEnter)
{
    ok->setDefault(true);
    ok->setEnabled(false);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(clicks().isEmpty());
}

TEST_F(CommandFixture, AltAndTheAccessKeyClicksWithoutChangingTheLook)
{
    EXPECT_EQ(ok->AccessKey(), QChar('O'));
    field->setFocus();
    QTest::mouseMove(ok, {20, 12});
    const QImage hot = ok->surfaceImage();
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(clicks(), QStringList{"cmdOk Click"});
    EXPECT_EQ(ok->surfaceImage(), hot);
    QTest::keyClick(field, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(clicks(), (QStringList{"cmdOk Click", "cmdAvbryt Click"}));
}

TEST_F(CommandFixture, TheAccessKeyFollowsTheFirstAmpersandOfTheCaption)
{
    struct Case {
        QString caption;
        QChar key;
    };
    const QList<Case> cases{
        {"&Lukk", 'L'},        {"Hj&elp", 'e'},         {"Hjelp", 'e'}, // no "&": the key stays
        {"&Utskrift...", 'U'}, {"S&kriv && lukk", 'k'},
    };
    for (const Case& c : cases) {
        ok->setCaption(c.caption);
        EXPECT_EQ(ok->AccessKey(), c.key) << c.caption.toStdString();
    }
}

TEST_F(CommandFixture, FocusAddsTheFocusRectangleAndLosingItRemovesIt)
{
    const QImage normal = ok->surfaceImage();
    ok->setFocus();
    const QImage focused = ok->surfaceImage();
    // Style 1's rectangle runs from (4, 6) to (W - 4, H - 4), every second pixel inverted.
    const QColor before = normal.pixelColor(4, 6);
    EXPECT_EQ(focused.pixelColor(4, 6),
              QColor(255 - before.red(), 255 - before.green(), 255 - before.blue()));
    EXPECT_EQ(focused.pixelColor(5, 6), normal.pixelColor(5, 6));
    field->setFocus();
    EXPECT_EQ(ok->surfaceImage(), normal);
    ok->setFocusRectangle(false);
    ok->setFocus();
    EXPECT_EQ(ok->surfaceImage().pixelColor(4, 6), before);
}

TEST_F(CommandFixture, ForeColorKeepsTheRgbValueOfTheSystemColourWhenSet)
{
    ok->setForeColor(0x80000012);
    EXPECT_EQ(ok->ForeColor(), GdiPaint::FromQColor(QGuiApplication::palette().color(QPalette::ButtonText)));
    ok->setBackColor(0x8000000F);
    EXPECT_EQ(ok->BackColor(), 0x8000000Fu) << "BackColor is kept as set";
}

TEST_F(CommandFixture, ANewTipTextShowsAtTheNextHover)
{
    ok->setzqToolTip(QStringLiteral("Lagre"));
    QTest::mouseMove(ok, {20, 12});
    ok->setzqToolTip(QStringLiteral("Lagre og lukk"));
    QTest::mouseMove(&form, {5, 5});
    QTest::mouseMove(ok, {20, 12});
    ASSERT_TRUE(ok->tooltip().shown());
    EXPECT_EQ(ok->tooltip().tip().TTTipText(), "Lagre og lukk");
}

TEST_F(CommandFixture, AnAnchoredButtonKeepsItsDistanceToTheContainersEdges)
{
    struct Case {
        qint32 anchor;
        QPoint expected;
    };
    for (const Case& c :
         {Case{3, {233, 133}}, Case{1, {233, 100}}, Case{2, {167, 133}}, Case{0, {167, 100}}}) {
        QWidget box(&form);
        box.setGeometry(0, 0, 200, 133);
        auto* button = new zqCommand(&box);
        button->setGeometry(167, 100, 30, 20);
        button->setAnchor(c.anchor);
        box.show();
        box.resize(266, 166);
        EXPECT_EQ(button->pos(), c.expected) << "Anchor " << c.anchor;
    }
}

TEST_F(CommandFixture, ChangingTheDefaultButtonRepaintsBothButtons)
{
    const QColor plain = Band(ok);
    ok->setDefault(true);
    const QColor marked = Band(ok);
    EXPECT_GT(marked.blue(), marked.red()) << "the blue default band of Style 1";
    avbryt->setDefault(true);
    EXPECT_EQ(Band(ok), plain);
    EXPECT_EQ(Band(avbryt), marked);
    avbryt->setDefaultView(false);
    EXPECT_EQ(Band(avbryt), plain);
}

TEST_F(CommandFixture, WithSoftStyleTheHotLookFadesInOverSixteenBlends)
{
    ok->setSoftStyle(true);
    QList<int> alphas;
    QObject::connect(&ok->fadeIn(), &KontrollFadeIn::Blended, [&] { alphas << ok->fadeIn().Alpha(); });
    const QColor normal = Band(ok);
    QTest::mouseMove(ok, {20, 12});
    EXPECT_EQ(Band(ok), normal) << "the first blend comes a step later";
    clock.advance(40);
    const QColor halfway = Band(ok);
    EXPECT_NE(halfway, normal);
    clock.advance(100);
    EXPECT_EQ(alphas.size(), 16);
    EXPECT_EQ(alphas.last(), 150);
    ok->setSoftStyle(false);
    QTest::mouseMove(&form, {5, 5});
    QTest::mouseMove(ok, {20, 12});
    const QColor hot = Band(ok);
    EXPECT_NE(halfway, hot);
    ok->setSoftStyle(true);
    QTest::mouseMove(&form, {5, 5});
    QTest::mouseMove(ok, {20, 12});
    clock.advance(200);
    const QColor faded = Band(ok);
    EXPECT_NEAR(faded.red(), hot.red(), 1);
    EXPECT_NEAR(faded.green(), hot.green(), 1);
    EXPECT_NEAR(faded.blue(), hot.blue(), 1);
}

TEST_F(CommandFixture, WithSoftStyleLeavingOrPressingDuringTheFadeEndsIt)
{
    ok->setSoftStyle(true);
    const QImage normal = ok->surfaceImage();
    QTest::mouseMove(ok, {20, 12});
    clock.advance(20);
    QTest::mouseMove(&form, {5, 5});
    EXPECT_EQ(ok->surfaceImage(), normal) << "leaving paints the normal look at once";
    EXPECT_FALSE(ok->fadeIn().Running());

    QTest::mouseMove(ok, {20, 12});
    clock.advance(20);
    QTest::mousePress(ok, Qt::LeftButton, {}, {20, 12});
    const QImage pressed = ok->surfaceImage();
    clock.advance(200);
    EXPECT_EQ(ok->surfaceImage(), pressed) << "no blend comes over the pressed look";
    QTest::mouseRelease(ok, Qt::LeftButton, {}, {20, 12});
    EXPECT_EQ(clicks(), QStringList{"cmdOk Click"});
}

// A press that is the button's first event starts the fade, which hands over to the
// pressed look at its first step.
TEST_F(CommandFixture, WithSoftStyleAPressAsTheFirstEventIsDrawnAtTheFadesFirstStep)
{
    const auto send = [this](QEvent::Type type) {
        QMouseEvent event(type, QPointF(20, 12), ok->mapToGlobal(QPointF(20, 12)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ok, &event);
    };
    ok->setSoftStyle(true);
    ok->hide();
    QCursor::setPos(ok->mapToGlobal(QPoint(20, 12)));
    ok->show();
    ok->setFocus();
    const QImage normal = ok->surfaceImage();
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(ok->surfaceImage(), normal) << "the press only started the fade";
    clock.advance(5);
    const QImage handedOver = ok->surfaceImage();
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks(), QStringList{"cmdOk Click"});

    ok->setSoftStyle(false);
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(ok->surfaceImage(), handedOver) << "the pressed look, as a press without the fade draws it";
    send(QEvent::MouseButtonRelease);
}
