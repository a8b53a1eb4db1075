/*
 * Flips and turns work on the picture kept for the display widget. Vend copies the shown rectangle
 * to picVend, then either paints it mirrored in the same place or turns it into picReserve and has
 * it fitted. The fitting is done by the viewer's Fullskjerm2 when that is set, otherwise by Krymp.
 * Failures travel as VbError to Feil, which decides between silence, an emptied display and the
 * log.
 */
#include "brisna/image/Bildevending.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/image/clsEXIF.h"
#include "common/Bildetype.h"
#include "common/modFreeImage.h"
#include "controls/PersistentSurface.h"
#include "platform/text/Format.h"
#include "platform/text/VbError.h"

#include <QPainter>
#include <QTransform>
#include <QWidget>

namespace brisna {

namespace {

constexpr int FilIkkeFunnet = 53;
constexpr int StiIkkeFunnet = 76;
constexpr int UgyldigVerdi = 380;

// A quarter turn moves whole pixels: the result is exactly the turned picture.
QImage Kvartvending(const QImage& bilde, bool bHoyre)
{
    // Positive angles turn clockwise, as y runs downwards in Qt.
    return bilde.transformed(QTransform().rotate(bHoyre ? 90 : -90));
}

// A new picture for the display: its back colour over the whole widget.
QImage TomFlate(const QWidget* flate)
{
    QImage bilde(flate->size(), QImage::Format_RGB32);
    bilde.fill(flate->palette().color(flate->backgroundRole()));
    return bilde;
}

} // namespace

Bildevending::Bildevending(QWidget* visflate, const QString& sVindu) : visflate_(visflate), vindu_(sVindu)
{
}

// The shown rectangle must match what was last drawn, because it alone decides which pixels are
// copied. No kept picture ends in Feil clearing the display; an empty rectangle ends silently with
// the display untouched.
void Bildevending::Vend(qint16 iKode)
{
    try {
        if (PersistentSurface::Kept(visflate_).isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
        if (BildeBredde <= 0 || BildeHoyde <= 0)
            throw platform::VbError(UgyldigVerdi);
        picVend = PersistentSurface::Picture(visflate_, QRect(BildeX, BildeY, BildeBredde, BildeHoyde));
        switch (iKode) {
        case VendHorisontalt:
            MalSpeilet(true);
            break;
        case VendVertikalt:
            MalSpeilet(false);
            break;
        case RoterVenstre:
        case RoterHoyre:
            picReserve = Kvartvending(picVend, iKode == RoterHoyre);
            Tilpass();
            break;
        default:
            break;
        }
        // Runs for unknown codes too, though they have painted nothing.
        if (visning_)
            EtterVisning(iKode);
    } catch (const platform::VbError& feil) {
        Feil(QStringLiteral("General_Vend"), feil.number(), feil.description());
    }
}

// The size does not change, so the shown rectangle stays valid and another flip can follow at
// once.
void Bildevending::MalSpeilet(bool bHorisontalt)
{
    QImage bilde = TomFlate(visflate_);
    QPainter dc(&bilde);
    dc.drawImage(BildeX, BildeY, picVend.mirrored(bHorisontalt, !bHorisontalt));
    dc.end();
    PersistentSurface::Keep(visflate_, bilde);
}

void Bildevending::Tilpass()
{
    // Both tests are needed: calling an empty std::function throws, and Vend catches only VbError.
    if (visning_ && visning_->Fullskjerm2)
        visning_->Fullskjerm2();
    else
        Krymp();
}

// Errors are handled here and not passed on, so Vend continues with the viewer's steps even when
// the fitting failed.
void Bildevending::Krymp()
{
    try {
        if (picReserve.isNull())
            throw platform::VbError(platform::VbError::InvalidPicture);
        qint32 nyBredde = 0;
        qint32 nyHoyde = 0;
        // The limit is the widget's real size, while the centring below uses VisBredde and
        // VisHoyde.
        common::FitSize(picReserve.width(), picReserve.height(), visflate_->width(), visflate_->height(),
                        nyBredde, nyHoyde);
        if (nyBredde <= 0 || nyHoyde <= 0)
            throw platform::VbError(UgyldigVerdi);
        const QImage tilpasset =
            QSize(nyBredde, nyHoyde) == picReserve.size()
                ? picReserve
                : picReserve.scaled(nyBredde, nyHoyde, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage bilde = TomFlate(visflate_);
        QPainter dc(&bilde);
        // Halves go to the even pixel: 800 wide with a picture of 225 gives 287.5, drawn at 288;
        // with 227 it gives 286.5, drawn at 286.
        dc.drawImage(int(platform::RoundHalfEven((VisBredde - nyBredde) / 2.0)),
                     int(platform::RoundHalfEven((VisHoyde - nyHoyde) / 2.0)), tilpasset);
        dc.end();
        PersistentSurface::Keep(visflate_, bilde);
    } catch (const platform::VbError& feil) {
        Feil(QStringLiteral("General_Krymp"), feil.number(), feil.description());
    }
}

// Needs visning_ to be set. It reads the rectangle after the fitting, so a turn relies on
// Fullskjerm2 having updated it; picReserve then holds the picture as shown, not the larger turned
// one.
void Bildevending::EtterVisning(qint16 iKode)
{
    picReserve = PersistentSurface::Picture(visflate_, QRect(BildeX, BildeY, BildeBredde, BildeHoyde));
    visflate_->update();
    picVend = QImage();
    ZoomSperret = true;
    if (visning_->ZoomknappAv)
        visning_->ZoomknappAv();
    if ((iKode == VendHorisontalt || iKode == VendVertikalt) && visning_->Ramme)
        visning_->Ramme(BildeBredde, BildeHoyde);
}

// Only the half turn gives two codes, and both are flips, so the second Vend still finds the
// picture in the same rectangle.
void Bildevending::VendEtterExif(const QString& sFil)
{
    for (const qint16 iKode : ExifVendinger(ExifRetning(sFil)))
        Vend(iKode);
}

// The two not-found numbers and the invalid value are dropped without a trace. An invalid picture
// empties the display, and other numbers reach the log.
void Bildevending::Feil(const QString& sProsedyre, int lNummer, const QString& sTekst)
{
    if (lNummer == FilIkkeFunnet || lNummer == StiIkkeFunnet || lNummer == UgyldigVerdi)
        return;
    if (lNummer == platform::VbError::InvalidPicture) {
        PersistentSurface::Clear(visflate_);
        return;
    }
    FeilRegistrer(vindu_, sProsedyre, lNummer, sTekst);
}

QList<qint16> ExifVendinger(const QString& sRetning)
{
    // Two flips make a half turn without changing the shape: in a 4 × 3 picture the pixel at (0,
    // 0) goes to (0, 2) and then to (3, 2).
    if (sRetning == QLatin1String("Bottom-Right"))
        return {Bildevending::VendVertikalt, Bildevending::VendHorisontalt};
    if (sRetning == QLatin1String("Left-Bottom"))
        return {Bildevending::RoterVenstre};
    if (sRetning == QLatin1String("Right-Top"))
        return {Bildevending::RoterHoyre};
    // Texts must match exactly; "-1" for a missing block also ends here.
    return {};
}

QString ExifRetning(const QString& sFil)
{
    clsEXIF exif;
    exif.setImageFile(sFil);
    return exif.ListInfoSpesific(0);
}

void VendMinibilde(QImage& picKrymp, qint16 iKode)
{
    if (iKode == Bildevending::RoterVenstre || iKode == Bildevending::RoterHoyre)
        picKrymp = Kvartvending(picKrymp, iKode == Bildevending::RoterHoyre);
}

void VendMinibildeEtterExif(QImage& picKrymp, const QString& sFil)
{
    if (common::FinnBildetype(common::BildeEndelse(sFil)) != 0)
        return;
    const QString retning = ExifRetning(sFil);
    // VendMinibilde ignores the flip codes that ExifVendinger gives for this case, so two right
    // turns replace them: 160 × 120 becomes 120 × 160 and then 160 × 120 again.
    if (retning == QLatin1String("Bottom-Right")) {
        VendMinibilde(picKrymp, Bildevending::RoterHoyre);
        VendMinibilde(picKrymp, Bildevending::RoterHoyre);
    } else {
        for (const qint16 iKode : ExifVendinger(retning))
            VendMinibilde(picKrymp, iKode);
    }
}

} // namespace brisna
