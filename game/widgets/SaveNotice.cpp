#include "game/widgets/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

void SaveNotice::Start() {
  Show();
}

void SaveNotice::Update() {
  Show();
}

void SaveNotice::Show() {
  // Only the text is switched, so this component keeps watching while the text is hidden.
  if (auto* text = GetComponent<Text>()) text->setEnabled(!PlayerPrefs::CanSave());
}

}  // namespace game
