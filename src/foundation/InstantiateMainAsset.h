#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/device/PictureBundle.h"
#include "platform/ui/Sprite.h"

// The skin fields filled from the main picture bundle, screen by screen in
// the order they are assigned. Each names its bundle sprite by the rule in
// InstantiateMainAsset::SpriteNameOf.
#define ZARN_MAIN_ASSET_BUNDLE_FIELDS(X) \
  /* login screen */ \
  X(loginAlertValidasi) X(loginBackground) X(loginBackgroundNotifValidasi) X(loginBackgroundTextForgot) \
  X(loginImgAllBackgroundForm) X(loginImgAllButton) X(loginImgLogoZarngame) X(loginTextFieldKotak) \
  X(loginTextFieldTrapesium) X(loginBtnBuatAkunEN) X(loginBtnBuatAkunID) X(loginBtnFacebookEN) \
  X(loginBtnFacebookID) X(loginBtnGuestEN) X(loginBtnGuestID) X(loginBtnMasukAkunEN) X(loginBtnMasukAkunID) \
  /* lobby */ \
  X(lobbyImgBGTBW) X(lobbyImgTPKBW) X(lobbyImgDMQBW) X(lobbyImgDMSBW) X(lobbyImgFillDownloadBGT) \
  X(lobbyImgFillDownloadTPK) X(lobbyImgFillDownloadDMQ) X(lobbyImgFillDownloadDMS) X(lobbyBtnDownloadBGT) \
  X(lobbyBtnDownloadTPK) X(lobbyBtnDownloadDMQ) X(lobbyBtnDownloadDMS) X(lobbyBtnMainSekarangBGTID) \
  X(lobbyBtnMainSekarangBGTEN) X(lobbyBtnMainSekarangTPKID) X(lobbyBtnMainSekarangTPKEN) \
  X(lobbyBtnMainSekarangDMSID) X(lobbyBtnMainSekarangDMSEN) X(lobbyBtnMainSekarangDMQID) \
  X(lobbyBtnMainSekarangDMQEN) X(lobbyBtnMasukLobyBGTEN) X(lobbyBtnMasukLobyBGTID) X(lobbyBtnMasukLobyTPKEN) \
  X(lobbyBtnMasukLobyTPKID) X(lobbyBtnMasukLobyDMQEN) X(lobbyBtnMasukLobyDMQID) X(lobbyBtnMasukLobyDMSEN) \
  X(lobbyBtnMasukLobyDMSID) X(lobbyBtnPilihMejaBGTID) X(lobbyBtnPilihMejaBGTEN) X(lobbyBtnPilihMejaTPKID) \
  X(lobbyBtnPilihMejaTPKEN) X(lobbyBtnPilihMejaDMQID) X(lobbyBtnPilihMejaDMQEN) X(lobbyBtnPilihMejaDMSID) \
  X(lobbyBtnPilihMejaDMSEN) X(lobbyBtnCariMejaBGTID) X(lobbyBtnCariMejaBGTEN) X(lobbyBtnCariMejaTPKID) \
  X(lobbyBtnCariMejaTPKEN) X(lobbyBtnCariMejaDMQID) X(lobbyBtnCariMejaDMQEN) X(lobbyBtnCariMejaDMSID) \
  X(lobbyBtnCariMejaDMSEN) X(lobbyBtnHadiahHarianID) X(lobbyBtnHadiahHarianEN) X(lobbyBtnSetelanID) \
  X(lobbyBtnSetelanEN) X(lobbyBtnTemanID) X(lobbyBtnTemanEN) X(lobbyBtnTokoID) X(lobbyBtnTokoEN) \
  /* profile screen */ \
  X(profileBtnBGTDefault) X(profileBtnTPKDefault) X(profileBtnDMQDefault) X(profileBtnDMSDefault) \
  X(profileBtnBGTClicked) X(profileBtnTPKClicked) X(profileBtnDMQClicked) X(profileBtnDMSClicked) \
  X(profileBtnBack) X(profileBtnChangeAccount) X(profileBtnLogout) X(profileArrow) X(profileAvatarDefault) \
  X(profileBackgroundChipCoinStar) X(profileBackgroundListStatus) X(profileBackgroundPercentage) \
  X(profileBackgroundNewNotif) X(profileBorderAvatar) X(profileBorderListAvatarClick) X(profileIconChip) \
  X(profileIconGold) X(profileIconEdit) X(profileIconFemale) X(profileIconMale) X(profileIconMessage) \
  X(profileIconPlus) X(profileIconRank) X(profileIconStar) X(profileFillPercentageBar) \
  X(profileSliderBackground) X(profileSliderHandleBGT) X(profileSliderHandleTPK) X(profileSliderHandleDMQ) \
  X(profileSliderHandleDMS) X(profileBackground) X(profileFillAvatar) \
  /* player-profile popup */ \
  X(popupProfileBg) X(addFriend) X(addFriendPending) X(closePopupBtn) X(declineFriendReq) X(friend_) X(pesan) \
  X(removeFriend) X(report) \
  /* friends screen */ \
  X(friendBackgroundDaftarTeman) X(friendBackgroundJumlahTeman) X(friendBackgroundPencarian) \
  X(friendBackgroundPermintaanTeman) X(friendCircleFrameAvatar) X(friendAjkTemanComingSoonID) \
  X(friendBtnPencarian) X(friendBtnCariTemanDefaultID) X(friendBtnCariTemanDefaultEN) \
  X(friendBtnClickCariTemanID) X(friendBtnClickCariTemanEN) X(friendBtnPermintaanTemanDefaultID) \
  X(friendBtnPermintaanTemanDefaultEN) X(friendBtnClickPermintaanTemanID) X(friendBtnClickPermintaanTemanEN) \
  X(friendBtnClickTemanID) X(friendBtnClickTemanEN) X(friendBtnIkutBWID) X(friendBtnIkutBWEN) \
  X(friendBtnIkutID) X(friendBtnIkutEN) X(friendBtnTambahTemanBWID) X(friendBtnTambahTemanBWEN) \
  X(friendBtnTambahTemanID) X(friendBtnTambahTemanEN) X(friendBtnTemanDefaultID) X(friendBtnTemanDefaultEN) \
  X(friendBtnTerimaID) X(friendBtnTerimaEN) X(friendBtnTolakID) X(friendBtnTolakEN) X(friendBtnUndangBWID) \
  X(friendBtnUndangBWEN) X(friendBtnUndangID) X(friendBtnUndangEN) X(friendIconChat) X(friendIconOnline) \
  X(friendIconOffline) X(friendIconJumlahTeman) X(friendLingkaranAvatar) X(friendShapePetunjuk) \
  X(friendTableList) \
  /* settings panel */ \
  X(settingAvatarFill) X(settingArrow) X(settingBorderAvatar) X(settingBackground) X(settingBackgroundSlider) \
  X(settingBackgroundHandle) X(settingBackgroundSwitch) X(settingBackgroundList) X(settingBahasaID) \
  X(settingBahasaEN) X(settingBtnBack) X(settingBtnInfoCSTermBackground) X(settingBtnInfoCSTermDefault) \
  X(settingBtnInfoCSTermClicked) X(settingBtnLogoutOrChange) X(settingDropdown) X(settingDropdownActive) \
  X(settingHandleSwitch)

namespace foundation {

// The skin pictures of the login, lobby, profile, player-profile popup,
// friends and settings screens. The lobby screens read the fields; the load
// operation refills them from the main picture bundle in the data folder.
class InstantiateMainAsset : public platform::Component {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr const char* kObjectName = "InstantiateMainAsset";
  // Inside the persistent data folder.
  static constexpr const char* kBundlePath = "/AssetBundle/main/main_lobby_img";

  // One skin field and the bundle sprite it is loaded from.
  struct Field {
    std::string name;
    SpritePtr InstantiateMainAsset::*member;
    std::string sprite;
  };

  // The object "InstantiateMainAsset" with every field set with the scene:
  // a named picture by its bundle sprite name (the feedback buttons by their
  // field name). The scene's installed content becomes the pictures' source.
  static InstantiateMainAsset& Create(platform::Scene& scene);

  // The fields the bundle fills, in assignment order.
  static const std::vector<Field>& BundleFields();
  // The bundle sprite of a field: "Main_" + screen + "_" + the field's words
  // joined by "_" (game codes as they are, a closing ID or EN as "ID_id" or
  // "US_en"), or the fixed name of a field the rule does not fit. Empty for
  // a name that is neither.
  static std::string SpriteNameOf(const std::string& field);

  std::unique_ptr<platform::PictureBundle> AssetBundle;
#define ZARN_MAIN_ASSET_DECLARE(name) SpritePtr name;
  // `friend_` is the popup's friend picture (the word itself is taken).
  ZARN_MAIN_ASSET_BUNDLE_FIELDS(ZARN_MAIN_ASSET_DECLARE)
#undef ZARN_MAIN_ASSET_DECLARE
  // Not in the bundle: always the pictures set with the scene.
  SpritePtr settingBtnSendFeedbackID;
  SpritePtr settingBtnSendFeedbackEN;
  // The load reached its end on an opened bundle.
  bool LoadFinish = false;
  // Every field was assigned without a failure.
  bool LoadSuccess = false;

  // Starts the load on the bundle in the data folder.
  void CheckDownloadAsset();
  // Opens the bundle at `path`, assigns every field, closes the bundle.
  platform::Step LoadAsset(std::string path);
  // Assigns the bundle fields from the open bundle.
  void AssignImage();
  // The sprite of that name from the open bundle, or null.
  SpritePtr GetAssetFromBundle(const std::string& imageName);
  // Drops every skin field.
  void DeleteReference();
};

}  // namespace foundation
