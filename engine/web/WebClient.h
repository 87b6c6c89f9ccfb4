// The engine's HTTP client: asynchronous GETs polled once per frame from the main thread,
// and a blocking GET for the connectivity probe. Only http and https addresses are fetched,
// with at most 5 redirects (never from https to http), a timeout and a body cap per request
// (WebOptions).
//
// Backends: the curl client (the default when no client was set) and RecordingWebClient, the
// twin for tests and headless runs that answers from a table and never touches the network.
// A client is an engine service: Engine::setService<WebClient>(...); game code uses Web::Get.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine {

class Engine;

class WebClient {
 public:
  // Registers the client's poll as a frame hook of engine.
  explicit WebClient(Engine& engine);
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;
  // Requests still running are dropped: they never call back nor become done.
  virtual ~WebClient();

  // Starts a GET. done (may be empty) is called on the main thread in the network phase of a
  // later frame (before Start and Update), never from inside this call, and never once the returned
  // handle is gone.
  WebRequest Get(const std::string& url, WebCallback done = {}, const WebOptions& options = {});
  // A GET on the calling thread; returns when the reply is complete or the request failed.
  WebReply GetBlocking(const std::string& url, const WebOptions& options = {});

 protected:
  using Pending = std::shared_ptr<WebRequestState>;
  // Begins serving request (its address has passed CheckWebAddress); the backend calls
  // Finish once, at once or from a later Poll.
  virtual void Start(const Pending& request, const std::string& url, const WebOptions& options) = 0;
  // Serves a blocking GET of a checked address.
  virtual WebReply FetchBlocking(const std::string& url, const WebOptions& options) = 0;
  // Advances the backend's transfers; runs once per frame before replies are delivered.
  virtual void Poll() {}
  // Queues the reply of request; it is delivered right after the Poll that called this, or
  // after the next frame's Poll when called anywhere else.
  void Finish(const Pending& request, WebReply reply);

 private:
  void FrameHook();

  Engine* engine_;
  int hookId_ = 0;
  std::vector<std::pair<Pending, WebReply>> finished_;
};

// The real client, on libcurl's multi interface.
std::shared_ptr<WebClient> MakeCurlWebClient(Engine& engine);

// The twin for tests and headless runs: answers every request from a table of address →
// reply, in the frame after it was asked; an address missing from the table fails with an
// "offline" error, so an empty table is a client without a network.
class RecordingWebClient final : public WebClient {
 public:
  explicit RecordingWebClient(Engine& engine) : WebClient(engine) {}

  void SetReply(const std::string& url, WebReply reply) { replies_[url] = std::move(reply); }
  // The addresses fetched, asynchronous and blocking, in order (refused ones never get here):
  // the latest kRequestsKept, as a run of hours asks at every visit of the main menu.
  static constexpr std::size_t kRequestsKept = 1024;
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  void Start(const Pending& request, const std::string& url, const WebOptions& options) override;
  WebReply FetchBlocking(const std::string& url, const WebOptions& options) override;
  WebReply Answer(const std::string& url);

  std::map<std::string, WebReply> replies_;
  std::vector<std::string> requests_;
};

// Game-facing view of the engine's web client.
struct Web {
  static WebRequest Get(const std::string& url, WebCallback done = {},
                        const WebOptions& options = {});
  static WebReply GetBlocking(const std::string& url, const WebOptions& options = {});
  // The engine's client; installs the curl client when none was set.
  static WebClient& client();
};

}  // namespace engine
