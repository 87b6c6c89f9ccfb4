/*
 * Awake sets the frame rate and applies the development switches to the stored preferences, then
 * Start slides the title in and starts the music. PlayMenuMusic is a free function that reaches
 * the sound bank through its shared instance, so it needs no menu object, and it does nothing when
 * there is no bank or no audio source.
 */
#include "game/menus/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "game/content/SoundClips.h"
#include "game/state/PlayerSettings.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

namespace {
constexpr int kCars = 8;
constexpr int kLevelsUnlockedBySwitch = 29;  // level 30 stays as it is
}  // namespace

void PlayMenuMusic() {
  SoundBase* bank = SoundBase::Instance;
  AudioSource* source = bank ? bank->audio() : nullptr;
  if (!source || source->isPlaying()) return;
  FillMenuMusic(*bank);
  source->clip = bank->menuMusic;
  source->loop = true;
  source->Play();
}

void MainMenu::Awake() {
  Time::setTargetFrameRate(PlayerSettings::Read().frameCap);  // 60 unless capped at 30
  // Erasing comes before the unlock switches, so with all three set the store ends up holding the
  // unlocks.
  if (deletePrefs) PlayerPrefs::DeleteAll();
  if (unlockAllCars)
    for (int car = 1; car <= kCars; ++car) PlayerPrefs::SetInt(Key(kVehicleStatusPrefix, car), 1);
  if (unlockAllLevels)
    for (int level = 1; level <= kLevelsUnlockedBySwitch; ++level)
      for (int type = kGameTypeRally; type <= kGameTypeSmashAndCrash; ++type)
        PlayerPrefs::SetInt(RankKey(type, level), kRankUnlocked);
}

void MainMenu::Start() {
  if (title) {
    const glm::vec3 at = title->position();
    // The title starts at x = 0 and the tween takes it to half the screen width, for example 640
    // on a screen 1280 wide; its height and depth stay as placed.
    title->setPosition({0.0f, at.y, at.z});
    Tween::MoveTo(&title->gameObject(), {Screen::width() * 0.5f, at.y, at.z}, 3.5f,
                  {.ease = Ease::easeOutElastic});
  }
  PlayMenuMusic();
}

}  // namespace game
