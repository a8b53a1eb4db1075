/*
 * Keeps one object, built on first use; a reset assigns into it, so references stay valid.
 */
#include "brisna/core/Tilstand.h"

namespace brisna {

namespace {
BrisnaTilstand& Eneste()
{
    static BrisnaTilstand tilstand;
    return tilstand;
}
} // namespace

BrisnaTilstand& Tilstand()
{
    return Eneste();
}

void TilstandNullstill()
{
    Eneste() = BrisnaTilstand();
}

} // namespace brisna
