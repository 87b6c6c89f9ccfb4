// The arithmetic and parsing of the promotion tiles, kept apart from the objects that use it:
// how ids go on the wire, how request addresses are built, how the service's text replies are
// read, which promoted game a tile picks from the shared pool, how a tile is sized, and how
// the connectivity probe reads its page.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// Tiles that wait off screen stand here (world position, far outside every screen).
inline constexpr glm::vec3 kPromoFarAway{3453.0f, 3453.0f, 3455.0f};
// The promotion canvas holds exactly this many frames; ShowAdNumber counts round them.
inline constexpr int kPromoFrameCount = 3;
// A tile that is not shown-ready when its turn comes is tried again this much later, with a
// fresh download.
inline constexpr double kPromoRetrySeconds = 1.0;

// An app id as the service wants it: every "." written "_DOT_".
std::string EncodeAppID(std::string_view appId);
// An app id as a store address wants it: every "_DOT_" written ".".
std::string DecodeAppID(std::string_view appId);
// The device id on the wire: letters and digits only.
std::string DeviceIDForWire(std::string_view deviceId);
// text without any of the given characters.
std::string RemoveChars(std::string_view text, std::string_view chars);
inline std::string StripQuotes(std::string_view text) { return RemoveChars(text, "\""); }

// A query value with letters, digits and "_" kept and every other byte written %XX, so no
// value from a reply or the device can change which request is made.
std::string PercentEncode(std::string_view value);
// base + path + "?" + name=value pairs joined by "&", each value percent-encoded.
std::string PromoRequestUrl(std::string_view base, std::string_view path,
                            const std::vector<std::pair<std::string, std::string>>& query);

// The list of promoted app ids in a list reply: quotes and brackets removed, split at each
// ",", entries that are exactly a line feed dropped, spaces around entries trimmed, and
// entries that cannot be an app id (other characters than letters, digits, ".", "_", "-",
// or over 200 of them) dropped. An empty reply is one empty entry.
std::vector<std::string> ParseAppIDList(std::string_view body);

// Upper bound (excluded) of the random index a tile draws from a pool of `count` entries:
// the last entry is never picked while two or more remain.
int PromoPickBound(int count);
// Takes the entry at index from the pool: removed unless it is the last one left.
std::string TakePromoPick(std::vector<std::string>& pool, int index);

// The orientation reply names a portrait picture.
bool IsPortraitReply(std::string_view body);
// Picture addresses that hold "gif" anywhere go to the GIF player.
bool IsGifAddress(std::string_view url);

// Sizes of a tile's pieces drawn in a w x h slot, and where its two backgrounds sit.
struct TileLayout {
  glm::vec2 frame, tile, portraitButton, landscapeButton;
  glm::vec2 portraitImage, landscapeImage, landscapeBackground, portraitBackground;
  glm::vec2 landscapeBackgroundAt, portraitBackgroundAt;
};
TileLayout LayOutTile(float w, float h);
// The portrait and landscape shapes a tile takes in its parent's w x h.
inline glm::vec2 PortraitShape(glm::vec2 parent) { return {parent.x - parent.x / 3.0f, parent.y}; }
inline glm::vec2 LandscapeShape(glm::vec2 parent) { return {parent.x, parent.y - parent.y / 3.0f}; }

inline int NextShowAdNumber(int n) { return (n + 1) % kPromoFrameCount; }

// The probe reads one block of this many characters of the page.
inline constexpr std::size_t kProbeBlock = 80;
// What the probe keeps of a page: for a status of 200..298, the first block of the body with
// its unfilled places left as zero characters; nothing for any other status.
std::string ProbeText(int status, std::string_view body);
// Connected when the probe text holds the page type the probe page declares.
bool ProbeSaysConnected(std::string_view text, std::string_view pageType);

}  // namespace game
