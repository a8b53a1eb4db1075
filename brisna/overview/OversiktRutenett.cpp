/*
 * Works out where cells, pictures, titles and note marks stand, in whole pixels, with the box size
 * as the common measure. PlasserCeller drives a Celleplasserer, which carries the running position
 * and height and must be asked HarPlass before each Neste. Plassbredde runs the same placing once
 * just to learn how tall the rows become.
 */
#include "brisna/overview/OversiktRutenett.h"

#include "platform/text/VbError.h"

#include <algorithm>
#include <cmath>

namespace brisna::oversiktrutenett {

int KlemStorrelse(int iStorrelse)
{
    return std::clamp(iStorrelse, MinsteStorrelse, StorsteStorrelse);
}

Celleplasserer::Celleplasserer(int iYtreBredde, int iReserve, int iMini, const Plassregel& regel)
    : ytreBredde_(iYtreBredde), reserve_(iReserve), mini_(iMini), indreHoyde_(iMini + regel.forsteRad)
{
}

bool Celleplasserer::MaBryte() const
{
    // The first cell never wraps, so even an area narrower than the reserve gets one.
    return !forste_ && ytreBredde_ - reserve_ < x_;
}

bool Celleplasserer::HarPlass() const
{
    // With a box of 100 and a first-row extra of 18 the height starts at 118 and grows by 127 a
    // row, which allows 129 rows: 16374 is below the cap, 16501 is not.
    return !MaBryte() || indreHoyde_ + Radavstand(mini_) < Hoydetak;
}

QPoint Celleplasserer::Neste()
{
    // Width 500, reserve 107 and box 100 give cells at 0, 107, 214 and 321; the next edge, 428, is
    // past 393 and wraps.
    nyRad_ = MaBryte();
    if (nyRad_) {
        x_ = 0;
        y_ += Radavstand(mini_);
        indreHoyde_ += Radavstand(mini_);
    }
    forste_ = false;
    const QPoint celle(x_, y_);
    x_ += Kolonneavstand(mini_);
    return celle;
}

Celleplasser PlasserCeller(int iAntall, int iYtreBredde, int iReserve, int iMini, const Plassregel& regel)
{
    Celleplasserer plasserer(iYtreBredde, iReserve, iMini, regel);
    Celleplasser plasser;
    while (plasser.celler.size() < iAntall && plasserer.HarPlass())
        plasser.celler.append(plasserer.Neste());
    plasser.indreHoyde = plasserer.IndreHoyde();
    return plasser;
}

int Plassbredde(int iAntall, QSize ytre, int iRullebredde, int iMini)
{
    const Celleplasser plasser = PlasserCeller(iAntall, ytre.width(), Reserve(iMini), iMini, Omlegging);
    return plasser.indreHoyde > ytre.height() ? ytre.width() - iRullebredde : ytre.width();
}

QRect Minibildeplass(QPoint celle, int iMini, QSize bilde, const Plassregel& regel)
{
    const int rom = iMini - bilde.width();
    // A gap of 45 gives 22 by whole-number division and 23 by rounding.
    const int innrykk = regel.heltallsHalvering ? rom / 2 : int(std::lround(rom / 2.0));
    return QRect(celle.x() + 1 + innrykk, celle.y() + iMini - bilde.height(), bilde.width(), bilde.height());
}

QRect Tittelplass(QPoint celle, int iMini, const Plassregel& regel)
{
    return QRect(celle.x() + regel.tittelInnrykk, celle.y() + iMini + 1, iMini, 14);
}

QRect Merknadplass(QPoint celle, int iMini)
{
    return QRect(celle.x() + iMini - 12, celle.y() + iMini + 2, 12, 12);
}

int Kolonner(double dIndreBredde, int iMini, double dSteg)
{
    return int(std::floor(dIndreBredde / Kolonneavstand(iMini) + dSteg));
}

int StorrelseForKolonner(double dIndreBredde, double dKolonner)
{
    if (dKolonner <= 0)
        throw platform::VbError(11);
    return int(std::nearbyint(dIndreBredde / dKolonner - 7));
}

int VisteKolonner(int iIndreBredde, int iMini)
{
    return iIndreBredde / Kolonneavstand(iMini);
}

int VenstreSplitter(int iOnsket, int iHoyreSplitter, int iMini)
{
    // The right limit is applied last and wins if the two cross, a case std::clamp does not allow.
    return std::min(std::max(iOnsket, MinsteTrebredde), iHoyreSplitter - iMini);
}

int HoyreSplitter(int iOnsket, int iVenstreSplitter, int iMini, int iIndreBredde)
{
    return std::min(std::max(iOnsket, iVenstreSplitter + iMini), iIndreBredde - MinsteUtvalgsplass);
}

} // namespace brisna::oversiktrutenett
