// The per-install device identifier: 128 random bits written as 32 lower-case hex digits,
// made once and kept in a file of the data directory, so every run of one install reports
// the same device to the promotion service.
#pragma once

#include <string>

namespace engine {

// 32 hex digits from the system's random source.
std::string NewDeviceId();
// The identifier kept at path. A missing or unreadable file, or one that holds anything but an
// identifier, is replaced by a new one (the folders are created as needed). If the new one
// cannot be written it still serves this run, with a log line.
std::string LoadOrCreateDeviceId(const std::string& path);

}  // namespace engine
