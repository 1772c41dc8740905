#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKAudioManager;
class TPKCircularTimer;
class TPKGameManager;
class TPKNetworkManager;
class TPKUIManager;

// A seat's view: the seated player's name, avatar, bank, last action badge,
// dealer and blind icons, face-down cards, the fold and waiting looks, the
// chat bubble and the turn timer, with the seat's small state.
class TPKPlayer : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;

  enum Action : int32_t { kCheck = 0, kCall, kRaise, kFold, kBet, kAllIn, kBigBlind, kSmallBlind };
  enum BadgeSprite : int32_t { kBadgeFold = 0, kBadgeRaise = 1, kBadgeCall = 2 };
  static constexpr float kLocalNameWidth = 180;
  static constexpr float kOtherNameWidth = 140;
  static constexpr float kIconSpeed = 1500;
  static constexpr platform::ui::Color kFoldTint{123.0f / 255, 123.0f / 255, 123.0f / 255, 1};

  // What a seat shows for an action code: badge sprite and label, the text
  // of its log line, whether it puts a bet in front of the seat.
  struct ActionLook {
    int32_t sprite = -1;  // -1: the badge is left alone
    const char* key = "";
    const char* fallback = "";
    int32_t textCase = -1;
    bool bet = false;
    bool allIn = false;
  };
  // The look of codes 0..5 (the blinds and fold have their own branches).
  static ActionLook LookOf(int32_t code);

  // The seat panel "playerPanel<seat>" under `parent`, with its parts named
  // as the fields.
  static TPKPlayer& Build(Node& parent, int32_t seat);

  // Seat state.
  std::string username;
  int32_t avatar = 0;
  int32_t uid = 0;
  int32_t seatid = -1;
  int32_t tarPos = -1;
  int32_t action = -1;
  int32_t isplay = 0;
  platform::Decimal chip;
  platform::Decimal win;
  std::vector<int32_t> hand;
  int32_t card1 = 0, card2 = 0;
  bool isFold = false;
  bool isLocal = false;

  // The panel's parts.
  platform::ui::Button* btnOpenProfile = nullptr;
  Node* playerAvatarFold = nullptr;
  Node* RectBgProfile = nullptr;
  Node* rectBtnOpenProfile = nullptr;
  Node* RectPlayerMaskPictureProfile = nullptr;
  Node* rectPlayerAvatarFold = nullptr;
  Node* playerCircularTimer = nullptr;
  Node* recPlayerCircularTimer = nullptr;
  TPKCircularTimer* scriptCt = nullptr;
  Text* playerLblName = nullptr;
  Text* LblChip = nullptr;
  Node* playerBgChips = nullptr;
  Node* recPlayername = nullptr;
  Node* recPlayerLblName = nullptr;
  Node* recPlayerBgChips = nullptr;
  Node* rectLblChip = nullptr;
  Node* rectPlayerIconChip = nullptr;
  Node* playerWaitNewRound = nullptr;
  Text* playerLblNewRound = nullptr;
  Node* recPlayerWaitNewRound = nullptr;
  Node* recPlayerLblNewRound = nullptr;
  Node* playerAction = nullptr;
  Node* rectPlayerAction = nullptr;
  Image* imgPlayerAction = nullptr;
  Text* playerLblActionPlayer = nullptr;
  std::vector<std::string> imgPlayerAct{"action_fold", "action_raise", "action_call"};
  // Shared by the nine seats: one dealer button and one icon per blind.
  Node* playerDealer = nullptr;
  Node* playerBB = nullptr;
  Node* playerSB = nullptr;
  Node* playerObject = nullptr;
  Node* playerPosGift = nullptr;
  Node* posChip = nullptr;
  Node* playerDealCard = nullptr;

  TPKUIManager* ui = nullptr;
  TPKGameManager* go = nullptr;
  table_common::GameAssetLoad* _gameAssetLoad = nullptr;
  table_common::GiftEmoticonController* _geController = nullptr;
  TPKAudioManager* ta = nullptr;

  void SetName(const std::string& namePlayer, int32_t userId, int32_t sid);
  void setBank(const platform::Decimal& newTotal);
  void SetCard(int32_t c1, int32_t c2) {
    card1 = c1;
    card2 = c2;
  }

  void AnimationAction(int32_t intAction, const platform::Decimal& amount, platform::Decimal credit);
  void ShowAction(const platform::Decimal& amount);
  void ShowActionBlind(int32_t intAction, const platform::Decimal& amount);
  void ShowActionFold();
  void ShowDealerButton(bool posout);
  void BetToDealer(float _delay);
  void resetAction();
  void CleanIcon();

  void WaitingProcess(bool activecomponent);
  void StartTimerMove(float duration);
  void SetTimerMillis(float duration, float valpermil);
  void SetInactiveTimer();
  void AddChatBubbleOnPlayer(const std::string& _text);
  void openProfile();

  void LocalPositionPlayer(float rotdealz);
  void OtherPositionPlayer(float giftx, float icx, float icy, float ocx, float ocy, float dcardx, float dcardy,
                           float dchildx, float rotdealz, int32_t i);
  void OtherInLocalPositionPlayer(float giftx, float icx, float icy, float ocx, float ocy, float dcx, float dcy,
                                  float dchildx, float rdz, int32_t ms, int32_t np);
  void SetPositionPlayer();
  void SetPosBubbleChat();

  void CleanAfterGame();
  void cleanPlayer();
  void CleanDealCard();
  void ResetValue();
  void resetPosChip();
  void DeleteReference();

  platform::Step iconMove(int32_t isIconOut);
  platform::Step CardFold(Node* objectCard, Vec2 toPosition, float color);

  void Start() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  // A dealt card back to the deal's pool (destroyed when there is none).
  void ReturnDealtCard(Node& card);
  // The network manager, reached through the game manager that holds it.
  TPKNetworkManager* Network() const;
  void WriteLog(const std::string& line);
  void SetBadge(int32_t sprite, const std::string& label);
  void SendBet(const platform::Decimal& amount, bool allIn);
  void PlaceAnchors(float giftx, float icx, float icy, float ocx, float ocy, float dcardx, float dcardy, float dchildx,
                    float rotdealz);
  void Resize(bool large);
  // The seat's icon anchors, with the dealer button and blind icons on them.
  void PlaceIcons(Vec2 inner, Vec2 outer);
};

}  // namespace poker
