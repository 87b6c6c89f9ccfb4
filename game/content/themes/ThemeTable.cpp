/*
 * Keeps the themes' settings as one constant table and hands it out as a span. Lookups walk it
 * from the top and compare names, so names must be unique and the table's order is the order of
 * ThemeNames. When a theme is first asked for, its paintSky gets its own fogColour, which makes
 * the horizon match the fog; decorate runs later, when a piece is first instantiated.
 */
#include "game/content/themes/ThemeTable.h"

#include "game/content/themes/CoastTheme.h"
#include "game/content/themes/DesertTheme.h"
#include "game/content/themes/ForestTheme.h"
#include "game/content/themes/NightCityTheme.h"
#include "game/content/themes/Skies.h"
#include "game/content/themes/SnowTheme.h"

namespace game::themes {

namespace {

// The name also seeds the random layouts, so renaming a theme rearranges its roadsides. With
// pieces = 4, decorate receives variants 0 to 3; in DecorateSnow, 3 falls to the default case, and
// a fifth piece would repeat that layout with other random numbers. The initialisers must follow
// the order of the fields in ThemeRecipe.
const ThemeRecipe kThemes[] = {
    {.name = "coast",
     .pieces = 4,
     .decorate = DecorateCoast,
     .paintSky = CoastSky,
     .fogColour = {0.80f, 0.88f, 0.94f},
     .fogStart = 150.0f,
     .fogEnd = 450.0f,
     .sunEuler = {50.0f, 35.0f, 0.0f},
     .sunColour = {1.0f, 0.96f, 0.88f},
     .ambient = {0.46f, 0.5f, 0.56f},
     .fence = {Rgb(236, 230, 214), Rgb(214, 204, 182)},
     .groundColour = {0.36f, 0.62f, 0.28f},
     .sceneryColour = {0.2f, 0.45f, 0.2f},
     .scenery = ThemeRecipe::kHills},
    {.name = "forest",
     .pieces = 4,
     .decorate = DecorateForest,
     .paintSky = ForestSky,
     .fogColour = {0.66f, 0.76f, 0.78f},
     .fogStart = 110.0f,
     .fogEnd = 400.0f,
     .sunEuler = {40.0f, -40.0f, 0.0f},
     .sunColour = {1.0f, 0.93f, 0.8f},
     .ambient = {0.4f, 0.46f, 0.48f},
     .fence = {Rgb(104, 78, 52), Rgb(132, 100, 68)},
     .groundColour = {0.22f, 0.4f, 0.16f},
     .sceneryColour = {0.08f, 0.26f, 0.12f},
     .scenery = ThemeRecipe::kPines},
    {.name = "desert",
     .pieces = 4,
     .decorate = DecorateDesert,
     .paintSky = DesertSky,
     .fogColour = {0.92f, 0.84f, 0.72f},
     .fogStart = 150.0f,
     .fogEnd = 470.0f,
     .sunEuler = {60.0f, 20.0f, 0.0f},
     .sunColour = {1.0f, 0.94f, 0.82f},
     .ambient = {0.5f, 0.46f, 0.44f},
     .fence = {Rgb(122, 92, 62), Rgb(150, 116, 80)},
     .groundColour = {0.86f, 0.7f, 0.46f},
     .sceneryColour = {0.74f, 0.44f, 0.26f},
     .scenery = ThemeRecipe::kHills},
    {.name = "snow",
     .pieces = 4,
     .decorate = DecorateSnow,
     .paintSky = SnowSky,
     .fogColour = {0.84f, 0.87f, 0.92f},
     .fogStart = 90.0f,
     .fogEnd = 360.0f,
     .sunEuler = {35.0f, 50.0f, 0.0f},
     .sunColour = {0.92f, 0.94f, 1.0f},
     .ambient = {0.52f, 0.56f, 0.64f},
     .fence = {Rgb(92, 70, 52), Rgb(120, 92, 66)},
     .groundColour = {0.93f, 0.95f, 0.98f},
     .sceneryColour = {0.16f, 0.32f, 0.26f},
     .scenery = ThemeRecipe::kPines},
    {.name = "nightcity",
     .pieces = 4,
     .decorate = DecorateNightCity,
     .paintSky = NightSky,
     .fogColour = {0.12f, 0.08f, 0.2f},
     .fogStart = 90.0f,
     .fogEnd = 400.0f,
     .sunEuler = {55.0f, -30.0f, 0.0f},
     .sunColour = {0.36f, 0.4f, 0.62f},
     .ambient = {0.3f, 0.28f, 0.38f},
     .fence = {Rgb(90, 92, 100), Rgb(200, 60, 50)},
     .groundColour = {0.2f, 0.2f, 0.26f},
     .sceneryColour = {0.1f, 0.1f, 0.16f},
     .scenery = ThemeRecipe::kBuildings},
};

}  // namespace

// The span refers to static storage, which matters because the piece templates keep references to
// these recipes for as long as they live.
std::span<const ThemeRecipe> ThemeTable() {
  return kThemes;
}

}  // namespace game::themes
