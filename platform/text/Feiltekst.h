#pragma once

#include <QString>

namespace platform {

class VbError;

// The Norwegian text of an error number, as the user reads it in a message or an error log
// ("Ingen tilgang" for 70). The C library's and Qt's English texts never reach the user; a
// number without a text of its own gets "Uventet feil".
QString Feiltekst(int nummer);
QString Feiltekst(const VbError& feil);

} // namespace platform
