#pragma once

class QString;
class zqTButton;

namespace brisna {

// The print button's tooltip names the default printer: `tekst` + the printer's name + ")".
// Asking the print system for that name loads its plug-in and libraries and waits on a
// connection to the print server, a good part of a second on some systems. So while the
// button's window has not been shown yet, the tooltip goes up without the name, and
// UtskriftTooltipFullfor adds it once the window is on the screen.
void SettUtskriftTooltip(zqTButton* knapp, const QString& tekst);
void UtskriftTooltipFullfor(zqTButton* knapp);

} // namespace brisna
