// One run of the game: logging, engine, store, configuration, scenes and the frame loop.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app {

// Runs the game as the options ask; returns the process exit code (0 on a clean end, 1 when
// the log cannot be opened or no data directory is known, 2 for bad configuration, script or
// scene, or a --prefs file that is another program's database). Failures are reported as one
// line on stderr. A store file that cannot be used never stops the run: it runs on memory.
int RunGame(const Options& options);

// Frames per second a run's frame loop lets through at most: the game's target frame rate in
// a window (60 when the target is not a positive rate), none (0) headless, which steps as
// fast as it can.
int FrameCap(bool windowed, int targetFrameRate);

// $XDG_DATA_HOME/skidwave, else ~/.local/share/skidwave; empty when neither can be found.
std::string DefaultDataDir();

}  // namespace app
