// The race's crash pop-up: a dark screen with a panel and three buttons (resume, restart the
// level, back to level selection), laid out for the reference canvas.
#pragma once

namespace engine {
class Transform;
}

namespace game {

class CrashedAlert;

// Builds "CrashedAlert" (the component) under the canvas, with its hidden pop-up
// "CrashAlert" and the buttons "CrashResume", "CrashRestart" and "CrashLevelSelection".
CrashedAlert* BuildCrashedAlert(engine::Transform& hudCanvas);

}  // namespace game
