// The web client on libcurl's multi interface: transfers advance only inside the per-frame
// poll, on the main thread, so no callback of the game ever runs on another thread.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/web/WebClient.h"

namespace engine {

namespace {

// What a transfer has received so far. Bodies beyond the cap abort the transfer as soon as
// the first byte over it arrives.
struct Body {
  CURL* easy = nullptr;
  std::string text;
  std::size_t cap = 0;
  bool overCap = false;
  int status = 0;          // of the response whose headers are arriving
  bool downgrade = false;  // a redirect from https to http was refused
  char error[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const size_t n = size * count;
  if (n > body.cap - body.text.size()) {
    body.overCap = true;
    return 0;  // any short count makes curl abort with a write error
  }
  body.text.append(data, n);
  return n;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The scheme a Location value names, lower case; empty for a relative address, which keeps
// the scheme of the address it came from.
std::string SchemeOf(std::string_view location) {
  while (!location.empty() && (location.front() == ' ' || location.front() == '\t'))
    location.remove_prefix(1);
  std::string scheme;
  for (char c : location) {
    if (c == ':') return scheme;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return "";
}

// Sees the header lines of every response, redirects included, before curl follows one: a
// redirect from an https address to an http one is refused before anything is sent in the
// clear.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const size_t n = size * count;
  const std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    const std::size_t space = line.find(' ');
    body.status = space == std::string_view::npos ? 0 : std::atoi(line.data() + space + 1);
    return n;
  }
  if (body.status < 300 || body.status >= 400 || !StartsWithNoCase(line, "location:")) return n;
  char* current = nullptr;
  curl_easy_getinfo(body.easy, CURLINFO_EFFECTIVE_URL, &current);
  if (current && StartsWithNoCase(current, "https:") &&
      SchemeOf(line.substr(std::strlen("location:"))) == "http") {
    body.downgrade = true;
    return 0;  // a short count makes curl abort
  }
  return n;
}

bool Configure(CURL* easy, const std::string& url, const WebOptions& options, Body& body) {
  body.easy = easy;
  body.cap = options.maxBodyBytes;
  const auto timeoutMs =
      static_cast<long>(std::clamp(options.timeoutSeconds, 0.001, 86400.0) * 1000.0);
  bool ok = true;
  auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_TIMEOUT_MS, timeoutMs);
  set(CURLOPT_NOSIGNAL, 1L);
  // Compressed replies are welcome; the cap applies to what they decode to.
  set(CURLOPT_ACCEPT_ENCODING, "");
  // Refuses at once a reply that announces a length over the cap.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  set(CURLOPT_USERAGENT, "Skidwave");
  set(CURLOPT_WRITEFUNCTION, &WriteBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&body));
  set(CURLOPT_HEADERFUNCTION, &ReadHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(&body));
  if (!options.certificateFile.empty()) set(CURLOPT_CAINFO, options.certificateFile.c_str());
  set(CURLOPT_ERRORBUFFER, body.error);
  return ok;
}

WebReply Conclude(CURL* easy, CURLcode result, Body& body) {
  WebReply reply;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  if (body.downgrade) {
    reply.error = "redirect from https to http refused";
  } else if (body.overCap || result == CURLE_FILESIZE_EXCEEDED) {
    reply.error = "reply body larger than " + std::to_string(body.cap) + " bytes";
  } else if (result != CURLE_OK) {
    reply.error = body.error[0] ? body.error : curl_easy_strerror(result);
  } else if (status >= 400) {
    reply.error = "HTTP status " + std::to_string(status);
  }
  if (result == CURLE_OK) reply.text = std::move(body.text);
  return reply;
}

class CurlWebClient final : public WebClient {
 public:
  explicit CurlWebClient(Engine& engine) : WebClient(engine) {}

  ~CurlWebClient() override {
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

 private:
  struct Transfer {
    Transfer(CURLM* multi, CURL* easy, Pending request)
        : multi(multi), easy(easy), request(std::move(request)) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
      if (added) curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    CURLM* multi;
    CURL* easy;
    Pending request;
    Body body;
    bool added = false;
  };

  void Start(const Pending& request, const std::string& url, const WebOptions& options) override {
    InitialiseCurl();
    if (!multi_) multi_ = curl_multi_init();
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
      Finish(request, WebReply{"cannot start a web request", 0, ""});
      return;
    }
    auto transfer = std::make_unique<Transfer>(multi_, easy, request);
    if (!Configure(easy, url, options, transfer->body) ||
        curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      Finish(request, WebReply{"cannot start a web request", 0, ""});
      return;
    }
    transfer->added = true;
    transfers_.emplace(easy, std::move(transfer));
  }

  void Poll() override {
    std::erase_if(transfers_, [](const auto& entry) { return entry.second->request->cancelled; });
    if (transfers_.empty()) return;
    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi_, &running); code != CURLM_OK)
      Log("web: curl_multi_perform failed: ", curl_multi_strerror(code));
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message is gone once its handle is removed: read it first.
      CURL* easy = message->easy_handle;
      CURLcode result = message->data.result;
      auto it = transfers_.find(easy);
      if (it == transfers_.end()) continue;
      Finish(it->second->request, Conclude(easy, result, it->second->body));
      transfers_.erase(it);
    }
  }

  WebReply FetchBlocking(const std::string& url, const WebOptions& options) override {
    InitialiseCurl();
    CURL* easy = curl_easy_init();
    if (!easy) return WebReply{"cannot start a web request", 0, ""};
    Body body;
    WebReply reply = Configure(easy, url, options, body)
                         ? Conclude(easy, curl_easy_perform(easy), body)
                         : WebReply{"cannot start a web request", 0, ""};
    curl_easy_cleanup(easy);
    return reply;
  }

  // libcurl and its TLS library are set up at the first request, not with the client: their
  // start-up touches about 2.3 MB of pages that a run without a request never needs.
  static void InitialiseCurl() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }

  CURLM* multi_ = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::shared_ptr<WebClient> MakeCurlWebClient(Engine& engine) {
  return std::make_shared<CurlWebClient>(engine);
}

}  // namespace engine
