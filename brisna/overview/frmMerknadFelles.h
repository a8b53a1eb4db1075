#pragma once

#include "controls/zqKontrollerFelles.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class zqCommand;
class zqShadeForm;
class zqTButton;

// What the note window and the note search build alike.
namespace brisna::merknadvindu {

// A rectangle given in twips, as the windows are laid out, in pixels.
void SettTekstfarge(QWidget* kontroll, zqKontrollerFelles::OleColor farge);

// A named label with its text, placed in twips.
QLabel* LagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted);
// A named command button with its caption and, when given, its 16-pixel icon from Res/.
zqCommand* LagKommando(QWidget* forelder, const QString& navn, const QString& tekst, const QString& png,
                       const QRect& sted);
// The header's logo: a 32-pixel icon from Res/ on a flat button that does nothing.
zqTButton* LagLogo(QWidget* forelder, const QString& png, const QRect& sted);

// What the header strip says: the bold heading and the wrapped description below it, both
// iTekstbredde twips wide, each with its label's name.
struct Topptekst {
    QString sNavn;
    QString sTekst;
    QString sBeskrivelseNavn;
    QString sBeskrivelse;
    int iTekstbredde = 0;
};

// The window's shaded form and its white header strip (the window's width, iBredde twips) with
// the logo, the heading and the description, and the line that ends the strip.
struct Topp {
    zqShadeForm* shfForm = nullptr;
    QWidget* fraTopp = nullptr;
    zqTButton* zqtLogo = nullptr;
    QLabel* lblTittel = nullptr;
    QLabel* lblBeskrivelse = nullptr;
    QWidget* lblStrek = nullptr;
};
Topp LagTopp(QWidget* vindu, int iBredde, const QString& png, const Topptekst& tekst);

} // namespace brisna::merknadvindu
