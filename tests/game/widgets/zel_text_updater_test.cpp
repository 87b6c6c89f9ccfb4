/*
 * Checks the race read-outs: the text a ZelTextUpdater shows for its number, how often it
 * refreshes, the scale pop when the nitro count changes, and what a game type hides or restyles.
 * The fixture publishes a bare race controller and car through the statics that the read-outs use.
 * Tests change fields on those two, then either ask currentText directly or step the engine and
 * look at the Text on the same object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalGradientEffect.h"
#include "game/actors/Player.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/widgets/ZelTextUpdater.h"

using namespace engine;
using namespace game;

namespace {

using C = ZelTextUpdater;

// The read-outs only read the race controller's and the car's fields, so both stand alone
// here, outside the world.
class ReadOutFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    race.gameType = kGameTypeRally;
    // Seven opponents and the player make the field of eight that the "/8" case expects.
    race.totalOpponents = 7;
    race.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    GamePlay::agent = &race;
    GamePlay::player = &car;
  }
  // The members are destroyed after this, car and race before engine. Clearing the statics first
  // means that nothing can reach the two through them once they are gone.
  void TearDown() override {
    GamePlay::agent = nullptr;
    GamePlay::player = nullptr;
  }

  // Each call points text at the newest label, so a test that makes several read-outs sees only
  // the last one through it. The number is set before any frame runs.
  ZelTextUpdater* Make(int number) {
    GameObject* object = GameObject::Create("ReadOut");
    text = object->AddComponent<Text>();
    auto* updater = object->AddComponent<ZelTextUpdater>();
    updater->number = number;
    return updater;
  }

  Engine engine;
  GamePlay race;
  Player car;
  Text* text = nullptr;
};

TEST_F(ReadOutFixture, EachNumberShowsItsValueInItsFormat) {
  struct Case {
    int type;
    int number;
    float distance;
    int rank;
    const char* shown;
  } cases[] = {
      {kGameTypeRally, C::kDistance, 347.8f, 1, "0347 Units"},
      {kGameTypeRally, C::kDistance, 12.9f, 1, "0012 Units"},
      {kGameTypeRally, C::kDistance, 10000.0f, 1, "10000 Units"},
      {kGameTypeRally, C::kRank, 0, 3, "3"},
      {kGameTypeRally, C::kRankSuffix, 0, 22, "nd"},
      {kGameTypeRally, C::kLaps, 0, 1, "LAP: 1/1"},
      {kGameTypeSmashAndCrash, C::kLaps, 0, 1, "2/5"},
      {kGameTypeRally, C::kFieldSize, 0, 1, "/8"},
      {kGameTypeKnockOut, C::kResultCaption, 0, 1, "position"},
      {kGameTypeCopPursuit, C::kResultCaption, 0, 1, "takedowns"},
      {kGameTypeSmashAndCrash, C::kResultCaption, 0, 1, "smashes"},
      {kGameTypeRally, C::kSavedCaption, 0, 1, "saved fuel"},
      {kGameTypeCopPursuit, C::kSavedCaption, 0, 1, "saved time"},
  };
  // One updater serves all the cases, since currentText works from the number and the fields as
  // they are at the call and needs no frame. Distances are cut to whole units: 347.8 gives 0347.
  ZelTextUpdater* updater = Make(0);
  race.totalDestroyed = 2;
  race.toBeDestroyed = 5;
  for (const Case& c : cases) {
    race.gameType = c.type;
    updater->number = c.number;
    car.distance = c.distance;
    car.rank = c.rank;
    EXPECT_EQ(updater->currentText(), c.shown) << c.number << " in game type " << c.type;
  }
}

TEST_F(ReadOutFixture, SpeedAndTimeRefreshOnlyAfterTheirIntervalOfRealTime) {
  struct Case {
    int number;
    int framesWithin;  // frames after a refresh that still show the old value
    int framesPast;    // frames after a refresh by which the new value shows
  } cases[] = {{C::kSpeed, 2, 4}, {C::kRaceTime, 5, 7}};
  // The two frame counts bracket the interval instead of fixing the exact frame: the new speed
  // must appear on the third or fourth frame after a refresh, the new time on the sixth or
  // seventh.
  for (const Case& c : cases) {
    Make(c.number);
    car.speed.z = 1.0f;
    race.gameTime = 75.5f;
    // The frame the text first appears is a refresh.
    for (int frame = 0; frame < 10 && text->text.empty(); ++frame) engine.StepFixed();
    const std::string first = text->text;
    ASSERT_FALSE(first.empty()) << c.number;
    car.speed.z = 2.0f;
    race.gameTime = 80.0f;
    engine.RunFrames(c.framesWithin);
    EXPECT_EQ(text->text, first) << c.number;
    engine.RunFrames(c.framesPast - c.framesWithin);
    EXPECT_NE(text->text, first) << c.number;
    // Speed 2.0 times 90 is 180, and 80 seconds are 1 minute 20, so the refresh shows the new
    // values and not just some other text.
    EXPECT_EQ(text->text, c.number == C::kSpeed ? "180" : "01.20.00");
    GameObject::Destroy(&text->gameObject());
  }
}

TEST_F(ReadOutFixture, NitroChangePopsTheScaleButAnUnchangedCountDoesNot) {
  race.nitroCount = 2;
  ZelTextUpdater* updater = Make(C::kNitroCount);
  // Half a second lets the first display settle, so a tween seen after the change below can only
  // come from that change.
  engine.RunFrames(30);
  EXPECT_EQ(text->text, "2");
  EXPECT_FALSE(Tween::IsTweening(&updater->gameObject()));
  race.nitroCount = 1;
  engine.StepFixed();
  EXPECT_EQ(text->text, "1");
  EXPECT_TRUE(Tween::IsTweening(&updater->gameObject()));
  engine.RunFrames(30);
  EXPECT_FALSE(Tween::IsTweening(&updater->gameObject()));
  EXPECT_FLOAT_EQ(updater->transform().localScale.x, 1.0f) << "back to its own scale";
}

// The pop's completion calls back into the read-out, but the tween belongs to the label's
// object, which outlives a read-out component destroyed meanwhile: the completion must find
// the read-out gone rather than write into freed memory (the sanitizer build catches that).
TEST_F(ReadOutFixture, APopOutlivesItsReadOutSafely) {
  ZelTextUpdater* updater = Make(C::kNitroCount);
  updater->scaleEffect(1.5f);
  // The object is taken while the updater still exists; after the Destroy below, the updater must
  // not be used to reach it.
  GameObject* label = &updater->gameObject();
  label->world().Destroy(updater);
  engine.RunFrames(30);
  EXPECT_FALSE(Tween::IsTweening(label));
  EXPECT_FLOAT_EQ(label->transform().localScale.x, 1.5f) << "popped, and nobody left to shrink it";
}

TEST_F(ReadOutFixture, GameTypesHideOrRestyleTheirReadOuts) {
  race.gameType = kGameTypeCopPursuit;
  ZelTextUpdater* rank = Make(C::kRank);
  ZelTextUpdater* laps = Make(C::kLaps);
  ZelTextUpdater* time = Make(C::kRaceTime);
  engine.StepFixed();
  EXPECT_FALSE(rank->gameObject().activeSelf());
  EXPECT_FALSE(laps->gameObject().activeSelf());
  // This comes to 37.5, which is 40 scaled by 720 / 768.
  EXPECT_FLOAT_EQ(time->transform().position().y, 720 * 40.0f / 768.0f) << "moved up";

  // The game type changes before the new read-outs are made. The pointers then name these, while
  // the first three objects stay in the world.
  race.gameType = kGameTypeSmashAndCrash;
  // The target colour counts from 1, so 2 picks colors[1], the blue one.
  race.targetColor = 2;
  rank = Make(C::kRank);
  laps = Make(C::kLaps);
  // The gradient and the outline are in place before the first frame, so the read-out can switch
  // one off and turn the other black while the frames run.
  auto* gradient = laps->gameObject().AddComponent<VerticalGradientEffect>();
  auto* outline = laps->gameObject().AddComponent<Outline>();
  engine.RunFrames(3);
  EXPECT_FALSE(rank->gameObject().activeSelf());
  EXPECT_TRUE(laps->gameObject().activeSelf());
  EXPECT_FALSE(gradient->enabled());
  EXPECT_EQ(outline->effectColor, glm::vec4(0, 0, 0, 1));
  // Here text is the laps label, because that read-out was made last.
  EXPECT_EQ(text->color, race.colors[1]) << "the colour to smash";
}

}  // namespace
