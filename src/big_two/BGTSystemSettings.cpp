/*
 * Controls the life of a table scene, from waking its components to tearing them down before
 * another scene loads. CallAwake and Start run named steps in a fixed order and stop a phase at
 * its first failure; Start relies on what CallAwake set up, and passes the socket on as its last
 * step. Scene changes go through GoScene, which ends in ClearReference and leaves the
 * collaborators, the hooks and the socket empty, so later calls depend on their null checks.
 * GotLeave turns the answer to a leave request into such a scene change. The rest are helpers
 * around shared state: named locks against repeated actions, delayed showing and hiding, notices
 * for server codes, and the validity and power of the selected cards.
 */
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
#include "big_two/BGTUIBottom.h"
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
#include "table_common/SharedPopups.h"
#include "table_common/TableComponents.h"
#include "table_common/TableEntry.h"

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
// Frame sums drift; a hold is over within this margin.
constexpr double kHoldEpsilon = 1e-6;

// A reference the step needs; its absence is the step's failure.
template <class T>
T& Require(T* component, const char* name) {
  // Inside a start-up step the throw ends up in RunInOrder, which logs it with the step's name. A
  // missing component therefore stops the phase there instead of being dereferenced.
  if (!component) throw std::runtime_error(std::string(name) + " is null");
  return *component;
}

// GoScene and GotLeave must read the same key, so both build it here. The code is lower-cased
// first: "ABC" gives "abc_asset". A stored value of 1 counts as installed.
std::string ContentFlag(const std::string& gameCode) { return platform::AsciiLower(gameCode) + "_asset"; }

}  // namespace

BGTSystemSettings::BGTSystemSettings(Collaborators with) : CardPower(CardPowerTable()), with_(with) {}

// ---- Lifecycle --------------------------------------------------------------------

bool BGTSystemSettings::RunInOrder(const char* phase, const std::vector<NamedStep>& steps) {
  // Steps run strictly in list order, and the first exception ends the phase: later steps don't
  // run, while the effects of earlier ones stay. A step may therefore count on everything listed
  // before it.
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

// The order matters because a failing step cuts off the rest. If the pictures don't load, for
// example, the hand-over below doesn't run, and ScriptExtra stays unset for Start.
void BGTSystemSettings::CallAwake() {
  RunInOrder(
      "Awake",
      {
          {"release", [] { Log::Game(kControllerTitle, "unreferenced assets released"); }},
          {"lock",
           [this] {
             // An empty optional and an empty list mean different things here: without a list
             // CheckProcess lets every action through, so locking works only from this step on.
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
             // The stored id is 64 bits wide but currentTableId is an int. A value outside the int
             // range becomes -1 instead of being cut to some other table's number: 5000000000
             // gives -1 where int has 32 bits.
             const int64_t table = Services::Prefs().GetInt(SettingKeys::table_id);
             table_common::MarkGameInPlay(kSceneKey);
             GlobalVariable::isAutoJoin = false;
             GlobalVariable::currentTableId = std::in_range<int>(table) ? static_cast<int>(table) : -1;
             GlobalVariable::goToShop = false;
             GlobalVariable::goToLobbyGame = kSceneKey;
             GlobalVariable::goToSelectTable.clear();
           }},
          {"ScriptExtra", [this] { ScriptExtra = GetNode().GetComponent<BGTExtra>(); }},
          // Not seated yet: the own hand and its buttons are hidden.
          {"OperateMyObject", [this] { RunHook(Hand.OperateMyObject); }},
          {"table log", [this] { Require(with_.ScriptChat, "ScriptChat").initLog(BGTUIBottom::kTableLogRows, BGTUIBottom::kTableLogWidth); }},
          {"BGTExtra", [this] { Require(ScriptExtra, "ScriptExtra").LoadAwake(); }},
          {"BGTAudioManager", [this] { Require(with_.ScriptAudio, "ScriptAudio").LoadAwake(); }},
      });
}

// Runs as the first step of Start, so the seats have blank player data and their hooks before the
// network component starts. The hooks capture this controller and must not be called after it is
// gone.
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
        // Passed as a function, not as a value, so the circle reads the current Data each time it
        // asks and not the state at start-up.
        seat->Circle->PlayableCard = [this] { return Data.PlayableCard; };
      }
    }
  ResetFieldPosition();
  RoundEndRefresh();
  // Cleared last: until then GoScene answers with the "scene is loading" notice if the flag was
  // set.
  SceneLoading = false;
}

void BGTSystemSettings::Start() {
  // The component pointer is copied while the step list is being built, but checked only when its
  // step runs. ScriptExtra must therefore be set by CallAwake beforehand; a step inside this list
  // could not supply it in time.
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
  // A web-mode table hands over no socket of its own. The order is this
  // table's own (the gift lists are asked for before the bad words), so the
  // shared SocketListeners, which hands the chat first, does not serve here.
  const std::shared_ptr<platform::SocketIO> socket = WebMode ? nullptr : SocketIO;
  // Logs before the null check, so when a component is missing the last "StartSocket" entry names
  // it. The throw then skips the remaining components. In web mode each one is still called, with
  // a null socket.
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
  // Passes false because this is the player's own request: the panels close even while the server
  // is playing for them.
  if (GetRuntime().GetInput().GetKeyDown(platform::Key::Back)) CloseAllPanel(false);
}

void BGTSystemSettings::OnApplicationPause(bool paused) {
  const double now = GetRuntime().GetClock().RealTime();
  if (paused) {
    TimePause = now;
    return;
  }
  const BGTNetwork* network = with_.ScriptNetwork;
  // TimePause was taken from the same real-time clock when the pause began. After a long enough
  // pause the table is loaded afresh through GoScene, so the scene lock and the installed check
  // apply here too; a shorter pause changes nothing.
  if (now - TimePause >= kResumeReloadSeconds && network && !network->isForceQuit()) GoScene(1, kSceneKey);
}

void BGTSystemSettings::OnDestroy() { Services::GetDevice().SetKeepAwake(false); }

// ---- Navigation -------------------------------------------------------------------

bool BGTSystemSettings::RefuseScene(const char* key, const char* defaultText) {
  // GoScene has already raised SceneLoading when it gets here, so the flag is lowered again;
  // otherwise each later attempt would be turned away as still loading. The false result lets
  // GoScene return this call directly.
  const std::string text = StringShortcut::GetText(key, defaultText, 0);
  Log::Error(kControllerTitle, std::string("GoScene: ") + key);
  NewNotification(text, kNoticeSeconds);
  SceneLoading = false;
  return false;
}

// Returns true only once the new scene has been requested; after that the collaborators are gone
// and callers must not count on them. Target 1 opens the scene named by the game code, 2 the
// lobby, 3 the lobby with the shop, 4 the lobby with this game's table selection and 5 the login.
// The game code matters only for target 1.
bool BGTSystemSettings::GoScene(int sceneTarget, const std::string& targetGameCode) {
  try {
    // The lock is taken before anything else and isn't given back on a refusal, so a retry after a
    // failed attempt must also wait until kSceneLockSeconds have passed.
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
    // Checked before ClearReference, which can't be undone. An unknown scene throws while the
    // table is still whole, and the handler below lowers SceneLoading so that another attempt is
    // possible. The name is cut to 32 characters for the log.
    if (!rt.HasScene(scene)) throw std::runtime_error("no scene \"" + scene.substr(0, 32) + "\"");
    // Must come before ClearReference, which empties with_ and would leave no loading screen to
    // start.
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
    // A warning code means the leave was refused: the player has been told, except for a code that
    // is no number, which is only logged, and stays at the table.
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
    // Remembers whether the key existed as well as its number, so a refused navigation restores
    // the exact earlier state. With 12 stored and 40 as the friend's table, a refusal puts 12
    // back; with nothing stored, the key is deleted again.
    const bool hadTable = prefs.HasKey(SettingKeys::table_id);
    const int64_t table = prefs.GetInt(SettingKeys::table_id);
    // Written ahead of GoScene because a table scene takes its id from this setting when it wakes.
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
  // Both flags are set before the menu is called, since GotLeave copies them into the facts that
  // decide where the exit leads.
  GoToShop = true;
  GlobalVariable::isAutoJoin = false;
  if (with_.ScriptMenu) with_.ScriptMenu->OnClickStore();
}

void BGTSystemSettings::ClearReference() {
  // Works on a copy, so the set of components to release stays fixed while their own release code
  // runs. The members are emptied only after the last of them has been released.
  const Collaborators w = with_;
  if (w.ScriptGODestroyer) w.ScriptGODestroyer->DestroyGO();
  // Waiting steps must end before the state they use goes away: HoldProcess writes to the lock
  // lists and the delayed show step reads the seat.
  StopAllSteps();
  table_common::TableComponents{.gifts = w.ScriptGameAssetLoad}.ReleaseHooks();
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
  // From here on the null checks elsewhere take effect: notices and socket sends do nothing, and
  // CheckProcess no longer locks.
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
  // Without a name or a socket, as in the time after ClearReference, the message is dropped
  // without a log entry. A null body is sent as an empty object, so the receiver gets an object in
  // that case too.
  if (name.empty() || !SocketIO) return;
  const platform::OrderedJson body = data.is_null() ? platform::OrderedJson::object() : data;
  Log::Info("Socket Emit", name + " " + Log::Dump(body));
  SocketIO->Emit(name, body);
}

void BGTSystemSettings::SocketEmit(const std::string& name, const std::string& data) {
  if (name.empty() || !SocketIO) return;
  std::string error;
  // An empty text counts as "{}". Text that can't be parsed is logged and nothing is sent, so a
  // broken body doesn't reach the socket.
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
  // The result points into `body` and is valid only as long as that object lives unchanged. It is
  // null for a body that is no object or has no "code"; a code that is present but null gives a
  // pointer to that null value, which HasWarning treats the same way.
  if (!body.is_object()) return nullptr;
  const auto it = body.find("code");
  return it == body.end() ? nullptr : &*it;
}

bool BGTSystemSettings::HasWarning(const Json* code) {
  // True tells the caller to stop handling the message. A missing, null or zero code gives false.
  // Code 12 shows the text found for "12" and gives true. A code of another type, such as a
  // string, also gives true, but is only logged and shows no notice.
  if (!code || code->is_null()) return false;
  if (!code->is_number()) {
    Log::Error(kControllerTitle, "code: expected a number, got " + std::string(code->type_name()) + "; dropped");
    return true;
  }
  // Whole numbers are compared and printed exactly; the floating-point path is only for values
  // that don't fit an integer.
  const auto exact = platform::json::AsInt(*code);
  if (exact ? *exact == 0 : code->get<double>() == 0) return false;
  const std::string text = exact ? std::to_string(*exact) : platform::json::AsText(*code).value_or(kErrorString);
  NewNotification(StringShortcut::GetTextError(text, text, 0), kNoticeSeconds);
  return true;
}

bool BGTSystemSettings::HasError(const Json* code) {
  // Adds leaving for the lobby to HasWarning, but only for a numeric code. A malformed code still
  // returns true, yet the player stays at the table. Reading `code` below needs no null check,
  // because HasWarning is false for null.
  if (!HasWarning(code)) return false;
  if (code->is_number()) GoScene(2);
  return true;
}

std::string BGTSystemSettings::GetString(const Json* data) {
  // Zero and the empty string count as missing, like a null pointer or any other type: 7 gives
  // "7", while 0 and true both give kErrorString. Callers must compare with that text to detect a
  // failure.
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
  // A negative seat id means not seated, and then the node is hidden at once. Only a seated player
  // gets the delayed showing.
  if (mySeatID < 0) {
    go->SetActive(false);
    return;
  }
  StartStep(ShowAfterSit(go, go->LifeToken()));
}

platform::Step BGTSystemSettings::ShowAfterSit(platform::ui::Node* go, std::weak_ptr<const void> life) {
  co_await platform::WaitSeconds(kSitShowSeconds);
  // Both conditions are checked again after the wait. The node may have been destroyed meanwhile,
  // which the weak token reveals without touching the raw pointer, and a player who stood up
  // within the 0.6 seconds must not get the node shown.
  if (!life.expired()) go->SetActive(mySeatID >= 0);
}

void BGTSystemSettings::DelayDeactive(platform::ui::Node* go, float time) {
  if (go) StartStep(HideAfter(go, go->LifeToken(), time));
}

platform::Step BGTSystemSettings::HideAfter(platform::ui::Node* go, std::weak_ptr<const void> life, float time) {
  co_await platform::WaitSeconds(time);
  if (!life.expired()) go->SetActive(false);
}

// True means the action must be refused. The first call of a type passes and starts its hold, the
// second one during the hold shows the spam notice, and further ones are only logged. With a
// 3-second hold, calls at 0, 1 and 2 seconds give false, true with a notice, and true in silence.
bool BGTSystemSettings::CheckProcess(const std::string& type, float wait) {
  Log::Game(kControllerTitle, "CheckProcess " + type);
  if (!OnProcess) return false;
  if (std::find(OnProcess->begin(), OnProcess->end(), type) == OnProcess->end()) {
    // Entered before the hold starts, because a hold shorter than one frame may end at once and
    // must find the entry to remove. An entry added after that would block the type for good.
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

// The type is taken by value because the step outlives the call, and with it the caller's string.
platform::Step BGTSystemSettings::HoldProcess(std::string type, float wait) {
  const platform::Clock& clock = GetRuntime().GetClock();
  // The first frame counts at once: a hold shorter than a frame ends now.
  double held = clock.DeltaTime();
  // At a steady 0.02 seconds per frame, a wait of 0.1 starts with 0.02 held and ends after four
  // more frames. A wait of 0.01 never enters the loop.
  while (held + kHoldEpsilon < wait) {
    co_await platform::NextFrame();
    held += clock.DeltaTime();
  }
  // Both lists forget the type together, so the next refusal after a new hold shows its notice
  // again. Either list may be absent, hence the check.
  for (auto* list : {&OnProcess, &OnProcessNotif})
    if (*list) std::erase(**list, type);
}

void BGTSystemSettings::ShowProcess(const std::string& text) {
  if (with_.TextProcess) with_.TextProcess->text = text;
}

// `turn` is true for a turn hand-over. Such a call is ignored only while IsAuto is set without
// IsAfk; with both set, or with `turn` false, everything closes.
void BGTSystemSettings::CloseAllPanel(bool turn) {
  // The server plays for the player: nothing closes on a turn hand-over.
  if (turn && IsAuto && !IsAfk) return;
  for (BGTResult* screen : {with_.ScriptResult, with_.ScriptResultDragon})
    if (screen) screen->Operate(false);
  table_common::CloseSharedPopups(with_.ScriptGameAssetLoad, with_.ScriptLoadProfile, with_.ScriptChat,
                                  with_.ScriptFriend, with_.ScriptReport);
  if (with_.ScriptBuyin) with_.ScriptBuyin->OnClickBuyinPanel(false);
  if (with_.ScriptMenu) with_.ScriptMenu->CloseMenu();
}

// ---- The selection ------------------------------------------------------------------------

void BGTSystemSettings::CardCheck() {
  // Starts from invalid, so each early return below leaves the selection unplayable. Off turn,
  // SelectedCardPower keeps its last value; on turn it is reset to 0 before the cards are judged.
  CardValid = false;
  if (!IsMyTurn()) return;
  SelectedCardPower = 0;
  // The selection is held twice, as a count and as a list. If the two disagree, with a count of 3
  // over two cards for instance, it stays invalid with power 0.
  if (TotalSelected != static_cast<int32_t>(PlayCard.size())) return;
  // The namespace is spelled out because this method has the same name and would hide the free
  // function.
  const CardCheckResult r = big_two::CardCheck(PlayCard, FieldCardPower);
  CardValid = r.valid;
  SelectedCardPower = r.power;
}

PlayVerdict BGTSystemSettings::CheckPlayDecision() {
  // Uses the results CardCheck stored and doesn't judge the cards again, so CardCheck must have
  // run since the selection, the field or the turn last changed.
  const PlayVerdict verdict = PlayDecision(IsMyTurn(), TotalSelected, CardValid, SelectedCardPower, FieldCardPower);
  if (verdict == PlayVerdict::Weak)
    Log::Game(kControllerTitle, "SetPower : " + std::to_string(SelectedCardPower) +
                                    ", FieldCardPower : " + std::to_string(FieldCardPower));
  return verdict;
}

std::string BGTSystemSettings::RefusalText(PlayVerdict verdict) {
  const PlayNotice notice = NoticeOf(verdict);
  // A verdict whose notice has an empty key has nothing to say, and the result is then an empty
  // string.
  return notice.key[0] ? StringShortcut::GetText(notice.key, notice.defaultText, 0) : std::string();
}

}  // namespace big_two
