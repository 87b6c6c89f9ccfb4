// The promotion service's pictures, drawn when it starts: an animated GIF (a wheel turning on
// a coloured card) and a still PNG (a flag on a coloured card), in the colour given.
#pragma once

#include <string>

namespace promo_service {

struct Colour {
  unsigned char r, g, b;
};

// A looping GIF of `frames` frames, 10 centiseconds each.
std::string MakeAnimatedGif(int width, int height, int frames, Colour card);
std::string MakeStillPng(int width, int height, Colour card);

}  // namespace promo_service
