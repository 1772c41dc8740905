/*
 * Reads an index of named pictures and hands out sprites, sharing one decode among the sprites of
 * a file. Open turns the index into files_; LoadSprite then decodes at once, while LaterSprite
 * checks the header and attaches a pixel source that decodes on first read. Both reach the file
 * through SheetOf, so they share its Sheet with the cuts and the last error. Finished sprites are
 * kept in loaded_ and waiting ones in later_. These caches are filled from const methods without a
 * lock, so calls on one bundle must not overlap.
 */
#include "platform/device/PictureBundle.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Log.h"
#include "platform/data/Json.h"
#include "platform/net/ContentPackages.h"
#include "platform/net/HttpPicture.h"

#include <stb_image.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
constexpr const char* kPictureBundleTitle = "PictureBundle";

// The whole file, or nullopt with the reason when it is missing, not a
// regular file or larger than `maxBytes` (checked before anything is read).
std::optional<std::string> ReadBounded(const fs::path& path, size_t maxBytes, std::string& error) {
  std::error_code ec;
  // The error_code overloads report failure through `ec` instead of throwing, so a missing file
  // becomes an ordinary error text.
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
  // The read must fill the whole buffer, so a file that shrank after its size was taken fails
  // here.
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
    // x and y may be 0, width and height may not: [0, 0, 120, 168] passes and [0, 0, 0, 168]
    // fails. Each number is bounded alone; whether x + width fits is checked once the picture's
    // size is known.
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
    // A plain string means the whole file. A value that is neither string nor object leaves `file`
    // empty and is dropped below.
    std::optional<std::string> file = json::AsString(value);
    if (!file && value.is_object()) {
      int rect[4] = {};
      const Json* r = value.contains("rect") ? &value.at("rect") : nullptr;
      file = json::GetString(value, "file");
      // Clearing `file` sends an entry with a missing or bad rectangle into the same drop branch
      // as one without a file.
      if (!r || !ReadRect(*r, rect)) file.reset();
      entry = {{}, true, rect[0], rect[1], rect[2], rect[3]};
    }
    if (name.empty() || name.size() > kMaxNameLength || !file || !IsSafeContentPath(*file)) {
      // One bad entry does not stop the bundle from opening. The logged name is cut to
      // kMaxNameLength because its length may be the very reason for the drop.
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
  // LoadFile stores sprites by name, so the result is looked up again. The file can decode well
  // and still lack this name when its rectangle does not fit; `error` is then empty and the reason
  // is supplied here.
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  if (error.empty()) error = "its rectangle lies outside the picture";
  error = name + " (" + entry->second.file + "): " + error;
  return nullptr;
}

// One picture file of the bundle and the sprites the index takes from it:
// decoded once, by the first sprite that needs its pixels.
struct PictureBundle::Sheet {
  // `path` is where the file is read from; `file` is its name in the index, used in messages.
  std::string path, file;
  std::vector<std::pair<std::string, Entry>> entries;
  // True once Decode has run, even if it failed. Together with an empty `error` it means that
  // `cuts` is final.
  bool tried = false;
  std::string error;
  struct Cut {
    int width = 0, height = 0;
    ui::SpritePixels::Ptr pixels;
  };
  std::map<std::string, Cut> cuts;  // by sprite name

  // A file that did not read or decode is tried again when asked again.
  void Decode() {
    if (tried && error.empty()) return;
    tried = true;
    error.clear();
    const auto bytes = ReadBounded(path, kMaxPictureBytes, error);
    if (!bytes) return;
    const auto picture = HttpPicture::Decode(*bytes, error);
    if (!picture) return;
    // One copy of the full picture is shared by the names that use the whole file. It is made on
    // first need, so a sheet with nothing but rectangles never makes it.
    ui::SpritePixels::Ptr whole;
    for (const auto& [name, entry] : entries) {
      if (!entry.cut) {
        if (!whole) whole = std::make_shared<const std::vector<uint8_t>>(picture->rgba);
        cuts[name] = {picture->width, picture->height, whole};
        continue;
      }
      // A rectangle that does not fit is skipped without setting `error`, so the sheet's other
      // sprites still work; callers notice the missing cut. With x 100 and width 120 in a picture
      // 200 wide, 220 > 200 and the entry is skipped.
      if (entry.x + entry.width > picture->width || entry.y + entry.height > picture->height) continue;
      auto part = std::make_shared<std::vector<uint8_t>>();
      part->reserve(static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4);
      for (int row = 0; row < entry.height; ++row) {
        // Pixels are 4 bytes each, row after row. In a picture 512 wide, a rectangle at x 10, y 20
        // starts at byte (20 * 512 + 10) * 4 = 41000.
        const auto from = picture->rgba.begin() +
                          ((static_cast<std::ptrdiff_t>(entry.y + row) * picture->width) + entry.x) * 4;
        part->insert(part->end(), from, from + static_cast<std::ptrdiff_t>(entry.width) * 4);
      }
      cuts[name] = {entry.width, entry.height, std::move(part)};
    }
  }
};

namespace {

// A sprite's pixels from its sheet, when they are first read.
class SheetPixels : public ui::SpritePixels::Source {
 public:
  SheetPixels(std::shared_ptr<PictureBundle::Sheet> sheet, std::string name)
      : sheet_(std::move(sheet)), name_(std::move(name)) {}
  ui::SpritePixels::Ptr Decode() const override;

 private:
  // Shared ownership keeps the sheet alive for a waiting sprite after the bundle is gone.
  std::shared_ptr<PictureBundle::Sheet> sheet_;
  std::string name_;
};

}  // namespace

ui::SpritePixels::Ptr SheetPixels::Decode() const {
  // Returns at once if another sprite of the sheet has already caused a good decode. It can still
  // fail after LaterSprite's check, since that read only the header.
  sheet_->Decode();
  const auto it = sheet_->cuts.find(name_);
  if (it == sheet_->cuts.end()) {
    Log::Error(kPictureBundleTitle, name_ + " (" + sheet_->file + "): " +
                                        (sheet_->error.empty() ? "its rectangle lies outside the picture" : sheet_->error));
    return nullptr;
  }
  return it->second.pixels;
}

const std::shared_ptr<PictureBundle::Sheet>& PictureBundle::SheetOf(const std::string& file) const {
  // The first request for a file creates an empty slot, filled just below. References into a
  // std::map stay valid as other files are added, so the returned one can be held.
  auto& sheet = sheets_[file];
  if (!sheet) {
    sheet = std::make_shared<Sheet>();
    sheet->path = (fs::path(folder_) / file).string();
    sheet->file = file;
    // Every index entry of this file is collected now, so one decode serves them all, whichever
    // was asked for first.
    for (const auto& [name, entry] : files_)
      if (entry.file == file) sheet->entries.emplace_back(name, entry);
  }
  return sheet;
}

void PictureBundle::LoadFile(const std::string& file, std::string& error) const {
  const auto& sheet = SheetOf(file);
  sheet->Decode();
  error = sheet->error;
  // Names already in loaded_ keep the sprite handed out earlier. After a failed decode `cuts` is
  // empty and nothing is added.
  for (const auto& [name, cut] : sheet->cuts)
    if (!loaded_.count(name)) loaded_.emplace(name, std::make_shared<const ui::Sprite>(ui::Sprite{name, cut.width, cut.height, cut.pixels}));
}

PictureBundle::SpritePtr PictureBundle::LaterSprite(const std::string& name, std::string& error) const {
  error.clear();
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  if (auto it = later_.find(name); it != later_.end()) return it->second;
  const auto entry = files_.find(name);
  if (entry == files_.end()) return nullptr;
  const Entry& e = entry->second;
  const auto& sheet = SheetOf(e.file);
  // After a failed decode this path reads the file again, as LoadSprite does.
  if (sheet->tried) return LoadSprite(name, error);  // decoded already
  // The header alone, for the size and the rectangle's check.
  const auto bytes = ReadBounded(sheet->path, kMaxPictureBytes, error);
  int w = 0, h = 0, channels = 0;
  // The cast to int cannot overflow, because ReadBounded limits the file to 32 MiB.
  if (bytes && !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()),
                                      &w, &h, &channels))
    error = std::string("picture does not decode: ") + stbi_failure_reason();
  else if (bytes && e.cut && (e.x + e.width > w || e.y + e.height > h))
    error = "its rectangle lies outside the picture";
  // Nothing has been cached yet, so a failed name is checked afresh on the next call, and a
  // repaired file is picked up.
  if (!bytes || !error.empty()) {
    error = name + " (" + e.file + "): " + error;
    return nullptr;
  }
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = name;
  sprite->width = e.cut ? e.width : w;
  sprite->height = e.cut ? e.height : h;
  sprite->pixels = ui::SpritePixels::Later(std::make_shared<SheetPixels>(sheet, name));
  later_.emplace(name, sprite);
  return sprite;
}

}  // namespace platform
