// The table's two picture bundles: the widgets and card faces they dress,
// the login gate they hold, the scene settings that skip them, and the
// window's sprite library that draws their pictures by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigTwoTable.h"
#include "big_two/BGTPlayerTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"

namespace big_two::test {
namespace {

class SkinsTest : public BigTwoTable {
 protected:
  const platform::ui::Image& ImageAt(const std::string& path) { return *rt->Find(path)->Get<platform::ui::Image>(); }
  // Enters with the pictures' scene settings set as given.
  void EnterWith(bool must, bool images, bool cards) {
    rt->RegisterScene(BGTScene::kSceneKey, [must, images, cards](platform::Scene& scene) {
      BGTScene::BuildScene(scene, [must, images, cards](BGTSystemSettings::Collaborators& w) {
        w.ScriptInitiation->MustLoadAsset = must;
        w.ScriptInitiation->LoadImageFromBundle = images;
        w.ScriptInitiation->LoadCardFromBundle = cards;
      });
    });
    Enter();
  }
};

TEST_F(SkinsTest, BothBundlesDressTheTableAndOpenTheGate) {
  std::vector<std::string> shared = SharedNames();
  std::erase(shared, "IconInvite");
  WriteBundle(BGTInitiationScript::kTableBundle, TableNames());
  WriteBundle(BGTInitiationScript::kSharedBundle, shared);
  Enter();
  const BGTInitiationScript& skins = Skins();
  EXPECT_TRUE(skins.LoadFinish);
  EXPECT_TRUE(skins.LoadSuccess);
  EXPECT_EQ(TextAt("BGTCanvas/TextProcess"), "Login...");
  EXPECT_EQ(Emits("get_join_room").size(), 1u);

  struct Dressed {
    const char* path;
    const char* picture;
  };
  for (const Dressed& d : {Dressed{"BGTCanvas/Bg", "bg"}, Dressed{"BGTCanvas/ImageSignal", "Connection2"},
                           Dressed{"BGTCanvas/PlayersTemplate/Player1/Sit", "IconSeat"},
                           Dressed{"BGTCanvas/PlayersTemplate/Player3/TimeCircle", "TurnTimer"},
                           Dressed{"BGTCanvas/PlayersTemplate/Player0/ObjectGroup/ObjectWait", "BgWaitingNewRound"},
                           Dressed{"BGTCanvas/PlayersTemplate/Player2/Avatar/AvatarMask", "ProfilePictureMask"}}) {
    SCOPED_TRACE(d.path);
    const platform::ui::Image& image = ImageAt(d.path);
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->name, d.picture);
    EXPECT_NE(image.sprite->pixels, nullptr) << "the bundle's picture, not the built-in name";
  }
  // A picture the bundle lacks is logged and leaves its widget empty.
  EXPECT_EQ(ImageAt("BGTCanvas/PlayersTemplate/Player0/Invite").sprite, nullptr);
  EXPECT_TRUE(Logged("has no picture \"IconInvite\""));
  // The ping's pictures in the order good, slow, bad.
  EXPECT_EQ(Ping().SignalPictures[1]->name, "Connection1");
  EXPECT_EQ(Ping().SignalPictures[2]->name, "Connection0");
  // Card index i is the card id i + 1.
  for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{{0, "3D"}, {9, "QD"}, {39, "3S"},
                                                                           {48, "QS"}, {51, "2S"}}) {
    ASSERT_NE(skins.Cards[static_cast<size_t>(index)], nullptr) << index;
    EXPECT_EQ(skins.Cards[static_cast<size_t>(index)]->name, name);
  }
  EXPECT_EQ(skins.CardBack->name, "facedown");
  EXPECT_EQ(skins.ResultTitle.first->name, "score_result_id");

  // The window finds the table's pictures by name while the table runs.
  const auto five = platform::ui::SpriteLibrary::Find("5H");
  ASSERT_NE(five, nullptr);
  EXPECT_NE(five->pixels, nullptr);
  {
    platform::Runtime::DeferScope defer(*rt);
    ASSERT_TRUE(Controller().GoScene(2));
  }
  EXPECT_EQ(platform::ui::SpriteLibrary::Find("6H"), nullptr);
}

TEST_F(SkinsTest, WithoutItsBundleFilesTheTableTakesTheContentTheLobbyInstalledAndJoins) {
  std::vector<std::string> names = TableNames();
  for (const std::string& name : SharedNames()) names.push_back(name);
  WriteBundle("content/bgt", names);
  Enter();
  EXPECT_TRUE(Skins().LoadSuccess);
  EXPECT_EQ(Emits("get_join_room").size(), 1u) << "the gate opens";
  EXPECT_EQ(ImageAt("BGTCanvas/Bg").sprite->name, "bg");
  EXPECT_NE(ImageAt("BGTCanvas/Bg").sprite->pixels, nullptr);
  EXPECT_EQ(ImageAt("BGTCanvas/ImageSignal").sprite->name, "Connection2");
  EXPECT_FALSE(Logged("cannot open the picture bundle"));

  // With neither, the gate stays shut and says why.
  Restart();
  Enter();
  EXPECT_FALSE(Skins().LoadSuccess);
  EXPECT_TRUE(Emits("get_join_room").empty());
  EXPECT_TRUE(Logged("cannot open the picture bundle"));
}

TEST_F(SkinsTest, WithoutBundlesToLoadTheGateOpensAtOnceAndNoFileIsRead) {
  EnterWith(false, true, true);
  EXPECT_TRUE(Skins().LoadFinish);
  EXPECT_TRUE(Skins().LoadSuccess);
  EXPECT_EQ(Emits("get_join_room").size(), 1u);
  EXPECT_FALSE(Logged("cannot open the picture bundle"));
  EXPECT_EQ(ImageAt("BGTCanvas/Bg").SpriteName(), "bg");
}

TEST_F(SkinsTest, WithTheirPicturesSwitchedOffBothBundlesAreStillOpened) {
  WriteBundles();
  EnterWith(true, false, false);
  EXPECT_TRUE(Skins().LoadSuccess);
  EXPECT_EQ(Emits("get_join_room").size(), 1u);
  // Nothing was assigned.
  EXPECT_EQ(ImageAt("BGTCanvas/Bg").sprite->pixels, nullptr);
  EXPECT_EQ(Skins().Cards[0], nullptr);
  EXPECT_EQ(Ping().SignalPictures[0]->pixels, nullptr);

  // Opened all the same: without the shared one the gate stays shut.
  Restart();
  WriteBundles(/*shared=*/false);
  EnterWith(true, false, false);
  EXPECT_FALSE(Skins().LoadFinish);
  EXPECT_TRUE(Emits("get_join_room").empty());
}

}  // namespace
}  // namespace big_two::test
