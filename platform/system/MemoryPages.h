#pragma once

#include <cstddef>

// On a virtual machine the first touch of each fresh page of memory is dear: it traps into the
// kernel and, where the host keeps page tables of its own for the guest, into the host too. A
// start touches thousands of fresh pages (its heap, its windows' pictures), so the memory it is
// about to fill is made present in one call first, which spares the kernel's trap per page. The
// host's trap still comes at each small page's first touch; a huge page takes it once.

namespace platform {

// Makes the pages of [start, start + length) present and writable without changing what they
// hold; pages already present stay as they are. False when the system cannot do it: the pages
// are then made present by their first touch, as usual.
bool FillPages(const void* start, std::size_t length);

// Grows the heap by at least `bytes` at once and makes those pages present, so that the next
// `bytes` of small allocations find their pages ready. Where the system gives huge pages, the
// reserve is made of them and the next allocations begin there. From then on the heap also
// grows by `bytes` at a time, and keeps up to twice `bytes` and four huge pages free at its top
// rather than handing it back.
void ReserveHeap(std::size_t bytes);

} // namespace platform
