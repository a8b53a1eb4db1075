/*
 * Builds the widgets that the note windows share and hands them back as plain pointers, each made
 * with the caller's widget as its parent. LagTopp puts the header together: it makes the form, the
 * strip and the line itself, gets the logo from LagLogo and both texts from LagEtikett, and
 * returns them all in a Topp. The rectangles go straight to setGeometry, which works in pixels, so
 * twips must have been through platform::TwipsRect first.
 */
#include "brisna/overview/frmMerknadFelles.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"
#include "controls/GdiPaint.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "controls/zqTButton.h"
#include "platform/text/Format.h"

#include <QLabel>

namespace brisna::merknadvindu {

void SettTekstfarge(QWidget* kontroll, zqKontrollerFelles::OleColor farge)
{
    // A copy of the palette is changed and set back, so the other colour roles stay as they were.
    QPalette palett = kontroll->palette();
    palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(farge));
    kontroll->setPalette(palett);
}

QLabel* LagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->setGeometry(sted);
    return etikett;
}

zqCommand* LagKommando(QWidget* forelder, const QString& navn, const QString& tekst, const QString& png,
                       const QRect& sted)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(navn);
    knapp->setCaption(tekst);
    // With an empty png the button stays without an icon. Folder and file name are joined as they
    // stand, so ResMappe must bring its own trailing separator.
    if (!png.isEmpty())
        knapp->IconFromPNG(Tilstand().ResMappe + png, 16);
    knapp->setGeometry(sted);
    return knapp;
}

zqTButton* LagLogo(QWidget* forelder, const QString& png, const QRect& sted)
{
    auto* logo = new zqTButton(forelder);
    logo->setObjectName(QStringLiteral("zqtLogo"));
    logo->IconFromPNG(Tilstand().ResMappe + png, 32);
    logo->setTransparentBG(true);
    logo->setGeometry(sted);
    return logo;
}

Topp LagTopp(QWidget* vindu, int iBredde, const QString& png, const Topptekst& tekst)
{
    Topp topp;
    topp.shfForm = new zqShadeForm(vindu);
    topp.shfForm->setObjectName(QStringLiteral("shfForm"));
    // The window's size is read at this moment, so the window should have its size before LagTopp
    // is called.
    topp.shfForm->setGeometry(vindu->rect());
    topp.fraTopp = new QWidget(vindu);
    topp.fraTopp->setObjectName(QStringLiteral("fraTopp"));
    topp.fraTopp->setGeometry(platform::TwipsRect(0, 0, iBredde, 1050));
    SettBakgrunn(topp.fraTopp, Qt::white);
    topp.zqtLogo = LagLogo(topp.fraTopp, png, platform::TwipsRect(150, 240, 540, 540));
    // The heading covers 120 to 375 twips and the description 390 to 1020, so both fit in the
    // strip's 1050.
    topp.lblTittel = LagEtikett(topp.fraTopp, tekst.sNavn, tekst.sTekst,
                                platform::TwipsRect(810, 120, tekst.iTekstbredde, 255));
    QFont fet = topp.lblTittel->font();
    fet.setBold(true);
    topp.lblTittel->setFont(fet);
    topp.lblBeskrivelse = LagEtikett(topp.fraTopp, tekst.sBeskrivelseNavn, tekst.sBeskrivelse,
                                     platform::TwipsRect(810, 390, tekst.iTekstbredde, 630));
    topp.lblBeskrivelse->setWordWrap(true);
    topp.lblStrek = new QWidget(vindu);
    topp.lblStrek->setObjectName(QStringLiteral("lblStrek"));
    topp.lblStrek->setGeometry(platform::TwipsRect(0, 1050, iBredde, 15));
    return topp;
}

} // namespace brisna::merknadvindu
