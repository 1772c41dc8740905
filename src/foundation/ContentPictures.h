#pragma once
#include <memory>
#include <string>

#include "platform/device/PictureBundle.h"

namespace foundation {

// The pictures of installed content as sources of the sprite library. A
// content key's package is one picture bundle, the folder
// <data folder>/content/<key in lower case>/ ("LobbyScene" in
// content/lobbyscene/, "TPK" in content/tpk/). Each scene registers its own
// key's bundle when it is built, so that its images find their pictures.
class ContentPictures {
 public:
  static std::string BundleFolder(const std::string& key);

  // Makes the key's installed bundle the source "content:KEY" (a later call
  // replaces it; a bundle whose index has not changed is kept, with the
  // pictures it has decoded). nullptr, logged, when the key's content is not
  // installed; the key's source is then removed.
  static std::shared_ptr<const platform::PictureBundle> UseContent(const std::string& key);

  // Opens the bundle in `folder` and adds it under `sourceKey`; nullptr,
  // logged, when it does not open.
  static std::shared_ptr<const platform::PictureBundle> AddBundle(const std::string& sourceKey,
                                                                  const std::string& folder);
};

}  // namespace foundation
