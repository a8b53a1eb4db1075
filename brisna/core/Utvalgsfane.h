#pragma once

#include <QStringList>

namespace brisna {

class iHovedvindu;

// Opens a new numbered selection tab in the main window and fills it with the paths, in their
// order; the list is refreshed once at the end, its columns fitted and the status bar's counts
// brought up to date.
void TilNyUtvalgsfane(iHovedvindu& hoved, const QStringList& stier);

} // namespace brisna
