/*
 * Runs the results screen: it stores the player's progress, shows a badge for the first three
 * places, counts the score up box by box and pays it out as coins. Start rates the race and saves
 * rank and unlocks at once; Update fades the background and then starts the badge or, from rank 4
 * on, the statistics. animationFlag orders it all, from kFadingIn through kBadgeShown and
 * kStatisticsRunning to kDone, and decides what the next button does. A timer started in Start
 * makes the same call as that button, so the screen moves on from the badge by itself.
 */
#include "game/results/RaceCompletedStats.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/JCBridge.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/race/GamePlay.h"
#include "game/results/ResultsRules.h"
#include "game/state/PrefKeys.h"
#include "game/state/SoundBase.h"

namespace game {

using namespace engine;

RaceCompletedStats* RaceCompletedStats::agent = nullptr;

namespace {

// How far below its resting place a button starts its rise.
constexpr float kButtonRise = 300.0f;

// Null is accepted here and in SetText, so callers can pass scene references that were left
// unassigned.
void Show(Transform* t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}

void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

// Stops the bank's music (race or menu) and clears a mute left by a pause.
void StopBankMusic() {
  SoundBase* bank = SoundBase::Instance;
  AudioSource* source = bank ? bank->audio() : nullptr;
  if (source && source->isPlaying()) {
    source->mute = false;
    source->Stop();
  }
}

}  // namespace

bool RaceCompletedStats::animating() {
  // Relies on the order of the flag's values: those after kFadingIn must be greater than it.
  // Without a results screen the answer is false.
  return agent && agent->animationFlag > kFadingIn;
}

void RaceCompletedStats::Awake() {
  agentSlot_.Claim(this);
}

// Takes a copy of the race's figures, so the counting works on fixed numbers. Without a race
// controller those fields keep their defaults. Start must have run, since it sets gameType_, rank
// and positionScores.
RaceFigures RaceCompletedStats::figures() const {
  RaceFigures f;
  f.gameType = gameType_;
  f.rank = rank;
  if (GamePlay* race = GamePlay::agent) {
    f.coinsCollected = race->coinsCollected;
    f.totalCoins = race->totalCoins;
    f.fuel = race->fuel;
    f.gameTime = race->gameTime;
    f.opponentsTakenDown = race->opponentsTakenDown;
    f.totalDestroyed = race->totalDestroyed;
  }
  for (int i = 0; i < 3; ++i) f.positionScores[i] = positionScores[i];
  return f;
}

void RaceCompletedStats::Start() {
  GamePlay* race = GamePlay::agent;
  Player* player = GamePlay::player;
  gameType_ = race ? race->gameType : 0;
  level_ = PlayerPrefs::GetInt(kSelectedLevel);
  reached_ = player ? player->reached : 0;

  positionScores = {kPositionScoresDefault[0], kPositionScoresDefault[1],
                    kPositionScoresDefault[2]};
  SetText(totalCoinsLabel, std::to_string(PlayerPrefs::GetInt(kTotalCoins)));
  const EndHeading heading = HeadingForEnd(reached_, race ? race->toBeDestroyed : 0);
  if (heading.text) SetText(headingLabel, *heading.text);
  // The heading can bring its own first-place points; the position box later shows them as its
  // maximum.
  if (heading.firstPlacePoints) positionScores[0] = *heading.firstPlacePoints;

  // Where the next button rests; it flies off and comes back during the screen.
  if (!buttons.empty() && buttons[0]) nextButtonPosition = buttons[0]->position();
  for (Transform* button : buttons) Show(button, false);
  for (Transform* box : statsBoxes) Show(box, false);
  Show(bestStarIcon, false);
  SetText(positionLabel, "");

  if (badge) {
    // The scale is saved before it is zeroed, because animateBadge grows both the badge and the
    // position label back to it.
    badgeActualScale = badge->localScale;
    badge->localScale = glm::vec3(0.0f);
  }
  if (positionLabel) positionLabel->transform().localScale = glm::vec3(0.0f);
  if (background) background->color.a = 0.0f;

  animationFlag = kFadingIn;
  // This first rating has no stored ranks to compare with and serves only to get the rank; a
  // missing player counts as first. The second rating, below, decides what is stored.
  const Rating rating = RateRace(player ? player->rank : 1, 0, 0);
  rank = rating.rank;
  setPositionLabel();
  // Cleared first, so it names a level only if this race unlocks one.
  PlayerPrefs::SetInt(kFreshLevelUnlocked, 0);

  if (IsGameType(gameType_)) {
    const std::string rankKey = RankKey(gameType_, level_);
    // Both the stored rank of this level and the entry of the next one go in; the result says
    // whether to write a new rank and whether to unlock.
    const Rating stored = RateRace(rank, PlayerPrefs::GetInt(rankKey),
                                   PlayerPrefs::GetInt(RankKey(gameType_, level_ + 1)));
    const std::string type = std::to_string(gameType_), level = std::to_string(level_);
    if (stored.completed) {
      if (stored.storeRank) PlayerPrefs::SetInt(rankKey, *stored.storeRank);
      if (stored.unlockNext) {
        PlayerPrefs::SetInt(RankKey(gameType_, level_ + 1), kRankUnlocked);
        PlayerPrefs::SetInt(kFreshLevelUnlocked, level_ + 1);
      }
      Log(rankKey, " level ", level_, " rank ", rank);
      Analytics::Progression(ProgressionStatus::Complete,
                             "gameType " + type + "LevelCompleted_" + level);
    } else {
      Analytics::Progression(ProgressionStatus::Fail, "gameType " + type + "LevelFailed_" + level);
    }
  } else {
    Log("results: game type ", gameType_, " has no stored progress; nothing is stored");
  }

  StopBankMusic();
  PlayBankSound(&SoundBase::levelComplete);
  StartRoutine(NextLevelScreen());
}

void RaceCompletedStats::Update() {
  // Alpha per second: at 2 the fade takes half a second, at 0.5 two seconds. The slow fade is for
  // game types that count time, when the goal was reached.
  float rate = 2.0f;
  if (CountsTime(gameType_)) rate = reached_ == Vehicle::kGoalReached ? 0.5f : 2.0f;
  const float step = rate * Time::deltaTime();
  if (background) background->color.a = std::min(1.0f, background->color.a + step);
  if (background222) background222->color.a = std::max(0.0f, background222->color.a - step);

  // Leaving kFadingIn below makes the rest run only once. Without a background there is no fade to
  // wait for.
  if (animationFlag != kFadingIn || (background && background->color.a < 1.0f)) return;
  animationFlag = kBadgeShown;
  if (GamePlay* race = GamePlay::agent) race->inputVertical = 0.0f;
  // With a badge the screen now waits for the next button or the timer; without one the statistics
  // start at once, so the flag skips ahead to match.
  if (rank < 4) {
    animateBadge();
  } else {
    animationFlag = kStatisticsRunning;
    launchStats();
  }
}

// Fills the large label: the rank and its suffix in Rally and Knock-Out, the take-down or smash
// count in the types that count time. Other types keep the empty text set in Start, so this has to
// run after that.
void RaceCompletedStats::setPositionLabel() {
  if (gameType_ == kGameTypeRally || gameType_ == kGameTypeKnockOut) {
    SetText(positionLabel, std::to_string(rank));
    const std::string suffix = PositionSuffix(rank);
    if (!suffix.empty()) SetText(suffixLabel, suffix);
    return;
  }
  if (!CountsTime(gameType_)) return;
  const GamePlay* race = GamePlay::agent;
  const int count = race ? (gameType_ == kGameTypeCopPursuit ? race->opponentsTakenDown
                                                             : race->totalDestroyed)
                         : 0;
  SetText(positionLabel, (gameType_ == kGameTypeCopPursuit ? "Takedowns: " : "Smash Count: ") +
                             std::to_string(count));
  if (positionLabel) {
    positionLabel->fontSize = 30;
    if (auto* rect = positionLabel->gameObject().GetComponent<RectTransform>()) {
      // Only x is reset, which keeps the label at its own height.
      const glm::vec2 at = rect->anchoredPosition();
      rect->setAnchoredPosition({0.0f, at.y});
    }
  }
  SetText(suffixLabel, "");
}

void RaceCompletedStats::animateBadge() {
  // A rank of 0 would wrap to a huge index, which the size checks below turn away.
  const size_t place = static_cast<size_t>(rank - 1);
  if (place < positionIcons.size()) {
    if (Image* picture = badge ? badge->gameObject().GetComponent<Image>() : nullptr)
      picture->sprite = positionIcons[place];
    if (smallBadge) smallBadge->sprite = positionIcons[place];
  }
  if (place < positionNames.size()) SetText(smallPositionLabel, positionNames[place]);
  // In the two counting modes the count replaces the place name written just above.
  if (const GamePlay* race = GamePlay::agent) {
    if (gameType_ == kGameTypeCopPursuit)
      SetText(smallPositionLabel, "Takedowns: " + std::to_string(race->opponentsTakenDown));
    if (gameType_ == kGameTypeSmashAndCrash)
      SetText(smallPositionLabel, "Smash count: " + std::to_string(race->totalDestroyed));
  }
  StartRoutine(animate2DStars());
  if (badge)
    Tween::ScaleTo(&badge->gameObject(), badgeActualScale, 2.0f, {.ease = Ease::easeOutElastic});
  if (positionLabel)
    Tween::ScaleTo(&positionLabel->gameObject(), badgeActualScale, 2.0f,
                   {.ease = Ease::easeOutElastic});
  PlayBankSound(&SoundBase::animateBadge);
}

Routine RaceCompletedStats::animate2DStars() {
  co_await Wait(0.1);
  if (badge && starPrefab) {
    const glm::vec3 from = badge->position();
    // A rank without a colour of its own gets white stars.
    const glm::vec4 colour = static_cast<size_t>(rank - 1) < starColors.size()
                                 ? starColors[rank - 1]
                                 : glm::vec4(1.0f);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Each star ends up to 30% of the screen's width and height away from the badge: at 1920
    // across, within 576 to either side.
    for (int i = 0; i < 100; ++i) {
      GameObject* star = Engine::Get().world.Instantiate(starPrefab, badge->parent());
      star->transform().setPosition(from);
      if (auto* picture = star->GetComponent<Image>()) picture->color = colour;
      const glm::vec3 to{from.x + Random::Range(-0.3f, 0.3f) * w,
                         from.y + Random::Range(-0.3f, 0.3f) * h, 0.0f};
      Tween::MoveTo(star, to, 1.0f, {.ease = Ease::easeOutSine});
    }
  }
  // Matches the stars' one-second flight, so the next button rises once they have landed, about
  // 1.1 s after the badge starts.
  co_await Wait(1.0);
  launchButton();
}

void RaceCompletedStats::launchButton() {
  // Once the statistics run (the next button was pressed, or the badge's wait ran out before
  // the button rose) it comes back with the others at the end.
  if (buttons.empty() || !buttons[0] || animationFlag != kBadgeShown) return;
  buttons[0]->setPosition(nextButtonPosition);
  raiseButton(buttons[0]);
}

void RaceCompletedStats::raiseButton(Transform* button) {
  if (!button) return;
  // The current position is taken as the resting place, so a button that was moved must be put
  // back before this call.
  const glm::vec3 rest = button->position();
  button->setPosition(rest - glm::vec3(0.0f, kButtonRise, 0.0f));
  Show(button, true);
  Tween::MoveTo(&button->gameObject(), rest, 0.5f, {.ease = Ease::easeOutSine});
}

void RaceCompletedStats::launchButtons() {
  // The first button may have flown off to the left with the badge, so its saved place is restored
  // before it rises.
  if (!buttons.empty() && buttons[0]) buttons[0]->setPosition(nextButtonPosition);
  for (Transform* button : buttons) raiseButton(button);
  JCBridge::LaunchAdInterstitial();
}

// Called by the timer as well as on a press. During the fade and while the statistics run it does
// nothing, so a second press cannot start the counting twice.
void RaceCompletedStats::respondToNextButton() {
  Log("animationFlag ", animationFlag);
  if (animationFlag == kBadgeShown) {
    StartRoutine(statisticsAfterBadge());
    animationFlag = kStatisticsRunning;
    Log("animationFlag ", animationFlag);
  } else if (animationFlag == kDone) {
    AppPromoCanvas::HideAdStatic();
    StopBankMusic();
    Engine::Get().scenes.LoadScene("LevelSelection");
  }
}

Routine RaceCompletedStats::statisticsAfterBadge() {
  // Half a screen beyond the left edge: x = -960 on a screen 1920 wide.
  const float away = -0.5f * static_cast<float>(Screen::width());
  Transform* leaving[] = {badge, positionLabel ? &positionLabel->transform() : nullptr,
                          buttons.empty() ? nullptr : buttons[0]};
  for (Transform* t : leaving) {
    if (!t) continue;
    const glm::vec3 at = t->position();
    Tween::MoveTo(&t->gameObject(), {away, at.y, at.z}, 1.0f, {.ease = Ease::easeInBack});
  }
  // Lets the one-second flight end before the first box slides in.
  co_await Wait(1.0);
  launchStats();
}

Routine RaceCompletedStats::NextLevelScreen() {
  // After the slow two-second fade this runs out at about 3 s, just before the button would rise
  // at 3.1 s; after the quick fade the button has been up for over a second. If the statistics
  // already run, the call below changes nothing.
  co_await Wait(3.0);
  AppPromoCanvas::ShowAdStatic(AppPromoCanvas::getWinScreenAdTransform());
  respondToNextButton();
}

void RaceCompletedStats::launchStats() {
  Log("launchStats  GT", gameType_);
  switch (gameType_) {
    case kGameTypeKnockOut: StartRoutine(launchStats_222()); break;
    case kGameTypeCopPursuit: StartRoutine(launchStats_333()); break;
    case kGameTypeSmashAndCrash: StartRoutine(launchStats_444()); break;
    // Takes Rally and also a game type that is not known.
    default: StartRoutine(launchStats_111()); break;
  }
}

// The four game types share the plan; ResultsRules holds what differs between them.
Routine RaceCompletedStats::launchStats_111() { co_await statistics(); }
Routine RaceCompletedStats::launchStats_222() { co_await statistics(); }
Routine RaceCompletedStats::launchStats_333() { co_await statistics(); }
Routine RaceCompletedStats::launchStats_444() { co_await statistics(); }

void RaceCompletedStats::slideInBox(int box) {
  if (static_cast<size_t>(box) >= statsBoxes.size() || !statsBoxes[box]) return;
  Transform* t = statsBoxes[box];
  const glm::vec3 at = t->position();
  const float w = static_cast<float>(Screen::width());
  // Starts beyond the right edge and stops right of the middle: on a screen 1920 wide, x goes from
  // 2880 to about 1181.
  t->setPosition({1.5f * w, at.y, at.z});
  Show(t, true);
  Tween::MoveTo(&t->gameObject(), {0.615f * w, at.y, at.z}, 1.0f, {.ease = Ease::easeOutBack});
  PlayBankSound(&SoundBase::whooshSound);
}

void RaceCompletedStats::flyCoin(int fromIcon, int toIcon, float seconds, Ease ease) {
  // Checking the larger index covers both icons. The badge is needed because its parent also
  // becomes the coin's parent.
  if (!coinPrefab || static_cast<size_t>(std::max(fromIcon, toIcon)) >= coinIcons.size() ||
      !coinIcons[fromIcon] || !coinIcons[toIcon] || !badge)
    return;
  GameObject* coin = Engine::Get().world.Instantiate(coinPrefab, badge->parent());
  coin->transform().setPosition(coinIcons[fromIcon]->position());
  // Each coin destroys itself on arrival; as one is made per point counted, they would otherwise
  // pile up on the screen.
  Tween::MoveTo(coin, coinIcons[toIcon]->position(), seconds,
                {.ease = ease, .onComplete = [coin] { GameObject::Destroy(coin); }});
  PlayBankSound(&SoundBase::tickSound);
}

// Counts the three kinds of points one after another into the total, then stores the result.
// finalScore and maximumScore are members that are added to, so this must run once per screen;
// animationFlag sees to that.
Routine RaceCompletedStats::statistics() {
  const RaceFigures race = figures();
  const RaceScore score = ScoreRace(race);
  const int p = score.positionPoints, coins = score.coins, q = score.thirdPoints;

  // 1. The total and its maximum, and the line by the small badge.
  maximumScore += score.maximumScore;
  SetText(mainScore, "0");
  SetText(mainScoreMaximum, "/" + std::to_string(maximumScore));
  const std::string line =
      SmallLineText(gameType_, rank, race.opponentsTakenDown, race.totalDestroyed);
  if (!line.empty()) SetText(smallPositionLabel, line);
  const int icon = SmallBadgeIcon(gameType_, rank);
  if (icon >= 0 && static_cast<size_t>(icon) < positionIcons.size() && smallBadge)
    smallBadge->sprite = positionIcons[icon];
  slideInBox(kTotalBox);
  co_await Wait(0.5);

  // 2. Position points (take-downs, smashes).
  SetText(score_1, "0");
  SetText(scoreMaximum_1, "/" + std::to_string(positionScores[0]));
  slideInBox(kPositionBox);
  co_await Wait(1.0);

  // 3. Count them into the total.
  finalScore += p;
  // The whole amount is already in finalScore; the loop only moves the labels. With p = 3 and 2
  // coins the total reads 1, 2, 3 here and 4, 5 in the next box.
  for (int i = 1; i <= p; ++i) {
    SetText(score_1, std::to_string(i));
    SetText(mainScore, std::to_string(i));
    flyCoin(kPositionBox, kTotalBox, 0.1f, Ease::easeInSine);
    co_await Wait(0.01);
  }
  // Written again after the loop, which never runs when there are no points.
  SetText(score_1, std::to_string(p));
  SetText(mainScore, std::to_string(p));
  SetText(score_2, "0");
  SetText(scoreMaximum_2, "/" + std::to_string(race.totalCoins));
  if (coinsBar) coinsBar->fillAmount = 0.0f;
  slideInBox(kCoinsBox);
  co_await Wait(1.0);

  // 4. The coins collected.
  finalScore += coins;
  for (int j = 1; j <= coins; ++j) {
    SetText(score_2, std::to_string(j));
    SetText(mainScore, std::to_string(p + j));
    if (coinsBar) coinsBar->fillAmount = CoinBarFill(j, race.totalCoins);
    flyCoin(kCoinsBox, kTotalBox, 0.1f, Ease::easeInSine);
    co_await Wait(0.05);
  }
  // Also sets the bar when no coins were collected and the loop was skipped.
  if (coinsBar) coinsBar->fillAmount = CoinBarFill(coins, race.totalCoins);
  SetText(score_2, std::to_string(coins));
  SetText(mainScore, std::to_string(finalScore));
  SetText(score_3, "0");
  if (fuelBar) {
    fuelBar->fillAmount = ThirdBarStart(race);
    // These types score seconds instead of fuel, so the box changes to the clock icon and a grey
    // seconds bar.
    if (CountsTime(gameType_)) {
      if (thirdIcon && clock) thirdIcon->sprite = clock;
      if (secondsBar) fuelBar->sprite = secondsBar;
      fuelBar->color = {0.7f, 0.7f, 0.7f, 1.0f};
    }
  }
  slideInBox(kThirdBox);
  co_await Wait(1.0);

  // 5. Fuel (or seconds) left, then pay and keep the best.
  finalScore += q;
  for (int k = 1; k <= q; ++k) {
    SetText(score_3, std::to_string(k));
    // Goes on from the two earlier parts, so the total climbs without a jump.
    SetText(mainScore, std::to_string(p + coins + k));
    if (fuelBar) fuelBar->fillAmount = ThirdBarWhileCounting(gameType_, q, k);
    flyCoin(kThirdBox, kTotalBox, 0.1f, Ease::easeInSine);
    co_await Wait(ThirdBoxWait(gameType_));
  }
  SetText(score_3, std::to_string(q));
  SetText(mainScore, std::to_string(finalScore));
  // The same condition as in Start: an unknown game type gets its counting shown but neither coins
  // nor a best score.
  if (IsGameType(gameType_)) {
    PlayerPrefs::SetInt(kTotalCoins, PlayerPrefs::GetInt(kTotalCoins) + finalScore);
    PlayerPrefs::SetInt(Key(kMaximumScorePrefix, level_), maximumScore);
    const std::string bestKey = FinalScoreKey(gameType_, level_);
    // Only a higher score counts as a new best; an equal one brings no star.
    if (PlayerPrefs::GetInt(bestKey) < finalScore) {
      PlayerPrefs::SetInt(bestKey, finalScore);
      Show(bestStarIcon, true);
      PlayBankSound(&SoundBase::bestStar);
    }
  }
  co_await Wait(0.25);

  // 6. The score flies into the coin total.
  if (finalScore > 0) {
    flyCoin(kTotalBox, kTotalCoinIcon, 0.35f, Ease::easeInBack);
    // Read back from the stored value, which already includes this score; it must follow the
    // payment above.
    SetText(totalCoinsLabel, std::to_string(PlayerPrefs::GetInt(kTotalCoins)));
  }
  launchButtons();
  // Set last: until now the next button was ignored, and from here on it leaves for the level
  // selection.
  animationFlag = kDone;
}

}  // namespace game
