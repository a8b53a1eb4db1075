#include "sikra/Kopierere.h"

#include "sikra/modBackup.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobCopyFile.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/FolderDescent.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/files/Paths.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/VbError.h"

#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <variant>

namespace sikra {

namespace {

namespace filejob = platform::filejob;

// A destination file that its owner may not write is refused, as the copy of a file over a
// read-only one is refused (75).
void AvvisSkrivebeskyttet(const QString& mal)
{
    const std::optional<struct stat> status = platform::PathStatus(mal);
    if (status && S_ISREG(status->st_mode) && (status->st_mode & S_IWUSR) == 0)
        throw platform::VbError(75);
}

int AntallTrader()
{
    return std::clamp(QThread::idealThreadCount(), 1, Kopierere::MestePaaGang);
}

// A destination folder held open by path for the look-ups of its files' names; -1 when it
// cannot be.
int ApneMappe(const QString& mappe)
{
    return ::open(platform::EncodeFileName(mappe).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What became of every file of a source folder that could not be opened: the folder that failed
// on the way down, given with `errno`.
Kopiutfall KildemappeUtfall(int feil, const QString& mappe)
{
    if (feil == ENOTDIR || feil == ELOOP)
        return {Kopiutfall::IkkeMed, 0, ErIkkeLengerEnMappe, mappe};
    if (feil == ENOENT)
        return {Kopiutfall::IkkeMed, 0, FinnesIkkeLenger, mappe};
    const platform::VbError vbFeil(platform::VbError::numberFromErrno(feil));
    return {Kopiutfall::Feil, vbFeil.number(), platform::Feiltekst(vbFeil)};
}

// The source folder `mappe` below the scan's folder `kilde`, held open as `rot`, opened folder
// by folder from there down, each from its parent's descriptor and never through a link: a
// folder swapped since the scan for a link to somewhere else is not followed. Gives the outcome
// of the folder's files when it cannot be opened.
std::variant<int, Kopiutfall> ApneKildemappe(int rot, const QString& kilde, const QString& mappe)
{
    const QByteArray rotsti = platform::EncodeFileName(platform::WithTrailingSeparator(kilde));
    const QByteArray vei = platform::EncodeFileName(mappe).mid(rotsti.size());
    const platform::Descent nedover = platform::DescendFolders(rot, vei);
    if (nedover.descriptor < 0)
        return KildemappeUtfall(nedover.error,
                                platform::DecodeFileName(rotsti + vei.first(nedover.failedPartEnd)));
    return nedover.descriptor;
}

// A file that is gone since the scan is left out, not an access error.
bool ErBorte(int feilNr, const std::function<bool()>& finnes)
{
    return (feilNr == 53 || feilNr == 76) && !finnes();
}

Kopiutfall Feilutfall(const platform::VbError& feil, const std::function<bool()>& finnes)
{
    if (ErBorte(feil.number(), finnes))
        return {Kopiutfall::IkkeMed, 0, FinnesIkkeLenger};
    return {Kopiutfall::Feil, feil.number(), platform::Feiltekst(feil)};
}

// The common case: a file copied between two open folders, its mark cleared through the
// source's descriptor. A destination name already taken is copied over, and a read-only one
// refused, as KopierFil does.
Kopiutfall KopierMellomMapperOgFjernMerke(const FunnetFil& fil, const QByteArray& navn,
                                          const Mappepar& mapper);

} // namespace

// The folders one thread copies between. The files come folder by folder: the destination
// folder is made once for the files of a folder, and both folders are held open so that each
// file is found by its name alone, not along its whole path.
class Mappepar {
public:
    Mappepar() = default;
    Mappepar(const Mappepar&) = delete;
    Mappepar& operator=(const Mappepar&) = delete;

    // Opens `kildemappe` below the scan's folder `kilde`, held open as `rot`, and makes and
    // opens `malmappe` for its files, unless they are the folders held. Gives the outcome of each
    // of its files when they cannot be copied: the source folder is looked at first, so that one
    // left out makes no folder at the destination.
    std::optional<Kopiutfall> sikre(int rot, const QString& kilde, const QString& kildemappe,
                                    const QString& malmappe)
    {
        if (malmappe == malmappe_ && kildemappe == kildemappe_)
            return std::nullopt;
        lukk();
        std::variant<int, Kopiutfall> kildeFd = ApneKildemappe(rot, kilde, kildemappe);
        if (Kopiutfall* utfall = std::get_if<Kopiutfall>(&kildeFd))
            return std::move(*utfall);
        kilde_.reset(std::get<int>(kildeFd));
        if (!LagMappesti(malmappe)) {
            lukk();
            return Kopiutfall{Kopiutfall::MappeFeil, 0, malmappe};
        }
        mal_.reset(ApneMappe(malmappe));
        if (mal_.get() < 0) {
            const platform::VbError feil(platform::VbError::numberFromErrno(errno));
            lukk();
            return Kopiutfall{Kopiutfall::Feil, feil.number(), platform::Feiltekst(feil)};
        }
        malmappe_ = malmappe;
        kildemappe_ = kildemappe;
        return std::nullopt;
    }
    int kilde() const { return kilde_.get(); }
    int mal() const { return mal_.get(); }

private:
    void lukk()
    {
        kilde_.close();
        mal_.close();
        malmappe_.clear();
        kildemappe_.clear();
    }

    QString kildemappe_;
    QString malmappe_;
    platform::FileDescriptor kilde_;
    platform::FileDescriptor mal_;
};

namespace {

Kopiutfall KopierMellomMapperOgFjernMerke(const FunnetFil& fil, const QByteArray& navn,
                                          const Mappepar& mapper)
{
    try {
        filejob::CopyFileAt(
            mapper.kilde(), navn, mapper.mal(), navn, filejob::TakenName::ReplaceWritable,
            [&fil](int kilde, const struct stat& status) { FjernMerkeOmUendret(fil, kilde, status); });
    } catch (const platform::VbError& feil) {
        return Feilutfall(feil, [&] {
            struct stat status {};
            return ::fstatat(mapper.kilde(), navn.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        });
    }
    return {};
}

} // namespace

// Most files of a backup are new at the destination and are written there directly; one that
// replaces an older copy is written beside it and put in its place when whole.
std::optional<struct stat> KopierFil(const FunnetFil& fil, const QString& mal)
{
    if (fil.lenke) {
        AvvisSkrivebeskyttet(mal);
        filejob::CopySymlink(fil.sti, mal, true);
        return std::nullopt;
    }
    struct stat kopiert {};
    try {
        filejob::CopyRegularFile(fil.sti, mal, {}, {}, &kopiert);
        return kopiert;
    } catch (const platform::VbError& feil) {
        if (feil.number() != 58)
            throw;
    }
    AvvisSkrivebeskyttet(mal);
    filejob::FileCopyOptions erstatt;
    erstatt.replace = true;
    filejob::CopyRegularFile(fil.sti, mal, erstatt, {}, &kopiert);
    return kopiert;
}

// The mark is cleared with the status the copy saw: a file written since the scan, or while it
// was copied, keeps its mark.
Kopiutfall KopierOgFjernMerke(const FunnetFil& fil, const QString& mal)
{
    std::optional<struct stat> kopiert;
    try {
        kopiert = KopierFil(fil, mal);
    } catch (const platform::VbError& feil) {
        return Feilutfall(feil, [&fil] { return platform::PathStatus(fil.sti).has_value(); });
    }
    if (kopiert)
        FjernMerkeOmUendret(fil, *kopiert);
    return {};
}

Kopierere::Kopierere(int kildeFd, const QString& kilde, const Funnliste& filer, Mal mal,
                     const Stoppflagg& stopp)
    : kildeFd_(kildeFd), kilde_(kilde), filer_(filer), mal_(std::move(mal)), stopp_(stopp)
{
    const int trader = AntallTrader();
    for (int spor = 0; spor <= trader; ++spor)
        mapper_.push_back(std::make_unique<Mappepar>());
    platform::WorkAheadBounds grenser;
    grenser.items = qsizetype(trader) * 16;
    // The window is woken when half of what runs ahead is in, not for every file: it settles
    // them in one go while the threads go on with the other half.
    grenser.wakeForRun = grenser.items / 2;
    // The window leaves the copying to the threads, so that it keeps answering while a large
    // file is copied.
    grenser.consumerHelps = false;
    arbeid_ = std::make_unique<platform::WorkAhead<Kommet>>(
        filer.size(), trader, grenser, [this](qsizetype posisjon, int spor, std::stop_token stoppet) {
            return lag(posisjon, spor, stoppet);
        });
}

Kopierere::~Kopierere()
{
    {
        const std::lock_guard<std::mutex> las(mutex_);
        avsluttet_ = true;
    }
    fortsett_.notify_all();
}

Kopiutfall Kopierere::ta(qsizetype posisjon, const std::function<void()>& giTur)
{
    {
        const std::lock_guard<std::mutex> las(mutex_);
        onsket_ = posisjon;
    }
    fortsett_.notify_all();
    const Kommet kommet = arbeid_->take(posisjon, [&giTur] {
        giTur();
        return false;
    });
    return utfallAv(posisjon, kommet);
}

void Kopierere::fortsett()
{
    {
        // Taken so that no thread is between its look at the wish and its wait.
        const std::lock_guard<std::mutex> las(mutex_);
    }
    fortsett_.notify_all();
}

std::vector<std::pair<qsizetype, Kopiutfall>> Kopierere::avslutt(qsizetype posisjon)
{
    {
        const std::lock_guard<std::mutex> las(mutex_);
        avsluttet_ = true;
    }
    fortsett_.notify_all();
    std::vector<std::pair<qsizetype, Kopiutfall>> startet;
    for (qsizetype i = posisjon; i < filer_.size(); ++i) {
        Kopiutfall utfall;
        try {
            const Kommet kommet = arbeid_->take(i);
            if (kommet == Kommet::IkkeStartet)
                continue;
            utfall = utfallAv(i, kommet);
        } catch (const std::exception& feil) {
            utfall = {Kopiutfall::Feil, Kopierere::UventetFeil, QString::fromLocal8Bit(feil.what())};
        }
        startet.emplace_back(i, std::move(utfall));
    }
    return startet;
}

// A copying thread waits while the stop wish is set. The file the window asks for is copied
// whatever the wish, by the window or by the thread that has it: the window asks only after it
// has settled the wish.
Kopierere::Kommet Kopierere::lag(qsizetype posisjon, int spor, const std::stop_token& stopp)
{
    if (spor == 0 ? avsluttet() : !ventPaLov(posisjon, stopp))
        return Kommet::IkkeStartet;
    return lever(posisjon, kopier(posisjon, *mapper_[size_t(spor)]));
}

bool Kopierere::avsluttet()
{
    const std::lock_guard<std::mutex> las(mutex_);
    return avsluttet_;
}

bool Kopierere::ventPaLov(qsizetype posisjon, const std::stop_token& stopp)
{
    std::unique_lock<std::mutex> las(mutex_);
    fortsett_.wait(las, stopp, [&] { return avsluttet_ || !stopp_ || posisjon == onsket_; });
    return !avsluttet_ && !stopp.stop_requested();
}

Kopierere::Kommet Kopierere::lever(qsizetype posisjon, Kopiutfall utfall)
{
    if (utfall.type == Kopiutfall::Kopiert)
        return Kommet::Kopiert;
    const std::lock_guard<std::mutex> las(mutex_);
    andreUtfall_.insert(posisjon, std::move(utfall));
    return Kommet::Annet;
}

Kopiutfall Kopierere::utfallAv(qsizetype posisjon, Kommet kommet)
{
    if (kommet == Kommet::Kopiert)
        return {};
    const std::lock_guard<std::mutex> las(mutex_);
    return andreUtfall_.take(posisjon);
}

Kopiutfall Kopierere::kopier(qsizetype posisjon, Mappepar& mapper) const
{
    const QString mal = mal_(posisjon);
    const QString mappe = StiUtenFilnavn(mal);
    if (std::optional<Kopiutfall> utenKopi = mapper.sikre(kildeFd_, kilde_, filer_.mappe(posisjon), mappe))
        return std::move(*utenKopi);
    const FunnetFil fil = filer_.at(posisjon);
    if (fil.lenke)
        return KopierOgFjernMerke(fil, mal);
    return KopierMellomMapperOgFjernMerke(fil, filer_.navnBytes(posisjon), mapper);
}

} // namespace sikra
