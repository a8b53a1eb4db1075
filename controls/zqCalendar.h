#pragma once

#include "controls/GDIplusDraw.h"
#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/ui/Krokla.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>

class QMenu;
class zqCalendarGrid;

// The owner-drawn month calendar: a title band with the month name and the year (and
// optionally the week number) above a grid of seven columns and seven rows, the weekday
// names from Monday to Sunday in the first row and the days of the shown month in the
// other six. A click selects a day; the title band opens a month menu (left third) or a
// year menu (right part), and the wheel over it steps the month (left half) or the year
// (right half). The host can mark dates, limit the reachable range and read the
// selected date as text. The control's events carry positions in twips.
class zqCalendar : public QWidget, public platform::iKrokla {
    Q_OBJECT

public:
    using OleColor = zqKontrollerFelles::OleColor;
    using RgbColor = GdiPaint::RgbColor;

    // The kinds of the 49 cells.
    enum CellKind : int { KindHeader = 0, KindBlank = 1, KindDay = 2, KindSunday = 3, KindSelected = 4 };
    static constexpr int CellCount = 49;

    explicit zqCalendar(QWidget* parent = nullptr);
    ~zqCalendar() override;

    // Marks the cell of day iDay of the shown month as selected or not; cDay stays and
    // nothing is repainted.
    void DaySelect(qint16 iDay, bool OnOff);
    bool IsDaySel(qint16 iDay) const;
    // Repaint the grid and the title band.
    void CalendarRedraw();
    void CalendarRedrawTopp();
    void Refresh() { CalendarRedraw(); }

    // Letters shown of each weekday name, 1 to 3.
    qint32 ViewHeaderChar() const { return viewHeaderChar_; }
    void setViewHeaderChar(qint32 letters);
    // 0 English weekday names, 1 Norwegian; other values leave the headers empty.
    qint32 ViewHeaderLang() const { return viewHeaderLang_; }
    void setViewHeaderLang(qint32 language);
    // Days of the shown month.
    qint32 DayCount() const { return dayCount_; }

    // Enabled is the widget's own (isEnabled/setEnabled); a change repaints.

    // The shown year and month and the selected day. The year stays within the years of
    // MinDate and MaxDate; the month stays within the reachable months of the year and
    // does not wrap into another year; a day beyond the month's end is ignored.
    qint16 cYear() const { return cYear_; }
    void setcYear(qint16 year);
    qint16 cMonth() const { return cMonth_; }
    void setcMonth(qint16 month);
    qint16 cDay() const { return cDay_; }
    void setcDay(qint16 day);

    // Today's date ringed in the grid.
    bool ViewToday() const { return viewToday_; }
    void setViewToday(bool view);
    // Shows today's month with today selected and raises DateChanged.
    void GoToday();

    QString GetMonthName(bool Shortform = false) const;
    QString GetDayName(bool Shortform = false) const;
    // The selected date as text: the day in two digits, the month in two digits
    // (cDateFormat 0), abbreviated (1) or in full (2), and the year, parted by a blank
    // (cDelimiter 1), "/" (2), "." (3) or nothing.
    QString GetSelectedDate(qint32 cDateFormat = 0, qint32 cDelimiter = 3) const;

    // The selected date; setting shows its month with its day selected, without limits.
    QDate Value() const;
    void setValue(const QDate& date);

    bool TitleShow() const { return titleShow_; }
    void setTitleShow(bool show);
    // Stored as the colour's RGB value at the time it is set.
    RgbColor TitleForeColor() const { return titleForeColor_; }
    void setTitleForeColor(OleColor colour);
    QDate MaxDate() const { return maxDate_; }
    void setMaxDate(const QDate& date) { maxDate_ = date; }
    QDate MinDate() const { return minDate_; }
    void setMinDate(const QDate& date) { minDate_ = date; }
    // The wheel over the title band steps the month or the year.
    bool MouseScroll() const { return mouseScroll_; }
    void setMouseScroll(bool scroll) { mouseScroll_ = scroll; }
    // Looks 0 to 3; a higher value shows look 0.
    qint16 Style() const { return style_; }
    void setStyle(qint16 style);

    // Marked dates are framed in the grid and reported by DayClicked while
    // ShowMarkedDates is set. A date may be marked more than once; removing it removes
    // every mark of it.
    void AddMarkedDate(const QDate& mDate);
    void RemoveMarkedDate(const QDate& mDate);
    bool ShowMarkedDates() const { return showMarkedDates_; }
    void setShowMarkedDates(bool show) { showMarkedDates_ = show; }
    // The week number of the selected date: 0 none, 1 in the title band, 2 large behind
    // the grid, 3 both.
    qint16 ShowWeekNumber() const { return showWeekNumber_; }
    void setShowWeekNumber(qint16 where);
    // The text rendering hint of every text.
    qint32 RenderingStyle() const { return renderingStyle_; }
    void setRenderingStyle(qint32 style);

    // The ISO 8601 week of the selected date, as the calendar shows it.
    int WeekNumber() const;

    // What the month build gave each cell, and what was painted last.
    QString CellText(int index) const { return cellTexts_.at(index); }
    int CellKindAt(int index) const { return cellKinds_.at(index); }
    const QImage& surfaceImage() const { return surface_; }
    const QImage& gridImage() const;
    QWidget* grid() const;
    // The pop-up menus of the title band, filled anew before each use.
    QMenu* mnuMnd() const { return mnuMnd_; }
    QMenu* mnuYear() const { return mnuYear_; }

    // Krokla's side: the wheel over the title band.
    void After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam) override;

signals:
    void MouseDown(int Button, int Shift, float x, float y);
    void MouseUp(int Button, int Shift, float x, float y);
    void DateChanged(qint16 iDay, qint16 iMonth, qint16 iYear);
    // Cancel set to true keeps the selection where it is.
    void DayClicked(int Button, int Shift, qint16 iDay, bool IsMarked, bool& Cancel);
    void SelChanged();
    void MouseOver(qint16 iDay, qint16 iMonth, qint16 iYear);
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class zqCalendarGrid;

    // The title band takes this share of the control's height.
    static constexpr int TitlePercent = 20;

    // Dates and navigation (zqCalendar.cpp).
    void BuildMonth();
    void Layout();
    int GridTop() const;
    QDate CellDate(int index) const;
    bool InRange(const QDate& date) const;
    bool IsMarked(const QDate& date) const;
    int CellAt(QPointF position) const;
    void Unselect(int index);
    void GridMouseDown(QMouseEvent* event);
    void GridMouseMove(QMouseEvent* event);
    void GridMouseUp(QMouseEvent* event);
    void ShowMonthMenu();
    void ShowYearMenu();

    // Painting (zqCalendarPaint.cpp).
    qint16 Look() const;
    QSizeF CellSize() const;
    void PaintTitleFill(QPainter& dc, int width, int height) const;
    void PaintGridBackground(QPainter& dc, int width, int height) const;
    void PaintFrame();
    void PaintWeekBehindGrid(QPainter& dc, int width, int height) const;
    void PaintCell(QPainter& dc, int index) const;
    GDIplusDraw::Argb PaintSelection(QPainter& dc, int x, int y, int w, int h) const;

    qint32 viewHeaderChar_ = 2;
    qint32 viewHeaderLang_ = 1;
    qint32 dayCount_ = 31;
    qint16 cYear_;
    qint16 cMonth_;
    qint16 cDay_;
    bool viewToday_ = true;
    bool titleShow_ = true;
    RgbColor titleForeColor_ = 0;
    QDate maxDate_{9999, 12, 31};
    QDate minDate_{1753, 1, 1};
    bool mouseScroll_ = true;
    qint16 style_ = 0;
    bool showMarkedDates_ = false;
    qint16 showWeekNumber_ = 0;
    qint32 renderingStyle_ = 0;

    std::array<QString, CellCount> cellTexts_;
    std::array<int, CellCount> cellKinds_{};
    // The cell index of day d is gridOffset_ + d.
    int gridOffset_ = 0;
    int selectedIndex_ = -1;
    QList<QDate> markedDates_;

    zqKontrollerFelles::GdiplusScope gdiplus_;
    QImage surface_;
    zqCalendarGrid* grid_;
    QMenu* mnuMnd_;
    QMenu* mnuYear_;
    platform::Krokla* krokla_;
};

// The grid of the calendar: a picture the calendar paints, whose mouse events the
// calendar handles in the grid's own coordinates.
class zqCalendarGrid : public QWidget {
public:
    explicit zqCalendarGrid(zqCalendar* calendar);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is no press of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    zqCalendar* calendar_;
    QImage picture_;
};
