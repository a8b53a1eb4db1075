#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

class ZipRun;
struct ZipOptions;

// Where the bytes of a mended archive go as they are settled, in order.
using ZipMendedOut = std::function<void(QByteArrayView)>;

// An archive written anew from another: stretches of the other's bytes, in order, then the
// directory and end records made for it. Nothing is copied before it is written.
class ZipMended {
public:
    ZipMended() = default;
    // An archive written to `out` while it is made, rather than once it is whole: a stretch of
    // `source` goes out once another that does not follow on it comes or a large part of it
    // waits, the rest when it is finished.
    ZipMended(QByteArrayView source, ZipMendedOut out) : source_(source), out_(std::move(out)) {}

    // Appends the stretch of the source's bytes, joined to the last one where it follows on.
    void take(qint64 at, qint64 size);
    void finish(QByteArray records);

    // The pieces that make the archive, the stretches read from `source`.
    QList<QByteArrayView> pieces(QByteArrayView source) const;
    QByteArray joined(QByteArrayView source) const;
    // True when the archive is byte for byte `source` itself.
    bool sameAs(QByteArrayView source) const;

private:
    struct Stretch {
        qint64 at = 0;
        qint64 size = 0;
    };
    // Writes out what the last stretch holds that did not go out yet.
    void flush();

    QList<Stretch> stretches_;
    QByteArray records_;
    QByteArrayView source_;
    ZipMendedOut out_;
    // The bytes of the last stretch that went out.
    qint64 lastOut_ = 0;
};

// Writes an existing archive anew where libzip cannot: without the program in front of it (a
// self-extractor's), with its offsets corrected after such a program was put in front of it, or
// with its central directory rebuilt from the entries themselves when that directory is damaged
// or gone. Entries are copied as they lie, never unpacked and packed again.
class ZipArchiveMender {
public:
    // `name` names the archive in the run's messages.
    ZipArchiveMender(ZipRun& run, QString name);

    // Mends the archive as the options ask (repair, else junk the prefix, else fix the
    // offsets). 0 when done, the new archive in `mended`, which stays empty when nothing needed
    // changing; 2 when a repaired archive was made without the entries whose data is cut short
    // or could not be found; 3 when the bytes hold no zip archive that the options can mend;
    // 9 when the caller stopped it. With `out`, the new archive's bytes go there while it is
    // made, also where it then stays empty: the caller keeps them only where `mended` is set.
    int mend(QByteArrayView archive, const ZipOptions& options, std::optional<ZipMended>& mended,
             const ZipMendedOut& out = {});

    // The program in front of a self-extractor whose offsets count it; empty for any other
    // archive.
    static QByteArray ProgramInFront(QByteArrayView archive);
    // The archive with the program put in front of it, its offsets counting the program;
    // `joined` stays null for an archive without entries.
    void putInFront(QByteArrayView program, QByteArrayView archive, QByteArray& joined);

private:
    int junkPrefix(QByteArrayView archive, std::optional<ZipMended>& mended, const ZipMendedOut& out);
    int fixOffsets(QByteArrayView archive, std::optional<ZipMended>& mended, const ZipMendedOut& out);
    // Takes the entries the central directory lists, or, without a readable directory, walks
    // from one local header to the next.
    int repair(QByteArrayView archive, bool keepPrefix, std::optional<ZipMended>& mended,
               const ZipMendedOut& out);
    // The archive from `cut` on, its offsets made to say where everything lies now.
    // `askStop`: the caller may stop it as each entry's record is written.
    int rebase(QByteArrayView archive, qint64 cut, std::optional<ZipMended>& mended, const ZipMendedOut& out,
               bool askStop = true);
    int notAZip(const QString& why) const;

    ZipRun& run_;
    QString name_;
};

} // namespace platform
