/*
 * Shows a modal text prompt and returns what the user typed. A request travels through the code:
 * missing coordinates are worked out and stored in it, the window is built from it, and the caller
 * reads the place used back out of it. VisInputBox wraps the same path for callers that pass
 * separate arguments. Places are kept in twips and turned into pixels only when the window is
 * moved.
 */
#include "brisna/core/modInputBox.h"

#include "brisna/core/frmInputBox.h"

#include "controls/GdiPaint.h"
#include "controls/zqKontrollerFelles.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QScreen>

namespace brisna {

namespace {

QSize SkjermTwips()
{
    // Uses the primary screen's full geometry, so space taken by desktop panels counts too,
    // whichever screen the owner window is on.
    const QScreen* skjerm = QGuiApplication::primaryScreen();
    const QSize piksler = skjerm ? skjerm->geometry().size() : QSize();
    return {platform::PixelsToTwips(piksler.width()), platform::PixelsToTwips(piksler.height())};
}

} // namespace

std::optional<QString> SporInputBox(InputForesporsel& foresporsel)
{
    const QSize skjerm = SkjermTwips();
    // Each coordinate is tested on its own, so a caller may fix one and leave the other at -1.
    // With a screen 28800 twips wide and a box of 6000, the left edge is 14400 - 3000 = 11400.
    if (foresporsel.Venstre == -1)
        foresporsel.Venstre = int(platform::RoundHalfEven(skjerm.width() / 2.0 - frmInputBox::Bredde / 2.0));
    // The full height is subtracted, not half, so the box's lower edge lands on the middle: 8100 -
    // 2000 = 6100 for a screen of 16200 and a box of 2000.
    if (foresporsel.Topp == -1)
        foresporsel.Topp = int(platform::RoundHalfEven(skjerm.height() / 2.0 - frmInputBox::Hoyde));

    // Built after both coordinates are settled, so the constructor receives the request with its
    // final place.
    frmInputBox vindu(foresporsel, foresporsel.Eier);
    QPalette palett = vindu.palette();
    palett.setColor(QPalette::Window,
                    zqKontrollerFelles::OleToQColor(foresporsel.Vindusfarge));
    vindu.setPalette(palett);
    vindu.setWindowTitle(foresporsel.Tittel.isEmpty() ? QStringLiteral("Brisna") : foresporsel.Tittel);
    vindu.move(platform::TwipsToPixels(foresporsel.Venstre), platform::TwipsToPixels(foresporsel.Topp));
    // The return value of exec is not used; the answer, or its absence, is read from the window
    // afterwards.
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), foresporsel.Ledetekst);
    return vindu.Svar();
}

QString VisInputBox(const QString& sLedetekst, const QString& sTittel, const QString& sStandard,
                    int& iVenstre, int& iTopp, const QString& sLedetekst2, quint32 lVindusfarge,
                    quint32 lBandfarge, quint32 lTekstfarge, QWidget* eier)
{
    InputForesporsel foresporsel{.Ledetekst = sLedetekst,
                                 .Tittel = sTittel,
                                 .Standard = sStandard,
                                 .Ledetekst2 = sLedetekst2,
                                 .Venstre = iVenstre,
                                 .Topp = iTopp,
                                 .Vindusfarge = lVindusfarge,
                                 .Bandfarge = lBandfarge,
                                 .Tekstfarge = lTekstfarge,
                                 .Eier = eier};
    const std::optional<QString> svar = SporInputBox(foresporsel);
    // Copied back after a cancel as well. A caller that passed -1 now holds real coordinates, so
    // reusing the same variables opens the next box in the same place.
    iVenstre = foresporsel.Venstre;
    iTopp = foresporsel.Topp;
    // A cancel and an OK on an empty field both come out as empty text here; code that must tell
    // them apart calls SporInputBox.
    return svar.value_or(QString());
}

} // namespace brisna
