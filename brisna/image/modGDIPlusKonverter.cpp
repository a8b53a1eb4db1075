/*
 * Converts a picture file in one pass: read at its final size, laid on a background where it has
 * alpha, turned or mirrored, made grey if asked, and saved. Each step takes the picture the step
 * before it made, and a null picture from reading or laying ends the conversion with an error
 * status. New bitmaps come from one routine that needs the template picture in the program folder,
 * so that file must be readable even where only its resolution is used. The public routines at the
 * end work on pictures in memory and can be called on their own.
 */
#include "brisna/image/modGDIPlusKonverter.h"

#include "brisna/image/clsEXIF.h"
#include "common/SaveHBitmap.h"
#include "common/modFreeImage.h"
#include "platform/files/Folders.h"
#include "platform/image/ImageFileReader.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <optional>

namespace brisna {

namespace {

// Turns dots per inch into the dots per metre QImage stores: 96 / 0.0254 is 3779.5, kept as 3780.
constexpr double MeterPerTomme = 0.0254;

QString MalFil()
{
    return platform::ProgramFolder() + QStringLiteral("/ImgSys.png");
}

// The template's resolution in dots per metre; nothing when the template cannot be read.
std::optional<int> MalOpplosning()
{
    platform::ImageFileReader leser(MalFil(), "png");
    const QImage mal = leser.read();
    if (mal.isNull())
        return std::nullopt;
    return mal.dotsPerMeterX();
}

int Avrund(float verdi)
{
    return int(platform::RoundHalfEven(double(verdi)));
}

// Every code but these two counts as transparent, so the caller must have turned away unknown
// codes first, as KonverterBilde does.
bool Gjennomsiktig(int iFormat)
{
    return iFormat != common::FormatBmp && iFormat != common::FormatJpeg;
}

void SettOpplosning(QImage& bilde, int punktPerMeter)
{
    bilde.setDotsPerMeterX(punktPerMeter);
    bilde.setDotsPerMeterY(punktPerMeter);
}

// The picture laid on a new bitmap by the transparency rule. A picture without alpha needs no
// bitmap under it: it is taken as it is.
QImage PaMal(const QImage& bilde, bool bTransparent)
{
    if (!bilde.hasAlphaChannel())
        return bilde;
    QImage mal = NewBitmapFromTemplate(float(bilde.width()), float(bilde.height()), bTransparent, 0);
    if (mal.isNull())
        return {};
    // The new bitmap carries the template's resolution; the source's is put back so that the
    // printed size stays the same.
    SettOpplosning(mal, bilde.dotsPerMeterX());
    QPainter dc(&mal);
    dc.drawImage(0, 0, bilde);
    return mal;
}

// The size the picture is read at: its own, fitted into the box, or the box itself.
QSize NyStorrelse(const QSize& egen, float sBredde, float sHoyde, bool bBeholdForhold)
{
    // Both must be -1 to keep the size. A single -1 without kept proportions gives an empty size,
    // which LesKilde answers with a null picture.
    if (sBredde == -1 && sHoyde == -1)
        return egen;
    if (!bBeholdForhold)
        return QSize(Avrund(sBredde), Avrund(sHoyde));
    qint32 bredde = 0;
    qint32 hoyde = 0;
    common::FitSize(egen.width(), egen.height(), Avrund(sBredde), Avrund(sHoyde), bredde, hoyde);
    return QSize(bredde, hoyde);
}

// Reads the source at the size it is to have: a JPEG is decoded reduced where that is smaller,
// and the picture is scaled smoothly to exactly that size.
QImage LesKilde(const QString& sKilde, float sBredde, float sHoyde, bool bBeholdForhold)
{
    platform::ImageFileReader leser(sKilde);
    const QSize egen = leser.size();
    if (!egen.isValid())
        return {};
    const QSize ny = NyStorrelse(egen, sBredde, sHoyde, bBeholdForhold);
    if (ny.isEmpty())
        return {};
    // An empty QSize asks for the picture unscaled.
    QImage bilde = leser.read(ny == egen ? QSize() : ny);
    // The proportions were settled in NyStorrelse, so the scaling must hit that size exactly and
    // not fit the picture once more.
    if (!bilde.isNull() && bilde.size() != ny)
        bilde = bilde.scaled(ny, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return bilde;
}

// The file's EXIF data is opened only for the code 361; other values pass through. An exception
// from the reader is not caught here, and it comes before the target is written.
float Vinkel(const QString& sKilde, float sRoter)
{
    if (sRoter != RoterEtterExif)
        return sRoter;
    clsEXIF exif;
    exif.setImageFile(sKilde);
    return ExifVinkel(exif.ListInfoSpesific(0));
}

// Holds for negative angles and 0 too: -180 leaves no remainder, 45 leaves 45.
bool ErKvartVending(float sVinkel)
{
    return std::fmod(double(sVinkel), 90.0) == 0.0;
}

// Other angles need a larger bitmap, whose uncovered corners are clear or white by the
// transparency rule.
QImage Roter(const QImage& bilde, float sVinkel, bool bTransparent)
{
    // Quarter turns move whole pixels: nothing is smoothed or lost at the edges.
    if (ErKvartVending(sVinkel))
        return bilde.transformed(QTransform().rotate(double(sVinkel)));
    const QRect boks = GetRotatedBounds(bilde, sVinkel);
    QImage mal = NewBitmapFromTemplate(float(boks.width()), float(boks.height()), bTransparent, 0);
    if (mal.isNull())
        return {};
    SettOpplosning(mal, bilde.dotsPerMeterX());
    DrawRotated(bilde, mal, float(boks.width()), float(boks.height()), sVinkel);
    return mal;
}

// The mirror codes 1 and 2 are tested before any angle, so turns of exactly 1 or 2 degrees cannot
// be asked for. The code 361 must already have been replaced by a real angle through Vinkel.
QImage Vend(QImage bilde, float sVinkel, bool bTransparent)
{
    if (sVinkel == RoterSpeilVenstreHoyre)
        RotateFlipImage(bilde, 4);
    else if (sVinkel == RoterSpeilToppBunn)
        RotateFlipImage(bilde, 6);
    else if (sVinkel != RoterIngen)
        return Roter(bilde, sVinkel, bTransparent);
    return bilde;
}

} // namespace

// The results are multiples of 90, so Roter turns them without smoothing, and none can be mistaken
// for a mirror code in Vend.
float ExifVinkel(const QString& sRetning)
{
    if (sRetning == QLatin1String("Right-Top"))
        return 90;
    if (sRetning == QLatin1String("Left-Bottom"))
        return -90;
    if (sRetning == QLatin1String("Bottom-Right"))
        return -180;
    return 0;
}

qint32 KonverterBilde(const QString& sKilde, const QString& sMal, int iFormat, qint32 lKvalitet, float sRoter,
                      float sBredde, float sHoyde, bool bBeholdForhold, bool bGraa, platform::WriteMode mode)
{
    if (!common::ErBildeformat(iFormat))
        return common::StatusInvalidParameter;
    // Only its presence matters here: a missing template fails the conversion before the source is
    // read, also for a picture without alpha.
    const std::optional<int> malOpplosning = MalOpplosning();
    if (!malOpplosning)
        return common::StatusGenericError;
    const bool transparent = Gjennomsiktig(iFormat);
    QImage bilde = LesKilde(sKilde, sBredde, sHoyde, bBeholdForhold);
    if (bilde.isNull())
        return common::StatusGenericError;
    // Done before the turning, so for BMP and JPEG the alpha is already blended with white when
    // the edges are smoothed.
    bilde = PaMal(bilde, transparent);
    if (bilde.isNull())
        return common::StatusGenericError;
    bilde = Vend(bilde, Vinkel(sKilde, sRoter), transparent);
    if (bGraa)
        ConvertToGrey(bilde);
    return common::SaveHBitmap(bilde, sMal, iFormat, lKvalitet, mode);
}

QImage NewBitmapFromTemplate(float sBredde, float sHoyde, bool bTransparent, float sDpi)
{
    const std::optional<int> malOpplosning = MalOpplosning();
    const int bredde = Avrund(sBredde);
    const int hoyde = Avrund(sHoyde);
    // Sizes are checked after rounding, so 0.4 counts as 0 and gives a null picture. The template
    // must be readable even when the caller gives its own resolution.
    if (!malOpplosning || bredde <= 0 || hoyde <= 0)
        return {};
    QImage bilde(bredde, hoyde, QImage::Format_ARGB32);
    if (bilde.isNull())
        return {};
    bilde.fill(bTransparent ? QColor(Qt::transparent) : QColor(Qt::white));
    SettOpplosning(bilde, sDpi > 0 ? qRound(double(sDpi) / MeterPerTomme) : *malOpplosning);
    return bilde;
}

void ConvertToGrey(QImage& bilde)
{
    QImage graa = NewBitmapFromTemplate(float(bilde.width()), float(bilde.height()), true, 0);
    if (graa.isNull())
        return;
    // One 32-bit layout for every source, with colours not multiplied by alpha, so the rows can be
    // read as QRgb and the weights act on the true colours.
    const QImage kilde = bilde.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < kilde.height(); ++y) {
        const auto* inn = reinterpret_cast<const QRgb*>(kilde.constScanLine(y));
        auto* ut = reinterpret_cast<QRgb*>(graa.scanLine(y));
        for (int x = 0; x < kilde.width(); ++x) {
            const QRgb p = inn[x];
            // The weights add up to 1, so white stays 255; red 200, green 100, blue 100 gives 60 +
            // 59 + 11 = 130.
            const int g = qBound(0, qRound(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p)), 255);
            ut[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    bilde = graa;
}

// The turn comes first and the mirror after it; for codes 5 and 7 the other order would give a
// different picture. Code 6 is a half turn and a left-right mirror, which together flip top and
// bottom. Codes outside 0 to 7 change nothing.
void RotateFlipImage(QImage& bilde, int iKode)
{
    if (iKode < 0 || iKode > 7)
        return;
    const int kvarter = iKode % 4;
    if (kvarter != 0)
        bilde = bilde.transformed(QTransform().rotate(90.0 * kvarter));
    if (iKode >= 4)
        bilde = bilde.mirrored(true, false);
}

QRect GetRotatedBounds(const QImage& bilde, float sVinkel)
{
    // Only the size of the upright box around the turned corners is kept: 200 x 100 turned by 30
    // degrees gives 223 x 187.
    const QRectF boks = QTransform().rotate(double(sVinkel)).mapRect(QRectF(bilde.rect()));
    return QRect(0, 0, qRound(boks.width()), qRound(boks.height()));
}

void DrawRotated(const QImage& kilde, QImage& mal, float sBredde, float sHoyde, float sVinkel)
{
    if (sVinkel == 0)
        return;
    QPainter dc(&mal);
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin is moved to the target's middle before the turn, and the picture is drawn from
    // minus half its size, (-100, -50) for 200 x 100, so the two centres meet at any angle.
    dc.translate(double(sBredde) / 2.0, double(sHoyde) / 2.0);
    dc.rotate(double(sVinkel));
    dc.drawImage(QPointF(-kilde.width() / 2.0, -kilde.height() / 2.0), kilde);
}

} // namespace brisna
