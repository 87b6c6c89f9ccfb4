// The check every address passes before it is fetched or opened.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/web/WebAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::CheckWebAddress(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
