#pragma once

#include "platform/image/FreeImageFormats.h"
#include "platform/image/PictureDecoder.h"

#include <QImage>
#include <QString>
#include <utility>

// The FreeImage routines that Brisna and Scan share: loading by extension, the fitting rule
// used throughout the suite, drawing a bitmap at a size and transcoding into a temporary BMP.
namespace common {

// The FreeImage format of a file by its upper-case extension. With `alleRader` every row of
// the table counts (JPG/JPEG, PSD, PCX, JP2, PNG, TIF/TIFF, BMP, ICO, the camera-raw kinds);
// without it only PSD, PCX, JP2 and the camera-raw kinds do. Any other gives `lFormat`.
int FreeImageFormat(const QString& sFil, int lFormat, bool alleRader);

// The file decoded through FreeImage by the whole format table and the load flags (which may
// carry the JPEG size hint), in the decoding process of the calling thread: fitted into `boks`
// by FitSize and smooth scaling, or at its own size when the box is empty. What the file states
// comes back also when it is not decoded.
platform::DecodedPicture LesDib(const QString& sFil, int lFormat, int lFlagg, const QSize& boks = {});
// The picture of LesDib. On success the caller gets the size it was decoded at (before the
// fitting); a null picture when the file cannot be read, whatever the reason (a decoder that
// died on it included), and the sizes are left as they were.
QImage LoadDib(const QString& sFil, int lFormat, qint32& lBredde, qint32& lHoyde, int lFlagg,
               const QSize& boks = {});

// Fits a size into a box keeping its aspect, never enlarging: a size that fits stays as it is;
// otherwise the side the box limits takes the box's and the other follows, rounded to the
// nearest whole number (halves to even). Equal ratios are limited by the height.
void FitSize(qint32 lBredde, qint32 lHoyde, qint32 lMaksBredde, qint32 lMaksHoyde, qint32& lNyBredde,
             qint32& lNyHoyde);
// The same ratio rule on single floats, unrounded and also enlarging, when `bBeholdForhold` is
// set; without it the size is copied as it is.
void FitSizeSingle(float sBredde, float sHoyde, float sMaksBredde, float sMaksHoyde, float& sNyBredde,
                   float& sNyHoyde, bool bBeholdForhold);

// A BMP written for one transcoding: a new file of its own in the user's temporary folder,
// removed when its owner lets it go, so two transcodings never share or overwrite a file.
class MidlertidigBmp {
public:
    MidlertidigBmp() = default;
    ~MidlertidigBmp() { fjern(); }
    MidlertidigBmp(MidlertidigBmp&& other) noexcept : sti_(std::exchange(other.sti_, {})) {}
    MidlertidigBmp& operator=(MidlertidigBmp&& other) noexcept;
    MidlertidigBmp(const MidlertidigBmp&) = delete;
    MidlertidigBmp& operator=(const MidlertidigBmp&) = delete;

    // Empty while no BMP is held.
    const QString& sti() const { return sti_; }
    void fjern();

private:
    friend bool ConvertToTempBmp(const QString&, int, int, MidlertidigBmp&);
    QString sti_;
};

// Transcodes the file (format by the PSD, PCX, JP2 and raw rows, else `lFormat`; the given load
// flags), decoded in the decoding process, into a new temporary BMP held by `bmp`, which first
// lets go of any BMP it held. True only when the BMP was written; a failure leaves no file
// behind.
bool ConvertToTempBmp(const QString& sFil, int lFormat, int lFlagg, MidlertidigBmp& bmp);

} // namespace common
