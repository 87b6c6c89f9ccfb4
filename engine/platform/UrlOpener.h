// Opens a web address outside the game (a store page, the publisher's page) with the
// desktop's handler. Only http and https addresses are opened (CheckWebAddress); anything else
// is refused with a log line. The desktop opener starts xdg-open directly, without a shell,
// the address as its one argument; the recording twin, used by tests and every headless run,
// logs "open url <address>" and opens nothing. An engine service:
// Engine::setService<UrlOpener>(...); game code calls Platform::OpenURL.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // url has passed CheckWebAddress.
  virtual void Open(const std::string& url) = 0;
};

// Starts xdg-open (found on PATH) for each address; the child is reaped when it ends.
std::shared_ptr<UrlOpener> MakeDesktopUrlOpener();

class RecordingUrlOpener final : public UrlOpener {
 public:
  void Open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
