// Windowed rendering checks by pixel statistics: the world bend, depth, blending order,
// face culling, light and fog, particles, and the shaders on an OpenGL ES context.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <stb/stb_image.h>

#include "engine/render/BendController.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/render_test_support.h"

namespace {

using namespace engine;
using render_test::GlFixture;
using render_test::Near;

constexpr glm::vec3 kRoad(0.5f, 0.5f, 0.5f);
constexpr glm::vec3 kGround(0.1f, 0.6f, 0.1f);
constexpr glm::vec3 kSky(0.4f, 0.6f, 0.9f);

class RenderGlTest : public GlFixture {
 protected:
  // A quad in front of the camera showing a picture of two rows, red on top of blue, which
  // show 40 pixels above and below the middle of the frame.
  struct RedOverBlue {
    TexturePtr picture;
    Material* material;
    static constexpr int kTop = 120 - 40, kBottom = 120 + 40;
  };
  RedOverBlue ShowRedOverBlue(bool keepPixelsAfterUpload = true) {
    AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
    auto picture = std::make_shared<Texture>(1, 2);
    picture->smooth = false;
    picture->SetPixel(0, 0, {255, 0, 0, 255});  // top row red
    picture->SetPixel(0, 1, {0, 0, 255, 255});  // bottom row blue
    picture->keepPixelsAfterUpload = keepPixelsAfterUpload;
    GameObject* sky = AddMesh("sky", Mesh::Plane(4, 4, 1, 1), {1, 1, 1, 1}, {0, 0, 4});
    sky->transform().setLocalEulerAngles({-90, 0, 0});
    Material* material = sky->GetComponent<MeshRenderer>()->material.get();
    material->mainTexture = picture;
    return {picture, material};
  }
};

struct BendCase {
  float sideways;
  const char* name;
};
void PrintTo(const BendCase& c, std::ostream* out) {
  *out << c.name;
}

class RenderBendTest : public GlFixture, public ::testing::WithParamInterface<BendCase> {};

// A long straight road seen from behind: the far end of the road moves right for a positive
// sideways strength, left for a negative one, and stays centred without bend.
TEST_P(RenderBendTest, FarRoadFollowsTheSidewaysStrength) {
  Camera* camera = AddCamera({0, 3, -8}, {8, 0, 0});
  camera->backgroundColor = glm::vec4(kSky, 1.0f);
  camera->farClipPlane = 600.0f;
  auto* bend = camera->gameObject().AddComponent<BendController>();
  bend->sidewaysStrength = GetParam().sideways;
  bend->bendBias = 10.0f;
  // A metre and a half per segment along z, as road pieces are built.
  AddMesh("ground", Mesh::Plane(600, 500, 30, 250), glm::vec4(kGround, 1), {0, -0.05f, 200});
  AddMesh("road", Mesh::Plane(8, 400, 1, 267), glm::vec4(kRoad, 1), {0, 0, 200});

  const Texture frame = Draw(std::string("bend_") + GetParam().name);
  std::vector<int> roadRows;
  std::vector<double> meanX;
  for (int y = 0; y < frame.height(); ++y) {
    double sum = 0;
    int count = 0;
    for (int x = 0; x < frame.width(); ++x)
      if (Near(frame.GetPixel(x, y), kRoad)) {
        sum += x;
        ++count;
      }
    if (count > 0) {
      roadRows.push_back(y);
      meanX.push_back(sum / count);
    }
  }
  ASSERT_GT(roadRows.size(), 40u) << "the road should cover many rows";
  // The topmost rows of road are its far end (row 0 is the top of the picture).
  const size_t far = 8;
  double farX = 0;
  for (size_t i = 0; i < far; ++i) farX += meanX[i];
  farX /= static_cast<double>(far);
  const double centre = (frame.width() - 1) / 2.0;
  const double nearX = meanX.back();
  EXPECT_NEAR(nearX, centre, 3.0) << "the road starts straight ahead of the camera";
  if (GetParam().sideways > 0) {
    EXPECT_GT(farX, centre + 20.0);
  } else if (GetParam().sideways < 0) {
    EXPECT_LT(farX, centre - 20.0);
  } else {
    EXPECT_NEAR(farX, centre, 2.0);
  }
}

INSTANTIATE_TEST_SUITE_P(RenderBend, RenderBendTest,
                         ::testing::Values(BendCase{1.0f, "right"}, BendCase{-1.0f, "left"},
                                           BendCase{0.0f, "straight"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A near box hides a far one whichever is drawn first.
TEST_F(RenderGlTest, NearBoxHidesFarBoxInEitherOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near created first" : "far created first");
    engine.world.DestroyAll();
    AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
    auto addNear = [&] { AddMesh("near", Mesh::Box({2, 2, 2}), {1, 0, 0, 1}, {0, 0, 5}); };
    auto addFar = [&] { AddMesh("far", Mesh::Box({30, 30, 2}), {0, 0, 1, 1}, {0, 0, 30}); };
    if (nearFirst) {
      addNear();
      addFar();
    } else {
      addFar();
      addNear();
    }
    const Texture frame = Draw(nearFirst ? "depth_near_first" : "depth_far_first");
    EXPECT_TRUE(Near(frame.GetPixel(160, 120), {1, 0, 0}));
    EXPECT_TRUE(Near(frame.GetPixel(160 + 70, 120), {0, 0, 1}));
  }
}

// Transparent quads blend over what is behind them, far ones first whatever the creation order.
TEST_F(RenderGlTest, TransparentMeshesBlendFarToNear) {
  AddCamera({0, 0, 0})->backgroundColor = glm::vec4(1, 1, 1, 1);
  auto quad = [&](const char* name, glm::vec4 colour, float z) {
    GameObject* o = AddMesh(name, Mesh::Plane(4, 4, 1, 1), colour, {0, 0, z}, true);
    o->transform().setLocalEulerAngles({-90, 0, 0});  // facing the camera
  };
  quad("near blue", {0, 0, 1, 0.5f}, 5);
  quad("far green", {0, 1, 0, 0.5f}, 8);
  const Texture frame = Draw("transparency");
  // White, then green at half, then blue at half: (0.25, 0.5, 0.75).
  EXPECT_TRUE(Near(frame.GetPixel(160, 120), {0.25f, 0.5f, 0.75f}, 8))
      << "got " << int(frame.GetPixel(160, 120).r) << " " << int(frame.GetPixel(160, 120).g) << " "
      << int(frame.GetPixel(160, 120).b);
}

// Back faces are culled, and a mirrored copy (negative scale) of the same mesh and material,
// drawn in the same batch, still shows its front.
TEST_F(RenderGlTest, BackFacesAreCulledAndMirroringKeepsFronts) {
  AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
  const MeshPtr quad = Mesh::Plane(4, 4, 1, 1);
  auto material = std::make_shared<Material>();
  material->color = {1, 1, 0, 1};
  material->unlit = true;
  struct Case {
    const char* name;
    float x;
    glm::vec3 euler;
    glm::vec3 scale;
    bool visible;
  };
  const Case cases[] = {
      {"front", -6, {-90, 0, 0}, {1, 1, 1}, true},
      {"mirrored front", 0, {-90, 0, 0}, {-1, 1, 1}, true},
      {"back", 6, {90, 0, 0}, {1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    GameObject* o = engine.world.CreateObject(c.name);
    o->transform().localPosition = {c.x, 0, 10};
    o->transform().setLocalEulerAngles(c.euler);
    o->transform().localScale = c.scale;
    o->AddComponent<MeshRenderer>(quad, material);
  }
  const Texture frame = Draw("culling");
  for (const Case& c : cases) {
    const int px =
        160 + static_cast<int>(c.x / (10.0f * std::tan(glm::radians(30.0f)) * 4 / 3) * 160);
    EXPECT_EQ(Near(frame.GetPixel(px, 120), {1, 1, 0}), c.visible) << c.name;
  }
}

// The top row of a picture shows at the top of a quad, the texture offset scrolls it (as the
// sky is scrolled), and a changed picture is uploaded again.
TEST_F(RenderGlTest, TexturesMapUprightScrollAndUpdate) {
  const RedOverBlue shown = ShowRedOverBlue();
  Texture& picture = *shown.picture;
  Material& material = *shown.material;
  const int top = RedOverBlue::kTop, bottom = RedOverBlue::kBottom;

  Texture frame = Draw("texture");
  EXPECT_TRUE(Near(frame.GetPixel(160, top), {1, 0, 0}));
  EXPECT_TRUE(Near(frame.GetPixel(160, bottom), {0, 0, 1}));

  material.mainTextureOffset = {0.0f, 0.5f};
  frame = Draw("texture scrolled");
  EXPECT_TRUE(Near(frame.GetPixel(160, top), {0, 0, 1}));
  EXPECT_TRUE(Near(frame.GetPixel(160, bottom), {1, 0, 0}));

  picture.SetPixel(0, 0, {0, 255, 0, 255});
  frame = Draw("texture changed");
  EXPECT_TRUE(Near(frame.GetPixel(160, bottom), {0, 1, 0}));
}

// A mesh that keeps no memory copy is drawn from the GPU's alone, still culled by its bounds,
// drawn again unchanged, and has its vertices back once the renderer goes.
TEST_F(RenderGlTest, AMeshWithoutMemoryCopyDrawsAndGetsItsVerticesBack) {
  AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
  MeshPtr wall = Mesh::Plane(4, 4, 2, 2);
  const std::vector<Vertex> before = wall->vertices;
  const glm::vec3 low = wall->boundsMin(), high = wall->boundsMax();
  wall->keepVerticesAfterUpload = false;
  GameObject* o = AddMesh("wall", wall, glm::vec4(kRoad, 1), {0, 0, 4});
  o->transform().setLocalEulerAngles({-90, 0, 0});

  for (const char* name : {"no copy", "no copy again"}) {
    const Texture frame = Draw(name);
    EXPECT_TRUE(Near(frame.GetPixel(160, 120), kRoad)) << name;
    EXPECT_TRUE(wall->vertices.empty()) << name;
    EXPECT_EQ(wall->boundsMin(), low);
    EXPECT_EQ(wall->boundsMax(), high);
  }
  renderer.reset();
  ASSERT_EQ(wall->vertices.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(wall->vertices[i].position, before[i].position);
    EXPECT_EQ(wall->vertices[i].normal, before[i].normal);
    EXPECT_EQ(wall->vertices[i].uv, before[i].uv);
  }
}

// A picture that keeps no memory copy draws from the GPU's alone, reads its pixels back when
// asked (and changes from there), and has them back once its context ends.
TEST_F(RenderGlTest, APictureWithoutMemoryCopyDrawsAndGetsItsPixelsBack) {
  const TexturePtr picture = ShowRedOverBlue(false).picture;
  const std::vector<std::uint8_t> before = picture->pixels();
  const int top = RedOverBlue::kTop, bottom = RedOverBlue::kBottom;

  for (const char* name : {"no picture copy", "no picture copy again"}) {
    const Texture frame = Draw(name);
    EXPECT_TRUE(Near(frame.GetPixel(160, top), {1, 0, 0})) << name;
    EXPECT_TRUE(Near(frame.GetPixel(160, bottom), {0, 0, 1})) << name;
    EXPECT_TRUE(picture->pixelsLetGo()) << name;
  }
  EXPECT_EQ(picture->GetPixel(0, 1), glm::u8vec4(0, 0, 255, 255));  // read back
  EXPECT_EQ(picture->pixels(), before);
  picture->SetPixel(0, 1, {0, 255, 0, 255});
  EXPECT_TRUE(Near(Draw("no picture copy changed").GetPixel(160, bottom), {0, 1, 0}));
  EXPECT_TRUE(picture->pixelsLetGo());

  target.reset();
  renderer.reset();
  window.reset();
  EXPECT_FALSE(picture->pixelsLetGo());
  EXPECT_EQ(picture->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(picture->GetPixel(0, 1), glm::u8vec4(0, 255, 0, 255));
}

// A cut-out draws where its picture is opaque, shows what lies behind elsewhere, and hides
// what lies behind its opaque part as any solid surface does.
TEST_F(RenderGlTest, CutOutsDrawOnlyTheirOpaquePixels) {
  AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
  auto picture = std::make_shared<Texture>(2, 1);
  picture->smooth = false;
  picture->SetPixel(0, 0, {255, 0, 0, 0});    // left half clear
  picture->SetPixel(1, 0, {255, 0, 0, 255});  // right half red
  GameObject* leaf = AddMesh("leaf", Mesh::Plane(4, 4, 1, 1), {1, 1, 1, 1}, {0, 0, 4});
  leaf->transform().setLocalEulerAngles({-90, 0, 0});
  Material& material = *leaf->GetComponent<MeshRenderer>()->material;
  material.mainTexture = picture;
  material.unlit = true;
  material.alphaClip = true;
  GameObject* wall = AddMesh("wall", Mesh::Plane(8, 8, 1, 1), {0, 0, 1, 1}, {0, 0, 6});
  wall->transform().setLocalEulerAngles({-90, 0, 0});
  wall->GetComponent<MeshRenderer>()->material->unlit = true;

  const Texture frame = Draw("cut-out");
  EXPECT_TRUE(Near(frame.GetPixel(160 - 30, 120), {0, 0, 1})) << "the wall through the clear half";
  EXPECT_TRUE(Near(frame.GetPixel(160 + 30, 120), {1, 0, 0})) << "the red half in front";
}

// Diffuse light brightens a face turned to it, ambient alone lights one turned away, and fog
// takes over past its end.
TEST_F(RenderGlTest, LightAndFogShadeLitMaterials) {
  Camera* camera = AddCamera({0, 5, 0}, {90, 0, 0});  // looking straight down
  camera->backgroundColor = glm::vec4(0, 0, 0, 1);
  GameObject* sun = engine.world.CreateObject("sun");
  auto* light = sun->AddComponent<DirectionalLight>();
  light->ambient = glm::vec3(0.25f);
  light->color = glm::vec3(0.5f);
  auto material = std::make_shared<Material>();
  GameObject* floor = engine.world.CreateObject("floor");
  floor->AddComponent<MeshRenderer>(Mesh::Plane(20, 20, 1, 1), material);

  sun->transform().setLocalEulerAngles({90, 0, 0});  // shining down onto the floor
  EXPECT_TRUE(Near(Draw("lit").GetPixel(160, 120), glm::vec3(0.75f)));
  sun->transform().setLocalEulerAngles({-90, 0, 0});  // shining up from below
  EXPECT_TRUE(Near(Draw("ambient").GetPixel(160, 120), glm::vec3(0.25f)));

  camera->fog = Fog{true, {1, 0, 1}, 1.0f, 4.0f};  // the floor is 5 units away
  EXPECT_TRUE(Near(Draw("fogged").GetPixel(160, 120), {1, 0, 1}));
  material->fog = false;
  EXPECT_TRUE(Near(Draw("fog off").GetPixel(160, 120), glm::vec3(0.25f)));
}

// An additive burst in front of the camera brightens the middle of the frame.
TEST_F(RenderGlTest, ParticlesDrawAsCameraFacingQuads) {
  AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
  GameObject* fx = engine.world.CreateObject("burst");
  fx->transform().localPosition = {0, 0, 10};
  ParticleSystem* ps = nullptr;
  {
    World::BuildScope build(engine.world);
    ps = fx->AddComponent<ParticleSystem>();
    ps->blend = ParticleSystem::Blend::Additive;
    ps->startSpeed = 0.0f;
    ps->startSize = 3.0f;
    ps->emissionRate = 0.0f;
    ps->burstCount = 20;
    ps->startColor = glm::vec4(1, 0.5f, 0.1f, 1);
  }
  ASSERT_EQ(ps->particleCount(), 20);
  const glm::u8vec4 centre = Draw("particles").GetPixel(160, 120);
  EXPECT_EQ(centre.r, 255);
  EXPECT_GT(centre.g, 100);
  fx->SetActive(false);
  EXPECT_TRUE(Near(Draw("particles hidden").GetPixel(160, 120), {0, 0, 0}));
}

class RenderGlEsTest : public GlFixture {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.openGlEs = true;
    Open(options, true);
  }
};

// The same shaders build as GLSL ES 3.00 and the renderer draws on an OpenGL ES 3.0 context.
TEST_F(RenderGlEsTest, ShadersBuildAndDrawOnOpenGlEs) {
  for (const ShaderSource& s : RendererShaders()) {
    std::string error;
    const unsigned program = BuildProgram(s.vertex, s.fragment, &error);
    EXPECT_NE(program, 0u) << s.name << ": " << error;
  }
  AddCamera({0, 0, 0})->backgroundColor = glm::vec4(0, 0, 0, 1);
  AddMesh("box", Mesh::Box({2, 2, 2}), {0, 1, 0, 1}, {0, 0, 5});
  EXPECT_TRUE(Near(Draw("es").GetPixel(160, 120), {0, 1, 0}));
}

// A screenshot of the window is a PNG of the window's size showing the frame drawn.
TEST(RenderScreenshotTest, SavesTheWindowFrameAsPng) {
  if (!Window::DisplayAvailable()) GTEST_SKIP() << render_test::kNoDisplay;
  Engine engine;
  WindowOptions options;
  options.size = {200, 150};
  options.vsync = false;
  options.maxFps = 0;
  std::string error;
  auto window = Window::Create(options, &error);
  ASSERT_TRUE(window) << error;
  auto renderer = CreateGlRenderer(&error);
  ASSERT_TRUE(renderer) << error;
  GameObject* o = engine.world.CreateObject("camera");
  o->AddComponent<Camera>()->backgroundColor = glm::vec4(1, 0.5f, 0, 1);

  const std::string path = ::testing::TempDir() + "skidwave_screenshot_test.png";
  std::remove(path.c_str());
  const glm::ivec2 size = window->drawableSize();
  renderer->Render(engine.world, size);
  ASSERT_TRUE(SaveScreenshot(path));
  window->Present();

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << path;
  EXPECT_EQ(w, size.x);
  EXPECT_EQ(h, size.y);
  const unsigned char* mid = pixels + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_TRUE(Near({mid[0], mid[1], mid[2], mid[3]}, {1, 0.5f, 0}));
  stbi_image_free(pixels);
  renderer.reset();
  window.reset();
  std::filesystem::remove(path);
}

}  // namespace
