#pragma once

#include <cstddef>

// On a virtual machine the first touch of each fresh page of memory traps into the kernel on
// its own, and that trap is dear: several times what the kernel takes to fill the same page
// when asked for many pages in one call. A start touches thousands of fresh pages (its heap,
// its windows' pictures), so the memory it is about to fill is made present in one call first.

namespace platform {

// Makes the pages of [start, start + length) present and writable without changing what they
// hold; pages already present stay as they are. False when the system cannot do it: the pages
// are then made present by their first touch, as usual.
bool FillPages(const void* start, std::size_t length);

// Grows the heap by at least `bytes` at once and makes those pages present, so that the next
// `bytes` of small allocations find their pages ready. From then on the heap also grows by
// `bytes` at a time and keeps up to twice that free at its top rather than handing it back.
void ReserveHeap(std::size_t bytes);

} // namespace platform
