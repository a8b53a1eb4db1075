/*
 * Hands its callers one shared table of window openers, built on first use.
 */
#include "brisna/core/Vinduer.h"

namespace brisna {

BrisnaVinduer& Vinduer()
{
    static BrisnaVinduer vinduer;
    return vinduer;
}

} // namespace brisna
