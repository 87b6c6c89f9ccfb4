// The showroom's painted pictures: rounded buttons and panels, the coin, the paint and tyre
// swatches with the dark price band of one not owned, the selection frame, the value bars,
// the paging arrows and the alert window's titled pictures.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game {

// A rounded rectangle, lighter at the top, with a thin light edge.
engine::TexturePtr GarageButtonPicture(glm::vec4 colour);
// A dark see-through rounded panel.
engine::TexturePtr GaragePanelPicture();
engine::TexturePtr CoinPicture();
// A white rounded swatch (tinted by its picture's colour); `forSale` adds the dark band along
// the bottom that carries the price.
engine::TexturePtr PaintSwatchPicture(bool forSale);
// A tyre seen from the side: black rubber round a white rim (the rim takes the tint).
engine::TexturePtr TyreSwatchPicture(bool forSale);
// A bright frame with a clear middle, laid over the chosen swatch.
engine::TexturePtr SelectionFramePicture();
engine::TexturePtr BarPicture(glm::vec4 colour);
engine::TexturePtr ArrowPicture(bool left);
// An alert window: a panel with its title across the top in block capitals.
engine::TexturePtr AlertPicture(const std::string& title, glm::vec4 band);

}  // namespace game
