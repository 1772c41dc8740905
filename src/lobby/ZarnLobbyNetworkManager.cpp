/*
 * Runs the lobby's side of its socket: it binds a table of server events, hands the replies to the
 * screens that take them, and reopens the connection after a failure. CheckConnection loops in the
 * background and acts once TestConnection is set; a probe socket that opens is replaced by a fresh
 * one, on which SignInStep signs in. A "user_reconnect_ok" reply then leads into an unfinished
 * game or a reloaded lobby. Table lists and play now are asked for by loadTableList and
 * quickPlayHandler and answered in onTable and onQuickPlay. The socket is shared through
 * ZarnUserData::socket, so the listeners come off before it is closed here.
 */
#include "lobby/ZarnLobbyNetworkManager.h"

#include <exception>
#include <utility>

#include "foundation/AvatarLoad.h"
#include "foundation/ConnectionCheck.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyScene.h"
#include "lobby/PlayNowReplies.h"
#include "lobby/ZarnPanelSetting.h"
#include "lobby/ZarnPopupPlayNow.h"
#include "lobby/StorePurchasePort.h"
#include "lobby/ZarnUIFriend.h"
#include "lobby/ZarnUILobby.h"
#include "lobby/ZarnUIProfile.h"
#include "lobby/ShopPort.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"

namespace lobby {
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Json;
using platform::Log;
namespace json = platform::json;

namespace {

constexpr const char* kZarnLobbyNetworkManagerTitle = "ZarnLobbyNetworkManager";
// How often CheckConnection looks at TestConnection while idle, and so about the longest an idle
// loop takes to notice a retry.
constexpr double kPollSeconds = 0.3;
// How long one probe socket gets. If TestConnection is still set afterwards, the probe is dropped
// and another is opened.
constexpr double kProbeSeconds = 10;
// How long after a table request the watchdog checks whether a readable list has come.
constexpr double kTableWatchSeconds = 30;
constexpr float kQuickPlayErrorSeconds = 3;

void LogConnection(const char* handler) { Log::Info("[SocketIO] =========== ", handler); }

// A reply for a screen this lobby does not have yet: logged and dropped.
void Unreceived(const SocketIOEvent& e, const char* screen) {
  Log::Info(kZarnLobbyNetworkManagerTitle, e.name + ": no " + screen + " in this lobby yet; dropped");
}

// Calls a member function on a receiver that may be absent. R is deduced from both the pointer and
// the handler, so a row cannot pair a screen with another class's method, and a null receiver
// costs one log line and the message.
template <class R>
void Deliver(R* receiver, const char* what, void (R::*handler)(const SocketIOEvent&), const SocketIOEvent& e) {
  if (!receiver) {
    Log::Error(kZarnLobbyNetworkManagerTitle, e.name + ": no " + what + " to take it; dropped");
    return;
  }
  (receiver->*handler)(e);
}

// The members of "update_user_profile" in reading order.
constexpr const char* kProfileRefresh[] = {
    "chip", "point", "gold", "exp", "tpk_round", "min", "max", "rank_name", "level", "bgt_round", "dmq_round",
    "dms_round", "dmb_round", "tpk_win", "bgt_win", "dmq_win", "dms_win", "dmb_win", "tpk_big_win", "bgt_big_win",
    "dmq_big_win", "dms_big_win", "dmb_big_win", "tpk_fullhouse", "tpk_four_kind", "tpk_straight_flush",
    "tpk_royal_flush", "dmq_qq", "dmq_big", "dmq_small", "dmq_twin", "dmq_six", "dms_triple", "dms_quartet",
    "dms_quintet", "bgt_boom", "bgt_dragon"};

}  // namespace

// One row of the listener table: the event, the name of the record handed
// on, and what receives it. A handler that writes its own log line says so.
struct ZarnLobbyNetworkManager::Listener {
  const char* event;
  // Becomes the name of the SocketIOEvent, which handlers and error lines print. It can differ
  // from the socket's event: "item_point" is handed on as "item_reward".
  const char* label;
  // A plain function pointer, so a row cannot capture anything. The manager comes in as an
  // argument, which lets one static table serve whichever manager is alive.
  void (*handle)(ZarnLobbyNetworkManager& m, const SocketIOEvent& e);
  bool logsItself = false;
};

// Turns a ShopPort member into a function of the type the table holds. The handler is a template
// argument because a function pointer has no room to carry it, and the shop pointer is read when
// the message arrives.
template <auto Handler>
void ZarnLobbyNetworkManager::ToShop(ZarnLobbyNetworkManager& m, const SocketIOEvent& e) {
  Deliver(m.zarnUIShop_, "shop", Handler, e);
}

const std::vector<ZarnLobbyNetworkManager::Listener>& ZarnLobbyNetworkManager::Table() {
  using M = ZarnLobbyNetworkManager;
  using E = SocketIOEvent;
  // Built once and never changed. SetListener's callbacks keep references to its rows, so the
  // table must neither be rebuilt nor have rows moved while listeners are bound.
  static const std::vector<Listener> table = {
      {"user_reconnect_ok", "UserReconnectOk", [](M& m, const E& e) { m.UserReconnectOk(e); }, true},
      {"auth_fail", "AuthFail", [](M& m, const E& e) { m.AuthFail(e); }},
      {"user_notif", "user_notif",
       [](M& m, const E& e) { Deliver(m.Lobby(), "lobby", &ZarnUILobby::onUserNotifResponse, e); }},
      {"user_notif_fail", "user_notif",
       [](M& m, const E& e) { Deliver(m.Lobby(), "lobby", &ZarnUILobby::onUserNotifFail, e); }},
      {"get_promo", "GetPromo", [](M& m, const E& e) { Deliver(m.Lobby(), "lobby", &ZarnUILobby::onGetPromo, e); }},
      {"login_from_game", "login_from_game",
       [](M& m, const E&) {
         if (ZarnUILobby* lobby = m.Lobby()) lobby->onLoginFromGame();
       }},
      {"login_from_game_fail", "loginFromGameFail", [](M& m, const E& e) { m.onLoginFromGameFail(e); }},
      {"update_user_profile", "updateUserProfileResponse", [](M& m, const E& e) { m.onUpdateUserProfile(e); }, true},
      {"change_username", "usernameChangedResponse",
       [](M& m, const E& e) { Deliver(m.profile, "profile screen", &ZarnUIProfile::onUsernameChanged, e); }, true},
      {"change_gender", "registerResponse",
       [](M& m, const E& e) { Deliver(m.profile, "profile screen", &ZarnUIProfile::onGenderChanged, e); }, true},
      {"update_user_avatar", "updateAvatarResponse",
       [](M& m, const E& e) { Deliver(m.profile, "profile screen", &ZarnUIProfile::onUpdateAvatarResponse, e); }, true},
      {"friend_request", "FriendRequestResponse", [](M& m, const E& e) { m.onAddFriendRequest(e); }, true},
      {"user_friends", "user_friends",
       [](M& m, const E& e) { Deliver(m.friends, "friends screen", &ZarnUIFriend::onFriends, e); }, true},
      {"get_friend_request", "get_friend_request", [](M& m, const E& e) { m.onFriendRequest(e); }, true},
      {"found_user", "found_user",
       [](M& m, const E& e) { Deliver(m.friends, "friends screen", &ZarnUIFriend::onSearchUser, e); }, true},
      {"request_sended", "request_sended",
       [](M& m, const E& e) { Deliver(m.friends, "friends screen", &ZarnUIFriend::onAddSuccess, e); }, true},
      {"add_friend_fail", "add_friend_fail", [](M& m, const E& e) { m.onAddFail(e); }},
      {"accept_success", "accept_success",
       [](M& m, const E& e) { Deliver(m.friends, "friends screen", &ZarnUIFriend::onAcceptSuccess, e); }, true},
      {"reject_ok", "reject_ok",
       [](M& m, const E& e) { Deliver(m.friends, "friends screen", &ZarnUIFriend::onRejectSuccess, e); }, true},
      {"delete_ok", "delete_ok",
       [](M& m, const E& e) {
         // onDeleteOK takes no event, so Deliver's handler type does not fit and the null test is
         // written out.
         if (m.friends)
           m.friends->onDeleteOK();
         else
           Unreceived(e, "friends screen");
       }},
      {"item_gold", "item_gold", &M::ToShop<&ShopPort::onItemChip>},
      {"item_point", "item_reward", &M::ToShop<&ShopPort::onItemReward>},
      {"purchase_gold", "purchase_gold", &M::ToShop<&ShopPort::onPurchaseGold>},
      {"cancel_purchase_gold", "cancel_purchase_gold", &M::ToShop<&ShopPort::onCancelPurchaseGold>},
      {"purchase_item_ok", "purchase_item_ok", &M::ToShop<&ShopPort::onPurchaseSuccessItem>},
      {"purchase_item_fail", "purchase_item_fail", &M::ToShop<&ShopPort::onPurchaseFailItem>},
      {"purchase_chip_ok", "purchase_chip_ok", &M::ToShop<&ShopPort::onPurchaseChip>},
      {"purchase_chip_fail", "purchase_chip_fail", &M::ToShop<&ShopPort::onPurchaseChipFail>},
      {"chip_history", "chip_history", &M::ToShop<&ShopPort::onChipHistory>},
      {"gold_history", "gold_history", &M::ToShop<&ShopPort::onGoldHistory>},
      {"point_history", "point_history", &M::ToShop<&ShopPort::onPointHistory>},
      {"get_province", "get_province", &M::ToShop<&ShopPort::onGetProvinceData>},
      {"get_city", "get_city", &M::ToShop<&ShopPort::onGetCityData>},
      {"report_feedback", "feedbackResponse",
       [](M& m, const E& e) { Deliver(m.settingPanel, "settings panel", &ZarnPanelSetting::onFeedbackResponse, e); }},
      {"change_password_ok", "change_password_ok",
       [](M& m, const E& e) {
         if (m.settingPanel)
           m.settingPanel->onChangePasswordOk();
         else
           Log::Error(kZarnLobbyNetworkManagerTitle, e.name + ": no settings panel to take it; dropped");
       }},
      {"change_password_fail", "changePasswordFail",
       [](M& m, const E& e) { Deliver(m.settingPanel, "settings panel", &ZarnPanelSetting::onChangePasswordFail, e); }},
      {"change_language", "updateLaguage",
       [](M& m, const E& e) { Deliver(m.settingPanel, "settings panel", &ZarnPanelSetting::onUpdateLanguage, e); }},
      {"table_ok", "tableListResponse", [](M& m, const E& e) { m.onTable(e); }},
      {"quick_play", "quickPlayResponse", [](M& m, const E& e) { m.onQuickPlay(e); }},
      {"block_spam", "block_spam",
       [](M& m, const E&) {
         if (ZarnUILobby* lobby = m.Lobby()) lobby->onSpam();
       }},
      {"pre_purchase", "pre_purchase",
       [](M&, const E& e) {
         // The instance is looked up for each message, so a purchase manager created after the
         // listeners were bound still gets its replies.
         Deliver(StorePurchasePort::Instance(), "purchase manager", &StorePurchasePort::AfterPrePurchase, e);
       }},
      {"purchase_verified", "purchase_verified",
       [](M&, const E& e) {
         Deliver(StorePurchasePort::Instance(), "purchase manager", &StorePurchasePort::PurchaseResponse, e);
       }},
      {"item_cash", "item_cash",
       [](M&, const E& e) { Deliver(StorePurchasePort::Instance(), "purchase manager", &StorePurchasePort::onItemGold, e); }},
      {"verify_purchase_fail", "item_cash", [](M& m, const E& e) { m.onPurchaseVerifyFail(e); }, true},
      {"daily_reward_available", "daily_reward_available",
       [](M& m, const E& e) { Deliver(m.Lobby(), "lobby", &ZarnUILobby::CheckDailyRewardFromGame, e); }},
      {"get_list_avatar", "avatarListResponse", [](M& m, const E& e) { m.onAvatarListRequestResponse(e); }},
  };
  return table;
}

// Derived from the same table that SetListener binds, so a new row appears in both without a
// second list to maintain.
std::vector<std::string> ZarnLobbyNetworkManager::ListenedEvents() {
  std::vector<std::string> names;
  for (const Listener& l : Table()) names.emplace_back(l.event);
  return names;
}

ZarnLobbyNetworkManager::ZarnLobbyNetworkManager(Collaborators collaborators) : with_(collaborators) {}

// Keeps plain pointers and owns neither screen; the lobby's life token is taken along with its
// pointer. Until this has been called, shop replies are logged and dropped.
void ZarnLobbyNetworkManager::HandRepliesTo(ZarnUILobby& zarnUILobby, ShopPort* zarnUIShop) {
  zarnUILobby_ = &zarnUILobby;
  lobbyLife_ = zarnUILobby.LifeToken();
  zarnUIShop_ = zarnUIShop;
}

// Gives the avatar loader its way to ask for the catalogue: the loader calls RequestAvatarList,
// and the "get_list_avatar" reply comes back to it through onAvatarListRequestResponse.
void ZarnLobbyNetworkManager::Awake() {
  GetNode().SetTag(kTag);
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatarPathFunction = Guard([this] { RequestAvatarList(); });
}

// Starts the reconnection loop, which has no exit of its own and idles until TestConnection is
// set.
void ZarnLobbyNetworkManager::Start() { StartStep(CheckConnection()); }

// ---------------------------------------------------------------- listener table

void ZarnLobbyNetworkManager::SetListener() {
  if (!ZarnUserData::socket) {
    // After a game: the table goes on the socket the return opens.
    Log::Info(kZarnLobbyNetworkManagerTitle, "SetListener: no lobby socket yet");
    return;
  }
  // Binding comes first, since the handlers below are registered on the bound socket.
  listeners_.Bind(ZarnUserData::socket);
  listeners_.OnConnection({
      .connect = [this] { onSocketOpen(); },
      .connectError = [this](const std::string& error) { onSocketConnectError(error); },
      .connectTimeout = [this] { OnSocketTimeout(); },
      .disconnect = [this] { onSocketClose(); },
  });
  // The callback holds the row by reference; that works because Table returns a static vector
  // which outlives the bindings.
  for (const Listener& l : Table()) {
    listeners_.On(l.event, [this, &l](const Json& body) {
      // Logged before the handler runs, so the body is on record even if handling it throws.
      if (!l.logsItself) Log::Info(l.event, Log::Dump(body));
      try {
        l.handle(*this, SocketIOEvent(l.label, body));
      } catch (const std::exception& error) {
        // One message's failure ends its handling only.
        Log::Error(l.event, std::string("handling failed: ") + error.what());
      }
    });
  }
}

void ZarnLobbyNetworkManager::OffListener() { listeners_.Clear(); }

// Opens a lobby socket and connects its users in order: the listener table first, then the notice
// and report services, which get the same socket. On failure nothing is bound, and the caller is
// not told except through the log.
void ZarnLobbyNetworkManager::ConnectSocket() {
  if (!ZarnHelperFunction::ConnectSocketLobby()) {
    Log::Error(kZarnLobbyNetworkManagerTitle, "no lobby socket could be opened");
    return;
  }
  SetListener();
  if (with_.notices) with_.notices->StartSocket(ZarnUserData::socket);
  if (with_.report) with_.report->StartSocket(ZarnUserData::socket);
}

namespace {

// The persistent object that carries `socket`, or nullptr.
foundation::LobbySocketObject* HolderOf(const std::shared_ptr<platform::SocketIO>& socket) {
  // Searches by tag and then compares sockets, because several tagged objects can exist while an
  // old one is being replaced. One already marked for destruction is skipped, so nothing new is
  // attached to a node about to vanish.
  platform::Runtime* rt = platform::Runtime::Current();
  if (!rt || !socket) return nullptr;
  for (platform::ui::Node* node : rt->FindAllWithTag(foundation::LobbySocketObject::kTag))
    if (auto* holder = node->GetComponent<foundation::LobbySocketObject>();
        holder && holder->Socket() == socket && !node->PendingDestroy())
      return holder;
  return nullptr;
}

}  // namespace

// Closes the connection and destroys the object that carries it. Callers here take the listeners
// off first; otherwise the disconnect event would reach onSocketClose and put the retry popup up
// during a deliberate close.
void ZarnLobbyNetworkManager::CloseLobbySocket(const std::shared_ptr<platform::SocketIO>& socket) {
  if (!socket) return;
  socket->Close();
  if (foundation::LobbySocketObject* holder = HolderOf(socket)) holder->GetRuntime().Destroy(holder->GetNode());
}

void ZarnLobbyNetworkManager::AttachConnectionCheck() {
  foundation::LobbySocketObject* holder = HolderOf(ZarnUserData::socket);
  if (!holder) {
    Log::Error(kZarnLobbyNetworkManagerTitle, "the lobby socket has no object to carry its connection check");
    return;
  }
  // Added at most once per carrier, so signing in again on the same socket does not leave two
  // checks running.
  if (!holder->GetNode().GetComponent<foundation::ConnectionCheck>())
    holder->GetNode().AddComponent<foundation::ConnectionCheck>();
}

// ---------------------------------------------------------------- reconnection

void ZarnLobbyNetworkManager::TryReconnect() {
  // Raises the flag and returns at once; the closing and opening happen in CheckConnection. An
  // idle loop sees it within about 0.3 seconds, while one still waiting out an earlier probe sees
  // it when that wait ends.
  TestConnection = true;
  if (with_.loading) with_.loading->StartLoadingScene(false);
}

void ZarnLobbyNetworkManager::ShowRetry() {
  // Clearing the flag stops further probes, so the loop idles until the user asks for another try.
  TestConnection = false;
  // The connection a sign-in waited for has failed; the retry opens another.
  StopStep(loginStep_);
  loginStep_ = {};
  if (with_.loading) with_.loading->isGameDisconnect();
}

// Repeats probes for as long as TestConnection stays set. Example: the flag is raised, the old
// socket is dropped, a new one opens on the next frame and connects after 2 seconds. onSocketOpen
// then clears the flag, the loop sits out the remaining 8 seconds and goes back to polling every
// 0.3. Had nothing connected, it would open another socket after the 10 seconds.
platform::Step ZarnLobbyNetworkManager::CheckConnection() {
  for (;;) {
    while (!TestConnection) co_await platform::WaitRealSeconds(kPollSeconds);
    // The table comes off first: the socket being dropped must not report
    // its end to this manager and open the retry popup again.
    OffListener();
    CloseLobbySocket(ZarnUserData::socket);
    ZarnHelperFunction::LogData("TEST CONNECTION SUCCES", "", false);
    co_await platform::NextFrame();
    ConnectSocket();
    co_await platform::WaitSeconds(kProbeSeconds);
  }
}

// Has work to do for a probe alone. On an ordinary connection TestConnection is false and the
// method only logs.
void ZarnLobbyNetworkManager::onSocketOpen() {
  LogConnection("onSocketOpen");
  if (!TestConnection) return;
  // The probe has shown the server is there: a fresh lobby socket replaces it.
  TestConnection = false;
  // The same order as in CheckConnection: listeners off, then close, then open. The flag is
  // already false here, so when the replacement socket connects and calls this method again, it
  // returns early instead of replacing itself without end.
  OffListener();
  CloseLobbySocket(ZarnUserData::socket);
  ConnectSocket();
  // ConnectSocket returns before the connection is up, so the login has to wait for it. The lobby
  // is looked up again when the wait ends, as it may be gone by then.
  SignInWhenConnected([this] {
    if (ZarnUILobby* lobby = Lobby()) lobby->LobbyLogin();
  });
}

void ZarnLobbyNetworkManager::OnSocketTimeout() {
  LogConnection("OnSocketTimeout");
  ShowRetry();
}

// A dropped connection ends in the same retry state as a timeout or a connect error. Deliberate
// closes do not come here, because their listeners were removed beforehand.
void ZarnLobbyNetworkManager::onSocketClose() {
  LogConnection("OnSocketClose");
  ShowRetry();
  if (with_.loading) with_.loading->StartLoadingScene(false);
}

void ZarnLobbyNetworkManager::onSocketConnectError(const std::string& error) {
  LogConnection("onSocketConnectError");
  if (!error.empty()) Log::Error(kZarnLobbyNetworkManagerTitle, error);
  ShowRetry();
}

// A refused sign-in is handled like a lost connection; the reply's body is not read.
void ZarnLobbyNetworkManager::AuthFail(const SocketIOEvent&) { ShowRetry(); }

// Runs signIn once the current socket is connected. At most one such wait exists: a newer call
// stops the older one, so two quick reconnects do not sign in twice. With no socket, signIn is
// dropped and an error is logged.
void ZarnLobbyNetworkManager::SignInWhenConnected(std::function<void()> signIn) {
  StopStep(loginStep_);
  loginStep_ = {};
  if (!ZarnUserData::socket) {
    Log::Error(kZarnLobbyNetworkManagerTitle, "no lobby socket to sign in on");
    return;
  }
  loginStep_ = StartStep(SignInStep(ZarnUserData::socket, std::move(signIn)));
}

// Takes the socket by value, so the one being waited on stays alive across the suspension even if
// ZarnUserData::socket is replaced.
platform::Step ZarnLobbyNetworkManager::SignInStep(std::shared_ptr<platform::SocketIO> socket,
                                                   std::function<void()> signIn) {
  // The wait also ends when another socket has taken this one's place; without that, a replaced
  // socket that never connects would keep the step waiting forever.
  const auto connectedOrGone = [socket] { return ZarnUserData::socket != socket || socket->IsConnected(); };
  co_await platform::WaitUntil(connectedOrGone);
  // Forgotten before signIn runs, so that a ShowRetry or a new SignInWhenConnected reached from
  // inside it does not stop the very step it is running in.
  loginStep_ = {};
  // The wait ended because of a replacement, so this sign-in no longer applies and is dropped.
  if (ZarnUserData::socket != socket) co_return;
  AttachConnectionCheck();
  if (signIn) signIn();
}

void ZarnLobbyNetworkManager::UserReconnectOk(const SocketIOEvent& e) {
  // Restores the signed-in state in three stages: balances, then session keys, then where to go.
  // Values are stored as they are read, so a failure keeps the earlier ones: with "chip" and
  // "gold" readable but "point" missing, the first two are updated, no key is stored and
  // isLoggedIn is left as it was.
  const Json& body = e.data;
  ZarnHelperFunction::LogData("USER RECONNECT OK", Log::Dump(body), false);
  auto missing = [](const char* key) {
    Log::Error("USER RECONNECT OK", std::string("no readable \"") + key + "\"; dropped");
  };
  auto& prefs = platform::Services::Prefs();
  // Read in order; a bad member ends the reply there.
  struct Money {
    const char* key;
    platform::Decimal* field;
  };
  for (const Money m :
       {Money{"chip", &ZarnUserData::chip}, Money{"gold", &ZarnUserData::gold}, Money{"point", &ZarnUserData::point}}) {
    const auto value = json::GetDecimal(body, m.key);
    if (!value) return missing(m.key);
    *m.field = *value;
  }
  struct Text {
    const char* key;
    std::string_view setting;
  };
  for (const Text t :
       {Text{"sessionId", foundation::SettingKeys::session_id}, Text{"userKey", foundation::SettingKeys::user_key},
        Text{"guid", foundation::SettingKeys::guid}}) {
    const auto value = json::GetString(body, t.key);
    if (!value) return missing(t.key);
    prefs.SetString(t.setting, *value);
  }
  // Signed in again with the balances and keys; what to enter comes next.
  ZarnUserData::isLoggedIn = true;
  // The object is required even when there is no game to return to; it then simply has no "id",
  // and the code goes on to the lobby.
  const Json* userOnGame = json::GetObject(body, "userOnGame");
  if (!userOnGame) return missing("userOnGame");

  if (userOnGame->contains("id")) {
    const auto id = json::GetInt32(*userOnGame, "id");
    const auto gameCode = json::GetString(*userOnGame, "gameCode");
    // An "id" that is present but unreadable ends the reply instead of counting as no game, since
    // the user may have a seat waiting.
    if (!id || !gameCode) return missing("userOnGame id and gameCode");
    if (foundation::IsGameCode(*gameCode)) {
      if (with_.loading) with_.loading->StartLoadingScene(true);
      // Stored before ChangeScene, so the table is known by the time the lobby is left.
      prefs.SetInt(foundation::SettingKeys::table_id, *id);
      if (!with_.globalLobby)
        return Log::Error(kZarnLobbyNetworkManagerTitle, "no GlobalLobby to enter the unfinished game");
      with_.globalLobby->ChangeScene(*gameCode);
      return;
    }
    // No scene could take it: the user goes on in the lobby instead.
    Log::Error("USER RECONNECT OK", "the unfinished game is in " + *gameCode + ", a game this client cannot enter");
  }
  // Back to a fresh lobby on the new socket, which stays open.
  StopAllSteps();
  // The steps were stopped first, so CheckConnection can no longer close the socket while the new
  // lobby scene loads.
  GetRuntime().LoadScene(LobbyScene::kSceneKey);
}

// ---------------------------------------------------------------- other replies

void ZarnLobbyNetworkManager::onUpdateUserProfile(const SocketIOEvent& e) {
  Log::Info("[SocketIO ON UPDATE USER PROFILE ] ", e.name + " " + Log::Dump(e.data));
  std::string error;
  // kProfileRefresh fixes which members are read and in which order. If one cannot be saved, the
  // labels are not refreshed for this message.
  if (!ZarnHelperFunction::SaveUserDataMembers(e.data, kProfileRefresh, &error)) {
    Log::Error("ON UPDATE USER PROFILE ERROR: ", error);
    return;
  }
  if (balances) balances->UpdateAllBalance();
  if (updateExperience) updateExperience();
}

void ZarnLobbyNetworkManager::onAddFriendRequest(const SocketIOEvent& e) {
  Log::Info("[SocketIO ON FRIEND LIST REQUEST] ", e.name + " " + Log::Dump(e.data));
  // The record is kept as raw JSON in the shared list, so anything that is not an object is turned
  // away before later readers meet it.
  if (!e.data.is_object()) {
    Log::Error("ON FRIEND REQUEST ERROR: ", "the request is not a user record");
    return;
  }
  ZarnUserData::requestedFriend.push_back(e.data);
  // Set before the lobby checks for requests and before the notification is raised, so both see
  // the new state.
  ZarnUserData::newFriendRequest = true;
  if (ZarnUILobby* lobby = Lobby()) lobby->checkForFriendRequest();
  onGetNewFriendNotif.Invoke();
}

void ZarnLobbyNetworkManager::onFriendRequest(const SocketIOEvent& e) {
  if (friends)
    friends->onFriendRequest(e);
  else
    Unreceived(e, "friends screen");
  // Raised even when no friends screen took the reply, because listeners to the notification do
  // not depend on that screen.
  onGetNewFriendNotif.Invoke();
}

void ZarnLobbyNetworkManager::onLoginFromGameFail(const SocketIOEvent& e) {
  // The code selects what the ban popup shows, so a reply without a readable one opens no popup.
  const auto code = json::GetInt32(e.data, "errCode");
  if (!code) {
    Log::Error("login_from_game_fail", "no readable \"errCode\"; dropped");
    return;
  }
  if (ZarnUILobby* lobby = Lobby()) lobby->userBannedPopUp(*code);
}

void ZarnLobbyNetworkManager::onAddFail(const SocketIOEvent&) { Log::Info(kZarnLobbyNetworkManagerTitle, "FAIL"); }

void ZarnLobbyNetworkManager::onPurchaseVerifyFail(const SocketIOEvent& e) {
  Log::Info("FAILED VERIFY PURCHASE ", Log::Dump(e.data));
  // The purchase ends here without success, so the loading display is taken down; otherwise it
  // would stay over the screen.
  if (with_.loading) with_.loading->StopLoading();
}

void ZarnLobbyNetworkManager::onAvatarListRequestResponse(const SocketIOEvent& e) {
  // The avatar loader of the lobby scene is the one every avatar waits on.
  if (foundation::AvatarLoad* loader = with_.avatarLoad ? with_.avatarLoad : foundation::AvatarLoad::Instance())
    loader->GotAvatars(e);
  else
    Log::Error(kZarnLobbyNetworkManagerTitle, "no avatar loader for the catalogue");
}

void ZarnLobbyNetworkManager::RequestAvatarList() {
  if (!ZarnUserData::socket) {
    Log::Error(kZarnLobbyNetworkManagerTitle, "get_list_avatar: there is no lobby socket");
    return;
  }
  ZarnUserData::socket->Emit("get_list_avatar", Json::object());
}

// ---------------------------------------------------------------- table list and play now

void ZarnLobbyNetworkManager::loadTableList(const std::string& gameName, OnDataTableDelegate onTableResponse,
                                            RequestTableUlang funcRequestTable) {
  // The newest request replaces both callbacks, so a list that arrives from now on goes to the
  // view that asked last.
  dataTable = std::move(onTableResponse);
  requestTableAgain = std::move(funcRequestTable);
  gotResponseTable = false;
  // Started before the socket test on purpose of order: a request made with no socket is still
  // repeated by the watchdog. While one is running no second is started, whichever game is asked
  // for.
  if (!isCheckResponseTableRunning) StartStep(GotResponseTable());
  if (!ZarnUserData::socket) {
    Log::Error(kZarnLobbyNetworkManagerTitle, "table_list: there is no lobby socket");
    return;
  }
  const Json body = {{"gameCode", gameName}};
  Log::Info("table_list", body.dump());
  ZarnUserData::socket->Emit("table_list", body);
}

// Watches for a missing answer and asks again once. The time counts from the request that started
// it: if one view asks at 0 seconds and another at 20, the check comes at 30, only 10 seconds
// after the second request.
platform::Step ZarnLobbyNetworkManager::GotResponseTable() {
  isCheckResponseTableRunning = true;
  co_await platform::WaitSeconds(kTableWatchSeconds);
  // The view that asked last is the one on screen: it asks again, and the
  // watchdog still running keeps its request from starting another.
  if (!gotResponseTable && requestTableAgain) {
    // Copied because calling it normally leads back into loadTableList, which assigns
    // requestTableAgain; running the member directly would replace the function while it executes.
    const RequestTableUlang again = requestTableAgain;
    again();
  }
  // Lowered after the repeated request, so that request gets no watchdog of its own; the next one
  // made later does.
  isCheckResponseTableRunning = false;
}

void ZarnLobbyNetworkManager::onTable(const SocketIOEvent& e) {
  Log::Info("[SocketIO ON TABLE LIST RESPONSE] ", e.name + " " + Log::Dump(e.data));
  std::string error;
  // Empty when the reply cannot be read, with the reason in error. The view therefore receives a
  // sorted list or nothing.
  auto sorted = SortTablesByPlayerCount(e.data, &error);
  if (!sorted) {
    // Unread, so not an answer: the watchdog may still ask again.
    Log::Error("ON TABLE LIST RESPONSE ERROR: ", error);
    return;
  }
  if (!dataTable) {
    Log::Error("ON TABLE LIST RESPONSE ERROR: ", "no table list has been asked for in this lobby");
    return;
  }
  // Set before delivery and reset by loadTableList, so if the view asks for tables again from
  // inside its callback, the new request is correctly marked unanswered.
  gotResponseTable = true;
  // A copy for the same reason as in the watchdog: the view may call loadTableList while this runs
  // and so replace dataTable.
  const OnDataTableDelegate deliver = dataTable;
  deliver(std::move(*sorted));
}

void ZarnLobbyNetworkManager::quickPlayHandler(const std::string& gameCode) {
  if (!ZarnUserData::socket) {
    Log::Error(kZarnLobbyNetworkManagerTitle, "quick_play: there is no lobby socket");
    return;
  }
  // The balance goes out as text rather than as a JSON number, so it is not passed through a
  // floating-point value.
  const nlohmann::ordered_json body = {{"chip", ZarnUserData::chip.ToString()}, {"gameCode", gameCode}};
  Log::Info("quick_play", body.dump());
  ZarnUserData::socket->Emit("quick_play", body);
}

void ZarnLobbyNetworkManager::onQuickPlay(const SocketIOEvent& e) {
  Log::Info("[SocketIO ON QUICK PLAY RESPONSE] ", e.name + " " + Log::Dump(e.data));
  // ReadQuickPlay does the parsing and sorts the reply into three kinds; each case below returns,
  // and a reply that cannot be read changes no stored game data.
  QuickPlayReply reply = ReadQuickPlay(e.data);
  switch (reply.kind) {
    case QuickPlayReply::Kind::Seated: {
      // Tables, table id and buy-in are all stored before ChangeScene, which leaves the lobby. The
      // tables are moved out, so reply.tables must not be used afterwards.
      foundation::GlobalVariable::dataTable = std::move(reply.tables);
      platform::Services::Prefs().SetInt(foundation::SettingKeys::table_id, reply.tableId);
      foundation::GlobalVariable::buyIn = reply.buyIn;
      Log::Info("Buy In: ", reply.buyIn.ToString());
      if (!with_.globalLobby) return Log::Error(kZarnLobbyNetworkManagerTitle, "no GlobalLobby to enter the game");
      with_.globalLobby->ChangeScene(reply.gameCode);
      return;
    }
    case QuickPlayReply::Kind::NotEnoughChip:
      Log::Info(kZarnLobbyNetworkManagerTitle, "QUICK PLAY FAIL");
      // The user stays in the lobby, so the loading scene has to go before the popup can be used.
      if (with_.loading) with_.loading->StopLoadingScene();
      if (popup_playnow)
        popup_playnow->Show();
      else
        Log::Error(kZarnLobbyNetworkManagerTitle, "no play-now popup in this lobby");
      return;
    case QuickPlayReply::Kind::Unreadable:
      // Said at once: waiting would end in a retry popup about the connection.
      Log::Error("ON QUICK PLAY RESPONSE ERROR: ", reply.error);
      if (with_.loading) with_.loading->StopLoadingScene();
      if (with_.notices) with_.notices->ShowPopUpNotif(kQuickPlayErrorSeconds, "Play now failed: " + reply.error);
      return;
  }
}

}  // namespace lobby
