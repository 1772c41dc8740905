/*
 * Checks how the sprite fields of the main screens are tied to the sprites of the main asset
 * bundle, and what they hold after a load that worked or failed. The first test compares the table
 * of fields with the list of bundle names and needs no scene. The others create the component in a
 * scene, start the load with CheckDownloadAsset and look at the result one frame later. A bundle
 * is written to the data folder beforehand where a load should succeed. The picture width tells
 * the sources apart: 2 for a sprite read from the bundle, 0 for one that came with the scene.
 */
#include "foundation/InstantiateMainAsset.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "PopupFixture.h"

namespace foundation {
namespace {

// The sprite names the main bundle holds.
const std::set<std::string> kBundleNames = {
    "Main_Login_alert_validasi", "Main_Login_background", "Main_Login_background_notif_validasi",
    "Main_Login_background_text_forgot", "Main_Login_img_all_background_form", "Main_Login_img_all_button",
    "Main_Login_logo_zarngame", "Main_Login_text_field_kotak", "Main_Login_text_field_trapesium",
    "Main_Login_btn_buat_akun_US_en", "Main_Login_btn_buat_akun_ID_id", "Main_Login_btn_facebook_US_en",
    "Main_Login_btn_facebook_ID_id", "Main_Login_btn_guest_US_en", "Main_Login_btn_guest_ID_id",
    "Main_Login_btn_masuk_akun_US_en", "Main_Login_btn_masuk_akun_ID_id", "Main_Lobby_BGT_img_BW",
    "Main_Lobby_TPK_img_BW", "Main_Lobby_DMQ_img_BW", "Main_Lobby_DMS_img_BW",
    "Main_Lobby_img_fill_download_BGT", "Main_Lobby_img_fill_download_TPK", "Main_Lobby_img_fill_download_DMQ",
    "Main_Lobby_img_fill_download_DMS", "Main_Lobby_btn_download_BGT", "Main_Lobby_btn_download_TPK",
    "Main_Lobby_btn_download_DMQ", "Main_Lobby_btn_download_DMS", "Main_Lobby_btn_main_sekarang_BGT_ID_id",
    "Main_Lobby_btn_main_sekarang_BGT_US_en", "Main_Lobby_btn_main_sekarang_TPK_ID_id",
    "Main_Lobby_btn_main_sekarang_TPK_US_en", "Main_Lobby_btn_main_sekarang_DMS_ID_id",
    "Main_Lobby_btn_main_sekarang_DMS_US_en", "Main_Lobby_btn_main_sekarang_DMQ_ID_id",
    "Main_Lobby_btn_main_sekarang_DMQ_US_en", "Main_Lobby_btn_masuk_lobi_BGT_US_en",
    "Main_Lobby_btn_masuk_lobi_BGT_ID_id", "Main_Lobby_btn_masuk_lobi_TPK_US_en",
    "Main_Lobby_btn_masuk_lobi_TPK_ID_id", "Main_Lobby_btn_masuk_lobi_DMQ_US_en",
    "Main_Lobby_btn_masuk_lobi_DMQ_ID_id", "Main_Lobby_btn_masuk_lobi_DMS_US_en",
    "Main_Lobby_btn_masuk_lobi_DMS_ID_id", "Main_Lobby_btn_pilih_meja_BGT_ID_id",
    "Main_Lobby_btn_pilih_meja_BGT_US_en", "Main_Lobby_btn_pilih_meja_TPK_ID_id",
    "Main_Lobby_btn_pilih_meja_TPK_US_en", "Main_Lobby_btn_pilih_meja_DMQ_ID_id",
    "Main_Lobby_btn_pilih_meja_DMQ_US_en", "Main_Lobby_btn_pilih_meja_DMS_ID_id",
    "Main_Lobby_btn_pilih_meja_DMS_US_en", "Main_Lobby_btn_cari_meja_BGT_ID_id",
    "Main_Lobby_btn_cari_meja_BGT_US_en", "Main_Lobby_btn_cari_meja_TPK_ID_id",
    "Main_Lobby_btn_cari_meja_TPK_US_en", "Main_Lobby_btn_cari_meja_DMQ_ID_id",
    "Main_Lobby_btn_cari_meja_DMQ_US_en", "Main_Lobby_btn_cari_meja_DMS_ID_id",
    "Main_Lobby_btn_cari_meja_DMS_US_en", "Main_Lobby_btn_hadiah_harian_ID_id",
    "Main_Lobby_btn_hadiah_harian_US_en", "Main_Lobby_btn_setelan_ID_id", "Main_Lobby_btn_setelan_US_en",
    "Main_Lobby_btn_teman_ID_id", "Main_Lobby_btn_teman_US_en", "Main_Lobby_btn_toko_ID_id",
    "Main_Lobby_btn_toko_US_en", "Main_Profile_btn_BGT_click", "Main_Profile_btn_TPK_click",
    "Main_Profile_btn_DMQ_click", "Main_Profile_btn_DMS_click", "Main_Profile_btn_BGT_clicked",
    "Main_Profile_btn_TPK_clicked", "Main_Profile_btn_DMQ_clicked", "Main_Profile_btn_DMS_clicked",
    "Main_Profile_btn_back", "Main_Profile_btn_change_account", "Main_Profile_btn_logout",
    "Main_Profile_arrow", "Main_Profile_avatar_default", "Main_Profile_background_chip_coin_star",
    "Main_Profile_background_list_status", "Main_Profile_background_percentage",
    "Main_Profile_new_notif_background", "Main_Profile_border_list_avatar_click", "Main_Profile_border_avatar",
    "Main_Profile_chip_icon", "Main_Profile_coin", "Main_Profile_edit_icon", "Main_Profile_female_icon",
    "Main_Profile_male_icon", "Main_Profile_message_icon", "Main_Profile_plus_icon", "Main_Profile_rank_icon",
    "Main_Profile_star_icon", "Main_Profile_percentage_bar_fill", "Main_Profile_slider_background",
    "Main_Profile_slider_handle_BGT", "Main_Profile_slider_handle_TPK", "Main_Profile_slider_handle_DMQ",
    "Main_Profile_slider_handle_DMS", "Main_Friend_background", "Main_Friend_background_daftar_teman",
    "Main_Friend_background_jumlah_teman", "Main_Friend_background_pencarian",
    "Main_Friend_background_permintaan_teman", "Main_Friend_circle_frame_avatar",
    "Main_Friend_ajak_teman_comingsoon_ID_id", "Main_Friend_btn_pencarian",
    "Main_Friend_btn_cari_teman_default_ID_id", "Main_Friend_btn_cari_teman_default_US_en",
    "Main_Friend_btn_click_cari_teman_ID_id", "Main_Friend_btn_click_cari_teman_US_en",
    "Main_Friend_btn_permintaan_teman_default_ID_id", "Main_Friend_btn_permintaan_teman_default_US_en",
    "Main_Friend_btn_click_permintaan_teman_ID_id", "Main_Friend_btn_click_permintaan_teman_US_en",
    "Main_Friend_btn_click_teman_ID_id", "Main_Friend_btn_click_teman_US_en", "Main_Friend_btn_ikut_BW_ID_id",
    "Main_Friend_btn_ikut_BW_US_en", "Main_Friend_btn_ikut_ID_id", "Main_Friend_btn_ikut_US_en",
    "Main_Friend_btn_tambah_teman_BW_ID_id", "Main_Friend_btn_tambah_teman_BW_US_en",
    "Main_Friend_btn_tambah_teman_ID_id", "Main_Friend_btn_tambah_teman_US_en",
    "Main_Friend_btn_teman_default_ID_id", "Main_Friend_btn_teman_default_US_en",
    "Main_Friend_btn_terima_ID_id", "Main_Friend_btn_terima_US_en", "Main_Friend_btn_tolak_ID_id",
    "Main_Friend_btn_tolak_US_en", "Main_Friend_btn_undang_BW_ID_id", "Main_Friend_btn_undang_BW_US_en",
    "Main_Friend_btn_undang_ID_id", "Main_Friend_btn_undang_US_en", "Main_Friend_icon_chat",
    "Main_Friend_icon_online", "Main_Friend_icon_offline", "Main_Friend_icon_jumlah_teman",
    "Main_Friend_lingkaran_avatar", "Main_Friend_shape_petunjuk", "Main_Friend_tabel_list",
    "Main_Setting_avatar_fill", "Main_Setting_arrow", "Main_Setting_border_avatar", "Main_Setting_background",
    "Main_Setting_slider_background", "Main_Setting_slider_handle", "Main_Setting_switch_background",
    "Main_Setting_background_list", "Main_Setting_bahasa_ID_id", "Main_Setting_bahasa_US_en",
    "Main_Setting_btn_back", "Main_Setting_info_and_csterms_background", "Main_Setting_btn_info_csterms_click",
    "Main_Setting_btn_info_csterms_clicked", "Main_Setting_logout_or_change_btn", "Main_Setting_dropdown",
    "Main_Setting_dropdown_active", "Main_Setting_handle_switch", "Main_PopUpProfile_background",
    "Main_PopUpProfile_add_friend", "Main_PopUpProfile_add_friend_pending", "Main_PopUpProfile_close_btn",
    "Main_PopUpProfile_decline_friend_request", "Main_PopUpProfile_friend", "Main_PopUpProfile_pesan",
    "Main_PopUpProfile_remove_friend", "Main_PopUpProfile_report",
};

// Read as binary so that the bytes of the PNG stay as they are. A missing file gives an empty
// string and no error here; the width check after the load would then fail.
std::string Pixel() {
  std::ifstream in(std::string(ZARN_SERVER_DIR) + "/www/test/pixel.png", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InstantiateMainAssetNames, EveryFieldNamesOneSpriteOfTheBundle) {
  const auto& fields = InstantiateMainAsset::BundleFields();
  EXPECT_EQ(fields.size(), 174u);
  // Sets drop duplicates: a field name used twice makes the first one smaller than the table,
  // while a sprite shared by two fields is allowed and counts once.
  std::set<std::string> fieldNames, sprites;
  for (const auto& f : fields) {
    fieldNames.insert(f.name);
    sprites.insert(f.sprite);
  }
  EXPECT_EQ(fieldNames.size(), fields.size());
  // Equality works both ways: a field may not name a sprite the bundle lacks, and a sprite of the
  // bundle may not be left without a field.
  EXPECT_EQ(sprites, kBundleNames);

  // The endings ID and EN of a field stand for _ID_id and _US_en in the sprite name, but a sprite
  // name cannot be derived from its field in general. profileBorderAvatar takes the list border,
  // profileFillAvatar a sprite of the settings and profileBackground one of the friends screen.
  // The last three fields have no sprite in the bundle and give an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"lobbyBtnDownloadTPK", "Main_Lobby_btn_download_TPK"},
      {"lobbyBtnTokoID", "Main_Lobby_btn_toko_ID_id"},
      {"friendBtnIkutBWEN", "Main_Friend_btn_ikut_BW_US_en"},
      {"lobbyBtnMasukLobyDMQEN", "Main_Lobby_btn_masuk_lobi_DMQ_US_en"},
      {"profileBorderAvatar", "Main_Profile_border_list_avatar_click"},
      {"profileFillAvatar", "Main_Setting_avatar_fill"},
      {"settingAvatarFill", "Main_Setting_avatar_fill"},
      {"profileBackground", "Main_Friend_background"},
      {"lobbyBtnCSTerm", ""},
      {"lobbyBtnTokoIDEN", ""},
      {"shopBtnToko", ""},
  };
  for (const auto& [field, sprite] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(InstantiateMainAsset::SpriteNameOf(field), sprite);
  }
}

class InstantiateMainAssetTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // The scene owns the component; the pointer is good for as long as this scene is loaded.
    Load([this](platform::Scene& s) { asset = &InstantiateMainAsset::Create(s); });
  }
  // The main bundle with every sprite but `left` out.
  void WriteBundle(const std::string& left) {
    // The index maps each sprite name to a picture file. One picture serves them all, since the
    // tests tell the sprites apart by name.
    platform::Json index = platform::Json::object();
    for (const auto& name : kBundleNames)
      if (name != left) index[name] = "pictures/pixel.png";
    const std::filesystem::path bundle = dataDir + "/AssetBundle/main/main_lobby_img";
    // Creating the inner folder creates the ones above it too, so index.json has a place to go.
    std::filesystem::create_directories(bundle / "pictures");
    std::ofstream(bundle / "index.json") << index.dump();
    // Binary again, because a translation of line ends would damage the PNG. Both streams are
    // temporaries and are closed before a load can read the files.
    std::ofstream(bundle / "pictures/pixel.png", std::ios::binary) << Pixel();
  }

  InstantiateMainAsset* asset = nullptr;
};

TEST_F(InstantiateMainAssetTest, LoadFillsTheFieldsFromTheBundleInTheDataFolder) {
  WriteBundle("Main_Lobby_btn_toko_ID_id");
  // The bundle has to be on disk before this call. The fields are looked at after one more frame.
  asset->CheckDownloadAsset();
  rt->Tick(1.0 / 60);

  EXPECT_TRUE(asset->LoadFinish);
  EXPECT_TRUE(asset->LoadSuccess);
  // The bundle itself is let go after the load; the sprites in the fields stay usable without it.
  EXPECT_EQ(asset->AssetBundle, nullptr);
  // A sprite the bundle lacks leaves its field empty.
  EXPECT_EQ(asset->lobbyBtnTokoID, nullptr);
  for (const auto& f : InstantiateMainAsset::BundleFields()) {
    // The one sprite left out was checked above and would stop the loop at the ASSERT below.
    if (f.name == "lobbyBtnTokoID") continue;
    SCOPED_TRACE(f.name);
    // The table holds pointers to members, so the same loop reaches each field of this object
    // without naming it.
    const auto& sprite = asset->*f.member;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, f.sprite);
    // The width of pixel.png. A sprite still left from the scene would have the right name in many
    // fields but a width of 0.
    EXPECT_EQ(sprite->width, 2);
  }
  // Both fields name the same sprite and get the same object, not two copies of it.
  EXPECT_EQ(asset->profileFillAvatar, asset->settingAvatarFill);
  // This sprite is not part of the bundle: it carries the name of its field and keeps width 0 even
  // after a load that worked.
  ASSERT_NE(asset->settingBtnSendFeedbackID, nullptr);
  EXPECT_EQ(asset->settingBtnSendFeedbackID->name, "settingBtnSendFeedbackID");
  EXPECT_EQ(asset->settingBtnSendFeedbackID->width, 0);
}

TEST_F(InstantiateMainAssetTest, AMissingBundleKeepsTheSceneSprites) {
  asset->CheckDownloadAsset();
  rt->Tick(1.0 / 60);
  // LoadFinish stays false after a failure as well, so code that waits for it alone would wait on
  // when the bundle is missing.
  EXPECT_FALSE(asset->LoadFinish);
  EXPECT_FALSE(asset->LoadSuccess);
  EXPECT_TRUE(Logged(errors, "Failed to load AssetBundle!"));
  // The scene gave the field a sprite with the bundle's name but no picture size, and the failed
  // load must not clear it.
  ASSERT_NE(asset->lobbyBtnDownloadTPK, nullptr);
  EXPECT_EQ(asset->lobbyBtnDownloadTPK->name, "Main_Lobby_btn_download_TPK");
  EXPECT_EQ(asset->lobbyBtnDownloadTPK->width, 0);

  asset->DeleteReference();
  // DeleteReference empties the fields even though no bundle was ever loaded.
  for (const auto& f : InstantiateMainAsset::BundleFields()) EXPECT_EQ(asset->*f.member, nullptr) << f.name;
  // The two feedback buttons are not in the table the loop walks, so they need checks of their
  // own.
  EXPECT_EQ(asset->settingBtnSendFeedbackID, nullptr);
  EXPECT_EQ(asset->settingBtnSendFeedbackEN, nullptr);
}

}  // namespace
}  // namespace foundation
