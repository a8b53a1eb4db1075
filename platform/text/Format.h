#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>

namespace platform {

// Numbers and dates as the system formats them, always with Norwegian regional
// settings: decimal comma, no-break space between thousands, "." between date parts,
// ":" between time parts, Norwegian month and day names.

// The system's Format with a number pattern ("#,#", "###,##0.00", "0000", "#0.0", ...).
QString Format(double value, const QString& pattern);
// The system's Format with a date pattern ("dd/mm/yyyy  Hh:Nn", "h:Nn:Ss", "mmm", "mmmm", ...).
QString Format(const QDateTime& value, const QString& pattern);
// The general date format: date, a blank, the time with seconds.
QString FormatGeneralDate(const QDateTime& value);

QString MonthName(int month, bool abbreviate = false);     // 1..12
QString WeekdayName(int weekday, bool abbreviate = false); // 1 = Monday .. 7 = Sunday

// A single-precision number as the system turns it into text: up to seven significant
// digits, decimal comma, no trailing zeros.
QString SingleText(double value);

// Rounds halves to the even neighbour, as the system's whole-number conversions do.
qint64 RoundHalfEven(double value);

// The shell's short byte-size text ("1,46 KB", "12,0 MB", "532 byte").
QString FormatByteSize(qint64 bytes);

// Window places and sizes are stored in twips: 15 to the pixel at 96 dpi.
constexpr int TwipsPerPixel = 15;
int PixelsToTwips(int pixels);
int TwipsToPixels(int twips);
// A control's place given in twips, in pixels.
QRect TwipsRect(int left, int top, int width, int height);

} // namespace platform
