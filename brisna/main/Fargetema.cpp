/*
 * Copies the current theme palette's values onto single widgets handed in by the caller. Nothing
 * is remembered about a widget, so one painted here keeps its old colours after a theme change
 * until it is passed in again.
 */
#include "brisna/main/Fargetema.h"

#include "brisna/core/modFargeTema.h"

#include "controls/zqShadeBox.h"
#include "controls/zqTButton.h"

#include <QPalette>
#include <QWidget>

namespace brisna {

void TemaPanel(zqShadeBox* panel, bool kant, bool tekst)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    panel->setStyle(p.TemaBoxStyle);
    panel->setColorA(p.TemaBoxColorA);
    panel->setColorB(p.TemaBoxColorB);
    // The theme can turn the border off even when kant is true.
    panel->setBorder(kant && p.TemaBoxBorder);
    panel->setBorderColor(p.TemaBoxBorderColor);
    if (tekst)
        panel->setTextColor(p.TemaTextColor);
    panel->setFadeDouble(p.TemaBoxFadeDouble);
    panel->setFadeDoublePoint(p.TemaBoxFadeDoublePoint);
    panel->setFadeType(p.TemaBoxFadeType);
}

void TemaLitenKnapp(zqTButton* knapp)
{
    knapp->setStyle(FargeTemaPalettet().TemaSmallButtonStyle);
}

void TemaLitenKnapp(zqTButton* knapp, zqKontrollerFelles::OleColor bakgrunn)
{
    TemaLitenKnapp(knapp);
    knapp->setBackColor(bakgrunn);
}

void Tekstfarge(QWidget* w, zqKontrollerFelles::OleColor farge)
{
    // A changed copy is set back, so the widget's other palette colours stay.
    QPalette palett = w->palette();
    palett.setColor(QPalette::WindowText, zqKontrollerFelles::OleToQColor(farge));
    w->setPalette(palett);
}

void TemaTekstfarge(QWidget* w)
{
    Tekstfarge(w, FargeTemaPalettet().TemaTextColor);
}

} // namespace brisna
