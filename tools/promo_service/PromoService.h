// A local stand-in for the publisher's promotion web service, for development runs and
// tests: answers every request of the promotion client from a data file of promoted games,
// serves their pictures (drawn at start: an animated GIF or a still PNG each), counts
// impressions, clicks and conversions per device, and serves a probe page for the
// connectivity check. It can be told to fail, be slow, send garbage or send huge bodies.
// It listens on 127.0.0.1 only.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace promo_service {

// Each set names requests ("getallappidsfromdeviceid", "pictures", "probe", ...) or "all".
struct Faults {
  std::set<std::string> fail;     // answered with status 500, nothing counted
  std::set<std::string> garbage;  // answered with bytes that mean nothing
  std::set<std::string> huge;     // answered with an 8 MiB body
  double delaySeconds = 0.0;      // every reply waits this long
};

struct Counts {
  int impressions = 0;
  int clicks = 0;
  int conversions = 0;
};

class PromoService {
 public:
  // Reads the data (JSON text, see promo-data.json) and draws the pictures; throws
  // std::runtime_error naming the field on bad data.
  explicit PromoService(const std::string& dataJson);
  ~PromoService();
  PromoService(const PromoService&) = delete;
  PromoService& operator=(const PromoService&) = delete;

  static std::string ReadFile(const std::string& path);

  // Serves on 127.0.0.1:port (0: any free port) from its own threads; returns the port, or -1
  // when it cannot listen.
  int Start(int port);
  void Stop();
  int port() const { return port_; }
  // The base address of the service for a path such as "prod_Android/".
  std::string BaseUrl(const std::string& path) const;

  void SetFaults(Faults faults);
  // Every request served, as its path and query ("/prod/registernewappid?AppID=..."), in order.
  std::vector<std::string> requests() const;
  Counts CountsFor(const std::string& deviceId, const std::string& promoAppId) const;
  // The counts of every device as JSON: {device: {promoted app: {impressions, clicks, conversions}}}.
  std::string CountsJson() const;

 private:
  struct App {
    std::string registeredReply = "1";
    std::string enabledReply = "1";
    std::string categoryReply;
  };
  struct Game {
    std::string picture;  // file name under /pictures/
    std::string orientationReply;
  };
  // What one request gets: a status and a body.
  struct Reply {
    int status = 200;
    std::string body;
    std::string type = "text/plain";
  };

  Reply Answer(const std::string& operation, const std::map<std::string, std::string>& query);
  // Waits out the delay; true when the request is to fail (nothing is counted then).
  bool Fails(const std::string& operation);
  // Swaps the body for garbage or a huge one when told to.
  void Garble(const std::string& operation, Reply& reply);

  std::map<std::string, App> apps_;                              // by app id with dots
  std::map<std::string, std::vector<std::string>> categories_;  // category id → app ids
  std::map<std::string, Game> games_;
  std::map<std::string, std::string> pictures_;  // file name → bytes

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  Faults faults_;
  std::vector<std::string> requests_;
  std::map<std::string, std::string> deviceApps_;  // device → the app it registered with
  std::map<std::string, std::map<std::string, Counts>> counts_;

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace promo_service
