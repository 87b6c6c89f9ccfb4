/*
 * Checks addresses, then carries replies from a transport to callbacks once a frame. Get either
 * queues a refusal or hands the request to the subclass's Start; replies go through Finish, which
 * only adds to finished_, and FrameHook polls the transport before delivering that queue. Web
 * passes its calls to the client the engine holds, and RecordingWebClient answers from stored
 * replies instead of a network.
 */
#include "engine/web/WebClient.h"

#include "engine/core/Engine.h"
#include "engine/core/RecentHistory.h"
#include "engine/web/WebAddress.h"

namespace engine {

WebClient::WebClient(Engine& engine) : engine_(&engine) {
  // The hook captures this, so the destructor has to remove it while the engine lives on.
  hookId_ = engine.AddFrameHook(FramePhase::Network, [this] { FrameHook(); });
}

WebClient::~WebClient() {
  // During the engine's own shutdown the hooks are already gone.
  if (Engine::TryGet() == engine_) engine_->RemoveFrameHook(hookId_);
}

namespace {
std::string Refusal(const std::string& url) {
  std::string problem = CheckWebAddress(url);
  return problem.empty() ? "" : "refused address " + url + ": " + problem;
}
}  // namespace

WebRequest WebClient::Get(const std::string& url, WebCallback done, const WebOptions& options) {
  auto request = std::make_shared<WebRequestState>();
  request->callback = std::move(done);
  if (std::string refusal = Refusal(url); !refusal.empty()) {
    // A refusal takes the same queue as a real reply, so the caller's callback runs from FrameHook
    // and never from within Get.
    Finish(request, WebReply{std::move(refusal), 0, ""});
  } else {
    Start(request, url, options);
  }
  return WebRequest(request);
}

WebReply WebClient::GetBlocking(const std::string& url, const WebOptions& options) {
  if (std::string refusal = Refusal(url); !refusal.empty()) return WebReply{refusal, 0, ""};
  return FetchBlocking(url, options);
}

void WebClient::Finish(const Pending& request, WebReply reply) {
  finished_.emplace_back(request, std::move(reply));
}

void WebClient::FrameHook() {
  Poll();
  // Replies finished by the callbacks below (a chained request refused at once) wait for the
  // next frame, so no callback ever runs inside the call that started its request.
  auto ready = std::move(finished_);
  finished_.clear();
  for (auto& [request, reply] : ready) {
    // Tested at delivery, because an earlier callback in the same batch may have cancelled this
    // request.
    if (request->cancelled) continue;
    request->reply = std::move(reply);
    request->done = true;
    if (request->callback) {
      WebCallback callback = std::move(request->callback);
      request->callback = nullptr;
      callback(request->reply);
    }
  }
}

void RecordingWebClient::Start(const Pending& request, const std::string& url,
                               const WebOptions& /*options*/) {
  Finish(request, Answer(url));
}

WebReply RecordingWebClient::FetchBlocking(const std::string& url, const WebOptions& /*options*/) {
  return Answer(url);
}

WebReply RecordingWebClient::Answer(const std::string& url) {
  // Noted before the lookup, so addresses without a stored reply are recorded too.
  AppendRecent(requests_, url, kRequestsKept);
  auto it = replies_.find(url);
  if (it == replies_.end()) return WebReply{"offline: no network in this run", 0, ""};
  return it->second;
}

WebRequest Web::Get(const std::string& url, WebCallback done, const WebOptions& options) {
  return client().Get(url, std::move(done), options);
}

WebReply Web::GetBlocking(const std::string& url, const WebOptions& options) {
  return client().GetBlocking(url, options);
}

WebClient& Web::client() {
  Engine& engine = Engine::Get();
  // A client already installed, such as a RecordingWebClient, is used as it is; the curl one is
  // made by the first call that finds none.
  if (WebClient* client = engine.service<WebClient>()) return *client;
  return engine.setService<WebClient>(MakeCurlWebClient(engine));
}

}  // namespace engine
