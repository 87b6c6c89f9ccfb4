/*
 * Puts a race scene together for a given game type and stored car number, then checks which car
 * the car selector makes and how it is dressed for that game type. The fixture builds the race
 * before the selector, and the tests reach the car through the static GamePlay::player. Some
 * checks run straight after the build, while those on paint, sirens and blades first step the
 * engine. Two further tests need no race: one measures the car models against their colliders, the
 * other compares the ends of the looping sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "game/actors/Player.h"
#include "game/actors/Siren.h"
#include "game/content/SoundClips.h"
#include "game/content/cars/CarTemplates.h"
#include "game/garage/VehicleTexture.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "tests/support/RaceTestScene.h"

using namespace engine;
using namespace game;

namespace {

class CarSelectorTest : public ::testing::Test, protected test_support::RaceTestScene {
 protected:
  // The race scene's build: the race camera, then the car selector.
  void Build(int gameType, int storedCar) {
    // A test calls Build several times, so the objects of the race before are cleared first.
    engine.world.DestroyAll();
    SetRace(gameType);
    PlayerPrefs::SetInt(kSelectedCar, storedCar);
    World::BuildScope scope(engine.world);
    race = AddRace();
    arch = &race->lapArch->gameObject();
    // The arch is parked far off at z 300, so finding it at 45 afterwards proves that the build
    // moved it.
    arch->transform().localPosition = {0, 0, 300};
    BuildCarSelector();
  }

  GamePlay* race = nullptr;
  GameObject* arch = nullptr;
};

// Stored numbers 0 and 12 match no car, and both fall back to car 1. Cop Pursuit keeps the number
// but takes the police model, so a stored 3 gives PoliceCar_3. Game type 0 gives no car.
TEST_F(CarSelectorTest, CreatesTheStoredCarOfTheGameType) {
  struct Case {
    int type;
    int storedCar;
    const char* car;  // nullptr: no car
    int number;
  } cases[] = {
      {kGameTypeRally, 3, "PlayerCar_3", 3},      {kGameTypeKnockOut, 0, "PlayerCar_1", 1},
      {kGameTypeCopPursuit, 3, "PoliceCar_3", 3}, {kGameTypeSmashAndCrash, 8, "PlayerCar_8", 8},
      {kGameTypeRally, 12, "PlayerCar_1", 1},     {0, 2, nullptr, 0},
  };
  for (const Case& c : cases) {
    Build(c.type, c.storedCar);
    SCOPED_TRACE(std::to_string(c.type) + " / car " + std::to_string(c.storedCar));
    Player* player = GamePlay::player;
    // This case follows five that made a car, so it also shows that no player is left registered
    // from an earlier build.
    if (!c.car) {
      EXPECT_EQ(player, nullptr);
      continue;
    }
    ASSERT_NE(player, nullptr) << "registered before any Start";
    EXPECT_EQ(player->gameObject().name, c.car);
    EXPECT_EQ(player->number, c.number);
    EXPECT_EQ(player->transform().position(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(arch->transform().position().z, 45.0f);
  }
}

TEST_F(CarSelectorTest, DressesTheCarForTheGameType) {
  for (int type :
       {kGameTypeRally, kGameTypeKnockOut, kGameTypeCopPursuit, kGameTypeSmashAndCrash}) {
    Build(type, 5);
    engine.StepFixed();
    SCOPED_TRACE(type);
    Player* player = GamePlay::player;
    ASSERT_NE(player, nullptr);
    auto* look = player->gameObject().GetComponent<VehicleTexture>();
    ASSERT_NE(look, nullptr);
    const bool police = type == kGameTypeCopPursuit;
    const bool smash = type == kGameTypeSmashAndCrash;
    EXPECT_EQ(look->mat->mainTexture, police ? look->copTexture : look->normaTexture);
    EXPECT_EQ(player->actualMaterials, look->mat) << "the body's own material";
    EXPECT_EQ(player->gameObject().GetComponentsInChildren<Siren>().size(), police ? 2u : 0u);
    EXPECT_EQ(player->sirenSound != nullptr, police);
    if (police) {
      EXPECT_TRUE(player->sirenSound->isPlaying());
    }

    engine.StepFixed();
    Transform* blades = player->transform().Find("Blades");
    EXPECT_EQ(blades != nullptr, smash) << "the blades stay in Smash & Crash only";
    if (smash) {
      EXPECT_TRUE(blades->gameObject().activeSelf());
      // Held as a copy, so the check after three frames compares against the old rotation and not
      // the live one.
      const glm::quat before = blades->GetChild(0)->localRotation;
      engine.RunFrames(3);
      EXPECT_NE(blades->GetChild(0)->localRotation, before) << "the rotors spin";
    }
  }
}

// Each model's bodywork and wheels fill its collision box, so a contact happens where the car
// is seen.
TEST(CarTemplates, ModelsFillTheirCollisionBoxes) {
  Engine engine;
  for (bool police : {false, true})
    for (int n = 1; n <= kPlayerCarCount; ++n) {
      GameObject* car = engine.world.Instantiate(PlayerCarTemplate(n, police));
      // The limits start inside out, so the first vertex replaces both of them.
      glm::vec3 lo(1e9f), hi(-1e9f);
      for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name;
        // The shadow and the blades are not bodywork and would stretch the measured size. The
        // rfind call is true only for names that begin with Rotor.
        if (name == "Shadow" || name == "Blades" || name.rfind("Rotor", 0) == 0) continue;
        // Vertices are taken to world space, to be measured in the same space as the collider's
        // bounds.
        const glm::mat4 m = r->transform().localToWorldMatrix();
        for (const Vertex& v : r->mesh->vertices) {
          const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.0f));
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
      }
      const Bounds box = car->GetComponent<BoxCollider>()->bounds();
      SCOPED_TRACE(car->name);
      EXPECT_TRUE(car->GetComponent<BoxCollider>()->isTrigger);
      EXPECT_NEAR(hi.x - lo.x, box.size().x, 0.25f);
      EXPECT_NEAR(hi.z - lo.z, box.size().z, 0.25f);
      EXPECT_NEAR(lo.y, 0.0f, 0.01f) << "the wheels stand on the road";
      EXPECT_GT(hi.y, 1.0f);
      EXPECT_LT(hi.y, 2.2f);
      GameObject::Destroy(car);
    }
}

// A loop clicks where it wraps when its last sample is far from its first; here the wrap is
// no bigger a step than the sound's own.
TEST(CarTemplates, EngineAndSirenLoopsWrapWithoutAClick) {
  for (const AudioClip& clip : {CarEngineClip(), SirenClip()}) {
    ASSERT_TRUE(clip);
    const int n = clip.samples();
    // Half the sample rate is half a second of sound, so a clip must last longer than that.
    ASSERT_GT(n, Synth::kSampleRate / 2);
    float largestStep = 0.0f;
    for (int i = 1; i < n; ++i)
      largestStep = std::max(largestStep, std::abs(clip.Sample(i, 0) - clip.Sample(i - 1, 0)));
    // The wrap is judged by the clip's own steepest step: if neighbouring samples differ by at
    // most 0.1, ends 0.05 apart pass and ends 0.3 apart fail.
    EXPECT_LE(std::abs(clip.Sample(0, 0) - clip.Sample(n - 1, 0)), largestStep) << clip.name();
  }
}

}  // namespace
