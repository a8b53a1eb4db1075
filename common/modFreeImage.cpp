/*
 * Turns a picture file into pixels, either handed back as an image or written to a temporary BMP.
 * Both routes choose the format with FreeImageFormat and send a request to PictureDecoder, but
 * loading lets the whole extension table override the caller's format, while transcoding asks for
 * the short table and sets no box. The path of the BMP lives in MidlertidigBmp, which unlinks the
 * file when it is assigned over, emptied or destroyed. The two fitting functions are plain
 * arithmetic and touch no file.
 */
#include "common/modFreeImage.h"

#include "common/Bildetype.h"
#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"
#include "platform/image/FreeImageWriter.h"
#include "platform/text/Format.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unistd.h>

namespace common {

namespace {

qint32 TilHeltall(double verdi)
{
    const double grense = std::numeric_limits<qint32>::max();
    // NaN compares false with both bounds, so the clamp would let it through to an integer
    // conversion that is undefined for it. Infinities need no such test, as they clamp to plus or
    // minus 2147483647.
    if (std::isnan(verdi))
        return 0;
    return qint32(platform::RoundHalfEven(std::clamp(verdi, -grense, grense)));
}

// Where the transcodings write: a new name for each, made by the system so no other file
// (or link planted under a guessed name) is ever written over.
QString NyTempBmp()
{
    QByteArray mal =
        platform::EncodeFileName(platform::TempFolder() + QStringLiteral("/FreeImage-XXXXXX.bmp"));
    // The 4 is the length of ".bmp", which tells mkstemps where the six X's end. It fills them in
    // within mal itself, so the array holds the real name afterwards.
    const int fil = ::mkstemps(mal.data(), 4);
    if (fil < 0)
        return {};
    ::close(fil);
    return platform::DecodeFileName(mal);
}

} // namespace

int FreeImageFormat(const QString& sFil, int lFormat, bool alleRader)
{
    static const QHash<QString, int> felles = {
        {"PSD", platform::FiPsd}, {"PCX", platform::FiPcx}, {"JP2", platform::FiJp2}};
    static const QHash<QString, int> ovrige = {{"JPG", platform::FiJpeg},  {"JPEG", platform::FiJpeg},
                                               {"PNG", platform::FiPng},   {"TIF", platform::FiTiff},
                                               {"TIFF", platform::FiTiff}, {"BMP", platform::FiBmp},
                                               {"ICO", platform::FiIco}};
    const QString endelse = BildeEndelse(sFil);
    // This lookup must come before the FinnBildetype test: PSD and JP2 are also of kind 1 and
    // would otherwise be returned as raw.
    if (felles.contains(endelse))
        return felles.value(endelse);
    // The camera-raw kinds are the FreeImage kinds the table does not name one by one.
    if (!endelse.isEmpty() && FinnBildetype(endelse) == 1)
        return platform::FiRaw;
    if (alleRader && ovrige.contains(endelse))
        return ovrige.value(endelse);
    return lFormat;
}

platform::DecodedPicture LesDib(const QString& sFil, int lFormat, int lFlagg, const QSize& boks)
{
    platform::PictureRequest foresporsel;
    foresporsel.path = sFil;
    foresporsel.format = FreeImageFormat(sFil, lFormat, true);
    foresporsel.flags = lFlagg;
    foresporsel.wanted = platform::decoding::Wanted::Pixels;
    foresporsel.box = boks;
    return platform::PictureDecoder::Decode(foresporsel);
}

QImage LoadDib(const QString& sFil, int lFormat, qint32& lBredde, qint32& lHoyde, int lFlagg,
               const QSize& boks)
{
    platform::DecodedPicture dib = LesDib(sFil, lFormat, lFlagg, boks);
    if (!dib.read())
        return {};
    lBredde = dib.decoded.width();
    lHoyde = dib.decoded.height();
    return std::move(dib.image);
}

void FitSize(qint32 lBredde, qint32 lHoyde, qint32 lMaksBredde, qint32 lMaksHoyde, qint32& lNyBredde,
             qint32& lNyHoyde)
{
    // A size of 0 x 0 also leaves here, given a box without negative sides, and so does not reach
    // the division.
    if (lMaksBredde >= lBredde && lMaksHoyde >= lHoyde) {
        lNyBredde = lBredde;
        lNyHoyde = lHoyde;
        return;
    }
    const double forhold = double(lBredde) / double(lHoyde);
    // 4000 x 3000 into 800 x 800: 1.33 is above 1, so the width becomes 800 and the height 800 /
    // 1.33 = 600. 200 x 100 into 5 x 5 gives a height of 2.5, rounded to 2.
    if (forhold > double(lMaksBredde) / double(lMaksHoyde)) {
        lNyBredde = lMaksBredde;
        lNyHoyde = TilHeltall(lMaksBredde / forhold);
    } else {
        lNyHoyde = lMaksHoyde;
        lNyBredde = TilHeltall(lMaksHoyde * forhold);
    }
}

void FitSizeSingle(float sBredde, float sHoyde, float sMaksBredde, float sMaksHoyde, float& sNyBredde,
                   float& sNyHoyde, bool bBeholdForhold)
{
    if (!bBeholdForhold) {
        sNyBredde = sBredde;
        sNyHoyde = sHoyde;
        return;
    }
    // There is no early return for a size that already fits, so 100 x 50 in a box of 400 x 400
    // grows to 400 x 200.
    const double forhold = double(sBredde) / double(sHoyde);
    if (forhold > double(sMaksBredde) / double(sMaksHoyde)) {
        sNyBredde = sMaksBredde;
        sNyHoyde = float(sMaksBredde / forhold);
    } else {
        sNyHoyde = sMaksHoyde;
        sNyBredde = float(sMaksHoyde * forhold);
    }
}

MidlertidigBmp& MidlertidigBmp::operator=(MidlertidigBmp&& other) noexcept
{
    // Without this test a self-assignment would delete the very file the object holds.
    if (this != &other) {
        fjern();
        sti_ = std::exchange(other.sti_, {});
    }
    return *this;
}

void MidlertidigBmp::fjern()
{
    if (!sti_.isEmpty())
        ::unlink(platform::EncodeFileName(sti_).constData());
    sti_.clear();
}

bool ConvertToTempBmp(const QString& sFil, int lFormat, int lFlagg, MidlertidigBmp& bmp)
{
    // Done before decoding, so that bmp is empty after a failure at any later step.
    bmp.fjern();
    platform::PictureRequest foresporsel;
    foresporsel.path = sFil;
    foresporsel.format = FreeImageFormat(sFil, lFormat, false);
    foresporsel.flags = lFlagg;
    foresporsel.wanted = platform::decoding::Wanted::Pixels;
    const platform::DecodedPicture bilde = platform::PictureDecoder::Decode(foresporsel);
    if (!bilde.read())
        return false;
    const QString sti = NyTempBmp();
    if (sti.isEmpty())
        return false;
    // The file already exists, created empty by mkstemps, so bmp takes it over before the write
    // and fjern can remove it if saving fails.
    bmp.sti_ = sti;
    // The BMP holds 24 bits unless the picture has an alpha channel to keep.
    if (!platform::SaveWithFreeImage(bilde.image, platform::FiBmp, platform::FreeImageDepth::Rgb24UnlessAlpha,
                                     sti)) {
        bmp.fjern();
        return false;
    }
    return true;
}

} // namespace common
