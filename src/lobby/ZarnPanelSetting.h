#pragma once
#include <array>
#include <optional>
#include <string>

#include "foundation/SocketIOEvent.h"
#include "lobby/LobbyPanel.h"
#include "platform/Event.h"
#include "platform/Step.h"
#include "platform/ui/Geometry.h"

namespace foundation {
class InstantiateMainAsset;
class LoadingManager;
class PopupConfirmation;
class PopupNotification;
}  // namespace foundation
namespace platform::ui {
class Button;
class Dropdown;
class Image;
class InputField;
class Node;
class Slider;
class Text;
}  // namespace platform::ui

namespace lobby {

class GlobalLobby;
class SoundController;

// The lobby's settings panel: the "option" tab (six stored switches, the
// language drop-down, the change-password form, five notification sliders
// that only log, logout), the "info" tab (the about text and each game's
// text) and the "csTerms" tab (contact links, terms of service, the feedback
// form with its star rating, the version page). It is hidden, not destroyed,
// when closed; replies reach it the same either way.
//
// A language change takes effect only once the server has answered and the
// new language file has been read: then the stored language changes, the
// dictionary is rebuilt and the lobby reloads. Any failure on the way (no
// reply in time, a reply without "level_name", no file, an unreadable file)
// takes the indicator and the question down and keeps the old language.
class ZarnPanelSetting : public LobbyPanel {
 public:
  static constexpr const char* kObjectName = "SettingUI";
  static constexpr float kSwitchOn = 39, kSwitchOff = -39;
  static constexpr float kSwitchSpeed = 500;
  // How long a confirmed language change may wait for the reply and the file.
  static constexpr double kLanguageChangeSeconds = 20;
  // Settings naming the addresses the contact page opens.
  static constexpr const char* kSupportMailSetting = "support_mail";
  static constexpr const char* kSocialPageAppLinkSetting = "social_page_app_link";
  static constexpr const char* kSocialPageUrlSetting = "social_page_url";
  static constexpr const char* kPhotoNetworkUrlSetting = "photo_network_url";
  static constexpr const char* kSocialAppPackage = "com.facebook.katana";

  struct Collaborators {
    foundation::LoadingManager* loading = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::PopupConfirmation* confirmation = nullptr;
    foundation::InstantiateMainAsset* skin = nullptr;
    GlobalLobby* globalLobby = nullptr;
    SoundController* sound = nullptr;
  };
  explicit ZarnPanelSetting(Collaborators collaborators) : with_(collaborators) {}

  // One of the six on/off switches.
  struct Switch {
    platform::ui::Button* button = nullptr;
    platform::ui::Node* handle = nullptr;
    platform::ui::Text* label = nullptr;
  };
  struct Layout {
    platform::ui::Button* optionBtn = nullptr;
    platform::ui::Button* infoBtn = nullptr;
    platform::ui::Button* CsTermsBtn = nullptr;
    platform::ui::Node* newHandle = nullptr;
    platform::ui::Button* btnCloseSetting = nullptr;
    platform::ui::Node* ListOption = nullptr;
    platform::ui::Node* ListInfo = nullptr;
    platform::ui::Node* ListCS = nullptr;
    // Option tab.
    platform::ui::Text* txtIdSetting = nullptr;
    // By SettingKeys::kSwitches: fx, music, vibrate, auto_play, chat_sound, invite_play.
    std::array<Switch, 6> switches{};
    platform::ui::Text* languageText = nullptr;
    platform::ui::Dropdown* dropdownLanguage = nullptr;
    platform::ui::Button* btnChangeNow = nullptr;
    std::array<platform::ui::Slider*, 5> sliders{};
    std::array<platform::ui::Text*, 5> sliderLabels{};
    platform::ui::Node* passwordGroup = nullptr;
    platform::ui::Text* changePasswordToggleLabel = nullptr;
    platform::ui::Text* changePasswordToggle = nullptr;
    platform::ui::Button* btnChangePassword = nullptr;
    platform::ui::Node* changePasswordSwitchHandle = nullptr;
    platform::ui::Node* popUpChangePassword = nullptr;
    platform::ui::Text* txtChangePasswordTitle = nullptr;
    platform::ui::Text* txtLabelCurrentPassword = nullptr;
    platform::ui::Text* txtLabelNewPassword = nullptr;
    platform::ui::Text* txtLabelConfirmNewPassowrd = nullptr;
    platform::ui::InputField* txtOldPassword = nullptr;
    platform::ui::InputField* txtNewPassword = nullptr;
    platform::ui::InputField* txtConfirmNewPassword = nullptr;
    platform::ui::Button* btnSaveChangePassword = nullptr;
    platform::ui::Text* txtSaveChangePassword = nullptr;
    platform::ui::Button* btnCloseChangePassword = nullptr;
    platform::ui::Button* btnLogout = nullptr;
    platform::ui::Text* btnExitText = nullptr;
    platform::ui::Text* btnCancelText = nullptr;
    // Info tab: TPK, BGT, DMQ, DMS.
    std::array<platform::ui::Button*, 4> gameButtons{};
    platform::ui::Text* gameInfo = nullptr;
    // csTerms tab: contact, terms, feedback, version.
    std::array<platform::ui::Button*, 4> csButtons{};
    platform::ui::Node* contactUsObject = nullptr;
    platform::ui::Text* contactUsDesc = nullptr;
    platform::ui::Button* btnEmail = nullptr;
    platform::ui::Button* btnWebsite = nullptr;
    platform::ui::Button* btnSocialPage = nullptr;
    platform::ui::Button* btnPhotoNetwork = nullptr;
    platform::ui::Node* termConditionObject = nullptr;
    platform::ui::Node* termsScroll = nullptr;
    platform::ui::Text* txtZarn = nullptr;
    platform::ui::Node* feedbackObject = nullptr;
    platform::ui::Text* feedbackDescriptionLabel = nullptr;
    platform::ui::InputField* inputFeedBackText = nullptr;
    platform::ui::Text* starLabel = nullptr;
    std::array<platform::ui::Button*, 5> starButtons{};
    platform::ui::Node* starPosition = nullptr;
    platform::ui::Button* btnSendFeedback = nullptr;
    platform::ui::Node* updateVersion = nullptr;
    platform::ui::Text* updateVersionDescription = nullptr;
    platform::ui::Button* btnUpdateVersion = nullptr;
    platform::ui::Node* lobbyAPKVersion = nullptr;
    platform::ui::Text* lobbyVersionTxt = nullptr;
    platform::ui::Text* apkVersionTxt = nullptr;
  };
  Layout layout;

  // Layout values.
  float seconds = 0.3f;
  float handleOptionPosition = -317, handleInfoPosition = 0, handleCsTermsPosition = 317;

  std::string detailInfo = "option";
  platform::StepHandle sliderSwipeAnimation;
  platform::ui::Vec2 currentHandlePos{-317, 145};
  std::string onClickBtnInfoName;
  bool onClickBtnInfoNameClicked = false;
  std::string onClickBtnCsTermsName = "contactUs";
  int starValue = 3;
  // Language change.
  std::string langCode;
  int langVal = 0;
  std::string lang_code;
  bool readXMLLanguage = false;
  // A language change has replaced the dictionary and the stored language;
  // raised just before the lobby reloads.
  platform::Event<> languageChanged;

  void Awake() override;

  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;
  void AssignText();

  void onSliderSlide(const std::string& tab);
  // Switch `index` of SettingKeys::kSwitches flips.
  void onSwitchChanged(size_t index);
  void onGameInfoButton(size_t index);
  void onBtnCsTermsClick(const std::string& subTab);
  void loopingStars(int n);
  void onStar(int k);
  void onSendFeedback();
  void onSaveChangePassword();
  void onLogout();
  void btnExitGame();
  void Close();

  void onChangePasswordOk();
  void onChangePasswordFail(const foundation::SocketIOEvent& e);
  void onFeedbackResponse(const foundation::SocketIOEvent& e);

  // Language change.
  void onLanguage(int input);
  void confirmChangeLanguage();
  void cancelChangeLanguage();
  void onUpdateLanguage(const foundation::SocketIOEvent& responseData);
  void AfterDownloadXMLLanguage(const std::optional<std::string>& XMLpath, bool isSuccess);

  // A confirmed language change waits for the server or the file.
  bool LanguageChangePending() const { return pending_.has_value(); }

 private:
  void BuildLayout();
  void BindButtons();
  void gameDetailInfo(const std::string& tab);
  void aboutZarngame();
  void ShowAbout();
  void OpenPasswordForm();
  void ClosePasswordForm();
  void FillLanguageDropdown();
  void SelectStoredLanguage();
  // A language change that cannot complete: everything it raised goes down.
  void LanguageChangeFailed(const std::string& reason);
  void EndLanguageChange();
  platform::Step handleHandler(platform::ui::Vec2 a, platform::ui::Vec2 b);
  platform::Step switchSetting(platform::ui::Node* handle, float a, float b);
  platform::Step WatchPasswordFields();
  platform::Step WaitForAboutTexts();
  platform::Step LanguageChangeDeadline();
  void Notice(float duration, const std::string& key);
  void OpenSetting(const char* setting, const char* what);

  // The change the player confirmed, until it completes or fails.
  struct PendingLanguage {
    int entry = 0;
    std::optional<std::string> levelName;
  };
  std::optional<PendingLanguage> pending_;
  Collaborators with_;
  std::array<platform::StepHandle, 6> switchSteps_{};
  platform::StepHandle passwordWatch_;
  platform::StepHandle aboutWait_;
  platform::StepHandle languageDeadline_;
};

}  // namespace lobby
