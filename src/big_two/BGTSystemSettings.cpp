#include "big_two/BGTSystemSettings.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

#include "big_two/BGTAnimation.h"
#include "big_two/BGTAudioManager.h"
#include "big_two/BGTAuthentication.h"
#include "big_two/BGTBuyin.h"
#include "big_two/BGTChat.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTDestroy.h"
#include "big_two/BGTExtra.h"
#include "big_two/BGTFriend.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTMessageReader.h"
#include "big_two/BGTMenu.h"
#include "big_two/BGTNetwork.h"
#include "big_two/BGTPing.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTPopupConflict.h"
#include "big_two/BGTPrepare.h"
#include "big_two/BGTProfile.h"
#include "big_two/BGTResult.h"
#include "big_two/BGTRoundRules.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/CardRules.h"
#include "big_two/BGTRequests.h"
#include "big_two/BGTSeatPosition.h"
#include "big_two/BGTTable.h"
#include "big_two/BGTTimeCircle.h"
#include "big_two/BGTTranslate.h"
#include "big_two/ExitDecision.h"
#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/Joining.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Levelup.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"

namespace big_two {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::StringShortcut;
using platform::Json;
using platform::Log;
using platform::Services;
namespace ui = platform::ui;

namespace {

constexpr const char* kControllerTitle = "BGTSystemSettings";
constexpr const char* kErrorString = "Error String";
constexpr float kSitShowSeconds = 0.6f;
constexpr int kTableLogRows = 2;
constexpr int kTableLogWidth = 110;
// Frame sums drift; a hold is over within this margin.
constexpr double kHoldEpsilon = 1e-6;

// A reference the step needs; its absence is the step's failure.
template <class T>
T& Require(T* component, const char* name) {
  if (!component) throw std::runtime_error(std::string(name) + " is null");
  return *component;
}

std::string ContentFlag(const std::string& gameCode) { return platform::AsciiLower(gameCode) + "_asset"; }

}  // namespace

BGTSystemSettings::BGTSystemSettings(Collaborators with) : CardPower(CardPowerTable()), with_(with) {}

// ---- Lifecycle --------------------------------------------------------------------

bool BGTSystemSettings::RunInOrder(const char* phase, const std::vector<NamedStep>& steps) {
  for (const NamedStep& step : steps) {
    Log::Game(kControllerTitle, std::string(phase) + ": " + step.name);
    try {
      step.run();
    } catch (const std::exception& error) {
      Log::Error(kControllerTitle, std::string(phase) + " stopped at " + step.name + ": " + error.what());
      return false;
    }
  }
  return true;
}

void BGTSystemSettings::CallAwake() {
  RunInOrder(
      "Awake",
      {
          {"release", [] { Log::Game(kControllerTitle, "unreferenced assets released"); }},
          {"lock",
           [this] {
             OnProcess.emplace();
             OnProcessNotif.emplace();
           }},
          {"loading", [this] { Require(with_.ScriptLoading, "ScriptLoading").StartLoadingScene(true); }},
          {"skins",
           [this] {
             // The login gate stays shut when the pictures did not load.
             if (!Require(with_.ScriptInitiation, "ScriptInitiation").LoadAssetBundle())
               throw std::runtime_error("the picture bundles did not load");
           }},
          {"hand-over",
           [] {
             const int64_t table = Services::Prefs().GetInt(SettingKeys::table_id);
             GlobalVariable::gameCode = kSceneKey;
             GlobalVariable::isAutoJoin = false;
             GlobalVariable::currentTableId = std::in_range<int>(table) ? static_cast<int>(table) : -1;
             GlobalVariable::goToShop = false;
             GlobalVariable::goToLobbyGame = kSceneKey;
             GlobalVariable::goToSelectTable.clear();
             Services::Prefs().SetString(SettingKeys::GameCode, kSceneKey);
           }},
          {"ScriptExtra", [this] { ScriptExtra = GetNode().GetComponent<BGTExtra>(); }},
          // Not seated yet: the own hand and its buttons are hidden.
          {"OperateMyObject", [this] { RunHook(Hand.OperateMyObject); }},
          {"table log", [this] { Require(with_.ScriptChat, "ScriptChat").initLog(kTableLogRows, kTableLogWidth); }},
          {"BGTExtra", [this] { Require(ScriptExtra, "ScriptExtra").LoadAwake(); }},
          {"BGTAudioManager", [this] { Require(with_.ScriptAudio, "ScriptAudio").LoadAwake(); }},
      });
}

void BGTSystemSettings::OwnStart() {
  Services::GetDevice().SetKeepAwake(true);
  Players.assign(kSeats, PlayerData());
  ResetAvatar(-1);
  for (BGTPlayerTemplate* seat : with_.PlayersTemplate)
    if (seat) {
      seat->SetStatus(false);
      seat->onClickAvatar = [this](int id) { OnClickAvatar(id); };
      if (seat->Circle) {
        seat->Circle->ScriptAudio = with_.ScriptAudio;
        seat->Circle->PlayableCard = [this] { return Data.PlayableCard; };
      }
    }
  ResetFieldPosition();
  RoundEndRefresh();
  SceneLoading = false;
}

void BGTSystemSettings::Start() {
  const auto start = [](BGTComponent* component, const char* name) {
    return [component, name] { Require(component, name).CallStart(); };
  };
  RunInOrder("Start", {
                          {"CallStart", [this] { OwnStart(); }},
                          {"BGTNetwork", [this] { Require(with_.ScriptNetwork, "ScriptNetwork").CallStart(); }},
                          {"BGTAuthentication",
                           [this] { Require(with_.ScriptAuthentication, "ScriptAuthentication").CallStart(); }},
                          {"BGTBuyin", start(with_.ScriptBuyinBGT, "ScriptBuyinBGT")},
                          {"BGTChat", start(with_.ScriptChatBGT, "ScriptChatBGT")},
                          {"BGTExtra", start(ScriptExtra, "ScriptExtra")},
                          {"BGTFriend", start(with_.ScriptFriendBGT, "ScriptFriendBGT")},
                          {"BGTGame", start(with_.ScriptGame, "ScriptGame")},
                          {"BGTMenu", start(with_.ScriptMenuBGT, "ScriptMenuBGT")},
                          {"BGTProfile", start(with_.ScriptProfile, "ScriptProfile")},
                          {"BGTResult", start(with_.ScriptResult, "ScriptResult")},
                          {"BGTSeatPosition", start(with_.ScriptSeat, "ScriptSeat")},
                          {"BGTTranslate",
                           [this] { Require(with_.ScriptTranslate, "ScriptTranslate").AssignTranslate(); }},
                          {"shared components", [this] { HandSocketOver(); }},
                      });
}

void BGTSystemSettings::HandSocketOver() {
  // A web-mode table hands over no socket of its own.
  const std::shared_ptr<platform::SocketIO> socket = WebMode ? nullptr : SocketIO;
  const auto hand = [&socket](auto* component, const char* name) {
    Log::Game(kControllerTitle, std::string("StartSocket ") + name);
    Require(component, name).StartSocket(socket);
  };
  hand(with_.ScriptGameAssetLoad, "GameAssetLoad");
  hand(with_.ScriptLoadProfile, "LoadProfile");
  hand(with_.ScriptJoining, "Joining");
  hand(with_.ScriptFriend, "FriendList");
  hand(with_.ScriptChat, "ChatReceive");
  hand(with_.ScriptNotification, "PopupNotification");
  hand(with_.ScriptReport, "ReportUser");
}

void BGTSystemSettings::Update() {
  if (GetRuntime().GetInput().GetKeyDown(platform::Key::Back)) CloseAllPanel(false);
}

void BGTSystemSettings::OnApplicationPause(bool paused) {
  const double now = GetRuntime().GetClock().RealTime();
  if (paused) {
    TimePause = now;
    return;
  }
  const BGTNetwork* network = with_.ScriptNetwork;
  if (now - TimePause >= kResumeReloadSeconds && network && !network->isForceQuit()) GoScene(1, kSceneKey);
}

void BGTSystemSettings::OnDestroy() { Services::GetDevice().SetKeepAwake(false); }

// ---- Navigation -------------------------------------------------------------------

bool BGTSystemSettings::RefuseScene(const char* key, const char* defaultText) {
  const std::string text = StringShortcut::GetText(key, defaultText, 0);
  Log::Error(kControllerTitle, std::string("GoScene: ") + key);
  NewNotification(text, kNoticeSeconds);
  SceneLoading = false;
  return false;
}

bool BGTSystemSettings::GoScene(int sceneTarget, const std::string& targetGameCode) {
  try {
    if (CheckProcess("GoScene", kSceneLockSeconds)) return false;
    if (SceneLoading) {
      NewNotification(StringShortcut::GetText("L_SCENE_LOADING",
                                              "Mohon ditunggu sebentar karena sedang membuka adegan baru", 0),
                      kNoticeSeconds);
      return false;
    }
    SceneLoading = true;
    platform::Settings& prefs = Services::Prefs();
    std::string scene = "LobbyScene";
    switch (sceneTarget) {
      case 1:
        if (!WebMode && prefs.GetInt(ContentFlag(targetGameCode)) != 1)
          return RefuseScene("L_DOWNLOAD_GAME", "Harap download game terlebih dahulu");
        GlobalVariable::goToShop = false;
        GlobalVariable::goToSelectTable.clear();
        scene = targetGameCode;
        break;
      case 2:
      case 3:
      case 4:
        GlobalVariable::goToShop = sceneTarget == 3;
        GlobalVariable::goToSelectTable = sceneTarget == 4 ? kSceneKey : "";
        GlobalVariable::goToLobbyGame = kSceneKey;
        break;
      case 5:
        prefs.SetString(SettingKeys::session_id, "");
        prefs.SetString(SettingKeys::user_key, "");
        prefs.SetString(SettingKeys::guid, "");
        scene = "LoginScene";
        break;
      default:
        return RefuseScene("L_SCENE_NOT_FOUND", "Adegan tidak ditemukan");
    }
    platform::Runtime& rt = GetRuntime();
    if (!rt.HasScene(scene)) throw std::runtime_error("no scene \"" + scene.substr(0, 32) + "\"");
    if (with_.ScriptLoading) with_.ScriptLoading->StartLoadingScene(true);
    ClearReference();
    rt.LoadScene(scene);
    return true;
  } catch (const std::exception& error) {
    Log::Error(kControllerTitle, std::string("GoScene: ") + error.what());
    SceneLoading = false;
    return false;
  }
}

void BGTSystemSettings::GotLeave(const SocketIOEvent& e) {
  try {
    if (HasWarning(CodeOf(e.data))) return;
    ExitFacts facts;
    facts.isAutoJoin = GlobalVariable::isAutoJoin;
    facts.targetGameCode = GlobalVariable::targetGameCode;
    facts.friendGameInstalled = WebMode || Services::Prefs().GetInt(ContentFlag(facts.targetGameCode)) == 1;
    facts.goToShop = GoToShop;
    facts.newTablePending = with_.ScriptMenu && with_.ScriptMenu->GetAutoTable();
    const table_common::ExitRoute route = DecideExit(facts);
    if (route.unknownGame)
      Log::Error(kControllerTitle, "GotLeave: the friend's game code \"" + facts.targetGameCode.substr(0, 16) +
                                       "\" names no game; back to the sub-lobby");
    if (route.downloadNotice)
      NewNotification(StringShortcut::GetText("L_DOWNLOAD_GAME", "Harap download game terlebih dahulu", 0),
                      kNoticeSeconds);
    if (!route.storeFriendTable) {
      GoScene(NavigationTarget(route), route.scene);
      return;
    }
    // The friend's table is stored only for a navigation that goes.
    platform::Settings& prefs = Services::Prefs();
    const bool hadTable = prefs.HasKey(SettingKeys::table_id);
    const int64_t table = prefs.GetInt(SettingKeys::table_id);
    prefs.SetInt(SettingKeys::table_id, GlobalVariable::tableId);
    if (GoScene(NavigationTarget(route), route.scene)) return;
    if (hadTable) prefs.SetInt(SettingKeys::table_id, table);
    else prefs.DeleteKey(SettingKeys::table_id);
  } catch (const std::exception& error) {
    Log::Error("[Error:GotLeave]You have failed to leave", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::ExitToShop() {
  GoToShop = true;
  GlobalVariable::isAutoJoin = false;
  if (with_.ScriptMenu) with_.ScriptMenu->OnClickStore();
}

void BGTSystemSettings::ClearReference() {
  const Collaborators w = with_;
  if (w.ScriptGODestroyer) w.ScriptGODestroyer->DestroyGO();
  StopAllSteps();
  if (w.ScriptGameAssetLoad) {
    w.ScriptGameAssetLoad->SendEmoticonFunction = nullptr;
    w.ScriptGameAssetLoad->SendGiftOneFunction = nullptr;
    w.ScriptGameAssetLoad->SendGiftAllFunction = nullptr;
  }
  const auto drop = [](auto* component) {
    if (component) component->DeleteReference();
  };
  drop(w.ScriptAudio);
  drop(w.ScriptNetwork);
  drop(w.ScriptInitiation);
  drop(w.ScriptAuthentication);
  drop(w.ScriptPopupConflict);
  drop(w.ScriptPopupConflictBGT);
  drop(w.ScriptSeat);
  drop(w.ScriptChat);
  drop(w.ScriptChatBGT);
  drop(w.ScriptMenuBGT);
  drop(w.ScriptGame);
  drop(w.ScriptMenu);
  drop(w.ScriptBuyinBGT);
  drop(w.ScriptBuyin);
  drop(w.ScriptLoadProfile);
  drop(w.ScriptFriendBGT);
  drop(w.ScriptFriend);
  drop(w.ScriptNotification);
  drop(w.ScriptLevelup);
  drop(w.ScriptProfile);
  drop(w.ScriptGameAssetLoad);
  drop(w.ScriptAvatarLoad);
  drop(w.ScriptResult);
  drop(w.ScriptResultDragon);
  drop(w.ScriptAnimation);
  drop(ScriptExtra);
  drop(w.ScriptTranslate);
  drop(w.ScriptPing);
  drop(w.ScriptTable);
  drop(w.ScriptDeck);
  drop(w.ScriptPrepare);
  with_ = Collaborators{};
  Hand = HandHooks{};
  ScriptExtra = nullptr;
  SocketIO.reset();
  Players.clear();
  QueueAfterJoinRoom.clear();
  MyHands.clear();
  PlayCard.clear();
  OnProcess.reset();
  OnProcessNotif.reset();
  Log::Game(kControllerTitle, "unreferenced assets released");
}

// ---- Common operations ----------------------------------------------------------------

void BGTSystemSettings::SocketEmit(const std::string& name, const platform::OrderedJson& data) {
  if (name.empty() || !SocketIO) return;
  const platform::OrderedJson body = data.is_null() ? platform::OrderedJson::object() : data;
  Log::Info("Socket Emit", name + " " + Log::Dump(body));
  SocketIO->Emit(name, body);
}

void BGTSystemSettings::SocketEmit(const std::string& name, const std::string& data) {
  if (name.empty() || !SocketIO) return;
  std::string error;
  const auto body = platform::ParseJson(data.empty() ? "{}" : data, &error);
  if (!body) {
    Log::Error(kControllerTitle, "SocketEmit " + name + ": the body is no JSON text: " + error);
    return;
  }
  SocketEmit(name, platform::OrderedJson(*body));
}

void BGTSystemSettings::NewNotification(const std::string& message, float duration) {
  if (!with_.ScriptNotification) return;
  Log::Game(kControllerTitle, "notice: " + message);
  with_.ScriptNotification->ShowPopUpNotif(duration, message);
}

const Json* BGTSystemSettings::CodeOf(const Json& body) {
  if (!body.is_object()) return nullptr;
  const auto it = body.find("code");
  return it == body.end() ? nullptr : &*it;
}

bool BGTSystemSettings::HasWarning(const Json* code) {
  if (!code || code->is_null()) return false;
  if (!code->is_number()) {
    Log::Error(kControllerTitle, "code: expected a number, got " + std::string(code->type_name()) + "; dropped");
    return true;
  }
  const auto exact = platform::json::AsInt(*code);
  if (exact ? *exact == 0 : code->get<double>() == 0) return false;
  const std::string text = exact ? std::to_string(*exact) : platform::json::AsText(*code).value_or(kErrorString);
  NewNotification(StringShortcut::GetTextError(text, text, 0), kNoticeSeconds);
  return true;
}

bool BGTSystemSettings::HasError(const Json* code) {
  if (!HasWarning(code)) return false;
  if (code->is_number()) GoScene(2);
  return true;
}

std::string BGTSystemSettings::GetString(const Json* data) {
  if (!data) {
    Log::Error("GetInt(): ", "the value is missing");
    return kErrorString;
  }
  if (data->is_string() && !data->get<std::string>().empty()) return data->get<std::string>();
  if (data->is_number()) {
    if (const auto exact = platform::json::AsInt(*data)) return *exact == 0 ? kErrorString : std::to_string(*exact);
    if (data->get<double>() != 0) return platform::json::AsText(*data).value_or(kErrorString);
  }
  return kErrorString;
}

bool BGTSystemSettings::isWebMode(const std::string& actionName) const {
  Log::Game(kControllerTitle, std::string(WebMode ? "WebMode On | Task : " : "WebMode Off | Task : ") + actionName);
  return WebMode;
}

bool BGTSystemSettings::HasStoredSetting(std::string_view name) {
  if (Services::Prefs().HasKey(name)) return true;
  Log::Error(kControllerTitle, "no stored setting \"" + std::string(name) + "\"");
  return false;
}

void BGTSystemSettings::SetVersion(const std::string& version) {
  if (with_.ScriptMenu) with_.ScriptMenu->SetVersion("C" + Version + version);
}

void BGTSystemSettings::DelayActive(platform::ui::Node* go) {
  if (!go) return;
  if (mySeatID < 0) {
    go->SetActive(false);
    return;
  }
  StartStep(ShowAfterSit(go, go->LifeToken()));
}

platform::Step BGTSystemSettings::ShowAfterSit(platform::ui::Node* go, std::weak_ptr<const void> life) {
  co_await platform::WaitSeconds(kSitShowSeconds);
  if (!life.expired()) go->SetActive(mySeatID >= 0);
}

void BGTSystemSettings::DelayDeactive(platform::ui::Node* go, float time) {
  if (go) StartStep(HideAfter(go, go->LifeToken(), time));
}

platform::Step BGTSystemSettings::HideAfter(platform::ui::Node* go, std::weak_ptr<const void> life, float time) {
  co_await platform::WaitSeconds(time);
  if (!life.expired()) go->SetActive(false);
}

bool BGTSystemSettings::CheckProcess(const std::string& type, float wait) {
  Log::Game(kControllerTitle, "CheckProcess " + type);
  if (!OnProcess) return false;
  if (std::find(OnProcess->begin(), OnProcess->end(), type) == OnProcess->end()) {
    OnProcess->push_back(type);
    StartStep(HoldProcess(type, wait));
    return false;
  }
  if (OnProcessNotif && std::find(OnProcessNotif->begin(), OnProcessNotif->end(), type) == OnProcessNotif->end()) {
    OnProcessNotif->push_back(type);
    const std::string text = StringShortcut::GetText("L_SPAM", "Mohon untuk mencoba beberapa saat lagi", 0);
    NewNotification(text, kNoticeSeconds);
    Log::Game(kControllerTitle, type + ": " + text);
  } else {
    Log::Game(kControllerTitle, "Spam text prevent");
  }
  return true;
}

platform::Step BGTSystemSettings::HoldProcess(std::string type, float wait) {
  const platform::Clock& clock = GetRuntime().GetClock();
  // The first frame counts at once: a hold shorter than a frame ends now.
  double held = clock.DeltaTime();
  while (held + kHoldEpsilon < wait) {
    co_await platform::NextFrame();
    held += clock.DeltaTime();
  }
  for (auto* list : {&OnProcess, &OnProcessNotif})
    if (*list) std::erase(**list, type);
}

void BGTSystemSettings::ShowProcess(const std::string& text) {
  if (with_.TextProcess) with_.TextProcess->text = text;
}

void BGTSystemSettings::CloseAllPanel(bool turn) {
  // The server plays for the player: nothing closes on a turn hand-over.
  if (turn && IsAuto && !IsAfk) return;
  for (BGTResult* screen : {with_.ScriptResult, with_.ScriptResultDragon})
    if (screen) screen->Operate(false);
  if (table_common::GameAssetLoad* gifts = with_.ScriptGameAssetLoad) {
    gifts->CloseGift();
    gifts->CloseEmoticon();
  }
  if (with_.ScriptFriend) with_.ScriptFriend->CloseFriendList();
  if (with_.ScriptLoadProfile) with_.ScriptLoadProfile->closeProfile();
  if (with_.ScriptChat) with_.ScriptChat->CloseChatCanvas();
  if (with_.ScriptBuyin) with_.ScriptBuyin->OnClickBuyinPanel(false);
  if (with_.ScriptMenu) with_.ScriptMenu->CloseMenu();
  if (with_.ScriptReport) with_.ScriptReport->Operate(0);
}

// ---- The selection ------------------------------------------------------------------------

void BGTSystemSettings::CardCheck() {
  CardValid = false;
  if (!IsMyTurn()) return;
  SelectedCardPower = 0;
  if (TotalSelected != static_cast<int32_t>(PlayCard.size())) return;
  const CardCheckResult r = big_two::CardCheck(PlayCard, FieldCardPower);
  CardValid = r.valid;
  SelectedCardPower = r.power;
}

PlayVerdict BGTSystemSettings::CheckPlayDecision() {
  const PlayVerdict verdict = PlayDecision(IsMyTurn(), TotalSelected, CardValid, SelectedCardPower, FieldCardPower);
  if (verdict == PlayVerdict::Weak)
    Log::Game(kControllerTitle, "SetPower : " + std::to_string(SelectedCardPower) +
                                    ", FieldCardPower : " + std::to_string(FieldCardPower));
  return verdict;
}

std::string BGTSystemSettings::RefusalText(PlayVerdict verdict) {
  const PlayNotice notice = NoticeOf(verdict);
  return notice.key[0] ? StringShortcut::GetText(notice.key, notice.defaultText, 0) : std::string();
}

// ---- Seats ---------------------------------------------------------------------------

const PlayerData& BGTSystemSettings::GetPlayer(int SeatId) const {
  if (SeatId < 0 || static_cast<size_t>(SeatId) >= Players.size())
    throw std::out_of_range("no seat " + std::to_string(SeatId));
  return Players[static_cast<size_t>(SeatId)];
}

bool BGTSystemSettings::IsSeated(int SeatId) const {
  return SeatId >= 0 && static_cast<size_t>(SeatId) < Players.size() && !Players[static_cast<size_t>(SeatId)].Free();
}

bool BGTSystemSettings::IsMySeat(int SeatId) const { return SeatId == mySeatID && IsSeated(SeatId); }

int BGTSystemSettings::GetEmptySeat() const {
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  for (int seat = 0; seat < size && static_cast<size_t>(seat) < Players.size(); ++seat)
    if (Players[static_cast<size_t>(seat)].Free()) return seat;
  return -1;
}

int BGTSystemSettings::FindSeatbyId(int64_t userId) const {
  const std::string id = std::to_string(userId);
  for (size_t seat = 0; seat < Players.size(); ++seat)
    if (Players[seat].Id == id) return static_cast<int>(seat);
  return -1;
}

bool BGTSystemSettings::SeatOnTable(int64_t seat) const {
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  return seat >= 0 && seat < kSeats && (size == 0 || seat < size);
}

void BGTSystemSettings::ResetAvatar(int seat) {
  try {
    for (size_t i = 0; i < with_.PlayersTemplate.size(); ++i) {
      BGTPlayerTemplate* view = with_.PlayersTemplate[i];
      if (!view) throw std::runtime_error("no seat view " + std::to_string(i));
      ui::SetShown(view->Sit ? &view->Sit->GetNode() : nullptr, false);
      ui::SetShown(view->Invite ? &view->Invite->GetNode() : nullptr, false);
      ui::SetShown(view->Avatar, false);
      const int s = static_cast<int>(i);
      if (!IsSeated(s)) {
        ui::Button* shown = mySeatID < 0 ? view->Sit : view->Invite;
        ui::SetShown(shown ? &shown->GetNode() : nullptr, true);
        continue;
      }
      if ((seat == -1 || seat == s) && with_.ScriptAvatarLoad) {
        const PlayerData& p = Players[i];
        with_.ScriptAvatarLoad->LoadAvatar(IsMySeat(s), p.Avatar, view->AvatarImage, p.OAuthid);
      }
      ui::SetShown(view->Avatar, true);
    }
  } catch (const std::exception& error) {
    Log::Error(kControllerTitle, std::string("ResetAvatar: ") + error.what());
  }
}

// ---- The player's requests --------------------------------------------------------------

void BGTSystemSettings::JoiningGame(int seat) {
  try {
    if (!HasStoredSetting(SettingKeys::table_id)) {
      Log::Error(kControllerTitle, "Table id is empty");
      return;
    }
    if (CheckProcess("JoiningGame", kSeatLockSeconds)) return;
    JoinTableRequest request;
    request.tableid = Services::Prefs().GetInt(SettingKeys::table_id);
    request.seatid = seat;
    if (const table_common::Buyin* buyin = with_.ScriptBuyin) {
      request.buyin = buyin->BuyinValue;
      request.auto_buyin = buyin->GetAutoBuyin();
    }
    SocketEmitRecord("get_join_table", request);
  } catch (const std::exception& error) {
    Log::Error(kControllerTitle, std::string("JoiningGame: ") + error.what());
  }
}

void BGTSystemSettings::Standing() {
  if (!CheckProcess("Standing", kSeatLockSeconds)) SocketEmit("get_stand", platform::OrderedJson::object());
}

void BGTSystemSettings::Leaving() {
  if (!CheckProcess("Leaving", kSeatLockSeconds)) SocketEmit("get_leave", platform::OrderedJson::object());
}

void BGTSystemSettings::InitialSit() {
  if (isWebMode("InitialSit")) return;
  const int seat = StoredSeat();
  if (GlobalVariable::buyIn > platform::Decimal(0)) {
    if (with_.ScriptBuyin) with_.ScriptBuyin->BuyinValue = GlobalVariable::buyIn;
    JoiningGame(seat);
  } else if (GlobalVariable::buyIn == platform::Decimal(-1)) {
    if (with_.ScriptBuyinBGT) with_.ScriptBuyinBGT->SeatId = seat;
    // Which seats are free is known once the table is described; the
    // server may describe it after the join reply.
    if (!with_.ScriptTable || with_.ScriptTable->MaxPlayer == 0) {
      entryPanelPending_ = true;
      return;
    }
    OpenEntryPanel();
  }
}

int BGTSystemSettings::StoredSeat() const {
  const int64_t stored = Services::Prefs().GetInt(SettingKeys::seat_id);
  return std::in_range<int>(stored) ? static_cast<int>(stored) : -1;
}

void BGTSystemSettings::OpenEntryPanel() {
  entryPanelPending_ = false;
  if (GetEmptySeat() != -1 && with_.ScriptBuyin) with_.ScriptBuyin->OnClickBuyinPanel(true);
}

void BGTSystemSettings::TableDescribed() {
  if (entryPanelPending_ && mySeatID < 0) OpenEntryPanel();
  entryPanelPending_ = false;
}

void BGTSystemSettings::OnClickAvatar(int seatid) {
  if (IsSeated(seatid)) {
    GetProfile(seatid);
    return;
  }
  if (isWebMode("OnClickAvatar")) return;
  if (mySeatID < 0) {
    if (CheckProcess("OnClickBuyinPanel", kSeatLockSeconds)) return;
    if (with_.ScriptBuyinBGT) with_.ScriptBuyinBGT->SeatId = seatid;
    if (with_.ScriptBuyin) with_.ScriptBuyin->OnClickBuyinPanel(true);
    return;
  }
  if (CheckProcess("OpenFriendList", kSeatLockSeconds)) return;
  if (with_.ScriptFriend) with_.ScriptFriend->OpenFriendList();
}

void BGTSystemSettings::GetProfile(int SeatId) {
  try {
    const PlayerData& p = GetPlayer(SeatId);
    BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(SeatId)];
    int64_t id = 0;
    std::from_chars(p.Id.data(), p.Id.data() + p.Id.size(), id);
    if (with_.ScriptLoadProfile)
      with_.ScriptLoadProfile->OpenPlayerProfile(IsMySeat(SeatId), view ? view->AvatarImage : nullptr,
                                                 std::in_range<int>(id) ? static_cast<int>(id) : 0);
    // The profile answer goes to the profile component; no emit log.
    if (SocketIO) SocketIO->Emit("request_profile", platform::JsonRecord::ToJson(ProfileRequest{p.Id}));
  } catch (const std::exception& error) {
    Log::Error(kControllerTitle, std::string("GetProfile: ") + error.what());
  }
}

void BGTSystemSettings::GetGift(int receiver) {
  try {
    if (mySeatID < 0 || !with_.ScriptGameAssetLoad) return;
    with_.ScriptGameAssetLoad->AssignReceiver(receiver, GetPlayer(receiver).Name, false);
    with_.ScriptGameAssetLoad->OpenGift();
  } catch (const std::exception& error) {
    Log::Error(kControllerTitle, std::string("GetGift: ") + error.what());
  }
}

// ---- Seating and table events ----------------------------------------------------------

void BGTSystemSettings::Guarded(const std::string& event, const char* step, const std::function<void()>& run) {
  try {
    run();
  } catch (const std::exception& error) {
    Log::Error(event + " Error", std::string(step) + ": " + error.what());
  }
}

void BGTSystemSettings::GotJoinRoom(const SocketIOEvent& e) {
  const auto hideLoading = [this] {
    if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
  };
  if (HasError(CodeOf(e.data))) {
    hideLoading();
    return;
  }
  // The reply is checked whole: one that fails stores nothing and the
  // table is left, as an error code leaves it.
  auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadJoinRoom);
  if (m && m->turn >= 0 && !SeatOnTable(m->turn)) {
    BGTMessageReader::LogDropped(e.name, "turn: seat " + std::to_string(m->turn) + " beyond the table");
    m.reset();
  }
  if (m)
    for (const JoinRoomPlayer& p : m->players)
      if (!SeatOnTable(p.seat)) {
        BGTMessageReader::LogDropped(e.name, "players: seat " + std::to_string(p.seat) + " beyond the table");
        m.reset();
        break;
      }
  if (!m) {
    hideLoading();
    GoScene(2);
    return;
  }
  mySeatID = -1;
  crSeatID = m->turn;
  TurnTimeTable = TurnTime = m->turn_time;
  if (Players.size() != kSeats) Players.assign(kSeats, PlayerData());
  for (const JoinRoomPlayer& p : m->players)
    Players[static_cast<size_t>(p.seat)] =
        PlayerData(std::to_string(p.id), p.name, p.credit, p.card_remain, p.avatar, p.oauth);
  // From here on the reply always ends joined, its held events replayed; a
  // refresh that fails is logged.
  Guarded(e.name, "DestroyMyCard", [this] {
    if (Hand.DestroyMyCard) Hand.DestroyMyCard(0);
  });
  Guarded(e.name, "SetStatus", [&] {
    for (const JoinRoomPlayer& p : m->players) {
      BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(p.seat)];
      if (!view) throw std::runtime_error("no seat view " + std::to_string(p.seat));
      view->SetStatus(p.card_remain != 0);
    }
  });
  Guarded(e.name, "ResetTable", [this] { ResetTable(); });
  Guarded(e.name, "ResetAvatar", [this] { ResetAvatar(-1); });
  Guarded(e.name, "SetGiftEmoticonPos", [this] {
    if (ScriptExtra) ScriptExtra->SetGiftEmoticonPos();
  });
  Guarded(e.name, "GotSendGiftSelf", [&] {
    if (ScriptExtra)
      for (const JoinRoomPlayer& p : m->players) ScriptExtra->GotSendGiftSelf(p.seat, p.gift);
  });
  Guarded(e.name, "ResetHandCardCount", [this] { ResetHandCardCount(false); });
  Guarded(e.name, "OperateMyObject", [this] { RunHook(Hand.OperateMyObject); });
  Guarded(e.name, "AdjustInteractable", [this] { RunHook(Hand.AdjustInteractable); });
  hideLoading();
  if (!m->seated) Guarded(e.name, "InitialSit", [this] { InitialSit(); });
  Guarded(e.name, "SetPlayerTurn", [this] { SetPlayerTurn(crSeatID, -1); });
  GlobalVariable::buyIn = -2;
  JoinedRoom = true;
  // The start-up's status line has said its last: the table is in.
  ShowProcess("");
  ReplayHeld();
  hideLoading();
}

void BGTSystemSettings::ReplayHeld() {
  std::vector<SocketIOEvent> held;
  held.swap(QueueAfterJoinRoom);
  for (const SocketIOEvent& event : held)
    Guarded(event.name, "replay", [this, &event] {
      if (event.name == "GotJoinTable") GotJoinTable(event);
      else if (event.name == "GotStand") GotStand(event);
    });
}

void BGTSystemSettings::GotJoinTable(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadJoinTable);
  if (!m) return;
  if (m->broadcastPresent && !JoinedRoom) {
    QueueAfterJoinRoom.push_back(e);
    return;
  }
  const bool newPlayer = m->broadcast.value_or(false);
  if ((m->mysit && !SeatOnTable(*m->mysit)) || (newPlayer && !SeatOnTable(m->seatid)) ||
      (m->turn && *m->turn != -1 && !SeatOnTable(*m->turn))) {
    BGTMessageReader::LogDropped(e.name, "seat beyond the table");
    return;
  }
  try {
    if (m->broadcastPresent)
      AddLog(0, e.name,
             m->username.value_or("") + " " + StringShortcut::GetText("L_SIT_WAIT", "duduk & menunggu permainan", 2));
    if (m->mysit) {
      mySeatID = *m->mysit;
      Services::Prefs().SetInt(SettingKeys::seat_id, mySeatID);
      if (with_.ScriptSeat) with_.ScriptSeat->DiffSeat();
      if (table_common::GameAssetLoad* gifts = with_.ScriptGameAssetLoad) {
        gifts->EmptySeat(mySeatID);
        gifts->IsSeated = true;
      }
      if (Hand.DestroyMyCard) Hand.DestroyMyCard(0);
      if (with_.ScriptMenu) with_.ScriptMenu->Sitting();
      ResetFieldPosition();
      if (IsSeated(mySeatID)) ResetAvatar(-1);
      GlobalVariable::buyIn = -1;
      GlobalVariable::dataTable.clear();
    }
    if (m->turn && *m->turn != -1) {
      FieldCardPower = *m->field_power;
      crSeatID = *m->turn;
      // The seat whose cards lie on top holds the trick: when the others pass
      // back to it the field clears, as for a player who never left.
      int onTop = -1;
      for (size_t p = 0; p < m->field_card.size(); ++p) {
        for (int32_t card : m->field_card[p]) {
          BGTPlayerTemplate* view = with_.PlayersTemplate[p];
          if (with_.ScriptDeck && view) with_.ScriptDeck->InstantiateCard(card, view->PlayField, -1);
        }
        const std::vector<int> cards(m->field_card[p].begin(), m->field_card[p].end());
        if (FieldCardPower > 0 && !cards.empty() && big_two::CardCheck(cards, 0).power == FieldCardPower) onTop = static_cast<int>(p);
      }
      if (with_.ScriptGame) with_.ScriptGame->SeatDominator = FieldCardPower > 0 ? onTop : crSeatID;
      if (FieldCardPower > 0 && onTop < 0) Log::Error(e.name, "no seat's field cards reach field_power");
      if (onTop >= 0) CheckFieldCardHighlight(onTop);
    }
    if (m->turn && *m->turn != -1 && m->mysit)
      // Seated into a running round: its seats are those still holding cards.
      for (size_t i = 0; i < InRound.size() && i < Players.size(); ++i) InRound[i] = !Players[i].Free() && Players[i].CardLeft > 0;
    if (newPlayer) {
      Players[static_cast<size_t>(m->seatid)] = PlayerData(std::to_string(m->userid), m->username.value_or(""),
                                                           m->chip, m->card_remain, m->avatar, m->oauth);
      ResetAvatar(m->seatid);
    }
    if (ScriptExtra && ((m->mysit && IsSeated(mySeatID)) || newPlayer)) ScriptExtra->SetGiftEmoticonPos();
    ResetTable();
    RunHook(Hand.OperateMyObject);
    RunHook(Hand.CombinationCheck);
    RunHook(Hand.AdjustInteractable);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
  }
}

void BGTSystemSettings::GotStand(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadStand);
  if (!m) return;
  if (!JoinedRoom) {
    QueueAfterJoinRoom.push_back(e);
    return;
  }
  if (m->seatid == -1) {
    if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
    return;
  }
  if (!SeatOnTable(m->seatid)) {
    BGTMessageReader::LogDropped(e.name, "seatid: seat " + std::to_string(m->seatid) + " beyond the table");
    return;
  }
  const int seat = m->seatid;
  try {
    AddLog(0, e.name, Players[static_cast<size_t>(seat)].Name + " " + StringShortcut::GetText("L_STAND", "berdiri", 2));
    if (IsMySeat(seat)) {
      mySeatID = -1;
      Services::Prefs().SetInt(SettingKeys::seat_id, -1);
      if (!GlobalVariable::isAutoJoin) GlobalVariable::buyIn = -2;
      if (with_.ScriptMenu) with_.ScriptMenu->Standing();
      RunHook(Hand.OperateMyObject);
      CloseSitPanel();
      if (with_.ScriptGameAssetLoad) with_.ScriptGameAssetLoad->IsSeated = false;
      if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
    }
    if (with_.ScriptSeat) with_.ScriptSeat->DiffSeat();
    if (ScriptExtra) ScriptExtra->PlayerStand(seat);
    Players[static_cast<size_t>(seat)] = PlayerData();
    ResetTable();
    ResetAvatar(seat);
    if (ScriptExtra) ScriptExtra->SetGiftEmoticonPos();
    ResetFieldPosition();
    if (BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(seat)]) view->SetStatus(false);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
  }
}

void BGTSystemSettings::SyncTimer(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadSyncTime);
  if (!m) return;
  if (m->turnaction >= 0 && !SeatOnTable(m->turnaction)) {
    BGTMessageReader::LogDropped(e.name, "turnaction: seat beyond the table");
    return;
  }
  crSeatID = m->turnaction;
  Log::Game(kControllerTitle, "crSeatID : " + std::to_string(crSeatID));
  TurnTime = m->timeremain;
  if (TurnTime > 0) Play = m->isplay == 1;
  if (crSeatID < 0) {
    if (Play) return;
    if (TurnTime > 0 && with_.ScriptPrepare) with_.ScriptPrepare->StartTimer(TurnTime);
    else if (TurnTime < 0) SocketEmit("get_debug_table", platform::OrderedJson::object());
    else if (TurnTime == 0) Log::Game(kControllerTitle, "Wait other player to join");
    return;
  }
  if (Play) {
    SetPlayerTurn(crSeatID, -1);
    RunHook(Hand.AdjustInteractable);
  } else {
    SocketEmit("get_debug_table", platform::OrderedJson::object());
  }
}

void BGTSystemSettings::GotCards(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  if (!e.data.is_object() || !e.data.contains("cards") || !e.data.contains("cardremain") ||
      !e.data.contains("last_action")) {
    Log::Error(e.name + " Error", "Event not right");
    return;
  }
  const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadCards);
  if (!m) return;
  for (size_t i = 0; i < m->cardremain.size() && i < Players.size(); ++i) {
    Players[i].CardLeft = std::max(0, m->cardremain[i]);
    BGTPlayerTemplate* view = with_.PlayersTemplate[i];
    if (view && i < m->last_action.size() && m->last_action[i] == 0) view->Pass(true);
  }
  MyHands.assign(m->cards.begin(), m->cards.end());
  if (!MyHands.empty() && Hand.OperateGroupCanvas) Hand.OperateGroupCanvas(true);
  if (Hand.sortClear) Hand.sortClear(false);
  ResetHandCardCount(false);
  if (IsMySeat(crSeatID) && TurnTime != 0) {
    RunHook(Hand.UpdateSScan);
    RunHook(Hand.CheckPlayable);
  }
}

void BGTSystemSettings::GotLevelup(const SocketIOEvent& e) {
  if (HasWarning(CodeOf(e.data))) return;
  if (with_.ScriptAudio) with_.ScriptAudio->PlayLevelup();
  if (with_.ScriptLevelup) with_.ScriptLevelup->Operative(true);
}

void BGTSystemSettings::GotAutoPlay(const SocketIOEvent& e) {
  try {
    const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadAutoPlay);
    if (!m) return;
    if (Hand.SetAuto) Hand.SetAuto(m->autoPlay);
    if (Hand.SetAfk) Hand.SetAfk(m->idle);
    IsAuto = m->autoPlay;
    IsAfk = m->idle;
    if (IsAuto && Services::Prefs().GetInt(SettingKeys::auto_play) == 0 && with_.ScriptMenu)
      with_.ScriptMenu->OnSettingSliderClick(4);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::GotServerError(const SocketIOEvent& e) {
  try {
    if (with_.ScriptLoading) with_.ScriptLoading->StopLoading();
    const std::string code = GetString(CodeOf(e.data));
    NewNotification(StringShortcut::GetTextError(code, code, 0), kNoticeSeconds);
    GoScene(2);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::GotTableFull(const SocketIOEvent& e) {
  try {
    const std::string code = GetString(CodeOf(e.data));
    if (with_.ScriptPopupRedirect) with_.ScriptPopupRedirect->Operate(StringShortcut::GetTextError(code, code, 0));
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

void BGTSystemSettings::GotPlayNow(const SocketIOEvent& e) {
  try {
    if (HasWarning(CodeOf(e.data))) return;
    const auto m = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadPlayNow);
    if (!m) return;
    if (with_.ScriptPopupRedirect) with_.ScriptPopupRedirect->Operate("");
    GlobalVariable::buyIn = m->buyin;
    Services::Prefs().SetInt(SettingKeys::table_id, m->tableid);
    GoScene(1, kSceneKey);
  } catch (const std::exception& error) {
    Log::Error(e.name + " Error", error.what());
    NewNotification(StringShortcut::GetTextError(error.what(), error.what(), 0), kNoticeSeconds);
  }
}

// ---- The seat views through a round ----------------------------------------------------------

void BGTSystemSettings::ResetTable() {
  try {
    for (size_t i = 0; i < with_.PlayersTemplate.size() && i < Players.size(); ++i) {
      BGTPlayerTemplate* view = with_.PlayersTemplate[i];
      if (!view) throw std::runtime_error("no seat view " + std::to_string(i));
      const PlayerData& p = Players[i];
      if (p.Free()) view->Reset();
      else view->SetData(IsMySeat(static_cast<int>(i)), p.Name, p.Balance.Truncate(), p.CardLeft);
    }
  } catch (const std::exception& error) {
    Log::Error(kControllerTitle, std::string("ResetTable: ") + error.what());
  }
}

void BGTSystemSettings::ResetHandCardCount(bool StartRound) {
  Log::Game(kControllerTitle, "ResetHandCardCount");
  for (size_t i = 0; i < with_.PlayersTemplate.size() && i < Players.size(); ++i) {
    BGTPlayerTemplate* view = with_.PlayersTemplate[i];
    if (!view) continue;
    const int left = Players[i].CardLeft;
    view->SetCard(left);
    BGTDeck* deck = with_.ScriptDeck;
    if (ui::Node* hand = view->Hand; hand && deck) {
      const auto shown = [hand] { return static_cast<int>(hand->ChildCount()); };
      const auto trim = [&] {
        while (shown() > std::max(0, left)) deck->DestroyOtherCard(hand->Child(hand->ChildCount() - 1));
      };
      if (StartRound) {
        trim();
      } else if (shown() != left && !isDealCardsAnimating) {
        while (shown() < left)
          if (!deck->InstantiateOtherCard(hand)) break;
        trim();
      }
    }
    view->OperateHand(IsMySeat(static_cast<int>(i)), Seated(), left);
  }
}

void BGTSystemSettings::SetPlayerTurn(int SeatId, float Delay) {
  StopStep(turnHandOver_);
  turnHandOver_ = {};
  for (BGTPlayerTemplate* view : with_.PlayersTemplate)
    if (view && view->Circle) view->Circle->Deactive();
  if (Delay == -1) Delay = TurnTime;
  if (SeatId >= 0) turnHandOver_ = StartStep(TurnHandOver(SeatId, Delay));
}

platform::Step BGTSystemSettings::TurnHandOver(int SeatId, float Delay) {
  const platform::Clock& clock = GetRuntime().GetClock();
  const double begun = clock.Time();
  while (isDealCardsAnimating) co_await platform::NextFrame();
  // The turn moved on while the deal ran.
  if (SeatId != crSeatID) co_return;
  for (BGTPlayerTemplate* view : with_.PlayersTemplate)
    if (view && view->Circle) view->Circle->Deactive();
  if (SeatId == mySeatID && with_.ScriptAudio) with_.ScriptAudio->PlayTurnStart();
  if (SeatId >= kSeats) co_return;
  BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(SeatId)];
  if (!view) co_return;
  if (view->Circle) view->Circle->NewCircle(Delay - static_cast<float>(clock.Time() - begun), IsMySeat(SeatId));
  DestroyPlayfield(SeatId);
  view->Pass(false);
}

void BGTSystemSettings::DestroyPlayfield(int seatid) {
  if (seatid < 0 || seatid >= kSeats || !with_.ScriptDeck) return;
  BGTPlayerTemplate* view = with_.PlayersTemplate[static_cast<size_t>(seatid)];
  ui::Node* field = view ? view->PlayField : nullptr;
  if (!field) return;
  std::vector<ui::Node*> cards;
  for (const auto& child : field->Children()) cards.push_back(child.get());
  for (ui::Node* card : cards) {
    const int id = with_.ScriptDeck->CardIdOf(*card);
    if (id == 0) card->SetActive(false);
    with_.ScriptDeck->DestroyCard(id, card);
  }
}

void BGTSystemSettings::CloseSitPanel() {
  if (table_common::GameAssetLoad* gifts = with_.ScriptGameAssetLoad) {
    gifts->CloseGift();
    gifts->CloseEmoticon();
  }
  if (with_.ScriptChat) with_.ScriptChat->CloseChatCanvas();
}

void BGTSystemSettings::ResetFieldPosition() {
  if (with_.PlayFieldParent) with_.PlayFieldParent->rect.position = mySeatID == -1 ? kFieldWatching : kFieldSeated;
}

void BGTSystemSettings::AddLog(int kind, const std::string& source, const std::string& text) {
  if (text.empty() || kind == 2) return;
  Log::Game(source, text);
  if (with_.ScriptChat) {
    with_.ScriptChat->AddChatLog(text);
    with_.ScriptChat->AddTableLog(text);
  }
}

void BGTSystemSettings::DestroyPlayfieldAll() {
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  for (int seat = 0; seat < size; ++seat) DestroyPlayfield(seat);
}

void BGTSystemSettings::ResetStatus(bool status) {
  for (BGTPlayerTemplate* view : with_.PlayersTemplate) {
    if (!view) {
      Log::Error(kControllerTitle, "ResetStatus: a seat view is missing");
      return;
    }
    view->SetStatus(status);
  }
}

int BGTSystemSettings::LastTurnOf(int seat) const {
  std::array<int, kSeats> left{};
  for (size_t i = 0; i < left.size() && i < Players.size(); ++i) left[i] = Players[i].CardLeft;
  return LastTurn(seat, left);
}

void BGTSystemSettings::CheckFieldCardHighlight(int lastSeat) {
  for (size_t i = 0; i < with_.PlayersTemplate.size(); ++i)
    if (BGTPlayerTemplate* view = with_.PlayersTemplate[i]; view && static_cast<int>(i) != lastSeat)
      view->SetColorCard({0.6f, 0.6f, 0.6f, 1});
}

void BGTSystemSettings::RoundEndRefresh() {
  StartStep(WaitAllAnimation());
  BGTAnimation* animation = with_.ScriptAnimation;
  if (animation && animation->DealerTransform) animation->DealerTransform->SetActive(false);
  const int size = with_.ScriptTable ? with_.ScriptTable->MaxPlayer : 0;
  for (int seat = 0; seat < size && static_cast<size_t>(seat) < Players.size(); ++seat)
    Players[static_cast<size_t>(seat)].CardLeft = 0;
  SetPlayerTurn(-1, -1);
  FieldCardPower = 0;
  if (with_.ScriptGame) with_.ScriptGame->CheckFieldCombination(0, 0);
  DealCards.clear();
  if (BGTSystemGroup* group = with_.ScriptGroup) {
    group->CardGroup.clear();
    group->ResetGroup();
    group->OperateCanvas(false);
  }
  for (BGTPlayerTemplate* view : with_.PlayersTemplate)
    if (view) view->Pass(false);
  RunHook(Hand.AdjustInteractable);
  ResetHandCardCount(false);
  RunHook(Hand.CombinationCheck);
  ResetTable();
  MyHands.clear();
  SScan.clear();
  if (animation) animation->ResetAnimate();
  if (with_.ScriptGame) with_.ScriptGame->ResetPlayableCard();
  if (with_.ScriptDeck) with_.ScriptDeck->ResetDeck();
}

platform::Step BGTSystemSettings::WaitAllAnimation() {
  while (true) {
    const BGTAnimation* animation = with_.ScriptAnimation;
    if (!animation || !animation->OnInstantiateCard) break;
    co_await platform::NextFrame();
  }
  DestroyPlayfieldAll();
}

}  // namespace big_two
