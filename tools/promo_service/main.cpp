// skidwave-promo-service: the local promotion service for development runs of the game.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/promo_service/PromoService.h"

namespace {

constexpr char kHelp[] =
    "skidwave-promo-service: a local stand-in for the promotion web service.\n"
    "\n"
    "Usage: skidwave-promo-service [--port N] [--data FILE] [faults]\n"
    "  --port N       serve on 127.0.0.1:N until stopped (default 8765; 0 picks a free port)\n"
    "  --data FILE    the promoted games (default: the bundled promo-data.json)\n"
    "  --help         this text\n"
    "Faults, for trying the game's failure paths:\n"
    "  --fail NAME    answer request NAME with status 500\n"
    "  --garbage NAME answer request NAME with bytes that mean nothing\n"
    "  --huge NAME    answer request NAME with an 8 MiB body\n"
    "  --delay S      hold every reply S seconds\n"
    "  NAME is a request such as getallappidsfromdeviceid, or pictures, probe or all;\n"
    "  --fail, --garbage and --huge may be given more than once.\n"
    "The counts of impressions, clicks and conversions are at /counts.\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "skidwave-promo-service: %s (see --help)\n", problem.c_str());
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  int port = 8765;
  std::string dataPath = SKIDWAVE_PROMO_DATA;
  promo_service::Faults faults;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--port" || arg == "--data" || arg == "--fail" || arg == "--garbage" ||
               arg == "--huge" || arg == "--delay") {
      const char* v = value();
      if (!v) return Usage(arg + " needs a value");
      char* end = nullptr;
      if (arg == "--port") {
        const long n = std::strtol(v, &end, 10);
        if (*end || n < 0 || n > 65535) return Usage("bad port " + std::string(v));
        port = static_cast<int>(n);
      } else if (arg == "--delay") {
        faults.delaySeconds = std::strtod(v, &end);
        if (*end || faults.delaySeconds < 0) return Usage("bad delay " + std::string(v));
      } else if (arg == "--data") {
        dataPath = v;
      } else {
        (arg == "--fail" ? faults.fail : arg == "--garbage" ? faults.garbage : faults.huge).insert(v);
      }
    } else {
      return Usage("unknown option " + arg);
    }
  }

  // SIGINT and SIGTERM are taken by sigwait below, in no other thread.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  try {
    promo_service::PromoService service(promo_service::PromoService::ReadFile(dataPath));
    service.SetFaults(faults);
    if (service.Start(port) < 0) {
      std::fprintf(stderr, "skidwave-promo-service: cannot listen on 127.0.0.1:%d\n", port);
      return 1;
    }
    std::printf("skidwave-promo-service listening on %s\n", service.BaseUrl("").c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    service.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skidwave-promo-service: %s\n", e.what());
    return 1;
  }
  return 0;
}
