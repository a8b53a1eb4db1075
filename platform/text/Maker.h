#pragma once

namespace platform {

// Where the programs send their users: the error box's and the about menus' support
// address, and the about menus' home page.
inline constexpr char16_t SupportAddress[] = u"support@brisna.example";
inline constexpr char16_t HomePage[] = u"https://www.brisna.example/";

} // namespace platform
