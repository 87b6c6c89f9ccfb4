#include "engine/web/GifPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/web/WebClient.h"

namespace engine {

GifPlayer::GifPlayer() : texture_(std::make_shared<Texture>()) {
  texture_->name = "gif";
  texture_->repeat = false;
}

void GifPlayer::Init() {
  if (fileName.empty()) {
    Log("gif: no address to load");
    return;
  }
  // The callback dies with download_, which dies with this component.
  download_ = Web::Get(fileName, [this, url = fileName](const WebReply& reply) {
    if (!reply.ok()) {
      Log("gif: download of ", url, " failed: ", reply.error);
      return;
    }
    Load(reply.text, url);
  });
}

void GifPlayer::SetGifBytes(std::string_view bytes) {
  Load(bytes, "GIF from memory");
}

void GifPlayer::Load(std::string_view bytes, const std::string& source) {
  GifDecodeResult decoded = DecodeGif(bytes);
  if (!decoded.ok()) {
    Log("gif: ", source, " is not a playable GIF: ", decoded.error);
    return;
  }
  animation_ = std::move(decoded.animation);
  Log("gif: ", source, " ready, ", animation_.width, "x", animation_.height, ", ",
      animation_.frames.size(), " frames");
  shownFor_ = 0.0;
  loadedFrame_ = Engine::Get().clock.frameCount;
  ShowFrame(0);
  if (onReady) onReady();
}

void GifPlayer::ShowFrame(int index) {
  frame_ = index;
  texture_->Assign(animation_.width, animation_.height, animation_.frames[index].rgba.data());
}

void GifPlayer::Update() {
  const int count = static_cast<int>(animation_.frames.size());
  if (!autoPlay || count < 2) return;
  // The time before the picture arrived does not count against its first frame.
  const Clock& clock = Engine::Get().clock;
  if (clock.frameCount == loadedFrame_) return;
  shownFor_ += clock.unscaledDeltaTime;
  int next = frame_;
  // Every delay is at least 0.02 s, so a long frame skips a bounded number of frames.
  while (shownFor_ + 1e-9 >= animation_.frames[next].delay) {
    shownFor_ -= animation_.frames[next].delay;
    next = (next + 1) % count;
  }
  if (next != frame_) ShowFrame(next);
}

}  // namespace engine
