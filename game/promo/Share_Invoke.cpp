/*
 * Copies the share text to the clipboard on a click and, if that succeeds, shows the notice for
 * 2.5 seconds.
 */
#include "game/promo/Share_Invoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace game {

using namespace engine;

namespace {
constexpr double kNoticeSeconds = 2.5;
}  // namespace

void Share_Invoke::OnButtonClicked() {
  OpenNativeShare();
}

std::string Share_Invoke::ShareText() const {
  return GameName + " " + rateus_url;
}

void Share_Invoke::OpenNativeShare() {
  Log("Share ", GameName);
  if (!Platform::SetClipboardText(ShareText())) return;
  // Without this, the routine of an earlier click would hide the notice before the new one's time
  // is up.
  StopRoutine(noticeRoutine_);
  noticeRoutine_ = StartRoutine(ShowNotice());
}

// Real time: the notice goes whatever the game's time scale.
Routine Share_Invoke::ShowNotice() {
  if (notice) notice->SetActive(true);
  co_await WaitRealtime(kNoticeSeconds);
  if (notice) notice->SetActive(false);
}

}  // namespace game
