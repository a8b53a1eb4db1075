#pragma once

#include <cstdint>

namespace brisna {

// The 24-bit linear congruential generator the password cipher draws its stream from.
// Stored passwords can only be read back by a stream that is the same value for value, so
// every step is done in exact integer arithmetic and every single-precision value is made
// by explicit rounding, never left to the compiler.
class Slumpgenerator {
public:
    // The next value in [0, 1): one step.
    float Rnd();
    // With a negative argument: reseed from its bit pattern, then one step. With 0: the
    // present value without a step. With a positive argument: one step.
    float Rnd(float argument);
    // Mixes a number into the middle 16 bits of the state; the low 8 bits stay.
    void Randomize(double tall);

    std::uint32_t tilstand() const { return tilstand_; }

private:
    float verdi() const;
    void steg();

    std::uint32_t tilstand_ = 0x50000;
};

} // namespace brisna
