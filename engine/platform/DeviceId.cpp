/*
 * Keeps a 32-digit identifier in a file and makes a new one when the file does not yield one. The
 * file is read and checked first; only a failed check draws random bytes and writes them back.
 * File errors still end in a usable identifier, while a failing random source throws.
 */
#include "engine/platform/DeviceId.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string ReadId(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  // An identifier file is one short line; only its start is read.
  char buffer[64];
  // The buffer is longer than an identifier, so a file of 40 digits comes back as 40 characters
  // and is refused, not cut to 32.
  in.read(buffer, sizeof buffer);
  std::string text(buffer, static_cast<std::size_t>(in.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Writes beside the target and renames over it, so a crash never leaves half an identifier.
bool WriteId(const fs::path& path, const std::string& id) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path temporary = path.string() + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << id << '\n';
  // Closing flushes, so a write error shows in the check below, before the rename.
  out.close();
  if (!out) {
    // A full disk leaves an empty or cut temporary file behind.
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, path, ec);
  if (!ec) return true;
  fs::remove(temporary, ec);
  return false;
}

}  // namespace

std::string NewDeviceId() {
  std::uint8_t bytes[16];
  std::size_t got = 0;
  // getrandom may be interrupted or give fewer bytes than asked, so the rest is requested until
  // all 16 are there.
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error(std::string("no random source: ") + std::strerror(errno));
    got += static_cast<std::size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::uint8_t b : bytes) {
    // High half first: 0x5e becomes "5e" and 0x07 keeps its zero, so 16 bytes give 32 digits.
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

std::string LoadOrCreateDeviceId(const std::string& path) {
  std::string id = ReadId(path);
  if (IsDeviceId(id)) return id;
  std::error_code ec;
  if (fs::exists(path, ec)) Log("device id: ", path, " holds no identifier; making a new one");
  id = NewDeviceId();
  if (!WriteId(path, id)) Log("device id: cannot write ", path, "; the identifier lasts this run");
  return id;
}

}  // namespace engine
