/*
 * Turns a table of car dimensions into rival and traffic vehicles. A table row is made into meshes
 * on first use and those are cached, so cars of one model share geometry, while the object tree
 * around them is built anew for each car. The templates handed out hold only a row index; calling
 * one runs the builder, which looks up the row and its meshes and wires the child objects into the
 * gameplay components. Sizes are laid out with y up from the ground, z forward and the origin on
 * the ground under the car's middle.
 */
#include "game/content/cars/OpponentTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/actors/Opponent.h"
#include "game/actors/RollOn.h"
#include "game/content/Effects.h"
#include "game/content/Primitives.h"
#include "game/content/SoundClips.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/RoofSymbol.h"

namespace game {

using namespace engine;

using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;

namespace {

const Colour kGlass = Rgb(38, 56, 74);
const Colour kTrim = Rgb(34, 34, 38);
const Colour kChrome = Rgb(185, 188, 194);
const Colour kTyre = Rgb(24, 24, 26);
const Colour kRim = Rgb(170, 172, 176);
const Colour kHeadLamp = Rgb(255, 248, 215);
const Colour kTailLamp = Rgb(225, 28, 28);

// Painted parts go in `paint` (tinted by the car's colour), the rest in `trim` and `lamps`.
struct Builders {
  // Kept apart because each becomes its own mesh with its own material: the car's paint, the
  // shared palette and the glow material.
  MeshBuilder paint, trim, lamps;
};
using Extras = void (*)(Builders& b, float width, float length);

// The rows in Specs() are filled by position, so a field added or moved here has to be added or
// moved in every row.
struct OppSpec {
  const char* name;
  float width, length;
  float sill, waist;  // height of the body's underside and top
  // The front `noseLength` of the body stands `noseDrop` lower: bonnets and cab noses.
  float noseLength, noseDrop;
  // Glasshouse between z rearZ and frontZ, up to roofY.
  float rearZ, frontZ, roofY, cabinWidth;
  float wheelRadius;
  // Zero marks an unused slot, so no real axle can stand at exactly z = 0.
  std::array<float, 3> axles;  // z of each axle; 0 past the last
  // Called for every row without a null check, hence NoExtras for plain cars. BuildOpponent also
  // compares it with CargoBox to recognise the truck.
  Extras extras;
};

void NoExtras(Builders&, float, float) {}

// The wing's width and z follow the car, but heights and the posts' x are fixed, so a new row
// using this needs a waist that suits them.
void Spoiler(Builders& b, float width, float length) {
  b.paint.AddTextured(Box({width * 0.95f, 0.05f, 0.35f}), Place({0, 1.12f, -length * 0.45f}));
  for (float x : {-0.55f, 0.55f})
    b.trim.Add(Box({0.06f, 0.25f, 0.1f}), Place({x, 0.98f, -length * 0.45f}), kTrim);
}

void BonnetScoop(Builders& b, float, float length) {
  b.paint.AddTextured(Box({0.6f, 0.14f, 0.8f}), Place({0, 0.95f, length * 0.3f}));
  // The dark mouth stands just proud of the scoop. With length 4.7 the scoop's front face is at z
  // 1.81 and the strip reaches 1.845.
  b.trim.Add(Box({0.5f, 0.06f, 0.05f}), Place({0, 0.98f, length * 0.3f + 0.41f}), kTrim);
}

void RoofRack(Builders& b, float width, float) {
  for (float x : {-width * 0.38f, width * 0.38f})
    b.trim.Add(Box({0.05f, 0.06f, 1.8f}), Place({x, 1.6f, -0.4f}), kChrome);
}

void PickupBed(Builders& b, float width, float length) {
  // The bed behind the cab stays open.
  for (float x : {-width * 0.48f, width * 0.48f})
    b.paint.AddTextured(Box({0.08f, 0.3f, length * 0.42f}), Place({x, 1.05f, -length * 0.28f}));
  b.paint.AddTextured(Box({width * 0.9f, 0.3f, 0.08f}), Place({0, 1.05f, -length * 0.49f}));
  // The floor's top is at 0.93, a centimetre above the pickup's 0.92 waist, so the two surfaces
  // don't flicker against each other.
  b.trim.Add(Box({width * 0.9f, 0.02f, length * 0.4f}), Place({0, 0.92f, -length * 0.28f}),
             Rgb(52, 46, 40));
}

void SidePods(Builders& b, float width, float length) {
  for (float x : {-width * 0.5f, width * 0.5f})
    b.trim.Add(Box({0.05f, 0.22f, 0.8f}), Place({x, 0.45f, -length * 0.12f}), kTrim);
  b.paint.AddTextured(Box({width, 0.06f, 0.5f}), Place({0, 0.95f, -length * 0.46f}, {-8, 0, 0}));
  b.trim.Add(Box({width * 0.8f, 0.12f, 0.3f}), Place({0, 0.2f, -length * 0.48f}), kTrim);
}

// The box spans y 0.9 to 3.3. BuildOpponent repeats that 3.3 as the truck's top, so change both
// together.
void CargoBox(Builders& b, float width, float length) {
  // The truck's box behind the cab, painted a shade lighter than white.
  b.trim.Add(Box({width, 2.4f, length * 0.62f}), Place({0, 2.1f, -length * 0.18f}),
             Rgb(228, 228, 222));
  b.trim.Add(Box({width * 0.9f, 0.1f, 0.06f}), Place({0, 0.75f, -length * 0.5f}), kTrim);
}

void BusWindows(Builders& b, float width, float length) {
  for (float x : {-width * 0.5f - 0.01f, width * 0.5f + 0.01f})
    b.trim.Add(Box({0.02f, 0.8f, length * 0.8f}), Place({x, 2.2f, -length * 0.05f}), kGlass);
  b.trim.Add(Box({width * 0.8f, 0.8f, 0.02f}), Place({0, 2.2f, length * 0.5f + 0.01f}), kGlass);
  // On the +x side only. The door overlaps the side panes in z, so it is set further out: for
  // width 2.5 its face is at 1.295 and theirs at 1.27.
  b.trim.Add(Box({0.05f, 1.2f, 0.9f}), Place({width * 0.5f + 0.02f, 1.3f, length * 0.32f}),
             kTrim);  // door
}

// Entries 0..7 the rivals, then the van, the truck and the bus.
const std::array<OppSpec, kOpponentCarCount + kTrafficTemplateCount>& Specs() {
  // clang-format off
  static const std::array<OppSpec, kOpponentCarCount + kTrafficTemplateCount> specs{{
      {"Compact",   1.75f, 3.6f, 0.25f, 0.85f, 0.9f, 0.08f, -1.6f,  0.5f, 1.5f, 1.55f, 0.33f, {1.15f, -1.15f, 0}, NoExtras},
      {"Sedan",     1.85f, 4.5f, 0.25f, 0.82f, 1.3f, 0.05f, -1.2f,  0.7f, 1.4f, 1.6f,  0.35f, {1.45f, -1.4f, 0},  NoExtras},
      {"Wagon",     1.85f, 4.6f, 0.28f, 0.86f, 1.2f, 0.06f, -2.1f,  0.8f, 1.5f, 1.62f, 0.35f, {1.5f, -1.45f, 0},  RoofRack},
      {"Muscle",    2.0f,  4.7f, 0.28f, 0.9f,  1.8f, 0.0f,  -1.3f,  0.0f, 1.35f, 1.6f, 0.4f,  {1.55f, -1.5f, 0},  BonnetScoop},
      {"Hot hatch", 1.8f,  3.9f, 0.3f,  0.88f, 1.0f, 0.1f,  -1.85f, 0.4f, 1.52f, 1.6f, 0.36f, {1.25f, -1.25f, 0}, Spoiler},
      {"GT",        1.95f, 4.5f, 0.2f,  0.72f, 1.9f, 0.06f, -1.1f, -0.1f, 1.1f, 1.5f,  0.36f, {1.45f, -1.45f, 0}, Spoiler},
      {"Pickup",    2.0f,  4.9f, 0.42f, 0.92f, 1.4f, 0.0f,  -0.4f,  0.6f, 1.85f, 1.75f, 0.45f, {1.6f, -1.5f, 0},  PickupBed},
      {"Prototype", 2.1f,  4.6f, 0.16f, 0.6f,  1.6f, 0.1f,  -0.6f,  0.6f, 1.05f, 1.2f, 0.37f, {1.5f, -1.45f, 0},  SidePods},
      {"Van",       2.1f,  5.2f, 0.35f, 1.05f, 1.0f, 0.2f,  -2.5f,  1.5f, 2.4f, 2.0f,  0.4f,  {1.8f, -1.8f, 0},   NoExtras},
      {"Truck",     2.4f,  7.5f, 0.5f,  1.2f,  2.0f, 0.0f,   1.6f,  2.7f, 2.6f, 2.3f,  0.5f,  {2.8f, -1.8f, -2.9f}, CargoBox},
      {"Bus",       2.5f,  10.0f, 0.45f, 1.5f, 0.5f, 0.0f,  -4.9f,  4.9f, 3.0f, 2.48f, 0.5f,  {3.5f, -2.8f, 0},   BusWindows},
  }};
  // clang-format on
  return specs;
}

struct OppMeshes {
  MeshPtr paint, trim, lamps, wheel, farWheel, shadow, pointer, barBack, bar;
};

// Builds the row's meshes on the first call and returns the same ones afterwards. The index isn't
// checked and must be below the table's size. Slots are never cleared, so the returned reference
// stays valid, and a change to one of these meshes would show on every car of the model.
const OppMeshes& Meshes(size_t index) {
  static std::array<std::unique_ptr<OppMeshes>, kOpponentCarCount + kTrafficTemplateCount> cache;
  std::unique_ptr<OppMeshes>& slot = cache[index];
  if (slot) return *slot;
  const OppSpec& s = Specs()[index];
  const float W = s.width, L = s.length;
  Builders b;

  // The rear block and the nose share out the full length and meet without a gap. The sedan (4.5
  // long, nose 1.3) has its rear block from -2.25 to 0.95 and its nose from 0.95 to 2.25.
  const float rearLength = L - s.noseLength;
  const float h = s.waist - s.sill;
  b.paint.AddTextured(Box({W, h, rearLength}),
                      Place({0, s.sill + h * 0.5f, -L * 0.5f + rearLength * 0.5f}));
  // The drop comes off the top only; both blocks keep the same underside. The sedan's nose is 0.52
  // high against 0.57 behind it.
  const float noseH = h - s.noseDrop;
  b.paint.AddTextured(Box({W * 0.98f, noseH, s.noseLength}),
                      Place({0, s.sill + noseH * 0.5f, L * 0.5f - s.noseLength * 0.5f}));
  // Glasshouse and roof.
  const float cabinLength = s.frontZ - s.rearZ;
  const float glassH = s.roofY - s.waist;
  // Slightly narrower and shorter than the roof, so the painted roof and rear pillars stand
  // outside the glass.
  b.trim.Add(Box({s.cabinWidth * 0.97f, glassH, cabinLength * 0.96f}),
             Place({0, s.waist + glassH * 0.5f, (s.frontZ + s.rearZ) * 0.5f}), kGlass);
  b.paint.AddTextured(Box({s.cabinWidth, 0.07f, cabinLength}),
                      Place({0, s.roofY, (s.frontZ + s.rearZ) * 0.5f}));
  for (float x : {-s.cabinWidth * 0.5f + 0.05f, s.cabinWidth * 0.5f - 0.05f})
    b.paint.AddTextured(Box({0.08f, glassH, 0.14f}),
                        Place({x, s.waist + glassH * 0.5f, s.rearZ + 0.07f}));
  // Bumpers and lamps.
  for (float end : {-1.0f, 1.0f})
    b.trim.Add(Box({W * 0.94f, 0.16f, 0.1f}), Place({0, s.sill + 0.1f, end * (L * 0.5f + 0.02f)}),
               kTrim);
  // Head lamps are placed by the nose's height and tail lamps by the full body's, so a lowered
  // bonnet brings its lamps down with it.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (W * 0.5f - 0.3f);
    b.lamps.Add(Box({0.34f, 0.11f, 0.05f}), Place({x, s.sill + noseH * 0.7f, L * 0.5f + 0.01f}),
                kHeadLamp);
    b.lamps.Add(Box({0.32f, 0.1f, 0.05f}), Place({x, s.sill + h * 0.75f, -L * 0.5f - 0.01f}),
                kTailLamp);
  }
  // Extras go into the same builders, so this has to come before the Finish calls that make the
  // meshes.
  s.extras(b, W, L);

  auto m = std::make_unique<OppMeshes>();
  m->paint = b.paint.Finish();
  m->trim = b.trim.Finish();
  m->lamps = b.lamps.Finish();
  MeshBuilder wheel;
  // Near and far wheels take the same radius and width, so swapping one for the other keeps the
  // size.
  const float r = s.wheelRadius, w = 0.26f;
  wheel.AddTextured(Wheel(r, w, kTyre, kRim), Place({0, 0, 0}));
  m->wheel = wheel.Finish();
  m->farWheel = std::make_shared<engine::Mesh>(FarWheel(r, w, kTyre));
  // Reaches 0.15 past the body on every side.
  m->shadow = engine::Mesh::Plane(W + 0.3f, L + 0.3f, 1, 1);
  MeshBuilder pointer;  // an arrow pointing down at the car
  pointer.Add(Frustum(0.55f, 0.0f, 0.9f, 4), Place({0, 0, 0}, {180, 0, 0}), Rgb(255, 210, 40));
  pointer.Add(Box({0.3f, 0.7f, 0.3f}), Place({0, 0.35f, 0}), Rgb(255, 210, 40));
  m->pointer = pointer.Finish();
  MeshBuilder back, bar;
  // The backing is 0.08 larger than the bar each way, which leaves a 0.04 dark rim when the bar is
  // full.
  back.Add(Box({1.64f, 0.22f, 0.04f}), glm::mat4(1.0f), Rgb(20, 20, 20));
  bar.Add(Box({1.56f, 0.14f, 0.05f}), glm::mat4(1.0f), Rgb(60, 220, 60));
  m->barBack = back.Finish();
  m->bar = bar.Finish();
  slot = std::move(m);
  return *slot;
}

// One material shared by all the cars' shadows; changing it on one car changes it on all.
MaterialPtr ShadowMaterial() {
  static const MaterialPtr m = [] {
    auto s = std::make_shared<engine::Material>();
    s->name = "opponent shadow";
    s->color = {0.0f, 0.0f, 0.0f, 0.45f};
    s->unlit = true;
    s->transparent = true;
    return s;
  }();
  return m;
}

// White, so the car's colour paints it.
MaterialPtr PaintMaterial(const OppSpec& spec) {
  // A new material for each car built, so tinting one leaves others of the same model alone.
  auto m = std::make_shared<engine::Material>();
  m->name = std::string(spec.name) + " body";
  return m;
}

// ---------------------------------------------------------------------------------------------
// The car

GameObject* BuildOpponent(size_t index) {
  const OppSpec& spec = Specs()[index];
  const OppMeshes& meshes = Meshes(index);
  const float W = spec.width, L = spec.length;
  // Sets the trigger box's height and the heights of the pointer, health bar and roof symbol. For
  // the truck, roofY is only the cab's 2.6.
  const float top = spec.extras == CargoBox ? 3.3f : spec.roofY;  // the truck's box is higher

  GameObject* root = GameObject::Create(std::string("Opponent_") + spec.name);
  auto* box = root->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {W, top, L};
  box->center = {0.0f, box->size.y * 0.5f, 0.0f};

  // Hangs from the root, not from Center, so moving or tilting the body leaves it on the ground.
  // The 0.02 lift keeps it clear of the road surface.
  GameObject* shadow = AddMeshChild(root, "Shadow", meshes.shadow, ShadowMaterial(), {0, 0.02f, 0});
  // Center holds Body, and Body holds trim, lamps and wheels, so moving either node carries the
  // whole visible car while the root and its trigger box stay put.
  GameObject* center = GameObject::Create("Center", &root->transform());
  GameObject* body = AddMeshChild(center, "Body", meshes.paint, PaintMaterial(spec));
  AddMeshChild(body, "Trim", meshes.trim, PaletteMaterial());
  AddMeshChild(body, "Lamps", meshes.lamps, GlowMaterial());
  GameObject* wheels = GameObject::Create("Wheels", &body->transform());
  const float wheelX = W * 0.5f - 0.1f;
  for (float z : spec.axles) {
    if (z == 0.0f) continue;
    for (float side : {-1.0f, 1.0f}) {
      GameObject* wheel = GameObject::Create("Wheel", &wheels->transform());
      // A centre one radius above the ground makes the tyre just touch y = 0.
      wheel->transform().localPosition = {side * wheelX, spec.wheelRadius, z};
      AddTyre(wheel, meshes.wheel, meshes.farWheel);
    }
  }

  GameObject* pointer =
      AddMeshChild(root, "Pointer", meshes.pointer, GlowMaterial(), {0, top + 1.6f, 0});
  pointer->SetActive(false);
  GameObject* holder = GameObject::Create("HealthBarHolder", &root->transform());
  holder->transform().localPosition = {0, top + 0.7f, 0};
  AddMeshChild(holder, "HealthBarBack", meshes.barBack, GlowMaterial());
  // Shifted towards the car's rear so that, seen from behind, the bar stands in front of its
  // backing.
  GameObject* bar = AddMeshChild(holder, "HealthBar", meshes.bar, GlowMaterial(), {0, 0, -0.02f});

  root->AddComponent<engine::AudioSource>();

  // The Opponent starts before its paint, so the paint's pointer choice stands.
  auto* car = root->AddComponent<Opponent>();
  // These transforms all belong to this car's own tree, so they are valid only as long as those
  // children exist.
  car->wheelsParent = &wheels->transform();
  car->body = &body->transform();
  car->center = &center->transform();
  car->shadow = &shadow->transform();
  car->dashEffectPrefab = DashEffect();
  car->crashEffect = WreckSmoke();
  car->pointer = &pointer->transform();
  car->healthBar = &bar->transform();

  auto* look = root->AddComponent<OppTextureManager>();
  // Only the painted mesh's renderer is handed over; trim and lamps have renderers of their own.
  look->body = body->GetComponent<engine::MeshRenderer>();

  // Smash & Crash shows the colour's symbol on the roof (the truck's on its box).
  GameObject* plate = AddMeshChild(body, "RoofSymbol", nullptr, GlowMaterial(), {0, top + 0.02f, 0});
  // Starts hidden and without a mesh.
  plate->SetActive(false);
  root->AddComponent<RoofSymbol>()->plate = plate->GetComponent<engine::MeshRenderer>();

  auto* roll = root->AddComponent<RollOn>();
  roll->blast = BlastClip();
  // The same body and shadow nodes that Opponent holds, so both components can move them.
  roll->body = &body->transform();
  roll->shadow = &shadow->transform();
  roll->explosion = Explosion();
  return root;
}

}  // namespace

// The order is the table's: 0 to 7 are rivals, 8 the van, 9 the truck, 10 the bus. Each lambda
// copies its index, and no car or mesh is built until a template is called.
std::vector<engine::Template> OpponentPrefabs() {
  std::vector<engine::Template> prefabs;
  for (size_t i = 0; i < Specs().size(); ++i) prefabs.push_back([i] { return BuildOpponent(i); });
  return prefabs;
}

}  // namespace game
