/*
 * Collects the names of sprites for which no picture was found. AskAll walks the node trees of the
 * current scene and the persistent root, asks the sprite library for each image that has a name
 * but no pixels, and then takes over the misses the library noted. Write puts the collected names
 * into a file at the end of the run.
 */
#include "app/PictureCheck.h"

#include <filesystem>
#include <fstream>

#include "foundation/ContentPictures.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"

namespace app {
namespace ui = platform::ui;

namespace {

// Goes down the whole tree, hidden nodes included. The result of Find is not used: the call is
// made so that the library notes a miss.
void AskBelow(const ui::Node& node) {
  for (const auto& part : node.Parts()) {
    const auto* image = dynamic_cast<const ui::Image*>(part.get());
    if (image && image->sprite && !image->sprite->pixels && !image->sprite->name.empty())
      ui::SpriteLibrary::Find(image->sprite->name);
  }
  for (const auto& child : node.Children()) AskBelow(*child);
}

}  // namespace

// Emplace leaves an existing entry alone, so a name missed again in a later scene keeps its first
// scene. A "-" stands for having no current scene.
void PictureCheck::AskAll(platform::Runtime& rt) {
  const std::string scene = rt.HasCurrentScene() ? rt.CurrentScene().Key() : "-";
  if (rt.HasCurrentScene()) AskBelow(rt.CurrentScene().Root());
  AskBelow(rt.PersistentRoot());
  // The library forgets its misses when a source is added; this keeps them.
  for (std::string& name : ui::SpriteLibrary::Missing()) missing_.emplace(std::move(name), scene);
}

bool PictureCheck::Write(const std::string& file) const {
  std::ofstream out(file, std::ios::trunc);
  for (const auto& [name, scene] : missing_) out << name << ' ' << scene << '\n';
  // Closing writes out what is still buffered, so a full disk shows up in the stream's state
  // before it is returned.
  out.close();
  return static_cast<bool>(out);
}

// The bundle is found through the link to the running executable, so neither the working directory
// nor a symbolic link used to start it matters. Where /proc/self/exe cannot be read, no bundle is
// added and the client runs on.
void AddAppPictures() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  foundation::ContentPictures::AddBundle("app", (exe.parent_path() / "pictures").string());
}

}  // namespace app
