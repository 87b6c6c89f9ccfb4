/*
 * Runs one promotion tile from registration to the tap. Start sizes the pieces, parks the tile far
 * away and begins RequestChain, whose steps each wait for the one before; the chain ends by
 * picking a game and starting two independent requests, for the picture address and for the
 * orientation. The picture address leads through GetTexture to DownloadPicture, which fills the
 * images and reports the tile ready. The canvas later calls Place to show it, and OpenURL handles
 * the tap. Tiles share the pool of app ids and the registration flags in the store.
 */
#include "game/promo/AppPromoButton.h"

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/GifPlayer.h"
#include "engine/web/WebClient.h"
#include "game/promo/AppPromoTransform.h"
#include "game/promo/PromoRules.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

std::vector<std::string> AppPromoButton::splittedAppIDsArray;

namespace {

// The service answers in a few bytes; anything much longer is not its reply.
WebOptions TextReplyOptions() {
  WebOptions options;
  options.timeoutSeconds = 10.0;
  options.maxBodyBytes = 64 * 1024;
  return options;
}

// The two overloads let the helpers below take a game object or a component alike; a null piece
// stays null and the helpers then do nothing.
GameObject* ObjectOf(GameObject* piece) { return piece; }
GameObject* ObjectOf(Component* piece) { return piece ? &piece->gameObject() : nullptr; }

template <class Piece>
void SetSize(Piece* piece, glm::vec2 size) {
  if (GameObject* object = ObjectOf(piece))
    if (auto* rect = object->GetComponent<RectTransform>()) rect->sizeDelta = size;
}
template <class Piece>
void SetLocal(Piece* piece, glm::vec3 at) {
  if (GameObject* object = ObjectOf(piece)) object->transform().localPosition = at;
}
template <class Piece>
void SetActive(Piece* piece, bool active) {
  if (GameObject* object = ObjectOf(piece)) object->SetActive(active);
}

bool GifDecoded(const RawImage* picture) {
  const GifPlayer* gif = picture ? picture->GetComponent<GifPlayer>() : nullptr;
  return gif && gif->isReady();
}

// Having a texture is not enough, its width must be above zero: DownloadPicture hands over the GIF
// player's texture before the GIF's bytes are given to the player.
bool ShowsPicture(const RawImage* picture) {
  return picture && picture->texture && picture->texture->width() > 0;
}

}  // namespace

void AppPromoButton::Start() {
  // Comes before the request chain, so the erased registration flags make the chain register the
  // game and the device again.
  if (AppPromoTransform::DeletePrefsStatic) deletePrefs();
  if (AppPromoTransform::isAppAndroid) {
    BaseUrl = Config::GetString("promo.baseUrlAndroid");
    BaseUrlForApp = Config::GetString("store.appPageAndroid");
    defaultAppID = Config::GetString("app.id");
  } else {
    BaseUrl = Config::GetString("promo.baseUrlOther");
    BaseUrlForApp = Config::GetString("store.appPageOther");
    defaultAppID = Config::GetString("app.otherStoreId");
  }
  // An id such as com.example.cars is sent as com_DOT_example_DOT_cars; for store addresses ids go
  // through DecodeAppID instead.
  AppID = EncodeAppID(AppPromoTransform::AppIDStatic);
  // A key already set on the tile is kept; the common key is only the fallback.
  if (savedURLPlayerPref.empty()) savedURLPlayerPref = kSavedURLPlayerPref;

  const glm::vec2 parent = ParentSize();
  const glm::vec2 portrait = PortraitShape(parent);
  const glm::vec2 landscape = LandscapeShape(parent);
  SetSize(RimagePortrait, portrait);
  SetSize(portraitButton, portrait);
  SetSize(RimageLandScape, landscape);
  SetSize(RimageLandScapeBackground, landscape);
  SetSize(RimagePortraitBackground, landscape);
  SetSize(LandScapeButton, landscape);

  currentTransform = &transform();
  transform().setPosition(kPromoFarAway);
  StartRoutine(RequestChain());
}

// Gives a zero size when there is no parent or the parent has no RectTransform, so callers need no
// check of their own.
glm::vec2 AppPromoButton::ParentSize() const {
  const Transform* parent = transform().parent();
  const auto* rect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return {0.0f, 0.0f};
  const Rect r = rect->rect();
  return {r.width, r.height};
}

std::string AppPromoButton::RequestUrl(const std::string& path, const Query& query) const {
  return PromoRequestUrl(BaseUrl, path, query);
}

Routine AppPromoButton::Ask(std::string url, WebReply* reply) {
  // Named, not a temporary in the awaited call: g++ 12 destroys a temporary of a type with
  // a destructor wrongly there.
  const WebOptions options = TextReplyOptions();
  co_await Fetch(std::move(url), reply, options);
}

// Writes into the caller's reply, which stays alive because the caller is suspended until this
// routine ends. A failed request fills it as well, so callers must test ok() before using the
// text.
Routine AppPromoButton::Fetch(std::string url, WebReply* reply, WebOptions options) {
  WebRequest request = Web::Get(url, {}, options);
  // Capturing by reference works because request lives in this routine's frame, which is kept
  // while the routine waits.
  co_await WaitUntil([&request] { return request.isDone(); });
  *reply = request.reply();
  if (!reply->ok()) Log("promo request ", url, " failed: ", reply->error);
}

// Registration (once per install), then the enabled question, the category and the list of
// games to promote; an error at any step ends the chain until the tile starts again.
Routine AppPromoButton::RequestChain() {
  const std::string device = DeviceIDForWire(SystemInfo::deviceUniqueIdentifier());
  // Addresses are built apart from the waits: g++ 12 cannot keep a braced query list alive
  // across a suspension ("array used as initializer").
  std::string url;
  WebReply reply;
  bool registerDevice = PlayerPrefs::GetInt(kIsDeviceRegistered) == 0;
  if (PlayerPrefs::GetInt(kIsNewAppIDRegistered) == 0) {
    url = RequestUrl("registernewappid", {{"AppID", AppID}});
    co_await Ask(url, &reply);
    if (!reply.ok()) co_return;
    Log("RegisterNewAppID ", StripQuotes(reply.text));
    // Only the bare text 1 counts as registered. On any other answer the flag stays unset and the
    // next start asks again.
    if (reply.text != "1") co_return;
    PlayerPrefs::SetInt(kIsNewAppIDRegistered, 1);
    PlayerPrefs::SetString(kAppIDPlayerPrefs, AppID);
    // A newly registered app id needs the device registered with it, even if the device flag was
    // already set.
    registerDevice = true;
  }
  if (registerDevice) {
    url = RequestUrl("registerappiddeviceid", {{"AppID", AppID}, {"DeviceID", device}});
    co_await Ask(url, &reply);
    if (!reply.ok()) co_return;
    // Stored only after a successful reply, so a failed registration is tried again at the next
    // start.
    PlayerPrefs::SetInt(kIsDeviceRegistered, 1);
  }

  url = RequestUrl("getisadenabledfromappid", {{"AppID", AppID}});
  co_await Ask(url, &reply);
  if (!reply.ok()) co_return;
  Log("GetIsAdEnabled ", StripQuotes(reply.text));
  // Compared before the quotes go: a quoted "1" is not a yes.
  isAdEnabled = reply.text == "1";
  // With promotion off both buttons are hidden and the chain ends before a game is picked, so no
  // picture is fetched.
  if (!isAdEnabled) {
    SetActive(portraitButton, false);
    SetActive(LandScapeButton, false);
    co_return;
  }

  url = RequestUrl("getcategoryidfromourappid", {{"AppID", AppID}});
  co_await Ask(url, &reply);
  if (!reply.ok()) co_return;
  const std::string category = StripQuotes(reply.text);
  Log("GetCategoryIDFromAppID ", category);

  url = RequestUrl("getallappidsfromdeviceid", {{"DeviceID", device}, {"CategoryID", category}});
  co_await Ask(url, &reply);
  // Without a list the tile gets no new picture, but a tap still has an address: the last one
  // stored, or the page of the default app if none was.
  if (!reply.ok()) {
    resultString = RemoveChars(
        PlayerPrefs::GetString(savedURLPlayerPref, BaseUrlForApp + DecodeAppID(defaultAppID)),
        "\"[");
    co_return;
  }
  // The reply is parsed only while the shared pool is empty. Otherwise this tile picks from the
  // ids already there and its own reply goes unused.
  if (splittedAppIDsArray.empty()) {
    splittedAppIDsArray = ParseAppIDList(reply.text);
    for (const std::string& id : splittedAppIDsArray) Log("promo app ", id);
  }
  if (splittedAppIDsArray.empty()) co_return;
  const int bound = PromoPickBound(static_cast<int>(splittedAppIDsArray.size()));
  ClickedAppID = TakePromoPick(splittedAppIDsArray, Random::Range(0, bound));
  // Neither routine is awaited, so the store address below is set and stored while both requests
  // are still under way.
  StartRoutine(GetImageURL(ClickedAppID));
  StartRoutine(GetOrientation(ClickedAppID));
  resultString = BaseUrlForApp + DecodeAppID(ClickedAppID);
  PlayerPrefs::SetString(savedURLPlayerPref, resultString);
}

// The id is taken by value, so the routine has its own copy across the wait and does not depend on
// ClickedAppID staying the same. An empty id or "0" ends it before any request is sent.
Routine AppPromoButton::GetImageURL(std::string promoAppID) {
  if (promoAppID == "0" || promoAppID.empty()) co_return;
  WebReply reply;
  const std::string url = RequestUrl("getimagefromappid", {{"PromoAppID", EncodeAppID(promoAppID)}});
  co_await Ask(url, &reply);
  if (reply.ok()) GetTexture(StripQuotes(reply.text), adNumber);
}

Routine AppPromoButton::GetOrientation(std::string promoAppID) {
  WebReply reply;
  const std::string url = RequestUrl("getorientationfromappid", {{"PromoAppID", EncodeAppID(promoAppID)}});
  co_await Ask(url, &reply);
  if (!reply.ok()) co_return;
  isPortrait = IsPortraitReply(reply.text);
  ShowButton(isPortrait);
}

void AppPromoButton::ShowButton(bool portrait) {
  SetActive(portraitButton, portrait);
  SetActive(LandScapeButton, !portrait);
}

void AppPromoButton::GetTexture(const std::string& url, int number) {
  // Address and number are kept because the canvas passes them back in to fetch the picture again
  // when the tile is not ready on its turn.
  imageURL = url;
  PromoAppDetailsIndex1 = number;
  if (url.empty()) return;  // a tile that never got a picture address has nothing to fetch
  // One download per tile: a newer one replaces the one in flight.
  StopRoutine(download_);
  download_ = StartRoutine(DownloadPicture(url));
}

// The layout follows isPortrait as it is when the picture arrives: the orientation reply may
// come before or after it.
Routine AppPromoButton::DownloadPicture(std::string url) {
  WebReply reply;
  // Pictures get the engine's picture limits (4 MiB, 4096 pixels a side).
  const WebOptions options;  // named: see Ask
  co_await Fetch(url, &reply, options);
  if (!reply.ok()) co_return;
  for (RawImage* picture :
       {RimagePortrait, RimageLandScape, RimageLandScapeBackground, RimagePortraitBackground})
    SetActive(picture, true);
  auto* tileRect = GetComponent<RectTransform>();
  const glm::vec2 parent = ParentSize();

  // A GIF is reported ready from the player's callback, a still picture directly further down. The
  // flag isGifReady is set before any decoding; hasDecodedGif tells whether a picture is really
  // there.
  if (IsGifAddress(url)) {
    isGifReady = true;
    RawImage* target = isPortrait ? RimagePortrait : RimageLandScape;
    if (isPortrait && tileRect) tileRect->sizeDelta = PortraitShape(parent);
    ShowButton(isPortrait);
    if (GifPlayer* gif = target ? target->GetComponent<GifPlayer>() : nullptr) {
      gif->fileName = url;
      gif->autoPlay = true;
      // The callback holds a Ref and tests it, so a call that comes after the tile is gone does
      // nothing. It is set before SetGifBytes, so it is in place even if decoding finishes within
      // that call.
      Ref<AppPromoButton> self(this);
      gif->onReady = [self] {
        if (self) self->GifReady();
      };
      target->texture = gif->texture();
      // The body is already here: decoded at once rather than downloaded a second time.
      gif->SetGifBytes(reply.text);
    }
    if (!isPortrait && tileRect) tileRect->sizeDelta = LandscapeShape(parent);
    co_return;
  }

  std::string why;
  TexturePtr picture = reply.texture(&why);
  // A body that cannot be decoded leaves the textures as they were, and the tile is not reported
  // ready.
  if (!picture) {
    Log("promo picture ", url, " is not a picture: ", why);
    co_return;
  }
  if (RimagePortrait) RimagePortrait->texture = picture;
  if (RimageLandScape) RimageLandScape->texture = picture;
  if (isPortrait && tileRect) tileRect->sizeDelta = PortraitShape(parent);
  ShowButton(isPortrait);
  AnnounceReady();
  if (!isPortrait && tileRect) tileRect->sizeDelta = LandscapeShape(parent);
}

void AppPromoButton::GifReady() {
  AnnounceReady();
}

void AppPromoButton::AnnounceReady() {
  // The placeholder hears of ready tiles while it is enabled.
  AppPromoTransform* placeholder = AppPromoTransform::instance;
  if (placeholder && placeholder->isActiveAndEnabled()) placeholder->adReady(adNumber);
}

bool AppPromoButton::hasDecodedGif() const {
  return GifDecoded(RimagePortrait) || GifDecoded(RimageLandScape);
}

bool AppPromoButton::hasPicture() const {
  return ShowsPicture(RimagePortrait) || ShowsPicture(RimageLandScape);
}

// All sizes come from one layout worked out for the slot. The parent frame alone takes the world
// position; the tile and its pieces go to local zero inside it, except the two backgrounds, which
// get the layout's offsets. Without a parent the pieces are still sized, but nothing is moved to
// the given position.
void AppPromoButton::Place(const glm::vec3& at, float w, float h, bool showPictures) {
  if (showPictures)
    for (RawImage* picture :
         {RimagePortrait, RimageLandScape, RimageLandScapeBackground, RimagePortraitBackground})
      SetActive(picture, true);
  const TileLayout layout = LayOutTile(w, h);
  Transform* frame = transform().parent();
  if (frame) SetSize(&frame->gameObject(), layout.frame);
  SetSize(this, layout.tile);
  SetSize(portraitButton, layout.portraitButton);
  SetSize(LandScapeButton, layout.landscapeButton);
  SetSize(RimagePortrait, layout.portraitImage);
  SetSize(RimageLandScape, layout.landscapeImage);
  SetSize(RimageLandScapeBackground, layout.landscapeBackground);
  SetSize(RimagePortraitBackground, layout.portraitBackground);
  if (frame) frame->setPosition(at);
  for (GameObject* button : {portraitButton, LandScapeButton}) SetLocal(button, glm::vec3(0.0f));
  SetLocal(RimagePortrait, glm::vec3(0.0f));
  SetLocal(RimageLandScape, glm::vec3(0.0f));
  SetLocal(this, glm::vec3(0.0f));
  SetLocal(RimageLandScapeBackground, glm::vec3(layout.landscapeBackgroundAt, 0.0f));
  SetLocal(RimagePortraitBackground, glm::vec3(layout.portraitBackgroundAt, 0.0f));
}

void AppPromoButton::IncreaseImpressionCount() {
  Count("appidimpressioncount");
}

void AppPromoButton::Count(const std::string& path, WebCallback done) {
  // Finished requests are dropped before a new one is added, so the list does not grow with every
  // impression and tap.
  std::erase_if(counting_, [](const WebRequest& r) { return r.isDone(); });
  counting_.push_back(Web::Get(
      RequestUrl(path, {{"AppID", AppID},
                        {"PromoAppID", EncodeAppID(ClickedAppID)},
                        {"DeviceID", DeviceIDForWire(SystemInfo::deviceUniqueIdentifier())}}),
      std::move(done), TextReplyOptions()));
}

// Opens the store page without waiting for the two counting requests. Taps made while the click
// request is running are ignored, so a quick double tap counts one click and opens one page.
void AppPromoButton::OpenURL() {
  if (didOpenURL) return;
  didOpenURL = true;
  // The guard lifts when the click has been counted, or failed to be.
  Count("appidclickcount", [this](const WebReply&) { didOpenURL = false; });
  Count("appiddeviceidconversioncount");
  Platform::OpenURL(resultString);
}

void AppPromoButton::deletePrefs() {
  PlayerPrefs::DeleteAll();
}

void PromoTileButton::OnButtonClicked() {
  if (tile) tile->OpenURL();
}

}  // namespace game
