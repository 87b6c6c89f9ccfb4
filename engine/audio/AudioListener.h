// The ears of the scene (it sits on the main camera). Sound is heard only while at least one
// listener is enabled on an active object: the race silences everything by switching the
// listener off, and sources keep playing unheard until it is switched back on.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  // Master volume of everything heard, 0..1.
  static float volume;

  // What every voice is multiplied by in the mix: volume, or 0 with no enabled listener.
  static float MixGain();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static int enabledCount_;
};

}  // namespace engine
