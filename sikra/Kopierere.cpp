#include "sikra/Kopierere.h"

#include "sikra/modBackup.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/FileJobCopyFile.h"
#include "platform/files/FileJobPosix.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/Feiltekst.h"
#include "platform/text/VbError.h"

#include <QThread>
#include <algorithm>
#include <fcntl.h>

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

// A folder held open by path for the look-ups of its files' names; -1 when it cannot be.
int ApneMappe(const QString& mappe)
{
    return ::open(platform::EncodeFileName(mappe).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The common case: a file copied between two open folders, its mark cleared through the
// source's descriptor. A destination name already taken is copied over, and a read-only one
// refused, as KopierFil does, without trying the copy again by path.
Kopiutfall KopierMellomMapperOgFjernMerke(const FunnetFil& fil, const QByteArray& navn, const Mappepar& mapper);

} // namespace

// The folders one thread copies between. The files come folder by folder: the destination
// folder is made once for the files of a folder, and both folders are held open so that each
// file is found by its name alone, not along its whole path.
class Mappepar {
public:
    Mappepar() = default;
    Mappepar(const Mappepar&) = delete;
    Mappepar& operator=(const Mappepar&) = delete;

    // Makes `malmappe` for the files of `kildemappe` unless it is the folder held; false when
    // it cannot be made.
    bool sikre(const QString& kildemappe, const QString& malmappe)
    {
        if (malmappe == malmappe_ && kildemappe == kildemappe_)
            return true;
        lukk();
        if (!LagMappesti(malmappe))
            return false;
        malmappe_ = malmappe;
        kildemappe_ = kildemappe;
        kilde_.reset(ApneMappe(kildemappe));
        mal_.reset(ApneMappe(malmappe));
        return true;
    }
    // Both folders are open: their files can be found by name.
    bool apne() const { return kilde_.get() >= 0 && mal_.get() >= 0; }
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

Kopiutfall KopierMellomMapperOgFjernMerke(const FunnetFil& fil, const QByteArray& navn, const Mappepar& mapper)
{
    try {
        filejob::CopyFileAt(
            mapper.kilde(), navn, mapper.mal(), navn, filejob::TakenName::ReplaceWritable,
            [&fil](int kilde, const struct stat& status) { FjernMerkeOmUendret(fil, kilde, status); });
    } catch (const platform::VbError& feil) {
        return {Kopiutfall::Feil, feil.number(), platform::Feiltekst(feil)};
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
        return {Kopiutfall::Feil, feil.number(), platform::Feiltekst(feil)};
    }
    if (kopiert)
        FjernMerkeOmUendret(fil, *kopiert);
    return {};
}

Kopierere::Kopierere(const Funnliste& filer, Mal mal, const Stoppflagg& stopp)
    : filer_(filer), mal_(std::move(mal)), stopp_(stopp), kommet_(size_t(filer.size()), Kommet::Nei)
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
    if (!mapper.sikre(filer_.mappe(posisjon), mappe))
        return {Kopiutfall::MappeFeil, 0, mappe};
    const FunnetFil fil = filer_.at(posisjon);
    if (fil.lenke || !mapper.apne())
        return KopierOgFjernMerke(fil, mal);
    return KopierMellomMapperOgFjernMerke(fil, filer_.navnBytes(posisjon), mapper);
}

} // namespace sikra
