#pragma once
#include <map>
#include <string>

#include "platform/PlatformFwd.h"

namespace app {

// Pictures the running client could not find (--missing-pictures). After each
// frame every image of the scene and of the persistent objects, shown or not,
// is looked up by its sprite name as the window would draw it; a name that
// had no picture when it was asked is kept to the end of the run, with the
// scene it was first missed in.
class PictureCheck {
 public:
  void AskAll(platform::Runtime& rt);
  const std::map<std::string, std::string>& Missing() const { return missing_; }
  // "NAME SCENE" lines, sorted by name; false when the file cannot be written.
  bool Write(const std::string& file) const;

 private:
  std::map<std::string, std::string> missing_;  // name -> scene key
};

// The app's own pictures (the welcome and login screens, the loading overlay
// and the popups every scene shares) from the bundle beside the executable.
void AddAppPictures();

}  // namespace app
