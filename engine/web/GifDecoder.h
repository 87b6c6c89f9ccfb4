// Decodes an animated GIF into full RGBA frames the way browsers show them: each frame drawn
// over what the previous one left (after its disposal: keep, clear to transparent, or restore
// what was there before it), transparent pixels showing what lies below, delays of 0 or 1
// centisecond shown as 10.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GifAnimation {
  struct Frame {
    std::vector<std::uint8_t> rgba;  // width * height * 4, row 0 at the top
    double delay = 0.1;              // seconds this frame stays on screen
  };
  int width = 0;
  int height = 0;
  std::vector<Frame> frames;
};

struct GifDecodeResult {
  GifAnimation animation;
  std::string error;  // why the bytes are not a playable GIF; empty on success
  bool ok() const { return error.empty(); }
};

// Refuses pictures larger than kMaxPictureSide a side and, before decoding any frame,
// animations whose frames would take more than 32 MiB.
GifDecodeResult DecodeGif(std::string_view bytes);

}  // namespace engine
