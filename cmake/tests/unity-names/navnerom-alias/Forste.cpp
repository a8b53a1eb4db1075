// Names the file system's namespace `fs`.
#include <filesystem>

namespace fs = std::filesystem;

bool Finnes(const char* sti) { return fs::exists(sti); }
