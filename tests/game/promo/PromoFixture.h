// A headless engine with the game's configuration, a recording URL opener and clipboard, and
// the promotion statics at their program-start values, for the promotion tests. MakeMenu puts
// a promotion placeholder on a menu canvas, as a menu scene does; StepUntil steps frames,
// pausing between them so replies from a service on loopback can arrive.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"
#include "game/content/ui/PromoTemplates.h"
#include "game/content/ui/UiPieces.h"
#include "game/promo/AppPromoButton.h"
#include "game/promo/AppPromoCanvas.h"
#include "game/promo/AppPromoTransform.h"

namespace test_support {

class PromoFixture {
 public:
  // overrides: a JSON object merged over data/config.json. Runs on its own engine unless
  // given one.
  explicit PromoFixture(const std::string& overrides = "{}", engine::Engine* shared = nullptr)
      : own_(shared ? nullptr : std::make_unique<engine::Engine>()), engine(shared ? *shared : *own_) {
    game::AppPromoTransform::ResetRunState();
    engine::ConfigLoadResult config =
        engine::LoadConfig(std::string(SKIDWAVE_SOURCE_DIR) + "/data/config.json");
    EXPECT_TRUE(config.ok()) << config.error;
    EXPECT_EQ(config.values.ApplyOverride(overrides, "test"), "");
    engine::Config::Install(std::move(config.values));
    opener = std::make_shared<engine::RecordingUrlOpener>();
    engine.setService<engine::UrlOpener>(opener);
    clipboard = std::make_shared<engine::RecordingClipboard>();
    engine.setService<engine::Clipboard>(clipboard);
  }
  PromoFixture(const PromoFixture&) = delete;
  PromoFixture& operator=(const PromoFixture&) = delete;
  ~PromoFixture() {
    engine::Config::Clear();
    game::AppPromoTransform::ResetRunState();
  }

  // A menu canvas with the promotion placeholder in its middle; the promotion canvas is
  // made 0.3 s after the next frame.
  game::AppPromoTransform* MakeMenu() {
    engine::World::BuildScope scope(engine.world);
    engine::GameObject* canvas = game::MakeCanvas("MenuCanvas", 0);
    return game::AddPromoPlaceholder(canvas->transform(), {0.5f, 0.5f}, {0, 0});
  }

  template <class Done>
  bool StepUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      engine.StepFixed();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  static game::AppPromoButton* Tile(int n) { return game::AppPromoTransform::TileOf(n); }
  static bool OnScreen(const game::AppPromoButton* tile, glm::vec3 at) {
    return tile && glm::distance(tile->transform().position(), at) < 0.5f;
  }

  // Steps fixed frames until the given game time has passed.
  void RunSeconds(double seconds) {
    const double end = engine.clock.time + seconds - 1e-9;
    while (engine.clock.time < end) engine.StepFixed();
  }

 private:
  std::unique_ptr<engine::Engine> own_;

 public:
  engine::Engine& engine;
  std::shared_ptr<engine::RecordingUrlOpener> opener;
  std::shared_ptr<engine::RecordingClipboard> clipboard;
};

}  // namespace test_support
