// The pictures of installed content as sprite library sources: a scene's
// content key names its bundle in the data folder.
#include "foundation/ContentPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/InstantiateMainAsset.h"
#include "platform/ui/SpriteLibrary.h"
#include "support/TestWorld.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using platform::ui::SpriteLibrary;

class ContentPicturesTest : public ::test::TestWorld {
 protected:
  // The key's bundle: every name a copy of the served 2 x 2 picture.
  void Install(const std::string& folder, const std::string& index) {
    const fs::path dir = fs::path(dataDir) / "content" / folder;
    fs::create_directories(dir);
    fs::copy_file(fs::path(ZARN_SERVER_DIR) / "www/test/pixel.png", dir / "pixel.png",
                  fs::copy_options::overwrite_existing);
    std::ofstream(dir / "index.json") << index;
  }
  static bool Drawn(const std::string& name) {
    const auto sprite = SpriteLibrary::Find(name);
    return sprite && sprite->pixels && sprite->width == 2;
  }
};

TEST_F(ContentPicturesTest, AKeysInstalledBundleDrawsItsNamesUntilItIsGone) {
  Install("tpk", R"({"card_13": "pixel.png"})");
  const auto bundle = ContentPictures::UseContent("TPK");
  ASSERT_NE(bundle, nullptr) << LogText();
  EXPECT_TRUE(Drawn("card_13"));
  EXPECT_FALSE(Drawn("card_14"));
  // Unchanged: the same bundle, with what it has decoded.
  EXPECT_EQ(ContentPictures::UseContent("TPK"), bundle);

  // A new download replaces the index: the new names are drawn.
  std::ofstream(fs::path(dataDir) / "content/tpk/index.json") << R"({"card_13": "pixel.png", "card_14": "pixel.png"})";
  EXPECT_NE(ContentPictures::UseContent("TPK"), bundle);
  EXPECT_TRUE(Drawn("card_14"));

  // Content no longer installed: nothing left of it, and no error.
  fs::remove_all(fs::path(dataDir) / "content/tpk");
  EXPECT_EQ(ContentPictures::UseContent("TPK"), nullptr);
  EXPECT_FALSE(Drawn("card_13"));
  EXPECT_TRUE(Logged("no pictures for \"TPK\": its content is not installed"));
  EXPECT_TRUE(errors.empty()) << LogText();
}

TEST_F(ContentPicturesTest, TheLobbysSkinIsDrawnFromTheLobbysContent) {
  Install("lobbyscene", R"({"Main_Login_background": "pixel.png"})");
  rt->RegisterScene("LobbyScene", [](platform::Scene& s) { InstantiateMainAsset::Create(s); });
  rt->LoadScene("LobbyScene");
  const auto* skin = rt->FindComponent<InstantiateMainAsset>();
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(Drawn(skin->loginBackground->name));
}

}  // namespace
}  // namespace foundation
