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

// A sheet rectangle: four whole numbers, the size at least 1 by 1, inside
// the largest picture a sheet can be.
bool ReadRect(const Json& rect, int out[4]) {
  if (!rect.is_array() || rect.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    const auto v = json::AsInt(rect[i]);
    if (!v || *v < (i < 2 ? 0 : 1) || *v > HttpPicture::kMaxSide) return false;
    out[i] = static_cast<int>(*v);
  }
  return true;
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
    const Json& value = item.value();
    Entry entry;
    std::optional<std::string> file = json::AsString(value);
    if (!file && value.is_object()) {
      int rect[4] = {};
      const Json* r = value.contains("rect") ? &value.at("rect") : nullptr;
      file = json::GetString(value, "file");
      if (!r || !ReadRect(*r, rect)) file.reset();
      entry = {{}, true, rect[0], rect[1], rect[2], rect[3]};
    }
    if (name.empty() || name.size() > kMaxNameLength || !file || !IsSafeContentPath(*file)) {
      Log::Error(kPictureBundleTitle, path + ": entry \"" + name.substr(0, kMaxNameLength) +
                                          "\" dropped: needs a name and a file inside the bundle, or a file and "
                                          "a rectangle [x, y, width, height] of it");
      continue;
    }
    entry.file = std::move(*file);
    bundle->files_.emplace(name, std::move(entry));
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
  const auto entry = files_.find(name);
  if (entry == files_.end()) return nullptr;
  LoadFile(entry->second.file, error);
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  if (error.empty()) error = "its rectangle lies outside the picture";
  error = name + " (" + entry->second.file + "): " + error;
  return nullptr;
}

void PictureBundle::LoadFile(const std::string& file, std::string& error) const {
  const auto bytes = ReadBounded(fs::path(folder_) / file, kMaxPictureBytes, error);
  if (!bytes) return;
  const auto picture = HttpPicture::Decode(*bytes, error);
  if (!picture) return;
  for (const auto& [name, entry] : files_) {
    if (entry.file != file || loaded_.count(name)) continue;
    if (!entry.cut) {
      loaded_.emplace(name, HttpPicture::ToSprite(*picture, name));
      continue;
    }
    if (entry.x + entry.width > picture->width || entry.y + entry.height > picture->height) continue;
    Picture part;
    part.width = entry.width;
    part.height = entry.height;
    part.rgba.reserve(static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4);
    for (int row = 0; row < entry.height; ++row) {
      const auto from = picture->rgba.begin() +
                        ((static_cast<std::ptrdiff_t>(entry.y + row) * picture->width) + entry.x) * 4;
      part.rgba.insert(part.rgba.end(), from, from + static_cast<std::ptrdiff_t>(entry.width) * 4);
    }
    loaded_.emplace(name, HttpPicture::ToSprite(part, name));
  }
}

}  // namespace platform
