// Packing interface pictures into the atlas: places, re-uploads, reuse and running full.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiAtlas.h"

using namespace engine;

namespace {

using engine::Texture;
using engine::TexturePtr;
using engine::UiAtlas;

// Notes where each upload goes and ignores the picture. The callback holds a pointer to this
// object, so it must not be used after the object is gone.
struct Uploads {
  std::vector<glm::ivec2> at;
  UiAtlas::Upload Record() {
    return [this](int x, int y, const Texture&) { at.push_back({x, y}); };
  }
};

TEST(UiAtlasTest, PlacesPicturesOnShelvesAndUploadsOnlyWhatChanged) {
  UiAtlas atlas(64, 64);
  Uploads uploads;
  auto a = std::make_shared<Texture>(30, 10);
  auto b = std::make_shared<Texture>(30, 20);
  auto c = std::make_shared<Texture>(10, 10);

  const auto ua = atlas.Place(a, uploads.Record());
  ASSERT_TRUE(ua);
  EXPECT_EQ(*ua, glm::vec4(1 / 64.0f, 1 / 64.0f, 31 / 64.0f, 11 / 64.0f)) << "inside its border";
  ASSERT_TRUE(atlas.Place(b, uploads.Record()));
  ASSERT_TRUE(atlas.Place(c, uploads.Record())) << "a new shelf below the first";
  // Each cell is its picture plus a border of one texel on every side. The first two cells are 32
  // wide and fill the 64 of the shelf, whose height of 22 comes from the taller one; the third
  // picture therefore starts at y 22 + 1 = 23.
  EXPECT_EQ(uploads.at, (std::vector<glm::ivec2>{{1, 1}, {33, 1}, {1, 23}}));

  uploads.at.clear();
  EXPECT_EQ(atlas.Place(a, uploads.Record()), ua);
  EXPECT_TRUE(uploads.at.empty()) << "unchanged: no upload";
  a->MarkChanged();
  EXPECT_EQ(atlas.Place(a, uploads.Record()), ua);
  EXPECT_EQ(uploads.at.size(), 1u) << "changed: uploaded again in place";
}

TEST(UiAtlasTest, RefusesWhatDoesNotFitUntilReset) {
  UiAtlas atlas(64, 64);
  Uploads uploads;
  EXPECT_FALSE(atlas.Place(std::make_shared<Texture>(UiAtlas::kMaxSide + 1, 4), uploads.Record()));
  EXPECT_FALSE(atlas.Place(nullptr, uploads.Record()));
  std::vector<TexturePtr> kept;
  int placed = 0;
  for (int i = 0; i < 20; ++i) {
    // The textures are kept so that none is destroyed while the atlas fills up.
    kept.push_back(std::make_shared<Texture>(20, 20));
    if (atlas.Place(kept.back(), uploads.Record())) ++placed;
  }
  EXPECT_EQ(placed, 4) << "two shelves of two 22x22 cells";
  atlas.Reset();
  // This last picture was refused above, so only the reset can have made room for it.
  EXPECT_TRUE(atlas.Place(kept.back(), uploads.Record()));
}

}  // namespace
