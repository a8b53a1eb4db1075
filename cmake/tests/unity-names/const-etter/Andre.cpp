// The same constant's name, for this file alone too.
namespace brisna {
char const* const kBredde = "20";

const char* Bruk2() { return kBredde; }
} // namespace brisna
