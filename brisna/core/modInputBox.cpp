#include "brisna/core/modInputBox.h"

#include "brisna/core/Tilstand.h"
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
    const QScreen* skjerm = QGuiApplication::primaryScreen();
    const QSize piksler = skjerm ? skjerm->geometry().size() : QSize();
    return {platform::PixelsToTwips(piksler.width()), platform::PixelsToTwips(piksler.height())};
}

} // namespace

QString VisInputBox(const QString& sLedetekst, const QString& sTittel, const QString& sStandard,
                    int& iVenstre, int& iTopp, const QString& sLedetekst2, quint32 lVindusfarge,
                    quint32 lBandfarge, quint32 lTekstfarge, QWidget* eier)
{
    BrisnaTilstand& t = Tilstand();
    t.InputLedetekst = sLedetekst;
    t.InputLedetekst2 = sLedetekst2;
    t.InputStandard = sStandard;
    t.InputBakgrunn = lBandfarge;
    t.InputTekstfarge = lTekstfarge;
    t.InputSvar.clear();

    const QSize skjerm = SkjermTwips();
    if (iVenstre == -1)
        iVenstre = int(platform::RoundHalfEven(skjerm.width() / 2.0 - frmInputBox::Bredde / 2.0));
    if (iTopp == -1)
        iTopp = int(platform::RoundHalfEven(skjerm.height() / 2.0 - frmInputBox::Hoyde));

    frmInputBox vindu(eier);
    QPalette palett = vindu.palette();
    palett.setColor(QPalette::Window, GdiPaint::ToQColor(zqKontrollerFelles::TranslateColor(lVindusfarge)));
    vindu.setPalette(palett);
    vindu.setWindowTitle(sTittel.isEmpty() ? QStringLiteral("Brisna") : sTittel);
    vindu.move(platform::TwipsToPixels(iVenstre), platform::TwipsToPixels(iTopp));
    platform::DialogService::current().exec(vindu, vindu.windowTitle(), sLedetekst);
    return t.InputSvar;
}

} // namespace brisna
