/*
 * Fills the skin fields with sprites, first with named pictures when the scene is built, then with
 * those of the downloaded bundle. One macro list produces BundleFields(), a table of field name,
 * member pointer and sprite name, which Create(), AssignImage() and DeleteReference() all walk.
 * CheckDownloadAsset() starts LoadAsset(), which opens the bundle, lets AssignImage() fetch sprite
 * after sprite, and closes it. If the bundle does not open, the fields keep the pictures they had.
 */
#include "foundation/InstantiateMainAsset.h"

#include <cctype>
#include <map>
#include <string_view>

#include "foundation/ContentPictures.h"
#include "foundation/GameCodes.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"

namespace foundation {
using platform::Log;

namespace {

// The cast matters: the <cctype> functions are undefined for negative values, which a plain char
// can hold.
bool Upper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool Lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// The fields whose sprite the naming rule does not give.
const std::map<std::string, std::string>& Exceptions() {
  static const std::map<std::string, std::string> table = [] {
    // These entries win over the rule. For "profileBackground" the rule would give
    // "Main_Profile_background", but the picture is stored under the friend screen's name.
    std::map<std::string, std::string> e = {
        {"loginImgLogoZarngame", "Main_Login_logo_zarngame"},
        {"profileBackground", "Main_Friend_background"},
        {"profileBackgroundNewNotif", "Main_Profile_new_notif_background"},
        // The two avatar borders are crossed over in the bundle.
        {"profileBorderAvatar", "Main_Profile_border_list_avatar_click"},
        {"profileBorderListAvatarClick", "Main_Profile_border_avatar"},
        {"profileIconGold", "Main_Profile_coin"},
        {"profileFillAvatar", "Main_Setting_avatar_fill"},
        {"profileFillPercentageBar", "Main_Profile_percentage_bar_fill"},
        {"popupProfileBg", "Main_PopUpProfile_background"},
        {"friendAjkTemanComingSoonID", "Main_Friend_ajak_teman_comingsoon_ID_id"},
        {"friendTableList", "Main_Friend_tabel_list"},
        {"settingBackgroundSlider", "Main_Setting_slider_background"},
        {"settingBackgroundHandle", "Main_Setting_slider_handle"},
        {"settingBackgroundSwitch", "Main_Setting_switch_background"},
        {"settingBtnInfoCSTermBackground", "Main_Setting_info_and_csterms_background"},
        {"settingBtnInfoCSTermDefault", "Main_Setting_btn_info_csterms_click"},
        {"settingBtnInfoCSTermClicked", "Main_Setting_btn_info_csterms_clicked"},
        {"settingBtnLogoutOrChange", "Main_Setting_logout_or_change_btn"},
    };
    // The rule would turn "lobbyImgTPKBW" into "Main_Lobby_img_TPK_BW", while the bundle has
    // "Main_Lobby_TPK_img_BW". The enter-lobby buttons differ only in spelling, "loby" in the
    // field and "lobi" in the sprite.
    for (const std::string code : kGameCodes) {
      e["lobbyImg" + code + "BW"] = "Main_Lobby_" + code + "_img_BW";
      e["lobbyBtnMasukLoby" + code + "EN"] = "Main_Lobby_btn_masuk_lobi_" + code + "_US_en";
      e["lobbyBtnMasukLoby" + code + "ID"] = "Main_Lobby_btn_masuk_lobi_" + code + "_ID_id";
      // Only the Default state needs an entry; "profileBtnTPKClicked" follows the rule to
      // "Main_Profile_btn_TPK_clicked".
      e["profileBtn" + code + "Default"] = "Main_Profile_btn_" + code + "_click";
    }
    // The bundle puts the word "icon" last: "profileIconChip" is "Main_Profile_chip_icon", not
    // "Main_Profile_icon_chip".
    for (const std::string icon : {"Chip", "Edit", "Female", "Male", "Message", "Plus", "Rank", "Star"})
      e["profileIcon" + icon] = "Main_Profile_" + platform::AsciiLower(icon) + "_icon";
    const std::pair<const char*, const char*> popup[] = {
        {"addFriend", "add_friend"},        {"addFriendPending", "add_friend_pending"},
        {"closePopupBtn", "close_btn"},     {"declineFriendReq", "decline_friend_request"},
        {"friend_", "friend"},              {"pesan", "pesan"},
        {"removeFriend", "remove_friend"},  {"report", "report"},
    };
    // None of these names has a screen prefix followed by a capital, so the rule would give an
    // empty name for them.
    for (const auto& [field, element] : popup) e[field] = std::string("Main_PopUpProfile_") + element;
    return e;
  }();
  return table;
}

// "Main_" + screen + "_" + words; empty when the field does not fit the rule.
std::string RuleSpriteName(std::string_view field) {
  static constexpr std::pair<std::string_view, std::string_view> kScreens[] = {
      {"login", "Login"}, {"lobby", "Lobby"}, {"profile", "Profile"}, {"friend", "Friend"}, {"setting", "Setting"}};
  // Kept in capitals; a closing ID or EN names the language.
  static constexpr std::string_view kTokens[] = {"BGT", "TPK", "DMQ", "DMS", "BW", "ID", "EN"};
  std::string_view screen;
  // A capital must follow the prefix, so "friend_" matches no screen although it starts with
  // "friend".
  for (const auto& [prefix, name] : kScreens)
    if (field.size() > prefix.size() && field.starts_with(prefix) && Upper(field[prefix.size()])) {
      screen = name;
      field.remove_prefix(prefix.size());
      break;
    }
  if (screen.empty()) return {};
  std::vector<std::string> words;
  while (!field.empty()) {
    // Every word starts with a capital; a digit, an underscore or a small letter here rejects the
    // whole name.
    if (!Upper(field[0])) return {};
    std::string_view token;
    // A token counts only at the end or before another capital, so "BGTBW" splits into "BGT" and
    // "BW". This is tried before the ordinary word, which could not read a run of capitals.
    for (std::string_view t : kTokens)
      if (field.starts_with(t) && (field.size() == t.size() || Upper(field[t.size()]))) {
        token = t;
        break;
      }
    if (!token.empty()) {
      words.emplace_back(token);
      field.remove_prefix(token.size());
      continue;
    }
    size_t end = 1;
    while (end < field.size() && Lower(field[end])) ++end;
    // A lone capital that belongs to no token is not a word.
    if (end == 1) return {};
    words.push_back(platform::AsciiLower(std::string(field.substr(0, end))));
    field.remove_prefix(end);
  }
  // A language may only close the name; an ID or EN further forward rejects it.
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "ID" || words[i] == "EN") return {};
  // There is at least one word here, since the prefix match required a further letter. For
  // example, "lobbyBtnCariMejaBGTEN" gives btn, cari, meja, BGT, EN and so
  // "Main_Lobby_btn_cari_meja_BGT_US_en".
  if (words.back() == "ID") words.back() = "ID_id";
  if (words.back() == "EN") words.back() = "US_en";
  std::string name = "Main_" + std::string(screen);
  for (const auto& w : words) name += "_" + w;
  return name;
}

}  // namespace

std::string InstantiateMainAsset::SpriteNameOf(const std::string& field) {
  const auto& exceptions = Exceptions();
  if (auto it = exceptions.find(field); it != exceptions.end()) return it->second;
  return RuleSpriteName(field);
}

const std::vector<InstantiateMainAsset::Field>& InstantiateMainAsset::BundleFields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> all;
// The field's text, its member pointer and its sprite name come from the same macro argument, so
// they cannot drift apart. A field added to the list is declared, loaded and dropped without
// further code.
#define ZARN_MAIN_ASSET_ENTRY(name) all.push_back({#name, &InstantiateMainAsset::name, SpriteNameOf(#name)});
    ZARN_MAIN_ASSET_BUNDLE_FIELDS(ZARN_MAIN_ASSET_ENTRY)
#undef ZARN_MAIN_ASSET_ENTRY
    return all;
  }();
  return fields;
}

InstantiateMainAsset& InstantiateMainAsset::Create(platform::Scene& scene) {
  // The scene's content holds the pictures these names (and the rest of the
  // scene's) are drawn with.
  ContentPictures::UseContent(scene.Key());
  auto& asset = scene.AddObject(kObjectName).AddComponent<InstantiateMainAsset>();
  auto named = [](std::string name) {
    return std::make_shared<const platform::ui::Sprite>(platform::ui::Sprite{std::move(name), 0, 0, {}});
  };
  for (const Field& f : BundleFields()) asset.*f.member = named(f.sprite);
  // These two are outside BundleFields(), so a bundle load leaves them as set here.
  asset.settingBtnSendFeedbackID = named("settingBtnSendFeedbackID");
  asset.settingBtnSendFeedbackEN = named("settingBtnSendFeedbackEN");
  return asset;
}

void InstantiateMainAsset::CheckDownloadAsset() {
  StartStep(LoadAsset(platform::Services::GetDevice().PersistentDataPath() + kBundlePath));
}

// The path is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary could dangle once the step runs later.
platform::Step InstantiateMainAsset::LoadAsset(std::string path) {
  std::string error;
  // When opening fails, LoadFinish and LoadSuccess are left untouched and no field changes.
  AssetBundle = platform::PictureBundle::Open(path, error);
  if (!AssetBundle) {
    Log::Error("Failed to load AssetBundle!", error);
    co_return;
  }
  AssignImage();
  // The sprites taken stay with the fields.
  AssetBundle.reset();
  LoadFinish = true;
}

// Needs the bundle that LoadAsset() holds open; called at another time, it logs and changes
// nothing.
void InstantiateMainAsset::AssignImage() {
  if (!AssetBundle) {
    Log::Error("LOAD ASSETBUNDLE  no bundle is open");
    return;
  }
  for (const Field& f : BundleFields()) this->*f.member = GetAssetFromBundle(f.sprite);
  LoadSuccess = true;
}

InstantiateMainAsset::SpritePtr InstantiateMainAsset::GetAssetFromBundle(const std::string& imageName) {
  if (!AssetBundle) {
    Log::Error("GetAssetFromBundle", imageName + ": no bundle is open");
    return nullptr;
  }
  std::string error;
  SpritePtr sprite = AssetBundle->LoadSprite(imageName, error);
  // A failed sprite is logged by name and does not stop the walk over the remaining fields.
  if (!error.empty()) Log::Error("GetAssetFromBundle", error);
  return sprite;
}

// Drops only this component's shares; a sprite that others still hold lives on. The two feedback
// pictures go as well, and no bundle load brings them back, only Create() sets them.
void InstantiateMainAsset::DeleteReference() {
  for (const Field& f : BundleFields()) (this->*f.member).reset();
  settingBtnSendFeedbackID.reset();
  settingBtnSendFeedbackEN.reset();
}

}  // namespace foundation
