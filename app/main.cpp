#include <exception>
#include <iostream>

#include <malloc.h>

#include "app/CommandLine.h"
#include "app/Run.h"

namespace {
constexpr int kBigBlockBytes = 4 * 1024 * 1024;
}  // namespace

int main(int argc, char* argv[]) {
  // Blocks of 4 MB and more (the waves of the synthesized music above all) get pages of their
  // own that go back to the system when freed. Left alone, the allocator raises this bound
  // after the first big block is freed, and the loads' big temporaries then stay in the heap:
  // about 16 MB of a windowed race's resident memory, 18 MB of a headless one. A lower bound
  // (128 KB) spares no more and slows frames that make and drop middle-sized blocks.
  mallopt(M_MMAP_THRESHOLD, kBigBlockBytes);
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "skidwave: " << parsed.error << " (see --help)\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << app::Usage();
    return 0;
  }
  try {
    return app::RunGame(parsed.options);
  } catch (const std::exception& e) {
    std::cerr << "skidwave: " << e.what() << "\n";
    return 1;
  }
}
