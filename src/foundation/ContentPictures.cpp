/*
 * Finds the picture bundle installed for a content key and offers it to the sprite library as a
 * named source. UseContent reads the time and size of the bundle's index, reuses the bundle it
 * opened before if folder, time and size all match, and otherwise opens it through AddBundle. The
 * opened bundles are remembered for the whole process until the engine-stage reset clears them.
 */
#include "foundation/ContentPictures.h"

#include <filesystem>
#include <map>

#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/SpriteLibrary.h"

namespace foundation {
using platform::Log;
using Bundle = std::shared_ptr<const platform::PictureBundle>;

namespace {

namespace fs = std::filesystem;
constexpr const char* kContentPicturesTitle = "ContentPictures";

// What a source was opened from, to tell an unchanged bundle.
struct Opened {
  std::string folder;
  fs::file_time_type indexTime;
  uintmax_t indexSize = 0;
  Bundle bundle;
};

std::map<std::string, Opened>& OpenedSources() {
  static std::map<std::string, Opened> opened;
  return opened;
}

// The constant exists for the side effect of its initialiser. Clearing the map drops only its own
// shares; a source still registered keeps its bundle alive.
[[maybe_unused]] const bool kContentPicturesReset =
    platform::ResetRegistry::Add("ContentPictures", [] { OpenedSources().clear(); }, platform::ResetStage::Engine);

// The error_code overloads report a missing or unreadable index as false instead of throwing.
bool IndexOf(const std::string& folder, fs::file_time_type& time, uintmax_t& size) {
  std::error_code ec;
  const fs::path index = fs::path(folder) / platform::PictureBundle::kIndexName;
  time = fs::last_write_time(index, ec);
  if (ec) return false;
  size = fs::file_size(index, ec);
  return !ec;
}

// The callback owns a share of the bundle, so the bundle lives at least as long as the source that
// uses it.
void Register(const std::string& sourceKey, const Bundle& bundle) {
  platform::ui::SpriteLibrary::AddSource(sourceKey, [bundle](const std::string& name) {
    std::string failure;
    auto sprite = bundle->LoadSprite(name, failure);
    if (!failure.empty()) Log::Error(kContentPicturesTitle, failure);
    return sprite;
  });
}

}  // namespace

std::string ContentPictures::BundleFolder(const std::string& key) {
  return platform::Services::GetDevice().PersistentDataPath() + "/content/" + platform::AsciiLower(key);
}

Bundle ContentPictures::UseContent(const std::string& key) {
  // The folder is in lower case but the source key keeps its case: "TPK" reads content/tpk and
  // registers "content:TPK".
  const std::string folder = BundleFolder(key);
  const std::string sourceKey = "content:" + key;
  fs::file_time_type time;
  uintmax_t size = 0;
  if (!IndexOf(folder, time, size)) {
    Log::Info(kContentPicturesTitle, "no pictures for \"" + key + "\": its content is not installed");
    platform::ui::SpriteLibrary::RemoveSource(sourceKey);
    OpenedSources().erase(sourceKey);
    return nullptr;
  }
  auto& opened = OpenedSources();
  // Any single difference forces a reopen, for instance an index of equal size but newer time. The
  // source is registered again even on a match, as the map does not tell whether the library still
  // has it.
  if (auto it = opened.find(sourceKey);
      it != opened.end() && it->second.folder == folder && it->second.indexTime == time && it->second.indexSize == size) {
    Register(sourceKey, it->second.bundle);
    return it->second.bundle;
  }
  Bundle bundle = AddBundle(sourceKey, folder);
  // The time and size were read before opening, so an index rewritten meanwhile differs at the
  // next call and is opened again. A failure forgets the record, so the next call tries afresh.
  if (bundle)
    opened[sourceKey] = Opened{folder, time, size, bundle};
  else
    opened.erase(sourceKey);
  return bundle;
}

Bundle ContentPictures::AddBundle(const std::string& sourceKey, const std::string& folder) {
  std::string error;
  Bundle bundle = platform::PictureBundle::Open(folder, error);
  if (!bundle) {
    Log::Error(kContentPicturesTitle, sourceKey + ": " + error);
    return nullptr;
  }
  Register(sourceKey, bundle);
  return bundle;
}

}  // namespace foundation
