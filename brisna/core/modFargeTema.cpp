/*
 * Holds a table with one row per palette entry and one column per theme, and copies a chosen
 * column into a palette. The program shares one palette object, which FargeTemaSett fills and
 * TemaHodepanel reads, so a theme must be set before panels are themed. Theme 3 has gaps in its
 * column, so its result depends on what the palette held before, and the palette's fylt flag tells
 * whether there was anything to keep. Setting a theme touches no widget; the background and panel
 * helpers must be called again afterwards for a new theme to show.
 */
#include "brisna/core/modFargeTema.h"

#include "controls/GdiPaint.h"
#include "controls/zqShadeBox.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

namespace brisna {

namespace {

using P = FargeTemaPalett;
using GdiPaint::RGB;

// A theme that leaves an entry as it was.
constexpr std::nullopt_t SomFor = std::nullopt;

// One entry of the palette and its value in themes 0 to 3.
struct TemaRad {
    // Pointers to members of three types, so one table can describe integer, colour and boolean
    // entries alike. A new entry needs both a field in FargeTemaPalett and a row here; without the
    // row it keeps its initial 0 or false in every theme.
    std::variant<int P::*, OleColor P::*, bool P::*> felt;
    // Indexed by theme number. The values are qint64 because a system colour such as 0x80000011
    // (2147483665) is above the int range. Column 0 must always hold a value: FargeTemaSett reads
    // it without a check when an empty palette meets a gap.
    std::array<std::optional<qint64>, AntallFargeTema> verdier;
};

// clang-format off
const TemaRad TemaTabell[] = {
    {&P::TemaCheckBoxStyle, {0, 0, 1, 7}},
    {&P::TemaOptionStyle, {2, 2, 3, 8}},
    {&P::TemaSliderStyle, {3, 0, 1, 5}},
    {&P::TemaVolumeSliderStyle, {4, 2, 2, 2}},
    {&P::TemaUpDownStyle, {8, 2, 5, 10}},
    {&P::TemaOverviewUpDownStyle, {9, 2, 7, 10}},
    {&P::TemaCalendarButtonStyle, {5, 1, 4, 6}},
    {&P::TemaCalendarStyle, {1, 0, 2, 3}},
    {&P::TemaProgressStyle, {4, 3, 7, 8}},
    {&P::TemaProgressColorA, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), SomFor}},
    {&P::TemaProgressColorB, {RGB(243, 128, 0), RGB(0, 0, 255), RGB(243, 128, 0), SomFor}},
    {&P::TemaProgressBackColor, {RGB(179, 202, 247), RGB(190, 190, 190), RGB(179, 202, 247), SomFor}},
    {&P::TemaInfoBoxColorA, {RGB(252, 252, 254), RGB(255, 255, 255), RGB(252, 252, 254), RGB(255, 255, 255)}},
    {&P::TemaInfoBoxColorB, {RGB(217, 234, 254), RGB(195, 202, 209), RGB(192, 197, 230), RGB(255, 255, 255)}},
    {&P::TemaBorderColor, {RGB(74, 106, 234), RGB(55, 55, 55), RGB(66, 70, 108), RGB(155, 155, 155)}},
    {&P::TemaTabBorderColor, {RGB(109, 169, 238), RGB(140, 140, 140), RGB(66, 70, 108), RGB(140, 140, 140)}},
    {&P::TemaTabSelectedColor, {RGB(239, 117, 7), RGB(239, 117, 7), RGB(28, 69, 225), RGB(239, 117, 7)}},
    {&P::TemaFormColorA, {RGB(156, 219, 248), RGB(230, 230, 230), RGB(128, 137, 206), RGB(255, 255, 255)}},
    {&P::TemaFormColorB, {RGB(118, 179, 240), RGB(158, 170, 183), RGB(66, 70, 108), RGB(250, 250, 250)}},
    {&P::TemaTextColor, {RGB(26, 61, 112), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)}},
    {&P::TemaToolButtonBackColor, {RGB(124, 165, 225), RGB(180, 190, 200), RGB(124, 165, 225), RGB(180, 190, 200)}},
    {&P::TemaBoxShadow, {true, true, true, false}},
    {&P::TemaBoxStyle, {3, 5, 1, 11}},
    {&P::TemaBoxColorA, {RGB(156, 219, 248), RGB(180, 190, 200), RGB(128, 137, 206), RGB(245, 245, 245)}},
    {&P::TemaBoxColorB, {RGB(118, 179, 240), RGB(245, 245, 245), RGB(66, 70, 108), RGB(245, 245, 245)}},
    {&P::TemaBoxBorder, {true, true, true, true}},
    {&P::TemaBoxBorderColor, {RGB(74, 106, 234), GraTekstFarge, RGB(74, 106, 234), GraTekstFarge}},
    {&P::TemaBoxFadeType, {1, 0, 1, SomFor}},
    {&P::TemaBoxFadeDouble, {false, false, false, SomFor}},
    {&P::TemaBoxFadeDoublePoint, {50, 40, 50, SomFor}},
    {&P::TemaHeaderColorA, {RGB(217, 234, 254), RGB(180, 190, 200), RGB(217, 234, 254), RGB(180, 190, 200)}},
    {&P::TemaHeaderColorB, {RGB(118, 161, 223), RGB(245, 245, 245), RGB(118, 161, 223), RGB(245, 245, 245)}},
    {&P::TemaHeaderBorder, {false, true, false, true}},
    {&P::TemaHeaderBorderColor, {RGB(106, 140, 203), GraTekstFarge, RGB(130, 140, 209), GraTekstFarge}},
    {&P::TemaHeaderFadeType, {1, 1, 1, 1}},
    {&P::TemaHeaderFadeDouble, {false, true, false, true}},
    {&P::TemaHeaderFadeDoublePoint, {50, 40, 50, 40}},
    {&P::TemaLinesColor, {RGB(106, 140, 203), GraTekstFarge, RGB(255, 255, 255), RGB(150, 150, 150)}},
    {&P::TemaDisabledTextColor, {RGB(128, 128, 128), GraTekstFarge, RGB(128, 128, 128), GraTekstFarge}},
    {&P::TemaToolbarButtonStyle, {9, 8, 7, 10}},
    {&P::TemaCommandStyle, {5, 3, 4, 6}},
    {&P::TemaSmallButtonStyle, {9, 8, 7, 10}},
    {&P::TemaSmallButtonBackColor, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), SomFor}},
    {&P::TemaShapeBorderColor, {RGB(74, 106, 234), GraTekstFarge, RGB(66, 70, 108), GraTekstFarge}},
    {&P::TemaDiskIconBackColor, {RGB(217, 234, 254), RGB(195, 202, 209), RGB(217, 234, 254), RGB(195, 202, 209)}},
    {&P::TemaLabelBackColor, {RGB(107, 151, 202), RGB(140, 150, 160), RGB(66, 70, 108), RGB(180, 180, 180)}},
    {&P::TemaShrinkBoxBackColor, {RGB(217, 234, 254), RGB(195, 202, 209), RGB(255, 255, 255), RGB(195, 202, 209)}},
    {&P::TemaGridLineColor, {RGB(74, 106, 234), GraTekstFarge, GraTekstFarge, GraTekstFarge}},
    {&P::TemaPlayerColorA, {RGB(182, 246, 253), RGB(203, 203, 203), RGB(128, 137, 206), RGB(203, 203, 203)}},
    {&P::TemaPlayerColorB, {RGB(218, 238, 255), RGB(239, 239, 239), RGB(95, 106, 135), RGB(239, 239, 239)}},
    {&P::TemaPlayerButtonStyle, {9, 8, 7, 10}},
    {&P::TemaPlayerTimeBoxStyle, {9, 5, 1, 11}},
    {&P::TemaPlayerSideBoxStyle, {9, 5, 2, 11}},
    {&P::TemaPlayerHeaderStyle, {9, 0, 2, 0}},
    {&P::TemaPlayerTextColor, {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)}},
    {&P::TemaPlayerInactiveColorA, {RGB(182, 246, 253), RGB(203, 203, 203), RGB(128, 137, 206), RGB(203, 203, 203)}},
    {&P::TemaPlayerInactiveColorB, {RGB(182, 246, 253), RGB(203, 203, 203), RGB(128, 137, 206), RGB(203, 203, 203)}},
    {&P::TemaToolboxColorA, {RGB(248, 250, 254), RGB(249, 249, 250), RGB(251, 251, 253), RGB(255, 255, 255)}},
    {&P::TemaToolboxColorB, {RGB(192, 220, 253), RGB(195, 202, 209), RGB(192, 197, 230), RGB(255, 255, 255)}},
    {&P::TemaMediaColorA, {RGB(182, 246, 253), RGB(203, 203, 203), RGB(128, 137, 206), RGB(203, 203, 203)}},
    {&P::TemaMediaColorB, {RGB(218, 238, 255), RGB(239, 239, 239), RGB(95, 106, 135), RGB(239, 239, 239)}},
    {&P::TemaMediaButtonStyle, {9, 8, 7, 10}},
    {&P::TemaMediaTimeBoxStyle, {9, 5, 1, 11}},
    {&P::TemaMediaSideBoxStyle, {9, 5, 2, 11}},
    {&P::TemaMediaBarStyle, {9, 0, 2, 0}},
    {&P::TemaMediaTextColor, {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)}},
    {&P::TemaMediaInactiveColorA, {RGB(182, 246, 253), RGB(203, 203, 203), RGB(128, 137, 206), RGB(203, 203, 203)}},
    {&P::TemaMediaInactiveColorB, {RGB(182, 246, 253), RGB(203, 203, 203), RGB(128, 137, 206), RGB(203, 203, 203)}},
};
// clang-format on

constexpr int StandardTema = 0;

// Writes one table value into the field its row points at. The visit picks the pointer's type, and
// the value is converted to the type of the field behind it.
void Tildel(FargeTemaPalett& palett, const TemaRad& rad, qint64 verdi)
{
    std::visit(
        [&](auto felt) {
            using Type = std::remove_reference_t<decltype(palett.*felt)>;
            // Any nonzero number becomes true; integers and colours take an explicit cast down
            // from qint64, which a plain assignment would do silently.
            if constexpr (std::is_same_v<Type, bool>)
                palett.*felt = verdi != 0;
            else
                palett.*felt = Type(verdi);
        },
        rad.felt);
}

} // namespace

FargeTemaPalett& FargeTemaPalettet()
{
    // Created at the first call and kept until the program ends. Callers get a reference, so a
    // later theme change shows through references they already hold.
    static FargeTemaPalett palett;
    return palett;
}

void FargeTemaPalettTom()
{
    // Assigning a fresh palette also clears fylt, so a following theme 3 fills its gaps from theme
    // 0 again instead of keeping the zeros.
    FargeTemaPalettet() = FargeTemaPalett();
}

void FargeTemaSett(int tema)
{
    FargeTemaSett(FargeTemaPalettet(), tema);
}

// Walks the whole table and writes each entry that the theme defines. A gap leaves a filled
// palette as it is, but takes theme 0's value in an unfilled one. For example, theme 3 on a fresh
// palette sets TemaProgressColorB to RGB(243, 128, 0), while theme 3 after theme 1 keeps RGB(0, 0,
// 255).
void FargeTemaSett(FargeTemaPalett& palett, int tema)
{
    // The number is used as an array index below, so it is checked first; a refused number leaves
    // fylt unchanged too.
    if (tema < 0 || tema >= AntallFargeTema)
        return;
    for (const TemaRad& rad : TemaTabell) {
        // The optional keeps a gap apart from a real 0, which is a valid style number and also the
        // colour black.
        const std::optional<qint64> verdi = rad.verdier[tema];
        if (verdi)
            Tildel(palett, rad, *verdi);
        else if (!palett.fylt)
            Tildel(palett, rad, *rad.verdier[StandardTema]);
    }
    // Set only after the loop: set earlier, it would make the gaps of a first theme 3 keep their
    // zeros.
    palett.fylt = true;
}

int FargeTemaFraLagret(qint64 lagret)
{
    // Clamped while still 64 bits wide, then narrowed. A stored 4294967297 gives 3; narrowed first
    // it would turn into 1.
    return int(std::clamp<qint64>(lagret, 0, AntallFargeTema - 1));
}

QString FargeTemaNavn(int tema)
{
    // The case numbers are the column numbers of TemaTabell and must stay in step with them.
    switch (tema) {
    case 0:
        return QStringLiteral("Blå (standard)");
    case 1:
        return QStringLiteral("Sølvgrå");
    case 2:
        return QStringLiteral("Blålilla");
    case 3:
        return QStringLiteral("Windows 10");
    default:
        return {};
    }
}

void SettBakgrunn(QWidget* kontroll, const QColor& farge)
{
    // Works on a copy of the widget's own palette, so its other colour roles survive when the copy
    // is set back.
    QPalette palett = kontroll->palette();
    palett.setColor(QPalette::Window, farge);
    kontroll->setPalette(palett);
    // Without this a child widget does not paint its Window colour itself and its parent's
    // background shows through.
    kontroll->setAutoFillBackground(true);
}

void SettTemaBakgrunn(QWidget* kontroll, zqKontrollerFelles::OleColor farge)
{
    // A system colour index becomes a fixed colour at this call, so the widget keeps that colour
    // until the function is called again.
    SettBakgrunn(kontroll, zqKontrollerFelles::OleToQColor(farge));
}

// Combines the box family's style with the header family's colours and fade. The parts in deler
// are bit flags: 3 takes both border and turning point, 0 takes neither and leaves the panel's own
// settings for them.
void TemaHodepanel(zqShadeBox* panel, int deler)
{
    const FargeTemaPalett& p = FargeTemaPalettet();
    panel->setStyle(p.TemaBoxStyle);
    panel->setFadeType(p.TemaHeaderFadeType);
    panel->setFadeDouble(p.TemaHeaderFadeDouble);
    panel->setColorA(p.TemaHeaderColorA);
    panel->setColorB(p.TemaHeaderColorB);
    if (deler & HodeKant) {
        panel->setBorder(p.TemaHeaderBorder);
        panel->setBorderColor(p.TemaHeaderBorderColor);
    }
    // The point goes with the double fade: themes 1 and 3 turn it on with point 40, themes 0 and 2
    // have it off with point 50.
    if (deler & HodeDelepunkt)
        panel->setFadeDoublePoint(p.TemaHeaderFadeDoublePoint);
}

} // namespace brisna
