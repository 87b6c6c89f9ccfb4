#include "game/content/themes/Themes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/RoadObjectsCollider.h"
#include "game/content/Primitives.h"
#include "game/content/themes/PieceBuilder.h"
#include "game/content/themes/RoadKit.h"
#include "game/content/themes/ThemeTable.h"

namespace game {

using namespace engine;

namespace {

using engine::GameObject;
using themes::kFarGroundDistance;
using themes::kHalfLength;
using themes::PieceBuilder;
using themes::PieceContent;
using themes::ThemeRecipe;
using themes::ThemeTable;

std::uint32_t PieceSeed(const std::string& theme, int variant) {
  std::uint32_t h = 2166136261u;
  for (char c : theme) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h + static_cast<std::uint32_t>(variant) * 7919u;
}

PieceContent BuildPiece(const ThemeRecipe& recipe, int variant) {
  PieceBuilder b(PieceSeed(recipe.name, variant));
  // The first piece begins where the lap arch stands: keep its pillars clear.
  if (variant == 0) b.Reserve(-16.0f, 16.0f, -kHalfLength, -kHalfLength + 30.0f);
  recipe.decorate(b, variant);
  themes::BoundaryFence(b, recipe.fence);
  return b.Finish();
}

GameObject* InstantiatePiece(const PieceContent& content, const std::string& name) {
  GameObject* root = GameObject::Create(name);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->center = {0.0f, -0.1f, 0.0f};
  box->size = {2.0f * kRoadHalfWidth, 0.2f, kRoadPieceLength};
  for (const PieceContent::Part& part : content.parts) {
    auto* renderer = AddMeshChild(root, part.name, part.mesh, part.material)
                         ->GetComponent<engine::MeshRenderer>();
    renderer->drawDistance = part.drawDistance;
    if (part.farMesh) {
      renderer->farMesh = part.farMesh;
      renderer->farDistance = kFarGroundDistance;
    }
  }
  for (const PieceContent::Obstacle& o : content.obstacles) {
    GameObject* object = GameObject::Create(o.name, &root->transform());
    object->setTag("RoadObject");
    object->transform().localPosition = o.base;
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->center = {0.0f, o.size.y * 0.5f, 0.0f};
    collider->size = o.size;
    object->AddComponent<RoadObjectsCollider>();
  }
  return root;
}

// Each part cut into quarters along the piece: the piece the car has just left lies almost
// wholly behind the camera, and the renderer leaves out what lies behind it quarter by quarter
// instead of drawing the whole piece for its last few metres.
PieceContent CutForCulling(PieceContent content) {
  std::vector<PieceContent::Part> parts;
  const float quarter = kRoadPieceLength / 4.0f + 0.01f;
  for (PieceContent::Part& part : content.parts) {
    std::vector<engine::MeshPtr> near = part.mesh->SplitAlongZ(quarter);
    // A coarse twin spans the same length, so its quarters pair with the fine ones.
    std::vector<engine::MeshPtr> far;
    if (part.farMesh) far = part.farMesh->SplitAlongZ(quarter);
    if (far.size() != near.size()) far.clear();
    // The quarters are only drawn: their vertices live on in the renderer's copy alone.
    for (std::vector<engine::MeshPtr>* quarters : {&near, &far})
      for (const engine::MeshPtr& quarter : *quarters) quarter->keepVerticesAfterUpload = false;
    // So are their pictures (ground, road, roadside, tree sheets).
    if (part.material && part.material->mainTexture)
      part.material->mainTexture->keepPixelsAfterUpload = false;
    for (size_t i = 0; i < near.size(); ++i)
      parts.push_back({part.name, std::move(near[i]), part.material, part.drawDistance,
                       far.empty() ? nullptr : std::move(far[i])});
  }
  content.parts = std::move(parts);
  return content;
}

engine::Template PieceTemplate(const ThemeRecipe& recipe, int variant) {
  // Copies of the template share the scenery, built on the first call.
  auto cache = std::make_shared<std::shared_ptr<const PieceContent>>();
  const std::string name = std::string("Road_") + recipe.name + "_" + std::to_string(variant);
  return [&recipe, variant, cache, name]() -> GameObject* {
    if (!*cache)
      *cache = std::make_shared<const PieceContent>(CutForCulling(BuildPiece(recipe, variant)));
    return InstantiatePiece(**cache, name);
  };
}

ThemeContent MakeTheme(const ThemeRecipe& recipe) {
  ThemeContent theme;
  theme.name = recipe.name;
  theme.skyTexture = recipe.paintSky(recipe.fogColour);
  theme.skyTexture->keepPixelsAfterUpload = false;  // only the 3D view draws it
  for (int i = 0; i < recipe.pieces; ++i) theme.roadPrefabs.push_back(PieceTemplate(recipe, i));
  theme.clearColour = glm::vec4(recipe.fogColour, 1.0f);
  theme.fog.enabled = true;
  theme.fog.color = recipe.fogColour;
  theme.fog.start = recipe.fogStart;
  theme.fog.end = recipe.fogEnd;
  theme.fog.hidesBeyondEnd = true;  // every sky meets the fog colour at the horizon
  theme.sunDirectionEuler = recipe.sunEuler;
  theme.sunColour = recipe.sunColour;
  theme.ambient = recipe.ambient;
  return theme;
}

}  // namespace

const ThemeContent* FindTheme(const std::string& name) {
  static std::map<std::string, ThemeContent> built;
  if (auto it = built.find(name); it != built.end()) return &it->second;
  for (const ThemeRecipe& recipe : ThemeTable())
    if (name == recipe.name) return &built.emplace(name, MakeTheme(recipe)).first->second;
  return nullptr;
}

int RoadPieceCount(const std::string& name) {
  for (const ThemeRecipe& recipe : ThemeTable())
    if (name == recipe.name) return recipe.pieces;
  return 0;
}

std::vector<std::string> ThemeNames() {
  std::vector<std::string> names;
  for (const ThemeRecipe& recipe : ThemeTable()) names.emplace_back(recipe.name);
  return names;
}

}  // namespace game
