/*
 * Holds one picker request at a time and answers it from Poll; a pick made while busy is dropped
 * without an answer.
 */
#include "platform/device/DesktopGallery.h"

#include "platform/Log.h"

namespace platform {

void DesktopGallery::RequestPermission() { Log::Info("DesktopGallery", "permission to read the gallery refused"); }

void DesktopGallery::PickImage(const std::string& title, const std::string& mimeType, Answer answer) {
  if (pending_) return;
  Log::Info("DesktopGallery", title + " (" + mimeType + ")");
  // pending_ doubles as the busy flag, so an empty answer is replaced by one that does nothing.
  pending_ = answer ? std::move(answer) : Answer([](const std::optional<std::string>&) {});
}

void DesktopGallery::Poll() {
  if (!pending_) return;
  Answer answer = std::move(pending_);
  // Cleared before the call so that the callback can start another pick.
  pending_ = nullptr;
  if (!HasPermission() || pick_.empty())
    answer(std::nullopt);
  else
    answer(pick_);
}

}  // namespace platform
