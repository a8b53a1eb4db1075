#pragma once

#include <QtGlobal>

namespace platform {

// The memory that the pictures one program decodes at the same time may take together, counted
// by what each decode will allocate at its peak (its pixels at their depth, the copies the
// chain from the decoder to the painters holds, the decoder's own buffers). Every decode of an
// outside picture holds a reservation of its cost while it runs, whichever thread or decoding
// process does the work, so many workers side by side stay within the one budget.
class PictureBudget {
public:
    // A share of the budget, given back when its owner lets it go. Moving hands it on.
    class Reservation {
    public:
        Reservation() = default;
        ~Reservation();
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

        // False when the cost was refused: more than the whole budget, or not a cost at all.
        bool granted() const { return bytes_ > 0; }
        explicit operator bool() const { return granted(); }
        qint64 bytes() const { return bytes_; }

    private:
        friend class PictureBudget;
        explicit Reservation(qint64 bytes) : bytes_(bytes) {}
        qint64 bytes_ = 0;
    };

    // Waits until `bytes` are free and holds them. A cost over the whole budget, or of no bytes,
    // is refused at once with a reservation that is not granted.
    static Reservation Reserve(qint64 bytes);
    // The whole budget and what is held of it now.
    static qint64 Capacity();
    static qint64 Held();
};

} // namespace platform
