// One of the promotion canvas's three slots: holds one promotion tile among its children.
// The tile in the frame at position n of the canvas has adNumber n.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AppPromoFrame : public engine::Component {};

}  // namespace game
