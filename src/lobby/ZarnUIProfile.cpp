/*
 * Builds and runs the profile screen: account data, per-game results, renaming, logout and the
 * shortcuts to the shop. Awake creates the nodes that the other methods dereference, Start fills
 * and binds them, and onSceneActive shows the screen in its default state. The selected game and
 * tab are kept in isGame and detailInfo, and gameDetailInfo draws the content from that pair.
 * currentHandlePos carries the tab slider from one animation to the next. Open popups are stacked
 * by name in popUpList, with popups_ mapping the names to nodes.
 */
#include "lobby/ZarnUIProfile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <utility>

#include "foundation/GameCodes.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ProfileStatistics.h"
#include "lobby/ShopPort.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kZarnUIProfileTitle = "ZarnUIProfile";

// The achievement labels and counters of each game, in showing order.
struct ProfileAchievement {
  // Dictionary key of the caption, looked up in AssignText.
  const char* label;
  // Node name of the counter text; the caption node gets the same name with "Label" appended.
  const char* field;
  const char* key;
  // Points at the live counter, so the text is built from the current value each time the tab is
  // drawn.
  int* value;
};
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order also fixes the order of the label and value lists in the layout.
const std::vector<ProfileAchievement>& AchievementsOf(const std::string& game) {
  static const std::map<std::string, std::vector<ProfileAchievement>> table = {
      {"TPK",
       {{"L_ROYAL_FLUSH", "txtRoyalFlush", "tpk_royal_flush", &ZarnUserData::tpk_royal_flush},
        {"L_STRAIGHT_FLUSH", "txtStraightFlush", "tpk_straight_flush", &ZarnUserData::tpk_straight_flush},
        {"L_FOUR_OF_A_KIND", "txtFourOfaKind", "tpk_four_kind", &ZarnUserData::tpk_four_kind},
        {"L_FULL_HOUSE", "txtFullHouse", "tpk_fullhouse", &ZarnUserData::tpk_fullhouse}}},
      {"BGT",
       {{"L_DRAGON_CARD", "txtDragonCard", "bgt_dragon", &ZarnUserData::bgt_dragon},
        {"L_BOOM_CARD", "txtBoomCard", "bgt_boom", &ZarnUserData::bgt_boom}}},
      {"DMQ",
       {{"L_SIX_DEVIL", "txtSixDevil", "dmq_six", &ZarnUserData::dmq_six},
        {"L_TWIN_CARD", "txtTwinCard", "dmq_twin", &ZarnUserData::dmq_twin},
        {"L_SMALL_CARD", "txtSmallCard", "dmq_small", &ZarnUserData::dmq_small},
        {"L_BIG_CARD", "txtBigCard", "dmq_big", &ZarnUserData::dmq_big},
        {"L_DOUBLE", "txtDouble", "dmq_qq", &ZarnUserData::dmq_qq}}},
      {"DMS",
       {{"L_TRIPLE", "txtTriple", "dms_triple", &ZarnUserData::dms_triple},
        {"L_QUARTET", "txtQuartet", "dms_quartet", &ZarnUserData::dms_quartet},
        {"L_QUINTET", "txtQuintet", "dms_quintet", &ZarnUserData::dms_quintet}}},
  };
  // Throws std::out_of_range for a code that is not in the table. PlayedOf and ArrowOf differ
  // here: they treat an unknown code as TPK.
  return table.at(game);
}

// A game's played, won and biggest win.
struct Played {
  int played;
  int won;
  platform::Decimal bigWin;
};
// Returns a copy of the counters as they are now, so the result does not follow later changes.
Played PlayedOf(const std::string& game) {
  if (game == "BGT") return {ZarnUserData::bgt_round, ZarnUserData::bgt_win, ZarnUserData::bgt_big_win};
  if (game == "DMQ") return {ZarnUserData::dmq_round, ZarnUserData::dmq_win, ZarnUserData::dmq_big_win};
  if (game == "DMS") return {ZarnUserData::dms_round, ZarnUserData::dms_win, ZarnUserData::dms_big_win};
  return {ZarnUserData::tpk_round, ZarnUserData::tpk_win, ZarnUserData::tpk_big_win};
}

float ArrowOf(const std::string& game) {
  if (game == "BGT") return ZarnUIProfile::kArrowBGT;
  if (game == "DMQ") return ZarnUIProfile::kArrowDMQ;
  if (game == "DMS") return ZarnUIProfile::kArrowDMS;
  return ZarnUIProfile::kArrowTPK;
}

// Every setting other than "ID_id" counts as English, including one that was never stored.
bool English() { return Services::Prefs().GetString(SettingKeys::lang_code) != "ID_id"; }

std::string Dictionary(std::string_view key) {
  return ZarnHelperFunction::DictionaryTextOrKey(key, kZarnUIProfileTitle);
}

}  // namespace

ZarnUIProfile::ZarnUIProfile(Collaborators collaborators) : with_(collaborators) {}

// ---------------------------------------------------------------- layout

void ZarnUIProfile::BuildLayout() {
  Layout& l = layout;
  l.screen = &ui::AddImage(GetNode(), "ProfilePanel", "profile_background").GetNode();
  ui::Node& s = *l.screen;
  l.btnBack = &ui::AddButton(s, "btnBack", "profile_btn_back");

  ui::Node& info = s.AddChild("info");
  l.btnAvatar = &ui::AddButton(info, "btnAvatar", "profile_avatar_fill");
  // Placed on the button's own node, so the picture moves and hides with the button.
  l.imgAvatar = &ui::AddImage(l.btnAvatar->GetNode(), "imgAvatar", "avatar_default");
  l.genderIcon = &ui::AddImage(info, "genderIcon", "profile_icon_male");
  l.txtUsername = &ui::AddText(info, "txtUsername");
  l.btnShowEditUsername = &ui::AddButton(info, "btnShowEditUsername", "profile_icon_edit");
  l.txtUserID = &ui::AddText(info, "txtUserID");
  l.txtChip = &ui::AddText(info, "txtChip");
  l.btnAddChip = &ui::AddButton(info, "btnAddChip", "profile_icon_plus");
  l.txtCoin = &ui::AddText(info, "txtCoin");
  l.btnAddCoin = &ui::AddButton(info, "btnAddCoin", "profile_icon_plus");
  l.txtPoint = &ui::AddText(info, "txtPoint");
  l.expBar = &ui::AddImage(info, "expBar", "profile_fill_percentage_bar");
  l.expText = &ui::AddText(info, "expText");
  l.totalPlayAllGames = &ui::AddText(info, "totalPlayAllGames");
  l.startedPlaying = &ui::AddText(info, "startedPlaying");
  l.btnMail = &ui::AddButton(info, "btnMail", "profile_icon_message");
  l.btnChangeAccount = &ui::AddButton(info, "btnChangeAccount", "profile_btn_logout");
  // Start shows this button again for userType 2.
  l.btnChangeAccount->GetNode().SetActive(false);
  l.btnLogout = &ui::AddButton(info, "btnLogout", "profile_btn_logout");

  ui::Node& games = s.AddChild("games");
  l.btnClickTpk = &ui::AddButton(games, "btnClickTpk");
  l.btnClickBgt = &ui::AddButton(games, "btnClickBgt");
  l.btnClickDmq = &ui::AddButton(games, "btnClickDmq");
  l.btnClickDms = &ui::AddButton(games, "btnClickDms");
  l.arrow = &ui::AddImage(games, "arrow", "profile_arrow").GetNode();

  ui::Node& tabs = s.AddChild("tabs");
  l.btnStatistic = &ui::AddCaptionButton(tabs, "btnStatistic", "statisticText");
  l.btnExperience = &ui::AddCaptionButton(tabs, "btnExperience", "experiencedText");
  l.btnAchievement = &ui::AddCaptionButton(tabs, "btnAchievement", "achievementText");
  l.statisticText = ui::Caption(l.btnStatistic);
  l.experiencedText = ui::Caption(l.btnExperience);
  l.achievementText = ui::Caption(l.btnAchievement);
  l.trophyText = &ui::AddText(tabs, "trophyText");
  l.newHandle = &ui::AddImage(tabs, "newHandle", "profile_slider_background").GetNode();
  l.handle = &ui::AddImage(*l.newHandle, "handle", "profile_slider_handle_tpk");
  // Puts the node where the first slide will start from; otherwise the handle would jump when that
  // slide begins.
  l.newHandle->rect.position = currentHandlePos;

  ui::Node& content = s.AddChild("content");
  l.statisticdObject = &content.AddChild("statisticdObject");
  l.winText = &ui::AddText(*l.statisticdObject, "winText");
  l.statisticWinRate = &ui::AddText(*l.statisticdObject, "statisticWinRate");
  l.bigWinText = &ui::AddText(*l.statisticdObject, "bigWinText");
  l.bigWin = &ui::AddText(*l.statisticdObject, "bigWin");
  l.experiencedObject = &content.AddChild("experiencedObject");
  l.totalPlayLabel = &ui::AddText(*l.experiencedObject, "totalPlayLabel");
  l.totalPlay = &ui::AddText(*l.experiencedObject, "totalPlay");
  l.totalWinLabel = &ui::AddText(*l.experiencedObject, "totalWinLabel");
  l.totalWin = &ui::AddText(*l.experiencedObject, "totalWin");
  // Builds one group per game, named after the code in lower case: "TPK" gives "tpkAchievement".
  // The maps themselves are keyed by the code as it stands, which is what isGame holds.
  for (const char* game : foundation::kGameCodes) {
    const std::string code = platform::AsciiLower(game);
    ui::Node& group = content.AddChild(code + "Achievement");
    l.achievements[game] = &group;
    for (const ProfileAchievement& a : AchievementsOf(game)) {
      // Labels and values are pushed in table order. AssignText and gameDetailInfo match them to
      // the table by index alone, so the lists must stay the same length and order.
      l.achievementLabels[game].push_back(&ui::AddText(group, std::string(a.field) + "Label"));
      l.achievementValues[game].push_back(&ui::AddText(group, a.field));
    }
  }

  l.popUpUsername = &ui::AddImage(s, "popUpUsername", "popup_username").GetNode();
  // The rename form names the account whose name it changes.
  l.txtUserID2 = &ui::AddText(*l.popUpUsername, "txtUserID2");
  l.fillUsername = &ui::AddInput(*l.popUpUsername, "fillUsername");
  l.txtrequiredValidation = &ui::AddText(*l.popUpUsername, "txtrequiredValidation");
  l.btnSaveUsername = &ui::AddCaptionButton(*l.popUpUsername, "btnSaveUsername", "txtSave", "button_ok");
  l.btnCancelUsername = &ui::AddCaptionButton(*l.popUpUsername, "btnCancelUsername", "txtCancel", "button_cancel");
  l.popUpUsername->SetActive(false);

  l.btnPopUpLogout = &ui::AddImage(s, "btnPopUpLogout", "popup_logout").GetNode();
  l.isUser = &ui::AddText(*l.btnPopUpLogout, "isUser");
  l.btnCloseLogout = &ui::AddButton(*l.btnPopUpLogout, "btnClose", "button_close");
  l.btnCancelLogout = &ui::AddButton(*l.btnPopUpLogout, "btnCancel", "button_cancel");
  l.btnLogoutConfirm = &ui::AddButton(*l.btnPopUpLogout, "btnLogoutConfirm", "button_ok");
  l.btnPopUpLogout->SetActive(false);

  BuildAvatarLayout();
  // Runs after the avatar nodes have been added, so the whole tree exists by then.
  ApplyProfileLayout(GetNode());
  // The screen stays hidden until onSceneActive or onFromBackScene shows it.
  l.screen->SetActive(false);
}

void ZarnUIProfile::Awake() {
  // Must come first, because AssignSprites dereferences the layout pointers set here.
  BuildLayout();
  AssignSprites();
}

// ---------------------------------------------------------------- set-up

void ZarnUIProfile::Start() {
  AssignText();
  layout.txtUsername->text = ZarnUserData::username;
  layout.txtUserID->text = layout.txtUserID2->text = std::to_string(ZarnUserData::userId);
  ShowBalances();
  BindButtons();
  // With a game already stored in profile_open nothing is chosen here; profileOpen selects it when
  // the screen is shown.
  if (Services::Prefs().GetString(SettingKeys::profile_open).empty()) onGameClick("TPK", kArrowTPK);
  if (ZarnUserData::userType == 2) {
    layout.btnChangeAccount->GetNode().SetActive(true);
    if (with_.globalLobby) with_.globalLobby->fadeInAnim(layout.btnChangeAccount->GetNode());
  }
}

// Replaces the sprites chosen in BuildLayout with those of the skin. Without a skin the built-in
// ones stay.
void ZarnUIProfile::AssignSprites() {
  foundation::InstantiateMainAsset* skin = with_.skin;
  if (!skin) return;
  // A sprite the skin does not have is skipped, so a partial skin keeps the built-in picture in
  // its place.
  auto set = [](ui::Image* image, const SpritePtr& sprite) {
    if (image && sprite) image->sprite = sprite;
  };
  auto setButton = [&](ui::Button* b, const SpritePtr& sprite) { set(b->GetNode().Get<ui::Image>(), sprite); };
  Layout& l = layout;
  set(l.screen->Get<ui::Image>(), skin->profileBackground);
  setButton(l.btnBack, skin->profileBtnBack);
  setButton(l.btnLogout, skin->profileBtnLogout);
  setButton(l.btnChangeAccount, skin->profileBtnLogout);
  set(l.arrow->Get<ui::Image>(), skin->profileArrow);
  set(l.expBar, skin->profileFillPercentageBar);
  set(l.newHandle->Get<ui::Image>(), skin->profileSliderBackground);
  setButton(l.btnMail, skin->profileIconMessage);
  setButton(l.btnShowEditUsername, skin->profileIconEdit);
  setButton(l.btnAddChip, skin->profileIconPlus);
  setButton(l.btnAddCoin, skin->profileIconPlus);
  setButton(l.btnAvatar, skin->profileFillAvatar);
  ShowGenderIcon(ZarnUserData::gender);
}

// Only the values 1 and 2 show the icon. Within that, 2 selects the female picture and anything
// else the male one, so a hidden icon still holds a valid sprite.
void ZarnUIProfile::ShowGenderIcon(int g) {
  ui::Image& icon = *layout.genderIcon;
  icon.GetNode().SetActive(g == 1 || g == 2);
  const SpritePtr sprite = !with_.skin ? nullptr : g == 2 ? with_.skin->profileIconFemale : with_.skin->profileIconMale;
  // Falls back to the built-in picture both when there is no skin and when the skin lacks this
  // sprite.
  if (sprite)
    icon.sprite = sprite;
  else
    icon.SetSprite(g == 2 ? "profile_icon_female" : "profile_icon_male");
}

void ZarnUIProfile::ShowBalances() {
  layout.txtChip->text = ZarnHelperFunction::convertChip(ZarnUserData::chip);
  layout.txtPoint->text = ZarnHelperFunction::convertChip(ZarnUserData::point);
  layout.txtCoin->text = ZarnHelperFunction::convertChip(ZarnUserData::gold);
}

// Fills the fixed texts in stages and stops at the first missing key, so the order of the stages
// decides which texts are still set. Texts that are not reached keep what they had.
void ZarnUIProfile::AssignText() {
  Layout& l = layout;
  std::vector<std::pair<ui::Text*, const char*>> entries = {
      {l.statisticText, "L_STATISTICS"},   {l.winText, "L_WINRATE"},
      {l.bigWinText, "L_BIG_WIN"},         {l.experiencedText, "L_EXPERIENCE"},
      {l.achievementText, "L_ACHIEVEMENT"}, {l.trophyText, "L_TROPHY"},
      {l.totalWinLabel, "L_TOTAL_WIN"},    {l.totalPlayLabel, "L_TOTAL_PLAY"}};
  for (const char* game : foundation::kGameCodes) {
    const auto& list = AchievementsOf(game);
    // Row i of the table belongs to label i of the same game, as BuildLayout created them.
    for (size_t i = 0; i < list.size(); ++i) entries.emplace_back(l.achievementLabels[game][i], list[i].label);
  }
  // A key missing from the language file ends the texts there; the rest of
  // the screen still works.
  if (!ZarnHelperFunction::AssignTexts(entries, kZarnUIProfileTitle)) return;
  // Four counts of up to 2^31 each: the sum needs 64 bits.
  const int64_t total = int64_t{ZarnUserData::tpk_round} + ZarnUserData::bgt_round + ZarnUserData::dmq_round +
                        ZarnUserData::dms_round;
  const auto played = ZarnHelperFunction::DictionaryText("L_GAME_PLAYED", kZarnUIProfileTitle);
  if (!played) return;
  l.totalPlayAllGames->text = *played + " : " + std::to_string(total);
  const auto started = ZarnHelperFunction::DictionaryText("L_STARTED_PLAYING", kZarnUIProfileTitle);
  if (!started) return;
  l.startedPlaying->text = *started + " : " + ZarnUserData::startedPlaying;
  const std::pair<ui::Text*, const char*> rest[] = {
      {ui::Caption(l.btnCancelPanelAvatar), "L_CANCEL"}, {ui::Caption(l.btnSaveAvatar), "L_SAVE"},
      {ui::Caption(l.btnCancelUsername), "L_CANCEL"},    {ui::Caption(l.btnSaveUsername), "L_SAVE"},
      {l.txtMale, "L_MEN"},                              {l.txtFemale, "L_WOMAN"}};
  if (!ZarnHelperFunction::AssignTexts(rest, kZarnUIProfileTitle)) return;
  // Nothing follows this one, so a missing hint costs only the placeholder.
  if (const auto hint = ZarnHelperFunction::DictionaryText("L_CHANGE_USERNAME_PLACEHOLDER", kZarnUIProfileTitle))
    l.fillUsername->placeholder = *hint;
}

// Meant to run once, from Start. The handlers are added without clearing earlier ones, so a second
// call would make a single cancel click pop two popups off the stack.
void ZarnUIProfile::BindButtons() {
  Layout& l = layout;
  l.btnStatistic->onClick.Add(LifeToken(), [this] { OnTab("statistic"); });
  l.btnExperience->onClick.Add(LifeToken(), [this] { OnTab("experience"); });
  l.btnAchievement->onClick.Add(LifeToken(), [this] { OnTab("achievement"); });
  l.btnBack->onClick.Add(LifeToken(), [this] { Close(); });
  const std::pair<ui::Button*, const char*> games[] = {
      {l.btnClickTpk, "TPK"}, {l.btnClickBgt, "BGT"}, {l.btnClickDmq, "DMQ"}, {l.btnClickDms, "DMS"}};
  for (const auto& [button, game] : games)
    button->onClick.Add(LifeToken(), [this, g = std::string(game)] { onGameClick(g, ArrowOf(g)); });

  // Opens the rename form only while a change is still allowed. Otherwise it explains why not,
  // with a separate text for userType 2.
  l.btnShowEditUsername->onClick.Add(LifeToken(), [this] {
    if (!ZarnUserData::isChangeUsernameAvailable) {
      ShowNotice(1, Dictionary(ZarnUserData::userType == 2 ? "L_CANNOT_CHANGE_USERNAME_GUEST" : "L_CANNOT_CHANGE_USERNAME"));
      return;
    }
    // The form starts with the name currently shown, so a small correction does not need retyping.
    layout.fillUsername->SetText(layout.txtUsername->text);
    popUpCheck(layout.popUpUsername);
  });
  l.btnSaveUsername->onClick.Add(LifeToken(), [this] { SaveUsername(); });
  // popUpCheck without an argument closes the topmost popup, which is the rename form while it is
  // the last one opened. The field is emptied so that abandoned input does not linger.
  l.btnCancelUsername->onClick.Add(LifeToken(), [this] {
    popUpCheck();
    layout.fillUsername->SetText("");
  });
  l.txtrequiredValidation->text = English() ? "*username can't be blank \n*contain character \n*4 character min"
                                            : "*username tidak boleh kosong \n*berisi karakter \n*minimal 4 karakter";

  l.btnChangeAccount->onClick.Add(LifeToken(), [this] { OpenLogout(); });
  l.btnLogout->onClick.Add(LifeToken(), [this] { OpenLogout(); });
  l.btnCloseLogout->onClick.Add(LifeToken(), [this] { popUpCheck(); });
  l.btnCancelLogout->onClick.Add(LifeToken(), [this] { popUpCheck(); });
  // The login scene is loaded even when there is no globalLobby to perform the logout action.
  l.btnLogoutConfirm->onClick.Add(LifeToken(), [this] {
    if (with_.globalLobby) with_.globalLobby->LogoutAction();
    GetRuntime().LoadScene("LoginScene");
  });

  l.btnMail->onClick.Add(LifeToken(), [this] {
    // The mail node is not created in BuildLayout, so the pointer may be null and the click then
    // does nothing.
    if (layout.mail) popUpCheck(layout.mail);
  });
  l.btnAddChip->onClick.Add(LifeToken(), [this] { ShopShortcut("item_gold"); });
  l.btnAddCoin->onClick.Add(LifeToken(), [this] { ShopShortcut("item_cash"); });
  BindAvatarButtons();
}

// ---------------------------------------------------------------- opening and closing

void ZarnUIProfile::StopSlide() {
  // When no slide is running, currentHandlePos already holds the resting position that Slide wrote
  // at its end.
  if (!IsStepRunning(sliderSwipeAnimation)) return;
  // Slide updates currentHandlePos only when it finishes. Saving the position before stopping lets
  // the next slide continue from there: a handle halfway between x = 0 and x = 100 resumes at 50
  // instead of jumping back to 0.
  currentHandlePos = layout.newHandle->rect.position;
  StopStep(sliderSwipeAnimation);
}

void ZarnUIProfile::onSceneActive() {
  // ResetDefault starts a new slide. One still running would write the same handle position in
  // every frame, so it has to end first.
  StopSlide();
  layout.screen->SetActive(true);
  // Adds the panel to the scene history; Close takes it off again with removeLastScene.
  ZarnHelperFunction::lastScene(PanelName());
  ResetDefault();
  // Comes after ResetDefault, which always selects TPK and would otherwise override the stored
  // game.
  profileOpen();
}

// Returning to the screen resets it as well, but adds no history entry and does not apply the
// stored game.
void ZarnUIProfile::onFromBackScene() {
  StopSlide();
  ResetDefault();
  layout.screen->SetActive(true);
}

// Callers stop a running slide before this, since SlideTo does not do so itself.
void ZarnUIProfile::ResetDefault() {
  // Set before onGameClick, which draws the content of whatever tab is named here.
  detailInfo = "statistic";
  layout.statisticdObject->SetActive(true);
  onGameClick("TPK", kArrowTPK);
  SlideTo("statistic");
  levelHandler();
}

// Compares the stored value with the known codes, so anything else leaves the default selection
// alone and never reaches the achievement table, which would throw.
void ZarnUIProfile::profileOpen() {
  const std::string open = Services::Prefs().GetString(SettingKeys::profile_open);
  for (const char* game : foundation::kGameCodes)
    if (open == game) onGameClick(open, ArrowOf(open));
}

void ZarnUIProfile::Close() {
  ZarnHelperFunction::buttonClicked = false;
  layout.screen->SetActive(false);
  ZarnHelperFunction::removeLastScene();
  // Forgets the stored game, so the next opening starts at TPK unless someone stores one again.
  Services::Prefs().SetString(SettingKeys::profile_open, "");
}

// Handles one back action by priority: a notice while something is loading, then the topmost open
// popup, and only then the screen itself.
void ZarnUIProfile::escapeButtonHandler() {
  // True means nothing is loading.
  if (with_.loading && !with_.loading->preventBackIfLoading()) {
    ShowNotice(1, Dictionary("L_PLEASE_WAIT"));
    return;
  }
  // A popup hidden by someone else without telling the stack has left it too.
  while (!popUpList.empty() && !(popups_[popUpList.back()] && popups_[popUpList.back()]->ActiveSelf()))
    popUpList.pop_back();
  // Stale names are gone by now, so this action has a visible effect. With A and B on the stack
  // and B hidden elsewhere, B was dropped above and A is closed here.
  if (!popUpList.empty()) {
    popUpCheck();
    return;
  }
  Close();
}

// Cuts the ties to other objects before the screen goes away. Later calls remain possible because
// the collaborators are tested for null before use.
void ZarnUIProfile::clearReference() {
  // Has to happen while with_ still holds the pointer.
  if (with_.skin) with_.skin->DeleteReference();
  ui::RemoveClickListeners(GetNode());
  with_ = {};
  layout.mail = nullptr;
  // popUpList may still contain names. Looking them up now yields null, which popUpCheck and
  // escapeButtonHandler both accept as a popup that is no longer open.
  popups_.clear();
}

// With a node it opens that popup and puts it on top of the stack; without one it closes the
// topmost.
void ZarnUIProfile::popUpCheck(ui::Node* popup) {
  if (popup) {
    popup->SetActive(true);
    if (with_.globalLobby) with_.globalLobby->fadeInAnim(*popup);
    // The stack stores names only, so this entry is what leads back to the node. Two popups
    // sharing a name would overwrite each other here.
    popups_[popup->Name()] = popup;
    popUpList.push_back(popup->Name());
    return;
  }
  // Closing with nothing open does nothing, so callers need not check first.
  if (popUpList.empty()) return;
  if (ui::Node* top = popups_[popUpList.back()]) top->SetActive(false);
  popUpList.pop_back();
}

// For a popup that was hidden without popUpCheck: removes its topmost stack entry and leaves the
// node untouched. A name that is not on the stack is ignored.
void ZarnUIProfile::popUpClosed(ui::Node& popup) {
  const auto at = std::find(popUpList.rbegin(), popUpList.rend(), popup.Name());
  // erase needs a forward iterator, and base() of a reverse iterator points one element further
  // on, hence the step with next. For A, B, A the search stops at the last A, index 2, and exactly
  // that one is removed.
  if (at != popUpList.rend()) popUpList.erase(std::next(at).base());
}

void ZarnUIProfile::ShowNotice(float duration, const std::string& text) {
  if (with_.notices) with_.notices->ShowPopUpNotif(duration, text);
}

// ---------------------------------------------------------------- games and tabs

void ZarnUIProfile::onGameClick(const std::string& game, float arrowX) {
  // Must be set before gameDetailInfo runs below, which reads it.
  isGame = game;
  layout.arrow->rect.position.x = arrowX;
  foundation::InstantiateMainAsset* skin = with_.skin;
  SpritePtr handleSprite;
  if (skin)
    handleSprite = game == "BGT"   ? skin->profileSliderHandleBGT
                   : game == "DMQ" ? skin->profileSliderHandleDMQ
                   : game == "DMS" ? skin->profileSliderHandleDMS
                                   : skin->profileSliderHandleTPK;
  // Stays null without a skin or without that sprite; the handle then keeps the picture it has.
  if (handleSprite) layout.handle->sprite = handleSprite;
  gameDetailInfo();
  const std::pair<ui::Button*, const char*> buttons[] = {
      {layout.btnClickTpk, "TPK"}, {layout.btnClickBgt, "BGT"}, {layout.btnClickDmq, "DMQ"}, {layout.btnClickDms, "DMS"}};
  for (const auto& [button, code] : buttons) {
    SpritePtr sprite;
    if (skin) {
      const bool chosen = game == code;
      // A std::string, so the comparisons below look at the characters; comparing code itself with
      // a literal would compare addresses.
      const std::string c = code;
      if (c == "TPK") sprite = chosen ? skin->profileBtnTPKClicked : skin->profileBtnTPKDefault;
      if (c == "BGT") sprite = chosen ? skin->profileBtnBGTClicked : skin->profileBtnBGTDefault;
      if (c == "DMQ") sprite = chosen ? skin->profileBtnDMQClicked : skin->profileBtnDMQDefault;
      if (c == "DMS") sprite = chosen ? skin->profileBtnDMSClicked : skin->profileBtnDMSDefault;
    }
    // Every button is set on each click, which also returns the previously chosen one to its
    // default picture.
    if (sprite) button->GetNode().Get<ui::Image>()->sprite = sprite;
  }
}

// Hides every content group and then shows the one that matches detailInfo for the selected game.
// Called on each change of game and at the start of each slide, so the figures are refreshed both
// times.
void ZarnUIProfile::gameDetailInfo() {
  Layout& l = layout;
  l.statisticdObject->SetActive(false);
  l.experiencedObject->SetActive(false);
  for (auto& [game, group] : l.achievements) group->SetActive(false);
  // Before the first selection there is nothing to show, and all groups stay hidden.
  if (isGame.empty()) return;
  const Played p = PlayedOf(isGame);
  if (detailInfo == "statistic") {
    l.statisticdObject->SetActive(true);
    // WinRate takes the wins first and the games played second.
    l.statisticWinRate->text = "(" + WinRate(p.won, p.played) + "%)";
    l.bigWin->text = ZarnHelperFunction::convertChip(p.bigWin);
  } else if (detailInfo == "experience") {
    l.experiencedObject->SetActive(true);
    l.totalPlay->text = std::to_string(p.played);
    l.totalWin->text = std::to_string(p.won);
  } else if (detailInfo == "achievement") {
    // isGame must be one of the known codes here: an unknown one has no group in the map.
    l.achievements[isGame]->SetActive(true);
    const auto& list = AchievementsOf(isGame);
    for (size_t i = 0; i < list.size(); ++i) l.achievementValues[isGame][i]->text = std::to_string(*list[i].value);
  }
}

void ZarnUIProfile::OnTab(const std::string& tab) {
  // A click on the current tab neither restarts the slide nor redraws the content.
  if (detailInfo == tab) return;
  StopSlide();
  SlideTo(tab);
}

// Any name other than the two tested below moves the handle to the statistics position.
void ZarnUIProfile::SlideTo(const std::string& tab) {
  // Set before the step starts, because Slide draws the content from it first.
  detailInfo = tab;
  const float x = tab == "experience"    ? handleExperiencePosition
                  : tab == "achievement" ? handleAchievementPosition
                                         : handleStatisticPosition;
  // Only x changes; the target keeps the current height. The step is remembered so that StopSlide
  // can end it.
  sliderSwipeAnimation = StartStep(Slide(currentHandlePos, {x, currentHandlePos.y}));
}

// Takes both points by value because it goes on after the caller has returned. The content
// switches at once, while the handle is still on its way.
platform::Step ZarnUIProfile::Slide(ui::Vec2 from, ui::Vec2 to) {
  gameDetailInfo();
  ui::Node& handle = *layout.newHandle;
  for (float t = 0; t < 1;) {
    // Progress is measured against the duration in seconds: with a duration of 0.5 and frames of
    // 0.1, t grows by 0.2 and the slide takes about five frames.
    t += static_cast<float>(GetRuntime().GetClock().DeltaTime()) / seconds;
    // Applying the curve twice makes the start and the end gentler and the middle faster. With the
    // usual 3t² - 2t³, t = 0.25 gives about 0.156 and then about 0.066, while t = 0.5 stays at
    // 0.5.
    const float s = ui::SmoothStep(0.f, 1.f, ui::SmoothStep(0.f, 1.f, t));
    handle.rect.position = {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s};
    co_await platform::NextFrame();
  }
  // The last step can carry t past 1, so the handle is set to the exact target.
  handle.rect.position = to;
  // Records the resting place as the start of the next slide.
  currentHandlePos = to;
}

void ZarnUIProfile::levelHandler() {
  layout.expBar->SetFill(
      ZarnHelperFunction::levelBarPercentage(ZarnUserData::experience, ZarnUserData::minExp, ZarnUserData::maxExp));
  layout.expText->text = "lvl. " + std::to_string(ZarnUserData::level) + " " + ZarnUserData::rank;
}

// ---------------------------------------------------------------- user name

void ZarnUIProfile::SaveUsername() {
  // Sends the request only; the shown name changes when onUsernameChanged handles the reply.
  const std::string name = layout.fillUsername->GetText();
  if (!name.empty() && UsernameLengthAllowed(name)) {
    platform::OrderedJson body;
    body["newUsername"] = name;
    body["usingItem"] = false;
    EmitOnLobbySocket("change_username", body);
  } else {
    ShowNotice(2.5f, Dictionary("L_EMPTY_FIELD_USERNAME"));
  }
  // The form closes and empties after a rejected name too, so the user has to open it again for
  // another try.
  popUpCheck();
  layout.fillUsername->SetText("");
}

// Applies the reply to a rename. A malformed reply is logged and dropped without changing the
// account data or showing a notice.
void ZarnUIProfile::onUsernameChanged(const SocketIOEvent& e) {
  Log::Info(kZarnUIProfileTitle, "change_username: " + Log::Dump(e.data));
  const platform::Json* isError = e.data.is_object() && e.data.contains("isError") ? &e.data["isError"] : nullptr;
  // isError is read as a boolean further down, so its type is settled first.
  if (!isError || !isError->is_boolean()) {
    Log::Error("SocketIO ON USERNAME CHANGED", "the reply has no boolean \"isError\"; dropped");
    return;
  }
  if (!isError->get<bool>()) {
    const auto username = platform::json::GetString(e.data, "username");
    if (!username) {
      Log::Error("SocketIO ON USERNAME CHANGED", "the reply has no \"username\"; dropped");
      return;
    }
    ShowNotice(1, Dictionary("L_SUCCESS_CHANGE_USERNAME"));
    // The name comes from the reply, not from the form, so the stored and the shown name both
    // match what the server reports.
    ZarnUserData::username = *username;
    layout.txtUsername->text = *username;
    // From here on the edit button shows the refusal notice instead of the form.
    ZarnUserData::isChangeUsernameAvailable = false;
    if (with_.globalLobby) with_.globalLobby->setUsernameLimit();
    return;
  }
  // An error without a readable code gets the sentence for unknown codes.
  const int code = platform::json::GetInt32(e.data, "errCode").value_or(0);
  const UsernameNotice notice = UsernameChangeNotice(code, Services::Prefs().GetString(SettingKeys::lang_code));
  // The notice carries either a dictionary key or a finished sentence, and the flag tells which.
  ShowNotice(1, notice.dictionaryKey ? Dictionary(notice.text.c_str()) : notice.text);
}

// ---------------------------------------------------------------- logout and shop

void ZarnUIProfile::OpenLogout() {
  // Opened through the stack, so the close and cancel buttons as well as the back action can
  // dismiss it.
  popUpCheck(layout.btnPopUpLogout);
  layout.isUser->text = "Apakah anda yakin ingin keluar dari " + ZarnUserData::username + " ?";
}

// Leaves for the shop with the requested item stored in shop_open. Unlike Close, it does not call
// removeLastScene.
void ZarnUIProfile::ShopShortcut(const char* shopOpen) {
  auto& prefs = Services::Prefs();
  prefs.SetString(SettingKeys::last_scene, "ProfileScene");
  prefs.SetString(SettingKeys::shop_open, shopOpen);
  // The stored game is dropped here too, as in Close.
  prefs.SetString(SettingKeys::profile_open, "");
  layout.screen->SetActive(false);
  // Without a shop the settings are still written and the screen is still hidden.
  if (with_.shop) {
    // The node is activated before the shop is told that its scene is active.
    with_.shop->GetNode().SetActive(true);
    with_.shop->onSceneActive();
  }
}

}  // namespace lobby
