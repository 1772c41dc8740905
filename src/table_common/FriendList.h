#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"
#include "table_common/FriendProfile.h"

namespace table_common {

class FriendDisplay;
class LoadProfile;

// The friend list every game table embeds: the player's friends with their
// online state and table, from "user_friends" on the game socket. A row
// opens the friend's profile, joins the friend's table through the shared
// friend-join service, or invites the friend here with a form POST to
// "/inviteplayer" on the server the friend is on; the table hears the
// invitation's HTTP status through ResponseInviteFunction.
class FriendList : public platform::Component {
 public:
  using AutoJoinDelegate = std::function<void()>;
  using ResponseInviteDelegate = std::function<void(int64_t responseCode)>;
  using Teardown = std::function<void()>;
  using Form = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* kObjectName = "FriendList";
  static constexpr float kCircleDegreesPerSecond = 200;
  // A longer reply is read up to here and dropped from there on.
  static constexpr size_t kMaxFriends = 5000;

  // The scene object "FriendList"; the popup is hidden until opened.
  static FriendList& Create(platform::Scene& scene);

  std::shared_ptr<platform::SocketIO> Socket;
  bool SocketListen = false;
  std::vector<FriendProfile> friends;
  std::vector<FriendDisplay*> rows;
  int onlineCount = 0;
  platform::ui::Image* tempAvatar = nullptr;

  // Set by the table when its scene starts; AutoJoinFunction is never called
  // here.
  AutoJoinDelegate AutoJoinFunction;
  ResponseInviteDelegate ResponseInviteFunction;
  void AssignAutoJoin(AutoJoinDelegate autoJoinMethod) { AutoJoinFunction = std::move(autoJoinMethod); }
  void AssignResponseInvite(ResponseInviteDelegate d) { ResponseInviteFunction = std::move(d); }

  struct Layout {
    platform::ui::Node* popup = nullptr;
    platform::ui::Text* countText = nullptr;
    platform::ui::InputField* searchField = nullptr;
    platform::ui::ScrollView* scroll = nullptr;
    platform::ui::Node* container = nullptr;  // the rows
    platform::ui::Node* listPanel = nullptr;
    platform::ui::Node* loadingPanel = nullptr;
    platform::ui::Image* loadingCircle = nullptr;
  };
  Layout layout;
  // The scene's services; when left unset, the scene's own at start.
  foundation::Joining* joining = nullptr;
  LoadProfile* profile = nullptr;
  foundation::AvatarLoad* avatarLoad = nullptr;

  // Listens for "user_friends_ok" on `socketGame`; a socket listened on
  // before keeps nothing of it.
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  void DisconnectSocket();
  void OpenFriendList();
  void CloseFriendList();
  void SearchFriend();
  void ClearFriendList();
  void DeleteReference();

  // Handler of "user_friends_ok".
  void GotFriends(const platform::Json& body);

  // Row actions.
  void OnClickAvatar(FriendDisplay& row, const FriendProfile& record);
  void OnClickJoin(const FriendProfile& record);
  void OnClickInvite(const FriendProfile& record);

  // Online first, then by name as people read names (letters before case),
  // equal keys in their earlier order.
  static void SortFriends(std::vector<FriendProfile>& records);
  static bool NameBefore(const std::string& a, const std::string& b);
  // "online / all".
  static std::string CountText(const std::vector<FriendProfile>& records);
  // "/inviteplayer" on the server of a friend in `friendGameCode`; any other
  // code or none is the lobby server.
  static std::string InviteAddress(const std::string& friendGameCode);
  // The invitation's form fields, in the order the servers read them.
  static Form InviteForm(int inviteUid);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  void Build();
  FriendDisplay& InstantiateFriend(const FriendProfile& record);
  void BindRow(FriendDisplay& row, const FriendProfile& record);
  void RemoveRowsNotIn(const std::vector<FriendProfile>& records);
  bool Released() const { return layout.popup == nullptr; }

  platform::SocketListeners listeners_{*this};
  Teardown teardown_;
};

}  // namespace table_common
