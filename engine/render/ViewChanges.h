// What changed in the 3D view between two frames: the screen box of every mesh that moved,
// changed its mesh or its looks, came or went, at its old place and at its new one. Where the
// target still holds the last frame's picture, only that box is drawn again (a car turning on
// the showroom's turntable under a still camera). Whatever changes the view as a whole (the
// camera, the light, the fog, the screen size, more than one camera, particles) changes it all,
// and so does a change in the drawing order of the meshes that stayed, which can decide a pixel
// where they meet.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/ui/Rect.h"

namespace engine {

// One mesh as a frame draws it: everything that decides its pixels.
struct ViewItem {
  const void* renderer = nullptr;  // who draws it: the key an item is known by between frames
  const void* mesh = nullptr;
  unsigned meshVersion = 0;
  glm::mat4 model{1.0f};
  // Where it draws on the screen (pixels, origin lower left); nothing where that has no
  // bounds (it reaches behind the eye, or the world bend moves it).
  std::optional<Rect> screenBox;
  // Its material as drawn: colour, picture and its version, texture scale and offset, switches.
  const void* material = nullptr;
  glm::vec4 color{1.0f};
  const void* texture = nullptr;
  unsigned textureVersion = 0;
  glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
  std::uint32_t switches = 0;  // the kDraws* and kPicture* flags below
  bool operator==(const ViewItem&) const = default;

  static constexpr std::uint32_t kDrawsLit = 1;
  static constexpr std::uint32_t kDrawsFogged = 2;
  static constexpr std::uint32_t kDrawsBent = 4;
  static constexpr std::uint32_t kDrawsTransparent = 8;
  static constexpr std::uint32_t kDrawsCutOut = 16;
  // How its picture is sampled.
  static constexpr std::uint32_t kPictureRepeats = 32;
  static constexpr std::uint32_t kPictureSmooth = 64;
  static constexpr std::uint32_t kPictureShrinks = 128;  // from smaller copies (mipmaps)
};

// What the frame as a whole is drawn with.
struct ViewScene {
  glm::ivec2 size{0};
  int cameras = 0;
  bool particles = false;  // any particle system drawn (they move every frame)
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::vec3 bend{0.0f};
  glm::vec4 background{0.0f};
  glm::vec3 toLight{0.0f}, lightColor{0.0f}, ambient{0.0f};
  glm::vec3 fogColor{0.0f};
  glm::vec3 fogRange{0.0f};  // on (1 or 0), start, end
  bool operator==(const ViewScene&) const = default;
};

// A frame's view: its scene and, where listed, its meshes in drawing order. (A renderer
// lists them only where the scene stayed as it was, since otherwise the next frame can
// hardly be the same.)
struct ViewFrame {
  ViewScene scene;
  bool listed = false;
  std::vector<ViewItem> items;
};

struct ViewChange {
  enum class Kind { kNothing, kPart, kWhole };
  Kind kind = Kind::kWhole;
  Rect box;  // for kPart: screen pixels, origin lower left (may reach past the screen)

  static ViewChange Whole() { return {}; }
};

// The screen box (pixels, origin lower left) of a mesh's vertices, or of the corners of its
// bounds, drawn with clipFromModel into a screen of that size; nothing when one of them lies
// on or behind the eye's plane, where the picture of the mesh has no bounds on the screen.
std::optional<Rect> ScreenBoxOf(std::span<const Vertex> vertices, const glm::mat4& clipFromModel,
                                glm::ivec2 size);
std::optional<Rect> ScreenBoxOf(glm::vec3 boundsMin, glm::vec3 boundsMax,
                                const glm::mat4& clipFromModel, glm::ivec2 size);

// Meshes of up to this many vertices have their box worked out from their vertices (a tighter
// box than the corners of their bounds give, turned on the screen); larger ones from bounds.
constexpr size_t kMostVerticesProjected = 4096;

// What differs between the picture of before and that of after; all of it unless both list
// their meshes.
ViewChange CompareViews(const ViewFrame& before, const ViewFrame& after);

}  // namespace engine
