// Text from outside the game (files named on the command line, the data files): read with a
// size limit, and quoted in one-line messages only as a short, escaped piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Configuration, input scripts and the level table are far smaller than this.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{4} << 20;

// Reads the whole file at path into text. On failure returns false and sets error to
// "<path>: cannot read <what>" or "<path>: <what> is larger than 4 MiB".
bool ReadInputFile(const std::string& path, const char* what, std::string& text, std::string& error,
                   std::size_t maxBytes = kMaxInputFileBytes);

// At most maxBytes of text, cut at a character boundary and ended with "..." when cut;
// control characters and bytes that are not UTF-8 are written as \xNN, so the piece can go
// to a terminal or a log as it is.
std::string Excerpt(std::string_view text, std::size_t maxBytes = 40);

// Where byte offset lies in text, for a parser's message: "line L, column C, at '<piece>'"
// (the piece an excerpt of that line from the offset on).
std::string Whereabouts(std::string_view text, std::size_t offset);

}  // namespace engine
