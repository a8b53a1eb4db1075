#include "platform/zip/ZipArchiveMender.h"

#include "platform/files/PathCodec.h"
#include "platform/zip/ZipArchiveWriter.h"
#include "platform/zip/ZipDataCheck.h"
#include "platform/zip/ZipRecords.h"
#include "platform/zip/ZipRun.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The bytes a mended archive written while it is made gathers before they go out.
constexpr qint64 kMendedOutStep = 1 << 20;

// An archive whose end records and central directory could be read.
struct ReadableArchive {
    ZipEnd end;
    QList<ZipCentralEntry> entries;
};

std::optional<ReadableArchive> ReadWhole(QByteArrayView archive)
{
    const auto end = FindZipEnd(archive);
    if (!end)
        return std::nullopt;
    auto entries = ReadCentralDirectory(archive, *end);
    if (!entries)
        return std::nullopt;
    return ReadableArchive{*end, std::move(*entries)};
}

// Where an entry's data lies and what its header or descriptor says of it.
struct Extent {
    enum State { Whole, Cut, Broken };
    State state = Broken;
    qint64 end = 0; // past the data and its descriptor
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
};

// The length of data whose sizes follow it: a deflated stream ends by itself; other data ends
// where a descriptor follows that gives its length. Nothing when no end is found.
std::optional<quint64> LengthBeforeDescriptor(ZipDataCheck& check, QByteArrayView archive,
                                              const ZipLocalEntry& local)
{
    const QByteArrayView rest = archive.sliced(local.dataAt);
    if (local.method == kZipDeflated && !local.encrypted()) {
        const std::optional<ZipInflated> inflated = check.inflatedStart(rest);
        if (!inflated)
            return std::nullopt;
        return inflated->length;
    }
    const int width = local.zip64 ? 8 : 4;
    for (qint64 at = rest.indexOf(kZipDescriptorSignature); at >= 0;
         at = rest.indexOf(kZipDescriptorSignature, at + 1)) {
        if (at + 8 + width <= rest.size() && ReadLittle(rest, at + 8, width) == quint64(at))
            return quint64(at);
    }
    return std::nullopt;
}

// The entry's data and descriptor, which must end by `limit`, taken as whole without a look at
// the data itself. `central` gives the sizes of data whose sizes follow it where the directory is
// known; without it a deflated stream is unpacked to find its end.
Extent ExtentOf(ZipDataCheck& check, QByteArrayView archive, const ZipLocalEntry& local,
                const ZipCentralEntry* central, qint64 limit)
{
    Extent extent;
    extent.crc = local.crc;
    extent.compressedSize = local.compressedSize;
    extent.size = local.size;
    if (local.dataAt > limit) {
        extent.state = Extent::Cut;
        return extent;
    }
    const QByteArrayView within = archive.first(limit);
    if (local.sizesFollow()) {
        const auto length = central ? std::optional<quint64>(central->compressedSize)
                                    : LengthBeforeDescriptor(check, within, local);
        if (!length) {
            extent.state = Extent::Cut;
            return extent;
        }
        extent.compressedSize = *length;
    }
    if (extent.compressedSize > quint64(limit - local.dataAt)) {
        extent.state = Extent::Cut;
        return extent;
    }
    extent.end = local.dataAt + qint64(extent.compressedSize);
    if (local.sizesFollow()) {
        const int width = local.zip64 ? 8 : 4;
        const qint64 at =
            extent.end + (within.sliced(extent.end).startsWith(kZipDescriptorSignature) ? 4 : 0);
        if (at + 4 + 2 * width > limit) {
            extent.state = Extent::Cut;
            return extent;
        }
        extent.crc = quint32(ReadLittle(within, at, 4));
        if (ReadLittle(within, at + 4, width) != extent.compressedSize)
            return extent;
        extent.size = ReadLittle(within, at + 4 + width, width);
        extent.end = at + 4 + 2 * width;
    }
    extent.state = Extent::Whole;
    return extent;
}

// True where the entries end and the directory or the end records follow, or the file ends.
bool EndsCleanly(QByteArrayView archive, qint64 at)
{
    const QByteArrayView rest = archive.sliced(std::min(at, archive.size()));
    return rest.isEmpty() || rest.startsWith(kZipCentralSignature) || rest.startsWith(kZipEndSignature) ||
           rest.startsWith(kZip64EndSignature);
}

constexpr quint16 kMethods[] = {0, 1, 6, 8, 9, 12, 14, 93, 95, 98, 99};
constexpr quint64 kLatestVersion = 63;
// Flags no archiver sets: bits the format leaves unused.
constexpr quint64 kUnusedFlags = 0xD780;

// True when the fixed fields read as those an archiver writes: a version the format has, a
// known method, no unused flag bits.
bool PlausibleFields(QByteArrayView fixed)
{
    const auto method = quint16(ReadLittle(fixed, 8, 2));
    return (ReadLittle(fixed, 4, 2) & 0xFF) <= kLatestVersion &&
           (ReadLittle(fixed, 6, 2) & kUnusedFlags) == 0 &&
           std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

// A local header found by its signature that reads as one an archiver wrote: a name without zero
// bytes, a known method, a version the format has. A program put in front of an archive may
// hold the signature's bytes anywhere.
bool Plausible(const ZipLocalEntry& local)
{
    return !local.name.isEmpty() && !local.name.contains('\0') && PlausibleFields(local.fixed);
}

// An entry taken into a repaired archive: its bytes from the local header on, and its record.
struct KeptEntry {
    qint64 at = 0;
    qint64 end = 0;
    ZipCentralEntry central;
};

// One repair: the entries it takes, where the archive's first entry begins, and whether any
// entry was left out.
class RepairJob {
public:
    // The entries kept go into `rebuilt`, after the bytes in front of the first entry where
    // `keepPrefix`.
    RepairJob(QByteArrayView archive, ZipRun& run, ZipMended& rebuilt, bool keepPrefix)
        : archive_(archive), run_(run), readable_(ReadWhole(archive)), rebuilt_(rebuilt),
          keepPrefix_(keepPrefix)
    {
        if (readable_) {
            for (const ZipCentralEntry& entry : readable_->entries)
                listed_.insert(entry.name, entry);
        }
    }

    // Each entry where the directory places it (or where it would lie had bytes come in before
    // it), its data whole before the directory. False when the caller stopped the run.
    bool fromDirectory();
    // From one local header to the next, until something else follows.
    bool walk();

    const std::optional<ReadableArchive>& readable() const { return readable_; }
    const std::vector<KeptEntry>& kept() const { return kept_; }
    bool leftOut() const { return leftOut_; }
    // Where the entries begin: what precedes is the program in front of the archive.
    qint64 firstAt() const { return firstAt_; }
    // Puts the entries kept in the rebuilt archive, the bytes in front of the first entry before
    // them: those up to `prefixEnd` where they are kept.
    void lay(qint64 prefixEnd);

private:
    bool keep(const ZipLocalEntry& local, const Extent& extent, ZipCentralEntry central);
    void leaveOut(const QByteArray& name, const QString& why);
    void found(qint64 at) { firstAt_ = firstAt_ < 0 ? at : std::min(firstAt_, at); }
    // The record for an entry found by its local header: as the directory lists it when the
    // directory agrees with what was found (keeping owner, mode and times), else from the header.
    ZipCentralEntry recordFor(const ZipLocalEntry& local, const Extent& extent) const;

    QByteArrayView archive_;
    ZipRun& run_;
    std::optional<ReadableArchive> readable_;
    // Unpacks the deflated streams whose ends must be found.
    ZipDataCheck check_;
    QHash<QByteArray, ZipCentralEntry> listed_;
    std::vector<KeptEntry> kept_;
    ZipMended& rebuilt_;
    bool keepPrefix_;
    qint64 firstAt_ = -1;
    bool leftOut_ = false;
};

bool RepairJob::fromDirectory()
{
    const qint64 shift = readable_->end.shift();
    if (shift > 0)
        found(shift);
    for (const ZipCentralEntry& entry : std::as_const(readable_->entries)) {
        std::optional<ZipLocalEntry> local;
        for (const qint64 at : {qint64(entry.localOffset) + shift, qint64(entry.localOffset)}) {
            local = ReadLocalHeader(archive_, at);
            if (local && local->name == entry.name)
                break;
            local.reset();
        }
        if (!local) {
            leaveOut(entry.name, QStringLiteral("no local header where the directory places it"));
            continue;
        }
        found(local->at);
        const Extent extent = ExtentOf(check_, archive_, *local, &entry, readable_->end.directoryAt());
        if (extent.state != Extent::Whole)
            leaveOut(entry.name, QStringLiteral("data cut short"));
        else if (!keep(*local, extent, recordFor(*local, extent)))
            return false;
    }
    return true;
}

bool RepairJob::walk()
{
    run_.print(
        QStringLiteral("\tzip warning: no readable central directory - rebuilding it from the entries"));
    // The first header that reads as one: a program in front may hold the signature's bytes.
    qint64 at = archive_.indexOf(kZipLocalSignature);
    for (; at >= 0; at = archive_.indexOf(kZipLocalSignature, at + 1)) {
        const auto first = ReadLocalHeader(archive_, at);
        if (first && Plausible(*first))
            break;
    }
    if (at < 0)
        return true;
    while (const auto local = ReadLocalHeader(archive_, at)) {
        found(at);
        const Extent extent = ExtentOf(check_, archive_, *local, nullptr, archive_.size());
        if (extent.state != Extent::Whole) {
            leaveOut(local->name, QStringLiteral("data cut short"));
            return true;
        }
        if (!keep(*local, extent, recordFor(*local, extent)))
            return false;
        at = extent.end;
    }
    if (!EndsCleanly(archive_, at)) {
        run_.print(
            QStringLiteral("\tzip warning: unreadable bytes at %1 - what follows them is left out").arg(at));
        leftOut_ = true;
    }
    return true;
}

bool RepairJob::keep(const ZipLocalEntry& local, const Extent& extent, ZipCentralEntry central)
{
    const QString name = DecodeFileName(local.name);
    run_.announceCopy(name);
    kept_.push_back({local.at, extent.end, std::move(central)});
    return !run_.serviceSaysStop(name, qint64(extent.size)) && !run_.stopAsked();
}

void RepairJob::lay(qint64 prefixEnd)
{
    rebuilt_.take(0, keepPrefix_ ? prefixEnd : 0);
    for (const KeptEntry& entry : kept_)
        rebuilt_.take(entry.at, entry.end - entry.at);
}

void RepairJob::leaveOut(const QByteArray& name, const QString& why)
{
    run_.print(QStringLiteral("\tzip warning: ") + why + QStringLiteral(" - left out: ") +
               DisplayName(DecodeFileName(name)));
    leftOut_ = true;
}

ZipCentralEntry RepairJob::recordFor(const ZipLocalEntry& local, const Extent& extent) const
{
    const auto listed = listed_.constFind(local.name);
    ZipCentralEntry central = listed != listed_.cend() && listed->crc == extent.crc &&
                                      listed->compressedSize == extent.compressedSize
                                  ? *listed
                                  : CentralEntryFor(local);
    central.crc = extent.crc;
    central.compressedSize = extent.compressedSize;
    central.size = extent.size;
    return central;
}

} // namespace

void ZipMended::take(qint64 at, qint64 size)
{
    if (size <= 0)
        return;
    if (!stretches_.isEmpty() && stretches_.last().at + stretches_.last().size == at) {
        stretches_.last().size += size;
    } else {
        flush();
        stretches_.append({at, size});
        lastOut_ = 0;
    }
    if (stretches_.last().size - lastOut_ >= kMendedOutStep)
        flush();
}

void ZipMended::finish(QByteArray records)
{
    records_ = std::move(records);
    flush();
    if (out_)
        out_(records_);
}

void ZipMended::flush()
{
    if (!out_ || stretches_.isEmpty() || lastOut_ == stretches_.last().size)
        return;
    const Stretch& last = stretches_.last();
    out_(source_.sliced(last.at + lastOut_, last.size - lastOut_));
    lastOut_ = last.size;
}

QList<QByteArrayView> ZipMended::pieces(QByteArrayView source) const
{
    QList<QByteArrayView> pieces;
    pieces.reserve(stretches_.size() + 1);
    for (const Stretch& stretch : stretches_)
        pieces.append(source.sliced(stretch.at, stretch.size));
    pieces.append(records_);
    return pieces;
}

QByteArray ZipMended::joined(QByteArrayView source) const
{
    QByteArray joined;
    for (const QByteArrayView piece : pieces(source))
        joined += piece;
    return joined;
}

bool ZipMended::sameAs(QByteArrayView source) const
{
    qint64 written = 0;
    for (const Stretch& stretch : stretches_) {
        // A stretch that stays where it lay is the same bytes; a moved one is compared.
        if (stretch.at != written &&
            (written + stretch.size > source.size() ||
             source.sliced(stretch.at, stretch.size) != source.sliced(written, stretch.size)))
            return false;
        written += stretch.size;
    }
    return source.sliced(std::min(written, source.size())) == QByteArrayView(records_);
}

ZipArchiveMender::ZipArchiveMender(ZipRun& run, QString name) : run_(run), name_(std::move(name))
{
}

int ZipArchiveMender::mend(QByteArrayView archive, const ZipOptions& options,
                           std::optional<ZipMended>& mended, const ZipMendedOut& out)
{
    if (options.repair > 0)
        return repair(archive, !options.junkSfx, mended, out);
    if (options.junkSfx)
        return junkPrefix(archive, mended, out);
    return fixOffsets(archive, mended, out);
}

int ZipArchiveMender::junkPrefix(QByteArrayView archive, std::optional<ZipMended>& mended,
                                 const ZipMendedOut& out)
{
    const auto readable = ReadWhole(archive);
    if (!readable)
        return notAZip(QStringLiteral("no readable end record and central directory"));
    qint64 cut = readable->end.directoryAt();
    for (const ZipCentralEntry& entry : readable->entries)
        cut = std::min(cut, qint64(entry.localOffset) + readable->end.shift());
    if (cut == 0 && readable->end.shift() == 0)
        return ZipOk;
    return rebase(archive, std::max<qint64>(cut, 0), mended, out);
}

int ZipArchiveMender::fixOffsets(QByteArrayView archive, std::optional<ZipMended>& mended,
                                 const ZipMendedOut& out)
{
    const auto end = FindZipEnd(archive);
    if (!end)
        return notAZip(QStringLiteral("no readable end record"));
    if (end->shift() == 0) {
        run_.inform(QStringLiteral("Zip entry offsets do not need adjusting"));
        return ZipOk;
    }
    run_.inform(QStringLiteral("Zip entry offsets appear off by %1 bytes - correcting...").arg(end->shift()));
    return rebase(archive, 0, mended, out);
}

QByteArray ZipArchiveMender::ProgramInFront(QByteArrayView archive)
{
    const auto readable = ReadWhole(archive);
    if (!readable || readable->end.shift() != 0)
        return {};
    qint64 first = readable->end.directoryAt();
    for (const ZipCentralEntry& entry : readable->entries)
        first = std::min(first, qint64(entry.localOffset));
    return archive.first(first).toByteArray();
}

void ZipArchiveMender::putInFront(QByteArrayView program, QByteArrayView archive, QByteArray& joined)
{
    // An archive left without entries is the end record alone; there is nothing to extract.
    const auto readable = ReadWhole(archive);
    if (!readable || readable->entries.isEmpty())
        return;
    const QByteArray both = program.toByteArray() + archive.toByteArray();
    std::optional<ZipMended> mended;
    if (rebase(both, 0, mended, {}, false) == ZipOk && mended)
        joined = mended->joined(both);
}

int ZipArchiveMender::rebase(QByteArrayView archive, qint64 cut, std::optional<ZipMended>& mended,
                             const ZipMendedOut& out, bool askStop)
{
    const auto readable = ReadWhole(archive);
    if (!readable)
        return notAZip(QStringLiteral("no readable central directory"));
    const ZipEnd& end = readable->end;
    QByteArray records;
    for (const ZipCentralEntry& entry : readable->entries) {
        const qint64 at = qint64(entry.localOffset) + end.shift();
        const auto local = ReadLocalHeader(archive, at);
        if (at < cut || !local || local->name != entry.name)
            return notAZip(QStringLiteral("no local header where the directory places ") +
                           DisplayName(DecodeFileName(entry.name)));
        if (askStop &&
            (run_.serviceSaysStop(DecodeFileName(entry.name), qint64(entry.size)) || run_.stopAsked()))
            return run_.failure();
        AppendCentralRecord(records, entry, quint64(at - cut));
    }
    const qint64 directoryAt = end.directoryAt() - cut;
    const QByteArray endRecords = ZipEndRecords(quint64(readable->entries.size()), quint64(directoryAt),
                                                quint64(records.size()), end.comment, end.zip64At >= 0);
    mended.emplace(archive, out);
    mended->take(cut, directoryAt);
    mended->finish(records + endRecords);
    return ZipOk;
}

int ZipArchiveMender::repair(QByteArrayView archive, bool keepPrefix, std::optional<ZipMended>& mended,
                             const ZipMendedOut& out)
{
    ZipMended rebuilt(archive, out);
    RepairJob job(archive, run_, rebuilt, keepPrefix);
    const bool going = job.readable() ? job.fromDirectory() : job.walk();
    if (!going)
        return run_.failure();
    const std::optional<ReadableArchive>& readable = job.readable();
    if (job.firstAt() < 0 && !readable)
        return notAZip(QStringLiteral("no entries found"));
    const qint64 prefixEnd = job.firstAt() >= 0 ? job.firstAt() : readable->end.directoryAt();
    job.lay(prefixEnd);
    qint64 directoryAt = keepPrefix ? prefixEnd : 0;
    QByteArray records;
    for (const KeptEntry& entry : job.kept()) {
        AppendCentralRecord(records, entry.central, quint64(directoryAt));
        directoryAt += entry.end - entry.at;
    }
    records += ZipEndRecords(quint64(job.kept().size()), quint64(directoryAt), quint64(records.size()),
                             readable ? readable->end.comment : QByteArray(),
                             readable && readable->end.zip64At >= 0);
    rebuilt.finish(std::move(records));
    if (!rebuilt.sameAs(archive))
        mended = std::move(rebuilt);
    if (!job.leftOut())
        return ZipOk;
    run_.print(QStringLiteral("zip warning: entries were left out of the repaired archive"));
    return ZipCutShort;
}

int ZipArchiveMender::notAZip(const QString& why) const
{
    run_.print(QStringLiteral("zip error: Zip file structure invalid (") + DisplayName(name_) +
               QStringLiteral("): ") + why);
    return ZipBadArchive;
}

} // namespace platform
