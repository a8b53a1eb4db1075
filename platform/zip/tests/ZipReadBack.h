#pragma once

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/testing/FileTreeSupport.h"
#include "platform/testing/ToolRun.h"
#include "platform/zip/LibzipHandle.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

// Archives read back as other programs read them: by libzip, by the bytes of the archive's
// own directory, and by Info-ZIP's unzip.
namespace zip_tests {

struct StoredEntry {
    QByteArray data;
    int method = -1;
    qint64 size = 0;
    qint64 compressedSize = 0;
    quint32 mode = 0;
};

// An archive as libzip reads it back.
struct StoredArchive {
    bool opened = false;
    QStringList names; // in the archive's order
    QMap<QString, StoredEntry> entries;
    QString comment;
};

inline QByteArray ReadEntryData(zip_t* archive, zip_uint64_t index, qint64 size)
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, index, 0),
                                                                 zip_fclose);
    QByteArray data(size, Qt::Uninitialized);
    if (!file || zip_fread(file.get(), data.data(), static_cast<zip_uint64_t>(size)) != size)
        return "<unreadable>";
    return data;
}

// Checked for consistency unless `flags` say otherwise: libzip finds some archives of Info-ZIP's
// zip inconsistent (zip64 fields forced, or written into a pipe), yet reads them.
inline StoredArchive ReadArchive(const QString& path, bool withData = true,
                                 int flags = ZIP_RDONLY | ZIP_CHECKCONS)
{
    StoredArchive stored;
    platform::LibzipError error;
    const platform::ZipHandle archive = platform::OpenZipHandle(path, flags, error);
    if (!archive)
        return stored;
    stored.opened = true;
    int length = 0;
    if (const char* comment = zip_get_archive_comment(archive.get(), &length, 0))
        stored.comment = QString::fromUtf8(comment, length);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t status;
        zip_stat_index(archive.get(), index, 0, &status);
        StoredEntry entry;
        entry.method = status.comp_method;
        entry.size = static_cast<qint64>(status.size);
        entry.compressedSize = static_cast<qint64>(status.comp_size);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes);
        entry.mode = attributes >> 16;
        if (withData && entry.size > 0)
            entry.data = ReadEntryData(archive.get(), index, entry.size);
        // The name's own bytes, not libzip's reading of them.
        const QString name = platform::DecodeFileName(zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW));
        stored.names.append(name);
        stored.entries.insert(name, entry);
    }
    return stored;
}

inline quint32 Little(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// The entries' names whose UTF-8 mark (bit 11 of the flags) is set, read straight from the
// archive's central directory.
inline QSet<QString> NamesMarkedUtf8(const QString& path)
{
    const QByteArray bytes = platform::ReadWholeFile(path);
    const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
    QSet<QString> marked;
    if (end < 0)
        return marked;
    qsizetype at = Little(bytes, end + 16, 4);
    for (quint32 i = 0; i < Little(bytes, end + 10, 2) && bytes.mid(at, 4) == "PK\x01\x02"; ++i) {
        const quint32 flags = Little(bytes, at + 8, 2);
        const qsizetype nameLength = Little(bytes, at + 28, 2);
        if (flags & 0x800)
            marked.insert(platform::DecodeFileName(bytes.mid(at + 46, nameLength)));
        at += 46 + nameLength + Little(bytes, at + 30, 2) + Little(bytes, at + 32, 2);
    }
    return marked;
}

// Info-ZIP's own reader tests every entry: 0 when the archive is sound.
inline int UnzipTest(const QString& archive)
{
    return testing_support::RunTool(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archive}).exitCode;
}

inline QString UnzipList(const QString& archive)
{
    return QString::fromUtf8(
        testing_support::RunTool(QStringLiteral("unzip"), {QStringLiteral("-l"), archive}).output);
}

// The entries' names as Info-ZIP's unzip lists them ("unzip -Z1"), one per line.
inline QList<QByteArray> UnzipNames(const QString& archive)
{
    QList<QByteArray> names =
        testing_support::RunTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive})
            .output.split('\n');
    if (!names.isEmpty() && names.constLast().isEmpty())
        names.removeLast();
    return names;
}

// A stored name as unzip lists it: its own bytes, a control character shown as "^" and a letter.
inline QByteArray AsUnzipLists(const QByteArray& name)
{
    QByteArray shown;
    for (const char c : name) {
        if (quint8(c) < 0x20)
            shown += QByteArray("^") + char(c + 0x40);
        else
            shown += c;
    }
    return shown;
}

// A relative path as unzip names the file it extracts: unzip itself leaves control characters
// and the byte 0xFF out of the names it makes, whatever the archive holds.
inline QString AsUnzipExtracts(const QString& path)
{
    QByteArray kept;
    for (const char c : platform::EncodeFileName(path)) {
        if (quint8(c) >= 0x20 && quint8(c) != 0x7F && quint8(c) != 0xFF)
            kept += c;
    }
    return platform::DecodeFileName(kept);
}

inline filejob_tests::Tree AsUnzipExtracts(const filejob_tests::Tree& tree)
{
    filejob_tests::Tree extracted;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        extracted[AsUnzipExtracts(it.key())] = it.value();
    return extracted;
}

// Extracts the whole archive into the folder with Info-ZIP's unzip; its exit code.
inline int UnzipInto(const QString& archive, const QString& folder)
{
    return testing_support::RunTool(QStringLiteral("unzip"),
                                    {QStringLiteral("-qq"), archive, QStringLiteral("-d"), folder})
        .exitCode;
}

} // namespace zip_tests
