#include "table_common/LoadProfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/GameCodes.h"
#include "foundation/GlobalVariable.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/WinRate.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "table_common/Hook.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::StringShortcut;
using platform::Log;

namespace {

constexpr const char* kLoadProfileTitle = "LoadProfile";
constexpr int kTabCount = 3;  // statistics, experience, achievement
enum Panel { kStatistics = 0, kExperience = 1, kAchievement = 2, kTrophy = 3 };

// The games' colours of the shop popup's button texts.
struct GameLook {
  const char* code;
  int r, g, b;
};
constexpr GameLook kLooks[] = {
    {"DMS", 200, 50, 50}, {"DMQ", 155, 55, 145}, {"BGT", 60, 150, 125}, {"TPK", 220, 125, 30}};

const GameLook* LookOf(const std::string& code) {
  for (const GameLook& l : kLooks)
    if (code == l.code) return &l;
  return nullptr;
}


// Counter names of each game's achievement panel, by slot ("" unused). The
// poker panel's flush counter is filled by nothing.
constexpr std::array<std::array<const char*, 5>, 4> kAchievementNodes = {{
    {"fullHouse", "fourOfAKind", "straightFlush", "royalFlush", ""},
    {"double", "big", "small", "twin", "sixDevil"},
    {"triple", "quartet", "quintet", "", ""},
    {"dragonStraight", "dragonStraightFlush", "", "", ""},
}};

std::string HighlightSprite(const std::string& code) { return "profile_tab_highlight_" + code; }

void SetText(ui::Text* t, const std::string& s) {
  if (t) t->text = s;
}

float Smooth(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3 - 2 * x);
}

}  // namespace

LoadProfile& LoadProfile::Create(platform::Scene& scene, Collaborators with) {
  return scene.AddObject(kObjectName).AddComponent<LoadProfile>(with);
}

LoadProfile& LoadProfile::Create(platform::Scene& scene) { return Create(scene, Collaborators{}); }

LoadProfile::LoadProfile(Collaborators with)
    : with_(with), reportLife_(with.report ? with.report->LifeToken() : std::weak_ptr<const void>()) {}

// --- the values shown

std::string LoadProfile::WinRate(int winGame, int totalGame) { return foundation::WinRate(winGame, totalGame); }

std::string LoadProfile::shortenChip(float chip) {
  struct Unit {
    float from, divisor;
    const char* suffix;
  };
  static constexpr Unit kUnits[] = {{1e12f, 1e10f, " T"}, {1e9f, 1e7f, " B"}, {1e6f, 1e4f, " M"}, {1e3f, 10.f, " K"}};
  const auto print = [](float v) {
    char buf[64];
    // Seven significant digits at most; plain digits where %g would switch
    // to an exponent.
    if (std::fabs(v) >= 1e7f) std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    else std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return std::string(buf);
  };
  for (const Unit& u : kUnits)
    if (chip >= u.from) return print(std::floor(chip / u.divisor) / 100.f) + u.suffix;
  return print(chip);
}

// --- the widgets

void LoadProfile::Awake() {
  Build();
  ResetLoad();
  ClosePopupShopNoAnimation();
  layout.popup->SetActive(false);
}

void LoadProfile::Build() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.popup = &root.AddChild("popup");
  ui::AddImage(*l.popup, "background", "profile_background");
  l.closeBtn = &ui::AddButton(*l.popup, "closeBtn", "profile_close");

  ui::Node& own = ui::AddImage(*l.popup, "ownPanel").GetNode();
  l.ownPanel = &own;
  l.ownAvatar = &ui::AddImage(own, "avatar");
  l.ownGender = &ui::AddImage(own, "gender");
  l.ownName = &ui::AddText(own, "name");
  l.ownId = &ui::AddText(own, "id");
  l.ownChip = &ui::AddText(own, "chip");
  l.addChipBtn = &ui::AddButton(own, "addChipBtn", "profile_add");
  l.ownGold = &ui::AddText(own, "gold");
  l.addGoldBtn = &ui::AddButton(own, "addGoldBtn", "profile_add");
  l.ownPoint = &ui::AddText(own, "point");
  l.ownGamePlayed = &ui::AddText(own, "gamePlayed");
  l.ownStartDate = &ui::AddText(own, "startDate");

  ui::Node& other = ui::AddImage(*l.popup, "otherPanel").GetNode();
  l.otherPanel = &other;
  l.otherAvatar = &ui::AddImage(other, "avatar");
  l.otherGender = &ui::AddImage(other, "gender");
  l.otherName = &ui::AddText(other, "name");
  l.otherId = &ui::AddText(other, "id");
  l.otherChip = &ui::AddText(other, "chip");
  l.otherLevel = &ui::AddText(other, "level");

  l.profileLoading = &l.popup->AddChild("profileLoading");
  l.loadingCircles[0] = &ui::AddImage(*l.profileLoading, "loadingCircle", "loading_circle");

  ui::Node& tabs = l.popup->AddChild("tabs");
  static constexpr const char* kTabNames[] = {"statistic", "experience", "achievement", "trophy"};
  l.tabHighlight = &ui::AddImage(tabs, "tabHighlight");
  for (int i = 0; i < 4; ++i) {
    const std::string name = kTabNames[i];
    if (i < kTabCount) {
      l.tabButtons[i] = &ui::AddCaptionButton(tabs, name + "Tab", "label");
      l.tabButtons[i]->GetNode().rect.position = {-300.f + 200.f * static_cast<float>(i), 0};
      l.tabLabels[i] = ui::Caption(l.tabButtons[i]);
    } else {
      l.tabLabels[i] = &ui::AddText(tabs, name + "Label");
    }
    l.tabPanels[i] = &l.popup->AddChild(name + "Panel");
    l.tabLoadings[i] = &l.tabPanels[i]->AddChild("loading");
    if (i < 3) l.loadingCircles[i + 1] = &ui::AddImage(*l.tabLoadings[i], "loadingCircle", "loading_circle");
  }
  l.tabHighlight->GetNode().rect.position = l.tabButtons[0]->GetNode().rect.position;

  const auto statistic = [](ui::Node& panel, const char* name, bool own) {
    StatisticView v;
    v.root = &panel.AddChild(name);
    v.levelText = &ui::AddText(*v.root, "level");
    if (own) v.expBar = &v.root->AddChild("expBar").Add<ui::Slider>();
    v.winRateLabel = &ui::AddText(*v.root, "winRateLabel");
    v.winRateText = &ui::AddText(*v.root, "winRate");
    v.bigWinLabel = &ui::AddText(*v.root, "bigWinLabel");
    v.bigWinText = &ui::AddText(*v.root, "bigWin");
    return v;
  };
  l.ownStatistic = statistic(*l.tabPanels[kStatistics], "ownStatistic", true);
  l.otherStatistic = statistic(*l.tabPanels[kStatistics], "otherStatistic", false);

  l.experienceData = &l.tabPanels[kExperience]->AddChild("data");
  l.totalWinLabel = &ui::AddText(*l.experienceData, "totalWinLabel");
  l.winsText = &ui::AddText(*l.experienceData, "wins");
  l.totalPlayLabel = &ui::AddText(*l.experienceData, "totalPlayLabel");
  l.matchesText = &ui::AddText(*l.experienceData, "matches");

  for (size_t g = 0; g < foundation::kGameCodes.size(); ++g) {
    AchievementView& a = l.achievements[g];
    a.root = &l.tabPanels[kAchievement]->AddChild(std::string("achievement") + foundation::kGameCodes[g]);
    for (size_t s = 0; s < a.counters.size(); ++s)
      if (*kAchievementNodes[g][s]) a.counters[s] = &ui::AddText(*a.root, kAchievementNodes[g][s], "0");
    if (g == 0) ui::AddText(*a.root, "flush", "0");
  }

  l.trophyData = &l.tabPanels[kTrophy]->AddChild("data");
  static constexpr const char* kTrophyLabels[] = {"tournamentLabel", "seasonLabel", "rankLabel"};
  for (size_t i = 0; i < l.trophyLabels.size(); ++i) l.trophyLabels[i] = &ui::AddText(*l.trophyData, kTrophyLabels[i]);

  l.ownFooter = &l.popup->AddChild("ownFooter");
  l.chatSelfBtn = &ui::AddButton(*l.ownFooter, "chatBtn", "profile_chat");
  l.giftSelfBtn = &ui::AddButton(*l.ownFooter, "giftBtn", "profile_gift");
  l.otherFooter = &l.popup->AddChild("otherFooter");
  l.chatOtherBtn = &ui::AddButton(*l.otherFooter, "chatBtn", "profile_chat");
  l.giftOtherBtn = &ui::AddButton(*l.otherFooter, "giftBtn", "profile_gift");
  l.friendFooter = &l.otherFooter->AddChild("friend");
  l.unfriendBtn = &ui::AddButton(*l.friendFooter, "unfriendBtn", "profile_unfriend");
  l.reportFriendBtn = &ui::AddButton(*l.friendFooter, "reportBtn", "profile_report");
  l.notFriendFooter = &l.otherFooter->AddChild("notFriend");
  l.addFriendBtn = &ui::AddButton(*l.notFriendFooter, "addFriendBtn", "profile_add_friend");
  l.reportBtn = &ui::AddButton(*l.notFriendFooter, "reportBtn", "profile_report");

  l.shopPopup = &ui::AddImage(root, "shopPopup", "profile_shop_popup").GetNode();
  l.shopWarning = &ui::AddText(*l.shopPopup, "warning");
  l.toShopBtn = &ui::AddCaptionButton(*l.shopPopup, "toShopBtn", "text");
  l.cancelBtn = &ui::AddCaptionButton(*l.shopPopup, "cancelBtn", "text");
  l.shopCloseBtn = &ui::AddButton(*l.shopPopup, "closeBtn", "profile_close");
  ApplyProfileLayout(root);
}

void LoadProfile::Start() {
  BindButtons();
  AssignText();
}

void LoadProfile::BindButtons() {
  if (Released()) return;
  Layout& l = layout;
  const auto bind = [this](Button* b, std::function<void()> action) {
    if (b) b->onClick.Add(LifeToken(), std::move(action));
  };
  bind(l.addFriendBtn, [this] { AddFriend(); });
  bind(l.unfriendBtn, [this] { ConfirmUnfriend(); });
  bind(l.addChipBtn, [this] { ExitToStoreChip(); });
  bind(l.addGoldBtn, [this] { ExitToStoreCoin(); });
  bind(l.cancelBtn, [this] { CloseToShopPopUp(); });
  bind(l.shopCloseBtn, [this] { CloseToShopPopUp(); });
  bind(l.toShopBtn, [this] { ExitToStore(); });
  for (int i = 0; i < kTabCount; ++i) bind(l.tabButtons[i], [this, i] { OnClickMenuTab(i); });
  bind(l.chatSelfBtn, [this] { ChatSelf(); });
  bind(l.giftSelfBtn, [this] { GiftSelf(); });
  bind(l.chatOtherBtn, [this] { ChatOther(); });
  bind(l.giftOtherBtn, [this] { GiftOther(); });
  bind(l.reportBtn, [this] { ReportUser(); });
  bind(l.reportFriendBtn, [this] { ReportUser(); });
  bind(l.closeBtn, [this] { closeProfile(); });
}

void LoadProfile::AssignText() {
  if (Released()) return;
  Layout& l = layout;
  const auto text = [](const char* key, const char* fallback, int type = StringShortcut::kSentence) {
    return StringShortcut::GetText(key, fallback, type);
  };
  SetText(l.tabLabels[kStatistics], text("L_STATISTICS", "Statistics"));
  SetText(l.tabLabels[kExperience], text("L_EXPERIENCE", "Experience"));
  SetText(l.tabLabels[kAchievement], text("L_ACHIEVEMENT", "Achievement"));
  SetText(l.tabLabels[kTrophy], text("L_TROPHY", "Trophy"));
  for (StatisticView* v : {&l.ownStatistic, &l.otherStatistic}) {
    SetText(v->winRateLabel, text("L_WINRATE", "Winrate"));
    SetText(v->bigWinLabel, text("L_BIG_WIN", "Biggest Win"));
  }
  SetText(l.totalWinLabel, text("L_TOTAL_WIN", "Total Win"));
  SetText(l.totalPlayLabel, text("L_TOTAL_PLAY", "Total Match"));
  SetText(l.trophyLabels[0], "Tournament");
  SetText(l.trophyLabels[1], "Season");
  SetText(l.trophyLabels[2], "Rank");
  SetText(ui::Caption(l.cancelBtn), text("L_CANCEL", "CANCEL", StringShortcut::kUpper));
  SetText(ui::Caption(l.toShopBtn), text("L_TO_SHOP", "TO SHOP", StringShortcut::kUpper));
  SetText(l.shopWarning, text("L_TO_SHOP_WARNING", "You are exiting this room to buy more chip"));
}

void LoadProfile::Update() {
  const float step = static_cast<float>(GetRuntime().GetClock().DeltaTime()) * kCircleDegreesPerSecond;
  for (Image* circle : layout.loadingCircles) {
    if (!circle) continue;
    const ui::Node* parent = circle->GetNode().Parent();
    if (parent && parent->ActiveInHierarchy()) circle->GetNode().rect.rotation -= step;
  }
}

// --- the socket

void LoadProfile::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  socketGlobal = std::move(socketGame);
  SocketListen = false;
  if (!listeners_.Attach(socketGlobal, kLoadProfileTitle)) return;
  listeners_.On("request_profile_ok", [this](const platform::Json& body) { OnRequestProfileOk(body); });
  SocketListen = true;
  teardown_ = [this] { DisconnectSocket(); };
}

void LoadProfile::DisconnectSocket() {
  if (!SocketListen) return;
  listeners_.Off("request_profile_ok");
  SocketListen = false;
}

void LoadProfile::DeleteReference() {
  if (teardown_) teardown_();
  teardown_ = nullptr;
  socketGlobal.reset();
  if (!Released()) ui::RemoveClickListeners(GetNode());
  StopAllSteps();
  layout = {};
  tempAvatar = nullptr;
  with_ = {};
}

// --- opening and closing

void LoadProfile::OpenPlayerProfile(bool isMe, Image* avatar, int requestedUserId) {
  if (Released()) return;
  isMe_ = isMe;
  tempAvatar = avatar;
  tempAvatarLife_ = avatar ? avatar->GetNode().LifeToken() : std::weak_ptr<const void>();
  requestedUserId_ = requestedUserId;
  layout.popup->SetActive(true);
  if (!isMe) ClosePopupShopNoAnimation();
  const GameLook* look = LookOf(foundation::GlobalVariable::gameCode);
  if (!look) return;
  if (layout.tabHighlight) layout.tabHighlight->SetSprite(HighlightSprite(look->code));
  const ui::Color colour{look->r / 255.f, look->g / 255.f, look->b / 255.f, 1};
  for (Button* b : {layout.toShopBtn, layout.cancelBtn})
    if (Text* t = ui::Caption(b)) t->color = colour;
}

void LoadProfile::closeProfile() {
  if (Released()) return;
  layout.popup->SetActive(false);
  ResetLoad();
}

void LoadProfile::ResetLoad() {
  Layout& l = layout;
  ui::SetShown(l.ownPanel, false);
  ui::SetShown(l.otherPanel, false);
  ui::SetShown(l.profileLoading, true);
  ui::SetShown(l.ownStatistic.root, false);
  ui::SetShown(l.otherStatistic.root, false);
  for (ui::Node* n : l.tabLoadings) ui::SetShown(n, true);
  ui::SetShown(l.experienceData, false);
  ui::SetShown(l.trophyData, false);
  for (AchievementView& a : l.achievements) ui::SetShown(a.root, false);
  if (auto* confirm = foundation::PopupConfirmation::Instance()) confirm->operate(false);
}

// --- the reply

void LoadProfile::OnRequestProfileOk(const platform::Json& body) {
  Log::Game("SocketIO", "OnRequestProfileOk received: OnRequestProfileOk " + Log::Dump(body));
  std::string storedCode = platform::Services::Prefs().GetString(foundation::SettingKeys::GameCode);
  const std::string upper = platform::AsciiUpper(storedCode);
  std::string error;
  const std::optional<ProfileCustom> profile = ProfileCustom::Read(body, upper, &error);
  std::optional<int> status;
  if (const std::optional<float> f = body.is_object() ? platform::json::GetFloat(body, "friendStatus") : std::nullopt;
      f && std::isfinite(*f) && std::fabs(*f) < 2e9f)
    status = static_cast<int>(*f);
  if (!profile || !status) {
    Log::Error("request_profile_ok", (profile ? std::string("\"friendStatus\" is not a number") : error) +
                                         "; dropped");
    return;
  }
  // A late reply must not put another player's id (the target of add friend,
  // unfriend and report) behind the popup now open.
  if (Released() || !layout.popup->ActiveSelf()) {
    Log::Error("request_profile_ok", "the profile popup is closed; dropped");
    return;
  }
  if (profile->uid != requestedUserId_) {
    Log::Error("request_profile_ok", "the reply is about user " + std::to_string(profile->uid) + ", not user " +
                                         std::to_string(requestedUserId_) + " shown; dropped");
    return;
  }
  Image* avatar = tempAvatarLife_.expired() ? nullptr : tempAvatar;
  profileLoad(*profile, storedCode, isMe_, avatar, *status);
}

void LoadProfile::profileLoad(const ProfileCustom& p, const std::string& gameCode, bool isMe, Image* avatar,
                              int friendStatus) {
  if (Released()) return;
  Layout& l = layout;
  OnClickMenuTab(kStatistics);
  userID = p.uid;
  const std::string gender = p.gender == 1 ? "gender_male" : "gender_female";
  const std::string id = "ID: " + std::to_string(p.uid);
  const std::string level = "Lvl. " + std::to_string(p.level) + " " + p.levelName;
  ui::SetShown(l.profileLoading, false);
  ui::SetShown(l.ownPanel, isMe);
  ui::SetShown(l.otherPanel, !isMe);
  ui::SetShown(l.ownFooter, isMe);
  ui::SetShown(l.otherFooter, !isMe);
  ui::SetShown(l.ownStatistic.root, isMe);
  ui::SetShown(l.otherStatistic.root, !isMe);
  ui::SetShown(l.tabLoadings[kStatistics], false);
  if (isMe) {
    if (avatar) l.ownAvatar->sprite = avatar->sprite;
    l.ownGender->SetSprite(gender);
    SetText(l.ownName, p.username);
    SetText(l.ownId, id);
    SetText(l.ownChip, shortenChip(p.chip));
    SetText(l.ownGold, shortenChip(p.koin));
    SetText(l.ownPoint, shortenChip(p.point));
    const bool indonesian = foundation::SettingKeys::LanguageCode() == "ID_id";
    SetText(l.ownGamePlayed,
            (indonesian ? "Permainan dimainkan: " : "Game played: ") + std::to_string(p.gamePlayed));
    SetText(l.ownStartDate, (indonesian ? "Mulai bermain: " : "Started playing: ") + p.startPlaying);
    if (ui::Slider* bar = l.ownStatistic.expBar) {
      bar->minValue = p.minExp;
      bar->maxValue = p.maxExp;
      bar->SetValueWithoutNotify(p.exp);
    }
    SetText(l.ownStatistic.levelText, level);
  } else {
    if (avatar) l.otherAvatar->sprite = avatar->sprite;
    l.otherGender->SetSprite(gender);
    SetText(l.otherName, p.username);
    SetText(l.otherId, id);
    SetText(l.otherChip, shortenChip(p.chip));
    SetText(l.otherLevel, level);
    SetText(l.otherStatistic.levelText, level);
    if (friendStatus == kFriends) {
      ui::SetShown(l.friendFooter, true);
      ui::SetShown(l.notFriendFooter, false);
    } else {
      ShowNotFriendFooter(friendStatus != 0 && friendStatus != 1);
    }
  }
  ui::SetShown(l.trophyData, true);
  ui::SetShown(l.tabLoadings[kTrophy], false);
  for (AchievementView& a : l.achievements) ui::SetShown(a.root, false);

  if (const int g = foundation::GameIndex(gameCode); g >= 0) {
    const std::string rate = "(" + WinRate(p.winGame, p.totalGame) + "%)";
    for (StatisticView* v : {&l.ownStatistic, &l.otherStatistic}) {
      SetText(v->winRateText, rate);
      SetText(v->bigWinText, shortenChip(p.biggestWin));
    }
    SetText(l.winsText, std::to_string(p.winGame));
    SetText(l.matchesText, std::to_string(p.totalGame));
    if (l.tabHighlight) l.tabHighlight->SetSprite(HighlightSprite(gameCode));
    AchievementView& a = l.achievements[static_cast<size_t>(g)];
    ui::SetShown(a.root, true);
    const int values[] = {p.achievement1, p.achievement2, p.achievement3, p.achievement4, p.achievement5};
    for (size_t s = 0; s < a.counters.size(); ++s) SetText(a.counters[s], std::to_string(values[s]));
  }
  ui::SetShown(l.tabLoadings[kAchievement], false);
  ui::SetShown(l.experienceData, true);
  ui::SetShown(l.tabLoadings[kExperience], false);
  AssignText();
}

void LoadProfile::ShowNotFriendFooter(bool addEnabled) {
  ui::SetShown(layout.friendFooter, false);
  ui::SetShown(layout.notFriendFooter, true);
  if (layout.addFriendBtn) layout.addFriendBtn->interactable = addEnabled;
}

// --- tabs

void LoadProfile::OnClickMenuTab(int _tab) {
  if (_tab < 0 || _tab >= kTabCount || Released()) return;
  Layout& l = layout;
  if (!l.tabPanels[_tab]->ActiveSelf() && l.tabHighlight && l.tabLabels[_tab]) {
    StopStep(slide_);
    slide_ = StartStep(SlideHighlight(l.tabLabels[_tab]->GetNode().WorldPosition()));
  }
  for (ui::Node* p : l.tabPanels) ui::SetShown(p, false);
  ui::SetShown(l.tabPanels[_tab], true);
}

platform::Step LoadProfile::SlideHighlight(ui::Vec2 target) {
  const ui::Vec2 start = layout.tabHighlight->GetNode().WorldPosition();
  const float duration = TimeTransitionMenu;
  float t = 0;
  while (t < duration) {
    co_await platform::NextFrame();
    if (Released()) co_return;
    t += static_cast<float>(GetRuntime().GetClock().DeltaTime());
    if (t >= duration) break;
    layout.tabHighlight->GetNode().SetWorldPosition(start + (target - start) * Smooth(Smooth(t / duration)));
  }
  layout.tabHighlight->GetNode().SetWorldPosition(target);
}

// --- footer actions

namespace {
// A chat or gift button of the popup: the table's hook, then the popup closes.
template <class Hook>
void HookThenClose(LoadProfile& popup, const Hook& hook, std::string_view name) {
  CallHook(hook, name);
  popup.closeProfile();
}
}  // namespace

void LoadProfile::ChatSelf() { HookThenClose(*this, ChatSelfFunction, "LoadProfile.ChatSelfFunction"); }
void LoadProfile::GiftSelf() { HookThenClose(*this, giftSelfFunction, "LoadProfile.giftSelfFunction"); }
void LoadProfile::ChatOther() { HookThenClose(*this, ChatOtherFunction, "LoadProfile.ChatOtherFunction"); }
void LoadProfile::GiftOther() { HookThenClose(*this, giftOtherFunction, "LoadProfile.giftOtherFunction"); }

void LoadProfile::ReportUser() {
  closeProfile();
  if (with_.report && !reportLife_.expired()) with_.report->Operate(userID);
  else
    Log::Error(kLoadProfileTitle, "no report popup in this scene; nothing to report with");
}

void LoadProfile::ReportOther() {
  if (reportOtherFuction) reportOtherFuction();
  else
    Log::Info(kLoadProfileTitle, "no report action set");
  closeProfile();
}

void LoadProfile::CancelExitToStore() {
  if (CancelExitToStoreFunction) CancelExitToStoreFunction();
}

void LoadProfile::Emit(const std::string& event, const char* idKey) {
  if (!socketGlobal) {
    Log::Error(kLoadProfileTitle, event + " without a socket; not sent");
    return;
  }
  platform::Settings& prefs = platform::Services::Prefs();
  const platform::OrderedJson body = {{"sessionId", prefs.GetString(foundation::SettingKeys::session_id)},
                                      {"userKey", prefs.GetString(foundation::SettingKeys::user_key)},
                                      {idKey, userID}};
  Log::Info(event, Log::Dump(body));
  socketGlobal->Emit(event, body);
}

void LoadProfile::AddFriend() {
  Emit("add_friend", "addUserId");
  if (layout.addFriendBtn) layout.addFriendBtn->interactable = false;
  const std::string lang = platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code);
  const std::string notice =
      lang.empty() || lang == "US_en" ? "Your invite has been sent" : "Undangan anda telah terkirim";
  if (auto* notices = foundation::PopupNotification::Instance()) notices->ShowPopUpNotif(2, notice);
  else
    Log::Error(kLoadProfileTitle, "no notice bar for: " + notice);
}

void LoadProfile::ConfirmUnfriend() {
  auto* confirm = foundation::PopupConfirmation::Instance();
  if (!confirm) {
    Log::Error(kLoadProfileTitle, "no confirmation popup; unfriend not offered");
    return;
  }
  const std::string name = layout.otherName ? layout.otherName->text : std::string();
  confirm->openPopup(foundation::PopupConfirmation::kConfirmCancel,
                     StringShortcut::GetText("L_REMOVE_FRIEND_DESCRIPTION", "Unfriend ", 0) + name + " ?",
                     StringShortcut::GetText("L_REMOVE_FRIEND_TXT_CONFIRM", "Yes", 0), Guard([this] { Unfriend(); }),
                     StringShortcut::GetText("L_REMOVE_FRIEND_TXT_CANCEL", "Cancel", 0), nullptr);
}

void LoadProfile::Unfriend() {
  Emit("delete_friend", "deleteUserId");
  ShowNotFriendFooter(true);
  if (auto* confirm = foundation::PopupConfirmation::Instance()) confirm->operate(false);
  ui::SetShown(layout.popup, false);
}

// --- the leave-for-shop popup

void LoadProfile::ExitToStoreChip() {
  platform::Services::Prefs().SetString(foundation::SettingKeys::shop_open, "item_gold");
  OpenShopPopup();
}

void LoadProfile::ExitToStoreCoin() {
  platform::Services::Prefs().SetString(foundation::SettingKeys::shop_open, "item_cash");
  OpenShopPopup();
}

void LoadProfile::OpenShopPopup() {
  StopAllSteps();
  if (Released()) return;
  Layout& l = layout;
  l.shopPopup->rect.size = {0, 0};
  ShowShopControls(false);
  ui::SetShown(l.shopPopup, true);
  shopResize_ = StartStep(ResizeShopPopup({kShopPopupWidth, kShopPopupHeight}, true));
}

void LoadProfile::CloseToShopPopUp() {
  StopAllSteps();
  if (Released()) return;
  Layout& l = layout;
  l.shopPopup->rect.size = {kShopPopupWidth, kShopPopupHeight};
  ShowShopControls(false);
  shopResize_ = StartStep(ResizeShopPopup({0, 0}, false));
}

platform::Step LoadProfile::ResizeShopPopup(ui::Vec2 target, bool showWhenDone) {
  while (true) {
    co_await platform::NextFrame();
    if (Released()) co_return;
    ui::Vec2& size = layout.shopPopup->rect.size;
    const float dt = static_cast<float>(GetRuntime().GetClock().DeltaTime());
    size = ui::MoveTowards(size, target, kShopPopupSpeed * dt);
    if (ui::Distance(size, target) < 0.1f) break;
  }
  layout.shopPopup->rect.size = target;
  // Closed, it is hidden: a picture of no size still takes the pointer at its point.
  if (!showWhenDone) {
    ui::SetShown(layout.shopPopup, false);
    co_return;
  }
  ShowShopControls(true);
}

void LoadProfile::ShowShopControls(bool on) {
  ui::SetShown(layout.shopWarning ? &layout.shopWarning->GetNode() : nullptr, on);
  ui::SetShown(layout.toShopBtn, on);
  ui::SetShown(layout.cancelBtn, on);
  ui::SetShown(layout.shopCloseBtn, on);
}

void LoadProfile::ExitToStore() {
  foundation::GlobalVariable::goToShop = true;
  CallHook(ExitToStoreFunction, "LoadProfile.ExitToStoreFunction");
  CloseToShopPopUp();
  closeProfile();
}

void LoadProfile::ClosePopupShopNoAnimation() {
  StopStep(shopResize_);
  if (Released()) return;
  Layout& l = layout;
  l.shopPopup->rect.size = {0, 0};
  ShowShopControls(false);
  ui::SetShown(l.shopPopup, false);
}

}  // namespace table_common
