// The curl client against a server on the loopback interface, and the recording twin.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stb/stb_image_write.h>

#include <cstdio>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/web/WebClient.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

using namespace std::chrono_literals;

// Encodes RGBA pixels as a PNG file in memory.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string out;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches `out` through
  // the context argument. The last argument is the row stride in bytes.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string out;
  // The encoder may deliver the file in many small chunks, hence the append. JPEG has no alpha, so
  // the fourth channel is dropped, and the pixels are not preserved exactly.
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
      },
      &out, width, height, 4, rgba.data(), 95);
  return out;
}

// 3 x 2 pixels: red, green, blue on top; white, black, half-transparent grey below.
const std::vector<std::uint8_t> kPixels = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                           255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};

// 64 MiB, the most that /endless will send. It is far above the 64 KiB cap of the tests, so a
// transfer that stops early is easy to tell from one that ran to the end.
constexpr std::size_t kBigBody = 64u << 20;

// A self-signed certificate for 127.0.0.1 and its key, as PEM files, for an https server on
// the loopback interface that the client is told to trust (WebOptions::certificateFile).
class TestCertificate {
 public:
  TestCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extension added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago, so that the start time cannot lie in the future when the client
    // checks it, and for an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients match an address against the subject alternative names, and an address needs an IP
    // entry there rather than a DNS one.
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, altName, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(altName);
    // The signature covers the fields and extensions, so signing comes last; a later change would
    // invalidate it.
    X509_sign(cert, key, EVP_sha256());
    FILE* out = std::fopen(certificate.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(privateKey.c_str(), "w");
    // With no cipher given the key is written unencrypted, so the server can load it without a
    // passphrase.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  // Declared before the two paths, which are built from it while the members are initialised.
  test_support::TempDir dir;
  const std::string certificate = (dir.path() / "cert.pem").string();
  const std::string privateKey = (dir.path() / "key.pem").string();
};

// A server on the loopback interface: plain http, or https with the given certificate.
class TestServer {
 public:
  explicit TestServer(const TestCertificate* tls = nullptr)
      : server_(tls ? std::make_unique<httplib::SSLServer>(tls->certificate.c_str(),
                                                           tls->privateKey.c_str())
                    : std::make_unique<httplib::Server>()),
        scheme_(tls ? "https" : "http") {
    // Routes are registered before the listening thread starts, so the table is complete when the
    // first request arrives.
    httplib::Server& routes = *server_;
    routes.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      // Lets the redirect test prove that this server was not contacted at all.
      ++helloRequests_;
      res.set_content("hello web", "text/plain");
    });
    routes.Get("/redirect-to", [](const httplib::Request& req, httplib::Response& res) {
      // The parameter arrives already percent-decoded, so it can be used as the Location as it
      // stands; RedirectTo does the encoding.
      res.set_redirect(req.get_param_value("url"));
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    routes.Get("/redirect",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    routes.Get("/loop",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // curl follows redirects to ftp unless told otherwise.
    routes.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
      // The port is read when the request comes in, after the constructor has set it, not when the
      // route is registered.
      res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/x");
    });
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      ++slowRequests_;
      std::unique_lock lock(mutex_);
      // Holds the reply until ReleaseSlow or for 10 s at most. The predicate is tested first, so a
      // release that came before the request is not missed.
      wake_.wait_for(lock, 10s, [this] { return releaseSlow_; });
      res.set_content("late", "text/plain");
    });
    // Text goes out compressed: the cap must hold for the decoded body.
    routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, 'x'), "text/plain");
    });
    // Binary goes out as it is, its length announced.
    routes.Get("/big.bin", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, 'x'), "application/octet-stream");
    });
    // No length announced, so only the running count can stop it.
    routes.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](size_t, httplib::DataSink& sink) {
                                         static const std::string chunk(64 * 1024, 'y');
                                         while (endlessSent_ < kBigBody) {
                                           // The write fails once the client has closed the
                                           // connection, which is how the handler notices that the
                                           // transfer was stopped. A failed chunk is not counted.
                                           if (!sink.write(chunk.data(), chunk.size())) break;
                                           endlessSent_ += chunk.size();
                                         }
                                         // Set whether the loop ran out or broke off, so it says
                                         // that the count is final, not that the whole body was
                                         // sent.
                                         endlessFinished_ = true;
                                         return false;
                                       });
    });
    routes.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(EncodePng(3, 2, kPixels), "image/png");
    });
    // Binding here rather than in the thread means port_ is known, and Url is usable, as soon as
    // the constructor returns.
    port_ = routes.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  // The handlers and the thread hold `this`, so the object must stay at its address.
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  ~TestServer() {
    // The order matters. A /slow handler may still be waiting, so it is released first; stop then
    // makes the listening call return; only after that can the join finish. Destroying the thread
    // unjoined would end the process.
    ReleaseSlow();
    server_->stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  void ReleaseSlow() {
    {
      // The flag changes under the mutex so that a handler cannot test it, find it false and then
      // miss the notification before it starts to wait. It stays set, so later /slow requests are
      // answered at once.
      std::lock_guard lock(mutex_);
      releaseSlow_ = true;
    }
    wake_.notify_all();
  }

  // Atomic because the server's threads write these while the test thread reads them.
  std::atomic<int> slowRequests_{0};
  std::atomic<int> helloRequests_{0};
  std::atomic<std::size_t> endlessSent_{0};
  std::atomic<bool> endlessFinished_{false};

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool releaseSlow_ = false;
};

class WebClientTest : public ::testing::Test {
 protected:
  // Steps frames, pausing between them so real transfers progress, until done() holds or
  // the wall-clock limit passes. Returns done().
  template <class Done>
  bool StepUntil(Done done, std::chrono::milliseconds limit = 5000ms) {
    // The limit is wall-clock time because the transfers are real; the engine's own clock moves by
    // fixed steps, however long they take.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      engine.StepFixed();
      std::this_thread::sleep_for(2ms);
    }
    return done();
  }

  // Declared before the engine and so destroyed after it: the server is still there while the
  // engine shuts down.
  TestServer server;
  Engine engine;
};

// A reply as the callback saw it, with the frame and thread it came on.
struct Delivery {
  WebReply reply;
  // Below any real frame number, so an unset frame cannot pass for a later one.
  long long frame = -1;
  std::thread::id thread;
};

TEST_F(WebClientTest, RepliesArriveOnTheMainThreadInALaterFrame) {
  struct Case {
    std::string url;
    WebOptions options;
    int status;
    std::string text;
    std::string error;  // part of the error text; empty for a success
  };
  WebOptions shortTimeout;
  // Far shorter than the 10 s for which /slow holds its reply.
  shortTimeout.timeoutSeconds = 0.3;
  WebOptions smallCap;
  smallCap.maxBodyBytes = 64 * 1024;
  // The status is that of the last response received, even when the request fails: 302 for a
  // redirect that was not followed, 200 for a body over the cap, and 0 when no response came, as
  // with a timeout or a refused scheme.
  const std::vector<Case> cases = {
      {server.Url("/hello"), {}, 200, "hello web", ""},
      {server.Url("/redirect"), {}, 200, "hello web", ""},
      {server.Url("/missing"), {}, 404, "no such page", "HTTP status 404"},
      {server.Url("/loop"), {}, 302, "", "redirects"},
      {server.Url("/to-ftp"), {}, 302, "", "\"ftp\" not supported"},
      {server.Url("/slow"), shortTimeout, 0, "", "timed out"},
      {server.Url("/big"), smallCap, 200, "", "larger than 65536 bytes"},
      {server.Url("/big.bin"), smallCap, 200, "", "larger than 65536 bytes"},
      {server.Url("/endless"), smallCap, 200, "", "larger than 65536 bytes"},
      {"file:///etc/passwd", {}, 0, "", "scheme 'file' is not http or https"},
      {"ftp://127.0.0.1/x", {}, 0, "", "scheme 'ftp' is not http or https"},
      {"javascript:alert(1)", {}, 0, "", "scheme 'javascript' is not http or https"},
  };
  const std::thread::id mainThread = std::this_thread::get_id();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine.StepFixed();
    const long long askedIn = engine.clock.frameCount;
    std::optional<Delivery> got;
    // The handle is kept in a variable because dropping it cancels the request, and the callback
    // would never come.
    WebRequest request = Web::Get(
        c.url,
        [&](const WebReply& reply) {
          got = Delivery{reply, engine.clock.frameCount, std::this_thread::get_id()};
        },
        c.options);
    // Addresses refused for their scheme are held to this too: the error is delivered in a later
    // frame, so callers need not expect a callback before Get has returned.
    EXPECT_FALSE(got) << "called back inside Get";
    EXPECT_FALSE(request.isDone());
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_GT(got->frame, askedIn);
    EXPECT_EQ(got->thread, mainThread);
    EXPECT_EQ(got->reply.status, c.status);
    if (c.error.empty()) {
      EXPECT_TRUE(got->reply.ok()) << got->reply.error;
    } else {
      EXPECT_NE(got->reply.error.find(c.error), std::string::npos) << got->reply.error;
    }
    // An empty text in the table means that the body is not compared, not that it must be empty.
    if (!c.text.empty()) {
      EXPECT_EQ(got->reply.text, c.text);
    }
    // The cap holds for failed replies as well: whatever was kept of an oversized body must not
    // exceed it.
    EXPECT_LE(got->reply.text.size(), c.options.maxBodyBytes);
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.reply().error, got->reply.error);
  }
}

// The address of a redirect through `via` to url.
std::string RedirectTo(const TestServer& via, const std::string& url) {
  std::string query;
  // Unsigned, so that isalnum gets a value it accepts and the shift gives an index from 0 to 15. A
  // colon, 0x3A, becomes %3A. A percent sign is encoded as well, so a redirect nested in another
  // survives the one decoding done at each hop.
  for (unsigned char c : url) {
    static const char kHex[] = "0123456789ABCDEF";
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
      query += static_cast<char>(c);
    } else {
      query += '%';
      query += kHex[c >> 4];
      query += kHex[c & 15];
    }
  }
  return via.Url("/redirect-to?url=" + query);
}

// A redirect may go up from http to https, or stay, but never down from https to http: the
// plain server must not even be asked.
TEST_F(WebClientTest, ARedirectNeverGoesFromHttpsToHttp) {
  // Created before the secure server, which is given its file paths, and destroyed after it.
  TestCertificate certificate;
  TestServer secure(&certificate);
  WebOptions trusting;
  trusting.certificateFile = certificate.certificate;
  const std::string plainHello = server.Url("/hello");
  struct Case {
    const char* what;
    std::string url;
    bool followed;
  } cases[] = {
      {"https to https", RedirectTo(secure, secure.Url("/hello")), true},
      {"https to a relative address", RedirectTo(secure, "/hello"), true},
      {"http to http", RedirectTo(server, plainHello), true},
      {"https to http", RedirectTo(secure, plainHello), false},
      {"https to HTTP", RedirectTo(secure, "HTTP" + plainHello.substr(4)), false},
      {"http to https to http", RedirectTo(server, RedirectTo(secure, plainHello)), false},
  };
  // The upper-case row swaps the first four characters for HTTP, so the scheme has to be compared
  // without regard to case. The last row starts on http, goes up to https and then down again, so
  // testing only the address first asked for would miss it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read afresh for each case, since the allowed http to http redirect raises the counter.
    const int plainHellos = server.helloRequests_;
    std::optional<WebReply> got;
    WebRequest request = Web::Get(
        c.url, [&](const WebReply& reply) { got = reply; }, trusting);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    if (c.followed) {
      EXPECT_TRUE(got->ok()) << got->error;
      EXPECT_EQ(got->text, "hello web");
    } else {
      EXPECT_EQ(got->error, "redirect from https to http refused");
      EXPECT_EQ(got->status, 302);
      // An unchanged counter shows that the refusal came before the plain server was contacted,
      // not after its reply.
      EXPECT_EQ(server.helloRequests_, plainHellos);
    }
  }
  // The blocking call has to keep the same rule as the callback one.
  EXPECT_EQ(Web::GetBlocking(RedirectTo(secure, plainHello), trusting).error,
            "redirect from https to http refused");
}

TEST_F(WebClientTest, OversizedBodyStopsTheTransferEarly) {
  WebOptions smallCap;
  smallCap.maxBodyBytes = 64 * 1024;
  std::optional<WebReply> got;
  WebRequest request = Web::Get(
      server.Url("/endless"), [&](const WebReply& reply) { got = reply; }, smallCap);
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok());
  // Once the client hangs up the server's writes fail; it never gets near the whole body.
  ASSERT_TRUE(StepUntil([&] { return server.endlessFinished_.load(); }));
  // A quarter is 16 MiB. Much more than the 64 KiB cap may leave the server, because sent data
  // sits in socket buffers until the hang-up is noticed.
  EXPECT_LT(server.endlessSent_.load(), kBigBody / 4);
}

TEST_F(WebClientTest, DroppedRequestNeverCallsBack) {
  bool called = false;
  // Held in an optional so that the handle can be destroyed in the middle of the test.
  std::optional<WebRequest> request =
      Web::Get(server.Url("/slow"), [&](const WebReply&) { called = true; });
  // Waits until the server has the request, so that a transfer really is in flight when the handle
  // is dropped.
  ASSERT_TRUE(StepUntil([&] { return server.slowRequests_ > 0; }));
  request.reset();
  // Lets the server answer, so there is a reply that could wrongly be delivered. The absence of a
  // call cannot be waited for, so the test keeps stepping for a fixed 300 ms.
  server.ReleaseSlow();
  const auto end = std::chrono::steady_clock::now() + 300ms;
  while (std::chrono::steady_clock::now() < end) {
    engine.StepFixed();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(called);
}

TEST_F(WebClientTest, DownloadedPictureDecodes) {
  std::optional<WebReply> got;
  WebRequest request = Web::Get(server.Url("/picture.png"), [&](const WebReply& r) { got = r; });
  ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
  std::string why;
  TexturePtr picture = got->texture(&why);
  ASSERT_TRUE(picture) << why;
  ASSERT_EQ(picture->width(), 3);
  ASSERT_EQ(picture->height(), 2);
  // PNG is lossless, so the bytes must match exactly. The grey pixel keeps 128 in its colour
  // channels beside alpha 128, so colours are not scaled by alpha.
  EXPECT_EQ(picture->pixels(), kPixels);  // row 0 is the top row
}

TEST(WebPictureTest, OnlyPngAndJpegWithinTheSizeLimitDecode) {
  struct Case {
    const char* name;
    std::string body;
    bool decodes;
  };
  // The limit is 4096 in either direction, and one pixel more is refused even when the other side
  // is 1. The PNG signature and header chunk take 33 bytes, so cutting at 40 leaves the size
  // readable but no pixel data.
  const std::vector<Case> cases = {
      {"jpeg", EncodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)), true},
      {"png at the limit", EncodePng(4096, 1, std::vector<std::uint8_t>(4096 * 4, 9)), true},
      {"png too wide", EncodePng(4097, 1, std::vector<std::uint8_t>(4097 * 4, 9)), false},
      {"png too tall", EncodePng(1, 4097, std::vector<std::uint8_t>(4097 * 4, 9)), false},
      {"bitmap", std::string("BM") + std::string(60, '\0'), false},
      {"text", "<html>not a picture</html>", false},
      {"cut png", EncodePng(3, 2, kPixels).substr(0, 40), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebReply reply;
    reply.text = c.body;
    std::string why;
    TexturePtr picture = reply.texture(&why);
    EXPECT_EQ(picture != nullptr, c.decodes) << why;
    // The reason is filled exactly when decoding fails, so callers can show it without a further
    // test.
    EXPECT_EQ(why.empty(), c.decodes) << why;
  }
}

TEST_F(WebClientTest, BlockingGetWaitsForTheReplyOrTheTimeout) {
  WebOptions shortTimeout;
  shortTimeout.timeoutSeconds = 0.3;
  // Nothing steps the engine here, so a blocking call must complete without frames passing.
  WebReply hello = Web::GetBlocking(server.Url("/hello"));
  EXPECT_TRUE(hello.ok()) << hello.error;
  EXPECT_EQ(hello.text, "hello web");
  WebReply missing = Web::GetBlocking(server.Url("/missing"));
  EXPECT_EQ(missing.error, "HTTP status 404");
  const auto start = std::chrono::steady_clock::now();
  WebReply slow = Web::GetBlocking(server.Url("/slow"), shortTimeout);
  EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;
  // Well below the 10 s that /slow would hold the reply, so it was the timeout that ended the
  // wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_NE(Web::GetBlocking("file:///etc/passwd").error, "");
}

TEST(RecordingWebClientTest, AnswersFromItsTableInTheNextFrameAndIsOfflineOtherwise) {
  Engine engine;
  auto& client = engine.setService<WebClient>(std::make_shared<RecordingWebClient>(engine));
  // setService returns the base type, while SetReply and requests belong to the recording client.
  auto& recording = static_cast<RecordingWebClient&>(client);
  recording.SetReply("https://promo.test/list", WebReply{"", 200, "[\"a\",\"b\"]"});

  std::vector<std::pair<std::string, long long>> seen;  // text or error, frame
  auto note = [&](const WebReply& r) {
    seen.emplace_back(r.ok() ? r.text : r.error, engine.clock.frameCount);
  };
  // Both handles are named so that they live until the step; an unnamed one would cancel its
  // request at once.
  WebRequest listed = Web::Get("https://promo.test/list", note);
  WebRequest unlisted = Web::Get("https://promo.test/other", note);
  EXPECT_TRUE(seen.empty());
  engine.StepFixed();
  ASSERT_EQ(seen.size(), 2u);
  // The request was made in frame 0, before any step, so its answer comes in frame 1.
  EXPECT_EQ(seen[0], std::make_pair(std::string("[\"a\",\"b\"]"), 1LL));
  EXPECT_NE(seen[1].first.find("offline"), std::string::npos);
  EXPECT_EQ(Web::GetBlocking("https://promo.test/list").text, "[\"a\",\"b\"]");
  // The log keeps the order of asking and includes the address without a reply, as well as the
  // blocking call, which was answered without a step.
  EXPECT_EQ(recording.requests(),
            (std::vector<std::string>{"https://promo.test/list", "https://promo.test/other",
                                      "https://promo.test/list"}));
}

TEST(RecordingWebClientTest, RequestStartedByACallbackAnswersInTheFrameAfter) {
  Engine engine;
  auto client = std::make_shared<RecordingWebClient>(engine);
  client->SetReply("https://promo.test/a", WebReply{"", 200, "a"});
  client->SetReply("https://promo.test/b", WebReply{"", 200, "b"});
  engine.setService<WebClient>(client);

  long long frameA = 0, frameB = 0, frameRefused = 0;
  // Declared outside the callback that fills them, since handles local to it would be destroyed on
  // its return and cancel both requests.
  WebRequest second, refused;
  WebRequest first = Web::Get("https://promo.test/a", [&](const WebReply&) {
    frameA = engine.clock.frameCount;
    second = Web::Get("https://promo.test/b",
                      [&](const WebReply&) { frameB = engine.clock.frameCount; });
    refused = Web::Get("data:text/plain,x",
                       [&](const WebReply&) { frameRefused = engine.clock.frameCount; });
  });
  for (int i = 0; i < 4; ++i) engine.StepFixed();
  EXPECT_EQ(frameA, 1);
  // Asked for while frame 1 was delivering replies, so it waits for frame 2 instead of joining the
  // same round. The refused scheme below follows the same timing.
  EXPECT_EQ(frameB, 2);
  EXPECT_EQ(frameRefused, 2);
}

TEST(RecordingWebClientTest, ReplacingARequestCancelsTheOldOne) {
  Engine engine;
  engine.setService<WebClient>(std::make_shared<RecordingWebClient>(engine));
  std::vector<std::string> calls;
  WebRequest request =
      Web::Get("https://promo.test/a", [&](const WebReply&) { calls.push_back("a"); });
  // Assigning over the old handle drops it, which cancels its request before the step could answer
  // it.
  request = Web::Get("https://promo.test/b", [&](const WebReply&) { calls.push_back("b"); });
  engine.StepFixed();
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace engine
