#pragma once
#include <string>

#include "big_two/BGTComponent.h"
#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableComponents.h"

namespace big_two {

// Gifts, emoticons and avatars at the Big Two table: the gift panel's sends
// go out on the table socket, the server's gifts and emoticons are played
// on the seats' anchors (kept in step with who sits where), and every gift
// writes a line to the table log.
class BGTExtra : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTExtra";
  static constexpr int kSeatPlaces = 4;
  BGTExtra() : BGTComponent(kObjectName) {}

  // Set by the scene's builder.
  table_common::GiftEmoticonController* ScriptGiftEmoticon = nullptr;
  platform::ui::Button* EmoticonButton = nullptr;

  // The gift panel's three send slots.
  void AddHooks(table_common::TableComponents::Hooks& hooks);
  // Before any component starts: the panel's emoticon button and the
  // avatar loader's catalogue request.
  void LoadAwake();
  void CallStart() override;
  void DeleteReference() override;

  void OnClickSendGiftOne() { SendGift("one"); }
  void OnClickSendGiftAll() { SendGift("all"); }
  // "one" to the panel's receiver; "all" to every seat place, whoever sits
  // there: the server decides whom it reaches.
  void SendGift(const std::string& type);
  void SendEmoticon();
  void LoadAvatarPath();

  void GotSendGift(const foundation::SocketIOEvent& e);
  void GotSendEmoticon(const foundation::SocketIOEvent& e);
  void GotAvatars(const foundation::SocketIOEvent& e);
  // The gift a seated player shows as the table is entered; -1 none.
  void GotSendGiftSelf(int seat, int gift);

  void SetGiftEmoticonPos();
  void PlayerStand(int seat);
  void MoveGift(platform::ui::Vec2 giftPos, platform::ui::Vec2 emoticonPos, int seatid);
};

}  // namespace big_two
