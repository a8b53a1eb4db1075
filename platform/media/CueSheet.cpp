#include "platform/media/CueSheet.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>

namespace platform {

namespace {

// libcdio reads a sheet in pieces of a fixed size and takes each for a line: a longer line would
// be split where this reading does not split it. A real sheet's lines stay far below this.
constexpr qsizetype kLongestLine = 500;
// libcdio keeps the tracks of a sheet by their numbers and reads and writes past its table for
// a track that is not numbered one more than the one before it, the first 1: a sheet whose
// tracks are numbered otherwise, or that holds more than a disc can, is not given to it.
constexpr int kMostTracks = 99;

// The next token of `line` from `from` on, as strtok gives it: delimiters skipped, the token
// ended by a delimiter or the end; `from` is left after the delimiter that ended it.
std::optional<QByteArrayView> NextToken(QByteArrayView line, qsizetype& from, QByteArrayView delimiters)
{
    while (from < line.size() && delimiters.contains(line[from]))
        ++from;
    if (from >= line.size())
        return std::nullopt;
    const qsizetype start = from;
    while (from < line.size() && !delimiters.contains(line[from]))
        ++from;
    const QByteArrayView token = line.sliced(start, from - start);
    if (from < line.size())
        ++from;
    return token;
}

constexpr char kBlanks[] = " \t\n\r";

// The line's tokens from after its keyword on, when the keyword is `keyword`: the line is read
// as C reads it, up to its first zero byte.
std::optional<qsizetype> AfterKeyword(QByteArrayView& line, QByteArrayView keyword)
{
    line = line.first(line.contains('\0') ? line.indexOf('\0') : line.size());
    qsizetype from = 0;
    const std::optional<QByteArrayView> found = NextToken(line, from, kBlanks);
    if (!found || *found != keyword)
        return std::nullopt;
    return from;
}

// The file a FILE line names, as libcdio takes it: the keyword ends at a blank, the name at a
// quote, a tab or the line's end, so an unquoted name runs on over its blanks.
std::optional<QByteArray> NamedFile(QByteArrayView line)
{
    std::optional<qsizetype> from = AfterKeyword(line, "FILE");
    if (!from)
        return std::nullopt;
    const std::optional<QByteArrayView> name = NextToken(line, *from, "\"\t\n\r");
    if (!name)
        return std::nullopt;
    return name->toByteArray();
}

// The number of a TRACK line as libcdio reads it: a sign and the digits that begin the token
// after the keyword (large ones held at a number no disc has). Nothing for another line, or
// for a token that begins with no number, which libcdio itself refuses.
std::optional<int> TrackNumber(QByteArrayView line)
{
    std::optional<qsizetype> from = AfterKeyword(line, "TRACK");
    if (!from)
        return std::nullopt;
    const std::optional<QByteArrayView> token = NextToken(line, *from, kBlanks);
    if (!token)
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = i < token->size() && token->at(i) == '-';
    if (i < token->size() && (token->at(i) == '-' || token->at(i) == '+'))
        ++i;
    const qsizetype digits = i;
    int number = 0;
    for (; i < token->size() && token->at(i) >= '0' && token->at(i) <= '9'; ++i)
        number = std::min(number * 10 + (token->at(i) - '0'), 1000);
    if (i == digits)
        return std::nullopt;
    return negative ? -number : number;
}

// The image libcdio looks for beside the sheet.
std::optional<QByteArray> ImageBeside(const QByteArray& cue)
{
    if (cue.endsWith("cue"))
        return cue.chopped(3) + "bin";
    if (cue.endsWith("CUE"))
        return cue.chopped(3) + "BIN";
    return std::nullopt;
}

// Why the file at the native path is refused: it is there but is not a regular file. A file
// that is missing is libcdio's to tell of.
std::optional<QString> Refusal(const QByteArray& native)
{
    const QString path = DecodeFileName(native);
    try {
        const FileDescriptor file(OpenRegularFileForReading(path));
    } catch (const VbError& error) {
        if (error.number() == 53 || error.number() == 76)
            return std::nullopt;
        return DisplayName(path) + QStringLiteral(" er ikke en vanlig fil.");
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> CueSheetRefusal(const QString& cue)
{
    const QByteArray native = EncodeFileName(cue);
    QFile sheet;
    try {
        OpenFile(sheet, cue, QIODevice::ReadOnly);
    } catch (const VbError&) {
        return Refusal(native);
    }
    const QByteArray folder = native.left(native.lastIndexOf('/') + 1);
    if (const std::optional<QByteArray> image = ImageBeside(native))
        if (std::optional<QString> refused = Refusal(*image))
            return refused;
    int tracks = 0;
    while (!sheet.atEnd()) {
        const QByteArray line = sheet.readLine(kLongestLine + 1);
        if (line.size() > kLongestLine)
            return DisplayName(cue) + QStringLiteral(" er ikke et cue-ark: en linje er for lang.");
        if (const std::optional<int> track = TrackNumber(line)) {
            if (*track != ++tracks || tracks > kMostTracks)
                return DisplayName(cue) +
                       QStringLiteral(" er ikke et cue-ark: sporene er ikke nummerert 1, 2, 3 og videre.");
            continue;
        }
        const std::optional<QByteArray> named = NamedFile(line);
        if (!named)
            continue;
        if (std::optional<QString> refused = Refusal(named->startsWith('/') ? *named : folder + *named))
            return refused;
    }
    return std::nullopt;
}

} // namespace platform
