/*
 * Carries gifts, emoticons and avatars between the shared panel and the table socket. The panel's
 * hooks lead to the send methods, which read the selection at the moment of the click and emit a
 * request. What is shown on the seats comes from the Got handlers, which parse an event, check its
 * seats and pass the result to the shared loaders. SetGiftEmoticonPos gives the gift controller
 * the anchors of the occupied seats.
 */
#include "big_two/BGTExtra.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "big_two/BGTMessageReader.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTRequests.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/AvatarLoad.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/ui/Node.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/GiftEmoticonCustom.h"
#include "table_common/GiftSeats.h"

namespace big_two {

using foundation::StringShortcut;
using platform::Log;
using table_common::GiftEmoticonCustom;

namespace {

// The "action" tab: played from sender to receiver, not left on the seat.
constexpr int32_t kActionCategory = 4;

}  // namespace

void BGTExtra::AddHooks(table_common::TableComponents::Hooks& hooks) {
  hooks.gifts.SendEmoticonFunction = Guard([this] { SendEmoticon(); });
  hooks.gifts.SendGiftOneFunction = Guard([this] { OnClickSendGiftOne(); });
  hooks.gifts.SendGiftAllFunction = Guard([this] { OnClickSendGiftAll(); });
}

// With no EmoticonButton set, the loader keeps the button it already has.
void BGTExtra::LoadAwake() {
  if (table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad)
    if (EmoticonButton) gifts->EmoticonButton = EmoticonButton;
  if (foundation::AvatarLoad* avatars = Peers().ScriptAvatarLoad)
    avatars->LoadAvatarPathFunction = Guard([this] { LoadAvatarPath(); });
}

void BGTExtra::CallStart() {
  BGTComponent::CallStart();
  if (ScriptGiftEmoticon) ScriptGiftEmoticon->InitGiftEmoticon(kSeatPlaces);
}

void BGTExtra::SendGift(const std::string& type) {
  // A missing panel or table system throws into the catch below, so the click ends as one log line
  // and no request goes out.
  try {
    const table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad;
    if (!ScriptSystem || !gifts) throw std::runtime_error("the table has no gift panel");
    SendGiftRequest request;
    request.id = gifts->SelectedGift;
    request.sender = ScriptSystem->mySeatID;
    // Only "all" is compared; any other type goes to the selected player. The receiver is a list
    // either way, so a gift to seat 2 goes out as {2}.
    if (type == "all") request.receiver = {0, 1, 2, 3};
    else request.receiver = {gifts->SelectedPlayer};
    ScriptSystem->SocketEmitRecord("get_send_gift", request);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("SendGift: ") + error.what());
  }
}

void BGTExtra::SendEmoticon() {
  try {
    const table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad;
    if (!ScriptSystem || !gifts) throw std::runtime_error("the table has no gift panel");
    ScriptSystem->SocketEmitRecord("get_send_emoticon", SendEmoticonRequest{gifts->SelectedGift, ScriptSystem->mySeatID});
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("SendEmoticon: ") + error.what());
  }
}

// The request has no fields, hence the empty object.
void BGTExtra::LoadAvatarPath() {
  if (ScriptSystem) ScriptSystem->SocketEmit("get_avatars", platform::OrderedJson::object());
}

void BGTExtra::GotSendGift(const foundation::SocketIOEvent& e) {
  try {
    const auto m = ReadReceived(e, BGTMessageReader::ReadSendGift);
    BGTSystemSettings* system = ScriptSystem;
    if (!m || !system) return;
    // One seat off the table rejects the whole gift: with receivers {0, 2, 7} and no seat 7, seats
    // 0 and 2 get nothing either. The check comes before the first visible change, so a dropped
    // message leaves no half-applied gift behind.
    bool onTable = system->SeatOnTable(m->sender);
    for (int32_t seat : m->receiver) onTable = onTable && system->SeatOnTable(seat);
    if (!onTable) {
      BGTMessageReader::LogDropped(e.name, "a seat beyond the table");
      return;
    }
    // An action gift passes from sender to receiver and does not stay, so the receivers keep their
    // gift buttons. Gifts of other categories hide them.
    const bool isAction = m->gift.category_id == kActionCategory;
    if (!isAction && ScriptGiftEmoticon)
      for (int32_t seat : m->receiver) ScriptGiftEmoticon->HideGiftButton(seat);
    if (table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad)
      gifts->GotSendGift(system->mySeatID,
                         GiftEmoticonCustom(m->sender, m->receiver, std::to_string(m->gift.id), 0, 0, 0,
                                            m->gift.image_version, 0),
                         isAction);
    const std::string& sender = system->GetPlayer(m->sender).Name;
    // A single receiver is named in the log; other counts use the wording for all players.
    if (m->receiver.size() == 1)
      system->AddLog(0, "GotSendGift",
                     sender + " " + StringShortcut::GetText("L_GIFT_TO", "kirim hadiah ke", 2) + " " +
                         system->GetPlayer(m->receiver.front()).Name);
    else
      system->AddLog(0, "GotSendGift",
                     sender + " " + StringShortcut::GetText("L_GIFT_ALL", "kirim hadiah ke semua pemain", 2));
  } catch (const std::exception& error) {
    Log::Game("GotSendGift Error", error.what());
  }
}

// Gift -1 returns before the seat is checked, so a seat without a gift logs nothing. A bad seat
// with a real gift throws and is logged below.
void BGTExtra::GotSendGiftSelf(int seat, int gift) {
  try {
    if (gift == -1) return;
    if (!ScriptSystem || !ScriptSystem->SeatOnTable(seat)) throw std::out_of_range("seat " + std::to_string(seat));
    if (ScriptGiftEmoticon) ScriptGiftEmoticon->HideGiftButton(seat);
    // Its own sender, so the gift lands on its own anchor.
    if (table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad)
      gifts->GotSendGift(seat, GiftEmoticonCustom(seat, {seat}, std::to_string(gift), 0, 0, 0, 0, 0), false);
  } catch (const std::exception& error) {
    Log::Game("GotSendGiftSelf Error", error.what());
  }
}

// An emoticon belongs to its sender alone, so the receiver list is passed empty and only the
// sender's seat is checked.
void BGTExtra::GotSendEmoticon(const foundation::SocketIOEvent& e) {
  try {
    const auto m = ReadReceived(e, BGTMessageReader::ReadSendEmoticon);
    BGTSystemSettings* system = ScriptSystem;
    if (!m || !system) return;
    if (!system->SeatOnTable(m->sender)) {
      BGTMessageReader::LogDropped(e.name, "sender: seat beyond the table");
      return;
    }
    const auto& em = m->emoticon;
    if (table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad)
      gifts->GotSendEmoticon(system->mySeatID,
                             GiftEmoticonCustom(m->sender, {}, std::to_string(em.id), em.frame, em.width, em.height,
                                                em.image_version, static_cast<int32_t>(em.price)));
  } catch (const std::exception& error) {
    Log::Game("GotSendEmoticon Error", error.what());
  }
}

void BGTExtra::GotAvatars(const foundation::SocketIOEvent& e) {
  try {
    // The parsed result serves only as a validity check; the loader is given the raw event and
    // reads it itself.
    if (!ReadReceived(e, BGTMessageReader::ReadAvatars)) return;
    if (foundation::AvatarLoad* avatars = Peers().ScriptAvatarLoad) avatars->GotAvatars(e);
  } catch (const std::exception& error) {
    Log::Game("GotAvatars Error", error.what());
  }
}

// Builds the list of occupied seats and hands it over in one call. Empty places are skipped, so
// the seat number travels in each entry: with seats 0 and 3 taken, the second entry is seat 3, not
// 1.
void BGTExtra::SetGiftEmoticonPos() {
  try {
    BGTSystemSettings* system = ScriptSystem;
    if (!system || !ScriptGiftEmoticon) return;
    std::vector<table_common::GiftSeat> seated;
    for (int seat = 0; seat < kSeatPlaces; ++seat) {
      if (!system->IsSeated(seat)) continue;
      const BGTPlayerTemplate* view = Peers().PlayersTemplate[static_cast<size_t>(seat)];
      // One seated view without anchors abandons the whole update, so the controller never
      // receives a partial list from here.
      if (!view || !view->TransformGift || !view->TransformEmoticon)
        throw std::runtime_error("seat view " + std::to_string(seat) + " has no anchors");
      seated.push_back({view->TransformGift->WorldPosition(), view->TransformEmoticon->WorldPosition(),
                        system->GetPlayer(seat).Name, seat, system->IsMySeat(seat)});
    }
    table_common::SeatGiftPlayers(*ScriptGiftEmoticon, seated);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("SetGiftEmoticonPos: ") + error.what());
  }
}

void BGTExtra::PlayerStand(int seat) {
  if (ScriptGiftEmoticon) ScriptGiftEmoticon->PlayerStand(seat);
}

void BGTExtra::MoveGift(platform::ui::Vec2 giftPos, platform::ui::Vec2 emoticonPos, int seatid) {
  if (ScriptGiftEmoticon) ScriptGiftEmoticon->PlayerMove(giftPos, emoticonPos, seatid);
}

// Once the controller pointer is null, a late PlayerStand, MoveGift or SetGiftEmoticonPos does
// nothing.
void BGTExtra::DeleteReference() {
  ScriptGiftEmoticon = nullptr;
  EmoticonButton = nullptr;
  BGTComponent::DeleteReference();
}

}  // namespace big_two
