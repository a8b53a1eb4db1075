#pragma once

namespace platform {

// Qt's own windows (the print and page set-up dialogs, the file dialog, the buttons of its
// message boxes) speak Norwegian: the programs' own Bokmål texts ("qtbase_nb.qm" in Res/) come
// first, Qt's Nynorsk ones for what those lack, English for the rest. Norwegian Bokmål becomes
// the default locale, whatever the system's, so Qt formats numbers and dates in Norwegian and
// names file types in Norwegian. Called in every program once the QApplication exists.
void InstallNorwegianTranslations();

} // namespace platform
