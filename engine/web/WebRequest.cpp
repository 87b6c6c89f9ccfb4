/*
 * Cancels requests from the handle's side and turns a reply body into a texture. A handle and the
 * client serving it share one WebRequestState, so cancelling marks that state and lets go of it
 * instead of calling the client. Decoding moves from cheap tests to the costly one: signature,
 * byte count, picture size, then the pixels.
 */
#include "engine/web/WebRequest.h"

#include <climits>
#include <cstring>

#include <stb_image.h>

namespace engine {

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  // Without this test, Cancel would drop the very request being assigned.
  if (this != &other) {
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

// kNone is static so that the returned reference stays valid when the handle is empty or still
// waiting.
const WebReply& WebRequest::reply() const {
  static const WebReply kNone;
  return isDone() ? state_->reply : kNone;
}

void WebRequest::Cancel() {
  if (!state_) return;
  // Set on the shared state, so a client still holding it can see the flag after this handle has
  // let go.
  state_->cancelled = true;
  state_->callback = nullptr;
  state_.reset();
}

namespace {

bool IsPngOrJpeg(const std::string& bytes) {
  static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const unsigned char kJpeg[] = {0xff, 0xd8, 0xff};
  return (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) ||
         (bytes.size() >= sizeof kJpeg && std::memcmp(bytes.data(), kJpeg, sizeof kJpeg) == 0);
}

TexturePtr Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return nullptr;
}

}  // namespace

TexturePtr WebReply::texture(std::string* why) const {
  // stb reads many more formats; only the two that web pictures come in are let through.
  if (!IsPngOrJpeg(text)) return Refuse(why, "the body is not a PNG or JPEG picture");
  // stb takes the length as an int; a larger size would not survive the cast below.
  if (text.size() > INT_MAX) return Refuse(why, "the picture is too large");
  const auto* bytes = reinterpret_cast<const stbi_uc*>(text.data());
  const int length = static_cast<int>(text.size());
  int width = 0, height = 0, channels = 0;
  // Reads the dimensions without decoding, so a 5000x100 picture is refused before memory is taken
  // for its pixels.
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
    return Refuse(why, std::string("unreadable picture: ") + stbi_failure_reason());
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return Refuse(why, "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                           " is larger than " + std::to_string(kMaxPictureSide) + " a side");
  // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
  // count.
  stbi_uc* rgba = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
  if (!rgba) return Refuse(why, std::string("unreadable picture: ") + stbi_failure_reason());
  auto picture = std::make_shared<Texture>();
  picture->Assign(width, height, rgba);
  picture->repeat = false;
  stbi_image_free(rgba);
  return picture;
}

}  // namespace engine
