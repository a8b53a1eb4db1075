#pragma once

class zqTButton;

namespace brisna {

// The pictures of the selection tool box's buttons zqbUtvalg(0) to (4). The three that stand
// in the search tool box while a search tab is active ("Tøm", "Lagre", "Skjul sti") show their
// captions alone there, so that the search tool box keeps its rows; back in the selection tool
// box they show their pictures again.
void UtvalgknappBilder(zqTButton* const (&knapper)[5], bool iSokeboksen);

} // namespace brisna
