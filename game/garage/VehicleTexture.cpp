/*
 * Applies the stored paint, tyre set and game type to the car once, in Awake, so later changes to
 * them are not picked up. The paint lookup only replaces normaTexture; the body material gets its
 * picture afterwards, when the game type has chosen between that and copTexture.
 */
#include "game/garage/VehicleTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {

// Turns the blade rotors about their axles for good; a long tween keeps the restart (a frame
// without a step) rare.
void Spin(GameObject* rotor) {
  // 40 turns at 0.12 s make one tween of 4.8 s; whole turns end at the starting angle, so the
  // restart does not jump.
  constexpr float kTurns = 40.0f;
  constexpr float kSecondsPerTurn = 0.12f;
  Tween::RotateBy(rotor, {360.0f * kTurns, 0.0f, 0.0f}, kTurns * kSecondsPerTurn,
                  {.onComplete = [rotor] { Spin(rotor); }});
}

}  // namespace

void VehicleTexture::Awake() {
  if (number > 0) {
    const int paint = PlayerPrefs::GetInt(Key(kSelectedColourPrefix, number), kSelectedColourDefault);
    // A number outside the list keeps the normaTexture already set; paint 3 takes textures[2].
    if (paint >= 1 && paint <= static_cast<int>(textures.size())) normaTexture = textures[paint - 1];
    const int tyre = PlayerPrefs::GetInt(Key(kSelectedTyrePrefix, number), kSelectedTyreDefault);
    if (wheels && tyre >= 1 && tyre <= static_cast<int>(tyres.size()))
      for (MeshRenderer* r : wheels->gameObject().GetComponentsInChildren<MeshRenderer>(true))
        r->material = tyres[tyre - 1];
  }
  const int gameType = PlayerPrefs::GetInt(kGameType);
  const bool police = gameType == kGameTypeCopPursuit;
  const bool smash = gameType == kGameTypeSmashAndCrash;
  if (mat) mat->mainTexture = police ? copTexture : normaTexture;
  // The siren is only switched off here; in Cop Pursuit it keeps the state it came with.
  if (siren && !police) siren->SetActive(false);
  if (blades) {
    blades->SetActive(smash);
    if (smash)
      for (Transform* rotor : blades->transform().children()) Spin(&rotor->gameObject());
  }
}

}  // namespace game
