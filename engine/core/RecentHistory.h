// What a recording twin of an outside service remembers of the calls made to it: the latest
// ones only, so a run of hours (a soak of hundreds of races) holds no more than a test does.
// Once `limit` entries are held, the older half goes before the next one is added, so the
// vector never grows past its first `limit` (a power of two: exactly that capacity); a test
// that makes fewer calls sees them all.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
void AppendRecent(std::vector<T>& history, T entry, std::size_t limit) {
  if (limit > 0 && history.size() >= limit)
    history.erase(history.begin(),
                  history.begin() + static_cast<std::ptrdiff_t>(history.size() - limit / 2));
  history.push_back(std::move(entry));
}

}  // namespace engine
