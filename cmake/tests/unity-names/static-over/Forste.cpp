// A helper of this file alone, its return type on the line before its name.
namespace brisna {
static int
Hjelper(int verdi)
{
    return verdi;
}

int Bruk() { return Hjelper(1); }
} // namespace brisna
