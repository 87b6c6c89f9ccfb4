#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

float AudioListener::volume = 1.0f;
int AudioListener::enabledCount_ = 0;

float AudioListener::MixGain() {
  return enabledCount_ > 0 ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

// The world pairs every OnEnable with an OnDisable (destruction included), so the count
// stays exact.
void AudioListener::OnEnable() {
  ++enabledCount_;
}
void AudioListener::OnDisable() {
  --enabledCount_;
}

}  // namespace engine
