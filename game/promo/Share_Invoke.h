// The share button of the menus: copies this game's name and store page to the clipboard, so
// the player can paste it to a friend, and says so in a short notice.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/race/ButtonListener.h"

namespace engine {
class GameObject;
}

namespace game {

class Share_Invoke : public ButtonListener {
 public:
  std::string rateus_url;  // this game's store page
  std::string GameName = "Skidwave - Free";
  engine::GameObject* notice = nullptr;  // shown for a moment once the text is copied

  void OnButtonClicked() override;
  void OpenNativeShare();
  // What goes to the clipboard.
  std::string ShareText() const;

 private:
  engine::Routine ShowNotice();

  engine::RoutineHandle noticeRoutine_;
};

}  // namespace game
