#include "bildetolk/Tolketjeneste.h"

#include "common/modFreeImage.h"
#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"
#include "platform/image/freeimage/DibToMemoryDC.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace bildetolk {

namespace {

using platform::decoding::Request;

// ThreadSanitizer keeps its shadow of the memory in terabytes of address space: built with it,
// for the tests of the threaded code, the process could not even start under the cap.
#ifdef __SANITIZE_THREAD__
constexpr bool AdresseromKappes = false;
#else
constexpr bool AdresseromKappes = true;
#endif

// A decode that spins for longer than this is ended by the system: its picture cannot be read.
constexpr rlim_t CpuSekunderPerBilde = 60;

void BegrensCpu()
{
    rusage bruk{};
    rlimit grense{};
    if (::getrusage(RUSAGE_SELF, &bruk) != 0 || ::getrlimit(RLIMIT_CPU, &grense) != 0)
        return;
    const rlim_t brukt = rlim_t(bruk.ru_utime.tv_sec + bruk.ru_stime.tv_sec);
    grense.rlim_cur = std::min(grense.rlim_max, brukt + CpuSekunderPerBilde);
    ::setrlimit(RLIMIT_CPU, &grense);
}

int Format(const Request& foresporsel, const QString& sti)
{
    if (!foresporsel.recognise)
        return foresporsel.format;
    if (!platform::IsFilePath(sti))
        return FIF_UNKNOWN;
    platform::FreeImageInitialise();
    return FreeImage_GetFileType(platform::EncodeFileName(sti).constData(), 0);
}

platform::decoding::Header Hode(const Request& foresporsel, const QString& sti, int format)
{
    platform::decoding::Header hode;
    hode.format = format;
    if (foresporsel.wanted == platform::decoding::Wanted::Format) {
        hode.readable = format != FIF_UNKNOWN;
        return hode;
    }
    if (foresporsel.wanted == platform::decoding::Wanted::Header) {
        const platform::FreeImageBitmap dib =
            platform::FreeImageBitmap::Load(format, sti, foresporsel.flags | platform::FiLoadNoPixels);
        hode.readable = !dib.isNull();
        hode.stated = hode.decoded = QSize(dib.width(), dib.height());
        hode.bitsPerPixel = dib.bitsPerPixel();
        if (dib) {
            hode.dotsPerMeterX = int(FreeImage_GetDotsPerMeterX(dib.handle()));
            hode.dotsPerMeterY = int(FreeImage_GetDotsPerMeterY(dib.handle()));
        }
        return hode;
    }
    hode.stated = platform::FreeImageBitmap::StatedSize(format, sti, foresporsel.flags);
    hode.decoded = platform::FreeImageBitmap::DecodedSize(format, sti, foresporsel.flags);
    // The program on the other side holds this much of its picture budget while the decode
    // runs, and refuses a picture that costs more than the whole budget.
    // A header that cannot tell the cost leaves the file unreadable.
    hode.cost = std::max<qint64>(
        0, platform::FreeImageBitmap::DecodeCost(format, sti, foresporsel.flags, foresporsel.box));
    hode.readable = hode.cost > 0;
    return hode;
}

platform::decoding::Pixels Dekod(const Request& foresporsel, const QString& sti, int format)
{
    platform::decoding::Pixels piksler;
    platform::FreeImageBitmap dib = platform::FreeImageBitmap::Load(format, sti, foresporsel.flags);
    if (!dib)
        return piksler;
    piksler.native = QSize(dib.width(), dib.height());
    piksler.bitsPerPixel = dib.bitsPerPixel();
    piksler.dotsPerMeterX = int(FreeImage_GetDotsPerMeterX(dib.handle()));
    piksler.dotsPerMeterY = int(FreeImage_GetDotsPerMeterY(dib.handle()));
    qint32 bredde = dib.width();
    qint32 hoyde = dib.height();
    if (!foresporsel.box.isEmpty())
        common::FitSize(dib.width(), dib.height(), foresporsel.box.width(), foresporsel.box.height(), bredde,
                        hoyde);
    piksler.image = platform::DibToMemoryDC(std::move(dib), bredde, hoyde);
    return piksler;
}

// One request answered; false when the other side is gone.
bool Besvar(int inn, int ut, const Request& foresporsel, const ForDekoding& forDekoding)
{
    const QString sti = platform::DecodeFileName(foresporsel.path);
    const bool piksler = foresporsel.wanted == platform::decoding::Wanted::Pixels;
    if (!piksler && forDekoding)
        forDekoding(foresporsel);
    const int format = Format(foresporsel, sti);
    const platform::decoding::Header hode = Hode(foresporsel, sti, format);
    if (!platform::decoding::WriteHeader(ut, hode))
        return false;
    if (!hode.readable || !piksler)
        return true;
    const std::optional<platform::decoding::Go> videre = platform::decoding::ReadGo(inn);
    if (!videre)
        return false;
    if (*videre == platform::decoding::Go::Abandon)
        return true;
    if (forDekoding)
        forDekoding(foresporsel);
    BegrensCpu();
    return platform::decoding::WritePixels(ut, Dekod(foresporsel, sti, format));
}

} // namespace

int Tjen(int inn, int ut, const ForDekoding& forDekoding)
{
    while (const std::optional<Request> foresporsel = platform::decoding::ReadRequest(inn))
        if (!Besvar(inn, ut, *foresporsel, forDekoding))
            return 1;
    return 0;
}

int Kjor(const ForDekoding& forDekoding)
{
    if (AdresseromKappes) {
        const rlimit adresserom{rlim_t(Adresserom), rlim_t(Adresserom)};
        ::setrlimit(RLIMIT_AS, &adresserom);
    }
    const rlimit ingenKjerne{0, 0};
    ::setrlimit(RLIMIT_CORE, &ingenKjerne);
    const int svar = ::dup(STDOUT_FILENO);
    if (svar < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    return Tjen(STDIN_FILENO, svar, forDekoding);
}

} // namespace bildetolk
