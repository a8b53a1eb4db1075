/*
 * Keeps the date state of a month calendar and answers its mouse, wheel and menu input. BuildMonth
 * turns the shown year, month and selected day into 49 cells of text and kind, with gridOffset_
 * tying a day to its cell; hit testing, selection and painting read those cells. A change of date
 * updates the cells first and then redraws into two cached images, which the paint events just
 * copy out. Mouse events on the grid widget are handed back to the calendar, while the wheel
 * arrives through After. Layout creates the image behind the title band and frame, so neither
 * appears before it has run.
 */
#include "controls/zqCalendar.h"

#include "platform/text/Format.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Index 0 is Monday, like column 0 of the grid, so BuildMonth uses the column as the index.
// QString decodes these literals as UTF-8, so the file has to stay in that encoding for "Lør" and
// "Søn".
const std::array<QString, 7> EnglishDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const std::array<QString, 7> NorwegianDays = {"Man", "Tir", "Ons", "Tor", "Fre", "Lør", "Søn"};

// Cells 0 to 6 hold the weekday names; cell 7 is the Monday of the first day row.
constexpr int FirstDayCell = 7;
constexpr int SundayColumn = 6;
// Where the menus of the title band open: 300 twips below the control's top.
constexpr int MenuTop = 20;
constexpr int YearsAround = 9;

float Twips(double pixels)
{
    return float(pixels * platform::TwipsPerPixel);
}

// Pads with a zero, so 7 gives "07". Two is the least width: a longer number is not cut.
QString TwoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

zqCalendarGrid::zqCalendarGrid(zqCalendar* calendar) : QWidget(calendar), calendar_(calendar)
{
    // Without tracking, Qt reports moves only while a button is held, and MouseOver would stay
    // silent when the pointer merely passes over.
    setMouseTracking(true);
}

void zqCalendarGrid::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void zqCalendarGrid::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter dc(this);
    dc.drawImage(0, 0, picture_);
}

void zqCalendarGrid::mousePressEvent(QMouseEvent* event)
{
    calendar_->GridMouseDown(event);
}

// QWidget's own handler would call mousePressEvent for the second press. Swallowing it here gives
// a double click one MouseDown and one DayClicked, though still two MouseUp.
void zqCalendarGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void zqCalendarGrid::mouseMoveEvent(QMouseEvent* event)
{
    calendar_->GridMouseMove(event);
}

void zqCalendarGrid::mouseReleaseEvent(QMouseEvent* event)
{
    calendar_->GridMouseUp(event);
}

zqCalendar::zqCalendar(QWidget* parent)
    : QWidget(parent), grid_(new zqCalendarGrid(this)), mnuMnd_(new QMenu(this)), mnuYear_(new QMenu(this)),
      krokla_(new platform::Krokla(this))
{
    const QDate today = QDate::currentDate();
    // The date fields have no initial value in the class, so they must be set before BuildMonth
    // reads them.
    cYear_ = qint16(today.year());
    cMonth_ = qint16(today.month());
    cDay_ = qint16(today.day());
    setFocusPolicy(Qt::StrongFocus);
    mnuMnd_->setObjectName(QStringLiteral("mnuMnd"));
    mnuYear_->setObjectName(QStringLiteral("mnuYear"));
    // The cells must exist before Layout paints them. The redraw inside BuildMonth still finds
    // surface_ null and leaves out the frame, which Layout then draws.
    BuildMonth();
    Layout();
    krokla_->AddMessage(platform::kroklamsg::WM_MOUSEWHEEL, 0);
    krokla_->Subclass(this, this, 0);
}

zqCalendar::~zqCalendar()
{
    // Unhooks while the members that After reads still exist.
    krokla_->Unsubclass();
}

const QImage& zqCalendar::gridImage() const
{
    return grid_->picture();
}

QWidget* zqCalendar::grid() const
{
    return grid_;
}

void zqCalendar::setViewHeaderChar(qint32 letters)
{
    // The header texts are cut to length in BuildMonth, so a new length takes a rebuild and not
    // just a repaint.
    viewHeaderChar_ = std::clamp(letters, 1, 3);
    BuildMonth();
}

void zqCalendar::setViewHeaderLang(qint32 language)
{
    viewHeaderLang_ = language;
    BuildMonth();
}

void zqCalendar::setcYear(qint16 year)
{
    // std::clamp is undefined when its upper bound lies below the lower one. The inner max lifts
    // the upper bound to MinDate's year if MaxDate is earlier.
    cYear_ = qint16(std::clamp<int>(year, minDate_.year(), std::max(minDate_.year(), maxDate_.year())));
    BuildMonth();
    CalendarRedrawTopp();
}

// A day beyond the 28th goes back to the 1st, so that it exists in every month.
void zqCalendar::setcMonth(qint16 month)
{
    int shown = month;
    // The limits of MinDate and MaxDate matter just in their own years. With MinDate in March
    // 1753, month 1 becomes 3 in 1753 but stays 1 in 1754.
    if (cYear_ <= minDate_.year() && shown < minDate_.month())
        shown = minDate_.month();
    if (shown <= 0)
        shown = 1;
    if (cYear_ >= maxDate_.year() && shown > maxDate_.month())
        shown = maxDate_.month();
    if (cDay_ > 28)
        cDay_ = 1;
    // A month outside the year stops at its end instead of wrapping: 13 gives December, and 0 has
    // become January above.
    cMonth_ = qint16(std::min(shown, 12));
    BuildMonth();
    CalendarRedrawTopp();
}

void zqCalendar::setcDay(qint16 day)
{
    // dayCount_ belongs to the month built last, so year and month must be set before the day.
    // Zero and negative days become 1 below.
    if (day > dayCount_)
        return;
    cDay_ = std::max<qint16>(day, 1);
    // The month is not rebuilt, as just two cells change. The old one must be released while
    // selectedIndex_ still points to it.
    Unselect(selectedIndex_);
    selectedIndex_ = gridOffset_ + cDay_;
    cellKinds_[selectedIndex_] = KindSelected;
    CalendarRedraw();
    // The week number in the title band follows the selected day, so the band is redrawn too.
    CalendarRedrawTopp();
}

void zqCalendar::setViewToday(bool view)
{
    viewToday_ = view;
    CalendarRedraw();
}

// The year first, then the month, then the day: each step is kept within MinDate and
// MaxDate, and the day is set in the month that shows it.
void zqCalendar::GoToday()
{
    const QDate today = QDate::currentDate();
    setcYear(qint16(today.year()));
    setcMonth(qint16(today.month()));
    setcDay(qint16(today.day()));
    // Sends the date actually reached, which differs from today when MinDate or MaxDate held back
    // the year or month.
    emit DateChanged(cDay_, cMonth_, cYear_);
}

QString zqCalendar::GetMonthName(bool Shortform) const
{
    return platform::MonthName(cMonth_, Shortform);
}

QString zqCalendar::GetDayName(bool Shortform) const
{
    return platform::WeekdayName(Value().dayOfWeek(), Shortform);
}

// With the default arguments 5 March 2024 gives "05.03.2024"; with cDelimiter 0 the parts run
// together as "05032024".
QString zqCalendar::GetSelectedDate(qint32 cDateFormat, qint32 cDelimiter) const
{
    QString delimiter;
    if (cDelimiter == 1)
        delimiter = QStringLiteral(" ");
    else if (cDelimiter == 2)
        delimiter = QStringLiteral("/");
    else if (cDelimiter == 3)
        delimiter = QStringLiteral(".");
    QString month = TwoDigits(cMonth_);
    if (cDateFormat == 1)
        month = platform::MonthName(cMonth_, true);
    else if (cDateFormat == 2)
        month = platform::MonthName(cMonth_);
    return TwoDigits(cDay_) + delimiter + month + delimiter + QString::number(cYear_);
}

QDate zqCalendar::Value() const
{
    return QDate(cYear_, cMonth_, 1).addDays(cDay_ - 1);
}

void zqCalendar::setValue(const QDate& date)
{
    if (!date.isValid())
        return;
    // The parts are written directly because setcMonth would turn a day beyond the 28th into the
    // 1st. No signal is sent.
    cDay_ = qint16(date.day());
    cMonth_ = qint16(date.month());
    cYear_ = qint16(date.year());
    BuildMonth();
    CalendarRedrawTopp();
}

void zqCalendar::setTitleShow(bool show)
{
    titleShow_ = show;
    Layout();
}

void zqCalendar::setTitleForeColor(OleColor colour)
{
    titleForeColor_ = zqKontrollerFelles::TranslateColor(colour);
    CalendarRedrawTopp();
}

void zqCalendar::setStyle(qint16 style)
{
    style_ = style;
    Layout();
}

void zqCalendar::AddMarkedDate(const QDate& mDate)
{
    if (!mDate.isValid())
        return;
    markedDates_.append(mDate);
    CalendarRedraw();
}

void zqCalendar::RemoveMarkedDate(const QDate& mDate)
{
    if (!mDate.isValid())
        return;
    markedDates_.removeAll(mDate);
    CalendarRedraw();
}

void zqCalendar::setShowWeekNumber(qint16 where)
{
    showWeekNumber_ = where;
    CalendarRedraw();
    CalendarRedrawTopp();
}

void zqCalendar::setRenderingStyle(qint32 style)
{
    renderingStyle_ = style;
    CalendarRedraw();
    CalendarRedrawTopp();
}

// As Norwegian calendars count: weeks start on Monday, and week 1 holds the year's
// first Thursday.
int zqCalendar::WeekNumber() const
{
    // The first days of January can belong to the old year's last week: Friday 1 January 2021
    // gives 53.
    return Value().weekNumber();
}

void zqCalendar::DaySelect(qint16 iDay, bool OnOff)
{
    if (iDay < 1 || iDay > dayCount_)
        return;
    // selectedIndex_ is left alone, so a cell marked here stays marked when a click moves the
    // selection elsewhere. The next BuildMonth sets the kinds anew and drops such marks.
    const int index = gridOffset_ + iDay;
    if (OnOff)
        cellKinds_[index] = KindSelected;
    else
        cellKinds_[index] = index % 7 == SundayColumn ? KindSunday : KindDay;
}

bool zqCalendar::IsDaySel(qint16 iDay) const
{
    return iDay >= 1 && iDay <= dayCount_ && cellKinds_[gridOffset_ + iDay] == KindSelected;
}

// The weekday headers, then the days in their weekday columns, the first day row
// starting on Monday. A day beyond the end of the month (the 29th of February in
// another year) moves to the month's last day.
void zqCalendar::BuildMonth()
{
    // A year or month that makes no date leaves the previous cells as they were.
    const QDate first(cYear_, cMonth_, 1);
    if (!first.isValid())
        return;
    dayCount_ = first.daysInMonth();
    // Done before the cells are filled, so that exactly one of them matches cDay_ and becomes the
    // selected one.
    cDay_ = qint16(std::clamp<int>(cDay_, 1, dayCount_));
    for (int i = 0; i < FirstDayCell; ++i) {
        cellKinds_[i] = KindHeader;
        if (viewHeaderLang_ == 0)
            cellTexts_[i] = EnglishDays[i].left(viewHeaderChar_);
        else if (viewHeaderLang_ == 1)
            cellTexts_[i] = NorwegianDays[i].left(viewHeaderChar_);
        else
            cellTexts_[i].clear();
    }
    // Qt counts Monday as 1 and Sunday as 7, giving offsets 6 to 12. February 2024 starts on a
    // Thursday: 4 + 5 = 9, so day 1 is cell 10, in row 1 and column 3, and day 29 is cell 38. Even
    // 31 days from a Sunday end at cell 43, within the 49.
    gridOffset_ = first.dayOfWeek() + 5;
    selectedIndex_ = -1;
    for (int i = FirstDayCell; i < CellCount; ++i) {
        const int day = i - gridOffset_;
        if (day < 1 || day > dayCount_) {
            cellTexts_[i] = QStringLiteral("   ");
            cellKinds_[i] = KindBlank;
            continue;
        }
        cellTexts_[i] = QString::number(day).leftJustified(3);
        if (day == cDay_) {
            cellKinds_[i] = KindSelected;
            selectedIndex_ = i;
        } else {
            cellKinds_[i] = i % 7 == SundayColumn ? KindSunday : KindDay;
        }
    }
    CalendarRedraw();
}

void zqCalendar::Unselect(int index)
{
    // Takes the initial -1 without harm, and leaves a cell alone that DaySelect has already turned
    // off. The column decides whether the cell becomes a Sunday or a plain day again.
    if (index < FirstDayCell || index >= CellCount || cellKinds_[index] != KindSelected)
        return;
    cellKinds_[index] = index % 7 == SundayColumn ? KindSunday : KindDay;
}

int zqCalendar::GridTop() const
{
    return titleShow_ ? zqKontrollerFelles::PercentToValue(TitlePercent, height()) : 0;
}

// The grid lies one pixel in from the left, right and bottom edges, below the title band.
void zqCalendar::Layout()
{
    const int w = std::max(width(), 0);
    const int h = std::max(height(), 0);
    // The new image starts without title band and frame, so both redraws below have to follow. The
    // grid gets its size before them because CalendarRedraw and CellSize measure the grid.
    surface_ = GdiPaint::MemoryBitmap(w, h);
    surface_.fill(palette().color(backgroundRole()));
    const int top = GridTop();
    grid_->setGeometry(1, top, std::max(w - 2, 0), std::max(h - 1 - top, 0));
    CalendarRedrawTopp();
    CalendarRedraw();
}

void zqCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void zqCalendar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The cached pictures hold the enabled or disabled colours, so a change needs them painted
    // again, not just copied out.
    if (event->type() == QEvent::EnabledChange)
        Layout();
}

void zqCalendar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter dc(this);
    dc.drawImage(0, 0, surface_);
}

QDate zqCalendar::CellDate(int index) const
{
    // With offset 9, cell 10 gives the 1st and cell 38 the 29th. Header and blank cells would give
    // dates of a neighbouring month, so callers check the kind first.
    return QDate(cYear_, cMonth_, 1).addDays(index - gridOffset_ - 1);
}

bool zqCalendar::InRange(const QDate& date) const
{
    return date >= minDate_ && date <= maxDate_;
}

bool zqCalendar::IsMarked(const QDate& date) const
{
    return markedDates_.contains(date);
}

// The cell under a point of the grid, or -1 beside the seven columns and rows.
int zqCalendar::CellAt(QPointF position) const
{
    const QSizeF cell = CellSize();
    if (cell.width() <= 0 || cell.height() <= 0)
        return -1;
    // Rounding down, not towards zero, keeps a point just left of the grid out of column 0. In a
    // grid 141 pixels wide and high a cell measures 20, so the point (45, 25) lies in column 2,
    // row 1, cell 9; x = 140 falls in column 7 and gives -1.
    const int column = int(std::floor(position.x() / cell.width()));
    const int row = int(std::floor(position.y() / cell.height()));
    if (column < 0 || column > 6 || row < 0 || row > 6)
        return -1;
    return column + 7 * row;
}

// Any button selects a day within MinDate..MaxDate, unless the host cancels the click.
void zqCalendar::GridMouseDown(QMouseEvent* event)
{
    const int button = zqKontrollerFelles::VbButton(event->button());
    const int shift = zqKontrollerFelles::VbShift(event->modifiers());
    const QPointF at = event->position();
    // The event's y counts from the top of the grid; adding the grid's position makes it count
    // from the top of the control.
    emit MouseDown(button, shift, Twips(at.x()), Twips(at.y() + grid_->y()));
    const int index = CellAt(at);
    if (index < 0 || cellKinds_[index] == KindBlank || cellKinds_[index] == KindHeader)
        return;
    const qint16 day = qint16(index - gridOffset_);
    const QDate date = CellDate(index);
    bool cancel = false;
    // Sent for days out of range and for the selected day as well. The slot must run directly,
    // since its answer in cancel is read on the next line.
    emit DayClicked(button, shift, day, showMarkedDates_ && IsMarked(date), cancel);
    if (cancel || !InRange(date) || cellKinds_[index] == KindSelected)
        return;
    // The old cell is released before selectedIndex_ moves on, otherwise two cells would stay
    // selected.
    Unselect(selectedIndex_);
    cellKinds_[index] = KindSelected;
    selectedIndex_ = index;
    cDay_ = day;
    CalendarRedrawTopp();
    CalendarRedraw();
    emit SelChanged();
}

void zqCalendar::GridMouseMove(QMouseEvent* event)
{
    const int index = CellAt(event->position());
    // Relies on the order of CellKind: header and blank come before KindDay, the kinds with a date
    // from it onwards.
    if (index < 0 || cellKinds_[index] < KindDay)
        return;
    emit MouseOver(qint16(index - gridOffset_), cMonth_, cYear_);
}

void zqCalendar::GridMouseUp(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseUp(zqKontrollerFelles::VbButton(event->button()),
                 zqKontrollerFelles::VbShift(event->modifiers()), Twips(at.x()), Twips(at.y() + grid_->y()));
}

void zqCalendar::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseDown(zqKontrollerFelles::VbButton(event->button()),
                   zqKontrollerFelles::VbShift(event->modifiers()), Twips(at.x()), Twips(at.y()));
}

void zqCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

// A left release over the title band's left third opens the month menu, over its right
// part the year menu.
void zqCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const int button = zqKontrollerFelles::VbButton(event->button());
    emit MouseUp(button, zqKontrollerFelles::VbShift(event->modifiers()), Twips(at.x()), Twips(at.y()));
    if (button != 1)
        return;
    // At a width of 300, x below 100 opens the months and x above 198 the years; between them
    // nothing opens.
    if (at.x() < width() / 3.0)
        ShowMonthMenu();
    else if (at.x() > width() * 0.66)
        ShowYearMenu();
}

void zqCalendar::ShowMonthMenu()
{
    // The menu owns its actions, so clearing it deletes the old items together with their
    // connections.
    mnuMnd_->clear();
    for (int month = 1; month <= 12; ++month) {
        QAction* item = mnuMnd_->addAction(platform::MonthName(month));
        item->setObjectName(QStringLiteral("mnuMndD"));
        item->setCheckable(true);
        item->setChecked(month == cMonth_);
        // popup returns at once and the choice comes later, so the lambda holds its own copy of
        // month. setcMonth still applies the limits to the month chosen.
        connect(item, &QAction::triggered, this, [this, month] { setcMonth(qint16(month)); });
    }
    mnuMnd_->popup(mapToGlobal(QPoint(0, MenuTop)));
}

// Nineteen years around the shown one; those beyond MinDate and MaxDate cannot be chosen.
void zqCalendar::ShowYearMenu()
{
    mnuYear_->clear();
    // For 2024 the list runs from 2015 to 2033.
    for (int year = cYear_ - YearsAround; year <= cYear_ + YearsAround; ++year) {
        QAction* item = mnuYear_->addAction(QString::number(year));
        item->setObjectName(QStringLiteral("mnuYearD"));
        item->setCheckable(true);
        item->setChecked(year == cYear_);
        item->setEnabled(year >= minDate_.year() && year <= maxDate_.year());
        connect(item, &QAction::triggered, this, [this, year] { setcYear(qint16(year)); });
    }
    mnuYear_->popup(mapToGlobal(QPoint(width() / 2, MenuTop)));
}

void zqCalendar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit GotFocus();
}

void zqCalendar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit LostFocus();
}

// Only the wheel's direction counts: away from the user the next month or year, towards
// the user the one before. Over the grid the wheel does nothing.
void zqCalendar::After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    Q_UNUSED(lReturn)
    Q_UNUSED(hWnd)
    if (!mouseScroll_ || uMsg != platform::kroklamsg::WM_MOUSEWHEEL)
        return;
    // The message carries the pointer's screen position, x in the low word and y in the high word,
    // hence the mapping to the control.
    const QPoint at = mapFromGlobal(QPoint(platform::LoWord(lParam), platform::HiWord(lParam)));
    if (at.y() <= 0 || at.y() >= height() * TitlePercent / 100.0)
        return;
    // The high word of wParam holds the signed turn; its size is dropped, so a fast turn in one
    // message still moves one step.
    const int step = platform::HiWord(wParam) < 0 ? -1 : 1;
    const double half = width() / 2.0;
    // The setters keep the step within bounds: one up from December asks for month 13 and stays in
    // December. DateChanged is not sent.
    if (at.x() > 0 && at.x() < half)
        setcMonth(qint16(cMonth_ + step));
    else if (at.x() >= half && at.x() < width())
        setcYear(qint16(cYear_ + step));
}
