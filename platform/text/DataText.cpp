/*
 * Turns the bytes of data files into text, splits the text into values and records, and writes
 * records back. Reading goes from ReadWholeFile through DecodeDataText into a DataTextReader,
 * whose pos_ moves forward past values, commas and line ends; ReadDataRecords then groups the
 * values by count, not by line. Writing tests the fields first, joins them without escaping and
 * hands the whole text to WriteFileAtomically, so a refused record costs the others nothing.
 */
#include "platform/text/DataText.h"

#include "platform/text/VbError.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace platform {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five codes it leaves
// undefined keep their Latin-1 control character, as Windows itself maps them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The text when the bytes are valid UTF-8. Stateless: a sequence cut off at the end is an
// error, not a pending state; a leading U+FEFF is kept as a character.
std::optional<QString> DecodeUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Holds back what would read back differently. A bare value with a comma would come back as two:
// 12,5 as 12 and 5.
bool FieldCanBeWritten(const DataField& field)
{
    if (field.lineBreaks)
        return DataTextCanHoldLines(field.value);
    return DataTextCanHold(field.value) && (field.quoted || !field.value.contains(u','));
}

// Nothing is escaped here, so the fields must have passed FieldCanBeWritten. The text a and the
// number 7 give "a",7 and CR LF.
QString RecordLine(const DataRecord& record)
{
    QStringList fields;
    for (const DataField& field : record)
        fields.append(field.quoted ? u'"' + field.value + u'"' : field.value);
    return fields.join(u',') + QStringLiteral("\r\n");
}

QStringList ReadRecord(DataTextReader& reader, int fieldsPerRecord, const QString& path)
{
    QStringList fields;
    while (fields.size() < fieldsPerRecord) {
        // Tested before each value so that the error can tell how far the record came: with three
        // fields per record, a file ending after "a",7 reports 2 of 3.
        if (reader.atEnd())
            throw VbError(62,
                          QStringLiteral("Input past end of file: the last record of %1 has %2 of %3 fields")
                              .arg(path)
                              .arg(fields.size())
                              .arg(fieldsPerRecord));
        fields.append(reader.input());
    }
    return fields;
}

} // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and would
        // miss the table range.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Byte 0x99 takes entry 25 of the table, U+2122; 0xE5 lies outside the range and becomes
        // U+00E5 directly.
        text[i] = (byte >= 0x80 && byte <= 0x9F) ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

std::optional<QByteArray> EncodeWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // The table is searched first, so U+20AC at entry 0 gives 0x80 and the undefined codes,
        // such as U+0081, return to their own byte. What then remains of U+0080 to U+009F has no
        // byte and fails the whole text, as does half of a surrogate pair.
        const char16_t* high = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), unit);
        if (high != std::end(kWindows1252High))
            bytes[i] = static_cast<char>(0x80 + (high - std::begin(kWindows1252High)));
        else if (unit <= 0xFF && (unit < 0x80 || unit > 0x9F))
            bytes[i] = static_cast<char>(unit);
        else
            return std::nullopt;
    }
    return bytes;
}

QString DecodeDataText(const QByteArray& bytes)
{
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    // Not value_or: the other decoding would be made every time, wanted or not.
    if (std::optional<QString> text = DecodeUtf8(body))
        return *std::move(text);
    // The fallback takes the full bytes, not body: a file that starts with the mark but is not
    // valid UTF-8 keeps those three bytes as Windows-1252 characters.
    return DecodeWindows1252(bytes);
}

QString DecodeDataTextLine(const QByteArray& bytes)
{
    if (std::optional<QString> text = DecodeUtf8(bytes))
        return *std::move(text);
    return DecodeWindows1252(bytes);
}

DataTextReader::DataTextReader(const QString& text) : DataTextReader(text, QStringLiteral("the data text"))
{
}

DataTextReader::DataTextReader(const QString& text, const QString& source) : text_(text), source_(source)
{
}

DataTextReader DataTextReader::fromFile(const QString& path)
{
    return DataTextReader(DecodeDataText(ReadWholeFile(path)), path);
}

bool DataTextReader::atEnd() const
{
    return pos_ >= text_.size();
}

QString DataTextReader::input()
{
    // Blanks go before the end test, so text with nothing but blanks left throws here even though
    // atEnd() was false just before.
    skipBlanks();
    if (atEnd())
        failPastEnd(QStringLiteral("no value is left in %1").arg(source_));
    return text_[pos_] == u'"' ? quotedValue() : bareValue();
}

QString DataTextReader::lineInput()
{
    if (atEnd())
        failPastEnd(QStringLiteral("no line is left in %1").arg(source_));
    const qsizetype start = pos_;
    while (!atEnd() && !IsLineEnd(text_[pos_]))
        ++pos_;
    const QString line = text_.mid(start, pos_ - start);
    skipLineEnd();
    return line;
}

// Looks ahead with a local position and moves pos_ only past lines found blank. A line with a
// value keeps its leading blanks, which lineInput would return.
void DataTextReader::skipBlankLines()
{
    for (;;) {
        qsizetype next = pos_;
        while (next < text_.size() && IsBlank(text_[next]))
            ++next;
        if (next < text_.size() && !IsLineEnd(text_[next]))
            return;
        // Trailing blanks without a line end are consumed too; otherwise atEnd() would stay false
        // and ReadDataRecords would start a record that is not there.
        pos_ = next;
        if (atEnd())
            return;
        skipLineEnd();
    }
}

// Passes over one line end at most and leaves pos_ alone: two blanks and CR LF give true, two CR
// LF pairs give false.
bool DataTextReader::onlyBlankLineLeft() const
{
    qsizetype next = pos_;
    while (next < text_.size() && IsBlank(text_[next]))
        ++next;
    if (next < text_.size() && text_[next] == u'\r')
        ++next;
    if (next < text_.size() && text_[next] == u'\n')
        ++next;
    return next == text_.size();
}

void DataTextReader::skipBlanks()
{
    while (!atEnd() && IsBlank(text_[pos_]))
        ++pos_;
}

// Takes one line end, whichever form it has. CR LF counts as one, while LF followed by CR is two,
// so an empty line between them is still seen.
void DataTextReader::skipLineEnd()
{
    if (!atEnd() && text_[pos_] == u'\r')
        ++pos_;
    if (!atEnd() && text_[pos_] == u'\n')
        ++pos_;
}

// After a quoted value the rest of its field is passed over, up to and including the
// comma or line end that ends it.
void DataTextReader::skipPastSeparator()
{
    while (!atEnd() && text_[pos_] != u',' && !IsLineEnd(text_[pos_]))
        ++pos_;
    if (!atEnd() && text_[pos_] == u',')
        ++pos_;
    else
        skipLineEnd();
}

QString DataTextReader::quotedValue()
{
    const qsizetype open = pos_;
    const qsizetype close = text_.indexOf(u'"', open + 1);
    if (close < 0)
        failPastEnd(QStringLiteral("the quote opened on line %1 of %2 is not closed")
                        .arg(lineNumberAt(open))
                        .arg(source_));
    // For "ab" x,7 the closing quote is at 3, the comma at 6 and pos_ ends at 7; the x is dropped
    // and ab returned.
    pos_ = close + 1;
    skipPastSeparator();
    return text_.mid(open + 1, close - open - 1);
}

// A double quote inside a bare value is an ordinary character, since input() looks for one only at
// the value's start.
QString DataTextReader::bareValue()
{
    const qsizetype start = pos_;
    while (!atEnd() && text_[pos_] != u',' && !IsLineEnd(text_[pos_]))
        ++pos_;
    const QString value = text_.mid(start, pos_ - start).trimmed();
    if (!atEnd() && text_[pos_] == u',')
        ++pos_;
    else
        skipLineEnd();
    return value;
}

int DataTextReader::lineNumberAt(qsizetype pos) const
{
    int line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        const bool crBeforeLf = text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n';
        if (IsLineEnd(text_[i]) && !crBeforeLf)
            ++line;
    }
    return line;
}

void DataTextReader::failPastEnd(const QString& detail) const
{
    throw VbError(62, QStringLiteral("Input past end of file: ") + detail);
}

QList<QStringList> ReadDataRecords(const QString& path, int fieldsPerRecord)
{
    // With a count below 1, ReadRecord would consume nothing and the loop below would never reach
    // the end.
    if (fieldsPerRecord < 1)
        throw VbError(5);
    DataTextReader reader = DataTextReader::fromFile(path);
    QList<QStringList> records;
    // Blank lines are passed over between records only. Inside a record an empty line is read by
    // input() as an empty value and counts as a field.
    for (reader.skipBlankLines(); !reader.atEnd(); reader.skipBlankLines())
        records.append(ReadRecord(reader, fieldsPerRecord, path));
    return records;
}

QList<int> WriteDataRecords(const QString& path, const QList<DataRecord>& records)
{
    QList<int> refused;
    QString text;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A record is written whole or not at all, as a missing field would shift all the fields
        // after it when the file is read by count.
        if (std::all_of(records[i].begin(), records[i].end(), FieldCanBeWritten))
            text += RecordLine(records[i]);
        else
            refused.append(static_cast<int>(i));
    }
    WriteFileAtomically(path, text.toUtf8());
    return refused;
}

bool DataTextCanHold(const QString& text)
{
    return DataTextCanHoldLines(text) && !text.contains(u'\r') && !text.contains(u'\n');
}

// A double quote would end the value early on reading, and an unpaired surrogate would not survive
// toUtf8.
bool DataTextCanHoldLines(const QString& text)
{
    return !text.contains(u'"') && text.isValidUtf16();
}

} // namespace platform
