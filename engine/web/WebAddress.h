// The one rule for addresses the game may fetch or open outside itself: an absolute http or
// https address with a host, and nothing in it that a handler could read as a second
// argument or a second line. Everything else (file:, javascript:, data:, intent:, relative
// or malformed addresses) is refused.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// "" when url is a web address the game may use; otherwise why it is refused.
std::string CheckWebAddress(std::string_view url);

}  // namespace engine
