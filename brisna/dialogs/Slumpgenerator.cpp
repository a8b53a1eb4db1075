/*
 * Produces a repeatable series of numbers from a 24-bit state that each step replaces.
 */
#include "brisna/dialogs/Slumpgenerator.h"

#include <bit>

namespace brisna {

namespace {

constexpr std::uint32_t kMaske24 = 0xFFFFFF;

} // namespace

float Slumpgenerator::verdi() const
{
    // 24 bits fit a float's mantissa: the quotient is exact.
    return static_cast<float>(tilstand_) / 16777216.0f;
}

void Slumpgenerator::steg()
{
    // The product needs up to 55 bits, hence the 64-bit arithmetic. The initial 0x50000 steps to
    // 0xB49EC3, about 0.7055.
    tilstand_ = static_cast<std::uint32_t>((std::uint64_t{tilstand_} * 1140671485u + 12820163u) & kMaske24);
}

float Slumpgenerator::Rnd()
{
    steg();
    return verdi();
}

float Slumpgenerator::Rnd(float argument)
{
    if (argument < 0.0f) {
        const auto bits = std::bit_cast<std::uint32_t>(argument);
        // The top byte is folded into the lower 24 bits: -1.0f is 0xBF800000 and gives 0x8000BF.
        tilstand_ = ((bits & kMaske24) + (bits >> 24)) & kMaske24;
    } else if (argument == 0.0f) {
        return verdi();
    }
    return Rnd();
}

void Slumpgenerator::Randomize(double tall)
{
    const auto hoy = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(tall) >> 32);
    // For 1.0 the upper half is 0x3FF00000, which folds to 0x3FF0; a state of 0x50000 then becomes
    // 0x3FF000.
    const std::uint32_t blandet = ((hoy & 0xFFFF) ^ (hoy >> 16)) & 0xFFFF;
    tilstand_ = (tilstand_ & 0xFF) | (blandet << 8);
}

} // namespace brisna
