#pragma once

namespace platform {

// Shows the busy pointer for as long as it lives, and the pointer as it was again however
// the work ends.
class Timeglass {
public:
    Timeglass();
    ~Timeglass();
    Timeglass(const Timeglass&) = delete;
    Timeglass& operator=(const Timeglass&) = delete;
};

} // namespace platform
