// Plays an animated GIF on a raw image: downloads it from fileName through the engine's web
// client, decodes every frame, and writes the frame due into its texture, looping forever at
// the GIF's own delays (real time, unaffected by the time scale). It reports isReady, and
// calls onReady, once a picture is decoded; a body that is not a playable GIF never does
// (the reason is logged). A raw image shows the player's texture.
//
//   gif->fileName = url; gif->autoPlay = true; gif->onReady = [this] { GifReady(); };
//   gif->Init();
//   rawImage->texture = gif->texture();
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/web/GifDecoder.h"
#include "engine/web/WebRequest.h"

namespace engine {

class GifPlayer : public Component {
 public:
  GifPlayer();

  std::string fileName;  // the address of the GIF
  bool autoPlay = true;  // plays the frames while set; when clear the frame on show stays
  std::function<void()> onReady;

  // Starts downloading fileName. What is already decoded keeps playing until the new picture
  // replaces it; a download in flight is dropped.
  void Init();
  // Decodes bytes at once, as a finished download would.
  void SetGifBytes(std::string_view bytes);

  bool isReady() const { return !animation_.frames.empty(); }
  // The frame on show; the same texture object for the player's whole life.
  const TexturePtr& texture() const { return texture_; }

  void Update() override;

 private:
  void Load(std::string_view bytes, const std::string& source);
  void ShowFrame(int index);

  TexturePtr texture_;
  WebRequest download_;
  GifAnimation animation_;
  int frame_ = 0;
  double shownFor_ = 0.0;       // seconds the frame on show has been up
  long long loadedFrame_ = -1;  // the engine frame in which the picture arrived
};

}  // namespace engine
