/*
 * Checks how the engine wakes, steps, switches and destroys game objects, how it finds and
 * replaces them, and how transforms combine. Components write their calls to one shared list, and
 * a test compares that list with the exact order it expects, often after clearing out the calls of
 * a first frame. Creation, activation and reparenting take effect at once, while removal and
 * ordinary scene loads wait for the end of StepFixed, so many checks come in pairs around a step.
 * Game objects are made through static calls, so an Engine must exist before the first one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Shared by the components of all tests here, so it has to be cleared between them.
std::vector<std::string> g_calls;

// Writes each lifecycle call as label.Method, so one list shows the order within a component and
// across several.
struct Recorder : Component {
  std::string label;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Spawns a new object from its Update, once.
struct Spawner : Component {
  // Without this flag each further Update would add another child and the second frame's list
  // would differ.
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    GameObject::Create("child")->AddComponent<Recorder>("spawned");
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Cleared before the test and not after, so calls made while an earlier engine was torn down are
  // gone too.
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, CallsRunInLifecycleOrder) {
  GameObject* o = GameObject::Create("a");
  o->AddComponent<Recorder>("a");
  engine.StepFixed();
  engine.StepFixed();
  GameObject::Destroy(o);
  EXPECT_EQ(engine.world.objectCount(), 1) << "destruction waits for the end of the frame";
  // The object still exists when this frame begins but gets no further Update: the expected list
  // has two updates for three frames, then OnDisable and OnDestroy.
  engine.StepFixed();
  EXPECT_EQ(engine.world.objectCount(), 0);
  const std::vector<std::string> expected{
      "a.Awake",  "a.OnEnable",   "a.Start",     "a.Update",   "a.LateUpdate",
      "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(g_calls, expected);
}

TEST_F(LifecycleTest, TemplateComponentsWakeAfterTheWholeTemplateIsBuilt) {
  // Tells the failures apart: -1 would mean that Awake never ran, 0 that it ran inside
  // AddComponent before the field was set.
  int seenValue = -1;
  struct Reader : Component {
    int* out;
    int value = 0;
    explicit Reader(int* o) : out(o) {}
    void Awake() override { *out = value; }
  };
  Template tmpl = [&] {
    GameObject* root = GameObject::Create("root");
    auto* r = root->AddComponent<Reader>(&seenValue);
    r->value = 42;  // set after AddComponent, as scene data fills fields
    return root;
  };
  // glm takes the w part of a quaternion first, so (1, 0, 0, 0) is no rotation.
  engine.world.Instantiate(tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(seenValue, 42);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNext) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  engine.StepFixed();  // the spawner's first Update creates the recorder
  // Awake and OnEnable run as soon as the component is added, even in the middle of a frame;
  // Start, Update and LateUpdate wait, so the new object never joins a frame halfway.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
  g_calls.clear();
  engine.StepFixed();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"spawned.Start", "spawned.Update",
                                               "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrderUnlessOverridden) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  GameObject::Create("b")->AddComponent<Recorder>("b");
  auto* c = GameObject::Create("c")->AddComponent<Recorder>("c");
  // Lower numbers go first and equal ones keep creation order, so c at -1 passes a and b, which
  // stay at 0.
  c->setExecutionOrder(-1);
  engine.StepFixed();
  // The first frame's calls, Awake and Start among them, are dropped so that only the steady order
  // remains.
  g_calls.clear();
  engine.StepFixed();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "a.Update", "b.Update",
                                               "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"}));
}

// Only a late step of its own; its Update is Component's.
struct LateOnly : Component {
  std::string label;
  explicit LateOnly(std::string l) : label(std::move(l)) {}
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
};

TEST_F(LifecycleTest, ComponentsWithoutAPhaseStepLeaveTheOthersInOrder) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  // Overrides nothing, so it must leave no trace and must not shift the others.
  GameObject::Create("idle")->AddComponent<Component>();
  auto* late = GameObject::Create("late")->AddComponent<LateOnly>("late");
  auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
  engine.RunFrames(3);  // the idle phases have been found out and left out by now
  // Changed after several frames have run, so the engine has to sort again and can't rely on the
  // order it settled on first.
  b->setExecutionOrder(-1);
  late->setExecutionOrder(-2);
  auto* c = GameObject::Create("c")->AddComponent<Recorder>("c");
  c->setExecutionOrder(-1);  // after b: made later
  engine.StepFixed();
  g_calls.clear();
  engine.StepFixed();
  // The order is late at -2, b and c at -1, a at 0. The lead of late shows only in the second
  // half, as it has no Update of its own.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "c.Update", "a.Update",
                                               "late.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                                               "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActiveFlagsFollowTheHierarchy) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>("child");
  engine.StepFixed();
  g_calls.clear();

  parent->SetActive(false);
  // A parent's change leaves the child's own flag alone; only the combined state turns false.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("child"), nullptr) << "find skips inactive objects";
  engine.StepFixed();
  parent->SetActive(true);
  // The frame run while inactive adds no Update, and waking up again repeats neither Awake nor
  // Start.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ActiveFlagsFollowReparentingAndKeepAChildsOwnFlag) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* on = GameObject::Create("on");
  GameObject* child = GameObject::Create("child", &on->transform());
  GameObject* hidden = GameObject::Create("hidden", &child->transform());
  hidden->SetActive(false);
  // The tree is now on, child, hidden, grandchild from the top down, with hidden switched off by
  // its own flag and off standing apart.
  GameObject* grandchild = GameObject::Create("grandchild", &hidden->transform());

  // Moving below an inactive object switches the subtree off at once, without a frame.
  child->transform().SetParent(&off->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  off->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_FALSE(hidden->activeInHierarchy()) << "its own flag is still off";
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // The last flag on the path turns on, so the grandchild becomes active through child and off.
  hidden->SetActive(true);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  child->transform().SetParent(nullptr);
  // The child left this object in the first move, so a parent that still kept it in its list would
  // wrongly switch the subtree off.
  on->SetActive(false);
  EXPECT_TRUE(grandchild->activeInHierarchy()) << "no longer below the object turned off";
}

struct Marker : Component {};

TEST_F(LifecycleTest, GetComponentSeesComponentsAddedAndDestroyedLater) {
  GameObject* o = GameObject::Create("o");
  // This miss must not be remembered, or the component added next would not be found.
  EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
  auto* first = o->AddComponent<Marker>();
  EXPECT_EQ(o->GetComponent<Marker>(), first);
  EXPECT_EQ(o->GetComponent<Component>(), first) << "found through a base class";
  GameObject::Destroy(first);
  EXPECT_EQ(o->GetComponent<Marker>(), nullptr) << "gone at once, before the sweep";
  // Added while the first still waits for the sweep, so the sweep must take out the destroyed one
  // and leave this one in place.
  auto* second = o->AddComponent<Marker>();
  engine.StepFixed();
  EXPECT_EQ(o->GetComponent<Marker>(), second);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>("o");
  engine.StepFixed();
  // Not even Awake runs on an inactive object, however many frames pass.
  EXPECT_TRUE(g_calls.empty());
  o->SetActive(true);
  engine.StepFixed();
  // Start follows in the first frame after activation, so the object is not held back for another
  // one.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.Update",
                                               "o.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndClearsReferences) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  // A Ref tests false once its object is gone, whereas the raw child pointer must not be used
  // after the step below.
  Ref<GameObject> ref(child);
  child->setTag("Coin");
  EXPECT_EQ(GameObject::FindWithTag("Coin"), child);
  GameObject::Destroy(parent);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  engine.StepFixed();
  EXPECT_FALSE(ref);
  // Zero means that the child went with its parent, though only the parent was destroyed by name.
  EXPECT_EQ(engine.world.objectCount(), 0);
}

TEST_F(LifecycleTest, SearchByTagFollowsRetagsAndKeepsCreationOrder) {
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  GameObject* third = GameObject::Create("third");
  third->setTag("Rock");
  first->setTag("Rock");  // tagged later than the third, still found before it
  second->setTag("Tree");
  using List = std::vector<GameObject*>;
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Rock"), (List{first, third}));
  EXPECT_EQ(GameObject::FindWithTag("Rock"), first);

  // A new tag must take the object out of the old list as well as put it into the new one, where
  // it again comes before second by age.
  first->setTag("Tree");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Rock"), (List{third}));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Tree"), (List{first, second}));
  // Being untagged is a tag like the others for the search, so an object that returns to it is
  // listed together with one that never left.
  second->setTag(GameObject::kUntagged);
  GameObject* untagged = GameObject::Create("untagged");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(GameObject::kUntagged), (List{second, untagged}));

  // Only this object still has the tag Tree, so switching it off leaves nothing to find.
  first->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Tree"), nullptr) << "inactive objects are not found";
  GameObject::Destroy(third);
  // The object is hidden from the search at once, although it is removed only in the step below.
  EXPECT_EQ(GameObject::FindWithTag("Rock"), nullptr) << "nor destroyed ones";
  engine.StepFixed();
  GameObject* later = GameObject::Create("later");
  later->setTag("Rock");
  // Searching again after the sweep shows that the removed object left no stale entry under its
  // old tag.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Rock"), (List{later}));
}

TEST_F(LifecycleTest, SceneLoadReplacesAtFrameEndAndKeepsSurvivors) {
  int loadedEvents = 0;
  engine.scenes.Register("One", [] { GameObject::Create("fromOne"); });
  engine.scenes.Register("Two", [] { GameObject::Create("fromTwo"); });
  engine.scenes.Register("Extra", [] { GameObject::Create("fromExtra"); });
  engine.scenes.AddLoadedListener([&](const SceneInfo&) { ++loadedEvents; });

  // Loads at once, unlike LoadScene, so the keeper below is made after scene One is in place.
  ASSERT_TRUE(engine.scenes.LoadSceneNow("One"));
  GameObject* keeper = GameObject::Create("keeper");
  // The keeper is made while One is the active scene and would go with it if it were not marked.
  GameObject::DontDestroyOnLoad(keeper);
  engine.scenes.LoadScene("Two");
  EXPECT_NE(GameObject::Find("fromOne"), nullptr) << "the load waits for the end of the frame";
  engine.StepFixed();
  EXPECT_EQ(GameObject::Find("fromOne"), nullptr);
  EXPECT_NE(GameObject::Find("fromTwo"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);

  engine.scenes.LoadSceneAdditive("Extra");
  engine.StepFixed();
  EXPECT_NE(GameObject::Find("fromTwo"), nullptr);
  EXPECT_NE(GameObject::Find("fromExtra"), nullptr);
  // An additive load adds its objects without taking over as the active scene.
  EXPECT_EQ(engine.scenes.GetActiveScene().name, "Two");
  // Indices follow the order of registration from 0: One is 0, Two is 1 and Extra is 2.
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex, 1);
  // One event for each finished load: One, Two and the additive Extra.
  EXPECT_EQ(loadedEvents, 3);
  // A name that was never registered is refused right away and not at the end of the frame.
  EXPECT_FALSE(engine.scenes.LoadScene("Nowhere"));
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
  Engine engine;
  GameObject* o = GameObject::Create("o");
  o->transform().setLocalEulerAngles({0, 90, 0});
  const glm::vec3 f = o->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);  // turning right about y points forward along +x
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);

  o->transform().setLocalEulerAngles({30, 45, 60});
  const glm::vec3 e = o->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 60, 1e-3);
  // In a quaternion product the rightmost factor is applied first, so this turns about z, then x,
  // then y.
  const glm::quat q = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) *
                      glm::angleAxis(glm::radians(60.f), glm::vec3(0, 0, 1));
  // For unit quaternions a dot product of 1 means the same rotation with the same sign; the
  // negated quaternion turns alike but would give -1.
  EXPECT_NEAR(glm::dot(q, o->transform().localRotation), 1.0f, 1e-5f);

  o->transform().setLocalEulerAngles({0, -90, 0});
  // -90 and 270 are the same turn, so code that compares angles must expect the positive form.
  EXPECT_NEAR(o->transform().localEulerAngles().y, 270, 1e-3) << "angles read back in [0, 360)";
}

TEST(TransformTest, ChildWorldValuesFollowTheParent) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().setLocalEulerAngles({0, 90, 0});
  parent->transform().localScale = glm::vec3(2.0f);
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->transform().localPosition = {0, 0, 1};
  const glm::vec3 p = child->transform().position();
  // The child's offset of 1 along z is doubled by the scale and turned onto +x by the 90 degrees,
  // so x is 10 + 2 = 12 and z is 0.
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);

  // The true keeps the place in the world, so the local values are rewritten: position 12 and
  // scale 2 now stand without a parent.
  child->transform().SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().localPosition.x, 12, 1e-4) << "world placement kept";
  EXPECT_NEAR(child->transform().localScale.x, 2, 1e-4);
}

TEST(TransformTest, WorldValuesFollowEveryLaterChangeOfAnAncestor) {
  Engine engine;
  GameObject* top = GameObject::Create("top");
  GameObject* middle = GameObject::Create("middle", &top->transform());
  GameObject* child = GameObject::Create("child", &middle->transform());
  child->transform().localPosition = {0, 0, 1};
  // Read once before any change, so a world value kept from this query would show up as stale in
  // the checks below.
  EXPECT_NEAR(child->transform().position().z, 1, 1e-5);

  // The local values are plain fields: writes to them are seen at the next query.
  top->transform().localPosition = {0, 5, 0};
  EXPECT_NEAR(child->transform().position().y, 5, 1e-5);
  middle->transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(child->transform().position().x, 1, 1e-5);
  top->transform().localScale = glm::vec3(3.0f);
  // The scale at the top reaches the child through middle: the offset of 1 on x becomes 3.
  EXPECT_NEAR(child->transform().position().x, 3, 1e-4);

  GameObject* other = GameObject::Create("other");
  other->transform().localPosition = {100, 0, 0};
  // The false keeps the local values instead, so the child drops the height of 5, the turn and the
  // scale of its old ancestors and sits at x = 100.
  child->transform().SetParent(&other->transform(), false);
  EXPECT_NEAR(child->transform().position().x, 100, 1e-4);
  EXPECT_NEAR(child->transform().position().y, 0, 1e-4);
}

}  // namespace
