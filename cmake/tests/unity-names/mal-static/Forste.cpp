// A template of this file alone, declared on one line with its template head.
namespace brisna {
template <typename T> static T Storst(T a, T b) { return a < b ? b : a; }

int Bruk() { return Storst(1, 2); }
} // namespace brisna
