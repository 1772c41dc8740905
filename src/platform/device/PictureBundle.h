#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Sprite.h"

namespace platform {

// A bundle of named pictures read from the data folder: a folder holding
// "index.json", an object from sprite name to the picture file inside the
// folder (PNG or JPEG), or to a rectangle of a sheet file, and those files:
//   {"Main_Login_background": "login/background.png",
//    "card_1": {"file": "sheet-0.png", "rect": [0, 0, 120, 168]}, ...}
// Opening reads only the index; a sprite is decoded when it is first asked
// for and kept (a sheet is decoded once, giving every sprite cut from it), so
// sprites taken from a bundle outlive it. LaterSprite leaves the decoding to
// the moment its pixels are first read (what the window shows).
class PictureBundle {
 public:
  static constexpr const char* kIndexName = "index.json";
  static constexpr size_t kMaxIndexBytes = 1024 * 1024;
  static constexpr size_t kMaxEntries = 4096;
  static constexpr size_t kMaxNameLength = 256;
  static constexpr size_t kMaxPictureBytes = 32 * 1024 * 1024;

  using SpritePtr = std::shared_ptr<const ui::Sprite>;

  // The bundle in the folder `path`, or nullptr with the reason in `error`
  // (no such folder, no index, an index that does not parse or is not an
  // object). An entry with a bad name or file path is logged and left out.
  static std::unique_ptr<PictureBundle> Open(const std::string& path, std::string& error);

  bool Contains(const std::string& name) const { return files_.count(name) != 0; }
  std::vector<std::string> Names() const;

  // The sprite of that name. nullptr with `error` empty when the index has no
  // such name; nullptr with the reason when its file is missing, too large or
  // does not decode.
  SpritePtr LoadSprite(const std::string& name, std::string& error) const;
  // LoadSprite, the pixels decoded when they are first read (checked now: the
  // file is there, its header reads and the rectangle lies inside it). The
  // same sprite for the same name.
  SpritePtr LaterSprite(const std::string& name, std::string& error) const;

  // One picture file's decoding, shared by the sprites that wait for it
  // (PictureBundle.cpp).
  struct Sheet;

 private:
  struct Entry {
    std::string file;
    bool cut = false;  // a rectangle of a sheet, not the whole file
    int x = 0, y = 0, width = 0, height = 0;
  };
  PictureBundle() = default;
  // Decodes `file` and keeps every sprite the index takes from it.
  void LoadFile(const std::string& file, std::string& error) const;
  // The file's decoding, shared with the sprites waiting for it.
  const std::shared_ptr<Sheet>& SheetOf(const std::string& file) const;

  std::string folder_;
  std::map<std::string, Entry> files_;
  mutable std::map<std::string, SpritePtr> loaded_;
  mutable std::map<std::string, SpritePtr> later_;
  mutable std::map<std::string, std::shared_ptr<Sheet>> sheets_;
};

}  // namespace platform
