/*
 * Checks how lobby artwork is named and how it reaches the images. The component first shows its
 * built-in sprites, chosen by the stored language as the scene starts; CheckDownloadAsset then
 * replaces them with sprites from the game's bundle on disk. Language and game code therefore have
 * to be stored before Build, and a bundle has to be written before CheckDownloadAsset. The last
 * test covers the join popup, which takes its wording from the same language setting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/SettingKeys.h"
#include "lobby/InstantiateLobbyArt.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace lobby::test {
namespace {

using foundation::SettingKeys;
namespace ui = platform::ui;

TEST(LobbyArtNames, EachGamesBundleAndSpriteNames) {
  struct Case {
    LobbyArtNames names;
    const char* code;
    const char* language;
    const char* path;
    const char* logo;
    const char* tournament;
  };
  // The tournament button is spelled differently from game to game (turnamen, pilih_turnamen,
  // pilih_tournament), and BGT's logo breaks the pattern too, so these parts come from each game's
  // constants and not from its code.
  const Case cases[] = {
      {kTPKArt, "TPK", "US_en", "/data/AssetBundle/TPK/tpk_lobby_img", "TPK_lobby_img_logo",
       "TPK_lobby_btn_turnamen_US_en"},
      {kDMQArt, "DMQ", "ID_id", "/data/AssetBundle/DMQ/dmq_lobby_img", "DMQ_lobby_img_logo",
       "DMQ_lobby_btn_pilih_turnamen_ID_id"},
      {kDMSArt, "DMS", "ID_id", "/data/AssetBundle/DMS/dms_lobby_img", "DMS_lobby_img_logo",
       "DMS_lobby_btn_pilih_turnamen_ID_id"},
      {kBGTArt, "BGT", "US_en", "/data/AssetBundle/BGT/bgt_lobby_img", "BGT_lobby_logo_bigtwo",
       "BGT_lobby_btn_pilih_tournament_US_en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The folder keeps the code as given, while the file name uses it in lower case: TPK gives
    // TPK/tpk_lobby_img.
    EXPECT_EQ(LobbyArtBundlePath("/data", c.code), c.path);
    const auto names = LobbyArtSpriteNames(c.names, c.code, c.language);
    // The position in the result decides which image a name belongs to: 0 is the background, 1 the
    // logo, 2 the main button, 5 the tournament and 6 the season.
    EXPECT_EQ(names[0], std::string(c.code) + "_lobby_background");
    EXPECT_EQ(names[1], c.logo);
    EXPECT_EQ(names[2], std::string(c.code) + "_lobby_btn_main_sekarang_" + c.language);
    EXPECT_EQ(names[5], c.tournament);
    EXPECT_EQ(names[6], std::string(c.code) + "_lobby_btn_lihat_season_" + c.language);
  }
}

// Makes a sprite with nothing but a name, which is enough to tell which one an image shows.
std::shared_ptr<const ui::Sprite> Named(const std::string& name) {
  return std::make_shared<const ui::Sprite>(ui::Sprite{name, 0, 0, {}});
}

class InstantiateLobbyArtTest : public ::test::TestWorld {
 protected:
  // Builds a scene with the component and its images, then runs one frame so that the component
  // starts. Calling it again loads a new scene and points art at the new component.
  void Build(bool withSeason = true) {
    rt->RegisterScene("Art", [this, withSeason](platform::Scene& s) {
      ui::Node& node = s.AddObject("LobbyDMQ");
      art = &node.AddComponent<InstantiateDMQLobby>();
      art->background = &ui::AddImage(node, "background");
      art->icon = &ui::AddImage(node, "iconDMQ");
      art->btnMainSekarang = &ui::AddImage(node, "btnMainSekarang");
      art->btnPilihMeja = &ui::AddImage(node, "btnPilihMeja");
      art->btnCariMeja = &ui::AddImage(node, "btnCariMeja");
      art->btnTournament = &ui::AddImage(node, "btnTournament");
      // Left out, btnSeason is not assigned, which makes a bundle load stop at that image.
      if (withSeason) art->btnSeason = &ui::AddImage(node, "btnSeason");
      // Built-in sprites are given for the background, the logo and two of the buttons; the other
      // images start without a picture.
      art->backgroundImg = Named("bg");
      art->iconImg = Named("logo");
      art->btnMainSekarangID = Named("main ID");
      art->btnMainSekarangENG = Named("main ENG");
      art->btnSeasonID = Named("season ID");
      art->btnSeasonENG = Named("season ENG");
    });
    rt->LoadScene("Art");
    Frames(1);
  }
  // Writes a bundle as a folder with an index that maps sprite names to files. The name passed in
  // is left out of the index, and the others share one small picture.
  void WriteBundle(const std::string& left) {
    platform::Json index = platform::Json::object();
    for (const std::string& name : LobbyArtSpriteNames(kDMQArt, "DMQ", "ID_id"))
      if (name != left) index[name] = "pixel.png";
    const std::filesystem::path bundle = LobbyArtBundlePath(dataDir, "DMQ");
    std::filesystem::create_directories(bundle);
    std::ofstream(bundle / "index.json") << index.dump();
    // The picture is copied in binary mode so that its bytes stay unchanged. The output streams
    // are temporaries that close at the end of their statement, so the files are complete before a
    // load opens them.
    std::ifstream in(std::string(ZARN_SERVER_DIR) + "/www/test/pixel.png", std::ios::binary);
    std::ofstream(bundle / "pixel.png", std::ios::binary) << in.rdbuf();
  }
  InstantiateLobbyArt* art = nullptr;
};

TEST_F(InstantiateLobbyArtTest, TheButtonsShowTheStoredLanguagesSprites) {
  // An unknown code such as "xx" falls back to the English sprites.
  const std::pair<const char*, const char*> cases[] = {
      {"ID_id", "main ID"}, {"US_en", "main ENG"}, {"xx", "main ENG"}, {"", "main ID"}};
  for (const auto& [language, main] : cases) {
    SCOPED_TRACE(language);
    prefs->SetString(SettingKeys::lang_code, language);
    prefs->SetString(SettingKeys::GameCode, "DMQ");
    Build();
    EXPECT_EQ(art->gameCode, "DMQ");
    EXPECT_EQ(art->background->SpriteName(), "bg");
    EXPECT_EQ(art->icon->SpriteName(), "logo");
    EXPECT_EQ(art->btnMainSekarang->SpriteName(), main);
  }
}

TEST_F(InstantiateLobbyArtTest, TheBundleFillsTheImagesAndAMissingNameLeavesNoPicture) {
  prefs->SetString(SettingKeys::lang_code, "ID_id");
  prefs->SetString(SettingKeys::GameCode, "DMQ");
  // This is the name for btnCariMeja; the load still counts as a success without it, and that
  // image ends up with no sprite.
  WriteBundle("DMQ_lobby_btn_cari_meja_ID_id");
  Build();
  art->CheckDownloadAsset();
  EXPECT_TRUE(art->LoadFinish);
  EXPECT_TRUE(art->LoadSuccess);
  EXPECT_EQ(art->btnTournament->SpriteName(), "DMQ_lobby_btn_pilih_turnamen_ID_id");
  // The built-in test sprites have no picture data, so a width of 2 shows that the file itself was
  // decoded.
  EXPECT_EQ(art->btnTournament->sprite->width, 2);
  EXPECT_EQ(art->btnCariMeja->sprite, nullptr);
}

TEST_F(InstantiateLobbyArtTest, ALoadThatFailsIsLoggedAndLeavesTheFlags) {
  prefs->SetString(SettingKeys::GameCode, "DMQ");
  // No bundle exists yet, so the first load fails before it reaches any image and the built-in
  // sprites remain. The missing season image matters only for the second load.
  Build(false);
  art->CheckDownloadAsset();
  EXPECT_FALSE(art->LoadFinish);
  EXPECT_TRUE(Logged("Failed to load AssetBundle!"));
  EXPECT_EQ(art->btnMainSekarang->SpriteName(), "main ID");

  // Without its season image the load stops there.
  WriteBundle("");
  art->CheckDownloadAsset();
  // Finished but not successful means that the bundle was opened and assigning its sprites broke
  // off. The tournament image comes before the season in the name order, so it has already been
  // filled.
  EXPECT_TRUE(art->LoadFinish);
  EXPECT_FALSE(art->LoadSuccess);
  EXPECT_TRUE(Logged("LOAD ASSETBUNDLE  "));
  EXPECT_EQ(art->btnTournament->SpriteName(), "DMQ_lobby_btn_pilih_turnamen_ID_id");
}

TEST_F(InstantiateLobbyArtTest, TheJoinConfirmationSpeaksTheStoredLanguageAndRunsItsTriggers) {
  const std::pair<const char*, const char*> cases[] = {{"ID_id", "Masuk"}, {"US_en", "Get in"}};
  for (const auto& [language, getIn] : cases) {
    SCOPED_TRACE(language);
    prefs->SetString(SettingKeys::lang_code, language);
    AnimationPopUpFindRoom* popup = nullptr;
    // The local pointer is captured by reference and set while the scene is built, so the scene
    // has to be loaded within this pass of the loop.
    rt->RegisterScene("Popup", [&popup](platform::Scene& s) {
      ui::Node& node = s.AddObject("popupJoin");
      // The test never sets anim; the component finds the Animator on its own node, so it has to
      // be added there.
      node.Add<ui::Animator>();
      popup = &node.AddComponent<AnimationPopUpFindRoom>();
      popup->txtBtnGetIn = &ui::AddText(node, "txtBtnGetIn");
    });
    rt->LoadScene("Popup");
    Frames(1);
    EXPECT_EQ(popup->txtBtnGetIn->text, getIn);
    // Every pass loads a new scene, so the trigger counts start at zero and the two calls leave
    // each trigger fired once.
    popup->onClickTable();
    popup->onAvatarClick();
    ASSERT_NE(popup->anim, nullptr);
    EXPECT_EQ(popup->anim->TriggerCount("Active"), 1);
    EXPECT_EQ(popup->anim->TriggerCount("OnClickAvatar"), 1);
  }
}

}  // namespace
}  // namespace lobby::test
