// The second source: clashes with Forste.cpp where a batch puts them together.
#include "Felles.h"

namespace fs = std::filesystem;

namespace brisna {
namespace {
QString Hjelper(const QString& tekst) { return tekst; }
enum Lys { Rod };
enum class Retning2 { Opp, Ned };
using Tall = int;
} // namespace

static int Teller = 1;
constexpr int kBredde = 20;
} // namespace brisna

namespace {
int Verdi() { return 1; }
} // namespace
