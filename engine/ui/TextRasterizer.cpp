/*
 * Opens fonts on demand through SDL_ttf, measures lines with them and renders lines into cached
 * textures. A request goes from style and pixel size to a font, and from there to the font file's
 * bytes, each step remembered on first use, failures included. MeasureText combines this with
 * BreakLines to produce the pixel sizes a layout needs, and AddTextQuads later fetches the line
 * textures and puts them on a mesh. Both use the shared rasterizer, so they must be given the same
 * pixel size and style for the glyphs to match the measured layout.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/FontLocator.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 1024;
}

struct TextRasterizer::Impl {
  bool initTried = false;
  bool initOk = false;
  // The file of each style stays in memory for the fonts opened from it.
  std::map<FontStyle, std::vector<char>> files;
  std::map<std::pair<FontStyle, int>, TTF_Font*> fonts;

  struct Entry {
    TexturePtr texture;
    std::list<std::string>::iterator age;
  };
  std::list<std::string> ages;  // most recently used first
  // Each entry holds the position of its key in ages, so the list and the map must gain and lose
  // keys together.
  std::unordered_map<std::string, Entry> cache;

  // Order matters: fonts close before the library quits, and the file bytes they read from are
  // members, destroyed after this body has run.
  ~Impl() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (initOk) TTF_Quit();
  }

  // The first outcome is kept, so a failed start is logged once and not retried for each line of
  // text.
  bool Init() {
    if (initTried) return initOk;
    initTried = true;
    initOk = TTF_WasInit() || TTF_Init() == 0;
    if (!initOk)
      Log("ui: the font library does not start (", TTF_GetError(), "); no text is drawn");
    return initOk;
  }

  const std::vector<char>& File(FontStyle style) {
    auto it = files.find(style);
    if (it != files.end()) return it->second;
    std::vector<char> bytes;
    const std::string path = FontLocator::Find(style);
    if (!path.empty()) {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (bytes.empty()) Log("ui: cannot read the font file ", path);
    }
    // Stored even when empty, so a missing or unreadable file is looked up once per style. Map
    // elements do not move when others are added, which keeps the bytes in place for the open
    // fonts.
    return files.emplace(style, std::move(bytes)).first->second;
  }

  TTF_Font* Font(FontStyle style, int pixelSize) {
    if (!Init()) return nullptr;
    // Clamped before the key is built, so sizes 1024 and 2000 share one font.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::vector<char>& bytes = File(style);
    if (!bytes.empty()) {
      // The 1 makes SDL_ttf close the stream together with the font. The stream does not copy the
      // bytes, so the vector must outlive the font and stay unchanged.
      font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                            pixelSize);
      if (!font) Log("ui: cannot open the font at size ", pixelSize, ": ", TTF_GetError());
    }
    // A null font is stored too, so a failed size is not opened and logged again.
    fonts.emplace(key, font);
    return font;
  }
};

TextRasterizer& TextRasterizer::Shared() {
  static TextRasterizer rasterizer;
  return rasterizer;
}

TextRasterizer::TextRasterizer() : impl_(std::make_unique<Impl>()) {}
TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::HasFont(FontStyle style) {
  return impl_->Font(style, 16) != nullptr;
}

float TextRasterizer::MeasureWidth(std::string_view line, int pixelSize, FontStyle style) {
  if (line.empty()) return 0.0f;
  TTF_Font* font = impl_->Font(style, pixelSize);
  if (!font) return 0.0f;
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view into a longer text does not provide.
  if (TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

float TextRasterizer::LineHeight(int pixelSize, FontStyle style) {
  TTF_Font* font = impl_->Font(style, pixelSize);
  return static_cast<float>(font ? TTF_FontLineSkip(font) : std::max(pixelSize, 1));
}

TexturePtr TextRasterizer::RenderLine(const std::string& line, int pixelSize, FontStyle style) {
  if (line.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The style letter ends the digits, so keys stay distinct: "4" at size 2 gives "2n4", while an
  // "n" at size 24 gives "24nn".
  std::string key = std::to_string(pixelSize);
  key += style == FontStyle::Bold ? 'b' : 'n';
  key += line;
  Impl& m = *impl_;
  if (auto it = m.cache.find(key); it != m.cache.end()) {
    // splice moves the node to the front without invalidating the iterator held in the entry.
    m.ages.splice(m.ages.begin(), m.ages, it->second.age);
    return it->second.texture;
  }
  TTF_Font* font = m.Font(style, pixelSize);
  if (!font) return nullptr;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
  std::vector<std::uint8_t>& pixels = texture->mutablePixels();
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  // Copied row by row because the surface's pitch may include padding, while the texture's rows
  // are packed at width * 4 bytes.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[y * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                row);
  SDL_FreeSurface(rgba);
  texture->name = "text:" + line;
  texture->repeat = false;
  texture->mipmaps = false;

  // The list takes its copy of the key before the map moves the original away.
  m.ages.push_front(key);
  m.cache.emplace(std::move(key), Impl::Entry{texture, m.ages.begin()});
  if (m.cache.size() > kCacheCapacity) {
    // The map entry goes first, since the key used to find it lives in the list node removed next.
    // Holders of the evicted texture keep it alive through their own pointers.
    m.cache.erase(m.ages.back());
    m.ages.pop_back();
  }
  return texture;
}

std::size_t TextRasterizer::cachedLineCount() const {
  return impl_->cache.size();
}

MeasuredText MeasureText(const std::string& text, int pixelSize, FontStyle style, float wrapWidth,
                         float lineSpacing) {
  TextRasterizer& r = TextRasterizer::Shared();
  const MeasureFn measure = [&](std::string_view s) { return r.MeasureWidth(s, pixelSize, style); };
  MeasuredText m;
  m.lines = BreakLines(text, wrapWidth, measure);
  // Measured again line by line, so widths matches lines index for index; an empty line adds a
  // width of 0.
  for (const std::string& line : m.lines) m.widths.push_back(measure(line));
  m.lineHeight = r.LineHeight(pixelSize, style) * lineSpacing;
  return m;
}

void AddTextQuads(UiMesh& mesh, const std::vector<std::string>& lines,
                  const std::vector<Rect>& rects, int pixelSize, FontStyle style, float scale,
                  glm::vec4 color) {
  TextRasterizer& r = TextRasterizer::Shared();
  for (size_t i = 0; i < lines.size() && i < rects.size(); ++i) {
    TexturePtr glyphs = r.RenderLine(lines[i], pixelSize, style);
    // An empty line has no texture, but its rectangle was already reserved, so the lines after it
    // keep their places.
    if (!glyphs) continue;
    const float w = static_cast<float>(glyphs->width()) / scale;
    const float h = static_cast<float>(glyphs->height()) / scale;
    // The quad takes the texture's size, not the rectangle's, and hangs from the rectangle's top:
    // 48 pixels at scale 2 is 24 units high. Texture row 0 is the top, so the lower left corner
    // gets v = 1.
    mesh.AddQuad(glyphs, {rects[i].x, rects[i].yMax() - h, w, h}, {0.0f, 1.0f}, {1.0f, 0.0f},
                 color);
  }
}

}  // namespace engine
