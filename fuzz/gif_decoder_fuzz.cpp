// The GIF decoder on downloaded bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/web/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::DecodeGif(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
