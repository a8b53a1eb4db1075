#pragma once

#include "platform/text/Feillogg.h"

#include <QString>

namespace platform {
class VbError;
}

// Brisna's one error logger: every window and engine of Brisna hands the errors it does
// not expect here. It appends one record to "ERROR_Brisna.txt" in the data folder and
// shows one error box; it never fails in turn.
namespace brisna {

// sModul: the window's name ("frmBrisna") or the module's ("modZQFunk"); sProsedyre:
// "General_" + the routine's name, or the handler's name ("Form_Load").
void FeilRegistrer(const QString& sModul, const QString& sProsedyre, qint64 lFeilNr,
                   const QString& sBeskrivelse);
void FeilRegistrer(const QString& sModul, const QString& sProsedyre, const platform::VbError& feil);

// Makes Brisna's log the receiver of why a desktop program was not started (its Exec line
// was refused). The record is written without a box: the file then goes on as one without a
// program, with its own question.
void LoggAvvisteProgrammer();

// From now on each picture whose decoding process died on it is logged, without a box, on the
// window thread: the window that showed it shows what it shows for any picture it cannot read.
void LoggUlesteBilder();

// The log as Brisna writes it: the data folder, the compiled-in version, and the start
// count `Tilpass\AGS` read at the moment of each record.
platform::Feillogg BrisnaFeillogg();

} // namespace brisna
