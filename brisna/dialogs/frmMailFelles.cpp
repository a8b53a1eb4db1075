/*
 * Builds the labels, text fields and OK/Avbryt buttons that several dialogs have in common, and
 * applies the colour theme to background, buttons and labels. A dialog calls the Lag functions
 * while it is being constructed, keeps the returned pointers and hands them to DialogTema once
 * they exist. The parent widget owns what is built, so callers must not delete it.
 */
#include "brisna/dialogs/frmMailFelles.h"

#include "brisna/core/Tilstand.h"
#include "brisna/core/modFargeTema.h"

#include "controls/GdiPaint.h"
#include "controls/zqCommand.h"
#include "controls/zqShadeForm.h"
#include "platform/text/Format.h"

#include <QLabel>
#include <QLineEdit>

namespace brisna::mailvindu {

QLabel* LagEtikett(QWidget* forelder, const QString& navn, const QString& tekst, const QRect& sted)
{
    auto* etikett = new QLabel(tekst, forelder);
    etikett->setObjectName(navn);
    etikett->setGeometry(sted);
    return etikett;
}

QLineEdit* LagFelt(QWidget* forelder, const QString& navn, const QRect& sted)
{
    auto* felt = new QLineEdit(forelder);
    felt->setObjectName(navn);
    felt->setGeometry(sted);
    return felt;
}

// Index 0 gives the default OK button; a different index gives the cancel button.
zqCommand* LagDialogknapp(QWidget* forelder, int index, const QRect& sted)
{
    auto* knapp = new zqCommand(forelder);
    knapp->setObjectName(QStringLiteral("cmdKnapp(%1)").arg(index));
    knapp->setCaption(index == 0 ? QStringLiteral("&OK") : QStringLiteral("&Avbryt"));
    knapp->setGeometry(sted);
    // The file name is joined straight onto ResMappe, so that path must already end with a
    // separator.
    knapp->IconFromPNG(Tilstand().ResMappe +
                       (index == 0 ? QStringLiteral("Ok.png") : QStringLiteral("Cancel.png")));
    if (index == 0)
        knapp->setDefault(true);
    else
        knapp->setCancel(true);
    return knapp;
}

void SettTekstfarge(QWidget* kontroll, zqKontrollerFelles::OleColor farge)
{
    QPalette palett = kontroll->palette();
    // Without a colour group, setColor covers the active, inactive and disabled states alike.
    palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(farge));
    kontroll->setPalette(palett);
}

void DialogTema(zqShadeForm* bakgrunn, const QList<zqCommand*>& knapper, const QList<QLabel*>& etiketter)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    bakgrunn->setColorA(p.TemaFormColorA);
    bakgrunn->setColorB(p.TemaFormColorB);
    bakgrunn->Refresh();
    for (zqCommand* knapp : knapper)
        knapp->setStyle(p.TemaCommandStyle);
    for (QLabel* etikett : etiketter)
        SettTekstfarge(etikett, p.TemaTextColor);
}

} // namespace brisna::mailvindu
