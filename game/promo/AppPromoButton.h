// One promotion tile: a tappable picture of another game of the publisher. When it starts it
// registers the game and the device with the promotion service (once per install), asks
// whether promotion is on for this game, picks a game from the pool all tiles share,
// downloads its picture (a still picture or an animated GIF), lays itself out for a portrait
// or a landscape picture and tells the scene's promotion placeholder that it is ready. A tap
// counts a click and a conversion and opens the promoted game's store page. The tile waits
// off screen until the promotion display places it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/web/WebRequest.h"
#include "game/race/ButtonListener.h"

namespace engine {
class GameObject;
class GifPlayer;
class RawImage;
class Transform;
}  // namespace engine

namespace game {

class AppPromoButton : public engine::Component {
 public:
  int adNumber = 0;
  engine::RawImage* RimagePortrait = nullptr;    // carries a GIF player
  engine::RawImage* RimageLandScape = nullptr;   // carries a GIF player
  engine::RawImage* RimageLandScapeBackground = nullptr;
  engine::RawImage* RimagePortraitBackground = nullptr;
  bool isGifReady = false;
  engine::GameObject* portraitButton = nullptr;
  engine::GameObject* LandScapeButton = nullptr;
  std::string resultString;  // the store page a tap opens
  std::string ClickedAppID;  // the promoted game
  std::string AppID;         // this game's app id, "." written "_DOT_"
  std::string BaseUrl;       // the service's base address, chosen at start
  std::string BaseUrlForApp;
  std::string defaultAppID;
  bool isAdEnabled = false;
  std::string savedURLPlayerPref;  // stored key of the last store address; set at start
  bool isPortrait = false;
  engine::Transform* currentTransform = nullptr;
  std::string imageURL;
  int PromoAppDetailsIndex1 = 0;
  bool didOpenURL = false;

  // App ids still to be promoted in this run, shared by every tile; filled by the first list
  // reply, then it only shrinks.
  static std::vector<std::string> splittedAppIDsArray;

  void Start() override;

  // A tap on either of the tile's buttons.
  void OpenURL();
  // Erases every stored setting (a development action).
  void deletePrefs();
  // The GIF player has a decoded picture.
  void GifReady();
  // Downloads the picture at url for tile `number` and lays the tile out for it.
  void GetTexture(const std::string& url, int number);
  void IncreaseImpressionCount();

  // A GIF player of the tile holds a decoded picture, so the tile may be shown.
  bool hasDecodedGif() const;
  // Its portrait or landscape picture shows something (a still picture or a GIF frame).
  bool hasPicture() const;
  // Puts the tile's frame at the world position at, every piece sized for a w x h slot; the
  // canvas driver also switches the four pictures on.
  void Place(const glm::vec3& at, float w, float h, bool showPictures);

 private:
  engine::Routine RequestChain();
  engine::Routine GetImageURL(std::string promoAppID);
  engine::Routine GetOrientation(std::string promoAppID);
  engine::Routine DownloadPicture(std::string url);
  using Query = std::vector<std::pair<std::string, std::string>>;
  // Asks the service (url from RequestUrl) for a short text reply.
  engine::Routine Ask(std::string url, engine::WebReply* reply);
  // Waits for a GET of url and leaves its reply in *reply (a failure is logged).
  engine::Routine Fetch(std::string url, engine::WebReply* reply, engine::WebOptions options);
  std::string RequestUrl(const std::string& path, const Query& query) const;
  // Starts one of the three counting requests; replies and errors are ignored.
  void Count(const std::string& path, engine::WebCallback done = {});
  void AnnounceReady();
  void ShowButton(bool portrait);
  glm::vec2 ParentSize() const;

  engine::RoutineHandle download_;
  std::vector<engine::WebRequest> counting_;
};

// One of a tile's two tappable shapes: a tap goes to the tile.
class PromoTileButton : public ButtonListener {
 public:
  AppPromoButton* tile = nullptr;

  void OnButtonClicked() override;
};

}  // namespace game
