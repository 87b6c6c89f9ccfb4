// One web request of the game: the reply it ends with (error text, HTTP status, body as text
// or decoded as a picture) and the handle its owner keeps while waiting. Replies arrive on the
// main thread in a later frame than the one that asked; dropping the handle cancels the
// request, and a cancelled request never calls back.
//
//   request = Web::Get(url, [this](const WebReply& reply) {
//     if (reply.ok()) Log("list ", reply.text);
//   });
//   // or, in a routine:  co_await WaitUntil([&] { return request.isDone(); });
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Pictures (still or animated) larger than this on either side are refused before decoding.
inline constexpr int kMaxPictureSide = 4096;

struct WebOptions {
  double timeoutSeconds = 20.0;                // the whole transfer, redirects included
  std::size_t maxBodyBytes = 4 * 1024 * 1024;  // a longer body aborts the transfer
  // Certificates (a PEM file) trusted instead of the system's, for a service of our own with
  // a certificate of its own; empty: the system's. Certificates are always checked.
  std::string certificateFile;
};

struct WebReply {
  std::string error;  // empty on success; an HTTP status of 400 or more is an error too
  int status = 0;     // HTTP status of the last response; 0 when none came
  std::string text;   // the body; kept for HTTP error statuses, empty when the transfer failed

  bool ok() const { return error.empty(); }
  // The body decoded as a PNG or JPEG picture (RGBA, row 0 at the top). Returns nullptr and,
  // when why is given, the reason, for any other body or one larger than kMaxPictureSide.
  TexturePtr texture(std::string* why = nullptr) const;
};

using WebCallback = std::function<void(const WebReply&)>;

// Shared between a handle and the client serving it.
struct WebRequestState {
  WebCallback callback;
  WebReply reply;
  bool done = false;
  bool cancelled = false;
};

// Move-only handle of a started request. Destroying it, or assigning another request to it,
// cancels the request it held.
class WebRequest {
 public:
  WebRequest() = default;
  explicit WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}
  WebRequest(WebRequest&& other) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest() { Cancel(); }

  // True from the frame whose poll delivered the reply (before the callback runs).
  bool isDone() const { return state_ && state_->done; }
  // The reply; empty until isDone().
  const WebReply& reply() const;
  // Drops the request: its callback is released and never called.
  void Cancel();

 private:
  std::shared_ptr<WebRequestState> state_;
};

}  // namespace engine
