#pragma once

#include <QString>
#include <QStringList>

// Brisna's program module: the program's folders, the system test, the command line
// and the register of recent selection lists.
namespace brisna {

// Fixes ResMappe, HlpMappe, DataMappe, FreeImageTemp and the twips per pixel in the
// shared state, from the program folder and the screen.
void ProgramMapperSett();

// The system's name and version: fills OSInfo ("3" so that every "at least" test of the
// program holds, the system's name, the kernel's minor version) and returns the kernel
// version as major.minor.build.
QString FinnOS();
// The same from a kernel release text ("6.1.0-13-amd64").
QString FinnOS(const QString& kjerneversjon);

// The folder the command line names: a leading double quote is dropped, and the last
// character with it only when that is a double quote too.
QString KommandolinjeMappe(const QString& kommandolinje);

// Sets UtvalgMappe to DataMappe + "/Utvalg" and creates it when missing.
void OpprettUtvalgMappen();

// Puts a selection list first among the recent ones: an equal entry goes first, and
// more than 15 drop the oldest.
void SisteUtvalgLeggTil(const QString& sFil);

// Brisna's version as compiled in: "major.minor.revision".
QString Versjon();

} // namespace brisna
