/*
 * Builds the settings panel's node tree in code and runs its three tabs: options, game
 * information, and the contact, terms, feedback and version pages. Awake does the whole set-up and
 * leaves the panel hidden; onSceneActive or onFromBackScene shows it on the options tab and Close
 * hides it. Row tables supply node names, text keys and page names, and share their index with the
 * layout arrays and the click handlers. Switches are stored in the preferences, while feedback and
 * password changes go out on the lobby socket and their replies come back to the handlers here.
 * Slides, the wait for downloaded texts and the password field check run as steps.
 */
#include "lobby/ZarnPanelSetting.h"

#include <cmath>
#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyLayout.h"
#include "lobby/SettingRules.h"
#include "lobby/SoundController.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kZarnPanelSettingTitle = "ZarnPanelSetting";
constexpr ui::Color kBlack{0, 0, 0, 1};
constexpr ui::Color kWhite{1, 1, 1, 1};

// One on/off row of the options tab. Row i, layout.switches[i] and SettingKeys::kSwitches[i] mean
// the same switch, so a row inserted in one place alone would make a click write another switch's
// setting.
struct SwitchRow {
  const char* button;
  const char* handle;
  const char* labelKey;
};
// In the order of SettingKeys::kSwitches.
constexpr SwitchRow kSwitchRows[] = {
    {"btnSwitchFx", "handleFx", "L_SOUND_FX"},
    {"btnSwitchMusic", "handleMusic", "L_MUSIC"},
    {"btnSwitchVibrate", "handleVibrate", "L_VIBRATION"},
    {"btnSwitchAutoPlay", "handleAutoPlay", "L_AUTO_PLAY"},
    {"btnSwitchChatSound", "handleChatSound", "L_CHAT_SOUND"},
    {"btnPlayInv", "handlePlayInv", "L_REQUEST_PLAY"},
};

// One notification slider; `name` serves both as the node's name and as the tag under which its
// moves are logged.
struct SliderRow {
  const char* name;
  const char* labelKey;
};
constexpr SliderRow kSliderRows[] = {
    {"messageNotifSlider", "L_MESSAGE_NOTIFICATION"}, {"dailyGiftSlider", "L_DAILY_GIFT"},
    {"newFriendSlider", "L_NEW_FRIEND"},              {"friendMessageSlider", "L_FRIEND_MESSAGE"},
    {"newsSlider", "L_NEWS_OR_EVENT"},
};

// One game of the info tab. `name` is what onGameInfoButton remembers as the current choice, and
// `code` gets a language suffix to form the text's key.
struct GameRow {
  const char* button;
  const char* caption;
  const char* name;  // onClickBtnInfoName
  const char* code;  // the key prefix of the game's text
  const char* captionKey;
};
constexpr GameRow kGameRows[] = {
    {"btnTpk", "tpkText", "tpkBtn", "TPK", "L_ZARN_POKER"},
    {"btnBgt", "bgtText", "bgtBtn", "BGT", "L_ZARN_BIG_TWO"},
    {"btnDmq", "dmqText", "dmqBtn", "DMQ", "L_ZARN_DOMINO_QQ"},
    {"btnDms", "dmsText", "dmsBtn", "DMS", "L_ZARN_DOMINO_SUSUN"},
};

// One page of the third tab. `subTab` is compared literally in onBtnCsTermsClick, so a renamed
// page has to be renamed there too.
struct CsRow {
  const char* button;
  const char* caption;
  const char* subTab;
  const char* captionKey;
};
// The order matters beyond the loops: Awake marks row 0 as the starting page, and
// onBtnCsTermsClick takes the word for "version" from the caption of row 3.
constexpr CsRow kCsRows[] = {
    {"contactUsBtn", "contactUsText", "contactUs", "L_CONTACT_US"},
    {"termConditionBtn", "termConditionText", "termAndCondition", "L_TERM_OF_SERVICE"},
    {"criticsSuggestBtn", "criticsSuggestText", "criticsAndSuggest", "L_CRITICS_AND_SUGGEST"},
    {"versionBtn", "versionText", "version", "L_VERSION"},
};

// The entry of a downloaded text table for the player's language.
std::optional<std::string> InLanguage(const GlobalVariable::TextMap& texts, const std::string& key) {
  // A missing key gives nullopt, and the callers then keep the text already on screen instead of
  // blanking it.
  const auto it = texts.find(key);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

// Returns the node it hides, so that a node can be created, hidden and stored in one expression.
ui::Node& Hidden(ui::Node& node) {
  node.SetActive(false);
  return node;
}

}  // namespace

// ---------------------------------------------------------------- layout and set-up

void ZarnPanelSetting::BuildLayout() {
  // Creates the nodes parent first and records them in `layout`. The other methods use those
  // pointers without a null check, so this has to run before any of them.
  ui::Node& root = GetNode();
  Layout& l = layout;
  ui::AddImage(root, "background", "setting_background");
  l.optionBtn = &ui::AddCaptionButton(root, "optionBtn", "optionLang");
  l.infoBtn = &ui::AddCaptionButton(root, "infoBtn", "infoLang");
  l.CsTermsBtn = &ui::AddCaptionButton(root, "CsTermsBtn", "csTermLang");
  l.newHandle = &ui::AddImage(root, "newHandle", "setting_tab_handle").GetNode();
  // The handle starts at currentHandlePos because onSliderSlide takes that field, not the node, as
  // the start of its slide.
  l.newHandle->rect.position = currentHandlePos;
  l.btnCloseSetting = &ui::AddButton(root, "btnCloseSetting", "button_close");

  l.ListOption = &root.AddChild("ListOption");
  ui::Node& option = *l.ListOption;
  l.txtIdSetting = &ui::AddText(option, "txtIdSetting");
  // The loops here are bounded by the layout arrays but also index the row tables, so a table must
  // have at least as many rows as its array has elements.
  for (size_t i = 0; i < l.switches.size(); ++i) {
    Switch& s = l.switches[i];
    s.button = &ui::AddButton(option, kSwitchRows[i].button, "setting_switch");
    s.handle = &ui::AddImage(s.button->GetNode(), kSwitchRows[i].handle, "setting_switch_handle").GetNode();
    s.label = &ui::AddText(s.button->GetNode(), "label");
  }
  l.languageText = &ui::AddText(option, "languageText");
  l.dropdownLanguage = &option.AddChild("dropdownLanguage").Add<ui::Dropdown>();
  l.btnChangeNow = &ui::AddCaptionButton(option, "btnChangeNow", "txtChangeNow");
  for (size_t i = 0; i < l.sliders.size(); ++i) {
    ui::Node& node = option.AddChild(kSliderRows[i].name);
    l.sliders[i] = &node.Add<ui::Slider>();
    l.sliders[i]->maxValue = 1;
    l.sliderLabels[i] = &ui::AddText(node, "label");
  }
  // Stays hidden until Awake knows from the account type whether a password can be changed.
  l.passwordGroup = &Hidden(option.AddChild("passwordGroup"));
  ui::Node& password = *l.passwordGroup;
  l.changePasswordToggleLabel = &ui::AddText(password, "changePasswordToggleLabel");
  l.btnChangePassword = &ui::AddCaptionButton(password, "btnChangePassword", "changePasswordToggle", "setting_switch");
  l.changePasswordToggle = ui::Caption(l.btnChangePassword);
  l.changePasswordSwitchHandle = &Hidden(ui::AddImage(password, "changePasswordSwitchHandle", "setting_switch_handle").GetNode());
  l.popUpChangePassword = &Hidden(ui::AddImage(password, "popUpChangePassword", "popup_change_password").GetNode());
  ui::Node& form = *l.popUpChangePassword;
  l.txtChangePasswordTitle = &ui::AddText(form, "txtChangePasswordTitle");
  l.txtLabelCurrentPassword = &ui::AddText(form, "txtLabelCurrentPassword");
  l.txtOldPassword = &ui::AddInput(form, "txtOldPassword", ui::ContentType::Password);
  l.txtLabelNewPassword = &ui::AddText(form, "txtLabelNewPassword");
  l.txtNewPassword = &ui::AddInput(form, "txtNewPassword", ui::ContentType::Password);
  l.txtLabelConfirmNewPassowrd = &ui::AddText(form, "txtLabelConfirmNewPassowrd");
  l.txtConfirmNewPassword = &ui::AddInput(form, "txtConfirmNewPassword", ui::ContentType::Password);
  l.btnSaveChangePassword = &ui::AddCaptionButton(form, "btnSaveChangePassword", "txtSaveChangePassword", "button_ok");
  l.txtSaveChangePassword = ui::Caption(l.btnSaveChangePassword);
  // Disabled until WatchPasswordFields finds text in all three fields.
  l.btnSaveChangePassword->interactable = false;
  l.btnCloseChangePassword = &ui::AddButton(form, "btnCloseChangePassword", "button_close");
  l.btnLogout = &ui::AddCaptionButton(option, "btnLogout", "txtLogout", "setting_btn_logout");
  l.btnExitText = &ui::AddText(option, "btnExitText");
  l.btnCancelText = &ui::AddText(option, "btnCancelText");

  l.ListInfo = &Hidden(root.AddChild("ListInfo"));
  for (size_t i = 0; i < l.gameButtons.size(); ++i)
    l.gameButtons[i] = &ui::AddCaptionButton(*l.ListInfo, kGameRows[i].button, kGameRows[i].caption);
  l.gameInfo = &ui::AddText(*l.ListInfo, "gameInfo");

  l.ListCS = &Hidden(root.AddChild("ListCS"));
  ui::Node& cs = *l.ListCS;
  for (size_t i = 0; i < l.csButtons.size(); ++i)
    l.csButtons[i] = &ui::AddCaptionButton(cs, kCsRows[i].button, kCsRows[i].caption);
  // The one page of this tab that isn't created hidden, since contact is the page the tab opens
  // on.
  l.contactUsObject = &cs.AddChild("contactUsObject");
  l.contactUsDesc = &ui::AddText(*l.contactUsObject, "contactUsDesc");
  l.btnEmail = &ui::AddButton(*l.contactUsObject, "btnEmail", "setting_email");
  l.btnWebsite = &ui::AddButton(*l.contactUsObject, "btnWebsite", "setting_website");
  l.btnSocialPage = &ui::AddButton(*l.contactUsObject, "btnSocialPage", "setting_social_page");
  l.btnPhotoNetwork = &ui::AddButton(*l.contactUsObject, "btnPhotoNetwork", "setting_photo_network");
  l.termConditionObject = &Hidden(cs.AddChild("termConditionObject"));
  l.termsScroll = &Hidden(cs.AddChild("termsScroll"));
  l.txtZarn = &ui::AddText(*l.termsScroll, "txtZarn");
  l.feedbackObject = &Hidden(cs.AddChild("feedbackObject"));
  ui::Node& feedback = *l.feedbackObject;
  l.feedbackDescriptionLabel = &ui::AddText(feedback, "feedbackDescriptionLabel");
  l.inputFeedBackText = &ui::AddInput(feedback, "inputFeedBackText");
  l.starLabel = &ui::AddText(feedback, "starLabel");
  // The names count from 1 ("star1", "star2"), as the rating does: button i reports i + 1 to
  // onStar. The full stars are separate images under starPosition.
  for (size_t i = 0; i < l.starButtons.size(); ++i)
    l.starButtons[i] = &ui::AddButton(feedback, "star" + std::to_string(i + 1), "star_empty");
  l.starPosition = &feedback.AddChild("starPosition");
  l.btnSendFeedback = &ui::AddButton(feedback, "btnSendFeedback");
  // This page and lobbyAPKVersion share the version button; onBtnCsTermsClick shows one or the
  // other.
  l.updateVersion = &Hidden(cs.AddChild("updateVersion"));
  l.updateVersionDescription = &ui::AddText(*l.updateVersion, "updateVersionDescription");
  l.btnUpdateVersion = &ui::AddCaptionButton(*l.updateVersion, "btnUpdateVersion", "btnUpdateVersionText", "button_ok");
  l.lobbyAPKVersion = &Hidden(cs.AddChild("lobbyAPKVersion"));
  l.lobbyVersionTxt = &ui::AddText(*l.lobbyAPKVersion, "lobbyVersionTxt");
  l.apkVersionTxt = &ui::AddText(*l.lobbyAPKVersion, "apkVersionTxt");
  ApplySettingLayout(root);
}

void ZarnPanelSetting::Awake() {
  // Has to come first, because everything below writes to nodes it creates.
  BuildLayout();
  // Set up here: the panel starts hidden, so it has no Start until it opens.
  AssignText();
  aboutZarngame();
  layout.ListOption->SetActive(true);
  layout.txtIdSetting->text = "ID : " + std::to_string(ZarnUserData::userId);
  // loopingStars only draws, so the rating is set beside it with the same number. onStar would do
  // both, but here there are no earlier stars to remove.
  loopingStars(3);
  starValue = 3;
  auto& prefs = Services::Prefs();
  // The handles are put in place directly, without a slide: a stored 1 gives kSwitchOn, another
  // value kSwitchOff.
  for (size_t i = 0; i < layout.switches.size(); ++i)
    layout.switches[i].handle->rect.position = {prefs.GetInt(SettingKeys::kSwitches[i]) == 1 ? kSwitchOn : kSwitchOff,
                                                0};
  BindButtons();
  // The form depends on the user type and on the two flags for outside sign-in.
  layout.passwordGroup->SetActive(OffersPasswordForm(ZarnUserData::userType, prefs.GetInt(SettingKeys::isFacebookUser),
                                                     prefs.GetInt(SettingKeys::isGoogleUser)));
  // Marks the contact button as chosen by hand, as no click has gone through onBtnCsTermsClick
  // yet.
  ui::Caption(layout.csButtons[0])->color = kBlack;
  layout.contactUsObject->SetActive(true);
  GetNode().SetActive(false);
}

void ZarnPanelSetting::BindButtons() {
  // Each handler is added with the panel's life token. The lambdas copy the loop index or tab
  // name, because a reference to a loop variable would dangle once this method returns.
  Layout& l = layout;
  const auto token = LifeToken();
  // These tab names are the ones onSliderSlide and gameDetailInfo compare with; gameDetailInfo
  // shows no list for a name it doesn't know.
  const std::pair<ui::Button*, const char*> tabs[] = {{l.optionBtn, "option"}, {l.infoBtn, "info"}, {l.CsTermsBtn, "csTerms"}};
  for (const auto& [button, tab] : tabs)
    button->onClick.Add(token, [this, tab = std::string(tab)] {
      // A click on the open tab does nothing, which keeps the chosen game or page as it is.
      if (detailInfo == tab) return;
      // Two slides at once would both write the handle's position. The stopped one leaves its last
      // place in currentHandlePos, so the next slide goes on from there.
      StopStep(sliderSwipeAnimation);
      onSliderSlide(tab);
      // Coming from another tab leads back to the contact page, not to the page last read.
      if (tab == "csTerms") onBtnCsTermsClick("contactUs");
    });
  l.btnCloseSetting->onClick.Add(token, [this] { Close(); });
  l.btnLogout->onClick.Add(token, [this] { onLogout(); });
  for (size_t i = 0; i < l.switches.size(); ++i) l.switches[i].button->onClick.Add(token, [this, i] { onSwitchChanged(i); });
  l.btnChangePassword->onClick.Add(token, [this] { OpenPasswordForm(); });
  l.btnCloseChangePassword->onClick.Add(token, [this] { ClosePasswordForm(); });
  l.btnSaveChangePassword->onClick.Add(token, [this] { onSaveChangePassword(); });
  for (size_t i = 0; i < l.gameButtons.size(); ++i) l.gameButtons[i]->onClick.Add(token, [this, i] { onGameInfoButton(i); });
  for (size_t i = 0; i < l.csButtons.size(); ++i)
    l.csButtons[i]->onClick.Add(token, [this, i] { onBtnCsTermsClick(kCsRows[i].subTab); });
  // The address is read at the click, not when the handler is bound. Without one, the click is
  // logged as an error and opens nothing.
  l.btnEmail->onClick.Add(token, [] {
    const std::string address = Services::Prefs().GetString(kSupportMailSetting);
    if (address.empty())
      return Log::Error(kZarnPanelSettingTitle, std::string("no support address in setting ") + kSupportMailSetting);
    Services::GetDevice().OpenUrl(SupportMailLink(address));
  });
  l.btnWebsite->onClick.Add(token, [this] { OpenSetting(foundation::ZarnUILogin::kWebAddressSetting, "web site"); });
  l.btnSocialPage->onClick.Add(token, [this] {
    // With the social app installed its own link is used, otherwise the web page; each has a
    // setting of its own.
    if (Services::GetDevice().IsAppInstalled(kSocialAppPackage))
      OpenSetting(kSocialPageAppLinkSetting, "social page app link");
    else
      OpenSetting(kSocialPageUrlSetting, "social page");
  });
  l.btnPhotoNetwork->onClick.Add(token, [this] { OpenSetting(kPhotoNetworkUrlSetting, "photo network page"); });
  l.btnSendFeedback->onClick.Add(token, [this] { onSendFeedback(); });
  for (size_t i = 0; i < l.starButtons.size(); ++i)
    l.starButtons[i]->onClick.Add(token, [this, i] { onStar(static_cast<int>(i) + 1); });
  // The market scheme opens the Android store on the page of the given application id.
  l.btnUpdateVersion->onClick.Add(
      token, [] { Services::GetDevice().OpenUrl("market://details?id=" + Services::GetDevice().ProductName()); });
  l.dropdownLanguage->onValueChanged.Add(token, [this](int entry) { onLanguage(entry); });
  for (size_t i = 0; i < l.sliders.size(); ++i)
    l.sliders[i]->onValueChanged.Add(token, [i](float value) {
      // The slider's top is 1, so rounding makes the logged value a plain off or on: 0.4 is logged
      // as 0 and 0.5 as 1.
      Log::Info(kSliderRows[i].name, std::to_string(static_cast<int>(std::lround(value))));
    });
}

void ZarnPanelSetting::OpenSetting(const char* setting, const char* what) {
  // `what` is used only in the error line, which names the setting to fill in when the address is
  // empty.
  const std::string url = Services::Prefs().GetString(setting);
  if (url.empty())
    return Log::Error(kZarnPanelSettingTitle, std::string("no ") + what + " address in setting " + setting);
  Services::GetDevice().OpenUrl(url);
}

void ZarnPanelSetting::AssignText() {
  // Gathers label and key pairs first and fills them in one AssignTexts call. A new caption needs
  // just one more pair here or in its row table.
  const Layout& l = layout;
  std::vector<std::pair<ui::Text*, const char*>> entries = {
      {ui::Caption(l.optionBtn), "L_OPSI"}, {ui::Caption(l.infoBtn), "L_INFO"}, {ui::Caption(l.CsTermsBtn), "L_CS_TERM"}};
  for (size_t i = 0; i < l.switches.size(); ++i) entries.emplace_back(l.switches[i].label, kSwitchRows[i].labelKey);
  for (size_t i = 0; i < l.sliderLabels.size(); ++i) entries.emplace_back(l.sliderLabels[i], kSliderRows[i].labelKey);
  entries.emplace_back(l.languageText, "L_LANGUAGE");
  entries.emplace_back(l.changePasswordToggleLabel, "L_CHANGE_PASSWORD_TOGGLE_LABEL");
  entries.emplace_back(l.changePasswordToggle, "L_CHANGE_PASSWORD_TOGGLE");
  for (size_t i = 0; i < l.gameButtons.size(); ++i) entries.emplace_back(ui::Caption(l.gameButtons[i]), kGameRows[i].captionKey);
  for (size_t i = 0; i < l.csButtons.size(); ++i) entries.emplace_back(ui::Caption(l.csButtons[i]), kCsRows[i].captionKey);
  entries.insert(entries.end(), {{l.feedbackDescriptionLabel, "L_FEEDBACK_DESCRIPTION_LABEL"},
                                 {l.starLabel, "L_FEEDBACK_STAR_LABEL"},
                                 {ui::Caption(l.btnUpdateVersion), "L_BTN_UPDATE_VERSION"},
                                 {l.btnExitText, "L_EXIT"},
                                 {l.btnCancelText, "L_CANCEL"},
                                 {ui::Caption(l.btnLogout), "L_LOGOUT"},
                                 {l.txtChangePasswordTitle, "L_CHANGE_PASSWORD_TITLE"},
                                 {l.txtSaveChangePassword, "L_SAVE"},
                                 {l.txtLabelCurrentPassword, "L_CURRENT_PASSWORD_LABEL"},
                                 {l.txtLabelNewPassword, "L_NEW_PASSWORD_LABEL"},
                                 {l.txtLabelConfirmNewPassowrd, "L_CONFIRM_PASSWORD_LABEL"},
                                 {ui::Caption(l.btnChangeNow), "L_CHANGE_LANGUAGE_BUTON"}});
  // The version line is composed only when AssignTexts returns true. With lobby version 1.2 and
  // app version 3.4, its second line reads "( ... : Lobby 1.2, ... 3.4 )", the gaps being
  // dictionary texts.
  if (ZarnHelperFunction::AssignTexts(entries, kZarnPanelSettingTitle)) {
    const std::string lobbyVersion = Services::Prefs().GetString(SettingKeys::lobby_version);
    l.updateVersionDescription->text =
        ZarnHelperFunction::DictionaryTextOrKey("L_UPDATE_VERSION_DESCRIPTION", kZarnPanelSettingTitle) + "\n( " +
        ZarnHelperFunction::DictionaryTextOrKey("L_CURRENT_VERSION_DESCRIPTION", kZarnPanelSettingTitle) + " : Lobby " +
        lobbyVersion + ", " +
        ZarnHelperFunction::DictionaryTextOrKey("L_CURRENT_GAME_VERSION_DESCRIPTION", kZarnPanelSettingTitle) + " " +
        Services::GetDevice().AppVersion() + " )";
  }
  const bool id = SettingKeys::Indonesian();
  l.contactUsDesc->text = id ? "Silahkan hubungi kami melalui email, website atau social media. Kami akan memberikan "
                               "yang terbaik untuk menyelesaikan masalah anda."
                             : "Please contact us via email, website or social media. We will give our best to solve "
                               "your problem.";
  // The send button has no caption, so the language shows in its picture. Without a skin it keeps
  // the picture it has.
  if (with_.skin)
    l.btnSendFeedback->GetNode().Get<ui::Image>()->sprite =
        id ? with_.skin->settingBtnSendFeedbackID : with_.skin->settingBtnSendFeedbackEN;
}

// ---------------------------------------------------------------- opening and closing

void ZarnPanelSetting::onSceneActive() {
  // onSliderSlide stops no earlier slide, so one still under way is ended here. Its real position
  // is saved first, and the new slide starts where the handle stands.
  if (IsStepRunning(sliderSwipeAnimation)) {
    currentHandlePos = layout.newHandle->rect.position;
    StopStep(sliderSwipeAnimation);
  }
  GetNode().SetActive(true);
  ZarnHelperFunction::lastScene(GetNode().Name());
  onSliderSlide("option");
  FillLanguageDropdown();
}

void ZarnPanelSetting::onFromBackScene() {
  // Differs from onSceneActive in that it leaves lastScene alone and doesn't stop a slide.
  GetNode().SetActive(true);
  onSliderSlide("option");
  FillLanguageDropdown();
}

void ZarnPanelSetting::FillLanguageDropdown() {
  // The order of the options has to agree with the index EntryOfLanguage returns. They are filled
  // before SetValue so that the chosen entry exists.
  layout.dropdownLanguage->options = {"Indonesia", "English"};
  layout.dropdownLanguage->SetValue(EntryOfLanguage(SettingKeys::LanguageCode()));
}

void ZarnPanelSetting::Close() {
  // Counterpart of onSceneActive: the lastScene call made there is matched by removeLastScene
  // here.
  ZarnHelperFunction::buttonClicked = false;
  GetNode().SetActive(false);
  ZarnHelperFunction::removeLastScene();
}

void ZarnPanelSetting::escapeButtonHandler() {
  // One press deals with one layer, the topmost first: the confirmation popup, then the password
  // form, then the panel itself.
  if (with_.confirmation && with_.confirmation->IsOpen()) return cancelChangeLanguage();
  if (layout.popUpChangePassword->ActiveSelf()) {
    layout.popUpChangePassword->SetActive(false);
    layout.changePasswordSwitchHandle->SetActive(false);
    return;
  }
  Close();
}

void ZarnPanelSetting::clearReference() {
  // The skin is told to let go while its pointer is still at hand; then all collaborators are
  // reset. This is why the methods here test the members of with_ before using them.
  if (with_.skin) with_.skin->DeleteReference();
  with_ = {};
}

// ---------------------------------------------------------------- tabs

void ZarnPanelSetting::onSliderSlide(const std::string& tab) {
  // Set before the step starts, because handleHandler reads detailInfo to choose the list. Only x
  // changes on the way; y is kept from the current position.
  detailInfo = tab;
  const float x = tab == "info" ? handleInfoPosition : tab == "csTerms" ? handleCsTermsPosition : handleOptionPosition;
  const ui::Vec2 a = currentHandlePos;
  sliderSwipeAnimation = StartStep(handleHandler(a, {x, a.y}));
}

platform::Step ZarnPanelSetting::handleHandler(ui::Vec2 a, ui::Vec2 b) {
  // The list changes at the start of the slide, so the content doesn't wait for the handle to
  // arrive.
  gameDetailInfo(detailInfo);
  float t = 0;
  for (;;) {
    // t is the share of the way covered. If `seconds` were 0.25, a frame of 0.05 s would add 0.2.
    // While game time stands still, t doesn't grow and the slide waits.
    t += static_cast<float>(GetRuntime().GetClock().DeltaTime()) / seconds;
    if (t > 1) break;
    layout.newHandle->rect.position = TabHandleAt(a, b, t);
    // Kept up to date each frame so that a slide stopped halfway can be continued from its true
    // place.
    currentHandlePos = layout.newHandle->rect.position;
    co_await platform::NextFrame();
  }
  // The loop ends when t passes 1, without drawing that frame, so the exact end position is set
  // here.
  layout.newHandle->rect.position = b;
  currentHandlePos = b;
}

void ZarnPanelSetting::gameDetailInfo(const std::string& tab) {
  // Hiding all three first means at most one list is visible, whichever tab was open before.
  for (ui::Node* list : {layout.ListOption, layout.ListInfo, layout.ListCS}) list->SetActive(false);
  if (tab == "option") {
    layout.ListOption->SetActive(true);
  } else if (tab == "info") {
    // Forgets the chosen game, so the first click after coming back selects a game instead of
    // switching it off.
    onClickBtnInfoNameClicked = false;
    onClickBtnInfoName.clear();
    layout.ListInfo->SetActive(true);
    aboutZarngame();
  } else if (tab == "csTerms") {
    layout.ListCS->SetActive(true);
  }
}

// ---------------------------------------------------------------- switches

void ZarnPanelSetting::onSwitchChanged(size_t index) {
  const std::string_view key = SettingKeys::kSwitches[index];
  auto& prefs = Services::Prefs();
  // Any value other than 0 counts as on here, and the switch is then stored as 0 or 1.
  const bool wasOn = prefs.GetInt(key) != 0;
  prefs.SetInt(key, wasOn ? 0 : 1);
  Log::Info(std::string(key), wasOn ? "off" : "on");
  // Each switch has its own step, so several can slide at once while a quick second click replaces
  // only its own slide. The new slide starts from the full on or off position.
  StopStep(switchSteps_[index]);
  switchSteps_[index] = StartStep(
      switchSetting(layout.switches[index].handle, wasOn ? kSwitchOn : kSwitchOff, wasOn ? kSwitchOff : kSwitchOn));
  // By now the new value is stored and shown; only the sound controller's check is left out. The
  // checks come after SetInt so that they can find the new value.
  if (!with_.sound) return;
  if (key == SettingKeys::fx) with_.sound->checkFxSoundIsActive();
  if (key == SettingKeys::music) with_.sound->checkBacksoundIsActive();
}

platform::Step ZarnPanelSetting::switchSetting(ui::Node* handle, float a, float b) {
  // The frame time is taken once and gives a fixed share per frame. With speed 400, a distance of
  // 40 and a frame of 0.02 s, each frame covers 400 / 40 * 0.02 = 0.2 of the way.
  const float step = kSwitchSpeed / std::abs(a - b) * static_cast<float>(GetRuntime().GetClock().DeltaTime());
  float t = 0;
  // A frame without time (game time stopped) would leave the handle halfway for ever.
  while (step > 0 && t <= 1) {
    t += step;
    // The last addition can take t past 1, for example to 1.2; the cap keeps the handle from
    // running beyond b.
    handle->rect.position = {a + (b - a) * std::min(t, 1.f), 0};
    co_await platform::NextFrame();
  }
  // Also reached when the loop never ran, so the handle lands on b even with game time stopped.
  handle->rect.position = {b, 0};
}

// ---------------------------------------------------------------- info tab

void ZarnPanelSetting::aboutZarngame() {
  // Puts the info tab back to its neutral state, with no game highlighted, and shows the general
  // text once the downloads are in. Awake and each opening of the tab come through here.
  for (size_t i = 0; i < layout.gameButtons.size(); ++i) {
    if (with_.skin) layout.gameButtons[i]->GetNode().Get<ui::Image>()->sprite = with_.skin->settingBtnInfoCSTermDefault;
    ui::Caption(layout.gameButtons[i])->color = kWhite;
  }
  // Leaves one wait at a time, however often the tab is opened before the downloads finish.
  StopStep(aboutWait_);
  aboutWait_ = StartStep(WaitForAboutTexts());
}

platform::Step ZarnPanelSetting::WaitForAboutTexts() {
  // Waits for all four text downloads, though ShowAbout itself reads just the general text.
  co_await platform::WaitUntil([] {
    return GlobalVariable::isDoneDownloadAbout && GlobalVariable::isDoneDownloadlistInfoGameID &&
           GlobalVariable::isDoneDownloadlistInfoGameEN && GlobalVariable::isDoneDownloadTermOfService;
  });
  ShowAbout();
}

void ZarnPanelSetting::ShowAbout() {
  if (auto text = InLanguage(GlobalVariable::aboutZarngame, SettingKeys::Indonesian() ? "id" : "en"))
    layout.gameInfo->text = *text;
}

void ZarnPanelSetting::onGameInfoButton(size_t index) {
  // The buttons work as toggles. A first click on "tpkBtn" turns the flag on and shows its text; a
  // second turns it off and brings back the general text. A click on "bgtBtn" instead resets the
  // flag first, so it ends up on.
  const GameRow& game = kGameRows[index];
  if (onClickBtnInfoName != game.name) onClickBtnInfoNameClicked = false;
  onClickBtnInfoName = game.name;
  onClickBtnInfoNameClicked = !onClickBtnInfoNameClicked;
  for (ui::Button* button : layout.gameButtons) {
    if (with_.skin) button->GetNode().Get<ui::Image>()->sprite = with_.skin->settingBtnInfoCSTermDefault;
    ui::Caption(button)->color = kWhite;
  }
  if (!onClickBtnInfoNameClicked) return ShowAbout();
  // Brings the text back to its starting height, since the one before may have been moved.
  layout.gameInfo->GetNode().rect.position.y = 0;
  if (with_.skin) layout.gameButtons[index]->GetNode().Get<ui::Image>()->sprite = with_.skin->settingBtnInfoCSTermClicked;
  ui::Caption(layout.gameButtons[index])->color = kBlack;
  const bool id = SettingKeys::Indonesian();
  // "TPK" becomes "TPK_id" or "TPK_en", and the same language flag picks the table, so key and
  // table always agree.
  const std::string key = std::string(game.code) + (id ? "_id" : "_en");
  if (auto text = InLanguage(id ? GlobalVariable::listInfoGameID : GlobalVariable::listInfoGameEN, key))
    layout.gameInfo->text = *text;
}

// ---------------------------------------------------------------- contact, terms, feedback, version

void ZarnPanelSetting::onBtnCsTermsClick(const std::string& subTab) {
  Layout& l = layout;
  onClickBtnCsTermsName = subTab;
  // Every page is hidden and every button reset first, so a name that matches no row leaves the
  // tab without a page or a highlight.
  for (ui::Node* page : {l.contactUsObject, l.termConditionObject, l.feedbackObject, l.termsScroll, l.updateVersion,
                         l.lobbyAPKVersion})
    page->SetActive(false);
  for (ui::Button* button : l.csButtons) {
    if (with_.skin) button->GetNode().Get<ui::Image>()->sprite = with_.skin->settingBtnInfoCSTermDefault;
    ui::Caption(button)->color = kWhite;
  }
  for (size_t i = 0; i < l.csButtons.size(); ++i) {
    if (subTab != kCsRows[i].subTab) continue;
    if (with_.skin) l.csButtons[i]->GetNode().Get<ui::Image>()->sprite = with_.skin->settingBtnInfoCSTermClicked;
    ui::Caption(l.csButtons[i])->color = kBlack;
  }
  if (subTab == "contactUs") {
    l.contactUsObject->SetActive(true);
  } else if (subTab == "termAndCondition") {
    l.termsScroll->SetActive(true);
    // Read at each opening, so the text follows the language set at that moment.
    if (auto text = InLanguage(GlobalVariable::termOfService, SettingKeys::Indonesian() ? "id" : "en"))
      l.txtZarn->text = *text;
  } else if (subTab == "criticsAndSuggest") {
    l.feedbackObject->SetActive(true);
  } else if (subTab == "version") {
    // Status 1 means an update is offered, and the update page replaces the two version lines;
    // they are filled in only when shown.
    const bool offered = ZarnUserData::CurrenVersionStatus == 1;
    l.updateVersion->SetActive(offered);
    l.lobbyAPKVersion->SetActive(!offered);
    if (offered) return;
    // The button's translated caption doubles as the word in both lines: with the caption
    // "Version" and lobby version 1.2 the first reads "Lobby Version: 1.2".
    const std::string& caption = ui::Caption(l.csButtons[3])->text;
    l.lobbyVersionTxt->text = "Lobby " + caption + ": " + Services::Prefs().GetString(SettingKeys::lobby_version);
    l.apkVersionTxt->text = "Game " + caption + ": " + Services::GetDevice().AppVersion();
  }
}

void ZarnPanelSetting::loopingStars(int n) {
  // Adds stars without removing any, so a caller that changes the rating must clear starPosition
  // first, as onStar does.
  for (int i = 0; i < n; ++i)
    ui::AddImage(*layout.starPosition, "star", "star_full").GetNode().rect.position = StarPosition(i);
}

void ZarnPanelSetting::onStar(int k) {
  // The row is rebuilt rather than adjusted: going from 3 to 4 destroys three images and adds
  // four.
  starValue = k;
  for (const auto& star : layout.starPosition->Children()) star->Destroy();
  loopingStars(k);
}

void ZarnPanelSetting::onSendFeedback() {
  // Sends 3 as the rating if no star was clicked. The form isn't cleared here but when the reply
  // comes, so the text stays if none arrives.
  const platform::OrderedJson body = {{"msg", layout.inputFeedBackText->GetText()}, {"rating", starValue}};
  EmitOnLobbySocket("report_feedback", body);
}

void ZarnPanelSetting::onFeedbackResponse(const SocketIOEvent& e) {
  // Without a readable code the form keeps its content. Any readable code, whatever its meaning,
  // shows its notice and puts the form back to no text and three stars.
  const auto response = json::GetInt32(e.data, "response");
  if (!response) return Log::Error("SocketIO ON FEEDBACK RESPONSE] ", "no readable \"response\"; dropped");
  Notice(1, FeedbackReplyText(*response));
  layout.inputFeedBackText->SetText("");
  onStar(3);
}

// ---------------------------------------------------------------- change password

void ZarnPanelSetting::OpenPasswordForm() {
  layout.changePasswordSwitchHandle->SetActive(true);
  layout.popUpChangePassword->SetActive(true);
  // Emptied at each opening so that passwords typed earlier don't come back.
  for (ui::InputField* field : {layout.txtOldPassword, layout.txtNewPassword, layout.txtConfirmNewPassword})
    field->SetText("");
  // Escape and a successful change hide the form without ending the watch, so an earlier one may
  // still be running.
  StopStep(passwordWatch_);
  passwordWatch_ = StartStep(WatchPasswordFields());
}

platform::Step ZarnPanelSetting::WatchPasswordFields() {
  // Looks at the fields once per frame and has no end of its own; it runs until its step is
  // stopped.
  for (;;) {
    const bool filled = !layout.txtOldPassword->GetText().empty() && !layout.txtNewPassword->GetText().empty() &&
                        !layout.txtConfirmNewPassword->GetText().empty();
    layout.btnSaveChangePassword->interactable = filled;
    layout.btnSaveChangePassword->GetNode().Get<ui::Image>()->raycastTarget = filled;
    co_await platform::NextFrame();
  }
}

void ZarnPanelSetting::ClosePasswordForm() {
  // The watch has to end here, or with all fields filled it would enable the save button again on
  // the next frame.
  StopStep(passwordWatch_);
  layout.popUpChangePassword->SetActive(false);
  layout.changePasswordSwitchHandle->SetActive(false);
  layout.btnSaveChangePassword->interactable = false;
}

void ZarnPanelSetting::onSaveChangePassword() {
  const std::string& oldPassword = layout.txtOldPassword->GetText();
  const std::string& newPassword = layout.txtNewPassword->GetText();
  // Problems that can be seen locally are shown as a notice, and nothing is sent.
  if (auto problem = PasswordFormProblem(oldPassword, newPassword, layout.txtConfirmNewPassword->GetText()))
    return Notice(1, *problem);
  // The body carries both passwords: only the event's name is logged.
  EmitOnLobbySocket("change_password", platform::OrderedJson{{"oldPassword", oldPassword}, {"newPassword", newPassword}},
                    LogBody::No);
  // The loading display stays until onChangePasswordOk or onChangePasswordFail takes it down.
  if (with_.loading) with_.loading->StartLoading();
}

void ZarnPanelSetting::onChangePasswordOk() {
  if (with_.loading) with_.loading->StopLoading();
  Notice(2, "L_SUCCESSFULLY_CHANGE_PASSWORD");
  layout.popUpChangePassword->SetActive(false);
  layout.changePasswordSwitchHandle->SetActive(false);
}

void ZarnPanelSetting::onChangePasswordFail(const SocketIOEvent& e) {
  Log::Info("Socket IO On Password Change Fail", Log::Dump(e.data));
  // Done before the code is read, so that an unreadable reply can't leave the loading display up.
  // The form stays open for another try.
  if (with_.loading) with_.loading->StopLoading();
  const auto code = json::GetInt32(e.data, "errCode");
  if (!code) return Log::Error("Socket IO On Password Change Fail", "no readable \"errCode\"; dropped");
  // A code for which PasswordFailText has no text gives no notice.
  if (auto text = PasswordFailText(*code)) Notice(2, *text);
}

// ---------------------------------------------------------------- logout

void ZarnPanelSetting::onLogout() {
  if (!with_.confirmation) return Log::Error(kZarnPanelSettingTitle, "no confirmation popup for the logout");
  // The question is the dictionary text, the user name and " ?" joined without a space before the
  // name, so any space there has to come from the dictionary text. Only the exit button has an
  // action.
  with_.confirmation->openPopup(
      foundation::PopupConfirmation::kConfirmCancel,
      ZarnHelperFunction::DictionaryTextOrKey("L_ARE_YOU_SURE_WANT_TO_EXIT", kZarnPanelSettingTitle) +
          ZarnUserData::username + " ?",
      ZarnHelperFunction::DictionaryTextOrKey("L_EXIT_BTN", kZarnPanelSettingTitle), Guard([this] { btnExitGame(); }),
      ZarnHelperFunction::DictionaryTextOrKey("L_CANCEL_EXIT_BTN", kZarnPanelSettingTitle));
}

void ZarnPanelSetting::btnExitGame() {
  // The popup is closed and the lobby logged out before the scene changes. Without a GlobalLobby
  // the login scene is still loaded.
  if (with_.confirmation) with_.confirmation->operate(false);
  Log::Info("Socket IO On Logout", "Logout");
  if (with_.globalLobby) with_.globalLobby->LogoutAction();
  GetRuntime().LoadScene("LoginScene");
}

void ZarnPanelSetting::Notice(float duration, const std::string& key) {
  // `key` is a dictionary key, not finished text. Without a notice popup the message is dropped
  // silently.
  if (with_.notices)
    with_.notices->ShowPopUpNotif(duration,
                                  ZarnHelperFunction::DictionaryTextOrKey(key.c_str(), kZarnPanelSettingTitle));
}

}  // namespace lobby
