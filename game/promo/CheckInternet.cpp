/*
 * Fetches the configured probe page, beside the frames from Start or blocking in
 * IsInternetConnected; both log the text, but only the blocking path judges it.
 */
#include "game/promo/CheckInternet.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/web/WebClient.h"
#include "game/promo/PromoRules.h"

namespace game {

using namespace engine;

void CheckInternet::Start() {
  probe_ = Web::Get(
      Config::GetString("probe.url"),
      [](const WebReply& reply) { LogPage(reply.ok() ? ProbeText(reply.status, reply.text) : ""); },
      ProbeOptions());
}

WebOptions CheckInternet::ProbeOptions() {
  WebOptions options;
  options.timeoutSeconds = kProbeTimeoutSeconds;
  // Far more than needed: ProbeText keeps only the first 80 characters.
  options.maxBodyBytes = 1024 * 1024;
  return options;
}

void CheckInternet::LogPage(const std::string& text) {
  // The zero characters of a short page stay out of the log.
  Log("web ", RemoveChars(text, std::string_view("\0", 1)));
}

std::string CheckInternet::GetHtmlFromUri(const std::string& url) {
  const WebReply reply = Web::GetBlocking(url, ProbeOptions());
  if (!reply.ok()) return "";
  return ProbeText(reply.status, reply.text);
}

// Holds the calling thread until the reply or the timeout; a failed fetch yields "", which counts
// as not connected.
bool CheckInternet::IsInternetConnected() {
  const std::string text = GetHtmlFromUri(Config::GetString("probe.url"));
  LogPage(text);
  return ProbeSaysConnected(text, Config::GetString("probe.pageType"));
}

}  // namespace game
