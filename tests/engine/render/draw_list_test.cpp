// What a camera draws, collected without a GPU: visibility rules and draw order.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

class RenderDrawListTest : public ::testing::Test {
 protected:
  MeshRenderer* Add(const std::string& name, float z, bool transparent = false,
                    Transform* parent = nullptr) {
    GameObject* o = engine.world.CreateObject(name, parent);
    o->transform().localPosition = {0, 0, z};
    auto material = std::make_shared<Material>();
    material->transparent = transparent;
    return o->AddComponent<MeshRenderer>(box, material);
  }
  std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& i : items) out.push_back(i.renderer->name());
    return out;
  }

  Engine engine;
  MeshPtr box = Mesh::Box({1, 1, 1});
};

TEST_F(RenderDrawListTest, DrawsOnlyEnabledRenderersOnActiveObjects) {
  Add("shown", 5);
  Add("disabled", 5)->setEnabled(false);
  MeshRenderer* parent = Add("hidden parent", 5);
  parent->gameObject().SetActive(false);
  Add("child of hidden", 5, false, &parent->transform());
  Add("no mesh", 5)->mesh = nullptr;
  GameObject::Destroy(&Add("destroyed", 5)->gameObject());

  const DrawList list = CollectDrawList(engine.world, glm::mat4(1.0f));
  EXPECT_EQ(Names(list.opaque), std::vector<std::string>{"shown"});
  EXPECT_TRUE(list.transparent.empty());
}

// Opaque renderers come grouped by material and mesh (one instanced draw each), transparent
// ones far to near by view depth (here the camera is at z = -10).
TEST_F(RenderDrawListTest, GroupsOpaqueByBatchAndSortsTransparentFarFirst) {
  MaterialPtr red = Add("red 1", 30)->material;
  Add("blue 1", 2);
  Add("red 2", 5)->material = red;
  Add("glass near", 3, true);
  Add("glass far", 20, true);
  Add("glass middle", 10, true);
  GameObject* eye = engine.world.CreateObject("camera");
  eye->transform().localPosition = {0, 0, -10};
  const Camera* camera = eye->AddComponent<Camera>();

  const DrawList list = CollectDrawList(engine.world, camera->viewMatrix());
  ASSERT_EQ(list.opaque.size(), 3u);
  const auto names = Names(list.opaque);
  const bool redFirst = names[0] == "red 1";
  EXPECT_EQ(names, redFirst ? (std::vector<std::string>{"red 1", "red 2", "blue 1"})
                            : (std::vector<std::string>{"blue 1", "red 1", "red 2"}));
  EXPECT_TRUE(list.opaque[redFirst ? 0 : 1].SameBatch(list.opaque[redFirst ? 1 : 2]));
  EXPECT_FALSE(list.opaque[0].SameBatch(list.opaque[1]) &&
               list.opaque[1].SameBatch(list.opaque[2]));
  EXPECT_EQ(Names(list.transparent),
            (std::vector<std::string>{"glass far", "glass middle", "glass near"}));
  EXPECT_FLOAT_EQ(list.transparent[0].depth, 30.0f);
}

// Groups go out nearest first, after the background; meshes wholly outside the clip range
// along the view axis, and fogged ones wholly beyond the fog, are left out (the box is 1 deep,
// the camera at z = 0 looks along +z).
TEST_F(RenderDrawListTest, OpaqueGroupsComeNearestFirstAndClippedMeshesStayOut) {
  MaterialPtr far = Add("far 1", 50)->material;
  Add("far 2", 3)->material = far;  // the group's nearest member counts
  Add("middle", 10);
  Add("behind", -2);
  Add("straddling", 0.4f);
  Add("beyond", 120);
  Add("lost in the fog", 80);
  Add("far wall", 90)->material->fog = false;  // drawn whatever the fog
  MaterialPtr sky = Add("sky", 95)->material;
  sky->fog = false;
  sky->background = true;
  const DrawList list = CollectDrawList(engine.world, glm::mat4(1.0f), {0.3f, 100.0f, 70.0f});
  EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"sky", "straddling", "far 1", "far 2",
                                                          "middle", "far wall"}));
}

// Past the sides of the view (a 90-degree view here: at depth z it spans -z..z both ways),
// as the world bend moves each mesh; and beyond a renderer's own draw distance.
TEST_F(RenderDrawListTest, MeshesPastTheSidesOnceBentAndBeyondTheirDrawDistanceStayOut) {
  auto at = [&](const char* name, glm::vec3 position) {
    MeshRenderer* r = Add(name, 0);
    r->gameObject().transform().localPosition = position;
    return r;
  };
  at("ahead", {0, 0, 20});
  at("left of the view", {-25, 0, 20});
  at("just inside on the right", {20, 0, 20});
  at("above the view", {0, 40, 20});
  // The bend below moves a point at depth 100 by 0.001 * 90 * 90 = 8.1 to the right.
  at("bent into view", {-105, 0, 100});
  at("bent out of view", {96, 0, 100});
  MeshRenderer* unbent = at("unbent, so still out", {-105, 0, 100});
  unbent->material->worldBend = false;
  at("within its draw distance", {0, 0, 30})->drawDistance = 40.0f;
  at("beyond its draw distance", {0, 0, 50})->drawDistance = 40.0f;

  ViewVolume volume{0.3f, 1000.0f};
  volume.halfWidth = volume.halfHeight = 1.0f;
  volume.bend = {0.001f, 0.0f, 10.0f};
  const DrawList list = CollectDrawList(engine.world, glm::mat4(1.0f), volume);
  std::vector<std::string> names = Names(list.opaque);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ahead", "bent into view", "just inside on the right",
                                             "within its draw distance"}));
}

// Beyond its far distance a renderer draws its far mesh instead (an empty one: nothing), and
// draws of one far mesh batch together.
TEST_F(RenderDrawListTest, FarMeshesStandInBeyondTheirDistance) {
  const MeshPtr block = Mesh::Box({2, 2, 2});
  auto wheel = [&](const char* name, float z, MeshPtr far) {
    MeshRenderer* r = Add(name, z);
    r->farMesh = std::move(far);
    r->farDistance = 50.0f;
    return r;
  };
  MaterialPtr shared = wheel("near", 20, block)->material;
  wheel("far", 80, block)->material = shared;
  wheel("farther", 90, block)->material = shared;
  wheel("far, empty stand-in", 80, std::make_shared<Mesh>());
  const DrawList list = CollectDrawList(engine.world, glm::mat4(1.0f));
  ASSERT_EQ(Names(list.opaque), (std::vector<std::string>{"near", "far", "farther"}));
  EXPECT_EQ(list.opaque[0].mesh->get(), box.get());
  EXPECT_EQ(list.opaque[1].mesh->get(), block.get());
  EXPECT_TRUE(list.opaque[1].SameBatch(list.opaque[2]));
  EXPECT_FALSE(list.opaque[0].SameBatch(list.opaque[1]));
}

TEST_F(RenderDrawListTest, CamerasDrawByDepthAndMainPrefersTheTag) {
  auto add = [&](const char* name, float depth) {
    Camera* c = engine.world.CreateObject(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
  };
  Camera* overlay = add("overlay", 1);
  Camera* base = add("base", -1);
  add("off", 0)->setEnabled(false);
  EXPECT_EQ(ActiveCameras(engine.world), (std::vector<Camera*>{base, overlay}));
  EXPECT_EQ(Camera::main(), overlay);
  base->gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), base);
}

// Headless runs: the null renderer accepts frames, and there is no frame to save.
TEST_F(RenderDrawListTest, HeadlessRenderingNeedsNoGl) {
  Add("box", 5);
  engine.world.CreateObject("camera")->AddComponent<Camera>();
  auto renderer = CreateNullRenderer();
  renderer->Render(engine.world, {1280, 720});
  Texture frame;
  EXPECT_FALSE(ReadFramebuffer(frame));
  EXPECT_FALSE(SaveScreenshot(::testing::TempDir() + "never_written.png"));
}

}  // namespace
