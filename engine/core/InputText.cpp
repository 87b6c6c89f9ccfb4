/*
 * Reads outside text under a size limit and turns pieces of it into printable quotes for messages.
 * Whereabouts finds the line and column of an offset and passes the rest of that line to Excerpt,
 * which relies on Utf8Length to tell the characters it may copy from the bytes it must escape.
 */
#include "engine/core/InputText.h"

#include <algorithm>
#include <fstream>

namespace engine {

bool ReadInputFile(const std::string& path, const char* what, std::string& text, std::string& error,
                   std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read " + what;
    return false;
  }
  // One byte past the limit tells a file that is too large (or endless, like /dev/zero).
  text.clear();
  char chunk[64 * 1024];
  // With the 4 MiB limit, a file of exactly 4194304 bytes fills the text and the loop then asks
  // for one more byte; getting none, it ends and the file is accepted.
  while (in && text.size() <= maxBytes) {
    in.read(chunk, static_cast<std::streamsize>(
                       std::min<std::size_t>(sizeof chunk, maxBytes + 1 - text.size())));
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end sets only the eof and fail bits, so bad() singles out real read errors.
  if (in.bad()) {
    error = path + ": cannot read " + what;
    return false;
  }
  if (text.size() > maxBytes) {
    text.clear();
    error = path + ": " + what + " is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    return false;
  }
  return true;
}

namespace {

// Length of the well-formed UTF-8 character at the start of s, or 0.
std::size_t Utf8Length(std::string_view s) {
  // The caller must pass at least one byte, since byte(0) is read unchecked.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  // C1 controls (U+0080..U+009F) act on terminals like the C0 ones.
  if (n == 2 && lead == 0xC2 && byte(1) <= 0x9F) return 0;
  return n;
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c >= 0x20 && c < 0x7F ? 1 : Utf8Length(text.substr(i));
    // The limit counts source bytes, not output: a two-byte character at offset 39 would end at
    // 41, past 40, so it is left out whole. An escaped byte counts as one but prints as four
    // characters.
    if (i + std::max<std::size_t>(n, 1) > maxBytes) break;
    if (n == 0) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      n = 1;
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  if (i < text.size()) out += "...";
  return out;
}

std::string Whereabouts(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const std::size_t begin = lineStart == std::string_view::npos || offset == 0 ? 0 : lineStart + 1;
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + begin, '\n'));
  std::size_t end = text.find('\n', offset);
  if (end == std::string_view::npos) end = text.size();
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - begin + 1) +
         ", at '" + Excerpt(text.substr(offset, end - offset)) + "'";
}

}  // namespace engine
