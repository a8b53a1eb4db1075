/*
 * Prints pictures one at a time: after the print dialog and the print options, each file is read,
 * sized in millimetres, placed on the sheet and painted. Reading and placing touch no printer; the
 * other steps share the one from platform::Printer(), and the options and the stop flag live in
 * the shared Tilstand(). A picture that cannot be read or placed is passed over, while a VbError
 * that escapes the printing of one picture ends the whole run.
 */
#include "brisna/core/Bildeutskrift.h"

#include "brisna/core/FeilRegistrer.h"
#include "brisna/core/Tilstand.h"
#include "brisna/core/Vinduer.h"
#include "brisna/core/modBrisna.h"
#include "brisna/core/modZQFunk.h"

#include "platform/image/FreeImageFormats.h"
#include "platform/image/ImageFileReader.h"
#include "platform/image/PictureDecoder.h"
#include "platform/print/VbPrinter.h"
#include "platform/text/VbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventLoop.h"

#include <QPrinter>
#include <cmath>

namespace brisna {

namespace {

// Pictures whose file tells no resolution are taken at the screen's.
constexpr double StandardDpi = 96.0;
// The free space kept round a picture and its place when it is not centred, in mm.
constexpr double Reserve = 10.0;
constexpr double Kant = 10.0;
constexpr double StorsteDivisor = 100.0;
constexpr int RammeBredde = 5;

const QString kSkriverfeil = QStringLiteral(
    "Det oppstod en feil ved forsøk på utskrift, sjekk at skriver og skriverdrivere er riktig installert.");

// A resolution of zero or less falls back to StandardDpi, which also keeps the division defined:
// 300 pixels at 150 dpi give 5.08 cm, at 0 dpi 7.94 cm.
double Cm(int piksler, double dpi)
{
    return double(piksler) / (dpi > 0 ? dpi : StandardDpi) * 2.54;
}

// The FreeImage kinds, read by FreeImage's own recognition of the file; both steps in the
// decoding process.
Utskriftsbilde LesFreeImage(const QString& sFil)
{
    Utskriftsbilde b;
    platform::PictureRequest foresporsel;
    foresporsel.path = sFil;
    foresporsel.recognise = true;
    foresporsel.wanted = platform::decoding::Wanted::Format;
    const platform::DecodedPicture format = platform::PictureDecoder::Decode(foresporsel);
    // An unrecognised file gives back the empty Utskriftsbilde, whose null picture is what
    // SkrivUtBilde tests for.
    if (!format.read())
        return b;
    // The same request goes out again for the pixels, now with the format just found, so that the
    // file is not recognised a second time.
    foresporsel.recognise = false;
    foresporsel.format = format.format;
    foresporsel.flags = format.format == platform::FiRaw ? platform::FiRawDisplay : 0;
    foresporsel.wanted = platform::decoding::Wanted::Pixels;
    const platform::DecodedPicture bitmap = platform::PictureDecoder::Decode(foresporsel);
    if (!bitmap.read())
        return b;
    b.bilde = bitmap.image;
    b.harInfo = true;
    b.breddeCm = Cm(b.bilde.width(), bitmap.dotsPerInchX);
    b.hoydeCm = Cm(b.bilde.height(), bitmap.dotsPerInchX);
    return b;
}

// A picture's size in mm as its pixels show on the screen.
double SkjermMm(int piksler, int twipsPerPiksel)
{
    // A twip is 1/1440 inch: 96 pixels at 15 twips each make one inch, 25.4 mm.
    return double(piksler) * twipsPerPiksel / 1440.0 * 25.4;
}

bool Orientering(qint16 retning, double W, double H)
{
    // With 0 the shape of the picture decides, and a square one goes landscape; otherwise 2 means
    // landscape and every other value portrait.
    if (retning == 0)
        return W >= H;
    return retning == 2;
}

void SkrivUtBilde(const QString& sFil)
{
    const BrisnaTilstand& t = Tilstand();
    const Utskriftsbilde b = LesUtskriftsbilde(sFil);
    if (b.bilde.isNull())
        return;
    const bool tilpass = t.UtskriftTilpass;
    double W = SkjermMm(b.bilde.width(), t.TwipsPerPixelX);
    double H = SkjermMm(b.bilde.height(), t.TwipsPerPixelY);
    // The size from the file's resolution counts only when the picture is not fitted to the sheet.
    // When fitting, the screen size serves just for its proportions, as the divisor scales it
    // either way.
    if (b.harInfo && !tilpass) {
        W = b.breddeCm * 10;
        H = b.hoydeCm * 10;
    }
    platform::VbPrinter& skriver = platform::Printer();
    // Orientation and scale mode must be set before ScaleWidth and ScaleHeight are read below,
    // since turning the sheet swaps its sides and PlasserBilde reckons in millimetres.
    skriver.setOrientation(Orientering(t.UtskriftRetning, W, H) ? platform::vbPRORLandscape
                                                                : platform::vbPRORPortrait);
    skriver.setScaleMode(platform::vbMillimeters);
    const Bildeplass plass =
        PlasserBilde(W, H, skriver.ScaleWidth(), skriver.ScaleHeight(), tilpass, t.UtskriftMidtstill);
    if (plass.skip)
        return;
    skriver.PaintPicture(b.bilde, plass.x, plass.y, plass.bredde, plass.hoyde);
    if (t.UtskriftRamme) {
        skriver.setDrawWidth(RammeBredde);
        skriver.Box(plass.x, plass.y, plass.x + plass.bredde, plass.y + plass.hoyde);
        // The printer object outlives this picture, so the pen goes back to width 1 and the
        // frame's width does not carry over.
        skriver.setDrawWidth(1);
    }
    // Ending the document here makes each picture its own job, so a later failure does not take
    // this one with it.
    skriver.EndDoc();
}

} // namespace

bool ShowPrinter(QWidget* hWndEier, qint32 lFlagg, qint32* lFlaggUt)
{
    platform::VbPrinter& skriver = platform::Printer();
    QPrinter& enhet = skriver.device();
    enhet.setPrintRange((lFlagg & PD_SELECTION) != 0 ? QPrinter::Selection : QPrinter::AllPages);
    const bool ok = platform::DialogService::current().print(hWndEier, enhet);
    // Cancel also writes 0, so the caller never finds an old value in lFlaggUt.
    if (lFlaggUt != nullptr)
        *lFlaggUt = ok && enhet.printRange() == QPrinter::Selection ? PD_SELECTION : 0;
    if (ok)
        skriver.StartRun();
    return ok;
}

void VisSkriverfeil(QWidget* eier)
{
    platform::MsgBox(kSkriverfeil, platform::vbCritical, {}, eier);
}

Utskriftsbilde LesUtskriftsbilde(const QString& sFil)
{
    // Only type 1 goes to FreeImage in the decoding process; every other type is read in this
    // process by the code below.
    if (FinnBildetype(FinnFilendelsen(sFil)) == 1)
        return LesFreeImage(sFil);
    Utskriftsbilde b;
    try {
        // A reader reads once: the resolution and the picture take one each.
        const double dpi = platform::ImageFileReader(sFil).dotsPerInch();
        b.bilde = platform::ImageFileReader(sFil).read();
        // harInfo is set only on this path. A picture from LoadPicture below keeps it false, and
        // SkrivUtBilde then uses the screen size.
        if (!b.bilde.isNull()) {
            b.harInfo = true;
            b.breddeCm = Cm(b.bilde.width(), dpi);
            b.hoydeCm = Cm(b.bilde.height(), dpi);
            return b;
        }
        // What the readers do not know, the platform's picture loader may.
        b.bilde = platform::LoadPicture(sFil);
    } catch (const platform::VbError&) {
        // A picture that cannot be read is left out of the print.
        b.bilde = QImage();
    }
    return b;
}

Bildeplass PlasserBilde(double W, double H, double printableBredde, double printableHoyde, bool bTilpass,
                        bool bMidtstill)
{
    Bildeplass plass;
    const double plassB = printableBredde - Reserve;
    const double plassH = printableHoyde - Reserve;
    // These returns leave skip at its default of true. The test also keeps zero and negative room
    // out of the divisions below.
    if (W <= 0 || H <= 0 || plassB <= 0 || plassH <= 0)
        return plass;
    // In thousandths, so that the divisor is an exact multiple of 0.001.
    const double start = bTilpass ? 1.0 : 1000.0;
    // The larger ratio decides, so both sides fit: 400 × 300 mm on a printable 210 × 297 has 200 ×
    // 287 to fill, the ratios are 2.0 and 1.05, and the divisor becomes 2.000 for a print of 200 ×
    // 150. A 50 × 50 picture gets 0.250 when fitting and grows to 200 × 200, but keeps 1.000
    // otherwise. Taking off 1e-6 stops rounding noise from lifting an exact thousandth to the next
    // one.
    double tusendeler = std::max(start, std::ceil(std::max(W / plassB, H / plassH) * 1000.0 - 1e-6));
    // Makes up for the 1e-6 and for rounding in the division: the divisor rises until both sides
    // truly fit.
    while (W / (tusendeler / 1000.0) > plassB || H / (tusendeler / 1000.0) > plassH)
        tusendeler += 1.0;
    plass.divisor = tusendeler / 1000.0;
    // Past 100 the divisor is filled in but skip stays true, so callers must test skip, not the
    // divisor.
    if (plass.divisor > StorsteDivisor)
        return plass;
    plass.skip = false;
    plass.bredde = W / plass.divisor;
    plass.hoyde = H / plass.divisor;
    plass.x = bMidtstill ? (printableBredde - plass.bredde) / 2 : Kant;
    plass.y = bMidtstill ? (printableHoyde - plass.hoyde) / 2 : Kant;
    return plass;
}

void SkrivUtBilder(iHovedvindu& hoved, QWidget* hWndEier, const QStringList& cBilder)
{
    BrisnaTilstand& t = Tilstand();
    try {
        if (!ShowPrinter(hWndEier, PD_NOSELECTION | PD_HIDEPRINTTOFILE))
            return;
        // Cleared before the options open and not after, so a stop set while they are open still
        // ends the run before the first picture.
        t.UtskriftAvbryt = false;
        Vinduer().Utskriftsvalg.apne(hoved);
        const platform::LongLoop utskrift("SkrivUtBilder");
        for (const QString& sFil : cBilder) {
            // Pending events are handled here so that a key press can set UtskriftAvbryt before it
            // is tested.
            platform::DoEvents();
            if (t.UtskriftAvbryt)
                break;
            SkrivUtBilde(sFil);
        }
    } catch (const platform::VbError& feil) {
        // Drops the document under way before any box is shown; the pictures already ended with
        // EndDoc are not part of it.
        platform::Printer().KillDoc();
        if (feil.number() == 482)
            VisSkriverfeil(hWndEier);
        else
            FeilRegistrer(QStringLiteral("frmBrisna"), QStringLiteral("General_SkrivUtBilder"), feil);
    }
    t.UtskriftAvbryt = false;
}

} // namespace brisna
