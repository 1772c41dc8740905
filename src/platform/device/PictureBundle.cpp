#include "platform/device/PictureBundle.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Log.h"
#include "platform/data/Json.h"
#include "platform/net/ContentPackages.h"
#include "platform/net/HttpPicture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
constexpr const char* kPictureBundleTitle = "PictureBundle";

// The whole file, or nullopt with the reason when it is missing, not a
// regular file or larger than `maxBytes` (checked before anything is read).
std::optional<std::string> ReadBounded(const fs::path& path, size_t maxBytes, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "no file " + path.string();
    return std::nullopt;
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::unique_ptr<PictureBundle> PictureBundle::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) {
    error = "no picture bundle at " + path;
    return nullptr;
  }
  const auto text = ReadBounded(fs::path(path) / kIndexName, kMaxIndexBytes, error);
  if (!text) return nullptr;
  std::string parseError;
  const auto index = ParseJson(*text, &parseError);
  if (!index || !index->is_object()) {
    error = std::string(kIndexName) + " of " + path + " is not an object" +
            (parseError.empty() ? std::string() : ": " + parseError);
    return nullptr;
  }
  if (index->size() > kMaxEntries) {
    error = std::string(kIndexName) + " of " + path + " has more than " + std::to_string(kMaxEntries) + " entries";
    return nullptr;
  }
  std::unique_ptr<PictureBundle> bundle(new PictureBundle);
  bundle->folder_ = path;
  for (const auto& item : index->items()) {
    const std::string& name = item.key();
    const auto file = json::AsString(item.value());
    if (name.empty() || name.size() > kMaxNameLength || !file || !IsSafeContentPath(*file)) {
      Log::Error(kPictureBundleTitle, path + ": entry \"" + name.substr(0, kMaxNameLength) +
                                          "\" dropped: needs a name and a file inside the bundle");
      continue;
    }
    bundle->files_.emplace(name, *file);
  }
  return bundle;
}

std::vector<std::string> PictureBundle::Names() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const auto& [name, file] : files_) names.push_back(name);
  return names;
}

PictureBundle::SpritePtr PictureBundle::LoadSprite(const std::string& name, std::string& error) const {
  error.clear();
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  const auto file = files_.find(name);
  if (file == files_.end()) return nullptr;
  const auto bytes = ReadBounded(fs::path(folder_) / file->second, kMaxPictureBytes, error);
  if (!bytes) return nullptr;
  std::string decodeError;
  const auto picture = HttpPicture::Decode(*bytes, decodeError);
  if (!picture) {
    error = name + " (" + file->second + "): " + decodeError;
    return nullptr;
  }
  auto sprite = HttpPicture::ToSprite(*picture, name);
  loaded_.emplace(name, sprite);
  return sprite;
}

}  // namespace platform
