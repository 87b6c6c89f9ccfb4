// Builder of the race's game-over canvas: the results screen with its backdrops, heading,
// badge, statistics boxes, coin icons and buttons. The canvas starts hidden; the race shows
// it at the finish, which starts the results.
#pragma once

namespace engine {
class Transform;
}

namespace game {

engine::Transform* BuildGameOverCanvas(int gameType);

}  // namespace game
