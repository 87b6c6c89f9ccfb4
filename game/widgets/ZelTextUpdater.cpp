/*
 * Keeps one Text showing one value of the running race. On each update the speed and the race time
 * must first get past throttle; then currentText builds the string, which is written if it differs
 * from the one shown. Start records the resting scale that the nitro pop returns to, and adapts
 * the read-out to the Cop Pursuit and Smash & Crash modes.
 */
#include "game/widgets/ZelTextUpdater.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/Gradient.h"

namespace game {

using namespace engine;

void ZelTextUpdater::Start() {
  text_ = GetComponent<Text>();
  ActualScale = transform().localScale;
  GamePlay* race = GamePlay::agent;
  if (!race) return;
  if (race->gameType == kGameTypeCopPursuit) {
    if (number == kRank || number == kLaps) gameObject().SetActive(false);
    // The shift is 40 units of a 768-high layout: on a screen 1536 high it is 1536 × 40 / 768 =
    // 80.
    if (number == kRaceTime)
      transform().setPosition(transform().position() +
                              glm::vec3(0.0f, Screen::height() * 40.0f / 768.0f, 0.0f));
  }
  if (race->gameType == kGameTypeSmashAndCrash) {
    if (number == kRank) gameObject().SetActive(false);
    if (number == kLaps) StartRoutine(tintSmashCounter());
  }
}

Routine ZelTextUpdater::tintSmashCounter() {
  co_await Wait(0.01);
  if (auto* gradient = GetComponent<Gradient>()) gradient->setEnabled(false);
  if (auto* gradient = GetComponent<VerticalGradientEffect>()) gradient->setEnabled(false);
  if (auto* outline = GetComponent<Outline>()) outline->effectColor = {0, 0, 0, 1};
  GamePlay* race = GamePlay::agent;
  if (!text_ || !race) co_return;
  const int colour = race->targetColor;
  // targetColor counts from 1: 3 picks colors[2], while 0 or a number past the end leaves the
  // text's colour as it was.
  if (colour >= 1 && colour <= static_cast<int>(race->colors.size()))
    text_->color = race->colors[colour - 1];
}

bool ZelTextUpdater::throttle(float interval) {
  updateInterval = interval;
  const double now = Time::realtimeSinceStartup();
  // After a refresh at 10.00 with interval 0.05, a call at 10.04 is refused; one at 10.06 passes
  // and starts the next interval.
  if (!(lastInterval + updateInterval < now)) return false;
  lastInterval = now;
  return true;
}

std::string ZelTextUpdater::currentText() {
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  if (!race) return {};
  const int type = race->gameType;
  switch (number) {
    case kDistance:
      return car ? stringIn00xFormat(static_cast<int>(car->distance)) + " Units" : "";
    case kRank:
      return car ? std::to_string(car->rank) : "";
    case kLaps:
      if (type == kGameTypeSmashAndCrash)
        return std::to_string(race->totalDestroyed) + "/" + std::to_string(race->toBeDestroyed);
      return car ? "LAP: " + std::to_string(car->lap) + "/" + std::to_string(race->totalLaps) : "";
    case kRankSuffix:
      return car ? OrdinalSuffix(car->rank) : "";
    case kSpeed:
      return car ? std::to_string(SpeedReadout(car->speed.z)) : "";
    case kRaceTime:
      return RaceTimeText(race->gameTime);
    case kNitroCount:
      return std::to_string(race->nitroCount);
    case kFieldSize:
      // The player counts too: 5 opponents give "/6".
      return "/" + std::to_string(race->totalOpponents + 1);
    case kResultCaption:
      return type == kGameTypeCopPursuit      ? "takedowns"
             : type == kGameTypeSmashAndCrash ? "smashes"
                                              : "position";
    case kSavedCaption:
      return type == kGameTypeCopPursuit || type == kGameTypeSmashAndCrash ? "saved time"
                                                                           : "saved fuel";
    default:
      return {};
  }
}

void ZelTextUpdater::Update() {
  if (!text_ || !GamePlay::agent) return;
  if (number == kSpeed && !throttle(kSpeedInterval)) return;
  if (number == kRaceTime && !throttle(kTimeInterval)) return;
  const std::string value = currentText();
  if (number == kNitroCount) {
    const int count = GamePlay::agent->nitroCount;
    // The initial -1 means no count seen yet, so the first one is recorded without a pop; later a
    // change either way pops.
    if (shownNitro_ >= 0 && count != shownNitro_) scaleEffect(1.5f);
    shownNitro_ = count;
  }
  // An empty value leaves the last text in place, for instance while there is no player car.
  if (value.empty() || text_->text == value) return;
  text_->text = value;
}

void ZelTextUpdater::scaleEffect(float factor) {
  // The tween can outlast this component, so the callback tests a Ref instead of using a bare
  // this.
  Ref<ZelTextUpdater> self(this);
  Tween::ScaleTo(&gameObject(), ActualScale * factor, 0.1f,
                 {.ease = Ease::easeInSine, .onComplete = [self] {
                    if (self) self->scaleActual();
                  }});
}

void ZelTextUpdater::scaleActual() {
  // Ends the growing tween first, so that two tweens don't drive the same scale.
  Tween::Stop(&gameObject());
  Tween::ScaleTo(&gameObject(), ActualScale, 0.1f, {.ease = Ease::easeOutBack});
}

}  // namespace game
