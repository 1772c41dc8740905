#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Step.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace foundation {
class AvatarLoad;
class LoadingManager;
class PopupNotification;
class ReportUser;
}  // namespace foundation

namespace lobby {

class GlobalLobby;
class ZarnUILobby;
class ZarnPopupPlayNow;
class BalanceLobbyController;
class ShopPort;
class ZarnPanelSetting;
class ZarnUIFriend;
class ZarnUIProfile;

// The lobby scene's one network component. It owns the listener table of the
// lobby socket (ZarnUserData::socket): every reply the lobby server sends
// while the user is in the lobby reaches one of its handlers, which hands it
// on as a SocketIOEvent to the screen that waits for it. It watches the
// connection and reconnects after a loss (retry popup, a probe socket every
// 10 s until one opens, then a new lobby socket and "user_reconnect"),
// keeps the balances and statistics current from "update_user_profile",
// collects pushed friend requests and asks for the avatar catalogue.
class ZarnLobbyNetworkManager : public platform::Component, public platform::SharedInstance<ZarnLobbyNetworkManager> {
 public:
  static constexpr const char* kObjectName = "LobbyNetworkManager";
  static constexpr const char* kTag = "LobbyNetworkManager";

  using OnGetNewFriendNotif = platform::Event<>;
  using onUpdateExperience = std::function<void()>;
  using OnDataTableDelegate = std::function<void(std::vector<platform::Json> listTable)>;
  using RequestTableUlang = std::function<void()>;

  // What the manager drives that is made before it.
  struct Collaborators {
    foundation::LoadingManager* loading = nullptr;
    foundation::PopupNotification* notices = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    GlobalLobby* globalLobby = nullptr;
    // Gets each new lobby socket, as the notices do.
    foundation::ReportUser* report = nullptr;
  };
  explicit ZarnLobbyNetworkManager(Collaborators collaborators);
  // The screens replies go to, made after the manager. The shop may be null.
  void HandRepliesTo(ZarnUILobby& zarnUILobby, ShopPort* zarnUIShop);

  OnGetNewFriendNotif onGetNewFriendNotif;
  onUpdateExperience updateExperience;
  // The reply callback of the latest table-list request.
  OnDataTableDelegate dataTable;
  // The repeat callback of the latest table-list request.
  RequestTableUlang requestTableAgain;
  // A readable "table_ok" has come since the latest table-list request.
  bool gotResponseTable = false;
  // A table-list watchdog runs; at most one does.
  bool isCheckResponseTableRunning = false;
  // The not-enough-chip popup of play now.
  ZarnPopupPlayNow* popup_playnow = nullptr;
  // The balance labels the profile refresh rewrites.
  BalanceLobbyController* balances = nullptr;
  // Takes the password, feedback and language replies.
  ZarnPanelSetting* settingPanel = nullptr;
  // The friends screen, which takes the friend and search replies.
  ZarnUIFriend* friends = nullptr;
  // The own profile screen: its name, gender and avatar replies.
  ZarnUIProfile* profile = nullptr;

  // A reconnection has been asked for and no socket has opened since.
  bool TestConnection = false;

  void Awake() override;
  void Start() override;

  // Registers the listener table on the current ZarnUserData::socket.
  void SetListener();
  // Takes the table (events and connection notifications) off that socket.
  void OffListener();
  // A new lobby socket with the listener table, the notices and the player
  // report on it.
  void ConnectSocket();
  // The retry popup's try-again: the watch opens probe sockets from now on.
  void TryReconnect();
  void RequestAvatarList();

  // Asks for a game's table list; `onTableResponse` gets the reply.
  void loadTableList(const std::string& gameName, OnDataTableDelegate onTableResponse,
                     RequestTableUlang funcRequestTable);
  // Play now: the server picks a table of `gameCode` for the user's chips.
  void quickPlayHandler(const std::string& gameCode);

  // Connection notifications.
  void onSocketOpen();
  void OnSocketTimeout();
  void onSocketClose();
  void onSocketConnectError(const std::string& error);

  // Handlers of the table that do more than hand the reply on.
  void UserReconnectOk(const foundation::SocketIOEvent& e);
  void AuthFail(const foundation::SocketIOEvent& e);
  void onUpdateUserProfile(const foundation::SocketIOEvent& e);
  void onAddFriendRequest(const foundation::SocketIOEvent& e);
  void onFriendRequest(const foundation::SocketIOEvent& e);
  void onLoginFromGameFail(const foundation::SocketIOEvent& e);
  void onAddFail(const foundation::SocketIOEvent& e);
  void onPurchaseVerifyFail(const foundation::SocketIOEvent& e);
  void onAvatarListRequestResponse(const foundation::SocketIOEvent& e);
  // The table-list and play-now replies.
  void onTable(const foundation::SocketIOEvent& e);
  void onQuickPlay(const foundation::SocketIOEvent& e);

  // The event names the table registers, in registration order.
  static std::vector<std::string> ListenedEvents();

  // One sign-in per connection: once the current lobby socket is connected,
  // puts the connection check on it and runs `signIn`. A later call, a
  // failed connection (the retry popup) or another lobby socket in its place
  // ends the wait without a sign-in.
  void SignInWhenConnected(std::function<void()> signIn);
  // Closes `socket` and destroys the object that carries it.
  static void CloseLobbySocket(const std::shared_ptr<platform::SocketIO>& socket);
  // Puts the connection check on the current lobby socket's object (once).
  static void AttachConnectionCheck();

 private:
  struct Listener;
  static const std::vector<Listener>& Table();
  // A listener row's receiver: hands the event to the shop's `Handler`, or
  // drops it with a line while the lobby has no shop.
  template <auto Handler>
  static void ToShop(ZarnLobbyNetworkManager& m, const foundation::SocketIOEvent& e);
  platform::Step CheckConnection();
  platform::Step GotResponseTable();
  platform::Step SignInStep(std::shared_ptr<platform::SocketIO> socket, std::function<void()> signIn);
  void ShowRetry();
  void Forward(const foundation::SocketIOEvent& e);

  // The lobby controller while it lives (it goes before the scene does).
  ZarnUILobby* Lobby() const { return lobbyLife_.expired() ? nullptr : zarnUILobby_; }

  Collaborators with_;
  ZarnUILobby* zarnUILobby_ = nullptr;
  std::weak_ptr<const void> lobbyLife_;
  ShopPort* zarnUIShop_ = nullptr;
  platform::SocketListeners listeners_{*this};
  platform::StepHandle loginStep_;
};

}  // namespace lobby
