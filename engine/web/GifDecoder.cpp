/*
 * Turns GIF bytes held in memory into full-canvas RGBA frames with giflib. DecodeGif checks the
 * signature and canvas size, has CountFrames walk the records to bound the memory the frames will
 * take, and only then decodes. Each frame goes through ReadRaster into colour indices and through
 * Draw onto one canvas kept across frames, and a copy of that canvas becomes the output frame. The
 * disposal and rectangle of one frame take effect just before the next is drawn, so frames must be
 * handled in file order.
 */
#include "engine/web/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/web/WebRequest.h"

namespace engine {

namespace {

// A promotion tile's animation is far smaller; the frames are checked against this before
// any is decoded, so a hostile GIF costs no decoding time on the main thread.
constexpr std::size_t kMaxDecodedBytes = std::size_t{32} << 20;

// at never passes bytes.size(), which keeps the subtraction in Read from wrapping.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
};

// giflib's input callback. At the end of the bytes it returns a short count, which giflib reports
// as D_GIF_ERR_READ_FAILED; both record loops rely on that code to recognise a GIF cut short
// between records.
int Read(GifFileType* gif, GifByteType* out, int length) {
  auto& reader = *static_cast<Reader*>(gif->UserData);
  const std::size_t n =
      std::min(static_cast<std::size_t>(std::max(length, 0)), reader.bytes.size() - reader.at);
  std::memcpy(out, reader.bytes.data() + reader.at, n);
  reader.at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

GifDecodeResult Fail(std::string why) {
  GifDecodeResult result;
  result.error = std::move(why);
  return result;
}

// GifErrorString gives null for a code it does not know, and a null must not reach std::string.
std::string GifError(const char* what, int code) {
  const char* text = GifErrorString(code);
  return std::string(what) + ": " + (text ? text : "unknown error");
}

std::string Size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The state for a frame with no graphics control extension. NO_TRANSPARENT_COLOR is negative, so
// it matches no colour index in Draw.
GraphicsControlBlock NoControl() {
  return {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
}

// A frame's rectangle clipped to the canvas.
struct Rect {
  int x0, y0, x1, y1;
};

// A frame may reach past the canvas: with width 100, Left 90 and Width 20 give x0 90 and x1 100. A
// frame wholly outside collapses to an empty rectangle.
Rect Clip(const GifImageDesc& d, int width, int height) {
  return {std::clamp(d.Left, 0, width), std::clamp(d.Top, 0, height),
          std::clamp(d.Left + d.Width, 0, width), std::clamp(d.Top + d.Height, 0, height)};
}

// Reads a frame's colour indices in display order; interlaced frames come in four passes.
bool ReadRaster(GifFileType* gif, std::vector<GifPixelType>& raster) {
  const int w = gif->Image.Width, h = gif->Image.Height;
  raster.assign(static_cast<std::size_t>(w) * h, 0);
  auto line = [&](int y) { return DGifGetLine(gif, &raster[static_cast<std::size_t>(y) * w], w); };
  if (!gif->Image.Interlace) {
    for (int y = 0; y < h; ++y)
      if (line(y) == GIF_ERROR) return false;
    return true;
  }
  // With h = 10 the passes fill rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9, so each
  // row is read once. The stream stores the lines in this order.
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < h; y += kStep[pass])
      if (line(y) == GIF_ERROR) return false;
  return true;
}

// Paints the visible part of a frame over the canvas. Transparent pixels are skipped rather than
// written, so what the canvas already held there stays, alpha included.
void Draw(const std::vector<GifPixelType>& raster, const GifImageDesc& d,
          const ColorMapObject& colours, int transparent, std::vector<std::uint8_t>& canvas,
          int width, int height) {
  const Rect r = Clip(d, width, height);
  for (int y = r.y0; y < r.y1; ++y) {
    const GifPixelType* row = &raster[static_cast<std::size_t>(y - d.Top) * d.Width];
    std::uint8_t* out = &canvas[(static_cast<std::size_t>(y) * width + r.x0) * 4];
    for (int x = r.x0; x < r.x1; ++x, out += 4) {
      const int index = row[x - d.Left];
      // Indices past the colour table show what lies below, as browsers do.
      if (index == transparent || index >= colours.ColorCount) continue;
      const GifColorType& c = colours.Colors[index];
      out[0] = c.Red;
      out[1] = c.Green;
      out[2] = c.Blue;
      out[3] = 255;
    }
  }
}

// Counts the frames without decoding them (their compressed blocks are skipped), or sets
// why the GIF cannot be read. Leniency matches the decoding: a GIF cut after a whole frame
// still counts what came before.
std::size_t CountFrames(std::string_view bytes, std::string& why) {
  // A separate reader and giflib handle, so the caller's own handle stays at its first record.
  Reader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> owned(DGifOpen(&reader, &Read, &error));
  if (!owned) {
    why = GifError("unreadable GIF", error);
    return 0;
  }
  GifFileType* gif = owned.get();
  std::size_t frames = 0;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      if (frames > 0 && gif->Error == D_GIF_ERR_READ_FAILED) return frames;
      why = GifError("broken GIF", gif->Error);
      return 0;
    }
    if (type == TERMINATE_RECORD_TYPE) return frames;
    GifByteType* block = nullptr;
    int code = 0;
    bool ok = true;
    if (type == EXTENSION_RECORD_TYPE) {
      ok = DGifGetExtension(gif, &code, &block) != GIF_ERROR;
      while (ok && block) ok = DGifGetExtensionNext(gif, &block) != GIF_ERROR;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      // Taking the raw code blocks up to the null one leaves the stream at the next record without
      // running the LZW decoder.
      ok = DGifGetImageDesc(gif) != GIF_ERROR && DGifGetCode(gif, &code, &block) != GIF_ERROR;
      while (ok && block) ok = DGifGetCodeNext(gif, &block) != GIF_ERROR;
      ++frames;
    }
    if (!ok) {
      why = GifError("broken GIF", gif->Error);
      return 0;
    }
  }
}

void ClearRect(const Rect& r, std::vector<std::uint8_t>& canvas, int width) {
  for (int y = r.y0; y < r.y1; ++y)
    std::fill_n(&canvas[(static_cast<std::size_t>(y) * width + r.x0) * 4], (r.x1 - r.x0) * 4, 0);
}

}  // namespace

GifDecodeResult DecodeGif(std::string_view bytes) {
  if (bytes.size() < 6 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a"))
    return Fail("not a GIF");
  Reader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> owned(DGifOpen(&reader, &Read, &error));
  if (!owned) return Fail(GifError("unreadable GIF", error));
  GifFileType* gif = owned.get();
  const int width = gif->SWidth, height = gif->SHeight;
  if (width <= 0 || height <= 0) return Fail("GIF with an empty canvas");
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return Fail("GIF of " + Size(width, height) + " is larger than " +
                std::to_string(kMaxPictureSide) + " a side");
  const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 4;
  std::string why;
  const std::size_t frameCount = CountFrames(bytes, why);
  if (!why.empty()) return Fail(why);
  // Dividing the limit avoids a product that could overflow. A 100x100 canvas takes 40000 bytes a
  // frame, so 838 frames pass and 839 are refused.
  if (frameCount > kMaxDecodedBytes / frameBytes)
    return Fail("GIF of " + std::to_string(frameCount) + " frames of " + Size(width, height) +
                " would take more than " + std::to_string(kMaxDecodedBytes >> 20) + " MiB decoded");

  GifDecodeResult result;
  GifAnimation& animation = result.animation;
  animation.width = width;
  animation.height = height;
  std::vector<std::uint8_t> canvas(frameBytes, 0);
  std::vector<std::uint8_t> beforeFrame;  // kept for a frame that restores it when disposed
  std::vector<GifPixelType> raster;
  // A graphics control extension comes before the image it governs, so its values wait here until
  // the next image descriptor uses them.
  GraphicsControlBlock control = NoControl();
  int lastDisposal = DISPOSAL_UNSPECIFIED;
  Rect lastRect{0, 0, 0, 0};

  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      // Many GIFs in the wild stop without their trailer; what came before still plays.
      if (!animation.frames.empty() && gif->Error == D_GIF_ERR_READ_FAILED) break;
      return Fail(GifError("broken GIF", gif->Error));
    }
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return Fail(GifError("broken GIF", gif->Error));
      // block[0] is the length of the data block; its payload starts at block + 1.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        DGifExtensionToGCB(block[0], block + 1, &control);
      while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
          return Fail(GifError("broken GIF", gif->Error));
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail(GifError("broken GIF", gif->Error));
    const GifImageDesc& desc = gif->Image;
    // Checked before ReadRaster allocates Width * Height, since a frame states its own size apart
    // from the canvas size checked above.
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxPictureSide ||
        desc.Height > kMaxPictureSide)
      return Fail("GIF frame of " + Size(desc.Width, desc.Height) + " refused");
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colours) return Fail("GIF frame without a colour table");
    if (!ReadRaster(gif, raster)) return Fail(GifError("broken GIF", gif->Error));

    // The previous frame leaves the canvas as its disposal says before this one is drawn.
    if (lastDisposal == DISPOSE_BACKGROUND) ClearRect(lastRect, canvas, width);
    if (lastDisposal == DISPOSE_PREVIOUS) canvas = beforeFrame;
    // The snapshot must come after the previous frame's disposal and before Draw. If frame A stays
    // and B restores, B's snapshot is the canvas with A on it, which the line above puts back
    // before C is drawn.
    if (control.DisposalMode == DISPOSE_PREVIOUS) beforeFrame = canvas;
    Draw(raster, desc, *colours, control.TransparentColor, canvas, width, height);

    // Browsers show delays of 0 and 1 centisecond as 10.
    const int centiseconds = control.DelayTime <= 1 ? 10 : control.DelayTime;
    // The canvas is copied because later frames keep drawing on it. A delay of 7 becomes 0.07 s,
    // and 0 becomes 0.1 s.
    animation.frames.push_back({canvas, centiseconds / 100.0});
    lastDisposal = control.DisposalMode;
    lastRect = Clip(desc, width, height);
    // Without this reset, a frame lacking its own control extension would inherit this one's
    // delay, transparency and disposal.
    control = NoControl();
  }
  if (animation.frames.empty()) return Fail("GIF without frames");
  return result;
}

}  // namespace engine
