#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

class Joining;

// Timed notices shown one at a time in a bar that opens, holds and closes,
// and the banner through which a friend's invitation to a table arrives on
// the current socket and can be accepted or rejected within 10 s.
class PopupNotification : public platform::Component, public platform::SharedInstance<PopupNotification> {
 public:
  using AutoJoinDelegate = std::function<void()>;

  static constexpr float kBarWidth = 1200;
  static constexpr float kOpenHeight = 160;
  static constexpr float kInviteSeconds = 10;

  // The scene object "PopupNotification" with this component and the
  // Joining component beside it, each handed the other.
  static PopupNotification& Create(platform::Scene& scene);

  std::shared_ptr<platform::SocketIO> socket;
  bool SocketListen = false;
  Joining* ScriptJoining = nullptr;
  // Bars; the first child of each holds its text.
  platform::ui::Node* popUpNotifPanel = nullptr;
  platform::ui::Node* inviteNotifPanel = nullptr;
  platform::ui::Button* acceptInviteBtn = nullptr;
  platform::ui::Button* declineInviteBtn = nullptr;
  platform::ui::Text* TextAcceptInvite = nullptr;
  platform::ui::Text* TextDeclineInvite = nullptr;
  bool popupShown = false;
  int popupQueue = 0;
  bool inviteNotifShown = false;
  float inviteTimer = 0;
  AutoJoinDelegate AutoJoinMethod;
  int x = 0;
  // The table of the invitation on the banner. It becomes the join target
  // only when the player accepts, so an invitation that merely arrives never
  // redirects a join already under way.
  std::string inviteGameCode;
  int inviteTableId = 0;

  // Queues a notice of `duration` seconds.
  void ShowPopUpNotif(float duration, const std::string& msg);
  // The notice routine; a caller starting it itself adds one to popupQueue.
  platform::Step ShowPopUpAnimation(float duration, std::string msg);

  // Listens on `socketGame` (and hands it to Joining); nothing stays on the
  // socket listened on before.
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  void DisconnectSocket();
  void AssignAutoJoin(AutoJoinDelegate autoJoinMethod);
  void AcceptInvite();
  void RejectInvite();
  void ShowInviteNotif(const std::string& username, const std::string& inviteUsername, const std::string& gameCode);
  void InviteFriendSuccess(bool isError);
  // Handlers of "user_invite" and "invite_player".
  void OnUserInvite(const platform::Json& dt);
  void OnInvitePlayer(const platform::Json& dt);
  void TestInvite();
  void DeleteReference();

  // The text of the notice bar and of the banner.
  platform::ui::Text* NoticeText() const;
  platform::ui::Text* InviteText() const;
  // "Domino QQ", "Domino Susun", "Poker", "Big Two"; "???" for other codes.
  static std::string GameName(const std::string& gameCode);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Step OpenBanner();
  platform::Step CloseBanner();
  void BeginCloseBanner();
  platform::StepHandle openBanner_;
  platform::StepHandle closeBanner_;
  platform::SocketListeners listeners_{*this};
};

}  // namespace foundation
