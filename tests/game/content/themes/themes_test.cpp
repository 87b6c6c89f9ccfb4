// The race's scenery templates: road pieces the streaming can chain and bend, roadside
// objects where crashes make sense, pick-up groups the race's removal walk understands, and
// a checkpoint gate the race can recolour per gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Checkpoint.h"
#include "game/actors/PickUpItem.h"
#include "game/actors/RoadObjectsCollider.h"
#include "game/actors/SignBoard.h"
#include "game/content/Primitives.h"
#include "game/content/RoadObjectTemplates.h"
#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/Themes.h"

using namespace engine;

namespace {

using namespace game;
using engine::BoxCollider;
using engine::GameObject;
using engine::MeshRenderer;

class ThemeTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

// Longest stretch along z covered by one triangle of the mesh.
float LongestTriangleAlongZ(const engine::Mesh& mesh) {
  float longest = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const float a = mesh.vertices[mesh.indices[i]].position.z;
    const float b = mesh.vertices[mesh.indices[i + 1]].position.z;
    const float c = mesh.vertices[mesh.indices[i + 2]].position.z;
    longest = std::max(longest, std::max({a, b, c}) - std::min({a, b, c}));
  }
  return longest;
}

TEST_F(ThemeTest, EveryThemeHasThreeToFiveRoadPiecesOfTheSameLength) {
  const std::vector<std::string> names = ThemeNames();
  EXPECT_EQ(names, (std::vector<std::string>{"coast", "forest", "desert", "snow", "nightcity"}));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const ThemeContent* theme = FindTheme(name);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->name, name);
    EXPECT_EQ(FindTheme(name), theme) << "made once";
    ASSERT_TRUE(theme->skyTexture);
    EXPECT_GE(theme->roadPrefabs.size(), 3u);
    EXPECT_LE(theme->roadPrefabs.size(), 5u);
    EXPECT_TRUE(theme->fog.enabled);
    EXPECT_LT(theme->fog.start, theme->fog.end);
    for (size_t i = 0; i < theme->roadPrefabs.size(); ++i) {
      SCOPED_TRACE(i);
      GameObject* piece = engine.world.Instantiate(theme->roadPrefabs[i]);
      ASSERT_NE(piece, nullptr);
      EXPECT_FALSE(piece->CompareTag("RoadObject")) << "the player's car would crash into it";
      auto* box = piece->GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(box->isTrigger);
      EXPECT_FLOAT_EQ(box->bounds().size().z, kRoadPieceLength);
      EXPECT_NEAR(box->bounds().center.z, 0.0f, 1e-3f) << "centred on its root";
    }
  }
}

TEST_F(ThemeTest, RoadPiecesAreSplitFinelyAlongZAndDrawnInFewCalls) {
  // The world bend moves vertices, not triangles: a long triangle stays straight in a curve.
  // The surfaces running the whole piece, which the car drives on and beside, are cut finer
  // than the props.
  const std::set<std::string> surfaces = {"Road", "Ground", "Land", "Beach", "Sea", "Kerbs"};
  for (const std::string& name : ThemeNames())
    for (const engine::Template& tmpl : FindTheme(name)->roadPrefabs) {
      GameObject* piece = engine.world.Instantiate(tmpl);
      SCOPED_TRACE(piece->name);
      const auto renderers = piece->GetComponentsInChildren<MeshRenderer>();
      EXPECT_GE(renderers.size(), 3u);
      EXPECT_LT(renderers.size(), 60u);
      // Surfaces come in several pieces along z (each left out where the camera cannot see
      // it); together they run the whole piece.
      std::map<std::string, std::pair<float, float>> surfaceSpan;
      for (const MeshRenderer* r : renderers) {
        ASSERT_TRUE(r->mesh);
        const std::string& part = r->gameObject().name;
        const bool surface = surfaces.count(part) > 0;
        EXPECT_LE(LongestTriangleAlongZ(*r->mesh), surface ? 10.0f + 1e-3f : 40.0f) << part;
        if (surface) {
          // Far ahead a coarser twin of the same stretch of ground stands in.
          ASSERT_TRUE(r->farMesh) << part;
          EXPECT_LE(LongestTriangleAlongZ(*r->farMesh), 25.0f + 1e-3f) << part;
          EXPECT_LT(r->farMesh->indices.size(), r->mesh->indices.size()) << part;
          for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(r->farMesh->boundsMin()[axis], r->mesh->boundsMin()[axis], 1e-3f) << part;
            EXPECT_NEAR(r->farMesh->boundsMax()[axis], r->mesh->boundsMax()[axis], 1e-3f) << part;
          }
          auto [it, fresh] =
              surfaceSpan.try_emplace(part, r->mesh->boundsMin().z, r->mesh->boundsMax().z);
          it->second.first = std::min(it->second.first, r->mesh->boundsMin().z);
          it->second.second = std::max(it->second.second, r->mesh->boundsMax().z);
        }
      }
      for (const auto& [part, span] : surfaceSpan)
        EXPECT_NEAR(span.second - span.first, kRoadPieceLength, 1e-3f)
            << part << " should run the whole piece";
      const int surfaceCount = static_cast<int>(surfaceSpan.size());
      EXPECT_GE(surfaceCount, 2) << "road and ground";
    }
}

// Every triangle of a closed or half-closed shape should face away from the shape's centre
// (the renderer culls back faces), and nothing may point into the ground it stands on.
TEST(SceneryShapes, FaceOutwardsWithTheirCapsClosed) {
  struct Case {
    const char* name;
    engine::Mesh mesh;
    glm::vec3 centre;
  };
  const Case cases[] = {
      {"cylinder", Frustum(1.0f, 1.0f, 2.0f, 5), {0, 0, 0}},
      {"truncated cone", Frustum(1.0f, 0.4f, 1.0f, 7), {0, 0, 0}},
      {"cone", Frustum(1.0f, 0.0f, 1.0f, 4), {0, 0, 0}},
      {"dome", Dome(3, 8), {0, 0, 0}},
      {"flat dome", Dome(1, 3), {0, 0, 0}},
      {"sphere", Sphere(3, 5), {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.mesh.indices.empty());
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < c.mesh.indices.size(); i += 3) {
      const glm::vec3 a = c.mesh.vertices[c.mesh.indices[i]].position;
      const glm::vec3 b = c.mesh.vertices[c.mesh.indices[i + 1]].position;
      const glm::vec3 d = c.mesh.vertices[c.mesh.indices[i + 2]].position;
      const glm::vec3 face = glm::cross(b - a, d - a);
      ASSERT_GT(glm::length(face), 1e-6f) << "no slivers at triangle " << i / 3;
      EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f - c.centre), 0.0f) << "triangle " << i / 3;
    }
    for (const engine::Vertex& v : c.mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  // A closed cylinder of radius 1 and height 2 has caps about as large as the sides' ends.
  double capArea = 0.0;
  const engine::Mesh can = Frustum(1.0f, 1.0f, 2.0f, 6);
  for (size_t i = 0; i < can.indices.size(); i += 3) {
    const glm::vec3 a = can.vertices[can.indices[i]].position;
    const glm::vec3 b = can.vertices[can.indices[i + 1]].position;
    const glm::vec3 d = can.vertices[can.indices[i + 2]].position;
    if (std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.y - d.y) < 1e-5f)
      capArea += glm::length(glm::cross(b - a, d - a)) / 2.0;
  }
  EXPECT_NEAR(capArea, 2.0 * 1.5 * std::sqrt(3.0), 1e-3) << "two whole hexagons";
  // A dome's rim lies on the ground and its top at height 1.
  const engine::Mesh dome = Dome(2, 6);
  float lo = 1e9f, hi = -1e9f;
  for (const engine::Vertex& v : dome.vertices) {
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
  }
  EXPECT_NEAR(lo, 0.0f, 1e-5f);
  EXPECT_NEAR(hi, 1.0f, 1e-5f);
}

// Trees away from the road are pictures cut out of a sheet: each picture must face the camera
// on the road (its back is culled), stand on the ground with its trunk, and keep its cell's
// clear corners clear; those within reach of a car keep their colliders.
TEST_F(ThemeTest, FarTreesArePicturesFacingTheRoadOnTheirTrunks) {
  for (const char* name : {"coast", "forest", "snow"}) {
    int solidPictured = 0;
    for (const engine::Template& tmpl : FindTheme(name)->roadPrefabs) {
      GameObject* piece = engine.world.Instantiate(tmpl);
      SCOPED_TRACE(piece->name);
      for (const engine::Transform* child : piece->transform().children()) {
        const std::string& n = child->gameObject().name;
        if ((n == "PalmTree" || n == "Pine" || n == "SnowPine" || n == "Tree") &&
            std::fabs(child->localPosition.x) > 25.0f)
          ++solidPictured;
      }
      int pictures = 0;
      for (const MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>()) {
        if (r->gameObject().name != "FarTrees") continue;
        ASSERT_TRUE(r->material && r->material->mainTexture);
        EXPECT_TRUE(r->material->alphaClip);
        const engine::Texture& sheet = *r->material->mainTexture;
        EXPECT_FALSE(sheet.repeat) << "a picture's edge would show its neighbour";
        auto alphaAt = [&](glm::vec2 uv) {
          const int x = std::clamp(static_cast<int>(uv.x * sheet.width()), 0, sheet.width() - 1);
          const int y =
              std::clamp(static_cast<int>((1.0f - uv.y) * sheet.height()), 0, sheet.height() - 1);
          return sheet.GetPixel(x, y).a;
        };
        const engine::Mesh& mesh = *r->mesh;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
          const engine::Vertex* v[3] = {&mesh.vertices[mesh.indices[i]],
                                        &mesh.vertices[mesh.indices[i + 1]],
                                        &mesh.vertices[mesh.indices[i + 2]]};
          const glm::vec3 face =
              glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
          const glm::vec3 centre = (v[0]->position + v[1]->position + v[2]->position) / 3.0f;
          ASSERT_GT(std::fabs(centre.x), 20.0f) << "trees by the road stay modelled";
          EXPECT_LT(std::fabs(glm::normalize(face).y), 1e-3f) << "upright";
          EXPECT_GT(glm::dot(face, glm::vec3(centre.x < 0 ? 1.0f : -1.0f, 0, 0)), 0.0f)
              << "faces the road";
          // The half of a picture holding its bottom edge: the trunk stands on the ground
          // there, and the top corner above the edge's end is clear sky.
          std::sort(std::begin(v), std::end(v),
                    [](auto* a, auto* b) { return a->position.y < b->position.y; });
          if (v[1]->position.y - v[0]->position.y > 1e-3f) continue;
          ++pictures;
          EXPECT_LT(v[0]->position.y, 0.0f) << "sunk a little into the ground, never floating";
          const glm::vec2 bottom = (v[0]->uv + v[1]->uv) * 0.5f;
          const float height = v[2]->uv.y - bottom.y;
          EXPECT_EQ(alphaAt(bottom + glm::vec2(0, height * 0.06f)), 255) << "trunk at the ground";
          for (const engine::Vertex* corner : {v[0], v[1]}) {
            const glm::vec2 inward = (bottom - corner->uv) * 0.05f;
            EXPECT_EQ(alphaAt(glm::vec2(corner->uv.x, v[2]->uv.y) + inward -
                              glm::vec2(0, height * 0.02f)),
                      0)
                << "clear top corner";
          }
        }
      }
      EXPECT_GT(pictures, 0) << "this piece has far trees";
    }
    EXPECT_GT(solidPictured, 0) << name << ": pictured trees within reach keep their colliders";
  }
}

TEST(SceneryShapes, PaintedTrianglesCoverTheirInsideInEitherWinding) {
  const glm::vec2 a(2, 2), b(14, 2), c(2, 14);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    Painter p(16, 16, glm::vec4(0.0f));
    if (reversed)
      p.Triangle(a, c, b, glm::vec4(1.0f));
    else
      p.Triangle(a, b, c, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(p.Get(4, 4).a, 1.0f) << "inside";
    EXPECT_FLOAT_EQ(p.Get(12, 12).a, 0.0f) << "beyond the long edge";
    EXPECT_FLOAT_EQ(p.Get(1, 8).a, 0.0f) << "left of it";
    const float edge = p.Get(7, 8).a;  // the long edge cuts this pixel corner to corner
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
  }
}

TEST_F(ThemeTest, RoadObjectsStandBesideTheRoadWithColliders) {
  for (const std::string& name : ThemeNames()) {
    std::set<std::vector<std::tuple<std::string, float, float>>> layouts;
    const auto& prefabs = FindTheme(name)->roadPrefabs;
    for (const engine::Template& tmpl : prefabs) {
      GameObject* piece = engine.world.Instantiate(tmpl);
      SCOPED_TRACE(piece->name);
      std::vector<std::tuple<std::string, float, float>> layout;
      int atTheEdge = 0;
      for (engine::Transform* child : piece->transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.CompareTag("RoadObject")) continue;
        SCOPED_TRACE(object.name);
        auto* box = object.GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(object.GetComponent<RoadObjectsCollider>(), nullptr);
        const glm::vec3 at = object.transform().localPosition;
        EXPECT_GE(std::fabs(at.x), 9.0f);
        EXPECT_LE(std::fabs(at.x), 80.0f);
        // The near face of the box stays off the tarmac.
        const engine::Bounds b = box->bounds();
        const float nearFace = at.x > 0 ? b.min().x : -b.max().x;
        EXPECT_GE(nearFace, kRoadHalfWidth);
        EXPECT_LE(std::fabs(at.z) + box->size.z / 2, kRoadPieceLength / 2 + 1e-3f);
        if (std::fabs(at.x) <= 11.0f) ++atTheEdge;
        layout.emplace_back(object.name, at.x, at.z);
      }
      EXPECT_GE(layout.size(), 8u);
      EXPECT_GE(atTheEdge, 1) << "a careless driver should find something to hit";
      layouts.insert(layout);
    }
    EXPECT_EQ(layouts.size(), prefabs.size()) << name << ": pieces should differ in layout";
  }
}

TEST_F(ThemeTest, SkiesRepeatSidewaysAndMeetTheFogAtTheHorizon) {
  for (const std::string& name : ThemeNames()) {
    SCOPED_TRACE(name);
    const ThemeContent* theme = FindTheme(name);
    const engine::Texture& sky = *theme->skyTexture;
    ASSERT_GE(sky.width(), 256);
    ASSERT_GE(sky.height(), 128);
    EXPECT_TRUE(sky.repeat);
    // The last column runs on into the first as smoothly as neighbouring columns do.
    auto columnStep = [&](int a, int b) {
      double sum = 0;
      for (int y = 0; y < sky.height(); ++y) {
        const glm::ivec4 d = glm::ivec4(sky.GetPixel(a, y)) - glm::ivec4(sky.GetPixel(b, y));
        sum += std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
      }
      return sum / sky.height();
    };
    double inside = 0;
    for (int x = 1; x < sky.width(); ++x) inside = std::max(inside, columnStep(x - 1, x));
    EXPECT_LE(columnStep(sky.width() - 1, 0), inside + 1.0);
    const glm::vec3 horizon = glm::vec3(sky.GetPixel(sky.width() / 2, sky.height() - 1)) / 255.0f;
    EXPECT_LT(glm::length(horizon - theme->fog.color), 0.05f);
    EXPECT_LT(glm::length(glm::vec3(theme->clearColour) - theme->fog.color), 0.05f);
    EXPECT_TRUE(theme->fog.hidesBeyondEnd) << "so what lies beyond the fog need not be drawn";
  }
}

TEST_F(ThemeTest, CoinSetsStartWithTheItemTheRemovalWalkExpects) {
  const std::pair<const char*, const char*> cases[] = {
      {"coinLine", "Coin"},     {"coinZigzag", "Coin"},     {"coinArc", "Coin"},
      {"fuelAndCoins", "Fuel"}, {"nitroAndCoins", "Nitro"}, {"coinGate", "Coin"},
  };
  for (const auto& [name, first] : cases) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(HasCoinSet(name));
    const engine::Template tmpl = CoinSetTemplate(name);
    ASSERT_TRUE(tmpl);
    GameObject* group = engine.world.Instantiate(tmpl);
    EXPECT_NE(group->GetComponent<PickUpItem>(), nullptr);
    const auto& items = group->transform().children();
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items.front()->gameObject().tag(), first);
    float lastZ = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (engine::Transform* item : items) {
      GameObject& o = item->gameObject();
      EXPECT_TRUE(o.CompareTag("Coin") || o.CompareTag("Fuel") || o.CompareTag("Nitro")) << o.tag();
      auto* box = o.GetComponent<BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger);
      EXPECT_NE(o.GetComponentInChildren<MeshRenderer>(), nullptr);
      const glm::vec3 at = item->localPosition;
      EXPECT_LE(std::fabs(at.x), 6.0f);
      EXPECT_GE(at.z, lastZ) << "in order along the road";
      EXPECT_GT(box->bounds().min().y, 0.0f) << "above the road";
      lastZ = at.z;
      minZ = std::min(minZ, at.z);
      maxZ = std::max(maxZ, at.z);
    }
    EXPECT_GE(maxZ - minZ, 40.0f);
    EXPECT_LE(maxZ - minZ, 120.0f);
  }
}

TEST_F(ThemeTest, UnknownNamesGiveNothing) {
  EXPECT_EQ(FindTheme("moon"), nullptr);
  EXPECT_EQ(FindTheme(""), nullptr);
  EXPECT_FALSE(HasCoinSet("coinSpiral"));
  EXPECT_FALSE(CoinSetTemplate("coinSpiral"));
}

TEST_F(ThemeTest, CheckpointGateSpansTheRoadAndOwnsItsBoardMaterial) {
  const engine::Template tmpl = CheckpointTemplate();
  GameObject* gates[2];
  for (GameObject*& root : gates) {
    // Where the race puts a gate.
    root = engine.world.Instantiate(tmpl, {0.0f, 2.5f, 300.0f}, glm::quat(1, 0, 0, 0));
    auto* checkpoint = root->GetComponent<Checkpoint>();
    ASSERT_NE(checkpoint, nullptr);
    engine::Transform* gate = root->transform().Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->gameObject().CompareTag("Checkpoint"));
    auto* box = gate->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    const engine::Bounds b = box->bounds();
    EXPECT_NEAR(b.min().y, 0.0f, 0.05f) << "reaches the road";
    EXPECT_GE(b.max().y, 5.0f);
    EXPECT_LE(b.min().x, -9.0f + 1e-3f);
    EXPECT_GE(b.max().x, 9.0f - 1e-3f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-3f);
    ASSERT_GE(gate->childCount(), 1);
    auto* board = gate->GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(checkpoint->checkpointBoard, board);
    ASSERT_TRUE(board->material);
    EXPECT_EQ(board->material->color, glm::vec4(1, 0, 0, 1));
  }
  auto board = [](GameObject* root) { return root->GetComponent<Checkpoint>()->checkpointBoard; };
  EXPECT_NE(board(gates[0])->material, board(gates[1])->material);
}

TEST_F(ThemeTest, SignBoardAndLapArchStandWhereTheRacePutsThem) {
  GameObject* sign = engine.world.Instantiate(SignBoardTemplate());
  EXPECT_NE(sign->GetComponent<SignBoard>(), nullptr);
  float top = 0.0f;
  for (const MeshRenderer* r : sign->GetComponentsInChildren<MeshRenderer>())
    top = std::max(top, r->mesh->boundsMax().y + r->transform().position().y);
  EXPECT_GT(top, 2.5f);
  EXPECT_LT(top, 4.0f);

  GameObject* arch = BuildLapArch();
  ASSERT_NE(arch, nullptr);
  EXPECT_EQ(arch->transform().position(), glm::vec3(0.0f));
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshRenderer* r : arch->GetComponentsInChildren<MeshRenderer>()) {
    lo = glm::min(lo, r->mesh->boundsMin() + r->transform().position());
    hi = glm::max(hi, r->mesh->boundsMax() + r->transform().position());
  }
  EXPECT_LE(lo.x, -10.0f);
  EXPECT_GE(hi.x, 10.0f);
  EXPECT_GT(hi.y, 8.0f);
  EXPECT_LT(hi.y, 10.0f);
}

}  // namespace

namespace {

// The roadside objects of one pass over a theme's pieces, in the order the race lays them,
// as boxes in road coordinates (z from the start of the first piece).
struct Solid {
  float x0, x1, z0, z1;
};
std::vector<Solid> SolidsAlongTheRoad(engine::World& world, const ThemeContent& theme) {
  std::vector<Solid> solids;
  float start = 0.0f;
  for (const engine::Template& tmpl : theme.roadPrefabs) {
    GameObject* piece = world.Instantiate(tmpl);
    for (engine::Transform* child : piece->transform().children()) {
      if (!child->gameObject().CompareTag("RoadObject")) continue;
      const engine::Bounds b = child->gameObject().GetComponent<BoxCollider>()->bounds();
      const float z = start + kRoadPieceLength / 2;
      solids.push_back({b.min().x, b.max().x, z + b.min().z, z + b.max().z});
    }
    start += kRoadPieceLength;
  }
  return solids;
}

// The longest run of road, going round the pieces, that a car driving straight with its
// middle at x covers without touching a roadside object.
float LongestClearRun(const std::vector<Solid>& solids, float x, float cycle) {
  constexpr float kHalfWidth = 1.0f, kHalfLength = 2.3f;
  std::vector<std::pair<float, float>> hits;
  for (const Solid& s : solids)
    if (s.x0 < x + kHalfWidth && s.x1 > x - kHalfWidth)
      hits.emplace_back(s.z0 - kHalfLength, s.z1 + kHalfLength);
  if (hits.empty()) return std::numeric_limits<float>::infinity();
  std::sort(hits.begin(), hits.end());
  float longest = 0.0f, reach = hits[0].second;
  for (size_t i = 1; i < hits.size(); ++i) {
    longest = std::max(longest, hits[i].first - reach);
    reach = std::max(reach, hits[i].second);
  }
  return std::max(longest, hits[0].first + cycle - reach);
}

}  // namespace

// Where nothing slows a car off the road (Cop Pursuit, Smash & Crash, and beyond the slowed
// zone in the others), the roadside must stop it: steering out at full speed it crosses a
// unit sideways every 15 along, so from the road's edge it reaches the fence within 330
// units, under three seconds, and nowhere along any theme's pieces can it drive past.
TEST_F(ThemeTest, ACarThatLeavesTheRoadFarCrashesIntoTheRoadside) {
  const float reach = (themes::kBoundaryX - kRoadHalfWidth) * 15.0f;
  EXPECT_LT(reach / 120.0f, 3.0f) << "seconds at 2 units a frame";
  for (const std::string& name : ThemeNames()) {
    SCOPED_TRACE(name);
    const ThemeContent& theme = *FindTheme(name);
    const std::vector<Solid> solids = SolidsAlongTheRoad(engine.world, theme);
    const float cycle = kRoadPieceLength * static_cast<float>(theme.roadPrefabs.size());
    for (float x : {-themes::kBoundaryX, themes::kBoundaryX})
      EXPECT_EQ(LongestClearRun(solids, x, cycle), 0.0f) << "a gap in the roadside at x " << x;
  }
}
