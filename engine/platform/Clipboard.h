// The system clipboard, for texts the player takes out of the game (the share button's store
// address). The desktop clipboard is SDL's; the recording twin, used by tests and every
// headless run, logs "clipboard <text>" and keeps the last text. An engine service:
// Engine::setService<Clipboard>(...); game code calls Platform::SetClipboardText.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Returns false when the platform refused the text.
  virtual bool SetText(const std::string& text) = 0;
};

// SDL's clipboard; needs the window's video subsystem, which windowed runs start.
std::shared_ptr<Clipboard> MakeDesktopClipboard();

class RecordingClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
