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
    : kildeFd_(kildeFd), kilde_(kilde), filer_(filer), mal_(std::move(mal)), stopp_(stopp),
      kommet_(size_t(filer.size()), Kommet::Nei)
{
    const int antall = AntallTrader();
    trader_.reserve(size_t(antall));
    for (int i = 0; i < antall; ++i)
        trader_.emplace_back([this] { arbeid(); });
}

Kopierere::~Kopierere()
{
    stopp();
    {
        const std::lock_guard<std::mutex> las(mutex_);
        slutt_ = true;
    }
    arbeidKlar_.notify_all();
    for (std::thread& trad : trader_)
        trad.join();
}

void Kopierere::bestillTil(qsizetype grense)
{
    {
        const std::lock_guard<std::mutex> las(mutex_);
        grense = std::min(grense, filer_.size());
        if (grense <= bestilt_)
            return;
        bestilt_ = grense;
    }
    arbeidKlar_.notify_all();
}

void Kopierere::fortsett()
{
    {
        // Taken so that no thread is between its look at the wish and its wait.
        const std::lock_guard<std::mutex> las(mutex_);
    }
    arbeidKlar_.notify_all();
}

Kopiutfall Kopierere::utfallVed(qsizetype posisjon) const
{
    return kommet_[size_t(posisjon)] == Kommet::Kopiert ? Kopiutfall{} : andreUtfall_.value(posisjon);
}

std::optional<Kopiutfall> Kopierere::utfall(qsizetype posisjon, int ventMs)
{
    std::unique_lock<std::mutex> las(mutex_);
    utfallKlar_.wait_for(las, std::chrono::milliseconds(ventMs),
                         [&] { return kommet_[size_t(posisjon)] != Kommet::Nei; });
    if (kommet_[size_t(posisjon)] == Kommet::Nei)
        return std::nullopt;
    return utfallVed(posisjon);
}

std::vector<Kopiutfall> Kopierere::utfallFra(qsizetype posisjon, int ventMs)
{
    std::unique_lock<std::mutex> las(mutex_);
    // The window is woken when half of what it ordered ahead is in, not for every file: it
    // settles them in one go while the threads go on with the other half.
    ventetPaa_ = std::min(posisjon + forsprang() / 2, std::max(posisjon, bestilt_ - 1));
    utfallKlar_.wait_for(las, std::chrono::milliseconds(ventMs),
                         [&] { return kommet_[size_t(ventetPaa_)] != Kommet::Nei; });
    ventetPaa_ = -1;
    std::vector<Kopiutfall> klare;
    for (qsizetype i = posisjon; i < qsizetype(kommet_.size()) && kommet_[size_t(i)] != Kommet::Nei; ++i)
        klare.push_back(utfallVed(i));
    return klare;
}

qsizetype Kopierere::stopp()
{
    std::unique_lock<std::mutex> las(mutex_);
    bestilt_ = startet_;
    utfallKlar_.wait(las, [&] { return ferdige_ == startet_; });
    return startet_;
}

void Kopierere::arbeid()
{
    Mappepar mapper;
    // A file's outcome is handed in under the same lock that takes the next file.
    std::optional<std::pair<qsizetype, Kopiutfall>> ferdig;
    for (;;) {
        qsizetype posisjon = 0;
        {
            std::unique_lock<std::mutex> las(mutex_);
            if (ferdig && leverer(ferdig->first, std::move(ferdig->second))) {
                las.unlock();
                utfallKlar_.notify_all();
                las.lock();
            }
            ferdig.reset();
            arbeidKlar_.wait(las, [&] { return slutt_ || (startet_ < bestilt_ && !stopp_); });
            if (slutt_)
                return;
            posisjon = startet_++;
        }
        ferdig.emplace(posisjon, kopier(posisjon, mapper));
    }
}

bool Kopierere::leverer(qsizetype posisjon, Kopiutfall resultat)
{
    if (resultat.type == Kopiutfall::Kopiert) {
        kommet_[size_t(posisjon)] = Kommet::Kopiert;
    } else {
        andreUtfall_.insert(posisjon, std::move(resultat));
        kommet_[size_t(posisjon)] = Kommet::Annet;
    }
    ++ferdige_;
    // The window is woken only for the file it waits for, or for the last file under way when
    // it waits for a stop.
    return posisjon == ventetPaa_ || ferdige_ == startet_;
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
