// The same template's name, for this file alone too.
namespace brisna {
template <typename T> static T Storst(T a, T b) { return a > b ? a : b; }

int BrukIgjen() { return Storst(3, 4); }
} // namespace brisna
