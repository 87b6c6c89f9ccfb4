/*
 * Turns ids, replies and sizes into the values the tiles and the probe work with, keeping no state
 * of its own. Outgoing values pass through PercentEncode inside PromoRequestUrl, while replies are
 * stripped and filtered before use. A pool from ParseAppIDList is drawn from by taking a random
 * index below PromoPickBound and handing it to TakePromoPick, which shrinks the caller's vector.
 */
#include "game/promo/PromoRules.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// from must not be empty, or the search would never move forward. Replaced text is not scanned
// again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = text.find(from, at)) != std::string_view::npos; at = hit + from.size()) {
    out.append(text.substr(at, hit - at));
    out.append(to);
  }
  out.append(text.substr(at));
  return out;
}

// The cast comes first because isalnum is undefined for negative values; the 0x80 test shuts out
// letters a locale might add.
bool IsAsciiAlnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
}

constexpr std::size_t kMaxAppIDLength = 200;

}  // namespace

std::string EncodeAppID(std::string_view appId) {
  return ReplaceAll(appId, ".", "_DOT_");
}

std::string DecodeAppID(std::string_view appId) {
  return ReplaceAll(appId, "_DOT_", ".");
}

std::string DeviceIDForWire(std::string_view deviceId) {
  std::string out;
  for (char c : deviceId)
    if (IsAsciiAlnum(c)) out += c;
  return out;
}

std::string RemoveChars(std::string_view text, std::string_view chars) {
  std::string out;
  for (char c : text)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : value) {
    if (IsAsciiAlnum(c) || c == '_') {
      out += c;
    } else {
      // Unsigned, so the shift yields 0..15: a space, 0x20, becomes "%20".
      const auto u = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string PromoRequestUrl(std::string_view base, std::string_view path,
                            const std::vector<std::pair<std::string, std::string>>& query) {
  std::string url(base);
  url += path;
  char separator = '?';
  for (const auto& [name, value] : query) {
    url += separator;
    url += name;
    url += '=';
    url += PercentEncode(value);
    separator = '&';
  }
  return url;
}

std::vector<std::string> ParseAppIDList(std::string_view body) {
  const std::string text = RemoveChars(body, "\"[]");
  std::vector<std::string> pool;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    pool.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  // Runs before the trimming, so an entry of a space and a line feed is not dropped but ends up
  // empty.
  std::erase(pool, std::string("\n"));
  // Entries keep to what an app id is made of; a garbage reply leaves none.
  for (std::string& id : pool) {
    const std::size_t first = id.find_first_not_of(" \t\r\n");
    id = first == std::string::npos ? "" : id.substr(first, id.find_last_not_of(" \t\r\n") - first + 1);
  }
  // Empty entries pass, since all_of holds for an empty range.
  std::erase_if(pool, [](const std::string& id) {
    return id.size() > kMaxAppIDLength || !std::all_of(id.begin(), id.end(), [](char c) {
      return IsAsciiAlnum(c) || c == '.' || c == '_' || c == '-';
    });
  });
  return pool;
}

int PromoPickBound(int count) {
  // Five entries give 4, so indexes 0..3; one entry or none gives 1, so index 0.
  return std::max(1, count - 1);
}

std::string TakePromoPick(std::vector<std::string>& pool, int index) {
  // at() throws for an empty pool or an index out of range, before anything is erased.
  std::string picked = pool.at(static_cast<std::size_t>(index));
  if (pool.size() >= 2) pool.erase(pool.begin() + index);
  return picked;
}

bool IsPortraitReply(std::string_view body) {
  return StripQuotes(body) == "Portrait";
}

bool IsGifAddress(std::string_view url) {
  return url.find("gif") != std::string_view::npos;
}

// For a 300 x 150 slot w1 is 200 and h1 is 100: the landscape background is 330 x 135 at y -2, the
// portrait one 240 x 184.5 at y -3. Both offsets come from h1.
TileLayout LayOutTile(float w, float h) {
  const float w1 = w - w / 3.0f;
  const float h1 = h - h / 3.0f;
  TileLayout layout;
  layout.frame = layout.tile = {w, h};
  layout.portraitButton = layout.portraitImage = {w1, h};
  layout.landscapeButton = layout.landscapeImage = {w, h1};
  layout.landscapeBackground = {1.1f * w, 1.35f * h1};
  layout.portraitBackground = {1.2f * w1, 1.23f * h};
  layout.landscapeBackgroundAt = {0.0f, -0.25f * (1.08f * h1 - h1)};
  layout.portraitBackgroundAt = {0.0f, -0.25f * (1.12f * h1 - h1)};
  return layout;
}

std::string ProbeText(int status, std::string_view body) {
  if (status < 200 || status > 298) return "";
  // Always 80 long, even for an empty body, so an empty result means a refused status.
  std::string block(kProbeBlock, '\0');
  std::copy_n(body.begin(), std::min(body.size(), kProbeBlock), block.begin());
  return block;
}

bool ProbeSaysConnected(std::string_view text, std::string_view pageType) {
  if (text.empty()) return false;
  return text.find(pageType) != std::string_view::npos;
}

}  // namespace game
