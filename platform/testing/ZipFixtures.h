#pragma once

#include "platform/files/PathCodec.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <sys/stat.h>
#include <zip.h>

// Archives written by the tests with libzip: names of any bytes and encoding, folders,
// dates, compression levels, links and encryption.
namespace zip_fixtures {

struct Member {
    QByteArray name;                                                // the stored bytes
    QByteArray data{};                                              // a link's target for a link
    QDateTime modified = QDateTime(QDate(2019, 3, 7), QTime(9, 5)); // not for encrypted members
    zip_int32_t method = ZIP_CM_DEFLATE;
    zip_flags_t encoding = ZIP_FL_ENC_GUESS; // ZIP_FL_ENC_CP437 stores the name unflagged
    bool folder = false;
    bool link = false;
    zip_uint16_t encryption = ZIP_EM_NONE;
    const char* password = nullptr;
};

inline Member File(const QByteArray& name, const QByteArray& data)
{
    return Member{name, data};
}

inline Member Folder(const QByteArray& name)
{
    Member member{name};
    member.folder = true;
    return member;
}

inline Member Link(const QByteArray& name, const QByteArray& target)
{
    Member member{name, target};
    member.link = true;
    return member;
}

inline Member Encrypted(const QByteArray& name, const QByteArray& data, zip_uint16_t method,
                        const char* password)
{
    Member member{name, data};
    member.encryption = method;
    member.password = password;
    return member;
}

// Adds the members to the archive at the path, opened with libzip's `openFlags`; false when
// libzip refused a member.
inline bool AddMembers(const QString& path, int openFlags, const QList<Member>& members)
{
    int error = 0;
    zip_t* archive = zip_open(platform::EncodeFileName(path).constData(), openFlags, &error);
    if (archive == nullptr)
        return false;
    bool ok = true;
    for (const Member& member : members) {
        zip_int64_t index = -1;
        if (member.folder) {
            index = zip_dir_add(archive, member.name.constData(), member.encoding);
        } else {
            zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
            zip_source_begin_write(source);
            zip_source_write(source, member.data.constData(), member.data.size());
            zip_source_commit_write(source);
            index =
                zip_file_add(archive, member.name.constData(), source, member.encoding | ZIP_FL_OVERWRITE);
            if (index < 0)
                zip_source_free(source);
        }
        if (index < 0) {
            ok = false;
            continue;
        }
        // libzip takes ZipCrypto's check byte from the time the member had when it was added,
        // so an encrypted member keeps that time.
        if (member.encryption == ZIP_EM_NONE)
            zip_file_set_mtime(archive, index, member.modified.toSecsSinceEpoch(), 0);
        if (!member.folder)
            zip_set_file_compression(archive, index, member.method, 0);
        if (member.link)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        if (member.encryption != ZIP_EM_NONE)
            ok = zip_file_set_encryption(archive, index, member.encryption, member.password) == 0 && ok;
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return ok;
}

// Writes the archive; false when libzip refused a member.
inline bool WriteZip(const QString& path, const QList<Member>& members)
{
    return AddMembers(path, ZIP_CREATE | ZIP_TRUNCATE, members);
}

// True when libzip's check of the member's header refuses the password. ZipCrypto checks one
// byte of a header it fills at random, so one wrong password in 256 gets through that check.
inline bool RefusesPassword(const QString& path, const QByteArray& name, const char* password)
{
    int error = 0;
    zip_t* archive = zip_open(platform::EncodeFileName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        return false;
    zip_file_t* file = zip_fopen_encrypted(archive, name.constData(), 0, password);
    const bool refused = file == nullptr && zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_WRONGPASSWD;
    if (file != nullptr)
        zip_fclose(file);
    zip_discard(archive);
    return refused;
}

// Writes the archive, again if need be, until the header of every encrypted member refuses
// `wrongPassword`, so a test of a wrong password does not hang on the header's chance bytes.
// False when libzip refused a member, or no writing gave such headers.
inline bool WriteZipRefusing(const QString& path, const QList<Member>& members, const char* wrongPassword)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!WriteZip(path, members))
            return false;
        if (std::all_of(members.cbegin(), members.cend(), [&](const Member& member) {
                return member.encryption == ZIP_EM_NONE || RefusesPassword(path, member.name, wrongPassword);
            }))
            return true;
    }
    return false;
}

// Adds the members to an archive made elsewhere, its own members left as they are.
inline bool AddToZip(const QString& path, const QList<Member>& members)
{
    return AddMembers(path, 0, members);
}

// Info-ZIP's zip run in `folder` over everything in it, as a user on Linux makes an archive:
// names stored as their bytes, UTF-8 ones unflagged. False when zip failed.
inline bool InfoZipArchive(const QString& folder, const QString& archive)
{
    QProcess zip;
    zip.setWorkingDirectory(folder);
    zip.start(QStringLiteral("zip"),
              {QStringLiteral("-q"), QStringLiteral("-r"), archive, QStringLiteral(".")});
    return zip.waitForFinished(60000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
}

// The archive with its first member's size, in its local header and in the directory alike,
// set to `stated`: a member whose header states another size than its data has, with the
// CRC of its real data. The archive must hold no zip64 records.
inline QByteArray WithStatedSize(QByteArray zip, quint32 stated)
{
    const qsizetype local = zip.indexOf("PK\x03\x04");
    const qsizetype central = zip.indexOf("PK\x01\x02");
    if (local < 0 || central < local)
        return {};
    qToLittleEndian(stated, zip.data() + local + 22);
    qToLittleEndian(stated, zip.data() + central + 24);
    return zip;
}

// An archive of one member "big.bin" of the sizes given (past 4 GiB: zip64 records), dated
// 7 March 2019 9:05. Its data is not there: the file holds only the headers, enough for a listing.
inline QByteArray Zip64Archive(quint64 size, quint64 compressedSize)
{
    const QByteArray name = "big.bin";
    auto le16 = [](QByteArray& out, quint16 value) {
        out.append(char(value & 0xff)).append(char(value >> 8));
    };
    auto le32 = [&](QByteArray& out, quint32 value) { le16(out, value & 0xffff), le16(out, value >> 16); };
    auto le64 = [&](QByteArray& out, quint64 value) {
        le32(out, value & 0xffffffffu), le32(out, value >> 32);
    };
    const quint16 dosTime = (9 << 11) | (5 << 5);
    const quint16 dosDate = ((2019 - 1980) << 9) | (3 << 5) | 7;
    QByteArray extra;
    le16(extra, 1), le16(extra, 16), le64(extra, size), le64(extra, compressedSize);

    QByteArray zip;
    le32(zip, 0x04034b50), le16(zip, 45), le16(zip, 0), le16(zip, 0), le16(zip, dosTime), le16(zip, dosDate);
    le32(zip, 0), le32(zip, 0xffffffffu), le32(zip, 0xffffffffu), le16(zip, name.size()),
        le16(zip, extra.size());
    zip += name + extra;
    const quint32 directoryOffset = zip.size();
    le32(zip, 0x02014b50), le16(zip, 0x031e), le16(zip, 45), le16(zip, 0), le16(zip, 0), le16(zip, dosTime);
    le16(zip, dosDate), le32(zip, 0), le32(zip, 0xffffffffu), le32(zip, 0xffffffffu), le16(zip, name.size());
    le16(zip, extra.size()), le16(zip, 0), le16(zip, 0), le16(zip, 0), le32(zip, 0), le32(zip, 0);
    zip += name + extra;
    const quint32 directorySize = zip.size() - directoryOffset;
    le32(zip, 0x06054b50), le16(zip, 0), le16(zip, 0), le16(zip, 1), le16(zip, 1);
    le32(zip, directorySize), le32(zip, directoryOffset), le16(zip, 0);
    return zip;
}

} // namespace zip_fixtures
