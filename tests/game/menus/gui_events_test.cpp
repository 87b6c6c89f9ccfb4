// The main menu's mode actions, exactly as their table says.
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "game/content/SoundClips.h"
#include "game/menus/GUIEvents.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace game;

// Runs the menu's four mode actions in turn, each against a new engine, and checks what each
// leaves behind. The stored game type and the loading object are read straight after the call, the
// click and the scene change after one more frame. The table's flag separates Knock-Out, which
// neither shows the loading object nor clicks, from the other three.
TEST(GUIEventsTest, EachModeStoresItsTypeAndOpensLevelSelection) {
  struct Case {
    void (GUIEvents::*action)();
    int gameType;
    bool clickAndLoading;
  };
  const Case cases[] = {{&GUIEvents::PlayRally, kGameTypeRally, true},
                        {&GUIEvents::PlayKnockOut, kGameTypeKnockOut, false},
                        {&GUIEvents::PlayHP, kGameTypeCopPursuit, true},
                        {&GUIEvents::PlaySmashAndCrash, kGameTypeSmashAndCrash, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameType);
    Engine engine;
    auto& audio = static_cast<RecordingAudioDevice&>(
        UseAudioDevice(engine, std::make_shared<RecordingAudioDevice>()));
    bool loaded = false;
    engine.scenes.Register("LevelSelection", [&loaded] { loaded = true; });
    SoundBankTemplate();
    GameObject* loading = GameObject::Create("Loading");
    // Hidden beforehand, so the activeSelf check can tell an action that shows it from one that
    // leaves it alone.
    loading->SetActive(false);
    auto* events = GameObject::Create("Menu")->AddComponent<GUIEvents>();
    events->loading = loading;
    engine.StepFixed();

    (events->*c.action)();
    EXPECT_EQ(PlayerPrefs::GetInt(kGameType), c.gameType);
    EXPECT_EQ(loading->activeSelf(), c.clickAndLoading);
    engine.StepFixed();
    EXPECT_EQ(audio.CountPlays("click"), c.clickAndLoading ? 1 : 0);
    EXPECT_TRUE(loaded);
  }
}
