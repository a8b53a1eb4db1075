/*
 * Tests a field control that edits a time, a date or a number in up to three line edits with
 * separator labels between them. Input goes in by keys, by the wheel, by text written from code
 * and by the setters, and the tests compare the text shown, the value read back and the Change
 * signals. These can differ for a while: a field may show "7" while the value is 07:00:00, and is
 * rewritten when it loses the focus. Mode has to be set before a value, since it decides how the
 * text is read. Tables of cases cover the ranges, and the last test measures painted pixels to
 * check the spacing of the separators.
 */
#include "controls/zqTimePicker.h"
#include "platform/testing/QtPrinters.h"
#include "platform/text/VbError.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A window with one field whose Change events are logged.
class TimePickerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.resize(200, 80);
        picker = new zqTimePicker(&form);
        picker->setGeometry(10, 10, 90, 20);
        other = new QLineEdit(&form);
        other->setGeometry(10, 40, 90, 20);
        QObject::connect(picker, &zqTimePicker::Change,
                         [this](int numChanged) { changes << QStringLiteral("Change %1").arg(numChanged); });
        form.show();
        // The window has to be active, because Qt gives a widget the keyboard focus only in an
        // active window, and many rules tested here take effect when a field loses it.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Showing the window and moving the focus may already report changes, so the log starts
        // empty after that.
        changes.clear();
    }

    // The index runs from 0 to 2, while the numbers carried by the signals run from 1 to 3 for the
    // same fields.
    QLineEdit* field(int index) const { return picker->txtData(index); }
    QString text(int index) const { return field(index)->text(); }
    QStringList texts() const { return {text(0), text(1), text(2)}; }

    // Types over the whole text of a field, key by key.
    void type(int index, const QString& keys)
    {
        // Taking the focus here also makes the previously focused field lose it. That field may
        // then rewrite its text, so typing into one field can log a Change for another.
        field(index)->setFocus();
        field(index)->selectAll();
        QTest::keyClicks(field(index), keys);
    }

    // One notch of the wheel over a field, towards the user (down) or away (up), as the
    // window system delivers it: the field passes it on to the control.
    void wheel(int index, bool up)
    {
        field(index)->setFocus();
        const QPointF at(2, 2);
        // An angle of 120 is one notch of an ordinary wheel, and a positive one means away from
        // the user.
        QWheelEvent turn(at, field(index)->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event is marked as spontaneous and given straight to notify(), because sendEvent()
        // would clear that mark.
        QSpontaneKeyEvent::setSpontaneous(&turn);
        qApp->notify(field(index), &turn);
    }

    void dateMode(const QString& date)
    {
        // The mode comes first: in time mode a date with a time behind it would be read for its
        // time alone.
        picker->setTimeDate(zqTimePicker::ModeDate);
        picker->setValue(date);
        changes.clear();
    }

    void numberMode(const QString& min, const QString& max, qint16 maxLength)
    {
        // Empty texts for min and max mean that the number has no limits. The limits are in place
        // before a test types or sets a number.
        picker->setTimeDate(zqTimePicker::ModeNumber);
        picker->setMin(min);
        picker->setMax(max);
        picker->setMaxLength(maxLength);
        changes.clear();
    }

    // Kept until the window has gone: closing it takes the focus from a field, which can
    // still report a Change.
    QStringList changes;
    QWidget form;
    zqTimePicker* picker = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(TimePickerFixture, ANewFieldShowsMidnightWithSeconds)
{
    EXPECT_EQ(texts(), (QStringList{"00", "00", "00"}));
    EXPECT_EQ(picker->Value(), "00:00:00");
    EXPECT_EQ(picker->lblA(0)->text(), ":");
    EXPECT_TRUE(field(2)->isVisible());
    // The time starts at midnight, but the date parts start at today's date even though the
    // control is in time mode.
    EXPECT_EQ(picker->cYear(), QDate::currentDate().year());
    EXPECT_EQ(picker->cDay(), QDate::currentDate().day());
}

// Typing in a time field: the keys typed over the field's text, what it shows then,
// and the time after.
struct TypedCase {
    const char* name;
    int field;
    const char* keys;
    const char* shown;
    const char* value;
};

class TimePickerTypedTime : public TimePickerFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TimePickerTypedTime, TheFieldKeepsItsPartInRange)
{
    const TypedCase& c = GetParam();
    // Focus stays in the field after typing, so the text is compared before the rewriting that
    // comes with leaving it. That is why "7" is still one digit here while the value already has
    // two.
    type(c.field, QString::fromUtf8(c.keys));
    EXPECT_EQ(text(c.field), QString::fromUtf8(c.shown));
    EXPECT_EQ(picker->Value(), QString::fromUtf8(c.value));
}

// A part above its range starts again at the lowest value. Typing "25" first gives 2 hours, then
// 25, which is more than 23, so the field turns to "00"; "75" minutes and "60" seconds go the same
// way.
INSTANTIATE_TEST_SUITE_P(Table, TimePickerTypedTime,
                         ::testing::Values(TypedCase{"Hours", 0, "7", "7", "07:00:00"},
                                           TypedCase{"HoursAtTheTop", 0, "23", "23", "23:00:00"},
                                           TypedCase{"HoursAboveTheRange", 0, "25", "00", "00:00:00"},
                                           TypedCase{"Minutes", 1, "45", "45", "00:45:00"},
                                           TypedCase{"MinutesAboveTheRange", 1, "75", "00", "00:00:00"},
                                           TypedCase{"SixtySeconds", 2, "60", "00", "00:00:00"},
                                           TypedCase{"Seconds", 2, "59", "59", "00:00:59"}),
                         [](const ::testing::TestParamInfo<TypedCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // within its table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Texts written into a field from code pass through the same rules.
struct WrittenCase {
    const char* name;
    qint32 mode;
    int field;
    const char* written;
    const char* shown;
};

class TimePickerWritten : public TimePickerFixture, public ::testing::WithParamInterface<WrittenCase> {};

TEST_P(TimePickerWritten, BelowTheRangeTheFieldShowsTheHighestValue)
{
    const WrittenCase& c = GetParam();
    picker->setTimeDate(c.mode);
    // A text set from code raises textChanged but not textEdited, so the range rule must not
    // depend on the text having been typed.
    field(c.field)->setText(QString::fromUtf8(c.written));
    EXPECT_EQ(text(c.field), QString::fromUtf8(c.shown));
}

// Mode 0 is time and mode 1 is date. Below its range a part goes round to the top: -1 hours become
// 23 and month 0 becomes 12. A day becomes 31 whatever the month is.
INSTANTIATE_TEST_SUITE_P(Table, TimePickerWritten,
                         ::testing::Values(WrittenCase{"NegativeHours", 0, 0, "-1", "23"},
                                           WrittenCase{"NegativeMinutes", 0, 1, "-5", "59"},
                                           WrittenCase{"NegativeSeconds", 0, 2, "-1", "59"},
                                           WrittenCase{"DayZero", 1, 0, "0", "31"},
                                           WrittenCase{"NegativeDay", 1, 0, "-3", "31"},
                                           WrittenCase{"MonthZero", 1, 1, "0", "12"}),
                         [](const ::testing::TestParamInfo<WrittenCase>& info) {
                             return std::string(info.param.name);
                         });

class TimePickerTypedDate : public TimePickerFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TimePickerTypedDate, TheFieldKeepsItsPartInRange)
{
    const TypedCase& c = GetParam();
    dateMode(QStringLiteral("15.06.2019"));
    type(c.field, QString::fromUtf8(c.keys));
    EXPECT_EQ(text(c.field), QString::fromUtf8(c.shown));
    EXPECT_EQ(picker->Value(), QString::fromUtf8(c.value));
}

// The day is held to 1 to 31 without regard to the month, so "31" stays in the field while the
// value runs on from June to 01.07.2019. "32" is beyond any month and starts again at "01". Of
// two-digit years, 24 is read as 2024 and 87 as 1987.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePickerTypedDate,
    ::testing::Values(TypedCase{"Day", 0, "3", "3", "03.06.2019"},
                      TypedCase{"LastDay", 0, "30", "30", "30.06.2019"},
                      TypedCase{"DayAboveTheRange", 0, "32", "01", "01.06.2019"},
                      TypedCase{"ImpossibleDayRunsOn", 0, "31", "31", "01.07.2019"},
                      TypedCase{"Month", 1, "11", "11", "15.11.2019"},
                      TypedCase{"MonthAboveTheRange", 1, "13", "01", "15.01.2019"},
                      TypedCase{"Year", 2, "2024", "2024", "15.06.2024"},
                      TypedCase{"TwoDigitYear", 2, "24", "24", "15.06.2024"},
                      TypedCase{"TwoDigitYearOfTheLastCentury", 2, "87", "87", "15.06.1987"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(TimePickerFixture, DatesUseTheNorwegianSeparator)
{
    dateMode(QStringLiteral("05.03.2024"));
    EXPECT_EQ(picker->lblA(0)->text(), ".");
    EXPECT_EQ(picker->lblA(1)->text(), ".");
    EXPECT_EQ(picker->lblA(0)->width(), 3);
    EXPECT_EQ(texts(), (QStringList{"05", "03", "2024"}));
    EXPECT_EQ(picker->Value(), "05.03.2024");
    EXPECT_EQ(field(2)->maxLength(), 4);
}

// Typing in the number field: the keys, what the field shows while typing and after the
// focus has left it.
struct NumberCase {
    const char* name;
    const char* min;
    const char* max;
    qint16 maxLength;
    const char* keys;
    const char* whileTyping;
    const char* afterLeaving;
};

class TimePickerTypedNumber : public TimePickerFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(TimePickerTypedNumber, TheLimitsApplyWhenTheFieldIsLeft)
{
    const NumberCase& c = GetParam();
    numberMode(QString::fromUtf8(c.min), QString::fromUtf8(c.max), c.maxLength);
    // The limits must wait while typing: with a minimum of 13, the key "5" may be the start of 50,
    // so it stands until the field is left and only then becomes 13.
    type(0, QString::fromUtf8(c.keys));
    EXPECT_EQ(text(0), QString::fromUtf8(c.whileTyping));
    EXPECT_EQ(picker->Value(), QString::fromUtf8(c.whileTyping));
    // Moving the focus to the other edit is what applies the limits, so the same text and value
    // are read once before and once after it.
    other->setFocus();
    EXPECT_EQ(text(0), QString::fromUtf8(c.afterLeaving));
    EXPECT_EQ(picker->Value(), QString::fromUtf8(c.afterLeaving));
    EXPECT_EQ(picker->cNumeric(), QString::fromUtf8(c.afterLeaving).toInt());
}

// "12345" is cut after three digits by the maximum length. With ten digits allowed, nine nines
// still fit a signed 32-bit number, whose top is 2147483647, but a tenth would not, so that key is
// refused and the nine remain. Empty limits leave 0 as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePickerTypedNumber,
    ::testing::Values(NumberCase{"BelowMin", "13", "9999", 4, "5", "5", "13"},
                      NumberCase{"Inside", "13", "9999", 4, "250", "250", "250"},
                      NumberCase{"AboveMax", "1", "50", 4, "75", "75", "50"},
                      NumberCase{"NoLimits", "", "", 4, "0", "0", "0"},
                      NumberCase{"CutToMaxLength", "", "", 3, "12345", "123", "123"},
                      NumberCase{"TooLargeForLong", "", "", 10, "9999999999", "999999999", "999999999"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

TEST_F(TimePickerFixture, TheNumberFieldStandsAtTheRightEdge)
{
    numberMode(QString(), QString(), 4);
    type(0, QStringLiteral("1234"));
    // QRect::right() is the last column inside the rectangle. With a width of 90 the field ends at
    // column 86, which leaves columns 87 to 89 free at the right.
    EXPECT_EQ(field(0)->geometry().right(), picker->width() - 4);
    EXPECT_FALSE(field(1)->isVisible());
    EXPECT_FALSE(picker->lblA(0)->isVisible());
    EXPECT_EQ(field(0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(TimePickerFixture, ARefusedKeyPutsBackTheFieldsOwnTextAndRaisesNothing)
{
    // Two fields are filled so that the last accepted text, "34", belongs to another field than
    // the one tested. A single remembered text for the whole control would put "34" into the
    // hours.
    type(0, QStringLiteral("12"));
    type(1, QStringLiteral("34"));
    changes.clear();
    field(0)->setFocus();
    // The selection covers the "2", so the key would make "1X". The refusal puts back "12" and
    // selects the whole of it, so that the next key types over it.
    field(0)->setSelection(1, 1);
    QTest::keyClick(field(0), Qt::Key_X);
    EXPECT_EQ(text(0), "12") << "not the minutes typed last";
    EXPECT_EQ(field(0)->selectedText(), "12");
    EXPECT_EQ(picker->cHour(), 12);
    EXPECT_TRUE(changes.isEmpty());
    field(1)->selectAll();
    QTest::keyClick(field(1), Qt::Key_Backspace);
    EXPECT_EQ(text(1), "34") << "an empty field is refused as well";
}

TEST_F(TimePickerFixture, ARefusedKeyInTheYearFieldPutsBackItsYear)
{
    dateMode(QStringLiteral("05.03.2024"));
    // The day is typed first so that the latest accepted text is not the year's. The selection
    // then covers the last digit, and the key would make "202A".
    type(0, QStringLiteral("7"));
    field(2)->setFocus();
    field(2)->setSelection(3, 1);
    QTest::keyClick(field(2), Qt::Key_A);
    EXPECT_EQ(text(2), "2024");
    EXPECT_EQ(picker->Value(), "07.03.2024");
}

TEST_F(TimePickerFixture, LeavingATimeFieldWritesTwoDigits)
{
    type(1, QStringLiteral("5"));
    // The Change from typing "5" is cleared away. The one left comes from writing "05", so a
    // rewritten text is reported even though the time is the same.
    changes.clear();
    other->setFocus();
    EXPECT_EQ(text(1), "05");
    EXPECT_EQ(changes, (QStringList{"Change 2"}));
}

TEST_F(TimePickerFixture, TypingReportsTheSubFieldOfEachChange)
{
    // A key that changes the text gives one Change: "30" counts twice, for "3" and for "30". The
    // minutes are not touched and report nothing.
    type(0, QStringLiteral("9"));
    type(2, QStringLiteral("30"));
    EXPECT_EQ(changes, (QStringList{"Change 1", "Change 1", "Change 3", "Change 3"}))
        << "the hours once typed and once written as \"09\" when the focus left them";
}

TEST_F(TimePickerFixture, WithoutSecondsTheirFieldIsHiddenAndTypingGivesHoursAndMinutes)
{
    // The second separator goes away with the seconds, and Value then leaves them out as well.
    picker->setShowSeconds(false);
    EXPECT_FALSE(field(2)->isVisible());
    EXPECT_FALSE(picker->lblA(1)->isVisible());
    type(0, QStringLiteral("8"));
    type(1, QStringLiteral("15"));
    EXPECT_EQ(picker->Value(), "08:15");
}

// One notch of the wheel over the active field: mode, starting value, field, direction,
// the fields and Value after.
struct WheelCase {
    const char* name;
    qint32 mode;
    const char* start;
    int field;
    bool up;
    QStringList shown;
    const char* value;
};

class TimePickerWheel : public TimePickerFixture, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(TimePickerWheel, TheWheelStepsTheActiveField)
{
    const WheelCase& c = GetParam();
    picker->setTimeDate(c.mode);
    // The limits have to be set before the starting value, so that 13 and 9999 stand exactly at
    // the ends when the wheel turns.
    if (c.mode == zqTimePicker::ModeNumber) {
        picker->setMin(QStringLiteral("13"));
        picker->setMax(QStringLiteral("9999"));
        picker->setMaxLength(4);
    }
    picker->setValue(QString::fromUtf8(c.start));
    wheel(c.field, c.up);
    // The number cases list one text because the other fields are not used, so the comparison
    // covers as many fields as the case names.
    const int shown = int(c.shown.size());
    EXPECT_EQ(texts().mid(0, shown), c.shown);
    EXPECT_EQ(picker->Value(), QString::fromUtf8(c.value));
    // The stepped field ends up fully selected, so a key pressed after the wheel replaces the
    // number.
    EXPECT_EQ(field(c.field)->selectedText(), text(c.field));
}

// A part wraps round without moving its neighbour: 59 seconds go to 00 and the minutes stay, and
// December goes to January of the same year. A month step can still hit a day that does not exist:
// 31.01.2019 becomes the 31st of February, which with 28 days runs on by three to 03.03.2019.
// Numbers do not wrap but stop at their limits.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePickerWheel,
    ::testing::Values(
        WheelCase{"HoursUp", 0, "10:20:30", 0, true, {"11", "20", "30"}, "11:20:30"},
        WheelCase{"HoursDown", 0, "10:20:30", 0, false, {"09", "20", "30"}, "09:20:30"},
        WheelCase{"HoursWrapUp", 0, "23:20:30", 0, true, {"00", "20", "30"}, "00:20:30"},
        WheelCase{"MinutesWrapDownWithoutCarry", 0, "10:00:30", 1, false, {"10", "59", "30"}, "10:59:30"},
        WheelCase{"SecondsWrapUpWithoutCarry", 0, "10:20:59", 2, true, {"10", "20", "00"}, "10:20:00"},
        WheelCase{"MonthUpRunsOn", 1, "31.01.2019", 1, true, {"03", "03", "2019"}, "03.03.2019"},
        WheelCase{"DayWrapsUp", 1, "31.01.2019", 0, true, {"01", "01", "2019"}, "01.01.2019"},
        WheelCase{"DayWrapsDown", 1, "01.05.2019", 0, false, {"31", "05", "2019"}, "31.05.2019"},
        WheelCase{"MonthWrapsWithoutCarry", 1, "10.12.2019", 1, true, {"10", "01", "2019"}, "10.01.2019"},
        WheelCase{"YearDown", 1, "10.12.2019", 2, false, {"10", "12", "2018"}, "10.12.2018"},
        WheelCase{"NumberUp", 2, "13", 0, true, {"14"}, "14"},
        WheelCase{"NumberStaysAtMin", 2, "13", 0, false, {"13"}, "13"},
        WheelCase{"NumberStaysAtMax", 2, "9999", 0, true, {"9999"}, "9999"}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST_F(TimePickerFixture, TheWheelReportsTheChangedField)
{
    picker->setValue(QStringLiteral("10:20:30"));
    changes.clear();
    wheel(1, false);
    EXPECT_EQ(changes, (QStringList{"Change 2"}));
    // The active number counts from 0, so 1 means the minutes, which the signal calls 2. The value
    // is 19 because the notch towards the user takes one from 20.
    EXPECT_EQ(picker->GetActiveNumber(), 1);
    EXPECT_EQ(picker->GetActiveNumberValue(), 19);
}

TEST_F(TimePickerFixture, EnterInADateFieldSettlesTheDate)
{
    dateMode(QStringLiteral("15.06.2019"));
    type(2, QStringLiteral("50"));
    EXPECT_EQ(picker->Value(), "15.06.1950");
    // Enter reads the year in another way than Value did a moment before: the same "50" that
    // counted as 1950 is settled as year 100 and written with four digits.
    QTest::keyClick(field(2), Qt::Key_Return);
    EXPECT_EQ(texts(), (QStringList{"15", "06", "0100"}));
    EXPECT_EQ(picker->cYear(), 100);
    // Unlike plain typing, Enter also writes the settled date back into the fields, so the
    // impossible day disappears from view and the month changes with it.
    type(0, QStringLiteral("31"));
    QTest::keyClick(field(0), Qt::Key_Return);
    EXPECT_EQ(texts(), (QStringList{"01", "07", "0100"})) << "the 31st of June runs on";
}

// The part setters hold their part to its range.
struct PartCase {
    const char* name;
    qint32 mode;
    // Setter and getter are held as member pointers, so one test body serves the parts of both
    // modes.
    void (zqTimePicker::*set)(qint16);
    qint16 (zqTimePicker::*get)() const;
    qint16 given;
    qint16 kept;
};

class TimePickerParts : public TimePickerFixture, public ::testing::WithParamInterface<PartCase> {};

TEST_P(TimePickerParts, ThePartIsHeldToItsRange)
{
    const PartCase& c = GetParam();
    picker->setTimeDate(c.mode);
    (picker->*c.set)(c.given);
    EXPECT_EQ((picker->*c.get)(), c.kept);
}

// Time parts wrap round, so -1 hours give 23 and 24 give 0. Date parts stop at the nearest end
// instead: day 0 gives 1, month 13 gives 12 and year 3001 gives 3000. This differs from text
// written into a field, where day 0 shows 31.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePickerParts,
    ::testing::Values(PartCase{"HourNegative", 0, &zqTimePicker::setcHour, &zqTimePicker::cHour, -1, 23},
                      PartCase{"HourTooLarge", 0, &zqTimePicker::setcHour, &zqTimePicker::cHour, 24, 0},
                      PartCase{"MinuteNegative", 0, &zqTimePicker::setcMinute, &zqTimePicker::cMinute, -1,
                               59},
                      PartCase{"MinuteTooLarge", 0, &zqTimePicker::setcMinute, &zqTimePicker::cMinute, 60, 0},
                      PartCase{"SecondTooLarge", 0, &zqTimePicker::setcSecond, &zqTimePicker::cSecond, 61, 0},
                      PartCase{"DayZero", 1, &zqTimePicker::setcDay, &zqTimePicker::cDay, 0, 1},
                      PartCase{"MonthZero", 1, &zqTimePicker::setcMonth, &zqTimePicker::cMonth, 0, 1},
                      PartCase{"MonthTooLarge", 1, &zqTimePicker::setcMonth, &zqTimePicker::cMonth, 13, 12},
                      PartCase{"YearTooSmall", 1, &zqTimePicker::setcYear, &zqTimePicker::cYear, 999, 1000},
                      PartCase{"YearTooLarge", 1, &zqTimePicker::setcYear, &zqTimePicker::cYear, 3001, 3000},
                      PartCase{"YearInside", 1, &zqTimePicker::setcYear, &zqTimePicker::cYear, 2001, 2001}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

TEST_F(TimePickerFixture, ADayBeyondTheMonthShowsTheDayItRunsOnTo)
{
    dateMode(QStringLiteral("10.02.2019"));
    // February 2019 has 28 days, so day 31 lies three days into March. The setter rewrites the
    // fields at once, whereas a typed 31 stays visible until the date is settled.
    picker->setcDay(31);
    EXPECT_EQ(texts(), (QStringList{"03", "03", "2019"}));
    EXPECT_EQ(picker->Value(), "03.03.2019");
}

TEST_F(TimePickerFixture, ATimePartSetInDateModeLeavesTheDateFields)
{
    dateMode(QStringLiteral("10.02.2019"));
    // The hour is stored although the control shows a date. Neither the fields nor Value may show
    // it until the mode is changed to time.
    picker->setcHour(7);
    EXPECT_EQ(texts(), (QStringList{"10", "02", "2019"}));
    EXPECT_EQ(picker->Value(), "10.02.2019");
    picker->setTimeDate(zqTimePicker::ModeTime);
    EXPECT_EQ(picker->Value(), "07:00:00");
}

TEST_F(TimePickerFixture, ValueReadsTimesAndDates)
{
    picker->setValue(QStringLiteral("14:05:30"));
    EXPECT_EQ(texts(), (QStringList{"14", "05", "30"}));
    EXPECT_EQ(picker->cMinute(), 5);
    // In time mode the date in front is accepted and dropped, and the missing seconds become 00.
    picker->setValue(QStringLiteral("24.12.2023 08:15"));
    EXPECT_EQ(picker->Value(), "08:15:00");
    // In time mode a text that cannot be read, or an hour out of range, raises an error. Date
    // mode, tested below, instead keeps the old date without a word.
    EXPECT_THROW(picker->setValue(QStringLiteral("kl. åtte")), platform::VbError);
    EXPECT_THROW(picker->setValue(QStringLiteral("25:00")), platform::VbError);

    // Slashes are accepted on the way in but the value comes back with dots. The year 2024 is a
    // leap year, so the day is valid.
    dateMode(QStringLiteral("29/02/2024"));
    EXPECT_EQ(picker->Value(), "29.02.2024");
    picker->setValue(QStringLiteral("31.02.2019"));
    EXPECT_EQ(picker->Value(), "29.02.2024") << "no such date: nothing changes";
    picker->setValue(QStringLiteral("i går"));
    EXPECT_EQ(texts(), (QStringList{"29", "02", "2024"}));
    picker->setValue(QStringLiteral("1.7.99"));
    EXPECT_EQ(picker->Value(), "01.07.1999");
}

TEST_F(TimePickerFixture, TheNumberFromCodeIsHeldToTheLimits)
{
    numberMode(QStringLiteral("13"), QStringLiteral("9999"), 4);
    // A number set from code is held to the limits at once, with no wait for the focus to leave as
    // there is for typed digits.
    picker->setValue(QStringLiteral("10"));
    EXPECT_EQ(picker->Value(), "13");
    picker->setcNumeric(20000);
    EXPECT_EQ(text(0), "9999");
    EXPECT_EQ(picker->cNumeric(), 9999);
    EXPECT_THROW(picker->setValue(QStringLiteral("mange")), platform::VbError);
}

TEST_F(TimePickerFixture, TheActiveNumberBeyondSixteenBitsOverflows)
{
    // Six digits are allowed here so that the maximum length does not cut the numbers. The field
    // itself holds 40000 without trouble; it is the 16-bit result that cannot, since its top is
    // 32767.
    numberMode(QString(), QString(), 6);
    type(0, QStringLiteral("32767"));
    EXPECT_EQ(picker->GetActiveNumberValue(), 32767);
    type(0, QStringLiteral("40000"));
    try {
        picker->GetActiveNumberValue();
        // Reached only if the call returned normally, which would mean that the number was cut
        // down without an error.
        ADD_FAILURE() << "no overflow";
    } catch (const platform::VbError& error) {
        EXPECT_EQ(error.number(), 6);
    }
}

TEST_F(TimePickerFixture, MaxLengthIsKeptBetweenOneAndTen)
{
    picker->setMaxLength(0);
    EXPECT_EQ(picker->MaxLength(), 1);
    picker->setMaxLength(11);
    EXPECT_EQ(picker->MaxLength(), 10);
}

TEST_F(TimePickerFixture, DisableChangeEventSilencesTypingWheelAndSetters)
{
    picker->setDisableChangeEvent(true);
    type(0, QStringLiteral("5"));
    // Turning the wheel here also takes the focus from the hours, which may rewrite their "5" with
    // two digits. That must be as silent as the typing.
    wheel(1, true);
    picker->setcSecond(9);
    picker->setValue(QStringLiteral("01:02:03"));
    EXPECT_TRUE(changes.isEmpty());
    // Silencing the signal must not stop the change itself, so the last value set is still read
    // back.
    EXPECT_EQ(picker->Value(), "01:02:03");
}

TEST_F(TimePickerFixture, KeysAndMouseCarryTheSubFieldNumber)
{
    // The handlers write to one list, so the order across different signals is checked too. For
    // the key 4 both the key code and the character are 52.
    QStringList events;
    QObject::connect(picker, &zqTimePicker::KeyDown, [&](int n, int code, int) {
        events << QStringLiteral("KeyDown %1 %2").arg(n).arg(code);
    });
    QObject::connect(picker, &zqTimePicker::KeyPress,
                     [&](int n, int ascii) { events << QStringLiteral("KeyPress %1 %2").arg(n).arg(ascii); });
    QObject::connect(picker, &zqTimePicker::KeyUp,
                     [&](int n, int code, int) { events << QStringLiteral("KeyUp %1 %2").arg(n).arg(code); });
    QObject::connect(picker, &zqTimePicker::MouseDown, [&](int n, int button, int, float, float) {
        events << QStringLiteral("MouseDown %1 %2").arg(n).arg(button);
    });
    field(1)->setFocus();
    QTest::keyClick(field(1), Qt::Key_4);
    QTest::mouseClick(field(2), Qt::LeftButton, {}, QPoint(3, 3));
    // The click goes to the control itself, at the middle of a separator. It lies in none of the
    // fields and so carries number 0.
    QTest::mouseClick(picker, Qt::RightButton, {}, picker->lblA(0)->geometry().center());
    EXPECT_EQ(events,
              (QStringList{"KeyDown 2 52", "KeyPress 2 52", "KeyUp 2 52", "MouseDown 3 1", "MouseDown 0 2"}));
}

TEST_F(TimePickerFixture, LostFocusComesWhenTheFocusLeavesTheWholeControl)
{
    int lost = 0;
    QObject::connect(picker, &zqTimePicker::LostFocus, [&] { ++lost; });
    // Focus given to the control is passed on to its first field. Going from there to another of
    // its fields is no loss of focus for the control as a whole.
    picker->setFocus();
    EXPECT_TRUE(field(0)->hasFocus());
    field(1)->setFocus();
    EXPECT_EQ(lost, 0);
    other->setFocus();
    EXPECT_EQ(lost, 1);
}

TEST_F(TimePickerFixture, TheFrameTakesTheBorderColourAndGreysWhenDisabled)
{
    picker->setBorderColor(GdiPaint::RGB(200, 0, 0));
    picker->setBackColor(GdiPaint::RGB(0, 0, 90));
    // Pixel (0, 0) lies on the frame, which is one pixel wide, and (1, 1) is the first one of the
    // background inside it.
    EXPECT_EQ(picker->surfaceImage().pixelColor(0, 0), QColor(200, 0, 0));
    EXPECT_EQ(picker->surfaceImage().pixelColor(1, 1), QColor(0, 0, 90));
    EXPECT_EQ(field(0)->palette().color(QPalette::Base), QColor(0, 0, 90));
    picker->setEnabled(false);
    EXPECT_EQ(picker->surfaceImage().pixelColor(0, 0), QColor(182, 180, 167));
    EXPECT_FALSE(field(0)->isEnabled());
}

namespace {

// The columns of `picker` where a part's letters leave ink: dark pixels on the white field.
QList<int> InkColumns(QWidget& picker, const QWidget& part)
{
    // The grab draws the control together with its child widgets, so the picture has fields and
    // labels where they really stand, in the control's coordinates.
    const QImage image = picker.grab().toImage();
    QList<int> columns;
    // The part is clipped to the area inside the one-pixel frame, because the frame's own dark
    // pixels would otherwise count as ink.
    const QRect room = part.geometry().intersected(picker.rect().adjusted(1, 1, -1, -1));
    for (int x = room.left(); x <= room.right(); ++x)
        for (int y = room.top(); y <= room.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                // One dark pixel is enough, and the break keeps the column from being added twice.
                // The list is thus in rising order, and its first and last entries are the edges
                // of the ink. It is empty if the part shows none.
                columns << x;
                break;
            }
    return columns;
}

// The first and the last column a character inks, drawn at column 0 in `font`, and its advance.
struct Glyph {
    // The columns are counted from the point where drawing starts, so they can be negative. A
    // character without ink keeps -1 as its last column.
    int first = 0;
    int last = -1;
    int advance = 0;
};

Glyph InkOf(const QFont& font, QChar c)
{
    QImage page(60, 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Drawing starts at column 20 and not at 0, so that ink reaching left of the starting point is
    // still on the page. The 20 is taken off again when the columns are stored.
    painter.drawText(QPoint(20, 30), QString(c));
    // The painter has to finish before the pixels of its page are read.
    painter.end();
    Glyph glyph;
    // Starts beyond the page so that the first inked column found is sure to be smaller.
    glyph.first = page.width();
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 160) {
                glyph.first = std::min(glyph.first, x - 20);
                glyph.last = x - 20;
                break;
            }
    glyph.advance = QFontMetrics(font).horizontalAdvance(c);
    return glyph;
}

// The blank columns between the ink of `a` and of `b` where the font sets them side by side.
int GapSet(const QFont& font, QChar a, QChar b)
{
    const Glyph first = InkOf(font, a);
    const Glyph second = InkOf(font, b);
    // The second character starts where the advance of the first ends. With an advance of 7, ink
    // up to column 5 and the second ink starting at 1, that ink lies at column 8, so columns 6 and
    // 7 are blank: 7 + 1 - 5 - 1 = 2.
    return first.advance + second.first - first.last - 1;
}

} // namespace

// A separator stands as close to the digits round it as the font sets them in one line
// ("16.12.2026"), not apart from the digits before it and against those after ("16 .12 .2026").
TEST_F(TimePickerFixture, ADateSeparatorStandsAsTheFontSetsItBetweenItsDigits)
{
    dateMode(QStringLiteral("16.12.2026"));
    const QFont font = field(0)->font();
    for (int i = 0; i < 2; ++i) {
        const QList<int> before = InkColumns(*picker, *field(i));
        const QList<int> separator = InkColumns(*picker, *picker->lblA(i));
        const QList<int> after = InkColumns(*picker, *field(i + 1));
        // The calls to first() and last() below need lists with something in them, so the test
        // stops here if a part shows no ink.
        ASSERT_FALSE(before.isEmpty() || separator.isEmpty() || after.isEmpty()) << i;
        const QChar dot = picker->lblA(i)->text().at(0);
        // The 1 is taken off because the gap counts the columns strictly between the two: ink
        // ending at 20 and starting again at 23 leaves 2.
        const int gapBefore = separator.first() - before.last() - 1;
        const int gapAfter = after.first() - separator.last() - 1;
        // The expected gap depends on the shapes of the neighbours, so it is worked out for the
        // digit that really stands next to the dot: the "6" of "16" for the first separator and
        // the "2" of "12" for the second. One column either way is allowed.
        EXPECT_NEAR(gapBefore, GapSet(font, text(i).back(), dot), 1) << "before separator " << i;
        EXPECT_NEAR(gapAfter, GapSet(font, dot, text(i + 1).front()), 1) << "after separator " << i;
    }
}
