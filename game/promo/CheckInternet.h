// The connectivity probe of the main menu: when its object starts it fetches a well-known
// page once, waiting for it, and logs what it read; the result is not kept. The wait is
// bounded by a timeout of a few seconds, so a dead network holds that one frame no longer.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class CheckInternet : public engine::Component {
 public:
  // How long the probe may hold its frame.
  static constexpr double kProbeTimeoutSeconds = 3.0;

  bool internet = false;  // never set

  void Start() override;

  // Whether the probe page could be read and declares its page type.
  bool IsInternetConnected();
  // The first block of the page at url when it answers with a status of 200..298 (its
  // unfilled places zero characters); "" on any failure.
  std::string GetHtmlFromUri(const std::string& url);
};

}  // namespace game
