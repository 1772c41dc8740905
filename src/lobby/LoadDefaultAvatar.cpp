/*
 * Shows a numbered avatar picture from the data folder. The file is tried at once; if it is
 * missing, the placeholder goes in and a step looks again every frame until the file is there or
 * the image's node is gone. TryLoad's true means that looking can stop, not that a picture was
 * set.
 */
#include "lobby/LoadDefaultAvatar.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/HttpPicture.h"
#include "platform/ui/Image.h"

namespace lobby {

namespace {
// Larger than this, a stored avatar is no avatar.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;
}  // namespace

std::string LoadDefaultAvatar::PathOf(int avatar) {
  return platform::Services::GetDevice().PersistentDataPath() + "/avatars/avatar" + std::to_string(avatar) + ".jpg";
}

void LoadDefaultAvatar::loadDefaultAvatar(int avatar, platform::ui::Image* avatarImage) {
  if (!avatarImage) return;
  const std::string path = PathOf(avatar);
  if (TryLoad(path, *avatarImage)) return;
  avatarImage->SetSprite(kPlaceholder);
  StartStep(WaitForFile(path, avatarImage, avatarImage->GetNode().LifeToken()));
}

bool LoadDefaultAvatar::TryLoad(const std::string& path, platform::ui::Image& image) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before reading, so an oversized file is never pulled into memory.
  std::string error = ec ? ec.message() : size > kMaxFileBytes ? "too large" : "";
  if (error.empty()) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (auto picture = platform::HttpPicture::Decode(bytes.str(), error)) {
      image.sprite = platform::HttpPicture::ToSprite(*picture, path);
      return true;
    }
  }
  // The image keeps what it showed: the placeholder after a wait, its earlier sprite on a first
  // try.
  platform::Log::Error("LoadDefaultAvatar", path + ": " + error);
  return true;
}

platform::Step LoadDefaultAvatar::WaitForFile(std::string path, platform::ui::Image* image,
                                              std::weak_ptr<const void> life) {
  for (;;) {
    co_await platform::NextFrame();
    // The image is a raw pointer, so its node's life is checked after each wait, before the image
    // is touched.
    if (life.expired()) co_return;
    if (TryLoad(path, *image)) co_return;
  }
}

}  // namespace lobby
