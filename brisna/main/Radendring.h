#pragma once

#include <functional>

class zqFileList;

namespace brisna {

// Runs `tell` after every change of the list's rows, whoever made it (the host's commands or
// the list's own watch, which adds and removes rows by itself); changes that come together,
// in one turn of the event loop, run it once.
void VedRadendring(zqFileList* liste, const std::function<void()>& tell);

} // namespace brisna
