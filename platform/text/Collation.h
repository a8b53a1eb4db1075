#pragma once

#include <QCollator>

namespace platform {

// Texts in the order a Norwegian reader gives them (æ, ø and å after z), without regard to
// case. For the window's thread: a collator sets itself up at its first comparison, so one
// instance is not shared between threads.
const QCollator& NorwegianOrder();

} // namespace platform
