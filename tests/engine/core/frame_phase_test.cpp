#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace engine {
namespace {

std::vector<std::string>* g_trace = nullptr;
void Note(const std::string& what) { g_trace->push_back(what); }

// Marks Start, Update and trigger-enter; destroys itself in Update so that the sweep shows,
// and asks for an additive scene so that the scene load shows.
struct Recorder : Component {
  void Start() override { Note("start"); }
  void Update() override {
    Note("update");
    GameObject::Destroy(&gameObject());
    Engine::Get().scenes.LoadSceneAdditive("Next");
  }
  void OnTriggerEnter(Collider&) override { Note("physics"); }
  void OnDestroy() override { Note("sweep"); }
};

// Lives through the frame: its LateUpdate and its routine run.
struct Host : Component {
  void LateUpdate() override { Note("late update"); }
};

Routine NextFrameNote() {
  co_await NextFrame();
  Note("routines");
}

GameObject* Box(const std::string& name, bool trigger) {
  GameObject* o = GameObject::Create(name);
  auto* box = o->AddComponent<BoxCollider>();
  box->isTrigger = trigger;
  return o;
}

// Every phase of one frame, recorded from the work done in it (the engine's own work where a
// phase has some, a hook where a service plugs in), must come in the documented order.
TEST(FramePhaseTest, AFrameRunsEveryPhaseInTheDocumentedOrder) {
  std::vector<std::string> trace;
  g_trace = &trace;
  Engine engine;
  engine.scenes.Register("Next", [] { Note("scene load"); });
  engine.AddFrameHook(FramePhase::Input, [&] {
    // The hook runs after the phase's own work: the key injected before the frame is in.
    if (engine.input().GetKeyDown("space")) Note("input");
  });
  for (const FramePhase hookOnly :
       {FramePhase::Interface, FramePhase::Network, FramePhase::Audio, FramePhase::Render})
    engine.AddFrameHook(hookOnly, [hookOnly] { Note(FramePhaseName(hookOnly)); });

  GameObject* car = Box("car", false);
  car->AddComponent<Recorder>();
  Box("coin", true);
  GameObject::Create("host")->AddComponent<Host>()->StartRoutine(NextFrameNote());
  Tween::ValueTo(nullptr, 0.0f, 1.0f, 1.0f, [](float) { Note("tweens"); });
  engine.input().InjectKey("space", true);

  engine.StepFixed();
  g_trace = nullptr;
  EXPECT_EQ(trace, (std::vector<std::string>{"input", "interface", "network", "start", "physics",
                                             "update", "routines", "tweens", "late update",
                                             "sweep", "scene load", "audio", "render"}));
}

}  // namespace
}  // namespace engine
