// Reading the frame back: the bound framebuffer (the window's back buffer after the frame is
// drawn and before Present, or a bound OffscreenTarget) as a picture, and PNG files of it.
// SaveScreenshot is what --screenshot FRAME:PATH calls. Without a GL context (headless runs)
// they return false.
#pragma once

#include <string>

namespace engine {

class Texture;

// Reads the whole bound framebuffer into out (RGBA8, row 0 at the top, alpha forced opaque).
bool ReadFramebuffer(Texture& out);
bool WritePng(const std::string& path, const Texture& picture);
// ReadFramebuffer then WritePng; failures are logged.
bool SaveScreenshot(const std::string& path);

}  // namespace engine
