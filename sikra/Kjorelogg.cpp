#include "sikra/Kjorelogg.h"

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/text/VbError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sikra {

namespace {

// False (errno set) when not every byte could be written.
bool SkrivAlt(int fil, const char* data, qint64 lengde)
{
    while (lengde > 0) {
        const ssize_t skrevet = ::write(fil, data, size_t(lengde));
        if (skrevet < 0 && errno == EINTR)
            continue;
        if (skrevet <= 0)
            return false;
        data += skrevet;
        lengde -= skrevet;
    }
    return true;
}

mode_t Umask()
{
    static const mode_t maske = [] {
        const mode_t naa = ::umask(0);
        ::umask(naa);
        return naa;
    }();
    return maske;
}

} // namespace

Kjorelogg::Kjorelogg(const QString& mappe, qsizetype grense) : mappe_(mappe), grense_(grense)
{
}

Kjorelogg::~Kjorelogg()
{
    lukk();
}

Kjorelogg::Kjorelogg(Kjorelogg&& annen) noexcept
    : mappe_(std::move(annen.mappe_)), grense_(annen.grense_), buffer_(std::move(annen.buffer_)),
      fil_(std::exchange(annen.fil_, -1)), filnavn_(std::move(annen.filnavn_)),
      skrevet_(std::exchange(annen.skrevet_, 0))
{
}

Kjorelogg& Kjorelogg::operator=(Kjorelogg&& annen) noexcept
{
    if (this != &annen) {
        lukk();
        mappe_ = std::move(annen.mappe_);
        grense_ = annen.grense_;
        buffer_ = std::move(annen.buffer_);
        fil_ = std::exchange(annen.fil_, -1);
        filnavn_ = std::move(annen.filnavn_);
        skrevet_ = std::exchange(annen.skrevet_, 0);
    }
    return *this;
}

Kjorelogg& Kjorelogg::operator+=(const QString& tekst)
{
    buffer_ += tekst.toUtf8();
    if (!mappe_.isEmpty() && buffer_.size() >= grense_)
        skrivVidere();
    return *this;
}

void Kjorelogg::skrivVidere()
{
    if (fil_ < 0) {
        // A short name beside the logs: it becomes the log by a rename at the end.
        filnavn_ = platform::EncodeFileName(mappe_) + "/.~logg-XXXXXX";
        fil_ = ::mkostemp(filnavn_.data(), O_CLOEXEC);
        if (fil_ < 0) {
            mappe_.clear();
            return;
        }
    }
    if (!SkrivAlt(fil_, buffer_.constData(), buffer_.size())) {
        tilbakeIMinnet();
        return;
    }
    skrevet_ += buffer_.size();
    buffer_.clear();
}

// The file could not take more: what it holds comes back, and the log stays in memory.
void Kjorelogg::tilbakeIMinnet()
{
    QByteArray skrevet(skrevet_, Qt::Uninitialized);
    const bool lest = ::pread(fil_, skrevet.data(), size_t(skrevet_), 0) == skrevet_;
    lukk();
    mappe_.clear();
    if (!lest)
        throw platform::VbError(57);
    buffer_.prepend(skrevet);
}

void Kjorelogg::lukk()
{
    if (fil_ < 0)
        return;
    ::close(fil_);
    ::unlink(filnavn_.constData());
    fil_ = -1;
    filnavn_.clear();
    skrevet_ = 0;
}

void Kjorelogg::skrivTil(const QString& fil)
{
    if (fil_ < 0) {
        platform::WriteFileAtomically(fil, buffer_ + "\r\n");
        buffer_.clear();
        return;
    }
    buffer_ += "\r\n";
    const std::optional<struct stat> gammel = platform::PathStatus(fil, true);
    const bool skrevet = SkrivAlt(fil_, buffer_.constData(), buffer_.size()) &&
                         ::fchmod(fil_, gammel ? (gammel->st_mode & 07777) : (0666 & ~Umask())) == 0 &&
                         ::fsync(fil_) == 0 &&
                         ::rename(filnavn_.constData(), platform::EncodeFileName(fil).constData()) == 0;
    const int feil = errno;
    if (!skrevet) {
        lukk();
        buffer_.clear();
        throw platform::VbError::fromErrno(feil);
    }
    ::close(std::exchange(fil_, -1));
    filnavn_.clear();
    skrevet_ = 0;
    buffer_.clear();
}

} // namespace sikra
