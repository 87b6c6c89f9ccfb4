/*
 * Installs itself once as an engine service with a frame hook, then refreshes layout and turns the
 * left mouse button into component events. Layout comes first, and pressed_ carries the pressed
 * object from frame to frame until release.
 */
#include "engine/ui/UiSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/GUIElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {

// Works on a copy of the list: components added by a handler miss this event, and each target is
// checked again just before its call.
void Send(GameObject& object, void (Component::*event)()) {
  // Handlers may add or destroy components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.components()) targets.emplace_back(c.get());
  for (auto& c : targets)
    if (c && c->isActiveAndEnabled()) ((*c).*event)();
}

}  // namespace

void UiSystem::EnsureInstalled() {
  Engine* engine = Engine::TryGet();
  if (!engine || engine->service<UiSystem>()) return;
  UiSystem& system = engine->setService(std::make_shared<UiSystem>(*engine));
  engine->AddFrameHook(FramePhase::Interface, [&system] { system.FrameStart(); });
}

void UiSystem::FrameStart() {
  RefreshUiLayout(engine_.world);
  DispatchPointer();
}

void UiSystem::DispatchPointer() {
  InputState& input = engine_.input();
  // Blocked input drops the press without sending OnMouseUp.
  if (input.gameInputBlocked) {
    pressed_ = nullptr;
    return;
  }
  const bool wentDown = input.GetMouseButtonDown(0);
  if (wentDown) {
    GUIElement* hit = GUIElementHitTest(input.mousePosition(), engine_.world);
    pressed_ = hit ? &hit->gameObject() : nullptr;
    if (pressed_) Send(*pressed_, &Component::OnMouseDown);
  } else if (pressed_ && input.GetMouseButton(0)) {
    Send(*pressed_, &Component::OnMouseDrag);
  }
  // Not an else branch, so a press and release within one frame sends both events.
  if (input.GetMouseButtonUp(0) && pressed_) {
    Send(*pressed_, &Component::OnMouseUp);
    pressed_ = nullptr;
  }
}

}  // namespace engine
