/*
 * Loads the client's information texts and handles two lobby socket events. Awake prepares
 * addresses and names, and Start turns them into four groups of downloads that fill
 * GlobalVariable, each with its own done flag. Start then binds the listeners: "force_logout" ends
 * the stored session and raises the conflict popup, and "get_list_avatar" rebuilds the catalogue
 * that AvatarLoad reads.
 */
#include "foundation/ConnectionCheck.h"

#include <utility>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Button.h"

namespace foundation {

using platform::Log;
using platform::Services;

namespace {

constexpr const char* kConflictTitle = " SocketIO ON Account Conflict ";

}  // namespace

// Start reads these four members, so they have to be filled here first.
void ConnectionCheck::Awake() {
  const std::string base = AvatarLoad::CloudStoreUrl() + kTextFolder;
  about = {{"id", base + "about_id.txt"}, {"en", base + "about_en.txt"}};
  termOfService = {{"id", base + "term-of-service_id.txt"}, {"en", base + "term-of-service_en.txt"}};
  listGameInfoID = {"TPK_id", "BGT_id", "DMQ_id", "DMS_id"};
  listGameInfoEN = {"TPK_en", "BGT_en", "DMQ_en", "DMS_en"};
}

// The game lists hold bare names, so the address is put together here: "TPK_id" becomes the text
// folder followed by "TPK_id.txt". The name itself is the key in the dictionary, whereas the about
// and terms texts are keyed by language.
void ConnectionCheck::Start() {
  const std::string base = AvatarLoad::CloudStoreUrl() + kTextFolder;
  auto names = [&](const std::vector<std::string>& list) {
    Group g;
    for (const auto& name : list) g.emplace_back(name, base + name + ".txt");
    return g;
  };
  DownloadTexts(Group(about.begin(), about.end()), GlobalVariable::aboutZarngame, GlobalVariable::isDoneDownloadAbout);
  DownloadTexts(Group(termOfService.begin(), termOfService.end()), GlobalVariable::termOfService,
                GlobalVariable::isDoneDownloadTermOfService);
  DownloadTexts(names(listGameInfoID), GlobalVariable::listInfoGameID, GlobalVariable::isDoneDownloadlistInfoGameID);
  DownloadTexts(names(listGameInfoEN), GlobalVariable::listInfoGameEN, GlobalVariable::isDoneDownloadlistInfoGameEN);

  // Checked after the downloads have been requested, so a missing socket costs only the two
  // listeners.
  if (!ZarnUserData::socket) {
    Log::Error("ConnectionCheck", "no lobby socket to listen on");
    return;
  }
  listeners_.Bind(ZarnUserData::socket);
  listeners_.On("force_logout", [this](const platform::Json& body) { onForceLogout(body); });
  listeners_.On("get_list_avatar", [this](const platform::Json& body) { onAvatarListRequestResponse(body); });
}

// The dictionary keeps its texts until fresh ones replace them, so a done
// flag that is true always comes with every text of its group.
void ConnectionCheck::DownloadTexts(Group group, std::map<std::string, std::string>& dictionary, bool& done) {
  // One key list is shared by all callbacks of the group, and it outlives this call because each
  // callback holds a share of it.
  auto keys = std::make_shared<std::vector<std::string>>();
  for (const auto& entry : group) keys->push_back(entry.first);
  for (const auto& entry : group) {
    const std::string& key = entry.first;
    const std::string& url = entry.second;
    // The key and address are copied into the callback, since the group is gone when the answer
    // comes. The dictionary and flag are held by reference and must outlive the request.
    Services::GetHttp().Get(url, Guard([key, url, keys, &dictionary, &done](const platform::HttpResponse& r) {
      if (!r.ok) {
        Log::Error("URL Error", (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error) + " " + url);
        return;
      }
      // Answers may come in any order, so each one checks the whole group. On a first run with
      // "id" and "en", the first answer leaves the flag alone and the second sets it; a failed one
      // returns above and never sets it.
      dictionary[key] = r.body;
      bool all = true;
      for (const auto& k : *keys) all = all && dictionary.contains(k);
      if (all) done = true;
    }));
  }
}

// Everything the popup needs is checked before the session is touched, so a missing lobby leaves
// the stored values as they were.
void ConnectionCheck::onForceLogout(const platform::Json& /*dt*/) {
  Log::Info(kConflictTitle, "Conflict Account");
  LoadingManagerLobby* lobby = LoadingManagerLobby::Instance();
  if (!lobby || !lobby->btnCloseConflict || !lobby->popUpUserConflict) {
    Log::Error(kConflictTitle, "the account-conflict popup is not there");
    return;
  }
  // Clears handlers from an earlier event, so a repeated "force_logout" does not stack a second
  // one on the button.
  lobby->btnCloseConflict->onClick.RemoveAll();

  const std::shared_ptr<platform::SocketIO> socket = listeners_.Socket();
  if (!socket) {
    Log::Error(kConflictTitle, "the lobby socket is gone");
    return;
  }
  // Built and sent before the stored session values are blanked below, so nothing it may draw on
  // them is lost.
  const platform::OrderedJson body = ZarnHelperFunction::SessionBody();
  Log::Info("user_logout", Log::Dump(body));
  socket->Emit("user_logout", body);

  auto& prefs = Services::Prefs();
  prefs.SetString(SettingKeys::session_id, "");
  prefs.SetString(SettingKeys::user_key, "");
  prefs.SetString(SettingKeys::guid, "");

  // The click handler captures this pointer and not the component, so it does not depend on the
  // component still existing when the button is pressed.
  platform::Runtime* rt = &GetRuntime();
  // While the login scene's loading screen is showing, the popup's name is also put on the pending
  // list; pressing the close button empties that list before the scene changes.
  if (platform::ui::Node* canvas = rt->Find(LoadingManager::kObjectName))
    if (auto* loading = canvas->GetComponent<LoadingManager>())
      if (loading->isLoginScene && loading->LoadingScene && loading->LoadingScene->ActiveInHierarchy())
        ZarnHelperFunction::popupPendingName.push_back("user_conflict");

  lobby->btnCloseConflict->onClick.Add([rt] {
    ZarnHelperFunction::popupPendingName.clear();
    rt->LoadScene("LoginScene");
  });
  lobby->popUpUserConflict->SetActive(true);
}

void ConnectionCheck::onAvatarListRequestResponse(const platform::Json& response) {
  Log::Info("get_list_avatar", Log::Dump(response));
  if (!response.is_array()) {
    Log::Error("ON AVATAR LIST REQUEST RESPONSE ERROR: ", "not an avatar list");
    return;
  }
  // The old catalogue is cleared only after the reply has proved to be an array, so a malformed
  // reply leaves it whole. Unlike AvatarLoad::GotAvatars, this replaces the entries instead of
  // merging them.
  auto& catalogue = ZarnUserData::AvatarsDictionary;
  catalogue.clear();
  for (const auto& entry : response) {
    auto parsed = AvatarLoad::ReadCatalogueEntry(entry);
    if (!parsed) {
      Log::Error("ON AVATAR LIST REQUEST RESPONSE ERROR: ", "bad entry " + Log::Dump(entry));
      return;
    }
    catalogue[parsed->first] = parsed->second;
  }
}

// The "get_list_avatar" listener stays bound.
void ConnectionCheck::DisconnectSocket() { listeners_.Off("force_logout"); }

}  // namespace foundation
