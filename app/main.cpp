/*
 * Parses the command line, then prints the help or runs the game; parse errors exit with 2 and
 * escaped standard exceptions with 1.
 */
#include <exception>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Run.h"

int main(int argc, char* argv[]) {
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
