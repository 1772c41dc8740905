#pragma once
#include <string>

#include "platform/Pollable.h"
#include "platform/device/Gallery.h"

namespace platform {

// The gallery on the desktop: a sandbox that answers every pick as its
// setting says, a file path to pick, "" for a cancel, or "denied" for a
// permission the user refuses (every request is refused again). The answer
// arrives at the next frame's poll; until then the picker is busy.
class DesktopGallery final : public Gallery, public Pollable {
 public:
  static constexpr const char* kSetting = "desktop_gallery_pick";
  static constexpr const char* kDenied = "denied";

  explicit DesktopGallery(std::string pick) : pick_(std::move(pick)) {}

  bool HasPermission() const override { return pick_ != kDenied; }
  void RequestPermission() override;
  bool IsBusy() const override { return static_cast<bool>(pending_); }
  void PickImage(const std::string& title, const std::string& mimeType, Answer answer) override;

  void Poll() override;

 private:
  std::string pick_;
  Answer pending_;
};

}  // namespace platform
