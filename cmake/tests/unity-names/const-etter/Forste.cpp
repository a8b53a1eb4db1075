// A constant of this file alone, its qualifier after the type.
namespace brisna {
int const kBredde = 10;

int Bruk() { return kBredde; }
} // namespace brisna
