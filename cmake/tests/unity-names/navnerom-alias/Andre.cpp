// Names another namespace `fs` where a batch may already have the file system's.
namespace felles::fs {
inline int Storrelse() { return 0; }
} // namespace felles::fs

namespace fs = felles::fs;

int Tom() { return fs::Storrelse(); }
