/*
 * Checks the rules of the knock-out, pursuit and smash modes in a race built by the shared
 * fixture: who is knocked out, when warnings appear, what the pop-ups say and how a win unfolds.
 * Each test builds a mode, sets distances, counters or flags directly, then steps the engine or
 * starts one of the race's routines and reads the outcome. Several tests first stop all running
 * routines, so that the mode's own opening sequence does not interfere. Timed events are bracketed
 * by one check shortly before the expected moment and one shortly after.
 */
#include <gtest/gtest.h>

#include "game/widgets/UIBlink.h"
#include "tests/game/race/ModeRaceFixture.h"

using namespace engine;
using namespace game;

using namespace mode_race;

namespace {

Text* KOLabelText(const GameObject* hud) {
  // Destroyed labels are skipped, as they can still be among the HUD's children; null means that
  // no live label is left.
  for (Transform* child : hud->transform().children())
    if (child->gameObject().name == "KOLabel" && !child->gameObject().isDestroyed())
      return child->gameObject().GetComponent<Text>();
  return nullptr;
}

TEST_F(ModeRaceFixture, KnockOutOfSevenTakesTheLastCarAndShowsItsNumber) {
  Build(kGameTypeKnockOut, 10, /*realCars=*/true);
  engine.RunFrames(2);
  race->raceStatus = GamePlay::kRacing;
  ASSERT_EQ(race->opponentsParent->transform().childCount(), 7);
  car->distance = 1000.0f;
  // The distances run 600, 500 and so on down to 0 for car 6, all behind the player at 1000, so
  // the ranks are known: the player first and car 6 eighth.
  for (int i = 0; i < 7; ++i) Car(i)->distance = 600.0f - 100.0f * i;
  Opponent* last = Car(6);
  engine.StepFixed();
  ASSERT_EQ(last->rank, 8);

  // The call only raises the flag; the next step takes the car out and lowers it again.
  race->knockOutLastOne();
  EXPECT_EQ(race->knockOutFlag, 1);
  engine.StepFixed();
  EXPECT_EQ(last->isKnockedOut, 1);
  // Leaving the parent matters because the remaining cars are looked up by index below.
  EXPECT_FALSE(last->transform().IsChildOf(&race->opponentsParent->transform()));
  EXPECT_EQ(race->totalOpponents, 6);
  EXPECT_EQ(race->knockOutFlag, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Car(i)->isKnockedOut, 0);
  Text* label = KOLabelText(hud);
  ASSERT_NE(label, nullptr);
  // The number counts from one, so the car at index 6 is opponent 7.
  EXPECT_EQ(label->text, "opponent 7 knocked-out");
  EXPECT_EQ(label->color, glm::vec4(0, 1, 0, 1));

  RunSeconds(1.0);
  EXPECT_NE(KOLabelText(hud), nullptr);
  RunSeconds(1.5);
  EXPECT_EQ(KOLabelText(hud), nullptr) << "the label removes itself";

  // Once the player is the one knocked out, the same pop-up drops the number and turns from green
  // to red.
  car->isKnockedOut = 1;
  race->popUpKOLabel();
  label = KOLabelText(hud);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "knocked-out");
  EXPECT_EQ(label->color, glm::vec4(1, 0, 0, 1));
}

TEST_F(ModeRaceFixture, LastPlaceAlertBlinksOnlyWhileThePlayerIsLast) {
  Build(kGameTypeKnockOut);
  engine.RunFrames(2);
  race->raceStatus = GamePlay::kRacing;
  // Behind every opponent, which makes the player eighth after one step.
  car->distance = -500.0f;
  engine.StepFixed();
  ASSERT_EQ(car->rank, 8);
  Image* alert = race->positionAlert;
  ASSERT_NE(alert->GetComponent<UIBlink>(), nullptr);
  ASSERT_NE(race->positionAlertBg->GetComponent<UIBlink>(), nullptr);
  int toggles = 0;
  bool shown = alert->enabled();
  // 120 frames are two seconds, and a change every half second gives four toggles.
  for (int frame = 0; frame < 120; ++frame) {
    engine.StepFixed();
    if (alert->enabled() != shown) ++toggles, shown = alert->enabled();
  }
  EXPECT_EQ(toggles, 4) << "every half second";
  // The player was last in every one of those frames, yet no second blinker may pile up.
  EXPECT_EQ(alert->gameObject().GetComponents<UIBlink>().size(), 1u) << "one blinker only";

  // Once ahead, the blinker is removed and both images are switched off, whichever phase of the
  // blink they were in.
  car->distance = 5000.0f;
  engine.StepFixed();
  EXPECT_EQ(alert->GetComponent<UIBlink>(), nullptr);
  EXPECT_FALSE(alert->enabled());
  EXPECT_FALSE(race->positionAlertBg->enabled());
}

TEST_F(ModeRaceFixture, TimesUpShowsOnceAtTenSecondsLeft) {
  for (int type : {kGameTypeCopPursuit, kGameTypeSmashAndCrash}) {
    engine.world.DestroyAll();
    Build(type);
    engine.StepFixed();
    race->StopAllRoutines();
    Text* label = race->popUpLabel;
    // Hidden first, so that finding it active afterwards proves this step showed it.
    label->gameObject().SetActive(false);
    // One frame takes about 0.017 s, so this step carries the time from 10.01 to about 9.99, just
    // across the limit.
    race->gameTime = 10.01f;
    engine.StepFixed();
    ASSERT_TRUE(label->gameObject().activeSelf()) << type;
    EXPECT_EQ(label->text, "Time's up");
    // The flag remembers that the warning was given; that is why the label hidden below stays
    // hidden.
    EXPECT_EQ(car->fuelLowFlag, 1);
    label->gameObject().SetActive(false);
    engine.RunFrames(30);
    EXPECT_FALSE(label->gameObject().activeSelf()) << "not again while the flag stays up";
    // Time added back (above 10 s): a showing warning is taken down.
    label->gameObject().SetActive(true);
    race->gameTime = 30.0f;
    engine.StepFixed();
    EXPECT_FALSE(label->gameObject().activeSelf()) << type;
  }
}

TEST_F(ModeRaceFixture, SmashPopUpsCountTheCarsAndAWrongSmashTurnsRed) {
  Build(kGameTypeSmashAndCrash);
  engine.StepFixed();
  Text* label = race->lapPopUpLabel;
  const glm::vec4 red = race->colors[0];
  EXPECT_EQ(label->text, "Smash 5 Red cars\n in 100 seconds.");
  EXPECT_EQ(label->color, red);

  race->totalDestroyed = 3;
  // The routine runs up to its first wait as soon as it is started, so the text can be read
  // without a step.
  race->StartRoutine(race->showSmashedPopUp());
  EXPECT_EQ(label->text, "Smashed: 3\n2 remaining");
  race->StartRoutine(race->showWrongSmashedPopUp());
  // Still 2 remaining: a wrong smash does not change the count.
  EXPECT_EQ(label->text, "Wrong Smash!\n2 remaining");
  EXPECT_EQ(label->color, glm::vec4(1, 0, 0, 1));
  race->totalDestroyed = 4;
  race->StartRoutine(race->showSmashedPopUp());
  EXPECT_EQ(label->color, red) << "the next correct smash restores the colour";

  race->totalDestroyed = 5;
  race->StartRoutine(race->showSmashedPopUp());
  EXPECT_EQ(label->text, "Target\nAccomplished");
  EXPECT_EQ(race->winFlag, 0);
  engine.StepFixed();
  EXPECT_EQ(race->winFlag, 1) << "the win sequence starts on the next frame";
  EXPECT_EQ(Count("WinEffect"), 2);
  // The finish falls between 2.4 and 2.6 s, so the win effects play before the goal counts as
  // reached.
  RunSeconds(2.4);
  EXPECT_EQ(car->reached, Vehicle::kRacing);
  RunSeconds(0.2);
  EXPECT_EQ(car->reached, Vehicle::kGoalReached);
  // Each burst makes two effects, so four bursts leave 4 * 2 = 8.
  EXPECT_EQ(Count("WinEffect"), 8) << "four double bursts";
}

TEST_F(ModeRaceFixture, WinOrbitCirclesTheCarAndHoldsTheSteeringOnlyInSmashAndCrash) {
  struct Case {
    int type;
    bool steeringHeld;
  } cases[] = {{kGameTypeCopPursuit, false}, {kGameTypeSmashAndCrash, true}};
  for (const Case& c : cases) {
    engine.world.DestroyAll();
    Build(c.type);
    engine.StepFixed();
    race->StopAllRoutines();
    // Read before the win begins, as the camera then moves back a little in each frame.
    const float camZ = race->transform().localPosition.z;
    race->winFlag = 1;
    race->inputRLButtons = 1.0f;  // the right steering button is held
    // Ten frames turn the car and the sun by ten degrees, one a frame, and move the camera back by
    // 0.02 in all.
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(race->inputVertical, 1.0f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 10.0f, 1e-3) << c.type;
    EXPECT_NEAR(sun->transform().eulerAngles().y, 10.0f, 1e-3) << c.type;
    EXPECT_NEAR(sun->transform().eulerAngles().x, 50.0f, 1e-3) << "its other angles are kept";
    EXPECT_NEAR(race->transform().localPosition.z, camZ - 0.02f, 1e-4);
    // With the button held, the steering must be exactly zero in one mode and anything but zero in
    // the other.
    EXPECT_EQ(race->inputHorizontal == 0.0f, c.steeringHeld) << c.type;
  }
}

TEST_F(ModeRaceFixture, TakedownFocusesTwoSecondsThenBringsTheNextTarget) {
  Build(kGameTypeCopPursuit);
  engine.StepFixed();
  race->StopAllRoutines();
  Opponent* target = Car(0);
  target->gameObject().SetActive(true);
  target->speed.z = 1.2f;
  race->targetOpponent = &target->transform();
  car->speed.z = 1.5f;

  race->StartRoutine(race->focusDamagedOpponent());
  EXPECT_EQ(race->speedFlag, 3);
  EXPECT_EQ(race->opponentsTakenDown, 1);
  // The wreck slows at once from 1.2 to 0.3, and its former speed is kept in speedBackUp.
  EXPECT_FLOAT_EQ(target->speed.z, 0.3f);
  EXPECT_FLOAT_EQ(target->speedBackUp, 1.2f);
  EXPECT_EQ(race->targetIndicator->texture, race->targetIndicators[0]);
  // Checks at 1.9 s and 2.1 s enclose the end of the two-second focus, when the flag drops and the
  // pop-up appears.
  RunSeconds(1.9);
  EXPECT_EQ(race->speedFlag, 3);
  EXPECT_FLOAT_EQ(race->inputHorizontal, 0.0f);
  RunSeconds(0.2);
  EXPECT_EQ(race->speedFlag, 0);
  EXPECT_FLOAT_EQ(car->speed.z, 1.5f);
  EXPECT_TRUE(race->lapPopUpLabel->gameObject().activeSelf());
  EXPECT_EQ(race->lapPopUpLabel->text, "Takedowns: 1\n4 remaining");
  RunSeconds(1.8);  // about 3.9 s
  EXPECT_EQ(race->targetOpponent, &target->transform());
  // Now at 4.1 s in total, after 1.9 + 0.2 + 1.8 + 0.2.
  RunSeconds(0.2);
  EXPECT_EQ(race->targetOpponent, &Car(1)->transform()) << "the next target 4 s after the wreck";
}

TEST_F(ModeRaceFixture, FifthTakedownWinsAfterFourDoubleBursts) {
  Build(kGameTypeCopPursuit);
  engine.StepFixed();
  race->StopAllRoutines();
  // Four are already down, so this wreck is the fifth and last.
  race->opponentsTakenDown = 4;
  race->targetOpponent = &Car(4)->transform();
  race->StartRoutine(race->focusDamagedOpponent());
  // Just past the two-second focus, when only the first pair of effects exists.
  RunSeconds(2.05);
  EXPECT_EQ(race->lapPopUpLabel->text, "All Takedowns Complete");
  EXPECT_EQ(race->winFlag, 1);
  EXPECT_EQ(Count("WinEffect"), 2);
  RunSeconds(2.85);  // about 4.9 s
  EXPECT_EQ(car->reached, Vehicle::kRacing);
  RunSeconds(0.2);
  EXPECT_EQ(car->reached, Vehicle::kGoalReached);
  EXPECT_EQ(Count("WinEffect"), 8);
  // About 8.1 s in total, well past the four seconds after which another target would have come.
  RunSeconds(3.0);
  EXPECT_EQ(race->targetOpponent, &Car(4)->transform()) << "no sixth target";
}

}  // namespace
