// The input script parser (--script) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
