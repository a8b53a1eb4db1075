#pragma once

#include "platform/files/NativeFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The suite's small data text files: one record per line, text fields in double
// quotes, numbers bare, CR LF line ends, UTF-8 (Windows-1252 read where a file is
// not valid UTF-8).

// Bytes of a data file as text: UTF-8 when valid (a leading byte-order mark dropped),
// Windows-1252 otherwise.
QString DecodeDataText(const QByteArray& bytes);
// The same for a part of a file that is not its start: a byte-order mark there is a
// character (U+FEFF) and is kept.
QString DecodeDataTextLine(const QByteArray& bytes);

// The single-byte code page of the suite's older text: every byte value has a character, the
// five codes Windows-1252 leaves undefined their Latin-1 control character.
QString DecodeWindows1252(const QByteArray& bytes);
// The bytes of a text in that code page; nothing when a character has no byte there.
std::optional<QByteArray> EncodeWindows1252(const QString& text);

// One field to write: text is quoted, a number is written bare.
struct DataField {
    DataField(const QString& text) : value(text), quoted(true) {}
    DataField(const char* text) : value(QString::fromUtf8(text)), quoted(true) {}
    DataField(qint64 number) : value(QString::number(number)), quoted(false) {}
    DataField(int number) : value(QString::number(number)), quoted(false) {}
    // A quoted text that may run over several lines: the reader takes a quoted value up to
    // its closing quote, line breaks included.
    static DataField multiLine(const QString& text)
    {
        DataField field(text);
        field.lineBreaks = true;
        return field;
    }
    QString value;
    bool quoted;
    bool lineBreaks = false;
};
using DataRecord = QList<DataField>;

// Reads values as one stream across line breaks, the way the files were written.
// A quoted value runs to the next double quote (line breaks included); the rest of its
// field up to the next comma or line end is passed over. A bare value runs to the next
// comma or line end, without surrounding blanks. An empty line reads as one empty value.
// Line ends may be CR LF, LF or CR.
class DataTextReader {
public:
    explicit DataTextReader(const QString& text);
    // `source` names the text in error descriptions (a file name).
    DataTextReader(const QString& text, const QString& source);
    // Throws VbError 53 when the file is missing, 76 when its folder is, or the system's
    // number for other failures.
    static DataTextReader fromFile(const QString& path);

    bool atEnd() const;
    // The next value, quoted or bare. Throws VbError 62 past the end and on an unterminated quote.
    QString input();
    // The rest of the current line, unparsed. Throws VbError 62 past the end.
    QString lineInput();
    // Passes over lines that hold nothing but blanks, so that the next value starts a record.
    void skipBlankLines();
    // True when all that is left is one line holding nothing but blanks (or nothing), with
    // or without its line end: a last line that carries no value.
    bool onlyBlankLineLeft() const;

private:
    void skipBlanks();
    void skipLineEnd();
    void skipPastSeparator();
    QString quotedValue();
    QString bareValue();
    int lineNumberAt(qsizetype pos) const;
    [[noreturn]] void failPastEnd(const QString& detail) const;

    QString text_;
    QString source_;
    qsizetype pos_ = 0;
};

// Every record of a file of fixed-size records. Lines holding nothing but blanks between
// records are passed over (a reader that must see an empty line as an empty entry, as a
// selection list's, uses DataTextReader). Throws VbError (and leaves the file alone) when
// the file is missing (53), a quote is not closed or the last record is short of fields (62).
QList<QStringList> ReadDataRecords(const QString& path, int fieldsPerRecord);

// Writes a whole data file atomically. A record holding a value that the format cannot
// carry (a double quote, a line break, or a file name's bytes that are not UTF-8) is left
// out; its index is returned so the caller can tell the user. Throws VbError when the file
// cannot be written; the old file then stays.
QList<int> WriteDataRecords(const QString& path, const QList<DataRecord>& records);

// True when the format can carry the text as a quoted field: no double quote, no line break,
// and nothing that is not UTF-8 text (a file name's escaped bytes, PathCodec).
bool DataTextCanHold(const QString& text);
// The same for a multi-line field: line breaks are allowed.
bool DataTextCanHoldLines(const QString& text);

} // namespace platform
