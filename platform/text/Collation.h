#pragma once

#include "platform/system/BackgroundWork.h"

#include <QCollator>

namespace platform {

// Texts in the order a Norwegian reader gives them (æ, ø and å after z), without regard to
// case. For the window's thread: a collator sets itself up at its first comparison, so one
// instance is not shared between threads.
const QCollator& NorwegianOrder();

// Sets the collation's tables up on a thread of its own, at the lowest priority: the first
// comparison on the window's thread then finds them made instead of loading them (about 2 ms
// at a start). Nothing waits for it, so it takes a processor only when nothing else wants one.
BackgroundWork PrepareNorwegianOrder();

} // namespace platform
