#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace big_two {

class BGTTimeCircle;

// The view of one seat place: the sit and invite buttons, the avatar and its
// dimming layer, the turn timer, the name and balance (or the waiting mark),
// the card count and the seat's card backs, the pass mark, the played cards,
// two chat bubbles and the anchors for gifts and emoticons. Names are shown
// as plain text and balances as money.
class BGTPlayerTemplate : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;

  static constexpr int kOwnNameWidth = 170;
  static constexpr int kNameWidth = 150;

  // The seat view `name` under `parent`, with its widgets; its play field
  // goes under `playFieldParent` (the table's play field area) when given.
  static BGTPlayerTemplate& Create(Node& parent, std::string name, Node* playFieldParent = nullptr);

  int SeatId = -1;
  platform::ui::Button* Sit = nullptr;
  platform::ui::Button* Invite = nullptr;
  Node* Avatar = nullptr;
  Image* AvatarImage = nullptr;
  Image* AvatarRect = nullptr;
  Image* AvatarMask = nullptr;
  Image* AvatarFilter = nullptr;
  Image* TimeCircle = nullptr;
  BGTTimeCircle* Circle = nullptr;
  Node* ObjectGroup = nullptr;
  Text* TextName = nullptr;
  Text* TextBalance = nullptr;
  Text* TextWait = nullptr;
  Text* TextCardCount = nullptr;
  Node* ObjectPass = nullptr;
  // The pass mark's word, in the player's language.
  Text* TextPass = nullptr;
  Node* ObjectBalance = nullptr;
  Node* ObjectWait = nullptr;
  Node* ObjectCardCount = nullptr;
  Node* Hand = nullptr;
  Node* PlayField = nullptr;
  table_common::ChatBubblePlayer* ChatBubble = nullptr;
  table_common::ChatBubblePlayer* ChatBubbleInverse = nullptr;
  Image* RectName = nullptr;
  Node* RectAvatarParent = nullptr;
  Image* RectFrame = nullptr;
  Image* RectIconChip = nullptr;
  Node* TransformGift = nullptr;
  Node* TransformEmoticon = nullptr;
  // The face-down hand grows from the left (false: from the right); the
  // seat's slot decides.
  bool HandFromLeft = true;
  // The avatar button's action with SeatId; left unset, the tap does nothing.
  std::function<void(int seat)> onClickAvatar;

  // true: the balance; false: the waiting mark (out of the running round).
  void SetStatus(bool status);
  // An occupied seat: its name cut to one row (wider for the own seat), the
  // short money form of its chips, dimmed while it holds no cards.
  void SetData(bool isme, const std::string& name, const platform::Decimal& chip, int card);
  // A free seat.
  void Reset();
  void SetCard(int card);
  // The card backs and count: hidden for the own seat while seated, and for
  // a seat without cards.
  void OperateHand(bool isme, bool isseated, int card);
  void Pass(bool active);
  void SetColorCard(platform::ui::Color color);
  void OperateGroup(bool active);
  void OperateFilter(bool active);
  void OnClickAvatar();
  void DeleteReference();

  void OnDestroy() override { DeleteReference(); }
};

}  // namespace big_two
