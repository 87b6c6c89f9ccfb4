/*
 * Two clipboards behind one interface: one hands the text to SDL, the other logs it and remembers
 * it, so runs without a window can copy too.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

class DesktopClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& text) override {
    // SDL's clipboard belongs to its video subsystem, so without one the call is not made.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      Log("cannot copy to the clipboard: no window");
      return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      Log("cannot copy to the clipboard: ", SDL_GetError());
      return false;
    }
    return true;
  }
};

}  // namespace

std::shared_ptr<Clipboard> MakeDesktopClipboard() {
  return std::make_shared<DesktopClipboard>();
}

bool RecordingClipboard::SetText(const std::string& text) {
  Log("clipboard ", text);
  text_ = text;
  return true;
}

}  // namespace engine
