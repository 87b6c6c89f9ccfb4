// Small builders for interface tests: a fixture with an engine and a known screen size, a
// canvas scaled from a reference resolution, and rectangles placed under it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The defaults give a 100 x 100 rectangle centred in its parent. Tests fill this with plain
// braces, so the order of the fields is part of its use.
struct RectSpec {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
};

// Takes no engine, so one must already exist, as it does in UiTest. On that 1280 x 720 screen the
// default reference gives the same ratio on both axes: 1280 / 1920 = 720 / 1080 = 2/3.
inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas",
                                      glm::vec2 referenceResolution = {1920.0f, 1080.0f}) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>();
  auto* scaler = o->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = referenceResolution;
  return o;
}

inline engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                       const RectSpec& spec = {}) {
  engine::GameObject* o = engine::GameObject::Create(name, &parent->transform());
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->setAnchorMin(spec.anchorMin);
  rt->setAnchorMax(spec.anchorMax);
  rt->setPivot(spec.pivot);
  rt->sizeDelta = spec.sizeDelta;
  rt->setAnchoredPosition(spec.anchoredPosition);
  return rt;
}

// An engine on a 1280 x 720 screen.
class UiTest : public ::testing::Test {
 protected:
  // The engine member is built before this body runs, so the size is set with the engine already
  // in place.
  UiTest() { engine::Screen::SetSize(1280, 720); }
  engine::Engine engine;
};

}  // namespace uitest

// Copies both arguments once, so an expression with side effects is not repeated. The do-while
// makes the macro a single statement, usable in an if without braces.
#define EXPECT_RECT_NEAR(actual, expected, tolerance)         \
  do {                                                        \
    const engine::Rect a_ = (actual), e_ = (expected);        \
    EXPECT_NEAR(a_.x, e_.x, tolerance) << "x";                \
    EXPECT_NEAR(a_.y, e_.y, tolerance) << "y";                \
    EXPECT_NEAR(a_.width, e_.width, tolerance) << "width";    \
    EXPECT_NEAR(a_.height, e_.height, tolerance) << "height"; \
  } while (0)
