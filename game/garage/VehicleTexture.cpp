#include "game/garage/VehicleTexture.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {

// Turns the blade rotors about their axles for good; a long tween keeps the restart (a frame
// without a step) rare.
void Spin(GameObject* rotor) {
  constexpr float kTurns = 40.0f;
  constexpr float kSecondsPerTurn = 0.12f;
  Tween::RotateBy(rotor, {360.0f * kTurns, 0.0f, 0.0f}, kTurns * kSecondsPerTurn,
                  {.onComplete = [rotor] { Spin(rotor); }});
}

}  // namespace

void VehicleTexture::Awake() {
  const int gameType = PlayerPrefs::GetInt(kGameType);
  const bool police = gameType == kGameTypeCopPursuit;
  const bool smash = gameType == kGameTypeSmashAndCrash;
  if (mat) mat->mainTexture = police ? copTexture : normaTexture;
  if (siren && !police) siren->SetActive(false);
  if (blades) {
    blades->SetActive(smash);
    if (smash)
      for (Transform* rotor : blades->transform().children()) Spin(&rotor->gameObject());
  }
}

}  // namespace game
