/*
 * Drives the in-table friend popup: it asks the game socket for the player's friends, merges the
 * reply into records and on-screen rows, and passes row clicks to the profile popup, the join
 * service or an HTTP invite. Opening emits "user_friends"; the answer reaches GotFriends, which
 * matches records to rows by user id, so a row can outlive one opening. StartSocket has to come
 * before OpenFriendList, because without a socket nothing is requested and the popup stays shut.
 * Teardown empties `layout`, and methods that test Released() do nothing from then on.
 */
#include "table_common/FriendList.h"

#include <algorithm>
#include <cctype>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/Joining.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "platform/net/SocketIO.h"
#include "platform/text/TextCollator.h"
#include "platform/text/TextFold.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "table_common/FriendDisplay.h"
#include "table_common/LoadProfile.h"
#include "table_common/Hook.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using platform::Log;

namespace {

// Log tag, and the name the listeners are attached under.
constexpr const char* kFriendListTitle = "FriendList";

}  // namespace

FriendList& FriendList::Create(platform::Scene& scene) {
  return scene.AddObject(kObjectName).AddComponent<FriendList>();
}

// --- values

bool FriendList::NameBefore(const std::string& a, const std::string& b) {
  // As the device's language orders names: letters, then accents, then case
  // (lower first); only the same name is equal.
  return platform::TextCollator::ForLanguageCode(foundation::SettingKeys::LanguageCode()).Less(a, b);
}

// The online state decides first and names only break ties within one state: bob offline, Zoe
// online and amy online come out as amy, Zoe, bob.
void FriendList::SortFriends(std::vector<FriendProfile>& records) {
  std::stable_sort(records.begin(), records.end(), [](const FriendProfile& a, const FriendProfile& b) {
    if (a.isOnline != b.isOnline) return a.isOnline;
    return NameBefore(a.username, b.username);
  });
}

// Two of five online gives "2 / 5"; an empty list gives "0 / 0", the same text Build starts with.
std::string FriendList::CountText(const std::vector<FriendProfile>& records) {
  const auto online = std::count_if(records.begin(), records.end(), [](const FriendProfile& f) { return f.isOnline; });
  return std::to_string(online) + " / " + std::to_string(records.size());
}

// Codes are compared exactly, so "tpk" falls through to the lobby just as an empty code does. The
// addresses are read at each call and follow later changes of the ZarnSocket values.
std::string FriendList::InviteAddress(const std::string& code) {
  using foundation::ZarnSocket;
  const auto at = [](const std::string& ip, const std::string& port) { return ip + ":" + port + "/inviteplayer"; };
  if (code == "TPK") return at(ZarnSocket::TPKSocketIP, ZarnSocket::TPKSocketPORT);
  if (code == "DMQ") return at(ZarnSocket::DMQSocketIP, ZarnSocket::DMQSocketPORT);
  if (code == "DMS") return at(ZarnSocket::DMSSocketIP, ZarnSocket::DMSSocketPORT);
  if (code == "BGT") return at(ZarnSocket::BGTSocketIP, ZarnSocket::BGTSocketPORT);
  return at(ZarnSocket::LobbySocketIP, ZarnSocket::LobbySocketPORT);
}

// Host, table and game are read from the globals at the moment of the call. The gameCode sent is
// the one of this table, whereas the address is chosen by the friend's game.
FriendList::Form FriendList::InviteForm(int inviteUid) {
  return {{"hostUid", std::to_string(foundation::ZarnUserData::userId)},
          {"hostUsername", foundation::ZarnUserData::username},
          {"inviteUid", std::to_string(inviteUid)},
          {"tableId", std::to_string(GlobalVariable::currentTableId)},
          {"gameCode", GlobalVariable::gameCode}};
}

// --- the widgets

void FriendList::Awake() {
  // Build has to run first, since it is what fills layout.popup.
  Build();
  layout.popup->SetActive(false);
}

// The node names given here are the paths the layout table looks up, such as
// "popup/listPanel/scroll", so renaming one means changing both. The layout is applied last, when
// the nodes exist.
void FriendList::Build() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.popup = &root.AddChild("popup");
  ui::AddImage(*l.popup, "background", "friend_background");
  ui::Button& close = ui::AddButton(*l.popup, "closeBtn", "friend_close");
  close.onClick.Add(LifeToken(), [this] { CloseFriendList(); });
  l.countText = &ui::AddText(*l.popup, "count", "0 / 0");
  l.searchField = &ui::AddInput(*l.popup, "searchField");
  l.searchField->onValueChanged.Add(LifeToken(), [this](const std::string&) { SearchFriend(); });
  l.listPanel = &l.popup->AddChild("listPanel");
  ui::Node& scroll = l.listPanel->AddChild("scroll");
  l.scroll = &scroll.Add<ui::ScrollView>();
  l.container = &scroll.AddChild("content");
  l.scroll->content = l.container;
  l.loadingPanel = &l.popup->AddChild("loadingPanel");
  l.loadingCircle = &ui::AddImage(*l.loadingPanel, "loadingCircle", "loading_circle");
  // The loading panel stays active and the list hidden until GotFriends swaps them.
  l.listPanel->SetActive(false);
  ApplyFriendListLayout(root);
}

void FriendList::Start() {
  if (!Released())
    layout.searchField->placeholder = foundation::StringShortcut::GetText("L_FIND_FRIEND", "Find Friend", -1);
  platform::Runtime& rt = GetRuntime();
  // Each lookup may still leave null, which is why the users of these pointers test them before
  // calling.
  if (!profile) profile = rt.FindComponent<LoadProfile>();
  if (!avatarLoad) avatarLoad = foundation::AvatarLoad::Instance();
  if (!joining) joining = rt.FindComponent<foundation::Joining>();
}

void FriendList::Update() {
  // The turn is scaled by the frame time, so speed does not depend on frame rate: a frame of 0.016
  // s turns 0.016 * 200 = 3.2 degrees. The pointer tests cover the time after teardown.
  if (layout.loadingPanel && layout.loadingCircle && layout.loadingPanel->ActiveInHierarchy())
    layout.loadingCircle->GetNode().rect.rotation -=
        static_cast<float>(GetRuntime().GetClock().DeltaTime()) * kCircleDegreesPerSecond;
}

// --- the socket

void FriendList::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  Socket = std::move(socketGame);
  // Cleared before attaching, so that a failed Attach leaves DisconnectSocket with nothing to
  // remove.
  SocketListen = false;
  if (!listeners_.Attach(Socket, kFriendListTitle)) return;
  listeners_.On("user_friends_ok", [this](const platform::Json& body) { GotFriends(body); });
  SocketListen = true;
  // Set only once a listener exists; DeleteReference runs it if present.
  teardown_ = [this] { DisconnectSocket(); };
}

// The flag makes a second call harmless. Socket itself stays held until it is replaced or
// DeleteReference drops it.
void FriendList::DisconnectSocket() {
  if (!SocketListen) return;
  listeners_.Off("user_friends_ok");
  SocketListen = false;
}

void FriendList::DeleteReference() {
  // The listener goes while Socket is still held, and teardown_ is then emptied so that OnDestroy
  // after an explicit DeleteReference does not run it twice.
  if (teardown_) teardown_();
  teardown_ = nullptr;
  Socket.reset();
  if (!Released()) ui::RemoveClickListeners(GetNode());
  friends.clear();
  // This makes Released() true, so the click listeners above must be removed before it.
  layout = {};
  profile = nullptr;
  avatarLoad = nullptr;
  joining = nullptr;
}

// --- opening and closing

void FriendList::OpenFriendList() {
  if (Released()) return;
  // Only the records are emptied. The rows stay and are updated by the next reply instead of being
  // built again.
  friends.clear();
  onlineCount = 0;
  layout.searchField->SetText("");
  layout.container->rect.position = {0, 0};
  layout.countText->text = CountText(friends);
  // An earlier search may have left rows inactive, and the search field has just been emptied.
  for (FriendDisplay* row : rows) row->GetNode().SetActive(true);
  if (!Socket) {
    Log::Error("Friends : SocketGlobal Tag not found ");
    return;
  }
  Log::Info(kFriendListTitle, "Emit user_friends");
  Socket->Emit("user_friends");
  layout.popup->SetActive(true);
}

void FriendList::CloseFriendList() {
  if (Released()) return;
  layout.popup->SetActive(false);
  // Puts the panels back to the loading state, so the next opening shows the circle and not the
  // previous rows.
  layout.loadingPanel->SetActive(true);
  layout.listPanel->SetActive(false);
}

// --- the reply

void FriendList::GotFriends(const platform::Json& body) {
  Log::Game("SocketIO", "GotFriends received: GotFriends " + Log::Dump(body));
  if (Released()) return;
  // The panels are swapped before the reply is checked, so even a malformed one ends the loading
  // circle.
  layout.loadingPanel->SetActive(false);
  layout.listPanel->SetActive(true);
  const platform::Json* list = body.is_object() ? platform::json::GetArray(body, "friends") : nullptr;
  if (!list) {
    Log::Error("user_friends_ok", "no \"friends\" array; dropped");
    return;
  }
  size_t read = 0;
  for (const platform::Json& entry : *list) {
    std::string error;
    // Entries 1 to 5000 are parsed; the 5001st gives no record and leaves `error` empty, which is
    // how the limit is told apart from a parse failure below.
    std::optional<FriendProfile> f = ++read > kMaxFriends ? std::nullopt : FriendProfile::Read(entry, &error);
    if (!f) {
      if (error.empty()) error = "more than " + std::to_string(kMaxFriends) + " friends";
      Log::Error("user_friends_ok", error + "; dropped from friend " + std::to_string(read) + " on");
      return;
    }
    // Keeps one record per user id, because rows are matched by id. Entries for 7, 9, 7 leave two
    // records, with 7 holding the values of its last entry.
    auto same = std::find_if(friends.begin(), friends.end(), [&](const FriendProfile& r) { return r.userID == f->userID; });
    if (same == friends.end()) friends.push_back(std::move(*f));
    else same->UpdateProfile(f->userID, f->username, f->isOnline, f->gameCode, f->tableId, f->avatar, f->oauthId);
  }
  // Sorting comes before the row pass, which uses each record's index as the sibling index of an
  // existing row.
  SortFriends(friends);
  // A friend the server no longer lists keeps no row to join or invite from.
  RemoveRowsNotIn(friends);
  for (size_t p = 0; p < friends.size(); ++p) {
    const FriendProfile& record = friends[p];
    auto row = std::find_if(rows.begin(), rows.end(), [&](FriendDisplay* r) { return r->uid_ == record.userID; });
    if (row == rows.end()) {
      InstantiateFriend(record);
      continue;
    }
    (*row)->initProfile(record);
    (*row)->GetNode().SetSiblingIndex(p);
    // The click handlers carry a copy of the record, so an existing row needs new ones or it would
    // go on joining the friend's earlier table.
    BindRow(**row, record);
  }
  onlineCount = static_cast<int>(std::count_if(friends.begin(), friends.end(), [](const FriendProfile& f) { return f.isOnline; }));
  layout.countText->text = CountText(friends);
}

void FriendList::RemoveRowsNotIn(const std::vector<FriendProfile>& records) {
  // Destroying the row and returning true for the same element keeps `rows` free of pointers to
  // destroyed rows.
  std::erase_if(rows, [&](FriendDisplay* row) {
    const bool listed =
        std::any_of(records.begin(), records.end(), [&](const FriendProfile& r) { return r.userID == row->uid_; });
    if (!listed) {
      ui::RemoveClickListeners(row->GetNode());
      row->GetNode().SetActive(false);
      GetRuntime().Destroy(row->GetNode());
    }
    return !listed;
  });
}

FriendDisplay& FriendList::InstantiateFriend(const FriendProfile& record) {
  FriendDisplay& row = FriendDisplay::Create(*layout.container);
  row.initProfile(record);
  row.GetNode().SetName(record.username);
  // Without an avatar loader the row is still built and bound, only no picture is requested.
  if (avatarLoad) avatarLoad->LoadAvatar(false, record.avatar, row.avatar, record.oauthId);
  rows.push_back(&row);
  BindRow(row, record);
  return row;
}

// The record is captured by value because `friends` is cleared on opening and reordered on each
// reply, which would invalidate a reference into it.
void FriendList::BindRow(FriendDisplay& row, const FriendProfile& record) {
  FriendDisplay* r = &row;
  row.Bind(Guard([this, r, record] { OnClickAvatar(*r, record); }), Guard([this, record] { OnClickJoin(record); }),
           Guard([this, record] { OnClickInvite(record); }));
}

void FriendList::ClearFriendList() {
  for (FriendDisplay* row : rows) GetRuntime().Destroy(row->GetNode());
  rows.clear();
  onlineCount = 0;
}

// Rows are hidden, not removed, so clearing the text brings them back. The text may match anywhere
// in the name: "an" keeps both "Anna" and "Joan".
void FriendList::SearchFriend() {
  if (Released()) return;
  // Case folded by Unicode, so capitals find accented lower-case names.
  const std::string text = platform::FoldCase(layout.searchField->GetText());
  for (FriendDisplay* row : rows)
    row->GetNode().SetActive(text.empty() || platform::FoldCase(row->friendUsername).find(text) != std::string::npos);
}

// --- row actions

void FriendList::OnClickAvatar(FriendDisplay& row, const FriendProfile& record) {
  tempAvatar = row.avatar;
  if (profile) profile->OpenPlayerProfile(false, row.avatar, record.userID);
  else
    Log::Error(kFriendListTitle, "no profile popup in the scene");
  // Closing only hides the popup, so the row and its picture remain valid for the profile popup.
  CloseFriendList();
  if (!Socket) {
    Log::Error(kFriendListTitle, "request_profile without a socket; not sent");
    return;
  }
  Socket->Emit("request_profile", platform::Json{{"requestUserId", record.userID}});
}

void FriendList::OnClickJoin(const FriendProfile& record) {
  if (!joining) {
    Log::Error(kFriendListTitle, "no friend-join service in the scene; not joined");
    return;
  }
  // "TPK" becomes "tpk_asset". A stored value other than 1 takes the branch that leaves the join
  // target untouched.
  const std::string assetKey = platform::AsciiLower(record.gameCode) + "_asset";
  if (platform::Services::Prefs().GetInt(assetKey) != 1) {
    joining->CheckAutoJoin(false);
    return;
  }
  // CheckAutoJoin receives only a flag, so the target has to be in the globals before the call.
  GlobalVariable::targetGameCode = record.gameCode;
  GlobalVariable::tableId = record.tableId;
  GlobalVariable::buyIn = platform::Decimal(-2);
  joining->CheckAutoJoin(true);
}

void FriendList::OnClickInvite(const FriendProfile& record) {
  Log::Info(kFriendListTitle, "Invite " + std::to_string(record.userID));
  const std::string address = InviteAddress(record.gameCode);
  Log::Info(kFriendListTitle, "Invite address " + address);
  platform::Services::GetHttp().PostForm(
      address, InviteForm(record.userID), Guard([this](const platform::HttpResponse& response) {
        Log::Info(kFriendListTitle, std::to_string(response.status) + " " + response.body);
        // The hook is called for whatever status came back, so telling success from failure is up
        // to the table; the body is only logged.
        CallHook(ResponseInviteFunction, "FriendList.ResponseInviteFunction", response.status);
      }));
}

}  // namespace table_common
