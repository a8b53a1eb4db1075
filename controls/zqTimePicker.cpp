#include "controls/zqTimePicker.h"

#include "controls/KlikkbarKontroll.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <limits>

namespace {

constexpr zqKontrollerFelles::OleColor DefaultBackColor = 0xFFFFFF;
constexpr zqKontrollerFelles::OleColor DefaultBorderColor = 8409372;
constexpr GdiPaint::RgbColor DisabledBorder = GdiPaint::RGB(182, 180, 167);

// A borderless line edit keeps two pixels beside its text, and right-aligned one more for the
// cursor and one it scrolls by; a field sized to those would stand its digits four pixels away
// from the separator after it. The fields take these margins back, so the text keeps one pixel
// at either side, the cursor's at the right: "16.12.2026" reads as one date.
constexpr QMargins FieldTextMargins(-2, 0, -3, 0);
constexpr int FieldExtraWidth = 2;
// One pixel above and below the text.
constexpr int FieldExtraHeight = 2;

constexpr int MaxDigits = 10;

// A whole number, blanks around it allowed; nothing for any other text, empty included.
std::optional<qint64> WholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d{1,18}\\s*$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toLongLong();
}

// A number as the limits of the number field are written ("13", "9999", "2,5").
std::optional<double> NumberFromText(const QString& text)
{
    bool ok = false;
    const double number = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// At least two digits ("0#"), or four for a year.
QString TimePickerTwoDigits(qint64 number)
{
    return QString::number(number).rightJustified(2, u'0');
}

QString FourDigits(qint64 number)
{
    return QString::number(number).rightJustified(4, u'0');
}

// A two-digit year as the system reads one: 0 to 29 are 2000 to 2029, 30 to 99 are
// 1930 to 1999.
int FullYear(int year)
{
    if (year >= 0 && year < 30)
        return year + 2000;
    if (year >= 30 && year < 100)
        return year + 1900;
    return year;
}

// A date from its parts as the system builds one: a month or day beyond its end runs on
// into the next.
std::optional<QDate> DateSerial(int year, int month, int day)
{
    const QDate first(FullYear(year), 1, 1);
    if (!first.isValid())
        return std::nullopt;
    const QDate date = first.addMonths(month - 1).addDays(day - 1);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString DateText(const QDate& date)
{
    return platform::Format(QDateTime(date, QTime(0, 0)), QStringLiteral("Short Date"));
}

QString TimeText(int hour, int minute, int second, bool withSeconds)
{
    return platform::Format(QDateTime(QDate(2000, 1, 1), QTime(hour, minute, second)),
                            withSeconds ? QStringLiteral("Long Time") : QStringLiteral("Short Time"));
}

// The separator of the system's short date: the first of "/", "-" and "." in today's date.
QString DateSeparator()
{
    const QString today = DateText(QDate::currentDate());
    for (const QString& separator : {QStringLiteral("/"), QStringLiteral("-"), QStringLiteral(".")}) {
        if (today.contains(separator))
            return separator;
    }
    return QStringLiteral(".");
}

const QRegularExpression& DatePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{1,4})$"));
    return pattern;
}

std::optional<QTime> TimeFromText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// A date text ("5.3.2024", "05/03/24"), a time text ("14:05", "14:05:30") or both, the
// date first, as the suite writes them. Either part may be missing, not both.
struct DateTimeText {
    std::optional<QDate> date;
    std::optional<QTime> time;
    bool valid = false;
};

DateTimeText ReadDateTime(const QString& text)
{
    DateTimeText read;
    QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2)
        return read;
    const QRegularExpressionMatch date = DatePattern().match(words.first());
    if (date.hasMatch()) {
        const QString yearText = date.captured(3);
        const int year = yearText.size() <= 2 ? FullYear(yearText.toInt()) : yearText.toInt();
        const QDate day(year, date.captured(2).toInt(), date.captured(1).toInt());
        if (!day.isValid())
            return read;
        read.date = day;
        words.removeFirst();
    }
    if (words.size() > 1)
        return read;
    if (!words.isEmpty()) {
        read.time = TimeFromText(words.first());
        if (!read.time)
            return read;
    }
    read.valid = true;
    return read;
}

} // namespace

zqTimePicker::zqTimePicker(QWidget* parent)
    : QWidget(parent), backColor_(zqKontrollerFelles::TranslateColor(DefaultBackColor)),
      borderColor_(zqKontrollerFelles::TranslateColor(DefaultBorderColor)),
      krokla_(new platform::Krokla(this))
{
    const QDate today = QDate::currentDate();
    year_ = today.year();
    month_ = today.month();
    day_ = today.day();
    QFont fieldFont(QStringLiteral("Microsoft Sans Serif"));
    fieldFont.setPointSizeF(7.5);
    setFont(fieldFont);
    setMouseTracking(true);
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(QStringLiteral("00"), this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignRight);
        field->setTextMargins(FieldTextMargins);
        field->setMaxLength(2);
        field->setMouseTracking(true);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, i] { TextChanged(i); });
        txtData_.at(std::size_t(i)) = field;
        lastAccepted_.at(std::size_t(i)) = field->text();
    }
    for (QLabel*& separator : lblA_) {
        separator = new QLabel(QStringLiteral(":"), this);
        separator->setAutoFillBackground(true);
        // The separators' mouse events are the control's own (sub-field 0).
        separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setFocusProxy(txtData(0));
    connect(qApp, &QApplication::focusChanged, this, &zqTimePicker::FocusChanged);
    krokla_->AddMessage(platform::kroklamsg::WM_MOUSEWHEEL, 0);
    krokla_->Subclass(this, this, 0);
    Layout();
}

// The fields go after this destructor: nothing they report any longer reaches the control.
zqTimePicker::~zqTimePicker()
{
    krokla_->Unsubclass();
    disconnect(qApp, nullptr, this, nullptr);
    for (QLineEdit* field : txtData_) {
        field->removeEventFilter(this);
        field->disconnect(this);
    }
}

void zqTimePicker::setBackColor(OleColor colour)
{
    backColor_ = zqKontrollerFelles::TranslateColor(colour);
    DrawFrame();
}

void zqTimePicker::setForeColor(OleColor colour)
{
    foreColor_ = zqKontrollerFelles::TranslateColor(colour);
    PaintFrame();
}

void zqTimePicker::setBorderColor(OleColor colour)
{
    borderColor_ = zqKontrollerFelles::TranslateColor(colour);
    PaintFrame();
}

// ---- Layout and frame -----------------------------------------------------------------

// Field 0 starts at (2, 2); each separator and field follows the one before it. The
// number field alone stands at the right edge.
void zqTimePicker::Layout()
{
    QString separator = QStringLiteral(":");
    {
        // Changing the lengths may cut a text; that is no typing.
        const QSignalBlocker block0(txtData(0));
        const QSignalBlocker block2(txtData(2));
        if (timeDate_ == ModeNumber) {
            txtData(0)->setMaxLength(maxLength_);
        } else {
            txtData(0)->setMaxLength(2);
            txtData(2)->setMaxLength(timeDate_ == ModeDate ? 4 : 2);
        }
    }
    if (timeDate_ == ModeDate)
        separator = DateSeparator();
    const bool timeWithSeconds = timeDate_ == ModeTime && showSeconds_;
    const bool severalFields = timeDate_ == ModeTime || timeDate_ == ModeDate;
    lblA(0)->setText(separator);
    lblA(1)->setText(separator);
    lblA(0)->setVisible(severalFields);
    txtData(1)->setVisible(severalFields);
    lblA(1)->setVisible(timeWithSeconds || timeDate_ == ModeDate);
    txtData(2)->setVisible(timeWithSeconds || timeDate_ == ModeDate);
    txtData(0)->move(2, 2);
    SizeField(0);
    if (timeDate_ == ModeNumber)
        PlaceNumberField();
    const int separatorWidth = separator == QStringLiteral("/") ? 4 : 3;
    const int textHeight = QFontMetrics(font()).height();
    lblA(0)->setGeometry(txtData(0)->geometry().right() + 1, 2, separatorWidth, textHeight);
    txtData(1)->move(lblA(0)->geometry().right() + 1, 2);
    SizeField(1);
    lblA(1)->setGeometry(txtData(1)->geometry().right() + 1, 2, separatorWidth, textHeight);
    txtData(2)->move(lblA(1)->geometry().right() + 1, 2);
    SizeField(2);
    DrawFrame();
}

void zqTimePicker::PlaceNumberField()
{
    QLineEdit* field = txtData(0);
    field->move(width() - field->width() - 3, 2);
}

// A field is as large as its text.
void zqTimePicker::SizeField(int index)
{
    QLineEdit* field = txtData(index);
    const QFontMetrics metrics(field->font());
    field->resize(metrics.horizontalAdvance(field->text()) + FieldExtraWidth,
                  metrics.height() + FieldExtraHeight);
}

void zqTimePicker::DrawFrame()
{
    PaintFrame();
    RewriteFields();
}

// The fields and separators in the control's colours, inside a one-pixel frame.
void zqTimePicker::PaintFrame()
{
    QPalette fieldPalette = txtData(0)->palette();
    QPalette separatorPalette = lblA(0)->palette();
    const QColor back = GdiPaint::ToQColor(backColor_);
    const QColor fore = GdiPaint::ToQColor(foreColor_);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        fieldPalette.setColor(group, QPalette::Text, fore);
        separatorPalette.setColor(group, QPalette::WindowText, fore);
    }
    fieldPalette.setColor(QPalette::Base, back);
    separatorPalette.setColor(QPalette::Window, back);
    for (QLineEdit* field : txtData_)
        field->setPalette(fieldPalette);
    for (QLabel* separator : lblA_)
        separator->setPalette(separatorPalette);

    QImage frame(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
    QPainter dc(&frame);
    GdiPaint::Rectangle(dc, 0, 0, width(), height(), isEnabled() ? borderColor_ : DisabledBorder, backColor_);
    dc.end();
    surface_ = frame;
    update();
}

// The fields show the stored parts again (through the typing rules).
void zqTimePicker::RewriteFields()
{
    switch (timeDate_) {
    case ModeTime:
        WriteField(0, TimePickerTwoDigits(hour_));
        WriteField(1, TimePickerTwoDigits(minute_));
        WriteField(2, TimePickerTwoDigits(second_));
        break;
    case ModeDate:
        WriteField(0, TimePickerTwoDigits(day_));
        WriteField(1, TimePickerTwoDigits(month_));
        WriteField(2, FourDigits(year_));
        break;
    case ModeNumber:
        WriteField(0, QString::number(numeric_));
        break;
    default:
        break;
    }
    RebuildValue(false);
}

// ---- Typing and the value text ----------------------------------------------------------

// Every change of a field's text, typed or written from code: a text that is not a whole
// number is refused and the field gets back the last text it accepted itself; a number
// is held to its part's range and stored.
void zqTimePicker::TextChanged(int index)
{
    QLineEdit* field = txtData(index);
    const QString typed = field->text();
    const std::optional<qint64> number = WholeNumber(typed);
    QString shown = lastAccepted_.at(std::size_t(index));
    if (number) {
        if (timeDate_ == ModeTime)
            shown = TimeRule(index, int(*number), typed);
        else if (timeDate_ == ModeDate)
            shown = DateRule(index, int(*number), typed);
        else if (timeDate_ == ModeNumber && index == 0)
            shown = NumberRule(*number, typed);
        else
            shown = typed;
        lastAccepted_.at(std::size_t(index)) = shown;
    }
    if (shown != typed) {
        const QSignalBlocker block(field);
        field->setText(shown);
    }
    SizeField(index);
    if (timeDate_ == ModeNumber && index == 0)
        PlaceNumberField();
    if (!number) {
        field->selectAll();
        return;
    }
    if (!disableChangeEvent_)
        emit Change(index + 1);
}

// Hours run 0 to 23, minutes and seconds 0 to 59: below the range the field shows the
// highest value, above it "00".
QString zqTimePicker::TimeRule(int index, int number, const QString& typed)
{
    const int highest = index == 0 ? 23 : 59;
    QString shown = typed;
    if (number < 0) {
        number = highest;
        shown = TimePickerTwoDigits(highest);
    } else if (number > highest) {
        number = 0;
        shown = TimePickerTwoDigits(0);
    }
    if (index == 0)
        hour_ = number;
    else if (index == 1)
        minute_ = number;
    else
        second_ = number;
    RebuildValue(true);
    return shown;
}

// Days run 1 to 31 and months 1 to 12 (below: the highest, above: "01"); a year is
// taken as typed.
QString zqTimePicker::DateRule(int index, int number, const QString& typed)
{
    QString shown = typed;
    if (index == 2) {
        year_ = number;
    } else {
        const int highest = index == 0 ? 31 : 12;
        if (number <= 0) {
            number = highest;
            shown = TimePickerTwoDigits(highest);
        } else if (number > highest) {
            number = 1;
            shown = TimePickerTwoDigits(1);
        }
        (index == 0 ? day_ : month_) = number;
    }
    RebuildValue(true);
    return shown;
}

// The number is taken as typed, limits aside; one too large for 32 bits puts the
// stored number back.
QString zqTimePicker::NumberRule(qint64 number, const QString& typed)
{
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return QString::number(numeric_);
    numeric_ = qint32(number);
    value_ = typed;
    return typed;
}

// Typing without a seconds field gives the time as hours and minutes only.
void zqTimePicker::RebuildValue(bool fromTyping)
{
    switch (timeDate_) {
    case ModeTime:
        value_ = TimeText(hour_, minute_, second_, !(fromTyping && !showSeconds_));
        break;
    case ModeDate:
        if (const std::optional<QDate> date = DateSerial(year_, month_, day_))
            value_ = DateText(*date);
        break;
    case ModeNumber:
        value_ = QString::number(numeric_);
        break;
    default:
        break;
    }
}

// A new text from code passes through the typing rules like a typed one.
void zqTimePicker::WriteField(int index, const QString& text)
{
    txtData(index)->setText(text);
}

// The three date fields from the date the parts make, so an impossible date shows as
// the day it runs on to.
void zqTimePicker::WriteDateFields()
{
    const std::optional<QDate> date = DateSerial(year_, month_, day_);
    if (!date)
        return;
    WriteField(0, TimePickerTwoDigits(date->day()));
    WriteField(1, TimePickerTwoDigits(date->month()));
    WriteField(2, FourDigits(date->year()));
}

// A time or date field keeps at least two digits; the number field is held to its limits.
void zqTimePicker::LeaveField(int index)
{
    if (timeDate_ == ModeNumber) {
        if (index == 0)
            ShowNumber(ClampToLimits(numeric_));
        return;
    }
    if (timeDate_ == ModeTime || timeDate_ == ModeDate)
        WriteField(index, TimePickerTwoDigits(WholeNumber(txtData(index)->text()).value_or(0)));
}

// Enter in a date field settles its part (a year below 100 becomes 100) and shows the
// date the three parts make.
void zqTimePicker::EnterInDateField(int index)
{
    const int number = int(WholeNumber(txtData(index)->text()).value_or(0));
    if (index == 0)
        day_ = number <= 0 ? 31 : number >= 32 ? 1 : number;
    else if (index == 1)
        month_ = number <= 0 ? 12 : number > 12 ? 1 : number;
    else
        year_ = std::max(number, 100);
    RebuildValue(false);
    WriteDateFields();
}

void zqTimePicker::ShowNumber(qint64 number)
{
    numeric_ = qint32(
        std::clamp<qint64>(number, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    value_ = QString::number(numeric_);
    WriteField(0, value_);
}

qint64 zqTimePicker::ClampToLimits(qint64 number) const
{
    if (const std::optional<double> lowest = NumberFromText(min_); lowest && double(number) < *lowest)
        number = qint64(platform::RoundHalfEven(*lowest));
    if (const std::optional<double> highest = NumberFromText(max_); highest && double(number) > *highest)
        number = qint64(platform::RoundHalfEven(*highest));
    return number;
}

// A number beyond 16 bits fails with the overflow error.
qint16 zqTimePicker::GetActiveNumberValue() const
{
    const qint64 number = WholeNumber(txtData(active_)->text()).value_or(0);
    if (number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max())
        throw platform::VbError(6);
    return qint16(number);
}

// ---- Setters of the parts ----------------------------------------------------------------
// A part is stored in any mode; the fields and Value show it when the control is in
// the mode the part belongs to.

void zqTimePicker::setcHour(qint16 hour)
{
    hour_ = hour < 0 ? 23 : hour >= 24 ? 0 : hour;
    if (timeDate_ != ModeTime)
        return;
    WriteField(0, TimePickerTwoDigits(hour_));
    RebuildValue(false);
}

void zqTimePicker::setcMinute(qint16 minute)
{
    minute_ = minute < 0 ? 59 : minute >= 60 ? 0 : minute;
    if (timeDate_ != ModeTime)
        return;
    WriteField(1, TimePickerTwoDigits(minute_));
    RebuildValue(false);
}

void zqTimePicker::setcSecond(qint16 second)
{
    second_ = second < 0 ? 59 : second >= 60 ? 0 : second;
    if (timeDate_ != ModeTime)
        return;
    WriteField(2, TimePickerTwoDigits(second_));
    RebuildValue(false);
}

void zqTimePicker::setcDay(qint16 day)
{
    day_ = std::max<int>(day, 1);
    if (timeDate_ != ModeDate)
        return;
    RebuildValue(false);
    WriteDateFields();
}

void zqTimePicker::setcMonth(qint16 month)
{
    month_ = std::clamp<int>(month, 1, 12);
    if (timeDate_ != ModeDate)
        return;
    RebuildValue(false);
    WriteDateFields();
}

void zqTimePicker::setcYear(qint16 year)
{
    year_ = std::clamp<int>(year, 1000, 3000);
    if (timeDate_ != ModeDate)
        return;
    RebuildValue(false);
    WriteDateFields();
}

void zqTimePicker::setcNumeric(qint32 number)
{
    const qint64 held = ClampToLimits(number);
    if (timeDate_ == ModeNumber)
        ShowNumber(held);
    else
        numeric_ = qint32(held);
}

// A time text that cannot be read fails with the conversion error; a text that is no
// date leaves a date as it is.
void zqTimePicker::setValue(const QString& value)
{
    const DateTimeText read = ReadDateTime(value);
    switch (timeDate_) {
    case ModeTime: {
        if (!read.valid)
            throw platform::VbError(13);
        const QTime time = read.time.value_or(QTime(0, 0));
        hour_ = time.hour();
        minute_ = time.minute();
        second_ = time.second();
        RewriteFields();
        break;
    }
    case ModeDate:
        if (!read.valid || !read.date)
            return;
        year_ = read.date->year();
        month_ = read.date->month();
        day_ = read.date->day();
        RebuildValue(false);
        WriteDateFields();
        break;
    case ModeNumber: {
        const std::optional<double> number = NumberFromText(value);
        if (!number)
            throw platform::VbError(13);
        if (*number < std::numeric_limits<qint32>::min() - 0.5 ||
            *number >= std::numeric_limits<qint32>::max() + 0.5)
            throw platform::VbError(6);
        ShowNumber(ClampToLimits(platform::RoundHalfEven(*number)));
        break;
    }
    default:
        break;
    }
}

void zqTimePicker::setTimeDate(qint32 mode)
{
    timeDate_ = mode;
    Layout();
}

void zqTimePicker::setMaxLength(qint16 length)
{
    maxLength_ = std::clamp<int>(length, 1, MaxDigits);
    if (timeDate_ == ModeNumber)
        Layout();
}

void zqTimePicker::setShowSeconds(bool show)
{
    showSeconds_ = show;
    Layout();
}

// ---- Keys, focus, mouse and wheel ---------------------------------------------------------

bool zqTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched == txtData(i))
            return FieldEvent(i, event);
    }
    return QWidget::eventFilter(watched, event);
}

// The control sees every key before the field does, and the field's mouse events carry
// its number.
bool zqTimePicker::FieldEvent(int index, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        active_ = index;
        txtData(index)->selectAll();
        break;
    case QEvent::FocusOut: {
        // Another window or a menu taking the focus for a while is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            LeaveField(index);
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit KeyDown(active_ + 1, VbKeyCode(key), zqKontrollerFelles::VbShift(key->modifiers()));
        if (!key->text().isEmpty())
            emit KeyPress(active_ + 1, key->text().at(0).unicode());
        if (timeDate_ == ModeDate && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            EnterInDateField(index);
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            emit KeyUp(active_ + 1, VbKeyCode(key), zqKontrollerFelles::VbShift(key->modifiers()));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        RaiseMouse(index + 1, event);
        break;
    case QEvent::Wheel:
        // A text box hands the wheel on to the window it lies in, here the control.
        event->ignore();
        return true;
    default:
        break;
    }
    return false;
}

void zqTimePicker::RaiseMouse(int numChanged, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int shift = zqKontrollerFelles::VbShift(mouse->modifiers());
    const auto x = float(mouse->position().x());
    const auto y = float(mouse->position().y());
    if (event->type() == QEvent::MouseMove)
        emit MouseMove(numChanged, zqKontrollerFelles::VbButtons(mouse->buttons()), shift, x, y);
    else if (event->type() == QEvent::MouseButtonPress)
        emit MouseDown(numChanged, zqKontrollerFelles::VbButton(mouse->button()), shift, x, y);
    else
        emit MouseUp(numChanged, zqKontrollerFelles::VbButton(mouse->button()), shift, x, y);
}

void zqTimePicker::mousePressEvent(QMouseEvent* event)
{
    RaiseMouse(0, event);
}

void zqTimePicker::mouseMoveEvent(QMouseEvent* event)
{
    RaiseMouse(0, event);
}

void zqTimePicker::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseMouse(0, event);
}

// The focus moving on to another control; not the whole window losing it.
void zqTimePicker::FocusChanged(QWidget* old, QWidget* now)
{
    if (old != nullptr && now != nullptr && isAncestorOf(old) && !isAncestorOf(now))
        emit LostFocus();
}

// Only the direction of the wheel counts: towards the user steps the active field down.
void zqTimePicker::After(qint32& lReturn, QWidget* hWnd, qint32 uMsg, qintptr wParam, qintptr lParam)
{
    Q_UNUSED(lReturn)
    Q_UNUSED(hWnd)
    Q_UNUSED(lParam)
    if (uMsg == platform::kroklamsg::WM_MOUSEWHEEL)
        Wheel(platform::HiWord(wParam) >= 0);
}

// One step of the active field, wrapping within the part's range (the number field
// stops at its limits). No carry runs into the next field.
void zqTimePicker::Wheel(bool up)
{
    const int index = active_;
    const qint64 number = WholeNumber(txtData(index)->text()).value_or(0) + (up ? 1 : -1);
    if (timeDate_ == ModeTime) {
        const int highest = index == 0 ? 23 : 59;
        const int part = number < 0 ? highest : number > highest ? 0 : int(number);
        (index == 0 ? hour_ : index == 1 ? minute_ : second_) = part;
        WriteField(index, TimePickerTwoDigits(part));
        RebuildValue(false);
    } else if (timeDate_ == ModeDate) {
        if (index == 0)
            day_ = number <= 0 ? 31 : number >= 32 ? 1 : int(number);
        else if (index == 1)
            month_ = number <= 0 ? 12 : number >= 13 ? 1 : int(number);
        else
            year_ = int(number);
        RebuildValue(false);
        WriteDateFields();
    } else if (timeDate_ == ModeNumber) {
        ShowNumber(ClampToLimits(number));
    }
    txtData(index)->selectAll();
}

// ---- Painting -----------------------------------------------------------------------------

void zqTimePicker::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_);
}

void zqTimePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void zqTimePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        DrawFrame();
}
