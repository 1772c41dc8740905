#include "lobby/ZarnUIFriend.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "foundation/AvatarLoad.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/Joining.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyLayout.h"
#include "lobby/MessageControllers.h"
#include "lobby/SearchFriendList.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ZarnPopupProfile.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::FriendProfile;
using foundation::GlobalVariable;
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Json;
using platform::Log;

namespace {

constexpr const char* kZarnUIFriendTitle = "ZarnUIFriend";
constexpr const char* kFriendsTitle = " Socket IO On user friends ";
constexpr const char* kRequestTitle = " Socket IO On Friend Request ";
constexpr const char* kSearchTitle = "Socket IO ON Search User";

void SetSprite(ui::Button* button, const std::string& name) {
  if (ui::Image* image = button ? button->GetNode().Get<ui::Image>() : nullptr) image->SetSprite(name);
}

// Reads the entries of the array `key` of `data` one by one with `read`,
// handing each to `each`. False at the first entry that cannot be read (or
// without the array), with the reason in `error`; the entries before it were
// handed on. A reply longer than the bound is read up to it.
template <class R, class F>
bool ForEachEntry(const Json& data, const char* key, R read, F each, std::string* error) {
  const Json* array = json::GetArray(data, key);
  if (!array) {
    *error = std::string("no \"") + key + "\" array";
    return false;
  }
  if (array->size() > ZarnUIFriend::kMaxEntries)
    Log::Error(kZarnUIFriendTitle, std::string("\"") + key + "\" holds " + std::to_string(array->size()) +
                                       " entries; the first " + std::to_string(ZarnUIFriend::kMaxEntries) +
                                       " are read");
  size_t n = 0;
  for (const Json& entry : *array) {
    if (n++ == ZarnUIFriend::kMaxEntries) break;
    auto record = read(entry, error);
    if (!record) return false;
    each(std::move(*record));
  }
  return true;
}

}  // namespace

std::optional<SearchedUser> SearchedUser::Read(const Json& entry, std::string* error) {
  std::optional<FriendProfile> user = FriendProfile::ReadUser(entry, error);
  if (!user) return std::nullopt;
  const std::optional<int32_t> status = json::GetInt32(entry, "friendStatus");
  if (!status) {
    if (error) *error = "\"friendStatus\" is not a 32-bit integer";
    return std::nullopt;
  }
  return SearchedUser{std::move(*user), *status};
}

ZarnUIFriend::ZarnUIFriend(Collaborators collaborators) : with_(collaborators) {}

// ---------------------------------------------------------------- layout

void ZarnUIFriend::Awake() {
  Layout& l = layout;
  l.SettingUI = &ui::AddImage(GetNode(), "SettingUI", "friend_panel").GetNode();
  ui::Node& root = *l.SettingUI;
  l.listBackground = &ui::AddImage(root, "listBackground");
  l.btnBack = &ui::AddButton(root, "btnBack", "button_back");
  l.btnFriend = &ui::AddCaptionButton(root, "btnFriend", "txtFriend", btnFriendClick);
  l.btnRequestFriend = &ui::AddCaptionButton(root, "btnRequestFriend", "txtRequestFriend", btnFriendClick);
  l.btnFindFriend = &ui::AddCaptionButton(root, "btnFindFriend", "txtFindFriend", btnFriendClick);
  l.shape_friend = &ui::AddImage(root, "shape_friend");
  l.shape_request = &ui::AddImage(root, "shape_request");
  l.shape_find_friend = &ui::AddImage(root, "shape_find_friend");
  l.background_count_friend = &ui::AddImage(root, "background_count_friend");
  ui::AddImage(l.background_count_friend->GetNode(), "iconCount");
  l.txtCountFriend = &ui::AddText(l.background_count_friend->GetNode(), "txtCountFriend", "0 / 0");
  l.background_count_request_friend = &ui::AddImage(root, "background_count_request_friend");
  ui::AddImage(l.background_count_request_friend->GetNode(), "iconCount");
  l.txtRequestFriendLabel = &ui::AddText(l.background_count_request_friend->GetNode(), "txtRequestFriendLabel");
  l.txtCountRequestFriend = &ui::AddText(l.background_count_request_friend->GetNode(), "txtCountRequestFriend", "0");
  l.inputSearch = &ui::AddInput(root, "inputSearch");
  l.btnClickSearchFriend = &ui::AddButton(root, "btnClickSearchFriend");
  ui::Node& scroll = root.AddChild("scrollListFriend");
  l.contentListFriend = &scroll.AddChild("contentListFriend");
  scroll.Add<ui::ScrollView>().content = l.contentListFriend;
  // Under the list, not in it: the rows scroll under a bar in the view.
  l.loadMoreScroll = &root.AddChild("loadMoreScroll").Add<ui::Slider>();
  l.txtEmptyListFriend = &ui::AddText(root, "txtEmptyListFriend");
  l.txtEmptyFriendRequest = &ui::AddText(root, "txtEmptyFriendRequest");
  l.txtEmptyFindFriend = &ui::AddText(root, "txtEmptyFindFriend");
  for (ui::Text* t : {l.txtEmptyListFriend, l.txtEmptyFriendRequest, l.txtEmptyFindFriend}) ui::SetShown(t, false);
  ApplyFriendLayout(GetNode(), root);
  l.SettingUI->SetActive(false);

  l.btnBack->onClick.Add(LifeToken(), [this] { Close(); });
  l.btnFriend->onClick.Add(LifeToken(), [this] { SwitchTab(kListFriend); });
  l.btnRequestFriend->onClick.Add(LifeToken(), [this] { SwitchTab(kRequestFriend); });
  l.btnFindFriend->onClick.Add(LifeToken(), [this] { SwitchTab(kFindFriend); });
  l.btnClickSearchFriend->onClick.Add(LifeToken(), [this] { onSearchFriendClicked(); });
  l.loadMoreScroll->onValueChanged.Add(LifeToken(), [this](float value) { bottomDrag(value); });
  AssignImageFromAsset();
  AssignText();
}

void ZarnUIFriend::AssignText() {
  const Layout& l = layout;
  l.inputSearch->placeholder = ZarnHelperFunction::DictionaryTextOrKey("L_USERNAME_ID", kZarnUIFriendTitle);
  const std::pair<ui::Text*, const char*> entries[] = {
      {l.txtEmptyListFriend, "L_NO_LIST_FRIEND"},      {l.txtEmptyFriendRequest, "L_NO_REQUEST_FRIEND"},
      {l.txtRequestFriendLabel, "L_Request_Friend"},   {ui::Caption(l.btnFriend), "L_FRIEND"},
      {ui::Caption(l.btnRequestFriend), "L_REQUEST"},  {ui::Caption(l.btnFindFriend), "L_LOOKING_FRIEND"},
      {l.txtEmptyFindFriend, "L_FIND_EMPTY_FRIEND"},
  };
  // A text missing from the language file stops here; the screen goes on.
  if (!ZarnHelperFunction::AssignTexts(entries, kZarnUIFriendTitle))
    Log::Error("ERROR BAHASA : ", "the friends screen's texts");
}

void ZarnUIFriend::AssignImageFromAsset() {
  const foundation::InstantiateMainAsset* skin = with_.instantiateMainAsset;
  if (!skin) {
    Log::Error(kZarnUIFriendTitle,
               "AssignImageFromAsset: no skin pictures in this scene; the rest of the sprites are skipped");
    return;
  }
  const bool en = platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code) == "US_en";
  Layout& l = layout;
  l.listBackground->sprite = skin->friendTableList;
  for (ui::Image* shape : {l.shape_friend, l.shape_request, l.shape_find_friend}) shape->sprite = skin->friendShapePetunjuk;
  l.btnClickSearchFriend->GetNode().Get<ui::Image>()->sprite = skin->friendBtnPencarian;
  l.background_count_friend->sprite = skin->friendBackgroundJumlahTeman;
  l.background_count_request_friend->sprite = skin->friendBackgroundPermintaanTeman;
  for (ui::Image* box : {l.background_count_friend, l.background_count_request_friend})
    box->GetNode().FindChild("iconCount")->Get<ui::Image>()->sprite = skin->friendIconJumlahTeman;
  RowSprites& r = rowSprites;
  r.background = skin->friendBackgroundDaftarTeman;
  r.avatarCircle = skin->friendLingkaranAvatar;
  r.avatarFrame = skin->friendCircleFrameAvatar;
  r.join = en ? skin->friendBtnIkutEN : skin->friendBtnIkutID;
  r.joinOff = en ? skin->friendBtnIkutBWEN : skin->friendBtnIkutBWID;
  r.accept = en ? skin->friendBtnTerimaEN : skin->friendBtnTerimaID;
  r.decline = en ? skin->friendBtnTolakEN : skin->friendBtnTolakID;
  r.add = en ? skin->friendBtnTambahTemanEN : skin->friendBtnTambahTemanID;
  r.addOff = en ? skin->friendBtnTambahTemanBWEN : skin->friendBtnTambahTemanBWID;
  r.online = skin->friendIconOnline;
  r.offline = skin->friendIconOffline;
}

// ---------------------------------------------------------------- opening and closing

void ZarnUIFriend::onSceneActive() { Open(true); }
void ZarnUIFriend::onFromBackScene() { Open(false); }

void ZarnUIFriend::Open(bool push) {
  layout.SettingUI->SetActive(true);
  if (push) ZarnHelperFunction::lastScene(kObjectName);
  isSpam = true;
  listBtnClicked.clear();
  DestroyRows();
  if (!ZarnUserData::newFriendRequest) {
    menuFriendClicked = kListFriend;
    menuClicked();
    StartStep(DelayedRefresh());
  } else {
    menuFriendClicked = kRequestFriend;
    menuClicked();
    requestFriend();
    ZarnUserData::newFriendRequest = false;
  }
}

platform::Step ZarnUIFriend::DelayedRefresh() {
  co_await platform::WaitSeconds(kFirstRefreshSeconds);
  requestFriend();
}

void ZarnUIFriend::escapeButtonHandler() {
  if (with_.loadingPanel && !with_.loadingPanel->preventBackIfLoading()) {
    if (with_.popup_notification)
      with_.popup_notification->ShowPopUpNotif(
          1, ZarnHelperFunction::DictionaryTextOrKey("L_PLEASE_WAIT", kZarnUIFriendTitle));
    return;
  }
  if (getPopUp && getPopUp->IsShown()) {
    getPopUp->BackKey();
    return;
  }
  Close();
}

void ZarnUIFriend::Close() {
  layout.inputSearch->SetText("");
  ZarnHelperFunction::buttonClicked = false;
  layout.SettingUI->SetActive(false);
  StopSpinner();
  ZarnHelperFunction::removeLastScene();
}

void ZarnUIFriend::clearReference() {
  if (with_.instantiateMainAsset) with_.instantiateMainAsset->DeleteReference();
  if (with_.popup_profile) with_.popup_profile->DeleteReference();
  if (with_.popup_message) with_.popup_message->DeleteReference();
  with_ = {};
  getPopUp = nullptr;
}

// ---------------------------------------------------------------- tabs

void ZarnUIFriend::SwitchTab(const char* tab) {
  if (menuFriendClicked == tab) return;
  layout.inputSearch->SetText("");
  menuFriendClicked = tab;
  menuClicked();
  if (menuFriendClicked == kFindFriend) {
    // openMenuFindFriend: nothing is asked for until a search.
    StopSpinner();
    ui::SetShown(layout.txtEmptyFindFriend, true);
    ui::SetShown(layout.txtEmptyListFriend, false);
    ui::SetShown(layout.txtEmptyFriendRequest, false);
    return;
  }
  requestFriend();
  if (menuFriendClicked == kRequestFriend) ZarnUserData::newFriendRequest = false;
}

void ZarnUIFriend::menuClicked() {
  Layout& l = layout;
  DestroyRows();
  dataLoad.clear();
  for (ui::Image* i : {l.background_count_friend, l.background_count_request_friend, l.shape_friend, l.shape_request,
                       l.shape_find_friend})
    ui::SetShown(i, false);
  for (ui::Text* t : {l.txtEmptyListFriend, l.txtEmptyFriendRequest, l.txtEmptyFindFriend}) ui::SetShown(t, false);
  for (ui::Button* b : {l.btnFriend, l.btnRequestFriend, l.btnFindFriend}) SetSprite(b, btnFriendClick);
  ui::Button* current = nullptr;
  if (menuFriendClicked == kListFriend) {
    ui::SetShown(l.shape_friend, true);
    ui::SetShown(l.background_count_friend, true);
    current = l.btnFriend;
  } else if (menuFriendClicked == kRequestFriend) {
    ui::SetShown(l.shape_request, true);
    ui::SetShown(l.background_count_request_friend, true);
    current = l.btnRequestFriend;
  } else if (menuFriendClicked == kFindFriend) {
    ui::SetShown(l.txtEmptyFindFriend, true);
    ui::SetShown(l.shape_find_friend, true);
    current = l.btnFindFriend;
  } else {
    return;
  }
  SetSprite(current, btnFriendClicked);
}

// ---------------------------------------------------------------- the locked refresh

void ZarnUIFriend::requestFriend() { CheckEmit(layout.btnFriend); }

void ZarnUIFriend::CheckEmit(const ui::Button* key) {
  StartSpinner(true);
  if (std::find(listBtnClicked.begin(), listBtnClicked.end(), key) != listBtnClicked.end()) {
    isRequestAgain = true;
    return;
  }
  Request();
  listBtnClicked.push_back(key);
  StartStep(WaitForClicked(key));
}

platform::Step ZarnUIFriend::WaitForClicked(const ui::Button* key) {
  co_await platform::WaitSeconds(kLockSeconds);
  if (isRequestAgain) {
    isRequestAgain = false;
    Request();
  }
  listBtnClicked.erase(std::remove(listBtnClicked.begin(), listBtnClicked.end(), key), listBtnClicked.end());
}

void ZarnUIFriend::Request() {
  EmitOnLobbySocket("user_friends");
  EmitOnLobbySocket("get_friend_request");
}

void ZarnUIFriend::Emit(const char* event, const char* key, int userId) {
  platform::OrderedJson body;
  body[key] = userId;
  EmitOnLobbySocket(event, body);
}

void ZarnUIFriend::StartSpinner(bool isMenuFriend) {
  if (with_.spinner) with_.spinner->StartLoadingDataTable(isMenuFriend);
}

void ZarnUIFriend::StopSpinner() {
  if (with_.spinner) with_.spinner->StopLoadingDataTable();
}

// ---------------------------------------------------------------- rows

std::vector<ui::Node*> ZarnUIFriend::Rows() const {
  std::vector<ui::Node*> rows;
  for (const auto& child : layout.contentListFriend->Children())
    if (!child->PendingDestroy()) rows.push_back(child.get());
  return rows;
}

void ZarnUIFriend::DestroyRows() {
  for (ui::Node* row : Rows()) row->Destroy();
}

ui::Node& ZarnUIFriend::AddRow(const FriendProfile& entry) {
  ui::Node& row = ui::AddImage(*layout.contentListFriend, std::to_string(entry.userID)).GetNode();
  row.Get<ui::Image>()->sprite = rowSprites.background;
  ui::Button& avatarButton = ui::AddButton(row, "userImgBtn");
  avatarButton.GetNode().Get<ui::Image>()->sprite = rowSprites.avatarCircle;
  ui::Image& avatar = ui::AddImage(avatarButton.GetNode(), "userImg");
  ui::AddImage(avatarButton.GetNode(), "avatarFrame").sprite = rowSprites.avatarFrame;
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(false, entry.avatar, &avatar, entry.oauthId);
  avatarButton.onClick.Add(LifeToken(), [this, id = entry.userID] { OpenProfile(id); });
  ui::AddText(row, "username", entry.username);
  ui::AddText(row, "userStatus");
  ui::AddImage(row, "userStatusColorIcon").sprite = entry.isOnline ? rowSprites.online : rowSprites.offline;
  return row;
}

void ZarnUIFriend::OpenProfile(int userId) {
  if (!with_.popup_profile) {
    Log::Error(kZarnUIFriendTitle, "no profile popup in this lobby");
    return;
  }
  with_.popup_profile->Show();
  getPopUp = with_.popup_profile;
  Emit("request_profile", "requestUserId", userId);
}

void ZarnUIFriend::addProfileToListFriend(const FriendProfile& entry) {
  ui::Node& row = AddRow(entry);
  row.FindChild("userStatus")->Get<ui::Text>()->text =
      entry.isOnline ? ZarnHelperFunction::DictionaryTextOrKey("L_ONLINE", kZarnUIFriendTitle) : "Offline";
  ui::Button& message = ui::AddButton(row, "btnMessage", "profile_icon_message");
  message.onClick.Add(LifeToken(), [this] {
    if (with_.popup_message)
      with_.popup_message->Open();
    else
      Log::Error(kZarnUIFriendTitle, "no mail popup in this lobby");
  });
  ui::Button& join = ui::AddButton(row, "btnJoin");
  const bool canJoin = entry.isOnline && entry.tableId != 0;
  join.interactable = canJoin;
  join.GetNode().Get<ui::Image>()->sprite = canJoin ? rowSprites.join : rowSprites.joinOff;
  ApplyFriendRowLayout(row);
  if (!canJoin) return;
  // Chosen once, as the row is made.
  const bool installed = platform::Services::Prefs().GetInt(
                             foundation::ZarnAssetDownload::InstalledFlagName(entry.gameCode)) == 1;
  if (installed) {
    join.onClick.Add(LifeToken(), [this, entry] { preventSpam([this, &entry] { onJoinGame(entry); }); });
  } else {
    join.onClick.Add(LifeToken(), [this] {
      preventSpam([this] {
        if (with_.popup_notification)
          with_.popup_notification->ShowPopUpNotif(
              5, ZarnHelperFunction::DictionaryTextOrKey("L_DOWNLOAD_GAME", kZarnUIFriendTitle));
      });
    });
  }
}

void ZarnUIFriend::preventSpam(const std::function<void()>& action) {
  if (!isSpam) {
    Log::Info(kZarnUIFriendTitle, "jangan spam");
    return;
  }
  isSpam = false;
  action();
  StartStep(FreeSpam());
}

platform::Step ZarnUIFriend::FreeSpam() {
  co_await platform::WaitSeconds(kLockSeconds);
  isSpam = true;
}

void ZarnUIFriend::onJoinGame(const FriendProfile& entry) {
  GlobalVariable::joinFriend = true;
  GlobalVariable::tableId = entry.tableId;
  GlobalVariable::targetGameCode = entry.gameCode;
  foundation::Joining* joining = with_.popup_notification ? with_.popup_notification->ScriptJoining : nullptr;
  if (!joining) {
    Log::Error(kZarnUIFriendTitle, "no friend-table joining in this lobby");
    return;
  }
  joining->CheckAutoJoin(true);
}

void ZarnUIFriend::listFriendRequest(const FriendProfile& entry) {
  ui::Node& row = AddRow(entry);
  row.FindChild("userStatus")->Get<ui::Text>()->text =
      ZarnHelperFunction::DictionaryTextOrKey(entry.isOnline ? "L_ONLINE" : "L_OFFLINE", kZarnUIFriendTitle);
  ui::Button& accept = ui::AddButton(row, "btnAccept");
  accept.GetNode().Get<ui::Image>()->sprite = rowSprites.accept;
  accept.onClick.Add(LifeToken(), [this, &accept, id = entry.userID] {
    accept.interactable = false;
    Emit("accept_friend", "acceptUserId", id);
  });
  ui::Button& decline = ui::AddButton(row, "btnDecline");
  decline.GetNode().Get<ui::Image>()->sprite = rowSprites.decline;
  decline.onClick.Add(LifeToken(), [this, &decline, id = entry.userID] {
    decline.interactable = false;
    Emit("reject_friend", "rejectUserId", id);
  });
  ApplyFriendRowLayout(row);
}

void ZarnUIFriend::searchUserList(const SearchedUser& entry) {
  ui::Node& row = AddRow(entry.user);
  auto& fields = row.AddComponent<SearchFriendList>();
  fields.userImgBtn = row.FindChild("userImgBtn")->Get<ui::Button>();
  fields.userImg = fields.userImgBtn->GetNode().FindChild("userImg")->Get<ui::Image>();
  fields.username = row.FindChild("username")->Get<ui::Text>();
  fields.userStatus = row.FindChild("userStatus")->Get<ui::Text>();
  fields.userStatusColorIcon = row.FindChild("userStatusColorIcon")->Get<ui::Image>();
  fields.userStatus->text =
      ZarnHelperFunction::DictionaryTextOrKey(entry.user.isOnline ? "L_ONLINE" : "L_OFFLINE", kZarnUIFriendTitle);
  fields.addUser = &ui::AddButton(row, "addUser");
  const bool canAdd = entry.friendStatus == -1;
  fields.addUser->interactable = canAdd;
  fields.addUser->GetNode().Get<ui::Image>()->sprite = canAdd ? rowSprites.add : rowSprites.addOff;
  ApplyFriendRowLayout(row);
  if (!canAdd) return;
  // It stays disabled whatever the reply.
  fields.addUser->onClick.Add(LifeToken(), [this, &fields, id = entry.user.userID] {
    fields.disableButton();
    Emit("add_friend", "addUserId", id);
  });
}

// ---------------------------------------------------------------- replies

void ZarnUIFriend::onFriends(const SocketIOEvent& e) {
  ZarnHelperFunction::LogData(kFriendsTitle, Log::Dump(e.data), false);
  const bool draw = menuFriendClicked == kListFriend;
  if (!draw && !awaitingFriendsAfterDelete) {
    Log::Info(kZarnUIFriendTitle, "user_friends while the friends tab is not shown; dropped");
    return;
  }
  // The list asked for after a removal is kept on any tab, and ends the wait.
  awaitingFriendsAfterDelete = false;
  std::vector<FriendProfile> entries;
  if (draw) DestroyRows();
  std::string error;
  const bool read = ForEachEntry(e.data, "friends", &FriendProfile::Read, [&](FriendProfile entry) {
    if (draw) addProfileToListFriend(entry);
    entries.push_back(std::move(entry));
  }, &error);
  if (draw || read) friendListData = entries;
  if (!read) {
    // The rows made so far stay; the counter and the empty text do not change.
    ZarnHelperFunction::LogData(kFriendsTitle, error, true);
    return;
  }
  if (draw) {
    const auto online = std::count_if(entries.begin(), entries.end(), [](const FriendProfile& f) { return f.isOnline; });
    layout.txtCountFriend->text = std::to_string(online) + " / " + std::to_string(entries.size());
    ui::SetShown(layout.txtEmptyListFriend, entries.empty());
    ui::SetShown(layout.txtEmptyFriendRequest, false);
  }
  StopSpinner();
}

void ZarnUIFriend::onFriendRequest(const SocketIOEvent& e) {
  ZarnHelperFunction::LogData(kRequestTitle, Log::Dump(e.data), false);
  // Checked first: a reply without its list leaves the stored one.
  const Json* users = json::GetArray(e.data, "users");
  if (!users) {
    ZarnHelperFunction::LogData(kRequestTitle, "no \"users\" array", true);
    throw std::runtime_error("get_friend_request without its \"users\" array");
  }
  const size_t count = std::min(users->size(), kMaxEntries);
  layout.txtCountRequestFriend->text = std::to_string(count);
  ZarnUserData::requestedFriend.assign(users->begin(), users->begin() + static_cast<std::ptrdiff_t>(count));
  if (menuFriendClicked != kRequestFriend) {
    Log::Info(kZarnUIFriendTitle, "get_friend_request while the requests tab is not shown");
    return;
  }
  DestroyRows();
  std::string error;
  size_t rows = 0;
  const bool read = ForEachEntry(e.data, "users", &FriendProfile::ReadUser, [&](const FriendProfile& entry) {
    listFriendRequest(entry);
    ++rows;
  }, &error);
  if (!read) {
    ZarnHelperFunction::LogData(kRequestTitle, error, true);
    throw std::runtime_error("get_friend_request: " + error);
  }
  ui::SetShown(layout.txtEmptyFriendRequest, rows == 0);
  ui::SetShown(layout.txtEmptyListFriend, false);
  StopSpinner();
}

void ZarnUIFriend::onAcceptSuccess(const SocketIOEvent& e) {
  ZarnHelperFunction::LogData("Socket IO On Accept Friend Success", Log::Dump(e.data), false);
  const auto id = json::GetText(e.data, "acceptUserId");
  if (!id) throw std::runtime_error("accept_success without \"acceptUserId\"");
  DestroyObjectListFriendRequest(*id);
}

void ZarnUIFriend::onRejectSuccess(const SocketIOEvent& e) {
  ZarnHelperFunction::LogData("Socket IO On Reject Friend Success", Log::Dump(e.data), false);
  const auto id = json::GetText(e.data, "rejectUserId");
  if (!id) throw std::runtime_error("reject_ok without \"rejectUserId\"");
  DestroyObjectListFriendRequest(*id);
}

void ZarnUIFriend::DestroyObjectListFriendRequest(const std::string& id) {
  for (ui::Node* row : Rows()) {
    if (row->Name() != id) continue;
    row->Destroy();
    ui::Text& counter = *layout.txtCountRequestFriend;
    int shown = 0;
    std::from_chars(counter.text.data(), counter.text.data() + counter.text.size(), shown);
    counter.text = std::to_string(shown - 1);
    auto& pending = ZarnUserData::requestedFriend;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&id](const Json& entry) { return json::GetText(entry, "userId") == id; }),
                  pending.end());
    if (with_.network) with_.network->onGetNewFriendNotif.Invoke();
  }
}

void ZarnUIFriend::onDeleteOK() {
  DestroyRows();
  // Not through the request lock.
  EmitOnLobbySocket("user_friends");
  StartSpinner(true);
  awaitingFriendsAfterDelete = true;
}

// ---------------------------------------------------------------- search

std::vector<int> ZarnUIFriend::MatchingIds(const std::vector<FriendProfile>& entries, const std::string& text) {
  const std::string wanted = platform::AsciiLower(text);
  std::vector<int> ids;
  for (const FriendProfile& entry : entries)
    if (platform::AsciiLower(entry.username).find(wanted) != std::string::npos) ids.push_back(entry.userID);
  return ids;
}

void ZarnUIFriend::onSearchFriendClicked() {
  const std::string& text = layout.inputSearch->GetText();
  if (menuFriendClicked == kFindFriend) {
    if (text.empty()) return;
    StartSpinner(true);
    platform::OrderedJson body;
    body["keyword"] = text;
    EmitOnLobbySocket("search_user", body);
  } else if (menuFriendClicked == kListFriend) {
    SearchInstantiate(friendListData);
  } else if (menuFriendClicked == kRequestFriend) {
    std::vector<FriendProfile> requests;
    for (const Json& entry : ZarnUserData::requestedFriend)
      if (auto user = FriendProfile::ReadUser(entry, nullptr)) requests.push_back(std::move(*user));
    SearchInstantiate(requests);
  }
}

void ZarnUIFriend::SearchInstantiate(const std::vector<FriendProfile>& entries) {
  const std::string& text = layout.inputSearch->GetText();
  const std::vector<int> matches = MatchingIds(entries, text);
  const std::vector<ui::Node*> rows = Rows();
  if (rows.empty()) return;
  for (ui::Node* row : rows) row->SetActive(text.empty());
  if (text.empty()) return;
  for (ui::Node* row : rows)
    for (int id : matches)
      if (row->Name() == std::to_string(id)) row->SetActive(true);
}

void ZarnUIFriend::onSearchUser(const SocketIOEvent& e) {
  StopSpinner();
  layout.contentListFriend->rect.position = {0, 0};
  ZarnHelperFunction::LogData(kSearchTitle, Log::Dump(e.data), false);
  if (menuFriendClicked != kFindFriend) {
    Log::Info(kZarnUIFriendTitle, "found_user while the find tab is not shown; dropped");
    return;
  }
  ui::SetShown(layout.txtEmptyFindFriend, false);
  dataLoad.clear();
  std::string error;
  const bool read = ForEachEntry(e.data, "users", &SearchedUser::Read,
                                 [this](SearchedUser entry) { dataLoad.push_back(std::move(entry)); }, &error);
  DestroyRows();
  loadData();
  if (!read) {
    ZarnHelperFunction::LogData(kSearchTitle, error, true);
    throw std::runtime_error("found_user: " + error);
  }
}

void ZarnUIFriend::loadData() {
  const size_t page = std::min(dataLoad.size(), kPageSize);
  for (size_t i = 0; i < page; ++i) searchUserList(dataLoad[i]);
  dataLoad.erase(dataLoad.begin(), dataLoad.begin() + static_cast<std::ptrdiff_t>(page));
}

void ZarnUIFriend::bottomDrag(float value) {
  if (value == 1 && !dataLoad.empty()) StartStep(loadMoreData());
}

platform::Step ZarnUIFriend::loadMoreData() {
  if (isLoadingMore) co_return;
  isLoadingMore = true;
  StartSpinner(false);
  co_await platform::WaitSeconds(kLoadMoreSeconds);
  StopSpinner();
  loadData();
  isLoadingMore = false;
}

void ZarnUIFriend::onAddSuccess(const SocketIOEvent& e) {
  ZarnHelperFunction::LogData("Socket IO On Add Success", Log::Dump(e.data), false);
  if (with_.popup_notification)
    with_.popup_notification->ShowPopUpNotif(
        1, ZarnHelperFunction::DictionaryTextOrKey("L_INVITATION_SEND_SUCCESSFULL", kZarnUIFriendTitle));
}

}  // namespace lobby
