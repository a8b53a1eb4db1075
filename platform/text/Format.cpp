/*
 * Turns numbers, dates, byte counts and twips into Norwegian text or pixels without asking the
 * system's locale. A pattern first becomes a list of marked characters, so that quoted or escaped
 * text is not taken for a placeholder; number patterns are then split into sections and date
 * patterns into tokens, which are filled in from the value. Digits are rounded as decimal text
 * before they are placed. The last pattern read is cached per thread, so reading a pattern must
 * depend on its text alone.
 */
#include "platform/text/Format.h"

#include "platform/text/VbError.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QChar DecimalSeparator = u',';
const QChar ThousandsSeparator = QChar(0x00A0);
const QChar DateSeparator = u'.';
const QChar TimeSeparator = u':';

const char16_t* const MonthNames[] = {u"januar",    u"februar", u"mars",     u"april",
                                      u"mai",       u"juni",    u"juli",     u"august",
                                      u"september", u"oktober", u"november", u"desember"};
const char16_t* const MonthAbbreviations[] = {u"jan", u"feb", u"mar", u"apr", u"mai", u"jun",
                                              u"jul", u"aug", u"sep", u"okt", u"nov", u"des"};
const char16_t* const WeekdayNames[] = {u"mandag", u"tirsdag", u"onsdag", u"torsdag",
                                        u"fredag", u"lørdag",  u"søndag"};
const char16_t* const WeekdayAbbreviations[] = {u"man", u"tir", u"ons", u"tor", u"fre", u"lør", u"søn"};

// One character of a pattern after quotes and backslash escapes are resolved: a
// literal is shown as it stands, anything else may have a meaning.
struct PatternChar {
    QChar ch;
    bool literal;
};
using PatternChars = QList<PatternChar>;

// Quotes and backslashes are consumed here and the characters they protect are marked literal. An
// unclosed quote runs to the end of the pattern, and a backslash as the last character stands for
// itself.
PatternChars ReadPattern(const QString& pattern)
{
    PatternChars chars;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\\' && i + 1 < pattern.size()) {
            chars.append({pattern.at(++i), true});
        } else if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            for (qsizetype j = i + 1; j < stop; ++j)
                chars.append({pattern.at(j), true});
            i = stop;
        } else {
            chars.append({c, false});
        }
    }
    return chars;
}

// Only the pattern's side is folded to lower case, so wanted must be given in lower case.
bool IsChar(const PatternChar& c, char16_t wanted)
{
    return !c.literal && c.ch.toLower() == QChar(wanted);
}

bool IsDigitPlaceholder(const PatternChar& c)
{
    return IsChar(c, u'0') || IsChar(c, u'#');
}

// ---- Numbers -------------------------------------------------------------------------

QList<PatternChars> SplitSections(const PatternChars& chars)
{
    // Starts with one empty section, so sections[0] exists even for a pattern without characters.
    // "0;;" gives three sections, the last two empty.
    QList<PatternChars> sections(1);
    for (const PatternChar& c : chars) {
        if (IsChar(c, u';'))
            sections.append(PatternChars());
        else
            sections.last().append(c);
    }
    return sections;
}

// A number pattern taken apart: the parts before and after the decimal point, with
// the grouping commas taken out of the integer part.
struct NumberSection {
    PatternChars integerPart;
    PatternChars fractionPart;
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;

    int integerPlaceholders() const { return count(integerPart); }
    int fractionPlaceholders() const { return count(fractionPart); }
    // Digits always shown before the point: every placeholder from the first "0" on.
    int minimumIntegerDigits() const
    {
        int shown = 0;
        for (const PatternChar& c : integerPart) {
            if (IsChar(c, u'0') || (shown > 0 && IsDigitPlaceholder(c)))
                ++shown;
        }
        return shown;
    }
    // Decimals always shown: every placeholder up to the last "0".
    int minimumFractionDigits() const
    {
        int index = 0, shown = 0;
        for (const PatternChar& c : fractionPart) {
            if (IsDigitPlaceholder(c))
                ++index;
            // "0.0#" gives 1 and "0.#0" gives 2, because the 0 also forces the # before it.
            if (IsChar(c, u'0'))
                shown = index;
        }
        return shown;
    }

private:
    static int count(const PatternChars& part)
    {
        return int(std::count_if(part.begin(), part.end(), IsDigitPlaceholder));
    }
};

NumberSection ReadNumberSection(const PatternChars& chars)
{
    NumberSection section;
    qsizetype point = chars.size();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (IsChar(chars[i], u'.')) {
            point = i;
            section.hasPoint = true;
            break;
        }
    }
    const PatternChars integerChars = chars.mid(0, point);
    section.fractionPart = chars.mid(std::min(point + 1, chars.size()));

    // A comma groups thousands when it stands between digit placeholders; elsewhere it is text.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < integerChars.size(); ++i) {
        if (IsDigitPlaceholder(integerChars[i])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    for (qsizetype i = 0; i < integerChars.size(); ++i) {
        // In "#,##0" the comma lies between the first and last placeholder and is dropped, leaving
        // four placeholders in a row. In "0," it follows the last one and stays as text.
        if (IsChar(integerChars[i], u',') && first < i && i < last)
            section.grouping = true;
        else
            section.integerPart.append(integerChars[i]);
    }
    section.percent =
        std::any_of(chars.begin(), chars.end(), [](const PatternChar& c) { return IsChar(c, u'%'); });
    return section;
}

// The decimal digits of a magnitude rounded to a number of decimals. The system
// formats from the number's 15 significant digits and rounds a half away from zero.
struct Digits {
    QString integer;  // without leading zeros ("" for zero)
    QString fraction; // exactly the requested number of decimals
};

// Adds one to the last digit and carries through nines: "99" becomes "00" and then "100", and
// integerCount grows with the new digit. An empty string becomes "1", which RoundedDigits needs
// when it keeps no digit but still rounds up.
void RoundUp(QString& digits, int& integerCount)
{
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i >= 0) {
        digits[i] = QChar(digits[i].unicode() + 1);
    } else {
        digits.prepend(u'1');
        ++integerCount;
    }
}

// Rounds the decimal text, not the binary value, so 1.005 with two decimals gives 1.01. The
// magnitude must be finite and not negative, since a minus sign would be counted as a digit.
Digits RoundedDigits(double magnitude, int decimals)
{
    Digits result;
    QString digits;
    int integerCount = 0;
    if (magnitude != 0) {
        const QString scientific = QString::number(magnitude, 'e', 14);
        const qsizetype e = scientific.indexOf(u'e');
        digits = scientific.left(e).remove(u'.');
        // The exponent plus one is the number of digits before the point: 4 for 1234.567, and -1
        // for 0.05, which has one zero after the point.
        integerCount = scientific.mid(e + 1).toInt() + 1;
        // How many digits survive. 1234.567 with two decimals keeps 6, sees the 7 after "123456"
        // and rounds to "123457". With one decimal, 0.05 keeps 0 and its 5 rounds up to 0.1, while
        // 0.004 gives -1, too small to round up, and becomes zero.
        const int keep = integerCount + decimals;
        if (keep < 0) {
            digits.clear();
        } else if (keep < digits.size()) {
            const bool up = digits[keep] >= u'5';
            digits.truncate(keep);
            if (up)
                RoundUp(digits, integerCount);
        }
    }
    if (integerCount > 0) {
        // Places beyond the 15 known digits are filled with zeros: 1E20 gets 21 digits.
        result.integer = digits.left(integerCount).leftJustified(integerCount, u'0');
        digits = digits.mid(integerCount);
    } else {
        // Puts back the zeros after the point: 0.05 with two decimals arrives as "5" and becomes
        // "05".
        digits.prepend(QString(-integerCount, u'0'));
    }
    result.fraction = digits.leftJustified(decimals, u'0', true);
    while (result.integer.startsWith(u'0'))
        result.integer.remove(0, 1);
    return result;
}

QString GeneralNumber(double value)
{
    // Fifteen digits hide the binary tail, so 0.1 + 0.2 gives "0,3".
    QString text = QString::number(value, 'g', 15);
    return text.replace(u'.', DecimalSeparator).replace(u'e', u'E');
}

// Writes the integer digits into the integer placeholders, right-aligned; the first
// placeholder takes every digit that has no placeholder of its own.
QString IntegerText(const NumberSection& section, const QString& digits)
{
    QString text;
    // Positive when digits lack a placeholder, negative when placeholders lack a digit. 1234567 in
    // "#,##0" gives 3: the first placeholder writes 123 and then its own 4. 5 in "###" gives -2,
    // so the first two placeholders write nothing.
    const qsizetype overflow = digits.size() - section.integerPlaceholders();
    qsizetype placeholder = 0;
    auto emitDigit = [&](qsizetype index) {
        text += digits[index];
        const qsizetype fromRight = digits.size() - 1 - index;
        if (section.grouping && fromRight > 0 && fromRight % 3 == 0)
            text += ThousandsSeparator;
    };
    for (const PatternChar& c : section.integerPart) {
        if (!IsDigitPlaceholder(c)) {
            text += c.ch;
            continue;
        }
        const qsizetype index = placeholder + overflow;
        if (placeholder == 0)
            for (qsizetype i = 0; i < overflow; ++i)
                emitDigit(i);
        if (index >= 0)
            emitDigit(index);
        ++placeholder;
    }
    // A pattern such as ".00" has no place for integer digits; without this, 12.5 would lose its
    // 12.
    if (section.integerPlaceholders() == 0)
        text += digits;
    return text;
}

QString FractionText(const NumberSection& section, const QString& digits)
{
    QString text;
    qsizetype placeholder = 0;
    for (const PatternChar& c : section.fractionPart) {
        if (IsDigitPlaceholder(c)) {
            if (placeholder < digits.size())
                text += digits[placeholder];
            ++placeholder;
        } else {
            text += c.ch;
        }
    }
    return text;
}

QString FormatSection(const NumberSection& section, double magnitude, bool negative)
{
    // The percent factor comes before the rounding, so 0.256 in "0%" is rounded as 25.6 and gives
    // "26%".
    Digits digits =
        RoundedDigits(section.percent ? magnitude * 100 : magnitude, section.fractionPlaceholders());
    // Drops zeros that only # placeholders ask for: 2.5 in "0.0#" goes from "50" to "5" and stops
    // there, because the 0 demands one decimal.
    while (digits.fraction.size() > section.minimumFractionDigits() && digits.fraction.endsWith(u'0'))
        digits.fraction.chop(1);
    // Judged on the rounded digits, so -0.001 in "0.00" gives "0,00" without a minus.
    const bool showsNonZero =
        !digits.integer.isEmpty() ||
        std::any_of(digits.fraction.begin(), digits.fraction.end(), [](QChar c) { return c != u'0'; });
    const QString integer = digits.integer.rightJustified(section.minimumIntegerDigits(), u'0');

    QString text = negative && showsNonZero ? QStringLiteral("-") : QString();
    text += IntegerText(section, integer);
    if (section.hasPoint)
        text += DecimalSeparator + FractionText(section, digits.fraction);
    return text;
}

// ---- Dates ---------------------------------------------------------------------------

enum class DatePart {
    Literal,
    Day,
    Day2,
    WeekdayShort,
    WeekdayLong,
    ShortDate,
    LongDate,
    Month,
    Month2,
    MonthShort,
    MonthLong,
    DayOfYear,
    Year2,
    Year4,
    Hour,
    Hour2,
    Minute,
    Minute2,
    Second,
    Second2,
    AmPm,
    GeneralDate,
    LongTime,
};

struct DateToken {
    DatePart part;
    QString text; // the literal, or the AM/PM pair as written ("AM/PM", "a/p")
};

// The cap splits longer runs: with at most 4, "mmmmm" is read as "mmmm" and then "m". Zero means
// no run and counts as false in the callers' conditions.
qsizetype RunLength(const PatternChars& chars, qsizetype from, char16_t letter, qsizetype most)
{
    qsizetype n = 0;
    while (from + n < chars.size() && n < most && IsChar(chars[from + n], letter))
        ++n;
    return n;
}

bool MatchesAt(const PatternChars& chars, qsizetype from, QStringView word)
{
    if (from + word.size() > chars.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i)
        if (!IsChar(chars[from + i], word[i].unicode()))
            return false;
    return true;
}

QString Written(const PatternChars& chars, qsizetype from, qsizetype length)
{
    QString text;
    for (qsizetype i = from; i < from + length; ++i)
        text += chars[i].ch;
    return text;
}

// Reads one token at i, which must point at a character that is not literal. Every path moves i
// forward by at least one; otherwise the loop in ReadDatePattern would not end.
DateToken ReadDateToken(const PatternChars& chars, qsizetype& i)
{
    static const DatePart days[] = {DatePart::Day,         DatePart::Day2,      DatePart::WeekdayShort,
                                    DatePart::WeekdayLong, DatePart::ShortDate, DatePart::LongDate};
    static const DatePart months[] = {DatePart::Month, DatePart::Month2, DatePart::MonthShort,
                                      DatePart::MonthLong};
    auto take = [&](qsizetype length, DatePart part) {
        i += length;
        return DateToken{part, {}};
    };
    if (const qsizetype n = RunLength(chars, i, u'd', 6))
        return take(n, days[n - 1]);
    if (const qsizetype n = RunLength(chars, i, u'm', 4))
        return take(n, months[n - 1]);
    // "yyy" takes two letters as a two-digit year and leaves the third, which is then read as the
    // day of the year.
    if (const qsizetype n = RunLength(chars, i, u'y', 4))
        return take(n == 1 ? 1 : n & ~1, n == 1   ? DatePart::DayOfYear
                                         : n == 4 ? DatePart::Year4
                                                  : DatePart::Year2);
    if (const qsizetype n = RunLength(chars, i, u'h', 2))
        return take(n, n == 1 ? DatePart::Hour : DatePart::Hour2);
    if (const qsizetype n = RunLength(chars, i, u'n', 2))
        return take(n, n == 1 ? DatePart::Minute : DatePart::Minute2);
    if (const qsizetype n = RunLength(chars, i, u's', 2))
        return take(n, n == 1 ? DatePart::Second : DatePart::Second2);
    for (const QStringView word : {u"am/pm", u"a/p"}) {
        if (MatchesAt(chars, i, word)) {
            const DateToken token{DatePart::AmPm, Written(chars, i, word.size())};
            i += word.size();
            return token;
        }
    }
    if (RunLength(chars, i, u't', 5) == 5)
        return take(5, DatePart::LongTime);
    if (IsChar(chars[i], u'c'))
        return take(1, DatePart::GeneralDate);
    // A character without a meaning shows itself, but a plain slash or colon becomes the Norwegian
    // separator. A quoted slash was marked literal and does not come here, so it stays a slash.
    QString literal = chars[i].ch;
    if (IsChar(chars[i], u'/'))
        literal = DateSeparator;
    else if (IsChar(chars[i], u':'))
        literal = TimeSeparator;
    ++i;
    return {DatePart::Literal, literal};
}

bool IsHour(DatePart part)
{
    return part == DatePart::Hour || part == DatePart::Hour2;
}

bool IsSecond(DatePart part)
{
    return part == DatePart::Second || part == DatePart::Second2;
}

// "m" and "mm" mean minutes right after an hour or right before a second; the
// literals and separators between them do not count.
void ResolveMinutes(QList<DateToken>& tokens)
{
    auto neighbour = [&](qsizetype from, int step) -> DatePart {
        for (qsizetype i = from + step; i >= 0 && i < tokens.size(); i += step)
            if (tokens[i].part != DatePart::Literal)
                return tokens[i].part;
        return DatePart::Literal;
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        DateToken& token = tokens[i];
        if (token.part != DatePart::Month && token.part != DatePart::Month2)
            continue;
        // In "hh:mm" the mm follows an hour and becomes minutes; in "dd/mm/yyyy hh:nn" its
        // neighbours are the day and the year, so it stays a month. The names, mmm and mmmm, are
        // passed over above.
        if (IsHour(neighbour(i, -1)) || IsSecond(neighbour(i, 1)))
            token.part = token.part == DatePart::Month ? DatePart::Minute : DatePart::Minute2;
    }
}

QList<DateToken> ReadDatePattern(const QString& pattern)
{
    const PatternChars chars = ReadPattern(pattern);
    QList<DateToken> tokens;
    qsizetype i = 0;
    while (i < chars.size()) {
        if (chars[i].literal)
            tokens.append({DatePart::Literal, QString(chars[i++].ch)});
        else
            tokens.append(ReadDateToken(chars, i));
    }
    // Has to wait for the whole list, since the seconds that turn an m into minutes stand after
    // it.
    ResolveMinutes(tokens);
    return tokens;
}

QString FormatTwoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString AmPmText(const QString& written, int hour)
{
    // Takes the 24-hour value, because the hour as shown is 12 both at midnight and at noon.
    const QStringList pair = written.split(u'/');
    return hour < 12 ? pair.first() : pair.last();
}

QString DatePartText(const DateToken& token, const QDateTime& value, bool twelveHour)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // On the twelve-hour clock 0 and 12 are both shown as 12, and 13 as 1.
    const int hour = twelveHour ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    switch (token.part) {
    case DatePart::Literal:
        return token.text;
    case DatePart::Day:
        return QString::number(date.day());
    case DatePart::Day2:
        return FormatTwoDigits(date.day());
    case DatePart::WeekdayShort:
        return WeekdayName(date.dayOfWeek(), true);
    case DatePart::WeekdayLong:
        return WeekdayName(date.dayOfWeek());
    case DatePart::ShortDate:
        // The patterns of the composite parts hold only simple parts, so a nested Format ends
        // there. A pattern that contained its own part would recurse without end.
        return Format(value, QStringLiteral("dd/mm/yyyy"));
    case DatePart::LongDate:
        return Format(value, QStringLiteral("d. mmmm yyyy"));
    case DatePart::Month:
        return QString::number(date.month());
    case DatePart::Month2:
        return FormatTwoDigits(date.month());
    case DatePart::MonthShort:
        return MonthName(date.month(), true);
    case DatePart::MonthLong:
        return MonthName(date.month());
    case DatePart::DayOfYear:
        return QString::number(date.dayOfYear());
    case DatePart::Year2:
        return FormatTwoDigits(date.year() % 100);
    case DatePart::Year4:
        return QString::number(date.year());
    case DatePart::Hour:
        return QString::number(hour);
    case DatePart::Hour2:
        return FormatTwoDigits(hour);
    case DatePart::Minute:
        return QString::number(time.minute());
    case DatePart::Minute2:
        return FormatTwoDigits(time.minute());
    case DatePart::Second:
        return QString::number(time.second());
    case DatePart::Second2:
        return FormatTwoDigits(time.second());
    case DatePart::AmPm:
        return AmPmText(token.text, time.hour());
    case DatePart::GeneralDate:
        return FormatGeneralDate(value);
    case DatePart::LongTime:
        return Format(value, QStringLiteral("hh:nn:ss"));
    }
    return {};
}

// The system's named date formats, as Norwegian regional settings define them.
QString NamedDatePattern(const QString& pattern)
{
    static const struct {
        const char* name;
        const char* pattern;
    } named[] = {{"general date", "dd/mm/yyyy hh:nn:ss"},
                 {"long date", "d. mmmm yyyy"},
                 {"short date", "dd/mm/yyyy"},
                 {"long time", "hh:nn:ss"},
                 {"short time", "hh:nn"}};
    // The whole pattern must be the name. Read letter by letter, "Short Date" would begin with a
    // second and an hour.
    for (const auto& entry : named)
        if (pattern.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.pattern);
    return pattern;
}

QString NameFromTable(const char16_t* const* names, int count, int index)
{
    // The index counts from 1, as QDate's months and weekdays do. The count comes from the caller
    // and must match the table's length, or the lookup could read past its end.
    if (index < 1 || index > count)
        throw VbError(5);
    return QString::fromUtf16(names[index - 1]);
}

// A list of many rows formats each row with the same few patterns: the pattern last read is
// kept, per thread and kind. It is handed out as a shared copy: a date part may format another
// pattern while its own is in use.
template <class Parsed, class Reader> Parsed LastRead(const QString& pattern, Reader read)
{
    // The two lambdas in NumberSections and DateTokens give two instantiations, each with its own
    // pair, so the same text used for a number and a date does not mix.
    thread_local QString last;
    thread_local Parsed parsed;
    if (parsed.isEmpty() || pattern != last) {
        parsed = read(pattern);
        // Set only after the reading has succeeded; the other way round, an exception would leave
        // the new pattern paired with the old result.
        last = pattern;
    }
    return parsed;
}

QList<PatternChars> NumberSections(const QString& pattern)
{
    return LastRead<QList<PatternChars>>(pattern,
                                         [](const QString& p) { return SplitSections(ReadPattern(p)); });
}

QList<DateToken> DateTokens(const QString& pattern)
{
    return LastRead<QList<DateToken>>(pattern,
                                      [](const QString& p) { return ReadDatePattern(NamedDatePattern(p)); });
}

} // namespace

QString Format(double value, const QString& pattern)
{
    // Infinity and NaN must stop here, since RoundedDigits would find no exponent in their text.
    if (!std::isfinite(value))
        throw VbError(6);
    if (pattern.isEmpty())
        return GeneralNumber(value);
    const QList<PatternChars> sections = NumberSections(pattern);
    const bool negative = value < 0;
    // The second section brings its own sign, so the number goes in without one: -5 in "0;(0)"
    // gives "(5)". When that section is empty, the first is used with a minus.
    if (negative && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatSection(ReadNumberSection(sections[1]), -value, false);
    // Looks at the value before rounding, so 0.001 still uses the first section even when it is
    // shown as zero.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatSection(ReadNumberSection(sections[2]), 0, false);
    return FormatSection(ReadNumberSection(sections[0]), std::fabs(value), negative);
}

QString Format(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid())
        return {};
    if (pattern.isEmpty())
        return FormatGeneralDate(value);
    const QList<DateToken> tokens = DateTokens(pattern);
    // AM/PM usually follows the hour it changes, so all tokens are searched before the first is
    // written.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const DateToken& t) { return t.part == DatePart::AmPm; });
    QString text;
    for (const DateToken& token : tokens)
        text += DatePartText(token, value, twelveHour);
    return text;
}

QString SingleText(double value)
{
    // Seven digits hide the tail a single gains as a double: 0.1 arrives as 0.100000001490116 and
    // gives "0,1".
    return QString::number(value, 'g', 7).replace(u'.', u',');
}

QString FormatGeneralDate(const QDateTime& value)
{
    return Format(value, QStringLiteral("General Date"));
}

QString MonthName(int month, bool abbreviate)
{
    return NameFromTable(abbreviate ? MonthAbbreviations : MonthNames, 12, month);
}

QString WeekdayName(int weekday, bool abbreviate)
{
    return NameFromTable(abbreviate ? WeekdayAbbreviations : WeekdayNames, 7, weekday);
}

qint64 RoundHalfEven(double value)
{
    // A half is exact in binary, so it can be compared exactly. Halving, rounding and doubling
    // gives an even number: 2.5 becomes 2 * round(1.25) = 2, and 3.5 becomes 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return qint64(2 * std::round(value / 2));
    return qint64(std::round(value));
}

QString FormatByteSize(qint64 bytes)
{
    if (bytes < 1024 && bytes > -1024)
        return QString::number(bytes) + QStringLiteral(" byte");
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    // Wide enough for the largest count times 100 without overflow.
    __extension__ typedef unsigned __int128 Wide;
    const bool negative = bytes < 0;
    // The lowest 64-bit value has no positive counterpart in qint64; adding one before the sign
    // change avoids that overflow.
    const Wide magnitude = negative ? Wide(-(bytes + 1)) + 1 : Wide(bytes);
    // The shell shows three significant digits in the smallest unit that keeps the
    // number below 1000, and cuts the rest off instead of rounding.
    int unit = 0;
    Wide divisor = 1024;
    // The limit is 1000 and not 1024, so 1024000 bytes go on to the next unit and give "0,97 MB".
    // The test on unit stops at the last name, EB.
    while (unit + 1 < 6 && magnitude >= 1000 * divisor) {
        divisor *= 1024;
        ++unit;
    }
    const int decimals = magnitude < 10 * divisor ? 2 : magnitude < 100 * divisor ? 1 : 0;
    const qint64 scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
    // The integer division does the cutting: 1500 * 100 / 1024 gives 146, shown as "1,46 KB".
    const qint64 scaled = qint64(magnitude * Wide(scale) / divisor);
    QString text = QString::number(scaled / scale);
    if (decimals > 0)
        text += DecimalSeparator + QString::number(scaled % scale).rightJustified(decimals, u'0');
    return (negative ? QStringLiteral("-") : QString()) + text + u' ' + QLatin1String(units[unit]);
}

int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

int TwipsToPixels(int twips)
{
    // Goes to the nearest pixel, where an integer division would cut: 22 twips give 1 and 23 give
    // 2.
    return int(RoundHalfEven(double(twips) / TwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    // Each number is rounded by itself, so the right edge can be a pixel off: left 22 and width 22
    // give 1 + 1, while 44 twips give 3.
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

} // namespace platform
