// The connectivity probe of the main menu: when its object starts it fetches a well-known
// page once and logs what it read; the result is not kept. The fetch runs beside the frames,
// so a slow network never holds the menu (it ends within a timeout of a few seconds);
// IsInternetConnected is the same probe waited for.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/web/WebRequest.h"

namespace game {

class CheckInternet : public engine::Component {
 public:
  // How long the probe may take.
  static constexpr double kProbeTimeoutSeconds = 3.0;

  bool internet = false;  // never set

  void Start() override;

  // Whether the probe page could be read and declares its page type.
  bool IsInternetConnected();
  // The first block of the page at url when it answers with a status of 200..298 (its
  // unfilled places zero characters); "" on any failure.
  std::string GetHtmlFromUri(const std::string& url);

 private:
  static engine::WebOptions ProbeOptions();
  static void LogPage(const std::string& text);

  engine::WebRequest probe_;  // the menu's probe while it runs
};

}  // namespace game
