// The level screen's controller: builds one button per level of the current game type in a
// column the player drags (mouse on a desktop, touch on a phone) that coasts and snaps to the
// nearest level, shows the theme of the centred level, and, after a race that unlocked a
// level, scrolls to the new level and opens it. It registers as LevelsManager::agent.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "game/menus/LevelRules.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelsManager : public engine::Component {
 public:
  static LevelsManager* agent;

  // animationFlag values.
  static constexpr int kIdle = 0;
  static constexpr int kUnlocking = 1;  // touches and buttons blocked

  // Scene values.
  engine::SpritePtr lockTexture;
  engine::Image* theme = nullptr;
  engine::Image* themeLock = nullptr;
  engine::Text* heading = nullptr;
  std::vector<engine::SpritePtr> themeTextures;
  std::vector<engine::SpritePtr> mapTextures;  // one per level
  std::vector<engine::SpritePtr> badgeTextures;
  engine::SpritePtr mapBgTexture;
  glm::vec4 mapBgColor{0.3f, 0.3f, 0.35f, 1.0f};
  engine::Template levelButtonPrefab;
  engine::Template fadeLabelPrefab;
  engine::GameObject* loadingBg = nullptr;
  std::vector<glm::vec4> borderColors;  // per game type

  // State.
  engine::RectTransform* tempButton = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  int isTouched = 0;
  int totalLevels = 0;
  int targetTheme = 1;
  int currentTheme = 0;
  int centerFlag = 0;
  float prevX = 0.0f;
  float scrollSpeed = 0.0f;
  int animationFlag = kIdle;
  engine::GameObject* dummyObj = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  void scrollToNextLevel();
  void unlockFreshLevel();
  // The locked-level notice at a screen position.
  void popUpLabel(glm::vec2 pos);
  void loading();
  // Scrolls the column to the level whose button (or watch-video button) the player moved the
  // focus ring to; anything else is left.
  void bringIntoView(const engine::GameObject& button);

  // The column's height in canvas units.
  float columnHeight() const;

 private:
  void setColumnHeight(float y);
  void snap();
  engine::SceneSingleton<LevelsManager> agentSlot_{agent};
};

}  // namespace game
