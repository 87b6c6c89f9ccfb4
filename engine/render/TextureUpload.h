// GL upload of engine::Texture, shared by the 3D renderer and the UI so that a picture used by
// both is uploaded once. A texture is uploaded when first bound and again after its version
// changes (MarkChanged, mutablePixels); its GL name lives in Texture::gpuHandle and is freed
// when the texture goes away. Pixel row 0 (the top of the picture) lands at t = 0, so UI code
// can use sprite rectangles (top-left origin) as texture coordinates directly; the 3D shader
// flips v itself. Smooth textures get mipmaps; repeat and smooth are applied at every bind.
// Everything here needs the window's GL context to be current.
#pragma once

namespace engine {

class Texture;

// Binds the texture to GL_TEXTURE_2D of the active texture unit, uploading it first when
// needed; a null or empty texture binds a 1x1 opaque white one. Returns the GL name (0, doing
// nothing, when no window context exists).
unsigned BindTexture(const Texture* texture);

// The window calls these around the life of its GL context: names made in an earlier context
// are dropped (and re-uploaded on the next bind) instead of being deleted through the wrong one.
void OnGlContextCreated();
void OnGlContextDestroyed();
// For a run that is ending: pictures whose pixels live on in their GPU copy alone
// (Texture::keepPixelsAfterUpload) are not read back as the context ends, as nothing draws
// them again. Asked for afterwards, such a picture is clear. Holds until a context is made.
void EndGpuOnlyPicturesWithTheContext();
// The current context's number (0 while none), so GL objects made in one context are not
// deleted through another.
unsigned CurrentGlContext();

}  // namespace engine
