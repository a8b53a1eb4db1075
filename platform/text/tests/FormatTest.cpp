/*
 * Pins down the texts that Format and its companion functions produce for numbers, dates, names,
 * byte sizes and screen units. The value's type decides how Format reads a pattern, so the same
 * empty pattern gives a plain number or a full date and time. Results follow Norwegian habits:
 * decimal comma, no-break space between thousands, points in dates. Input outside the allowed
 * range is expected as a VbError with a number. Tables pair each input with its expected text.
 */
#include "platform/text/Format.h"

#include "platform/text/VbError.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

using platform::Format;

namespace {

// The thousands separator is a no-break space; "_" stands for it in the tables.
QString Expected(const char* text)
{
    // Turns every "_" into the separator, so it cannot serve where an underscore is part of the
    // result. The date table has such patterns and therefore decodes its texts directly.
    return QString::fromUtf8(text).replace(u'_', QChar(0x00A0));
}

// Morning has a single digit in day, month, hour, minute and second, so it tells d from dd and h
// from hh. Evening shows that two-digit values come out unshortened.
const QDateTime Evening(QDate(2026, 12, 13), QTime(18, 34, 1)); // a Sunday
const QDateTime Morning(QDate(2026, 3, 5), QTime(7, 8, 9));     // a Thursday

} // namespace

// One comma among the placeholders switches grouping on for the whole number, wherever it stands:
// "#,0" gives 12_345. Digits fill the placeholders from the right, so 1234 in "### ### ###" puts
// 234 last and 1 in the middle, and the first blank remains in front.
TEST(Format, NumbersGroupThousandsWithNoBreakSpace)
{
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234567, "#,#", "1_234_567"},
        {999, "#,#", "999"},
        {1000, "#,#", "1_000"},
        {1234.5, "###,##0.00", "1_234,50"},
        {12, "###,##0.00", "12,00"},
        {1234567890, "#,###,###,##0", "1_234_567_890"},
        {12, "#,###,###,##0", "12"},
        // More digits than placeholders: the first placeholder takes them, still grouped.
        {123456789012.0, "#,###,###,##0", "123_456_789_012"},
        {1e15, "#,#", "1_000_000_000_000_000"},
        {12345, "#,0", "12_345"},
        {4294967296.0, "###,###,###,###", "4_294_967_296"},
        // Blanks between placeholders are text, kept even where no digit stands before them.
        {123456789, "### ### ###", "123 456 789"},
        {1234, "### ### ###", " 1 234"},
    };
    // Value and pattern are added to the message because the two compared texts alone would not
    // tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), Expected(c.expected))
            << c.value << " " << c.pattern;
}

// "#" shows a digit only if there is one to show, and rounding comes first: 0.4 becomes 0 and then
// nothing at all. A "0" in the pattern forces the digit.
TEST(Format, ZeroWithOnlyOptionalPlaceholdersIsEmpty)
{
    EXPECT_EQ(Format(0, "#,#"), "");
    EXPECT_EQ(Format(0.4, "#,#"), "");
    EXPECT_EQ(Format(0, "#"), "");
    EXPECT_EQ(Format(0, "#0"), "0");
    EXPECT_EQ(Format(0, "###,##0.00"), "0,00");
}

// Format rounds the shown digits half away from zero, working on the number's 15
// significant digits, so 1.005 shows as 1,01 although its binary value lies below.
TEST(Format, RoundsHalvesAwayFromZeroOnTheShownDigits)
{
    // 2.675 is stored slightly below the half, so rounding the binary value would give 2,67. 99.96
    // and 9.995 check the carry, which runs through the nines and adds a digit before the comma.
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {2.5, "0", "3"},          {3.5, "0", "4"},
        {-2.5, "0", "-3"},        {0.5, "#,#", "1"},
        {0.125, "0.00", "0,13"},  {1.005, "0.00", "1,01"},
        {2.675, "0.00", "2,68"},  {0.005, "###,##0.00", "0,01"},
        {33.333, "#0.0", "33,3"}, {99.96, "#0.0", "100,0"},
        {0.04, "#0.0", "0,0"},    {66.5, "#0", "67"},
        {9.995, "0.00", "10,00"}, {0.0004, "0.000", "0,000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), Expected(c.expected))
            << c.value << " " << c.pattern;
}

// Zeros set a least width and never cut digits off: 12345 stays whole in "0000". After a "0", a
// following "#" also forces its digit, so 7 in "0#" is 07. The minus sign stands outside the
// padding.
TEST(Format, NumbersWithPaddingDecimalsAndSigns)
{
    // Some rows combine several steps. 0.256 with "0%" is multiplied by 100 to 25.6 and then
    // rounded to 26. A negative number with a section of its own loses its sign, so -5 gives (5).
    // The 18-digit number is rounded to 15 digits, ending in 346, and filled up with three zeros.
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {42, "0000", "0042"},
        {12345, "0000", "12345"},
        {7, "00", "07"},
        {7, "0#", "07"},
        {3, "000", "003"},
        {-1234.567, "###,##0.00", "-1_234,57"},
        {-5, "0000", "-0005"},
        // A negative number that rounds to zero shows no sign.
        {-0.4, "0", "0"},
        {-0.001, "0.00", "0,00"},
        // Optional decimals drop their trailing zeros; the point stays, as the system writes it.
        {1.5, "0.0#", "1,5"},
        {1.25, "0.0#", "1,25"},
        {0.5, "#.##", ",5"},
        {5, "#.##", "5,"},
        {12.5, ".00", "12,50"},
        {0.256, "0%", "26%"},
        // Sections: positive; negative; zero.
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"null\"", "null"},
        {5, "0;(0);\"null\"", "5"},
        // Text in quotes and after a backslash is shown as it stands.
        {12, "0\" kb.\"", "12 kb."},
        {5, "\\#0", "#5"},
        // Beyond 15 significant digits the system shows zeros.
        {123456789012345678.0, "0", "123456789012346000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), Expected(c.expected))
            << c.value << " " << c.pattern;
}

// Without a pattern there is no grouping and no fixed number of decimals. The sum 0.1 + 0.2 is
// slightly above 0.3 in binary, and the excess vanishes at 15 significant digits.
TEST(Format, EmptyPatternGivesTheGeneralNumber)
{
    EXPECT_EQ(Format(1234.5, ""), "1234,5");
    EXPECT_EQ(Format(-3, ""), "-3");
    EXPECT_EQ(Format(0.1 + 0.2, ""), "0,3");
}

TEST(Format, NumberThatIsNotFiniteIsAnOverflow)
{
    try {
        Format(std::numeric_limits<double>::infinity(), "0");
        // Reached only when nothing was thrown. FAIL records the failure and returns, so the catch
        // below does not see it.
        FAIL() << "no error";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

// "/" stands for the date separator and comes out as a point, while ":" stays. "n" is always the
// minute, and a lone "y" is the day of the year: 13 December is 18 days before the end of a
// 365-day year, hence 347.
TEST(Format, DatesWithThePatternsOfTheSuite)
{
    const struct {
        // A reference is enough because both dates live at namespace scope and outlast the table.
        const QDateTime& value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {Evening, "dd/mm/yyyy  Hh:Nn", "13.12.2026  18:34"},
        {Morning, "dd/mm/yyyy  Hh:Nn", "05.03.2026  07:08"},
        {Evening, "dd/mm/yyyy  Hh:Nn:Ss", "13.12.2026  18:34:01"},
        {Evening, "h:Nn:Ss", "18:34:01"},
        {Morning, "h:Nn:Ss", "7:08:09"},
        {Morning, "Hh:Nn", "07:08"},
        {Morning, "n:Ss", "8:09"},
        {Evening, "mmm", "des"},
        {Evening, "mmmm", "desember"},
        {Morning, "mmm", "mar"},
        {Morning, "mmmm", "mars"},
        {Evening, "dd.mm.yyyy", "13.12.2026"},
        {Evening, "dd.mmm.yyyy", "13.des.2026"},
        {Evening, "dd/mmmm/yyyy  Hh:Nn", "13.desember.2026  18:34"},
        {Evening, "yyyy/mm/dd", "2026.12.13"},
        {Evening, "yyyy.mm.dd  Hh:Nn:Ss", "2026.12.13  18:34:01"},
        {Morning, " yyyy_mm_dd  kl_HhNn", " 2026_03_05  kl_0708"},
        {Evening, "dd/mm/yyyy   kl. Hh:Nn:Ss", "13.12.2026   kl. 18:34:01"},
        {Morning, "d/m/yy", "5.3.26"},
        {Evening, "y", "347"},
        {Evening, "dddd d. mmmm", "søndag 13. desember"},
        {Morning, "ddd dd", "tor 05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromUtf8(c.expected))
            << c.pattern;
}

// "m" after an hour or before a second is the minute, whatever lies between them.
TEST(Format, MinutesAndMonthsShareTheLetterM)
{
    // The same "mm" is read twice here: after the day it is month 12, after the hour it is minute
    // 34. In "mm:ss" the minute is recognised by what follows it, and a lone "m" falls back to the
    // month.
    EXPECT_EQ(Format(Evening, "Dd/mm/yyyy hh:mm"), "13.12.2026 18:34");
    EXPECT_EQ(Format(Morning, "mm:ss"), "08:09");
    EXPECT_EQ(Format(Morning, "h:m"), "7:8");
    EXPECT_EQ(Format(Morning, "m"), "3");
    EXPECT_EQ(Format(Morning, "hh mm"), "07 08");
}

// The mark stands after the hour it changes, so the hour depends on text further on in the
// pattern. On the 12-hour clock both 0 and 12 show as 12: 00:05 is 12:05 AM and noon is 12:00 PM.
// The mark keeps the case and length it has in the pattern.
TEST(Format, HoursAreTwentyFourUnlessTheMorningMarkIsAsked)
{
    const QDateTime midnight(QDate(2026, 1, 1), QTime(0, 5));
    const QDateTime noon(QDate(2026, 1, 1), QTime(12, 0));
    EXPECT_EQ(Format(Evening, "h:nn"), "18:34");
    EXPECT_EQ(Format(Evening, "h:nn AM/PM"), "6:34 PM");
    EXPECT_EQ(Format(Morning, "h:nn am/pm"), "7:08 am");
    EXPECT_EQ(Format(Evening, "hh:nn a/p"), "06:34 p");
    EXPECT_EQ(Format(midnight, "h:nn AM/PM"), "12:05 AM");
    EXPECT_EQ(Format(noon, "h:nn AM/PM"), "12:00 PM");
    EXPECT_EQ(Format(midnight, "hh:nn"), "00:05");
}

// Without the backslash the first "d" would become 13. Unescaped letters count as codes in
// capitals too.
TEST(Format, EscapedAndQuotedLettersStayText)
{
    EXPECT_EQ(Format(Evening, "\\d\\a\\g: d"), "dag: 13");
    EXPECT_EQ(Format(Evening, "\"dato\" d"), "dato 13");
    EXPECT_EQ(Format(Evening, "DD/MM/YYYY"), "13.12.2026");
}

// Names are matched without regard to case. "General Date", "c" and the empty pattern all give the
// same text, and "ddddd" and "ttttt" stand for short date and long time within a longer pattern.
TEST(Format, NamedDateFormatsFollowNorwegianSettings)
{
    EXPECT_EQ(Format(Evening, "Short Date"), "13.12.2026");
    EXPECT_EQ(Format(Evening, "Long Date"), "13. desember 2026");
    EXPECT_EQ(Format(Morning, "Long Time"), "07:08:09");
    EXPECT_EQ(Format(Morning, "short time"), "07:08");
    EXPECT_EQ(Format(Morning, "General Date"), "05.03.2026 07:08:09");
    EXPECT_EQ(Format(Morning, "c"), "05.03.2026 07:08:09");
    EXPECT_EQ(Format(Morning, ""), "05.03.2026 07:08:09");
    // A named part formats a pattern of its own in the middle of the outer one.
    EXPECT_EQ(Format(Morning, "ddddd \\k\\l. ttttt (yyyy)"), "05.03.2026 kl. 07:08:09 (2026)");
    // Asked again after the nested pattern, so that anything left over from that run would show.
    EXPECT_EQ(Format(Morning, "c"), "05.03.2026 07:08:09");
}

// Midnight is written out as 00:00:00 and not dropped, and an invalid date gives an empty text
// instead of an error.
TEST(Format, GeneralDateAlwaysShowsDateAndTimeWithSeconds)
{
    EXPECT_EQ(platform::FormatGeneralDate(Evening), "13.12.2026 18:34:01");
    EXPECT_EQ(platform::FormatGeneralDate(QDateTime(QDate(2027, 1, 1), QTime(0, 0))), "01.01.2027 00:00:00");
    EXPECT_EQ(platform::FormatGeneralDate(QDateTime()), "");
}

// Both functions count from 1, the arrays here from 0. The week starts on Monday, so Sunday is 7.
TEST(Format, MonthAndWeekdayNamesAreNorwegian)
{
    const char* const months[] = {"januar", "februar", "mars",      "april",   "mai",      "juni",
                                  "juli",   "august",  "september", "oktober", "november", "desember"};
    const char* const shortMonths[] = {"jan", "feb", "mar", "apr", "mai", "jun",
                                       "jul", "aug", "sep", "okt", "nov", "des"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(platform::MonthName(m), QString::fromUtf8(months[m - 1]));
        EXPECT_EQ(platform::MonthName(m, true), QString::fromUtf8(shortMonths[m - 1]));
    }
    const char* const days[] = {"mandag", "tirsdag", "onsdag", "torsdag", "fredag", "lørdag", "søndag"};
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(platform::WeekdayName(d), QString::fromUtf8(days[d - 1]));
    EXPECT_EQ(platform::WeekdayName(6, true), QString::fromUtf8("lør"));
}

TEST(Format, NameOutsideTheRangeIsAnInvalidCall)
{
    // The plus turns each lambda into a plain function pointer. Without it the three would have
    // different types and could not share one list.
    for (auto call : {+[] { platform::MonthName(0); }, +[] { platform::MonthName(13); },
                      +[] { platform::WeekdayName(8); }}) {
        try {
            call();
            // ADD_FAILURE lets the loop go on to the remaining calls, where FAIL would end the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const platform::VbError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

// Unlike Format, which shows 2.5 as 3, this conversion goes to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4. The last row lies beyond 32 bits, so the result must be a 64-bit number.
TEST(Format, WholeNumberConversionRoundsHalvesToEven)
{
    const struct {
        double value;
        qint64 expected;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {3.5, 4},
                 {-0.5, 0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {2.4, 2},
                 {2.6, 3},
                 {-2.6, -3},
                 {1e12 + 0.5, 1000000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::RoundHalfEven(c.value), c.expected) << c.value;
}

// The shell keeps three significant digits and cuts the rest off.
TEST(Format, ByteSizesAsTheShellWritesThem)
{
    // Cutting instead of rounding decides the rows just below a limit: 2047 bytes are 1.999 KB and
    // show as 1,99. 1000 KB is 0.976 MB and shows as 0,97. The largest qint64 is one byte short of
    // 8 EB; converted to double it would become exactly 8, so 7,99 needs whole-number arithmetic.
    const qint64 KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
    const struct {
        qint64 bytes;
        const char* expected;
    } cases[] = {
        {0, "0 byte"},
        {532, "532 byte"},
        {1023, "1023 byte"},
        {1024, "1,00 KB"},
        {1500, "1,46 KB"},
        {1536, "1,50 KB"},
        {2047, "1,99 KB"},
        {10 * KB - 1, "9,99 KB"},
        {10 * KB, "10,0 KB"},
        {100 * KB, "100 KB"},
        {123 * KB, "123 KB"},
        {999 * KB, "999 KB"},
        // 1000 KB and more no longer fit three digits: the next unit takes over.
        {1000 * KB, "0,97 MB"},
        {MB - 1, "0,99 MB"},
        {MB, "1,00 MB"},
        {12 * MB + MB / 2, "12,5 MB"},
        {12 * MB, "12,0 MB"},
        {GB, "1,00 GB"},
        {GB * 3 / 2, "1,50 GB"},
        {TB, "1,00 TB"},
        {std::numeric_limits<qint64>::max(), "7,99 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatByteSize(c.bytes), QString::fromLatin1(c.expected)) << c.bytes;
}

TEST(Format, TwipsAreFifteenToThePixel)
{
    EXPECT_EQ(platform::PixelsToTwips(100), 1500);
    EXPECT_EQ(platform::TwipsToPixels(1500), 100);
    EXPECT_EQ(platform::TwipsToPixels(22), 1);
    EXPECT_EQ(platform::TwipsToPixels(7), 0);
    EXPECT_EQ(platform::TwipsToPixels(8), 1);
    EXPECT_EQ(platform::TwipsToPixels(-8), -1);
    EXPECT_EQ(platform::TwipsToPixels(1175), 78);
    // Whole pixels must survive the way to twips and back. ASSERT stops at the first difference
    // instead of reporting thousands.
    for (int pixels = -100; pixels <= 4000; ++pixels)
        ASSERT_EQ(platform::TwipsToPixels(platform::PixelsToTwips(pixels)), pixels);
}
