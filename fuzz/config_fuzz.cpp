// The configuration loader: the bytes as a defaults file, and as a --config file merged over
// defaults of every type.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ConfigValues values;
  values.ParseDefaults(text, "defaults.json");
  engine::ConfigValues defaults;
  defaults.ParseDefaults(R"({"ads.appId": "app", "dev.deletePrefs": false,
                             "promo.changeSeconds": 5, "camera.shake": 0.5})",
                         "defaults.json");
  defaults.ApplyOverride(text, "override.json");
  return 0;
}
