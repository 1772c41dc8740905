/*
 * Takes the player from an open socket to an accepted login. SocketReady starts a wait that runs
 * frame by frame until the socket is open and the pictures are loaded, then calls Login. Login
 * sends the join request, or in web mode an admin request whose answer leads to the join.
 * GotPlayer and GotConnectAdmin set LoggedIn; a failed connection, a failed authentication and a
 * user conflict share Refused. LoggedIn and loginSent_ hold back a second request, gateWaiting_ a
 * second wait.
 */
#include "big_two/BGTAuthentication.h"

#include <exception>

#include "big_two/BGTBuyin.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTMessageReader.h"
#include "big_two/BGTNetwork.h"
#include "big_two/BGTRequests.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConflict.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"

namespace big_two {

using foundation::SettingKeys;
using foundation::SocketIOEvent;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kAuthTitle = "BGTAuthentication";
// Set by nothing in the client; a developer puts them in place for web mode.
constexpr const char* kAdminName = "username_admin";
constexpr const char* kAdminPassword = "password_admin";

}  // namespace

void BGTAuthentication::CallStart() { BGTComponent::CallStart(); }

bool BGTAuthentication::SkinsReady() const {
  // Both flags are needed: a load that finished without success keeps the login waiting.
  const BGTInitiationScript* skins = Peers().ScriptInitiation;
  return skins && skins->LoadFinish && skins->LoadSuccess;
}

// True while a scene change is under way; a disconnect or a failed connection is then ignored,
// with no popup and no change to LoggedIn.
bool BGTAuthentication::Leaving() const { return ScriptSystem && ScriptSystem->SceneLoading; }

void BGTAuthentication::SocketReady() {
  if (gateWaiting_) return;
  // Raised before the step starts, because the gate lowers it at its end. In the other order, a
  // gate that ran through at once would leave it raised and block later waits.
  gateWaiting_ = true;
  StartStep(LoginGate());
}

platform::Step BGTAuthentication::LoginGate() {
  // Keeps the "not ready" line to one entry per wait instead of one per frame.
  bool told = false;
  while (true) {
    // Read again on each pass, so a socket that closes while the pictures load sends the gate back
    // to waiting for both conditions.
    const bool open = Peers().ScriptNetwork && Peers().ScriptNetwork->IsOpen;
    if (open && SkinsReady()) break;
    if (open && !told) {
      const BGTInitiationScript* skins = Peers().ScriptInitiation;
      Log::Game(kAuthTitle, std::string(" Socket already open but file is not ready ") +
                                "LoadFinish " + (skins && skins->LoadFinish ? "True" : "False") + " LoadSuccess " +
                                (skins && skins->LoadSuccess ? "True" : "False"));
      told = true;
    }
    co_await platform::NextFrame();
  }
  // Lowered before Login, so a later SocketReady can start a new wait whichever way Login returns.
  gateWaiting_ = false;
  Login();
}

void BGTAuthentication::Login() {
  try {
    platform::Settings& prefs = Services::Prefs();
    Log::Game(kAuthTitle, "Login table " + std::to_string(prefs.GetInt(SettingKeys::table_id)));
    BGTSystemSettings* system = ScriptSystem;
    if (system) system->ShowProcess("Try Login");
    if (!system || !system->SocketIO) {
      Log::Error(kAuthTitle, "SocketIO is null");
      return;
    }
    // loginSent_ covers the time between the request and its answer, LoggedIn the time after it.
    if (LoggedIn || loginSent_) {
      Log::Game(kAuthTitle, "Already Logged In");
      return;
    }
    if (system->SceneLoading) return;
    // Set after the early returns above, so an attempt stopped by a missing socket or a scene
    // change can be made again.
    loginSent_ = true;
    // Web mode logs in as admin first and does not join yet; GotConnectAdmin sends the join when
    // the answer comes.
    if (system->isWebMode("Login")) {
      ConnectAdminRequest admin;
      admin.username = prefs.GetString(kAdminName);
      admin.password = prefs.GetString(kAdminPassword);
      admin.tableid = prefs.GetInt(SettingKeys::table_id);
      system->SocketEmitRecord("get_connect_admin", admin);
    } else {
      JoinRoomRequest join;
      join.userid = foundation::ZarnUserData::userId;
      join.deviceId = Services::GetDevice().UniqueId();
      join.guid = prefs.GetString(SettingKeys::guid);
      join.lang_code = foundation::ZarnUserData::lang_code;
      JoiningRoom(platform::JsonRecord::ToJson(join));
    }
    system->ShowProcess("Login...");
  } catch (const std::exception& error) {
    Log::Error(kAuthTitle, std::string("Login: ") + error.what());
  }
}

void BGTAuthentication::JoiningRoom(platform::OrderedJson body) {
  if (Peers().ScriptLoading) Peers().ScriptLoading->StartLoading();
  if (!BGTSystemSettings::HasStoredSetting(SettingKeys::table_id)) return;
  // Both login paths meet here: the player's body already carries the identity fields, the admin's
  // is empty, and the stored table is added to either.
  body["tableid"] = Services::Prefs().GetInt(SettingKeys::table_id);
  if (ScriptSystem) ScriptSystem->SocketEmit("get_join_room", body);
}

void BGTAuthentication::GotPlayer(const SocketIOEvent& e) {
  try {
    // Done ahead of the tests below, so an accepted, a refused and a repeated answer all end the
    // loading screen.
    if (Peers().ScriptLoading) Peers().ScriptLoading->StopLoadingScene();
    if (LoggedIn) {
      Log::Game(kAuthTitle, "Already Logged In");
      return;
    }
    // Any "code" at all, 0 included, is a refusal.
    if (const platform::Json* code = BGTSystemSettings::CodeOf(e.data)) {
      const std::string t = BGTSystemSettings::GetString(code);
      const std::string text = foundation::StringShortcut::GetTextError(t, t, 0);
      Log::Error(kAuthTitle, "Login Failed : " + text);
      if (ScriptSystem) ScriptSystem->ShowProcess("Login Failed : " + text);
      if (Peers().ScriptPopupConflict) Peers().ScriptPopupConflict->Operate(text, false);
      if (Peers().ScriptNetwork) Peers().ScriptNetwork->SocketClose();
      return;
    }
    const auto chip = BGTMessageReader::ReadOrDrop(e, BGTMessageReader::ReadPlayerChip);
    // An answer that cannot be read does not count as a login: LoggedIn stays false and the
    // balance is untouched.
    if (!chip) return;
    if (Peers().ScriptBuyinBGT) Peers().ScriptBuyinBGT->UpdatePlayerChip(*chip);
    if (ScriptSystem) ScriptSystem->ShowProcess("Login User Success");
    LoggedIn = true;
  } catch (const std::exception& error) {
    Log::Error(kAuthTitle, std::string("GotPlayer: ") + error.what());
  }
}

void BGTAuthentication::GotConnectAdmin(const SocketIOEvent&) {
  if (Peers().ScriptLoading) Peers().ScriptLoading->StopLoadingScene();
  if (LoggedIn) {
    Log::Game(kAuthTitle, "Already Logged In");
    return;
  }
  Log::Game(kAuthTitle, "Login Admin Success");
  if (ScriptSystem) ScriptSystem->ShowProcess("Login Admin Success");
  LoggedIn = true;
  // The body starts empty, so the table id added by JoiningRoom is all it carries.
  JoiningRoom(platform::OrderedJson::object());
}

void BGTAuthentication::GotDisconnect(const SocketIOEvent&) {
  if (Leaving()) return;
  LoggedIn = false;
  StopAllSteps();
  // A stopped gate never reaches the line that lowers this flag. Left raised, it would make the
  // next SocketReady return without starting a wait.
  gateWaiting_ = false;
  if (Peers().ScriptLoading) Peers().ScriptLoading->isGameDisconnect();
}

// signOut goes unchanged to the popup: true for a failed connection and a user conflict, false for
// an authentication failure.
void BGTAuthentication::Refused(const SocketIOEvent& e, bool signOut) {
  const std::string t = BGTSystemSettings::GetString(BGTSystemSettings::CodeOf(e.data));
  if (Peers().ScriptPopupConflict)
    Peers().ScriptPopupConflict->Operate(foundation::StringShortcut::GetTextError(t, t, 0), signOut);
  if (Peers().ScriptNetwork) Peers().ScriptNetwork->SocketClose();
}

void BGTAuthentication::GotConnectionFailed(const SocketIOEvent& e) {
  if (Leaving()) return;
  LoggedIn = false;
  Refused(e, true);
}

void BGTAuthentication::GotAuthFail(const SocketIOEvent& e) {
  // Comes before Refused, which closes the socket, so the network part already knows of the quit
  // when the close happens.
  if (Peers().ScriptNetwork) Peers().ScriptNetwork->ForceQuit();
  Refused(e, false);
  if (Peers().ScriptLoading) Peers().ScriptLoading->StopLoadingScene();
}

void BGTAuthentication::GotUserConflict(const SocketIOEvent& e) {
  if (Peers().ScriptNetwork) Peers().ScriptNetwork->ForceQuit();
  Refused(e, true);
  if (Peers().ScriptLoading) Peers().ScriptLoading->StopLoadingScene();
}

void BGTAuthentication::DeleteReference() {
  StopAllSteps();
  gateWaiting_ = false;
  // This empties Peers() as well, so an answer arriving late finds no other part to act on.
  ScriptSystem = nullptr;
}

}  // namespace big_two
