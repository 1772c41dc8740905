/*
 * Builds one seat's widget tree and switches its parts between a free seat, a seated player and a
 * player waiting for the next round. Create makes all nodes and stores plain pointers to them; the
 * other methods only change visibility, text or colour through those pointers. Taps on the sit,
 * invite and avatar buttons all end in onClickAvatar with the seat number. The view keeps no game
 * state except SeatId and HandFromLeft, so the caller must repeat each change.
 */
#include "big_two/BGTPlayerTemplate.h"

#include <exception>

#include "big_two/BGTTimeCircle.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubblePlayer.h"

namespace big_two {

namespace ui = platform::ui;

BGTPlayerTemplate& BGTPlayerTemplate::Create(Node& parent, std::string name, Node* playFieldParent) {
  Node& root = parent.AddChild(name);
  auto& v = root.AddComponent<BGTPlayerTemplate>();
  v.Sit = &ui::AddButton(root, "Sit", "IconSeat");
  v.Invite = &ui::AddButton(root, "Invite", "IconInvite");
  // A new seat starts as a free one: the sit button shows, while invite, avatar, name group and
  // pass mark are hidden.
  v.Invite->GetNode().SetActive(false);
  ui::Button& avatar = ui::AddButton(root, "Avatar");
  // The avatar's own pictures draw it; the button only takes the tap.
  avatar.GetNode().Get<ui::Image>()->color = {1, 1, 1, 0};
  // Two names share one node here, as AvatarRect and RectFrame share one picture below: moving or
  // hiding it through one name shows through the other.
  v.Avatar = v.RectAvatarParent = &avatar.GetNode();
  v.AvatarMask = &ui::AddImage(*v.Avatar, "AvatarMask", "ProfilePictureMask");
  v.AvatarImage = &ui::AddImage(v.AvatarMask->GetNode(), "AvatarImage");
  v.AvatarRect = v.RectFrame = &ui::AddImage(*v.Avatar, "AvatarRect", "AvatarFrame");
  v.AvatarFilter = &ui::AddImage(*v.Avatar, "AvatarFilter");
  // Half-transparent black over the picture is the dimming that SetData and OperateFilter switch.
  v.AvatarFilter->color = {0, 0, 0, 0.5f};
  v.AvatarFilter->GetNode().SetActive(false);
  v.Avatar->SetActive(false);
  v.TimeCircle = &ui::AddImage(root, "TimeCircle", "TurnTimer");
  v.TimeCircle->fillMethod = ui::FillMethod::Radial360;
  v.TimeCircle->fillOrigin = 2;
  // The timer is only looked at; as a raycast target it could take taps meant for the seat's
  // buttons.
  v.TimeCircle->raycastTarget = false;
  v.Circle = &v.TimeCircle->GetNode().AddComponent<BGTTimeCircle>();
  v.Circle->Image = v.TimeCircle;
  v.Circle->LightParent = &v.TimeCircle->GetNode().AddChild("LightParent");
  v.Circle->LightPoint = &ui::AddImage(*v.Circle->LightParent, "LightPoint", "TurnLight").GetNode();
  v.Circle->LightPoint->Get<ui::Image>()->raycastTarget = false;

  v.ObjectGroup = &root.AddChild("ObjectGroup");
  v.RectName = &ui::AddImage(*v.ObjectGroup, "RectName", "BgUsername");
  v.TextName = &ui::AddText(v.RectName->GetNode(), "TextName");
  v.TextName->align = ui::TextAlign::Center;
  ui::Image& balance = ui::AddImage(*v.ObjectGroup, "ObjectBalance", "BgPlayerChip");
  v.ObjectBalance = &balance.GetNode();
  v.RectIconChip = &ui::AddImage(*v.ObjectBalance, "RectIconChip", "IconChip");
  v.TextBalance = &ui::AddText(*v.ObjectBalance, "TextBalance", "0");
  ui::Image& wait = ui::AddImage(*v.ObjectGroup, "ObjectWait", "BgWaitingNewRound");
  v.ObjectWait = &wait.GetNode();
  v.TextWait = &ui::AddText(*v.ObjectWait, "TextWait");
  v.TextWait->align = ui::TextAlign::Center;
  v.ObjectGroup->SetActive(false);

  v.Hand = &root.AddChild("Hand");
  // Negative spacing makes neighbouring card backs overlap by 34 units: backs 100 wide would start
  // 66 apart.
  v.Hand->Add<ui::LayoutGroup>(ui::Arrangement{.axis = ui::Arrangement::Axis::Horizontal, .spacing = {-34, 0}});
  v.ObjectCardCount = &root.AddChild("ObjectCardCount");
  v.TextCardCount = &ui::AddText(*v.ObjectCardCount, "TextCardCount", "0");
  v.ObjectPass = &ui::AddImage(root, "ObjectPass", "IconPass").GetNode();
  v.TextPass = &ui::AddText(*v.ObjectPass, "TextPass");
  v.TextPass->align = ui::TextAlign::Center;
  v.ObjectPass->SetActive(false);
  // In the shared area the field carries the seat's name, which tells it from the other seats'
  // fields; inside the seat's own node a fixed name is enough.
  v.PlayField = playFieldParent ? &playFieldParent->AddChild(name) : &root.AddChild("PlayField");
  // Cards on a field are only shown: the pointer goes through them.
  v.PlayField->Add<ui::CanvasGroup>().blocksRaycasts = false;
  v.ChatBubble = &table_common::ChatBubblePlayer::Create(root, "ChatBubble");
  v.ChatBubbleInverse = &table_common::ChatBubblePlayer::Create(root, "ChatBubbleInverse");
  v.TransformGift = &root.AddChild("TransformGift");
  v.TransformEmoticon = &root.AddChild("TransformEmoticon");
  // The sit and invite buttons are the same seat tap: the controller decides by the seat.
  for (ui::Button* button : {&avatar, v.Sit, v.Invite}) button->onClick.Add(v.LifeToken(), [&v] { v.OnClickAvatar(); });
  return v;
}

// Balance and waiting mark take opposite states, so one call settles both. An exception is logged
// and goes no further, so the caller carries on.
void BGTPlayerTemplate::SetStatus(bool status) {
  try {
    ui::SetShown(ObjectBalance, status);
    ui::SetShown(ObjectWait, !status);
    platform::Log::Game("BGTPlayerTemplate", std::string("SetStatus ") + (status ? "True" : "False"));
  } catch (const std::exception& error) {
    platform::Log::Error("BGTPlayerTemplate", std::string("SetStatus: ") + error.what());
  }
}

void BGTPlayerTemplate::SetData(bool isme, const std::string& name, const platform::Decimal& chip, int card) {
  ui::SetShown(ObjectGroup, true);
  if (TextBalance) TextBalance->text = foundation::StringShortcut::SimplifiedCurrency(chip);
  if (TextName) foundation::StringShortcut::CutText(*TextName, name, isme ? kOwnNameWidth : kNameWidth, 1);
  // A count of 0 or below dims the avatar, so a player with 13 cards is bright and one with 0 is
  // dark.
  ui::SetShown(AvatarFilter, card <= 0);
}

// Clears the texts as well as hiding the group, so a later OperateGroup(true) can't bring back the
// previous player's name or chips. SeatId, the avatar picture, the card count and the played cards
// stay as they were.
void BGTPlayerTemplate::Reset() {
  ui::SetShown(ObjectGroup, false);
  ui::SetShown(AvatarFilter, false);
  if (TextName) TextName->text.clear();
  if (TextBalance) TextBalance->text = foundation::StringShortcut::SimplifiedCurrency(0);
}

// Writes the number only; whether it is seen is decided by OperateHand.
void BGTPlayerTemplate::SetCard(int card) {
  if (TextCardCount) TextCardCount->text = std::to_string(card);
}

void BGTPlayerTemplate::OperateHand(bool isme, bool isseated, int card) {
  // With 13 cards, the own seat while seated gives false, the same seat while not seated gives
  // true, and another player's seat gives true. With 0 cards the result is false in each case.
  const bool shown = !(isme && isseated) && card > 0;
  ui::SetShown(ObjectCardCount, shown);
  ui::SetShown(Hand, shown);
}

void BGTPlayerTemplate::Pass(bool active) { ui::SetShown(ObjectPass, active); }

void BGTPlayerTemplate::SetColorCard(platform::ui::Color color) {
  if (!PlayField) return;
  // The lambda calls itself, so it needs a named std::function; capturing by reference is fine
  // because it runs only within this call.
  const std::function<void(Node&)> tint = [&](Node& node) {
    for (const auto& child : node.Children()) {
      if (Image* image = child->Get<Image>()) image->color = color;
      // Descends even through nodes without a picture, so images nested deeper in a card are
      // tinted too. The play field's own node is left alone.
      tint(*child);
    }
  };
  tint(*PlayField);
}

void BGTPlayerTemplate::OperateGroup(bool active) { ui::SetShown(ObjectGroup, active); }

void BGTPlayerTemplate::OperateFilter(bool active) { ui::SetShown(AvatarFilter, active); }

void BGTPlayerTemplate::OnClickAvatar() {
  // SeatId is read at the tap, so giving the view another seat number needs no new button handler.
  if (onClickAvatar) onClickAvatar(SeatId);
}

// Drops pointers without destroying nodes. It can run by hand and again from OnDestroy, since a
// second pass only sets nulls to null.
void BGTPlayerTemplate::DeleteReference() {
  onClickAvatar = nullptr;
  Sit = Invite = nullptr;
  Avatar = ObjectGroup = ObjectPass = ObjectBalance = ObjectWait = ObjectCardCount = Hand = PlayField = nullptr;
  Circle = nullptr;
  AvatarImage = AvatarRect = AvatarMask = AvatarFilter = TimeCircle = RectName = RectFrame = RectIconChip = nullptr;
  TextName = TextBalance = TextWait = TextCardCount = TextPass = nullptr;
  ChatBubble = ChatBubbleInverse = nullptr;
  RectAvatarParent = TransformGift = TransformEmoticon = nullptr;
}

}  // namespace big_two
