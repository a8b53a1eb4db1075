/*
 * Works out in pixels how wide a caption is in its control's font, and how wide a button must be
 * to hold it.
 */
#include "brisna/main/Knappebredde.h"

#include "controls/zqTButton.h"

#include <QFontMetricsF>
#include <cmath>

namespace brisna {

namespace {

// Room a caption keeps from the button's right edge.
constexpr int Luft = 6;
constexpr int Ikonbredde = 16;

} // namespace

int Tekstbredde(const QWidget* kontroll, const QString& tekst)
{
    return int(std::ceil(QFontMetricsF(kontroll->font()).horizontalAdvance(tekst)));
}

int Knappebredde(const zqTButton* knapp, const QString& tekst, bool ikon)
{
    // With AlignSpace 2 and no icon, a 40-pixel caption needs 2 + 40 + 2 + 6 = 50 pixels.
    const int foran =
        ikon ? knapp->IconEdgeSpace() + Ikonbredde + knapp->IconTextSpace() : knapp->AlignSpace();
    return foran + Tekstbredde(knapp, tekst) + knapp->AlignSpace() + Luft;
}

} // namespace brisna
