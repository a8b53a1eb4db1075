#include "platform/media/CueSheet.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <QByteArrayView>
#include <QFile>

namespace platform {

namespace {

// libcdio reads a sheet in pieces of a fixed size and takes each for a line: a longer line would
// be split where this reading does not split it. A real sheet's lines stay far below this.
constexpr qsizetype kLongestLine = 500;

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

// The file a FILE line names, as libcdio takes it: the keyword ends at a blank, the name at a
// quote, a tab or the line's end, so an unquoted name runs on over its blanks.
std::optional<QByteArray> NamedFile(QByteArrayView line)
{
    line = line.first(line.contains('\0') ? line.indexOf('\0') : line.size());
    qsizetype from = 0;
    const std::optional<QByteArrayView> keyword = NextToken(line, from, " \t\n\r");
    if (!keyword || *keyword != "FILE")
        return std::nullopt;
    const std::optional<QByteArrayView> name = NextToken(line, from, "\"\t\n\r");
    if (!name)
        return std::nullopt;
    return name->toByteArray();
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
    while (!sheet.atEnd()) {
        const QByteArray line = sheet.readLine(kLongestLine + 1);
        if (line.size() > kLongestLine)
            return DisplayName(cue) + QStringLiteral(" er ikke et cue-ark: en linje er for lang.");
        const std::optional<QByteArray> named = NamedFile(line);
        if (!named)
            continue;
        if (std::optional<QString> refused = Refusal(named->startsWith('/') ? *named : folder + *named))
            return refused;
    }
    return std::nullopt;
}

} // namespace platform
