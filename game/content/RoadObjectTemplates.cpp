/*
 * Builds the pick-up groups, the checkpoint gate, the bend sign and the lap arch in code, with no
 * model files. Small functions each paint a texture or merge shapes into a mesh once, keep it in a
 * function-local static and hand the same pointer to later callers. The template functions return
 * callables that create a fresh object tree around those shared resources on each call, while the
 * arch is built directly. A coin set goes from its name through a sorted list of tagged positions
 * to one trigger child per item. Many dimensions are tied together across functions, such as gate
 * posts, board and trigger, so moving one part usually means moving its neighbours.
 */
#include "game/content/RoadObjectTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Checkpoint.h"
#include "game/actors/PickUpItem.h"
#include "game/actors/SignBoard.h"
#include "game/content/Primitives.h"

namespace game {

using namespace engine;

namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshPtr;

// ---------------------------------------------------------------------------------------------
// Pick-ups

constexpr float kItemHeight = 1.0f;  // centre of an item above the road
// Wider than the coin's 1.24 diameter, so a near miss still counts. Centred at height 1, the box
// spans 0.25 to 1.75 above the root.
constexpr float kItemBox = 1.5f;     // side of an item's trigger box

MeshPtr CoinMesh() {
  // The lambda runs on the first call only. Later calls return the same pointer, so editing the
  // mesh through one item would change every coin.
  static const MeshPtr mesh = [] {
    // A gold disc standing across the road, facing the oncoming car, with a raised centre.
    MeshBuilder b;
    // A frustum's axis is y, so the 90 degree turn about x lays it along z and the flat faces look
    // up and down the road.
    b.Add(Frustum(0.62f, 0.62f, 0.12f, 14), Place({}, {90, 0, 0}), Rgb(226, 160, 24));
    // Thicker than the rim disc (0.17 against 0.12), so it stands 0.025 proud on both sides and
    // its faces never share a plane with the rim's.
    b.Add(Frustum(0.44f, 0.44f, 0.17f, 12), Place({}, {90, 0, 0}), Rgb(255, 214, 70));
    return b.Finish();
  }();
  return mesh;
}

MeshPtr FuelMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    b.Add(Box({0.8f, 1.0f, 0.5f}), Place({0, -0.1f, 0}), Rgb(212, 32, 28));
    // A white band 0.02 larger than the can in width and depth, which puts it 0.01 outside each
    // side so the two surfaces don't flicker.
    b.Add(Box({0.82f, 0.12f, 0.52f}), Place({0, -0.15f, 0}), Rgb(240, 240, 236));
    b.Add(Frustum(0.1f, 0.1f, 0.2f, 10), Place({0.24f, 0.5f, 0}), Rgb(250, 200, 30));
    b.Add(Box({0.36f, 0.08f, 0.1f}), Place({-0.12f, 0.46f, 0}), Rgb(30, 30, 30));
    return b.Finish();
  }();
  return mesh;
}

MeshPtr NitroMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    // The bottle is stacked by its edges: the body spans y -0.65 to 0.35, the shoulder 0.35 to
    // 0.57, and the cap starts at 0.56, sunk 0.01 so no gap shows.
    b.Add(Frustum(0.3f, 0.3f, 1.0f, 14), Place({0, -0.15f, 0}), Rgb(36, 104, 232));
    b.Add(Frustum(0.31f, 0.31f, 0.22f, 14), Place({0, -0.05f, 0}), Rgb(240, 244, 250));
    b.Add(Frustum(0.3f, 0.12f, 0.22f, 14), Place({0, 0.46f, 0}), Rgb(36, 104, 232));
    b.Add(Frustum(0.13f, 0.13f, 0.16f, 10), Place({0, 0.64f, 0}), Rgb(190, 196, 204));
    return b.Finish();
  }();
  return mesh;
}

// One item of a group, relative to the group's root. Note that at.y holds the distance along z,
// not a height.
struct Item {
  const char* tag;
  glm::vec2 at;  // x across the road, z along it
};

// Spaces count coins evenly from x0 to x1 with both ends included: 7 coins over -6..6 stand 2
// apart. A single coin goes in the middle, which also avoids dividing by zero.
std::vector<Item> Row(float z, float x0, float x1, int count) {
  std::vector<Item> items;
  for (int i = 0; i < count; ++i)
    items.push_back(
        {"Coin", {glm::mix(x0, x1, count > 1 ? static_cast<float>(i) / (count - 1) : 0.5f), z}});
  return items;
}

// The arrangements, each within x -6..6 and 40 to 120 units long.
std::vector<Item> Layout(const std::string& name) {
  // Stays empty when no branch matches the name.
  std::vector<Item> items;
  auto coin = [&](float x, float z) { items.push_back({"Coin", {x, z}}); };
  if (name == "coinLine") {
    for (int i = 0; i < 10; ++i) coin(0.0f, 6.0f * i);
  } else if (name == "coinZigzag") {
    // A triangle wave across four lanes.
    for (int i = 0; i < 15; ++i) {
      // The wave repeats every 8 coins. Phase runs 0 to 0.875, so tri is -1 at i = 0, 0 at i = 2,
      // 1 at i = 4 and 0 at i = 6, putting those coins at x -5, 0, 5 and 0.
      const float phase = std::fmod(static_cast<float>(i), 8.0f) / 8.0f;
      const float tri = 1.0f - 4.0f * std::fabs(phase - 0.5f);  // -1..1
      coin(5.0f * tri, 7.5f * i);
    }
  } else if (name == "coinArc") {
    // A smooth sweep from the left lane to the right one.
    for (int i = 0; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10.0f;
      // Half a cosine wave eases the sweep: x is -6 at t = 0, about -5.7 at t = 0.1, 0 at t = 0.5
      // and 6 at t = 1. Sideways steps are small at the ends and largest in the middle.
      coin(-6.0f + 12.0f * (1.0f - std::cos(glm::pi<float>() * t)) * 0.5f, 80.0f * t);
    }
  } else if (name == "fuelAndCoins") {
    items.push_back({"Fuel", {0.0f, 0.0f}});
    // Coins come in pairs either side of the centre line, z 12 to 60, leaving a gap after the can.
    for (int i = 0; i < 7; ++i) {
      coin(-4.0f, 12.0f + 8.0f * i);
      coin(4.0f, 12.0f + 8.0f * i);
    }
  } else if (name == "nitroAndCoins") {
    items.push_back({"Nitro", {0.0f, 0.0f}});
    for (int i = 0; i < 9; ++i) coin(-6.0f + 1.5f * i, 14.0f + 7.0f * i);
  } else if (name == "coinGate") {
    for (float z : {0.0f, 40.0f, 80.0f})
      for (const Item& item : Row(z, -6.0f, 6.0f, 7)) items.push_back(item);
  }
  // Children are created in this order, and the header promises them in order along +z; ties go
  // left to right. The branches above already push in this order, so the sort guards layouts added
  // or changed later.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.at.y < b.at.y || (a.at.y == b.at.y && a.at.x < b.at.x);
  });
  return items;
}

GameObject* BuildCoinSet(const std::string& name, const std::vector<Item>& items) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<PickUpItem>();
  for (const Item& item : items) {
    // Copied into a std::string so that the comparisons below look at the text; == on two char
    // pointers would compare addresses.
    const std::string tag = item.tag;
    // Any tag other than Coin or Fuel gets the nitro bottle, so a new kind of item needs its own
    // case here.
    const MeshPtr mesh = tag == "Coin" ? CoinMesh() : tag == "Fuel" ? FuelMesh() : NitroMesh();
    // Coins glow a little, so they read as coins in every light; cans and bottles are lit.
    GameObject* object =
        AddMeshChild(root, tag, mesh, tag == "Coin" ? GlowMaterial() : PaletteMaterial(),
                     {item.at.x, kItemHeight, item.at.y});
    object->setTag(tag);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(kItemBox);
  }
  return root;
}

// ---------------------------------------------------------------------------------------------
// Checkpoint gate

engine::TexturePtr CheckpointBoardTexture() {
  // White, so the material colour shows as it is; dark letters.
  static const engine::TexturePtr texture = [] {
    Painter p(512, 64, glm::vec4(1.0f));
    const glm::vec4 ink(0.08f, 0.08f, 0.08f, 1.0f);
    p.FillRect(0, 0, 512, 4, ink);
    p.FillRect(0, 60, 512, 64, ink);
    const std::string text = "CHECKPOINT";
    // Centred across by the measured width. Downwards, 7 font rows of 6 pixels make 42, and (64 -
    // 42) / 2 gives the 11, clear of both edge stripes.
    p.Text(text, (512 - Painter::TextWidth(text, 6)) / 2, 11, 6, ink);
    return p.Finish("checkpoint board", false);
  }();
  return texture;
}

MeshPtr GatePostsMesh() {
  static const MeshPtr mesh = [] {
    // Posts from the ground (root y -2.5) to the board, with yellow and black bands.
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
      // Six bands of height 1 centred on y -2 to 3 fill -2.5 to 3.5 without gaps, and the cap
      // above spans 3.5 to 3.8. Even bands are yellow, so the lowest one is.
      for (int i = 0; i < 6; ++i)
        b.Add(Box({0.5f, 1.0f, 0.5f}), Place({side * 9.6f, -2.0f + i, 0}),
              i % 2 ? Rgb(30, 30, 30) : Rgb(250, 204, 30));
      b.Add(Box({0.7f, 0.3f, 0.7f}), Place({side * 9.6f, 3.65f, 0}), Rgb(60, 60, 64));
    }
    return b.Finish();
  }();
  return mesh;
}

// ---------------------------------------------------------------------------------------------
// Sign board

constexpr float kSignWidth = 2.0f, kSignHeight = 1.4f, kSignCentre = 2.4f;

engine::TexturePtr ChevronTexture() {
  static const engine::TexturePtr texture = [] {
    constexpr int kW = 128, kH = 96;
    Painter p(kW, kH, ToVec(Rgb(255, 204, 0)));
    const glm::vec4 black(0.05f, 0.05f, 0.05f, 1.0f);
    // Two chevrons pointing left (towards u = 0), anti-aliased by supersampling.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int hits = 0;
        // Four samples per pixel, at the quarter and three-quarter points both ways: s % 2 picks
        // the column, s / 2 the row.
        for (int s = 0; s < 4; ++s) {
          const float fx = x + 0.25f + 0.5f * (s % 2), fy = y + 0.25f + 0.5f * (s / 2);
          for (float tip : {18.0f, 62.0f}) {
            // Distance to the right of a chevron's left edge, which slants right by 0.9 pixel for
            // each row away from the middle. A sample is inside when d is 0 to 22. The tips are 44
            // apart, so no sample falls in both chevrons and hits stays within 4. Pixel (18, 47)
            // has 3 of its 4 samples inside, giving coverage 0.75.
            const float d = fx - tip - std::fabs(fy - kH / 2.0f) * 0.9f;
            if (d >= 0.0f && d <= 22.0f && std::fabs(fy - kH / 2.0f) < kH / 2.0f - 12.0f) ++hits;
          }
        }
        p.Blend(x, y, black, hits / 4.0f);
      }
    // The border goes on after the chevrons. The sign's rims sample it, so its 5 pixel width
    // matters beyond the look.
    p.FillRect(0, 0, kW, 5, black);
    p.FillRect(0, kH - 5, kW, kH, black);
    p.FillRect(0, 0, 5, kH, black);
    p.FillRect(kW - 5, 0, kW, kH, black);
    return p.Finish("chevron", false);
  }();
  return texture;
}

// Both faces carry the picture with its left edge (u = 0) at local -x, so a board turned 180
// degrees about y shows the oncoming cars a mirrored chevron.
MeshPtr SignBoardMesh() {
  static const MeshPtr mesh = [] {
    Mesh board;
    const float w = kSignWidth / 2, h = kSignHeight / 2, d = 0.04f;
    // Appends one flat rectangle from corners given in order round its edge, split along the a-c
    // diagonal. It adds four vertices of its own each time, since neighbouring faces need
    // different normals at a shared corner. The fourth corner is e because d is already the half
    // thickness.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 e, glm::vec2 uvA,
                    glm::vec2 uvB, glm::vec2 uvC, glm::vec2 uvE, glm::vec3 n) {
      const auto base = static_cast<std::uint32_t>(board.vertices.size());
      board.vertices.push_back({a, n, uvA});
      board.vertices.push_back({b, n, uvB});
      board.vertices.push_back({c, n, uvC});
      board.vertices.push_back({e, n, uvE});
      board.AddTriangle(base, base + 1, base + 2, n);
      board.AddTriangle(base, base + 2, base + 3, n);
    };
    // Front and back pass their corners in the same order, so only the normal tells AddTriangle
    // which way each one looks.
    for (float face : {-1.0f, 1.0f})
      quad({-w, -h, face * d}, {w, -h, face * d}, {w, h, face * d}, {-w, h, face * d}, {0, 0},
           {1, 0}, {1, 1}, {0, 1}, {0, 0, face});
    // The rims take the black border.
    const glm::vec2 rim(0.01f, 0.5f);
    // Each pass adds one upright rim at x = side * w and one level rim at y = side * h. With a
    // single texture coordinate at all corners they come out in one colour: u 0.01 is pixel 1.28
    // of 128, inside the 5 pixel border.
    for (float side : {-1.0f, 1.0f}) {
      quad({side * w, -h, -d}, {side * w, -h, d}, {side * w, h, d}, {side * w, h, -d}, rim, rim,
           rim, rim, {side, 0, 0});
      quad({-w, side * h, -d}, {w, side * h, -d}, {w, side * h, d}, {-w, side * h, d}, rim, rim,
           rim, rim, {0, side, 0});
    }
    return std::make_shared<Mesh>(std::move(board));
  }();
  return mesh;
}

MeshPtr SignPostMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b;
    // Runs from the ground to the board's centre height of 2.4. The board's lower edge is at 1.7,
    // so the two overlap and no gap opens between them.
    b.Add(Box({0.14f, kSignCentre, 0.14f}), Place({0, kSignCentre / 2, 0.1f}), Rgb(150, 152, 158));
    b.Add(Box({0.5f, 0.1f, 0.5f}), Place({0, 0.05f, 0.1f}), Rgb(110, 110, 114));
    return b.Finish();
  }();
  return mesh;
}

// ---------------------------------------------------------------------------------------------
// Lap arch

engine::TexturePtr ChequerTexture() {
  static const engine::TexturePtr texture = [] {
    // Two by two squares make one full repeat of the pattern. Finish keeps its default repeat
    // here, which the beam and finish line need because their texture coordinates go far beyond
    // 0..1.
    Painter p(64, 64, glm::vec4(0.96f, 0.96f, 0.96f, 1.0f));
    p.FillRect(0, 0, 32, 32, glm::vec4(0.06f, 0.06f, 0.06f, 1.0f));
    p.FillRect(32, 32, 64, 64, glm::vec4(0.06f, 0.06f, 0.06f, 1.0f));
    return p.Finish("chequer");
  }();
  return texture;
}

engine::TexturePtr BannerTexture() {
  static const engine::TexturePtr texture = [] {
    // The 8 to 1 shape matches the 12 by 1.5 banner mesh, so the letters aren't stretched. Change
    // both together.
    Painter p(256, 32, ToVec(Rgb(20, 60, 170)));
    const std::string text = "SKIDWAVE";
    p.Text(text, (256 - Painter::TextWidth(text, 3)) / 2, 5, 3, glm::vec4(1.0f));
    p.FillRect(0, 0, 256, 2, ToVec(Rgb(250, 204, 30)));
    p.FillRect(0, 30, 256, 32, ToVec(Rgb(250, 204, 30)));
    return p.Finish("banner", false);
  }();
  return texture;
}

MeshPtr BannerMesh() {
  static const MeshPtr mesh = [] {
    // Two faces, each reading left to right from its own side.
    Mesh banner;
    const float w = 6.0f, h = 0.75f;
    for (float face : {-1.0f, 1.0f}) {
      const auto base = static_cast<std::uint32_t>(banner.vertices.size());
      const glm::vec3 n(0, 0, face);
      // For face -1 the picture runs from x -6 to 6, for face 1 from 6 to -6. Without this swap
      // one side would read backwards.
      const float l = face * w;  // the left edge as seen from that side
      banner.vertices.push_back({{l, -h, face * 0.03f}, n, {0, 0}});
      banner.vertices.push_back({{-l, -h, face * 0.03f}, n, {1, 0}});
      banner.vertices.push_back({{-l, h, face * 0.03f}, n, {1, 1}});
      banner.vertices.push_back({{l, h, face * 0.03f}, n, {0, 1}});
      banner.AddTriangle(base, base + 1, base + 2, n);
      banner.AddTriangle(base, base + 2, base + 3, n);
    }
    return std::make_shared<Mesh>(std::move(banner));
  }();
  return mesh;
}

}  // namespace

engine::Template CoinSetTemplate(const std::string& name) {
  // An unknown name gives an empty template, which the caller must test for before calling it.
  if (!HasCoinSet(name)) return {};
  const std::vector<Item> items = Layout(name);
  // Captured by value, because the template is called after these locals are gone. The layout is
  // worked out once and each call builds new objects from it.
  return [name, items] { return BuildCoinSet(name, items); };
}

bool HasCoinSet(const std::string& name) {
  // Must list the same names as the branches in Layout. A name only here would give a group with
  // no items; a name only there would be refused by CoinSetTemplate.
  static const char* const kNames[] = {"coinLine",     "coinZigzag",    "coinArc",
                                       "fuelAndCoins", "nitroAndCoins", "coinGate"};
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

engine::Template CheckpointTemplate() {
  return [] {
    // The gate is created before the posts, making it the root's first child, and the board is the
    // gate's own first child, as the header describes.
    GameObject* root = GameObject::Create("Checkpoint");
    auto* checkpoint = root->AddComponent<Checkpoint>();
    GameObject* gate = GameObject::Create("Gate", &root->transform());
    gate->setTag("Checkpoint");
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The root stands 2.5 up: the trigger reaches from the road to 6 above it.
    box->center = {0.0f, 0.5f, 0.0f};
    // At 18 wide the trigger reaches x -9 to 9, just inside the posts, whose inner faces are at
    // 9.35.
    box->size = {18.0f, 6.0f, 2.0f};
    // Every gate gets its own material: the race turns a passed gate's board green.
    auto material = TexturedMaterial("checkpoint board", CheckpointBoardTexture(), true);
    material->color = {1.0f, 0.0f, 0.0f, 1.0f};
    static const MeshPtr boardMesh = std::make_shared<Mesh>(Box({19.4f, 1.5f, 0.3f}));
    // The board spans y 2 to 3.5 from the root, so its top is level with the highest post band,
    // and its ends at x 9.7 reach into the posts.
    GameObject* board = AddMeshChild(gate, "Board", boardMesh, material, {0.0f, 2.75f, 0.0f});
    // Hands the checkpoint the renderer whose material is to be recoloured; it must be the one
    // holding this gate's own material.
    checkpoint->checkpointBoard = board->GetComponent<engine::MeshRenderer>();
    AddMeshChild(root, "Posts", GatePostsMesh(), PaletteMaterial());
    return root;
  };
}

engine::Template SignBoardTemplate() {
  return [] {
    GameObject* root = GameObject::Create("SignBoard");
    root->AddComponent<SignBoard>();
    // Static, so all signs share one material and recolouring it would change every sign.
    static const MaterialPtr material = TexturedMaterial("chevron", ChevronTexture(), false);
    // The board's mesh is centred on its own origin and needs lifting, while the post's is
    // modelled from the ground up and needs no offset.
    AddMeshChild(root, "Board", SignBoardMesh(), material, {0.0f, kSignCentre, 0.0f});
    AddMeshChild(root, "Post", SignPostMesh(), PaletteMaterial());
    return root;
  };
}

engine::GameObject* BuildLapArch() {
  static const MeshPtr pillars = [] {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * 10.0f;
      b.Add(Box({1.8f, 0.8f, 1.8f}), Place({x, 0.4f, 0}), Rgb(120, 120, 126));
      // Eight blocks of 0.95 stand on the 0.8 high base and reach y 8.4, ending inside the beam,
      // which spans 7.4 to 9.
      for (int i = 0; i < 8; ++i)
        b.Add(Box({1.2f, 0.95f, 1.2f}), Place({x, 0.8f + 0.95f * i + 0.475f, 0}),
              i % 2 ? Rgb(210, 36, 36) : Rgb(240, 240, 240));
      // Ropes holding the banner.
      b.Add(Box({0.05f, 1.0f, 0.05f}), Place({side * 5.6f, 7.4f, 0}), Rgb(40, 40, 40));
    }
    // The beam's core, seen from below.
    b.Add(Box({21.1f, 1.56f, 1.0f}), Place({0, 8.2f, 0}), Rgb(30, 30, 30));
    return b.Finish();
  }();
  static const MeshPtr beam = [] {
    MeshBuilder b;
    // Walls has no top or bottom, so the dark core in the pillar mesh closes the beam. The core is
    // slightly smaller each way, keeping its faces behind the chequers. A tile of 0.8 fits twice
    // into the 1.6 height, giving four rows of 0.4 squares.
    b.AddTextured(Walls({21.2f, 1.6f, 1.2f}, {0.8f, 0.8f}), Place({0, 8.2f, 0}));
    return b.Finish();
  }();
  static const MeshPtr line = [] {
    MeshBuilder b;
    // Raised 0.06 so that it doesn't flicker against a road surface at y 0. The 16 by 1.6 strip
    // holds 20 by 2 whole tiles, so no square is cut off.
    b.AddTextured(Strip(-8.0f, 8.0f, 0.0f, 0.0f, 1.6f, 8, 1, {0.8f, 0.8f}), Place({0, 0.06f, 0}));
    return b.Finish();
  }();
  static const MaterialPtr chequer = TexturedMaterial("chequer", ChequerTexture(), false);
  static const MaterialPtr banner = TexturedMaterial("banner", BannerTexture(), true);

  GameObject* root = GameObject::Create("LapArch");
  AddMeshChild(root, "Pillars", pillars, PaletteMaterial());
  AddMeshChild(root, "Beam", beam, chequer);
  // Centred at 6.5, the banner reaches up to 7.25. The ropes span 6.9 to 7.9 and so overlap both
  // it and the beam's underside at 7.4; moving the banner means moving them too.
  AddMeshChild(root, "Banner", BannerMesh(), banner, {0.0f, 6.5f, 0.0f});
  AddMeshChild(root, "FinishLine", line, chequer);
  return root;
}

}  // namespace game
