#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/data/Decimal.h"

namespace platform::ui {
class Text;
}

namespace qiuqiu {

// The QiuQiu table view as far as the room's captions go: stake, speed,
// room type and the jackpot total, and the view's flags the connection
// reads (the room was joined, the player asked for a new table).
class DMQUIManager : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Text = platform::ui::Text;
  static constexpr const char* kObjectName = "DMQUIManager";

  // The view's captions under `canvas`: "roomTypeObj/roomTypeText",
  // "roomBetObj/roomBetText", "roomSpeedObj/roomSpeedText" and
  // "jackpotPanel/jackpotQtyTxt".
  static DMQUIManager& Create(Node& canvas);

  Node* roomTypeObj_ = nullptr;
  Node* roomBetObj_ = nullptr;
  Node* roomSpeedObj_ = nullptr;
  Text* roomTypeText_ = nullptr;
  Text* roomBetText_ = nullptr;
  Text* roomSpeedText_ = nullptr;
  Text* jackpotQtyTxt_ = nullptr;

  bool HasJoinRoom = false;
  bool isChooseTable = false;
  bool isExitLobby = false;
  platform::Decimal RoomMinBuy;
  platform::Decimal RoomMaxBuy;

  // The three caption holders shown, the stake and the jackpot written.
  void InitUI(const platform::Decimal& stake, const platform::Decimal& jackpot);
  void RoomBetText(const platform::Decimal& stake);
  void RoomSpeedText(const std::string& text);
  void ChangeRoomTypeText(const std::string& text);
  // The whole part with a "," before each group of three digits.
  void UpdateJackpotText(const platform::Decimal& total);
  // Hides the three caption holders until the room is set up.
  void HideRoomCaptions();
};

}  // namespace qiuqiu
