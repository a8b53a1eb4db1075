#pragma once

namespace brisna {

// Fills every opener of Vinduer() from the library that holds its window, as the program
// runs them; the tests fill the same set.
void FyllVinduer();

} // namespace brisna
