/*
 * Serves promotion data over HTTP on the loopback address. The constructor checks the JSON and
 * draws the pictures, then Start binds the port and listens on a thread of its own. Apart from
 * /counts, a request is logged, may be delayed or failed by Fails, is answered by Answer, and may
 * have its reply swapped by Garble. The mutex guards the log, counts, faults and stop flag, which
 * server threads and callers share.
 */
#include "tools/promo_service/PromoService.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/promo_service/PromoPictures.h"

namespace promo_service {

namespace {

using nlohmann::json;

// 8 MiB, or 8,388,608 bytes.
constexpr std::size_t kHugeBody = 8u << 20;

// The search resumes after the inserted text, so a replacement is not itself replaced. `from` must
// not be empty, or the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Ids arrive as the game sends them, "." written "_DOT_".
std::string Dotted(const std::string& id) {
  return Replace(id, "_DOT_", ".");
}

// The fallback covers only a missing key. A value of another type, null included, throws with its
// path, such as "apps.x.enabledReply is not a string".
std::string Text(const json& object, const char* key, const std::string& fallback,
                 const std::string& where) {
  if (!object.contains(key)) return fallback;
  if (!object[key].is_string()) throw std::runtime_error(where + "." + key + " is not a string");
  return object[key].get<std::string>();
}

// A card colour per game, from its id.
Colour CardColour(const std::string& id) {
  // Different bits of the hash feed each channel, and 60 + 0..159 keeps them between 60 and 219,
  // away from black and white.
  const std::size_t h = std::hash<std::string>{}(id);
  return {static_cast<unsigned char>(60 + h % 160), static_cast<unsigned char>(60 + (h >> 8) % 160),
          static_cast<unsigned char>(60 + (h >> 16) % 160)};
}

// Bytes that look like nothing the client expects, with its separators among them.
std::string Garbage() {
  std::string out = "\x01\xff<html>\"[,]\"\n%&?#\r\n\x7f";
  for (int i = 0; i < 64; ++i) out += static_cast<char>((i * 37 + 11) & 0xff);
  return out;
}

}  // namespace

// Throws on the first fault in the data, so a service that exists has had its sections and the
// fields it uses checked.
PromoService::PromoService(const std::string& dataJson) {
  json data;
  try {
    data = json::parse(dataJson);
  } catch (const json::exception& e) {
    throw std::runtime_error(std::string("promotion data is not JSON: ") + e.what());
  }
  if (!data.is_object()) throw std::runtime_error("promotion data is not a JSON object");
  for (const char* section : {"apps", "categories", "games"})
    if (!data.contains(section) || !data[section].is_object())
      throw std::runtime_error(std::string("promotion data has no object '") + section + "'");
  for (const auto& [id, entry] : data["apps"].items()) {
    const std::string where = "apps." + id;
    if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
    // These texts are sent as reply bodies just as they stand, so a reply that should be a JSON
    // string needs its quotes inside the data.
    App app;
    app.registeredReply = Text(entry, "registeredReply", "1", where);
    app.enabledReply = Text(entry, "enabledReply", "1", where);
    app.categoryReply = Text(entry, "categoryReply", "", where);
    apps_[id] = app;
  }
  for (const auto& [category, ids] : data["categories"].items()) {
    if (!ids.is_array()) throw std::runtime_error("categories." + category + " is not a list");
    for (const json& id : ids) {
      if (!id.is_string()) throw std::runtime_error("categories." + category + " holds a non-string");
      // An empty list makes no entry here; asking for that category later gives the same "[]" as
      // an unknown one.
      categories_[category].push_back(id.get<std::string>());
    }
  }
  for (const auto& [id, entry] : data["games"].items()) {
    const std::string where = "games." + id;
    if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
    Game game;
    game.picture = Text(entry, "picture", "", where);
    game.orientationReply = Text(entry, "orientationReply", "\"Landscape\"", where);
    // The picture's shape follows the orientation reply: 180 by 270 if it contains "Portrait",
    // otherwise 270 by 180.
    const bool portrait = game.orientationReply.find("Portrait") != std::string::npos;
    const int w = portrait ? 180 : 270, h = portrait ? 270 : 180;
    // Pictures are keyed by file name, so games naming the same file share one picture, in the
    // colour of the last game read.
    const std::string& name = game.picture;
    if (name.ends_with(".gif"))
      pictures_[name] = MakeAnimatedGif(w, h, 10, CardColour(id));
    else if (name.ends_with(".png"))
      pictures_[name] = MakeStillPng(w, h, CardColour(id));
    else if (!name.empty())
      throw std::runtime_error(where + ".picture must end in .gif or .png");
    games_[id] = game;
  }
}

// The thread must be joined before its members go, as destroying a joinable std::thread ends the
// program.
PromoService::~PromoService() {
  Stop();
}

std::string PromoService::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the port in use, or -1 if binding fails, in which case no thread is started. Port 0
// takes any free port.
int PromoService::Start(int port) {
  server_ = std::make_unique<httplib::Server>();
  auto serve = [this](const std::string& operation, const httplib::Request& req,
                      httplib::Response& res) {
    {
      // Held for the log entry alone: Fails, Answer and Garble each take the mutex themselves.
      std::lock_guard lock(mutex_);
      requests_.push_back(req.target);
    }
    std::map<std::string, std::string> query;
    for (const auto& [name, value] : req.params) query[name] = value;
    // A failed request skips Answer, so it changes no counts. A garbled one has already been
    // answered and counted.
    Reply reply = Fails(operation) ? Reply{500, "fault"} : Answer(operation, query);
    Garble(operation, reply);
    res.status = reply.status;
    res.set_content(reply.body, reply.type);
  };
  // Does not go through serve, so reading the counts is neither logged nor subject to faults.
  server_->Get("/counts", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(CountsJson(), "application/json");
  });
  // httplib tries patterns in the order they are added. This one and /store/ must come before the
  // general two-part pattern, which would also match "/store/abc".
  server_->Get(R"(/pictures/([A-Za-z0-9_.-]+))", [serve](const httplib::Request& req, httplib::Response& res) {
    serve("pictures/" + req.matches[1].str(), req, res);
  });
  server_->Get(R"(/store/.*)", [serve](const httplib::Request& req, httplib::Response& res) {
    serve("store", req, res);
  });
  server_->Get("/probe", [serve](const httplib::Request& req, httplib::Response& res) {
    serve("probe", req, res);
  });
  // The first part of the path is matched but ignored: "/prod_Android/registernewappid" gives the
  // operation "registernewappid".
  server_->Get(R"(/[A-Za-z0-9_]+/([a-z]+))", [serve](const httplib::Request& req, httplib::Response& res) {
    serve(req.matches[1].str(), req, res);
  });
  // Binding happens here and not on the thread, so the port is known, and clients can connect,
  // once Start returns.
  port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                    : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ < 0) return -1;
  {
    std::lock_guard lock(mutex_);
    // Cleared so that delays work again when the service is started after a Stop.
    stopped_ = false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

// The flag is set and delayed requests woken before the join; otherwise stopping would last until
// their delays ran out. Calling it twice, or without Start, does nothing harmful.
void PromoService::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string PromoService::BaseUrl(const std::string& path) const {
  // Takes no lock, because Answer calls it with the mutex held. The path comes without a leading
  // slash.
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void PromoService::SetFaults(Faults faults) {
  std::lock_guard lock(mutex_);
  faults_ = std::move(faults);
}

std::vector<std::string> PromoService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Looks up with find, so asking about an unknown device or game gives zeros and adds no entry.
Counts PromoService::CountsFor(const std::string& deviceId, const std::string& promoAppId) const {
  std::lock_guard lock(mutex_);
  auto device = counts_.find(deviceId);
  if (device == counts_.end()) return {};
  auto game = device->second.find(promoAppId);
  return game == device->second.end() ? Counts{} : game->second;
}

std::string PromoService::CountsJson() const {
  std::lock_guard lock(mutex_);
  // Starting from an object makes the result "{}" and not "null" when nothing has been counted.
  json out = json::object();
  for (const auto& [device, games] : counts_)
    for (const auto& [game, c] : games)
      out[device][game] = {{"impressions", c.impressions}, {"clicks", c.clicks}, {"conversions", c.conversions}};
  return out.dump();
}

PromoService::Reply PromoService::Answer(const std::string& operation,
                                         const std::map<std::string, std::string>& query) {
  auto param = [&query](const char* name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
  };
  const std::string app = Dotted(param("AppID"));
  const std::string promoted = Dotted(param("PromoAppID"));
  const std::string device = param("DeviceID");
  // Held to the end, since the branches below read and change the shared maps.
  std::lock_guard lock(mutex_);
  auto knownApp = apps_.find(app);

  if (operation.starts_with("pictures/")) {
    // 9 is the length of "pictures/", which leaves the file name.
    auto picture = pictures_.find(operation.substr(9));
    if (picture == pictures_.end()) return {404, "no such picture"};
    return {200, picture->second, picture->first.ends_with(".gif") ? "image/gif" : "image/png"};
  }
  if (operation == "probe")
    return {200,
            "<!doctype html><html itemscope itemtype=\"http://schema.org/WebPage\" lang=\"en\">"
            "<head><title>Skidwave probe</title></head><body>online</body></html>",
            "text/html"};
  // A plain-text page, so nothing from the address is ever read as markup.
  if (operation == "store") return {200, "Store page of " + param("id") + "\n"};
  if (operation == "registernewappid")
    return {200, knownApp == apps_.end() ? "0" : knownApp->second.registeredReply};
  if (operation == "registerappiddeviceid") {
    if (device.empty()) return {400, "no DeviceID"};
    // Remembers the device's latest app, known or not, so that getallappidsfromdeviceid can leave
    // it out of the list.
    deviceApps_[device] = app;
    return {200, "\"OK\""};
  }
  if (operation == "getisadenabledfromappid")
    return {200, knownApp == apps_.end() ? "0" : knownApp->second.enabledReply};
  if (operation == "getcategoryidfromourappid")
    return {200, knownApp == apps_.end() ? "\"\"" : knownApp->second.categoryReply};
  if (operation == "getallappidsfromdeviceid") {
    json list = json::array();
    auto category = categories_.find(param("CategoryID"));
    // The count check keeps operator[] from adding an entry for a device that never registered.
    const std::string own = deviceApps_.count(device) ? deviceApps_[device] : "";
    if (category != categories_.end())
      for (const std::string& id : category->second)
        if (id != own) list.push_back(id);
    return {200, list.dump()};
  }
  if (operation == "getimagefromappid") {
    auto game = games_.find(promoted);
    if (game == games_.end() || game->second.picture.empty()) return {200, "\"\""};
    // The address is sent as a JSON string, quotes included, and leads back to this service's own
    // /pictures/ route.
    return {200, "\"" + BaseUrl("pictures/" + game->second.picture) + "\""};
  }
  if (operation == "getorientationfromappid") {
    auto game = games_.find(promoted);
    return {200, game == games_.end() ? "\"Landscape\"" : game->second.orientationReply};
  }
  // Stays null for an unknown operation, so a 404 adds no entry. A counting request creates its
  // entry on first use, even for a game not in the data.
  Counts* counts = nullptr;
  if (operation == "appidimpressioncount" || operation == "appidclickcount" ||
      operation == "appiddeviceidconversioncount")
    counts = &counts_[device][promoted];
  if (!counts) return {404, "no such request"};
  if (operation == "appidimpressioncount") ++counts->impressions;
  if (operation == "appidclickcount") ++counts->clicks;
  if (operation == "appiddeviceidconversioncount") ++counts->conversions;
  return {200, "1"};
}

namespace {
// Picture requests share one fault name: "pictures/a.gif" is matched as "pictures". "all" matches
// whatever the operation.
bool Names(const std::set<std::string>& requests, const std::string& operation) {
  const std::string name = operation.starts_with("pictures/") ? "pictures" : operation;
  return requests.count("all") || requests.count(name);
}
}  // namespace

bool PromoService::Fails(const std::string& operation) {
  // A unique_lock, because wait_for releases the mutex while it waits; other requests and Stop can
  // go on meanwhile. The delay applies whether or not the operation is set to fail.
  std::unique_lock lock(mutex_);
  if (faults_.delaySeconds > 0.0)
    stopping_.wait_for(lock, std::chrono::duration<double>(faults_.delaySeconds),
                       [this] { return stopped_; });
  // Read after the delay, so faults changed during the wait already count.
  return Names(faults_.fail, operation);
}

void PromoService::Garble(const std::string& operation, Reply& reply) {
  std::lock_guard lock(mutex_);
  // Either fault replaces the whole reply, even a 500 from Fails, with status 200. If both name
  // the operation, the huge body wins because it is set last.
  if (Names(faults_.garbage, operation)) reply = {200, Garbage(), "application/octet-stream"};
  if (Names(faults_.huge, operation)) reply = {200, std::string(kHugeBody, 'x'), "application/octet-stream"};
}

}  // namespace promo_service
