// Texture copies: a copy is the same picture drawn the same way, with a GPU copy of its own.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace {

using engine::Texture;

Texture Painted() {
  Texture t(2, 2, {10, 20, 30, 255});
  t.name = "read-out";
  t.repeat = false;
  t.smooth = false;
  t.mipmaps = false;  // a picture drawn at its own size, like rendered text
  t.SetPixel(1, 0, {200, 0, 0, 255});
  t.gpuHandle = 7;
  return t;
}

void ExpectSameDrawing(const Texture& copy, const Texture& original) {
  EXPECT_EQ(copy.name, original.name);
  EXPECT_EQ(copy.repeat, original.repeat);
  EXPECT_EQ(copy.smooth, original.smooth);
  EXPECT_EQ(copy.mipmaps, original.mipmaps);
  EXPECT_EQ(copy.width(), original.width());
  EXPECT_EQ(copy.pixels(), original.pixels());
  EXPECT_EQ(copy.gpuHandle, 0u) << "a copy uploads its own picture";
}

TEST(TextureTest, ACopyDrawsAsTheOriginalDoes) {
  const Texture original = Painted();
  const Texture constructed(original);
  ExpectSameDrawing(constructed, original);
  Texture assigned;
  assigned = original;
  ExpectSameDrawing(assigned, original);
}

}  // namespace
