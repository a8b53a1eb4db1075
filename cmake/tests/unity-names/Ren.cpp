// A source whose names clash with neither of the others'.

namespace fs = std::filesystem;
namespace brisna {
namespace {
enum class Side { Venstre, Hoyre };
using Tall = int;
int EgenHjelper() { return 2; }
} // namespace
inline constexpr int kDelt = 3;
} // namespace brisna
