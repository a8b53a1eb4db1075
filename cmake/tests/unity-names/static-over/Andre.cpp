// The same helper's name, for this file alone too.
namespace brisna {
static
int Hjelper(int verdi)
{
    return verdi + 1;
}

int BrukIgjen() { return Hjelper(2); }
} // namespace brisna
