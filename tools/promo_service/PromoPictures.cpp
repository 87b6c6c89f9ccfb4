/*
 * Draws the pictures in memory and returns them as encoded bytes. The GIF is built from palette
 * indexes that WheelPixel picks for each pixel and frame, with giflib writing into a string
 * through a callback; the PNG is filled as RGBA and encoded by stb in the same manner. Errors from
 * giflib become exceptions.
 */
#include "tools/promo_service/PromoPictures.h"

#include <gif_lib.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace promo_service {

namespace {

constexpr double kPi = 3.14159265358979;

// Palette entries of the GIF.
enum : std::uint8_t { kCard, kDark, kTyre, kRim, kWhite };

// giflib takes a returned count other than size as a failed write. UserData is the string given to
// EGifOpen.
int WriteToString(GifFileType* gif, const GifByteType* data, int size) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
  return size;
}

// A wheel centred in the picture, its five spokes turned by `turn` radians.
std::uint8_t WheelPixel(int x, int y, int width, int height, double turn) {
  const double cx = width / 2.0, cy = height / 2.0;
  const double radius = std::min(width, height) * 0.36;
  const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
  const double d = std::hypot(dx, dy);
  // Outside the wheel, the top and bottom eighths form dark bands: 22 rows each at a height of
  // 180.
  if (d > radius) return (y < height / 8 || y >= height - height / 8) ? kDark : kCard;
  if (d > radius * 0.78) return kTyre;
  if (d < radius * 0.15) return kWhite;
  const double a = std::atan2(dy, dx) - turn;
  // The angle is folded into one spoke gap, 2π/5 or about 1.257. fmod keeps the sign, so the gap
  // is added and fmod taken again: -1 becomes 0.257, which is under 0.28 and so lies on a spoke.
  const double spoke = std::fmod(std::fmod(a, 2 * kPi / 5) + 2 * kPi / 5, 2 * kPi / 5);
  return spoke < 0.28 ? kWhite : kRim;
}

// Closes the GIF before throwing, which frees the encoder; the caller must not use it afterwards.
void Check(int status, GifFileType* gif, const char* what) {
  if (status != GIF_OK) {
    int error = 0;
    EGifCloseFile(gif, &error);
    throw std::runtime_error(std::string("cannot write the promotion GIF: ") + what);
  }
}

}  // namespace

std::string MakeAnimatedGif(int width, int height, int frames, Colour card) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, &WriteToString, &error);
  if (!gif) throw std::runtime_error("cannot start the promotion GIF");
  // The order follows the palette enum, with the card's colour first. Black entries pad the table
  // to 8, as giflib wants a power of two.
  const GifColorType colours[8] = {{card.r, card.g, card.b}, {20, 22, 30}, {35, 35, 38},
                                   {190, 195, 205}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(8, colours);
  EGifSetGifVersion(gif, true);
  const int screen = EGifPutScreenDesc(gif, width, height, 8, 0, map);
  // giflib keeps its own copy of the map. Freeing ours before the check means a throw cannot leak
  // it.
  GifFreeMapObject(map);
  Check(screen, gif, "screen");
  // Loops forever.
  const GifByteType loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  const GifByteType times[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop");
  Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif, "loop");
  Check(EGifPutExtensionBlock(gif, sizeof times, times), gif, "loop");
  Check(EGifPutExtensionTrailer(gif), gif, "loop");

  std::vector<GifPixelType> row(width);
  for (int f = 0; f < frames; ++f) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = 10;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block), gif,
          "frame delay");
    Check(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), gif, "frame");
    // The whole loop turns the wheel by one spoke gap, 72 degrees, so the step from last frame to
    // first looks like any other. With 10 frames each step is 7.2 degrees.
    const double turn = 2 * kPi / 5 * f / frames;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) row[x] = WheelPixel(x, y, width, height, turn);
      Check(EGifPutLine(gif, row.data(), width), gif, "row");
    }
  }
  // Not passed through Check, which would close the file a second time.
  if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("cannot finish the promotion GIF");
  return out;
}

std::string MakeStillPng(int width, int height, Colour card) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      // A chequered flag in the middle of the card.
      const bool flag = x > width / 4 && x < 3 * width / 4 && y > height / 3 && y < 2 * height / 3;
      // Squares of 12 pixels: at (72, 72) the sum 6 + 6 is even and dark, at (84, 72) 7 + 6 is odd
      // and white.
      const bool dark = flag && ((x / 12 + y / 12) % 2 == 0);
      const Colour c = !flag ? card : dark ? Colour{20, 22, 30} : Colour{255, 255, 255};
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

}  // namespace promo_service
