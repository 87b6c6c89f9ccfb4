#include "engine/web/WebAddress.h"

#include <cctype>

namespace engine {

namespace {

constexpr std::size_t kMaxAddressLength = 8192;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string CheckWebAddress(std::string_view url) {
  if (url.empty()) return "empty address";
  if (url.size() > kMaxAddressLength) return "address longer than 8192 characters";
  // Spaces and control characters are never part of a well-formed address; a line break
  // would let one address smuggle a second request or argument into a handler.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return "address holds a space or control character";
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || url.find_first_of("/?#") < colon)
    return "not an absolute address";
  const std::string scheme = Lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https")
    return "scheme '" + std::string(url.substr(0, colon)) + "' is not http or https";
  if (url.substr(colon + 1, 2) != "//") return "malformed address";
  const std::size_t rest = colon + 3;
  std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  const std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host.front() == ':') return "address has no host";
  return "";
}

}  // namespace engine
