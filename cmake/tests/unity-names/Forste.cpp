// The first source of a batch: each name below is also defined by Andre.cpp.
#include "Felles.h"

#define SKRIV(x) x

namespace brisna {
namespace {
int Hjelper(int verdi) { return verdi; }
enum Farge { Rod, Gronn };
enum class Retning { Opp, Ned };
using Tall = int;
bool Lagre() { return true; }
} // namespace

static int Teller = 0;
constexpr int kBredde = 10;
} // namespace brisna

using namespace felles;
