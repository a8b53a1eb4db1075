/*
 * Drives the calendar through its setters and through simulated clicks, moves and wheel turns,
 * then checks date, cell contents and the list of events the host received. The fixture supplies a
 * calendar on 5 March 2019 and writes each event as text into events, so tests compare kind, order
 * and arguments at once. Setters change the date silently, while mouse clicks and GoToday raise
 * events. Cells count from 0, with the weekday headers in 0 to 6 and the days from 7 on.
 */
#include "controls/tests/zqCalendarTest.h"

#include <QAction>
#include <QMenu>
#include <functional>

namespace {

// Makes a menu comparable with one expected list, so a missing, extra or misplaced item fails the
// same check.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

} // namespace

// Day 1 sits in cell 7 plus its weekday counted from Monday. 1 March 2019 is a Friday, so 7 + 4 =
// 11, and day 31 follows in 11 + 30 = 41. The February rows cover the century rule: 2000 has 29
// days, 1900 and 2100 have 28.
TEST_F(Calendar, MonthsStartInTheirWeekdayColumn)
{
    struct Case {
        int year, month;
        int firstCell, lastCell, dayCount;
    };
    const Case cases[] = {
        {2019, 3, 11, 41, 31}, // starts on a Friday
        {2019, 9, 13, 42, 30}, // starts on a Sunday: 30 September in the sixth day row
        {2020, 6, 7, 36, 30},  // starts on a Monday: the first day row
        {2020, 2, 12, 40, 29}, {2019, 2, 11, 38, 28}, {2000, 2, 8, 36, 29},
        {1900, 2, 10, 37, 28}, {2100, 2, 7, 34, 28},
    };
    for (const Case& c : cases) {
        calendar->setValue(QDate(c.year, c.month, 1));
        const QString name = QStringLiteral("%1-%2").arg(c.year).arg(c.month);
        EXPECT_EQ(calendar->DayCount(), c.dayCount) << name.toStdString();
        // Day texts carry trailing spaces, two after one figure and one after two, so they are
        // three characters long; blank cells hold three spaces.
        EXPECT_EQ(calendar->CellText(c.firstCell), "1  ") << name.toStdString();
        EXPECT_EQ(calendar->CellText(c.lastCell), QString::number(c.dayCount) + " ") << name.toStdString();
        // When the month starts on a Monday, the cell before day 1 is already the Sunday header
        // and not a blank.
        EXPECT_EQ(calendar->CellKindAt(c.firstCell - 1),
                  c.firstCell == 7 ? zqCalendar::KindHeader : zqCalendar::KindBlank)
            << name.toStdString() << ": the cell before day 1";
        // Keeps the lookup within the grid should the last day fill the final cell.
        if (c.lastCell + 1 < zqCalendar::CellCount) {
            EXPECT_EQ(calendar->CellKindAt(c.lastCell + 1), zqCalendar::KindBlank)
                << name.toStdString() << ": after the last day";
        }
    }
}

// The selected kind is kept apart from the Sunday and weekday kinds. Cell 7 is blank because this
// month starts in cell 11.
TEST_F(Calendar, SundaysAndTheSelectedDayHaveTheirKinds)
{
    for (int day : {3, 10, 17, 24, 31})
        EXPECT_EQ(calendar->CellKindAt(cellOfDay(day)), zqCalendar::KindSunday) << day;
    EXPECT_EQ(calendar->CellKindAt(cellOfDay(4)), zqCalendar::KindDay);
    EXPECT_EQ(calendar->CellKindAt(cellOfDay(5)), zqCalendar::KindSelected);
    EXPECT_EQ(calendar->CellKindAt(7), zqCalendar::KindBlank);
    EXPECT_EQ(calendar->CellText(7), "   ");
    EXPECT_TRUE(calendar->IsDaySel(5));
}

// The letter count is held between 1 and the three letters available: 0 gives "M", 9 gives "Mon".
// An unknown language gives empty texts, but the cells stay headers.
TEST_F(Calendar, WeekdayHeadersByLanguageAndLength)
{
    struct Case {
        qint32 language, letters;
        QStringList headers;
    };
    const Case cases[] = {
        {1, 2, {"Ma", "Ti", "On", "To", "Fr", "Lø", "Sø"}},
        {1, 3, {"Man", "Tir", "Ons", "Tor", "Fre", "Lør", "Søn"}},
        {0, 3, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {0, 0, {"M", "T", "W", "T", "F", "S", "S"}},
        {0, 9, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {2, 2, {"", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        calendar->setViewHeaderLang(c.language);
        calendar->setViewHeaderChar(c.letters);
        QStringList headers;
        for (int i = 0; i < 7; ++i) {
            headers << calendar->CellText(i);
            EXPECT_EQ(calendar->CellKindAt(i), zqCalendar::KindHeader);
        }
        EXPECT_EQ(headers, c.headers) << c.language << ", " << c.letters;
    }
}

// Limits work on the changed part and not on the whole date. With a MinDate of 15 June 2015, month
// 3 becomes June and the day stays 10, before the limit; in 2016 month 3 is allowed. Year 2050
// becomes 2030 although 10 May lies after the MaxDate. Going from 31 January to another month
// lands on day 1, even in March, which has 31 days.
TEST_F(Calendar, TheNavigationSettersKeepTheirLimits)
{
    struct Case {
        QDate start;
        QDate minDate, maxDate;
        std::function<void(zqCalendar&)> act;
        QDate shown;
    };
    const QDate first(1753, 1, 1);
    const QDate last(9999, 12, 31);
    const Case cases[] = {
        {{2019, 1, 31}, first, last, [](zqCalendar& c) { c.setcMonth(2); }, {2019, 2, 1}},
        {{2019, 1, 31}, first, last, [](zqCalendar& c) { c.setcMonth(3); }, {2019, 3, 1}},
        {{2019, 1, 28}, first, last, [](zqCalendar& c) { c.setcMonth(2); }, {2019, 2, 28}},
        {{2019, 2, 10}, first, last, [](zqCalendar& c) { c.setcDay(30); }, {2019, 2, 10}},
        {{2019, 2, 10}, first, last, [](zqCalendar& c) { c.setcDay(0); }, {2019, 2, 1}},
        {{2019, 2, 10}, first, last, [](zqCalendar& c) { c.setcDay(28); }, {2019, 2, 28}},
        {{2019, 5, 10}, first, last, [](zqCalendar& c) { c.setcMonth(0); }, {2019, 1, 10}},
        {{2019, 5, 10}, first, last, [](zqCalendar& c) { c.setcMonth(13); }, {2019, 12, 10}},
        {{2015, 9, 10}, {2015, 6, 15}, last, [](zqCalendar& c) { c.setcMonth(3); }, {2015, 6, 10}},
        {{2016, 9, 10}, {2015, 6, 15}, last, [](zqCalendar& c) { c.setcMonth(3); }, {2016, 3, 10}},
        {{2020, 9, 10}, first, {2020, 10, 10}, [](zqCalendar& c) { c.setcMonth(12); }, {2020, 10, 10}},
        {{2019, 9, 10}, first, {2020, 10, 10}, [](zqCalendar& c) { c.setcMonth(12); }, {2019, 12, 10}},
        {{2019, 5, 10}, first, last, [](zqCalendar& c) { c.setcYear(1700); }, {1753, 5, 10}},
        {{2019, 5, 10}, first, {2030, 1, 1}, [](zqCalendar& c) { c.setcYear(2050); }, {2030, 5, 10}},
        // A leap day in a year without one moves to the month's last day.
        {{2020, 2, 29}, first, last, [](zqCalendar& c) { c.setcYear(2019); }, {2019, 2, 28}},
        {{2020, 2, 29}, first, last, [](zqCalendar& c) { c.setcYear(2024); }, {2024, 2, 29}},
        {{2020, 2, 29}, first, last, [](zqCalendar& c) { c.setcYear(1900); }, {1900, 2, 28}},
    };
    for (const Case& c : cases) {
        // The limits of the previous case are opened before the start date is set and the new ones
        // come last, so a case begins on exactly its own start date.
        calendar->setMinDate(QDate(1, 1, 1));
        calendar->setMaxDate(last);
        calendar->setValue(c.start);
        calendar->setMinDate(c.minDate);
        calendar->setMaxDate(c.maxDate);
        // Cleared right before the call, so the final check sees nothing but what the setter
        // itself raised.
        events.clear();
        c.act(*calendar);
        EXPECT_EQ(calendar->Value(), c.shown) << "from " << c.start.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(calendar->DayCount(), c.shown.daysInMonth());
        EXPECT_TRUE(calendar->IsDaySel(qint16(c.shown.day())));
        EXPECT_EQ(calendar->GetSelectedDate(), c.shown.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_TRUE(events.isEmpty()) << "the setters raise no event";
    }
}

// Unlike setcMonth and setcYear, setValue accepts a date past MaxDate. An invalid QDate is ignored
// and the old date stays.
TEST_F(Calendar, ValueIsSetWithoutLimitsAndWithoutEvents)
{
    calendar->setMaxDate(QDate(2010, 1, 1));
    calendar->setValue(QDate(2019, 7, 31));
    EXPECT_EQ(calendar->Value(), QDate(2019, 7, 31));
    EXPECT_EQ(calendar->cYear(), 2019);
    EXPECT_TRUE(events.isEmpty());
    calendar->setValue(QDate());
    EXPECT_EQ(calendar->Value(), QDate(2019, 7, 31)) << "no date, no change";
}

TEST_F(Calendar, ANewCalendarShowsToday)
{
    // A separate calendar is made, because the fixture's own has already been given its fixed
    // date.
    zqCalendar fresh;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(fresh.Value(), today);
    EXPECT_EQ(fresh.DayCount(), today.daysInMonth());
}

TEST_F(Calendar, GoTodaySelectsTodayAndTellsTheHost)
{
    // From a short month with a late day, so that today's day must be set in today's month.
    calendar->setValue(QDate(2019, 2, 28));
    calendar->GoToday();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->Value(), today);
    // Exactly one event, with day, month and year in that order. Code that must change the date
    // unnoticed has to use setValue instead.
    EXPECT_EQ(
        events,
        QStringList{
            QStringLiteral("DateChanged %1 %2 %3").arg(today.day()).arg(today.month()).arg(today.year())});
}

// Format 0 writes the month as a number, 1 as a short name and 2 as a full name; delimiter 0 is
// nothing, 1 a space, 2 a slash and 3 a dot. Unknown formats act like 0 and unknown delimiters
// like none. Called without arguments it behaves as with 0 and 3.
TEST_F(Calendar, SelectedDateAsText)
{
    struct Case {
        qint32 format, delimiter;
        QString text;
    };
    const Case cases[] = {
        {0, 3, "05.03.2019"}, {2, 1, "05 mars 2019"}, {1, 2, "05/mar/2019"},  {0, 0, "05032019"},
        {0, 9, "05032019"},   {7, 3, "05.03.2019"},   {2, 2, "05/mars/2019"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendar->GetSelectedDate(c.format, c.delimiter), c.text)
            << c.format << ", " << c.delimiter;
    EXPECT_EQ(calendar->GetSelectedDate(), "05.03.2019");
    EXPECT_EQ(calendar->GetMonthName(), "mars");
    EXPECT_EQ(calendar->GetMonthName(true), "mar");
    EXPECT_EQ(calendar->GetDayName(), "tirsdag");
    EXPECT_EQ(calendar->GetDayName(true), "tir");
}

// A week belongs to the year of its Thursday. 31 December 2012 is a Monday whose Thursday is 3
// January 2013, so it is week 1; 1 January 2021 is a Friday whose Thursday is 31 December 2020, so
// it is week 53.
TEST_F(Calendar, WeekNumbersFollowIso8601AtYearEnds)
{
    struct Case {
        QDate date;
        int week;
    };
    const Case cases[] = {
        {{2012, 12, 31}, 1}, {{2013, 1, 1}, 1},    {{2021, 1, 1}, 53},  {{2021, 1, 3}, 53},
        {{2021, 1, 4}, 1},   {{2020, 12, 31}, 53}, {{2019, 12, 30}, 1}, {{2016, 1, 3}, 53},
        {{2018, 12, 31}, 1}, {{2027, 1, 3}, 53},   {{2019, 3, 5}, 10},
    };
    for (const Case& c : cases) {
        calendar->setValue(c.date);
        EXPECT_EQ(calendar->WeekNumber(), c.week) << c.date.toString(Qt::ISODate).toStdString();
    }
}

// DaySelect adds a mark beside the current day and leaves cDay alone. Taking the mark away must
// restore the kind the cell had: 10 March goes back to Sunday, 7 March to an ordinary day. A day
// number the month doesn't have counts as not selected.
TEST_F(Calendar, DaySelectMarksCellsWithoutMovingTheDay)
{
    calendar->DaySelect(7, true);
    EXPECT_TRUE(calendar->IsDaySel(7));
    EXPECT_TRUE(calendar->IsDaySel(5));
    EXPECT_EQ(calendar->cDay(), 5);
    calendar->DaySelect(10, true);
    calendar->DaySelect(10, false);
    EXPECT_EQ(calendar->CellKindAt(cellOfDay(10)), zqCalendar::KindSunday);
    calendar->DaySelect(7, false);
    EXPECT_EQ(calendar->CellKindAt(cellOfDay(7)), zqCalendar::KindDay);
    EXPECT_FALSE(calendar->IsDaySel(40));
}

// 12 March is cell 22, centred 45 pixels across and 77 down in the grid. At 15 twips a pixel, x is
// 45 * 15 = 675 and y is (77 + 39) * 15 = 1740. DayClicked comes before SelChanged, and both fall
// between MouseDown and MouseUp, so a host can still cancel at DayClicked.
TEST_F(Calendar, ClickingADaySelectsIt)
{
    const int cell = cellOfDay(12);
    clickCell(cell);
    EXPECT_EQ(calendar->cDay(), 12);
    EXPECT_TRUE(calendar->IsDaySel(12));
    EXPECT_FALSE(calendar->IsDaySel(5));
    EXPECT_EQ(calendar->CellKindAt(cellOfDay(5)), zqCalendar::KindDay);
    // x in twips of the grid, y in twips of the control (the grid starts 39 pixels down).
    EXPECT_EQ(events,
              (QStringList{"MouseDown 1 675 1740", "DayClicked 1 12 0", "SelChanged", "MouseUp 1 675 1740"}));
}

// A click on a day is reported even when the day lies outside the limits or is already selected;
// what is missing then is SelChanged. Headers and blank cells raise neither.
TEST_F(Calendar, ClicksThatSelectNothing)
{
    struct Case {
        const char* what;
        int cell;
        Qt::MouseButton button;
        bool cancel;
        QStringList events;
    };
    calendar->setMaxDate(QDate(2019, 3, 20));
    calendar->setMinDate(QDate(2019, 3, 2));
    const Case cases[] = {
        {"the selected day", cellOfDay(5), Qt::LeftButton, false, {"DayClicked 1 5 0"}},
        {"a day after MaxDate", cellOfDay(25), Qt::LeftButton, false, {"DayClicked 1 25 0"}},
        {"a day before MinDate", cellOfDay(1), Qt::LeftButton, false, {"DayClicked 1 1 0"}},
        {"a cancelled click", cellOfDay(12), Qt::LeftButton, true, {"DayClicked 1 12 0"}},
        {"a weekday header", 2, Qt::LeftButton, false, {}},
        {"a blank cell", 7, Qt::LeftButton, false, {}},
    };
    for (const Case& c : cases) {
        // Makes the fixture's handler cancel the next DayClicked, which keeps the selection on day
        // 5.
        cancelClicks = c.cancel;
        events.clear();
        clickCell(c.cell, c.button);
        // Drops the MouseDown at the front and the MouseUp at the end, leaving what was raised in
        // between.
        EXPECT_EQ(events.mid(1, events.size() - 2), c.events) << c.what;
        EXPECT_EQ(calendar->cDay(), 5) << c.what;
    }
}

TEST_F(Calendar, AnyButtonSelects)
{
    clickCell(cellOfDay(20), Qt::RightButton);
    EXPECT_EQ(calendar->cDay(), 20);
    EXPECT_EQ(events.filter("SelChanged").size(), 1);
}

// The last number of DayClicked tells whether the day is marked, and it stays 0 while marks are
// hidden, even for a date in the list. The date is added twice on purpose: one removal must take
// away both entries.
TEST_F(Calendar, ClicksReportMarkedDatesOnlyWhileTheyAreShown)
{
    QDate marked(2019, 3, 12);
    calendar->AddMarkedDate(marked);
    calendar->AddMarkedDate(marked);
    clickCell(cellOfDay(12));
    EXPECT_EQ(events.filter("DayClicked"), QStringList{"DayClicked 1 12 0"});
    calendar->setShowMarkedDates(true);
    events.clear();
    clickCell(cellOfDay(12));
    clickCell(cellOfDay(13));
    EXPECT_EQ(events.filter("DayClicked"), (QStringList{"DayClicked 1 12 1", "DayClicked 1 13 0"}));
    calendar->RemoveMarkedDate(marked);
    events.clear();
    clickCell(cellOfDay(12));
    EXPECT_EQ(events.filter("DayClicked"), QStringList{"DayClicked 1 12 0"})
        << "every mark of the date is gone";
}

// The header cell 3 and the blank cell 7 raise nothing; the two day cells report day, month and
// year.
TEST_F(Calendar, MovesOverDaysReportTheDay)
{
    for (int cell : {3, 7, cellOfDay(8), cellOfDay(31)})
        send(calendar->grid(), QEvent::MouseMove, cellCentre(cell), Qt::NoButton);
    EXPECT_EQ(events, (QStringList{"MouseOver 8 3 2019", "MouseOver 31 3 2019"}));
}

// Follows the month menu from the click to the changed date. Index 2, March, is the one checked
// item, and triggering index 4 gives May while the day stays 5.
TEST_F(Calendar, TheTitleBandOpensTheMonthMenuOnTheLeft)
{
    click(calendar, {20, 20});
    EXPECT_EQ(events, (QStringList{"MouseDown 1 300 300", "MouseUp 1 300 300"}));
    QMenu* menu = calendar->mnuMnd();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), calendar->mapToGlobal(QPoint(0, 20)));
    const QList<QAction*> items = menu->actions();
    EXPECT_EQ(Texts(items), (QStringList{"januar", "februar", "mars", "april", "mai", "juni", "juli",
                                         "august", "september", "oktober", "november", "desember"}));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->isChecked(), i == 2) << i;
        EXPECT_TRUE(items[i]->isEnabled()) << i;
    }
    items[4]->trigger();
    // trigger() runs the action without the user's click that would close the popup, so the menu
    // is closed by hand before it is opened again.
    menu->close();
    EXPECT_EQ(calendar->cMonth(), 5);
    EXPECT_EQ(calendar->Value(), QDate(2019, 5, 5));
    click(calendar, {20, 20});
    // Twelve items and not 24 show that the old ones are dropped at each opening, so the pointers
    // in items must not be used from here on.
    EXPECT_EQ(calendar->mnuMnd()->actions().size(), 12) << "the items are made anew";
    EXPECT_TRUE(calendar->mnuMnd()->actions()[4]->isChecked());
    calendar->mnuMnd()->close();
}

// The list reaches nine years to either side of the shown one, 2010 to 2028 around 2019. Years
// after MaxDate are listed but disabled. The menu opens at x 106, where the right half of the
// title begins, and index 5 is 2010 + 5 = 2015.
TEST_F(Calendar, TheTitleBandOpensTheYearMenuOnTheRight)
{
    calendar->setValue(QDate(2019, 3, 5));
    calendar->setMaxDate(QDate(2020, 12, 31));
    click(calendar, {200, 20});
    QMenu* menu = calendar->mnuYear();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), calendar->mapToGlobal(QPoint(106, 20)));
    const QList<QAction*> items = menu->actions();
    QStringList years;
    for (int year = 2010; year <= 2028; ++year)
        years << QString::number(year);
    EXPECT_EQ(Texts(items), years);
    for (QAction* item : items) {
        EXPECT_EQ(item->isEnabled(), item->text().toInt() <= 2020) << item->text().toStdString();
        EXPECT_EQ(item->isChecked(), item->text() == "2019") << item->text().toStdString();
    }
    items[5]->trigger();
    menu->close();
    EXPECT_EQ(calendar->cYear(), 2015);
}

// x 100 belongs to the left half and still opens nothing, so the area that reacts to clicks is
// smaller than the one for the wheel. Three clicks with a MouseDown and a MouseUp each make the
// six events.
TEST_F(Calendar, NoMenuFromTheMiddleOrFromAnotherButton)
{
    click(calendar, {100, 20});
    click(calendar, {20, 20}, Qt::RightButton);
    click(calendar, {200, 20}, Qt::RightButton);
    EXPECT_FALSE(calendar->mnuMnd()->isVisible());
    EXPECT_FALSE(calendar->mnuYear()->isVisible());
    EXPECT_EQ(events.size(), 6);
}

// The sign of the distance gives the direction, not its size the number of steps: -240 goes back
// one month, like -120. At January and December the month stops instead of carrying into the next
// year. The edges y 0 and y 39 lie outside the zone, and x 106 still counts as month while 107 is
// year. From 29 February 2020 a year forward gives 28 February 2021.
TEST_F(Calendar, TheWheelOverTheTitleStepsMonthOrYearWithoutWrapping)
{
    struct Case {
        QDate start;
        QPointF at;
        int distance;
        QDate shown;
    };
    // The title zone is 0 < y < 39; the month zone x < 106.5, the year zone beyond it.
    const Case cases[] = {
        {{2019, 1, 15}, {50, 20}, -120, {2019, 1, 15}},   {{2019, 1, 15}, {150, 20}, -120, {2018, 1, 15}},
        {{2019, 1, 15}, {50, 20}, 120, {2019, 2, 15}},    {{2019, 12, 15}, {50, 20}, 120, {2019, 12, 15}},
        {{2019, 12, 15}, {150, 20}, 120, {2020, 12, 15}}, {{2019, 6, 15}, {50, 20}, -240, {2019, 5, 15}},
        {{2019, 6, 15}, {106, 20}, 120, {2019, 7, 15}},   {{2019, 6, 15}, {107, 20}, 120, {2020, 6, 15}},
        {{2019, 6, 15}, {50, 0}, 120, {2019, 6, 15}},     {{2019, 6, 15}, {50, 39}, 120, {2019, 6, 15}},
        {{2020, 2, 29}, {150, 20}, 120, {2021, 2, 28}},
    };
    for (const Case& c : cases) {
        calendar->setValue(c.start);
        wheel(calendar, c.at, c.distance);
        EXPECT_EQ(calendar->Value(), c.shown)
            << c.start.toString(Qt::ISODate).toStdString() << " at " << c.at.x() << ", " << c.at.y();
    }
}

// The same turn that would step a month over the title has no effect on the grid widget, and
// setMouseScroll(false) turns the title zone off too.
TEST_F(Calendar, TheWheelOverTheGridOrSwitchedOffDoesNothing)
{
    wheel(calendar->grid(), {50, 50}, 120);
    EXPECT_EQ(calendar->Value(), QDate(2019, 3, 5));
    calendar->setMouseScroll(false);
    wheel(calendar, {50, 20}, 120);
    EXPECT_EQ(calendar->Value(), QDate(2019, 3, 5));
}
