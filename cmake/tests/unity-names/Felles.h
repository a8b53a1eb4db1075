#pragma once

namespace felles {
int Verdi();
} // namespace felles

namespace brisna {
void Lagre();
} // namespace brisna
