#pragma once

#include <QCollator>

namespace platform {

// Texts in the order a Norwegian reader gives them (æ, ø and å after z), without regard to
// case. For the window's thread: a collator sets itself up at its first comparison, so one
// instance is not shared between threads.
const QCollator& NorwegianOrder();

// Once per program: sets the collation's tables up on a thread of its own, at the lowest
// priority, so that the first comparison on the window's thread finds them made instead of
// loading them (about 2 ms at a start). Nothing waits for it but the program's end, so it
// takes a processor only when nothing else wants one.
void PrepareNorwegianOrder();

} // namespace platform
