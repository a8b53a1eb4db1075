/*
 * Sends mouse, key and drag events to zqCheckBox and checks its value, mode, height and the order
 * of its signals. CheckBoxFixture connects each box it makes to a string log, so that a test can
 * compare a whole sequence, such as MouseDown, MouseUp, Click, with one list. TabHeadFixture adds
 * two overlapping tab heads in one group, for selection and the close mark. Assigning a value can
 * itself write to the log, so tests clear it just before the action they examine.
 */
#include "controls/zqCheckBox.h"
#include "platform/testing/QtPrinters.h"
#include "platform/text/Format.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using GdiPaint::RGB;

namespace {

// A window whose check boxes log their events in order.
class CheckBoxFixture : public ::testing::Test {
protected:
    // MouseDownEnd is static and tied to no one box, so it runs here and in TearDown to keep an
    // unfinished press from reaching the next test. The pointer is parked in the far corner of the
    // 400 by 300 window, clear of the boxes, so that the first move onto a box is a true entry.
    void SetUp() override
    {
        zqKontrollerFelles::MouseDownEnd();
        form.resize(400, 300);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseMove(&form, QPoint(395, 295));
    }
    void TearDown() override { zqKontrollerFelles::MouseDownEnd(); }

    // The name is set before log() copies it, and the handlers are connected last, so nothing
    // raised while the box is set up is logged. The Qt parent owns the box, but a test may delete
    // it earlier.
    zqCheckBox* make(const QString& name, const QRect& place, qint32 style = zqCheckBox::StyleCheckClassic,
                     QWidget* parent = nullptr)
    {
        auto* made = new zqCheckBox(parent ? parent : &form);
        made->setObjectName(name);
        made->setStyle(style);
        made->setGeometry(place);
        made->setCaption(name);
        made->show();
        log(made);
        return made;
    }

    // Connected before a test adds its own handlers, and Qt calls slots in the order of
    // connection. An event is therefore in the log before a test's handler can delete the box,
    // which the deletion tests rely on.
    void log(zqCheckBox* target)
    {
        const QString name = target->objectName();
        // Builds the handler for both mouse signals, which differ in the logged word alone. Button
        // 1 on a box named chk gives "chk MouseDown 1".
        const auto mouse = [this, name](const char* event) {
            return [this, name, event](int button, int, float, float) {
                events << QStringLiteral("%1 %2 %3").arg(name, QLatin1String(event)).arg(button);
            };
        };
        QObject::connect(target, &zqCheckBox::Click, [this, name] { events << name + " Click"; });
        QObject::connect(target, &zqCheckBox::Click2, [this, name] { events << name + " Click2"; });
        QObject::connect(target, &zqCheckBox::DoubleClick, [this, name](int button) {
            events << name + QStringLiteral(" DoubleClick %1").arg(button);
        });
        QObject::connect(target, &zqCheckBox::MouseLeave, [this, name] { events << name + " MouseLeave"; });
        QObject::connect(target, &zqCheckBox::MouseDown, mouse("MouseDown"));
        QObject::connect(target, &zqCheckBox::MouseUp, mouse("MouseUp"));
        QObject::connect(target, &zqCheckBox::KeyDown, [this, name](int code, int) {
            events << name + QStringLiteral(" KeyDown %1").arg(code);
        });
        QObject::connect(target, &zqCheckBox::KeyPress, [this, name](int ascii) {
            events << name + QStringLiteral(" KeyPress %1").arg(ascii);
        });
    }

    // A click as the user makes it: the pointer comes over the control first.
    static void click(zqCheckBox* target, QPoint at = {5, 5})
    {
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

    // A double click as the platform reports it: press, release, double-click press, release.
    static void doubleClick(zqCheckBox* target, QPoint at)
    {
        // click() supplies the first press and release. The second press is built by hand, so that
        // the box gets one double-click event in its place and no further plain press.
        click(target, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), target->mapToGlobal(QPointF(at)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &second);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }

    // The space before Click and the end anchor keep out "chk Click2" and "chk DoubleClick 1".
    QStringList clicks() const { return events.filter(QRegularExpression(QStringLiteral(" Click$"))); }

    ManuellKlokke clock;
    QWidget form;
    QStringList events;
};

// Two horizontal tab heads of one group, the first selected, the second with a close mark.
class TabHeadFixture : public CheckBoxFixture {
protected:
    void SetUp() override
    {
        CheckBoxFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        QImage cross(10, 10, QImage::Format_ARGB32);
        cross.fill(Qt::red);
        ASSERT_TRUE(cross.save(folder.filePath("x.png")));
        // The first head covers x 10 to 109 and the second starts at 105, so they overlap by five
        // pixels and their stacking order matters.
        first = make(QStringLiteral("first"), QRect(10, 10, 100, 22), zqCheckBox::StyleTabHorizontal);
        second = make(QStringLiteral("second"), QRect(105, 10, 100, 22), zqCheckBox::StyleTabHorizontal);
        for (zqCheckBox* head : {first, second}) {
            head->setGruppeID(QStringLiteral("Gruppe"));
            head->CancelIconFromPNG(folder.filePath("x.png"));
        }
        // Setting a value raises Click, so the log is emptied afterwards. Each test starts with
        // first selected, second in front and no entries.
        first->setValue(true);
        second->raise();
        events.clear();
    }

    // The close mark of a 100-pixel head spans x 85 to 95, y 5 to 15.
    static constexpr QPoint OnMark{90, 10};

    QTemporaryDir folder;
    zqCheckBox* first = nullptr;
    zqCheckBox* second = nullptr;
};

// Qt keeps siblings in stacking order in the parent's child list and raise() moves a widget to its
// end, so the last child is topmost. The widget must have a parent.
bool InFront(const QWidget* widget)
{
    return widget->parentWidget()->children().last() == widget;
}

} // namespace

TEST_F(CheckBoxFixture, StyleSetsTheModeAndTheFlatLooksKeepIt)
{
    struct Case {
        qint32 before;
        qint32 style;
        qint32 mode;
    };
    // A before of -1 means a fresh box. Styles 7 and 8 keep the mode they find: 5 gives mode 2 and
    // 7 leaves it at 2, while 6 gives mode 0 and 8 leaves that. On a fresh box both read 1.
    for (const Case& c : {Case{-1, 0, 1}, Case{-1, 1, 1}, Case{-1, 2, 2}, Case{-1, 3, 2}, Case{-1, 4, 2},
                          Case{-1, 5, 2}, Case{-1, 6, 0}, Case{-1, 7, 1}, Case{-1, 8, 1}, Case{5, 7, 2},
                          Case{6, 8, 0}, Case{2, 8, 2}, Case{0, 9, 1}}) {
        zqCheckBox box(&form);
        if (c.before >= 0)
            box.setStyle(c.before);
        box.setStyle(c.style);
        EXPECT_EQ(box.Mode(), c.mode) << c.before << " then " << c.style;
    }
}

// A check or option look is as high as its mark, or as its caption's line where the font is
// taller: the caption's descenders stay inside the box.
TEST_F(CheckBoxFixture, CheckAndOptionLooksAreAsHighAsTheirMarkOrTheirCaption)
{
    EXPECT_EQ(zqCheckBox::MarkSize(), 12);
    for (const char* caption : {"", "Legg i papirkurven"}) {
        for (qint32 style : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            // 600 twips are 40 pixels here, far more than a mark needs, so a box that shrinks
            // itself can be told from one that keeps its given height.
            zqCheckBox* box =
                make(QStringLiteral("box"), QRect(10, 10, 200, platform::TwipsToPixels(600)), style);
            box->setCaption(QString::fromUtf8(caption));
            box->grab();
            // Styles 4, 5 and 6 have no mark and keep their 40 pixels. A marked look without a
            // caption shrinks to 14, the 12-pixel mark and two more.
            const bool marked = style <= 3 || style >= 7;
            if (!marked || *caption == '\0') {
                EXPECT_EQ(box->height(), marked ? 14 : 40) << style << caption;
            } else {
                const QList<platform::DrawnText> texts =
                    static_cast<const platform::DrawsOwnTexts*>(box)->DrawnTexts();
                ASSERT_EQ(texts.size(), 1) << style;
                const QFontMetricsF metrics(texts[0].font);
                EXPECT_GE(box->height(), texts[0].room.top() + metrics.height()) << style;
                EXPECT_LE(box->height(), std::max(14.0, texts[0].room.top() + metrics.height() + 1)) << style;
            }
            delete box;
        }
    }
}

TEST_F(CheckBoxFixture, AClickTogglesACheckBoxAfterMouseDownAndMouseUp)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 120, 14));
    click(box);
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(events, (QStringList{"chk MouseDown 1", "chk MouseUp 1", "chk Click"}));
    click(box);
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(clicks().size(), 2);
}

TEST_F(CheckBoxFixture, ATextButtonOnlyClicks)
{
    zqCheckBox* link = make(QStringLiteral("lnk"), QRect(10, 10, 120, 20), zqCheckBox::StyleTextButton);
    click(link);
    click(link);
    EXPECT_FALSE(link->Value());
    EXPECT_EQ(clicks().size(), 2);
}

TEST_F(CheckBoxFixture, ReleasingOutsideDoesNotToggle)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 120, 14));
    QTest::mouseMove(box, {5, 5});
    QTest::mousePress(box, Qt::LeftButton, {}, {5, 5});
    // The point (200, 100) is in the box's own coordinates, well outside its 120 by 14 pixels. The
    // move goes straight to the box, as it does in Qt while a pressed widget holds the mouse.
    QMouseEvent away(QEvent::MouseMove, QPointF(200, 100), box->mapToGlobal(QPointF(200, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &away);
    QTest::mouseRelease(box, Qt::LeftButton, {}, {200, 100});
    EXPECT_FALSE(box->Value());
    EXPECT_TRUE(clicks().isEmpty());
}

TEST_F(CheckBoxFixture, OptionButtonsReleaseTheirGroupAcrossContainers)
{
    // b gets another parent than a and c, so the group has to be found beyond the siblings of the
    // clicked box.
    auto* frame = new QWidget(&form);
    frame->setGeometry(0, 150, 400, 100);
    frame->show();
    zqCheckBox* a = make(QStringLiteral("a"), QRect(10, 10, 100, 14), zqCheckBox::StyleOptionClassic);
    zqCheckBox* b = make(QStringLiteral("b"), QRect(10, 10, 100, 14), zqCheckBox::StyleOptionClassic, frame);
    zqCheckBox* c = make(QStringLiteral("c"), QRect(10, 40, 100, 14), zqCheckBox::StyleOptionFlat);
    zqCheckBox* other = make(QStringLiteral("other"), QRect(10, 70, 100, 14), zqCheckBox::StyleOptionClassic);
    // A flat look keeps the mode it finds, so c is made an option explicitly.
    c->setMode(zqCheckBox::ModeOption);
    for (zqCheckBox* box : {a, b, c})
        box->setGruppeID(QStringLiteral("g"));
    other->setGruppeID(QStringLiteral("G"));
    other->setValue(true);
    a->setValue(true);
    events.clear();
    click(b);
    EXPECT_FALSE(a->Value());
    EXPECT_TRUE(b->Value());
    EXPECT_TRUE(other->Value()) << "GruppeID compares exactly";
    EXPECT_EQ(clicks(), QStringList{"b Click"}) << "the released option raises no Click";
    click(b);
    EXPECT_EQ(clicks(), QStringList{"b Click"}) << "a selected option is not released by clicking it";
    click(c);
    EXPECT_FALSE(b->Value());
    EXPECT_TRUE(c->Value());
}

// Neither box is given a GruppeID, yet selecting b releases a. The test of the interrupted group
// walk below builds on this.
TEST_F(CheckBoxFixture, OptionsWithoutGruppeIDFormOneGroup)
{
    zqCheckBox* a = make(QStringLiteral("a"), QRect(10, 10, 100, 14), zqCheckBox::StyleOptionClassic);
    zqCheckBox* b = make(QStringLiteral("b"), QRect(10, 40, 100, 14), zqCheckBox::StyleOptionGlossy);
    a->setValue(true);
    b->setValue(true);
    EXPECT_FALSE(a->Value());
}

// Assigning a value runs the click logic, so the mode decides what is read back: mode 0 raises
// Click and still reads false, modes 1 and 2 read true. The last row assigns the value already
// there and raises nothing.
TEST_F(CheckBoxFixture, SettingValueActsAsAClick)
{
    struct Case {
        qint32 mode;
        bool set;
        bool read;
        int clicks;
    };
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    for (const Case& c : {Case{0, true, false, 1}, Case{1, true, true, 1}, Case{2, true, true, 1},
                          Case{1, false, false, 0}}) {
        // The box is reused, so each round first clears it as a check box. That can raise Click,
        // hence the log is emptied only afterwards.
        box->setMode(zqCheckBox::ModeCheck);
        box->setValue(false);
        box->setMode(c.mode);
        events.clear();
        box->setValue(c.set);
        EXPECT_EQ(box->Value(), c.read) << c.mode;
        EXPECT_EQ(clicks().size(), c.clicks) << c.mode;
        box->setValue(c.read);
        EXPECT_EQ(clicks().size(), c.clicks) << "setting the same value does nothing";
    }
    box->setMode(zqCheckBox::ModeCheck);
    box->setValue(true);
    events.clear();
    box->setValue(false);
    EXPECT_EQ(clicks().size(), 1) << "clearing a check box clicks";
    box->setMode(zqCheckBox::ModeOption);
    box->setValue(true);
    events.clear();
    box->setValue(false);
    EXPECT_TRUE(clicks().isEmpty()) << "clearing an option raises nothing";
}

TEST_F(CheckBoxFixture, KeysClickByMode)
{
    struct Case {
        qint32 style;
        Qt::Key key;
        bool clicks;
        bool value;
    };
    // Style 6 has mode 0: Return clicks it without leaving a value, while Space passes as an
    // ordinary KeyDown. In the other styles Space and Return click and set the value, and a key
    // without a role, such as A, is reported as KeyDown.
    for (const Case& c : {Case{0, Qt::Key_Space, true, true}, Case{0, Qt::Key_Return, true, true},
                          Case{2, Qt::Key_Space, true, true}, Case{2, Qt::Key_Return, true, true},
                          Case{5, Qt::Key_Space, true, true}, Case{6, Qt::Key_Return, true, false},
                          Case{6, Qt::Key_Space, false, false}, Case{0, Qt::Key_A, false, false}}) {
        zqCheckBox* box = make(QStringLiteral("box"), QRect(10, 10, 100, 20), c.style);
        events.clear();
        QTest::keyClick(box, c.key);
        EXPECT_EQ(clicks().size(), c.clicks ? 1 : 0) << c.style << " " << c.key;
        EXPECT_EQ(box->Value(), c.value) << c.style << " " << c.key;
        EXPECT_EQ(events.filter("KeyDown").size(), c.clicks ? 0 : 1) << "a key that clicks raises no KeyDown";
        delete box;
    }
}

TEST_F(CheckBoxFixture, SpaceOnAFocusedCheckBoxShowsTheMarkAtOnce)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    // The pointer enters before the first picture is taken, so both pictures show the box under
    // the pointer and the difference comes from the key.
    QTest::mouseMove(box, {50, 7});
    const QImage unchecked = box->surfaceImage();
    QTest::keyClick(box, Qt::Key_Space);
    ASSERT_TRUE(box->Value());
    EXPECT_NE(box->surfaceImage(), unchecked) << "even with the pointer resting over it";
}

TEST_F(CheckBoxFixture, TheAccessKeyClicksPushButtonsAndVerticalTabHeadsOnly)
{
    // Qt matches shortcuts in the active window, so Alt+U could be lost without this wait.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    struct Case {
        qint32 style;
        int clicks;
        bool value;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{2, 0, false}, Case{5, 0, false}, Case{6, 1, false}, Case{4, 1, true}}) {
        zqCheckBox* box = make(QStringLiteral("box"), QRect(10, 10, 100, 20), c.style);
        box->setCaption(QStringLiteral("A&uto"));
        events.clear();
        // The key goes to the form and not to the box, as an access key must work without the box
        // having focus. The letter after the ampersand in "A&uto" makes it Alt+U.
        QTest::keyClick(&form, Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(clicks().size(), c.clicks) << c.style;
        EXPECT_EQ(box->Value(), c.value) << c.style;
        box->setEnabled(false);
        QTest::keyClick(&form, Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(clicks().size(), c.clicks) << "not while disabled";
        // Otherwise the next round would have two boxes claiming Alt+U.
        delete box;
    }
}

TEST_F(CheckBoxFixture, ADoubleClickOnACheckBoxTogglesItOnce)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    // The first half toggles and clicks. The second press logs DoubleClick and another MouseDown
    // but must not toggle back.
    doubleClick(box, {5, 5});
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(clicks().size(), 1);
    EXPECT_EQ(events.filter("DoubleClick"), QStringList{"chk DoubleClick 0"})
        << "the click logic has used up the last button";
    EXPECT_EQ(events.filter("MouseDown").size(), 2);
}

TEST_F(CheckBoxFixture, ADoubleClickOnASelectedTabHeadPressesItAgain)
{
    zqCheckBox* head = make(QStringLiteral("tab"), QRect(10, 10, 100, 22), zqCheckBox::StyleTabHorizontal);
    head->setValue(true);
    QTest::mouseMove(head, {30, 10});
    events.clear();
    doubleClick(head, {30, 10});
    // DoubleClick comes before the second MouseDown, and no Click appears because the head is
    // already selected.
    EXPECT_EQ(events, (QStringList{"tab MouseDown 1", "tab MouseUp 1", "tab DoubleClick 1", "tab MouseDown 1",
                                   "tab MouseUp 1"}))
        << "clicking the selected head left the last button at 1";
    EXPECT_TRUE(head->Value());
}

TEST_F(CheckBoxFixture, LeavingRaisesMouseLeaveOnceAtTheNextPoll)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    QTest::mouseMove(box, {5, 5});
    // With the pointer inside, running the clock must report nothing. Once it has left, the two
    // advances together must bring exactly one MouseLeave.
    clock.advance(300);
    EXPECT_TRUE(events.filter("MouseLeave").isEmpty());
    QTest::mouseMove(&form, {300, 200});
    clock.advance(100);
    clock.advance(300);
    EXPECT_EQ(events.filter("MouseLeave"), QStringList{"chk MouseLeave"});
}

TEST_F(CheckBoxFixture, ANewTooltipTextShowsFromTheNextHover)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    box->setzqToolTip(QStringLiteral("En"));
    QTest::mouseMove(box, {5, 5});
    // The text is taken when a hover begins, so a change during one waits: a move within the box
    // still shows "En", and "To" appears after the pointer has left and come back.
    box->setzqToolTip(QStringLiteral("To"));
    QTest::mouseMove(box, {6, 5});
    EXPECT_EQ(box->tooltip().tip().TTTipText(), QStringLiteral("En"));
    QTest::mouseMove(&form, {300, 200});
    QTest::mouseMove(box, {5, 5});
    EXPECT_EQ(box->tooltip().tip().TTTipText(), QStringLiteral("To"));
}

TEST_F(TabHeadFixture, ClickingAnUnselectedHeadReleasesTheOtherAndComesToTheFront)
{
    // Puts second behind, so that the last check proves the click raised it. The point (30, 10) is
    // clear of the close mark.
    first->raise();
    click(second, {30, 10});
    EXPECT_FALSE(first->Value());
    EXPECT_TRUE(second->Value());
    EXPECT_EQ(clicks(), QStringList{"second Click"});
    EXPECT_TRUE(InFront(second));
}

TEST_F(TabHeadFixture, TheCloseMarkRaisesClick2ThenTheClickSelectsTheHead)
{
    click(second, OnMark);
    EXPECT_EQ(events, (QStringList{"second MouseDown 1", "second Click2", "second Click"}))
        << "no MouseUp for a release on the mark";
    EXPECT_TRUE(second->Value());
    EXPECT_FALSE(first->Value());
    events.clear();
    click(second, OnMark);
    EXPECT_EQ(events, (QStringList{"second MouseDown 1", "second Click2"})) << "a selected head only closes";
}

TEST_F(TabHeadFixture, TheCloseMarkIsHitOnlyInsideItsSquare)
{
    struct Case {
        QPoint at;
        bool hit;
    };
    // The edges are outside: x 85 and 95 and y 5 and 15 miss, while one pixel further in, as at
    // (86, 6) and (94, 14), hits.
    for (const Case& c : {Case{{86, 6}, true}, Case{{94, 14}, true}, Case{{85, 10}, false},
                          Case{{95, 10}, false}, Case{{90, 5}, false}, Case{{90, 15}, false}}) {
        EXPECT_EQ(second->OnCloseMark(float(c.at.x()), float(c.at.y())), c.hit)
            << c.at.x() << "," << c.at.y();
    }
    second->setStyle(zqCheckBox::StyleTabVertical);
    EXPECT_FALSE(second->OnCloseMark(90, 10)) << "only the horizontal head closes";
}

TEST_F(TabHeadFixture, TheCloseMarkTakesOnlyTheLeftButton)
{
    QTest::mouseMove(second, OnMark);
    QTest::mouseClick(second, Qt::RightButton, {}, OnMark);
    EXPECT_EQ(events, (QStringList{"second MouseDown 2", "second MouseUp 2"}));
}

// The main window closes the tab in Click2: the head is gone before the click that
// would follow.
TEST_F(TabHeadFixture, AHostThatDeletesTheHeadInAnEventSeesNoMoreEventsFromIt)
{
    struct Case {
        const char* event;
        QPoint at;
        QStringList expected;
    };
    // Each expected list ends with the event whose handler deletes the head, since the log's
    // handler runs first. Deleting in Click2 thus cuts off the Click that the second row shows.
    const QList<Case> cases{
        {"Click2", OnMark, {"second MouseDown 1", "second Click2"}},
        {"Click", OnMark, {"second MouseDown 1", "second Click2", "second Click"}},
        {"MouseDown", {30, 10}, {"second MouseDown 1"}},
        {"MouseUp", {30, 10}, {"second MouseDown 1", "second MouseUp 1"}},
        {"Click", {30, 10}, {"second MouseDown 1", "second MouseUp 1", "second Click"}},
    };
    for (const Case& c : cases) {
        zqCheckBox* head =
            make(QStringLiteral("second"), QRect(105, 10, 100, 22), zqCheckBox::StyleTabHorizontal);
        head->setGruppeID(QStringLiteral("Gruppe"));
        head->CancelIconFromPNG(folder.filePath("x.png"));
        const QPointer<zqCheckBox> watched(head);
        const auto close = [head] { delete head; };
        if (QByteArray(c.event) == "Click2")
            QObject::connect(head, &zqCheckBox::Click2, close);
        else if (QByteArray(c.event) == "Click")
            QObject::connect(head, &zqCheckBox::Click, close);
        else if (QByteArray(c.event) == "MouseDown")
            QObject::connect(head, &zqCheckBox::MouseDown, close);
        else
            QObject::connect(head, &zqCheckBox::MouseUp, close);
        events.clear();
        QTest::mouseMove(head, c.at);
        QTest::mousePress(head, Qt::LeftButton, {}, c.at);
        // The release goes to the window when the press closed the head.
        QTest::mouseRelease(watched ? static_cast<QWidget*>(head) : &form, Qt::LeftButton, {}, c.at);
        EXPECT_TRUE(watched.isNull()) << c.event;
        EXPECT_EQ(events, c.expected) << c.event;
        // Runs timers that may still be pending after the head is gone, so one that reached for it
        // would do so within this test.
        clock.advance(500);
    }
}

TEST_F(TabHeadFixture, AHostThatClosesTheHeadLaterStillGetsTheClickInOrder)
{
    // deleteLater keeps the head alive until its deferred event is handled, so Click still follows
    // Click2, unlike after a direct delete.
    QObject::connect(second, &zqCheckBox::Click2, second, &QObject::deleteLater);
    const QPointer<zqCheckBox> watched(second);
    click(second, OnMark);
    EXPECT_EQ(events, (QStringList{"second MouseDown 1", "second Click2", "second Click"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(CheckBoxFixture, AHostThatDeletesTheControlOnEnterGetsNoKeyPress)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    const QPointer<zqCheckBox> watched(box);
    QObject::connect(box, &zqCheckBox::Click, [box] { delete box; });
    // A press alone, because the handler deletes the box during it and a release would have no
    // target.
    QTest::keyPress(box, Qt::Key_Return);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(events, QStringList{"chk Click"});
}

TEST_F(CheckBoxFixture, AReleasedOptionWhoseHostDeletesTheClickerStopsTheGroupWalk)
{
    zqCheckBox* a = make(QStringLiteral("a"), QRect(10, 10, 100, 14), zqCheckBox::StyleCheckClassic);
    zqCheckBox* b = make(QStringLiteral("b"), QRect(10, 40, 100, 14), zqCheckBox::StyleOptionClassic);
    // Set before the deleting handler is connected, because this assignment raises Click too.
    a->setValue(true);
    const QPointer<zqCheckBox> watched(b);
    // A check box of the same group raises Click when the option releases it.
    QObject::connect(a, &zqCheckBox::Click, [b] { delete b; });
    events.clear();
    // b finds a in its group, as both lack a GruppeID, and clears it. That makes a raise Click,
    // whose handler deletes b, so b's own Click must not follow.
    click(b);
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(a->Value());
    EXPECT_EQ(events, (QStringList{"b MouseDown 1", "b MouseUp 1", "a Click"}));
}

TEST_F(CheckBoxFixture, DroppedDataIsOfferedToTheHost)
{
    zqCheckBox* box = make(QStringLiteral("chk"), QRect(10, 10, 100, 14));
    box->setOLEDropMode(1);
    QStringList offered;
    QObject::connect(box, &zqCheckBox::OLEDragOver,
                     [&](const QMimeData*, qint32& effect, int, int, float, float, int state) {
                         offered << QString::number(state);
                         // The effect is passed by reference: the 1 written here comes back as the
                         // event's copy action, although the source offers move as well.
                         effect = 1;
                     });
    int dropped = 0;
    QObject::connect(box, &zqCheckBox::OLEDragDrop, [&] { ++dropped; });
    QMimeData data;
    data.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    EXPECT_EQ(dropped, 1);
    // Sent again for a drag that leaves instead of dropping. Entering reports state 0 and leaving
    // state 1, and the drop adds no entry, which gives 0, 0, 1.
    QApplication::sendEvent(box, &enter);
    QDragLeaveEvent leave;
    QApplication::sendEvent(box, &leave);
    EXPECT_EQ(offered, (QStringList{"0", "0", "1"}));
}
