/*
 * Builds the table's view as a tree of nodes under the canvas and connects its buttons to the
 * view's event slots. Create makes the nodes and stores plain pointers to them in the view, then
 * calls Wire, which ties each seat and command button to its slot. InitUI later shows the room
 * captions and fills in the stake and jackpot. When the component is destroyed, ClearReference
 * stops running steps and drops the links to buttons, texts and controllers.
 */
#include "domino_qiuqiu/DMQUIManager.h"

#include <cmath>

#include "domino/ViewButtons.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQRaiseSliderController.h"
#include "foundation/ShortenValue.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "table_common/GiftEmoticonController.h"

namespace qiuqiu {

namespace ui = platform::ui;

namespace {

// Dark enough under white letters anywhere on the felt.
constexpr ui::Color kResultBackground{0, 0, 0, 0.65f};

// Accepts a null caption, so the room texts can still be set after ClearReference has dropped
// them; the call then does nothing.
void SetCaption(ui::Text* caption, const std::string& text) {
  if (caption) caption->text = text;
}

// Makes a node of zero size that serves as a point for others to hang from or be placed at. It
// sets no position, so the caller or a later layout has to place it.
ui::Node& Anchor(ui::Node& parent, std::string name) {
  ui::Node& n = parent.AddChild(std::move(name));
  n.rect.size = {0, 0};
  return n;
}

// A button with its caption "caption" (the texts come with the table's
// translations).
ui::Button& PanelButton(ui::Node& panel, std::string name, std::string sprite) {
  ui::Button& button = ui::AddCaptionButton(panel, std::move(name), "caption", std::move(sprite));
  if (ui::Text* caption = ui::Caption(&button)) caption->align = ui::TextAlign::Center;
  return button;
}

// An auto-command button with its tick.
ui::Button& TickButton(ui::Node& panel, std::string name, std::string tick, ui::Node*& mark) {
  // Gives the button back as the result and its tick's node through mark, so that the view can
  // switch the tick without searching for it.
  ui::Button& button = PanelButton(panel, std::move(name), "dmq_button_auto");
  ui::Image& checked = ui::AddImage(button.GetNode(), std::move(tick), "dmq_tick");
  // The tick lies on the button and must not catch the taps meant for it.
  checked.raycastTarget = false;
  checked.GetNode().SetActive(false);
  mark = &checked.GetNode();
  return button;
}

}  // namespace

// The nodes belong to the tree under the canvas, and the view keeps only pointers into it. The
// returned reference is good as long as that tree stands.
DMQUIManager& DMQUIManager::Create(Node& canvas) {
  Node& root = canvas.AddChild(kObjectName);
  auto& view = root.AddComponent<DMQUIManager>();
  view.roomTypeObj_ = &root.AddChild("roomTypeObj");
  view.roomTypeText_ = &ui::AddText(*view.roomTypeObj_, "roomTypeText");
  view.roomBetObj_ = &root.AddChild("roomBetObj");
  view.roomBetText_ = &ui::AddText(*view.roomBetObj_, "roomBetText");
  view.roomSpeedObj_ = &root.AddChild("roomSpeedObj");
  view.roomSpeedText_ = &ui::AddText(*view.roomSpeedObj_, "roomSpeedText");
  view.BuildJackpot(root);

  // The seat places: the layout slots of both tables, the local place and
  // the dealer icon's spots, all in the view's own coordinates.
  Node& slots7 = Anchor(root, "playerSeats7Player");
  for (int32_t k = 0; k < kSeats; ++k) view.playerSeats7Player_[k] = &Anchor(slots7, "slot" + std::to_string(k));
  Node& slots4 = Anchor(root, "playerSeats4Player");
  for (int32_t k = 0; k < kFourSeats; ++k) view.playerSeats4Player_[k] = &Anchor(slots4, "slot" + std::to_string(k));
  view.localPlayerSeatPosition_ = &Anchor(root, "localPlayerSeatPosition");
  Node& spots = Anchor(root, "dealerIconPos");
  for (int32_t k = 0; k < kSeats; ++k) view.dealerIconPos_[k] = &Anchor(spots, "spot" + std::to_string(k));
  view.localDealerIconPos_ = &Anchor(root, "localDealerIconPos");
  view.dealerDealerIconPos_ = &Anchor(root, "dealerDealerIconPos");

  // These nodes carry what a seat shows and what can be tapped; the slots made above are bare
  // places without content.
  Node& seats = Anchor(root, "playerSeatPosition");
  for (size_t s = 0; s < kSeats; ++s) {
    Node& seat = Anchor(seats, "seat" + std::to_string(s));
    view.playerSeatPosition_[s] = &seat;
    view.profilePictureObj_[s] = &ui::AddImage(seat, "profilePictureObj", "dmq_avatar_frame");
    // The picture is a child of its frame, so hiding the frame's node below takes the picture with
    // it.
    view.playerProfilePicture_[s] = &ui::AddImage(view.profilePictureObj_[s]->GetNode(), "playerProfilePicture");
    view.profPicOpenBtn_[s] = &ui::AddButton(seat, "profPicOpenBtn");
    // The profile button is a clear area over the avatar.
    if (auto* area = view.profPicOpenBtn_[s]->GetNode().Get<Image>()) area->color = ui::Color{1, 1, 1, 0};
    view.emotPosRT_[s] = &Anchor(seat, "emotPosRT");
    view.giftPosRT_[s] = &Anchor(seat, "giftPosRT");
    view.playerSpawn_[s] = &Anchor(seat, "playerSpawn");
    view.localPlayerSpawn_[s] = &Anchor(seat, "localPlayerSpawn");
    view.seatBtns_[s] = &ui::AddButton(seat, "seatBtn", "dmq_seat_sit");
    view.inviteBtns_[s] = &ui::AddButton(seat, "inviteBtn", "dmq_seat_invite");
    // A new seat starts out as free: the sit button stays active, while the invite button, the
    // avatar and the profile button wait until they are switched on.
    view.inviteBtns_[s]->GetNode().SetActive(false);
    view.profilePictureObj_[s]->GetNode().SetActive(false);
    view.profPicOpenBtn_[s]->GetNode().SetActive(false);
  }
  view.dealerIcon_ = &ui::AddImage(root, "dealerIcon", "dmq_dealer_icon");
  // The icon is only a marker and must not take taps from the seat controls it may lie over.
  view.dealerIcon_->raycastTarget = false;
  view.dealerIcon_->GetNode().rect.size = {0, 0};

  view.autoCommandPanel_ = &Anchor(root, "autoCommandPanel");
  // Each call also fills the view's pointer to the matching tick, so the button and the mark
  // passed on one line must belong together.
  view.autoCheckBtn_ = &TickButton(*view.autoCommandPanel_, "autoCheckBtn", "checkChecked", view.checkChecked_);
  view.autoFoldBtn_ = &TickButton(*view.autoCommandPanel_, "autoFoldBtn", "checkFoldChecked", view.checkFoldChecked_);
  view.autoCallBtn_ = &TickButton(*view.autoCommandPanel_, "autoCallBtn", "callChecked", view.callChecked_);

  view.commandPanel_ = &Anchor(root, "commandPanel");
  view.checkBtn_ = &PanelButton(*view.commandPanel_, "checkBtn", "dmq_button_check");
  view.callBtn_ = &PanelButton(*view.commandPanel_, "callBtn", "dmq_button_call");
  view.raiseBtn_ = &PanelButton(*view.commandPanel_, "raiseBtn", "dmq_button_raise");
  view.confirmRaiseBtn_ = &PanelButton(*view.commandPanel_, "confirmRaiseBtn", "dmq_button_confirm");
  view.foldBtn_ = &PanelButton(*view.commandPanel_, "foldBtn", "dmq_button_fold");
  view.allInBtn_ = &PanelButton(*view.commandPanel_, "allInBtn", "dmq_button_allin");
  // The raise panel counts as closed at the start, as Wire sets raisePanelShown_ to false, so the
  // confirm button begins hidden to match.
  view.confirmRaiseBtn_->GetNode().SetActive(false);

  view.raiseSliderObj_ = &ui::AddImage(root, "raiseSliderObj", "dmq_raise_panel").GetNode();
  Node& track = ui::AddImage(*view.raiseSliderObj_, "slider", "dmq_slider_track").GetNode();
  auto& slider = track.Add<ui::Slider>();
  slider.minValue = 0;
  slider.maxValue = 100;
  // The controller sits on the slider's own node and gets its parts assigned here one by one. View
  // and controller then point at each other, and neither pointer owns anything.
  view.raiseSlider_ = &track.AddComponent<DMQRaiseSliderController>();
  view.raiseSlider_->slider_ = &slider;
  view.raiseSlider_->uiManager_ = &view;
  view.raiseSlider_->betValText_ = &ui::AddText(*view.raiseSliderObj_, "betValText");
  view.raiseSlider_->betValText_->align = ui::TextAlign::Center;
  view.raiseSlider_->maxBtn_ = &PanelButton(*view.raiseSliderObj_, "maxBtn", "dmq_button_max");
  view.RaiseBtn1_ = &PanelButton(*view.raiseSliderObj_, "RaiseBtn1", "dmq_button_quick");
  view.RaiseBtn2_ = &PanelButton(*view.raiseSliderObj_, "RaiseBtn2", "dmq_button_quick");
  view.RaiseBtn3_ = &PanelButton(*view.raiseSliderObj_, "RaiseBtn3", "dmq_button_quick");
  view.RaiseBtn4_ = &PanelButton(*view.raiseSliderObj_, "RaiseBtn4", "dmq_button_quick");
  // The fourth quick raise does nothing: the table does not show it.
  view.RaiseBtn4_->GetNode().SetActive(false);

  view.autoPlayBtn_ = &ui::AddButton(root, "autoPlayBtn");
  view.autoPlayOff_ = &ui::AddImage(view.autoPlayBtn_->GetNode(), "autoPlayOff", "dmq_autoplay_off").GetNode();
  view.autoPlayOn_ = &ui::AddImage(view.autoPlayBtn_->GetNode(), "autoPlayOn", "dmq_autoplay_on").GetNode();

  Image& results = ui::AddImage(root, "resultPanel");
  results.color = kResultBackground;
  // The backdrop lets taps through to whatever lies beneath it while results are shown.
  results.raycastTarget = false;
  view.resultPanel_ = &results.GetNode();
  view.resultText_ = &ui::AddText(*view.resultPanel_, "resultText");
  view.resultText_->align = ui::TextAlign::Center;
  view.resultTextRight_ = &ui::AddText(*view.resultPanel_, "resultTextRight");
  view.resultTextRight_->align = ui::TextAlign::Center;
  view.resultPanel_->SetActive(false);

  // Wire reads the button pointers as they are at this moment, so it must come after all the
  // buttons above are made. A button it handles that was created later would stay unconnected.
  view.Wire();
  view.BuildGroups(root);
  return view;
}

// Tells which slot belongs to a seat, as a pointer to member that the caller applies to a view.
// Seats count from 0 and the slot names from 1: seat 0 gives OnSeatID1ButtonEvent. The index is
// not checked, so it must be below kSeats.
DMQUIManager::ButtonEvent DMQUIManager::*DMQUIManager::SeatEvent(size_t seat) {
  static constexpr std::array<ButtonEvent DMQUIManager::*, kSeats> kEvents = {
      &DMQUIManager::OnSeatID1ButtonEvent, &DMQUIManager::OnSeatID2ButtonEvent, &DMQUIManager::OnSeatID3ButtonEvent,
      &DMQUIManager::OnSeatID4ButtonEvent, &DMQUIManager::OnSeatID5ButtonEvent, &DMQUIManager::OnSeatID6ButtonEvent,
      &DMQUIManager::OnSeatID7ButtonEvent};
  return kEvents[seat];
}

// Follows the same counting as SeatEvent: seat 6 gives OnSeatID7InviteEvent. The order of the list
// is the mapping, so entries must not be rearranged.
DMQUIManager::ButtonEvent DMQUIManager::*DMQUIManager::InviteEvent(size_t seat) {
  static constexpr std::array<ButtonEvent DMQUIManager::*, kSeats> kEvents = {
      &DMQUIManager::OnSeatID1InviteEvent, &DMQUIManager::OnSeatID2InviteEvent, &DMQUIManager::OnSeatID3InviteEvent,
      &DMQUIManager::OnSeatID4InviteEvent, &DMQUIManager::OnSeatID5InviteEvent, &DMQUIManager::OnSeatID6InviteEvent,
      &DMQUIManager::OnSeatID7InviteEvent};
  return kEvents[seat];
}

// Has the same precondition on the index as SeatEvent; seat 2 gives OnProfileID3ButtonEvent.
DMQUIManager::ButtonEvent DMQUIManager::*DMQUIManager::ProfileEvent(size_t seat) {
  static constexpr std::array<ButtonEvent DMQUIManager::*, kSeats> kEvents = {
      &DMQUIManager::OnProfileID1ButtonEvent, &DMQUIManager::OnProfileID2ButtonEvent,
      &DMQUIManager::OnProfileID3ButtonEvent, &DMQUIManager::OnProfileID4ButtonEvent,
      &DMQUIManager::OnProfileID5ButtonEvent, &DMQUIManager::OnProfileID6ButtonEvent,
      &DMQUIManager::OnProfileID7ButtonEvent};
  return kEvents[seat];
}

// Hands over the view and the slot's place in it, not the handler the slot holds at the moment.
void DMQUIManager::WireButton(Button* button, ButtonEvent DMQUIManager::*event) {
  domino::WireToSlot(*this, button, event);
}

// Meant to run once for a view, as Create does: a second run would add another auto-play handler,
// and one click would then call AutoPlayClick twice.
void DMQUIManager::Wire() {
  for (size_t s = 0; s < kSeats; ++s) {
    WireButton(seatBtns_[s], SeatEvent(s));
    WireButton(inviteBtns_[s], InviteEvent(s));
    WireButton(profPicOpenBtn_[s], ProfileEvent(s));
  }
  WireButton(checkBtn_, &DMQUIManager::OnCheckButtonEvent);
  WireButton(callBtn_, &DMQUIManager::OnCallButtonEvent);
  WireButton(raiseBtn_, &DMQUIManager::OnRaiseButtonEvent);
  WireButton(foldBtn_, &DMQUIManager::OnFoldButtonEvent);
  WireButton(allInBtn_, &DMQUIManager::OnAllInButtonEvent);
  WireButton(confirmRaiseBtn_, &DMQUIManager::OnConfirmRaiseButtonEvent);
  WireButton(autoCheckBtn_, &DMQUIManager::OnAutoCheckButtonEvent);
  WireButton(autoCallBtn_, &DMQUIManager::OnAutoCallAnyButtonEvent);
  WireButton(autoFoldBtn_, &DMQUIManager::OnAutoCheckFoldButtonEvent);
  // The numbers in the slot names are not button numbers: RaiseBtn2_ goes to OnRaise10xEvent.
  WireButton(RaiseBtn1_, &DMQUIManager::OnRaise5xEvent);
  WireButton(RaiseBtn2_, &DMQUIManager::OnRaise10xEvent);
  WireButton(RaiseBtn3_, &DMQUIManager::OnRaise20xEvent);
  WireButton(RaiseBtn4_, &DMQUIManager::OnRaise50xEvent);
  // Auto-play calls a method of the view directly instead of going through an event slot. The
  // handler captures this, so it is registered with the component's life token.
  if (autoPlayBtn_) autoPlayBtn_->onClick.Add(LifeToken(), [this] { AutoPlayClick(); });
  // With confirm already hidden in Create, the command row is left with check, raise and fold.
  ui::SetShown(callBtn_, false);
  ui::SetShown(allInBtn_, false);
  raisePanelShown_ = false;
}

void DMQUIManager::OnDestroy() { ClearReference(); }

// Forgets the links without deleting what they point to, since the nodes belong to the tree. Code
// that may run afterwards has to test these pointers for null, as SetCaption and SizeGiftButtons
// do.
void DMQUIManager::ClearReference() {
  // Steps are stopped first, so that none goes on running against the pointers cleared below.
  StopAllSteps();
  gameManager_ = nullptr;
  giftEmoticonController = nullptr;
  // Empty braces set the entries for all seats to null at once.
  seatBtns_ = {};
  inviteBtns_ = {};
  profPicOpenBtn_ = {};
  checkBtn_ = callBtn_ = raiseBtn_ = foldBtn_ = allInBtn_ = confirmRaiseBtn_ = nullptr;
  autoCheckBtn_ = autoFoldBtn_ = autoCallBtn_ = autoPlayBtn_ = nullptr;
  RaiseBtn1_ = RaiseBtn2_ = RaiseBtn3_ = RaiseBtn4_ = nullptr;
  raiseSlider_ = nullptr;
  roomTypeText_ = roomBetText_ = roomSpeedText_ = jackpotQtyTxt_ = nullptr;
  audioManager = nullptr;
  jackpotPanel_ = jackpotBg_ = jackpotBreakdown_ = nullptr;
  breakdownTypeTxt_ = breakdownQtyTxt_ = jackpotExplaination_ = jackpotSpawnPos_ = jackpotChipParent_ = nullptr;
  chatAndLogObj_ = emoticonObj_ = autoplayObj_ = nullptr;
  chatAndLogBtn_ = nullptr;
  autoPlayTxt_ = nullptr;
}

// ---- Captions -------------------------------------------------------------------------

void DMQUIManager::InitUI(const platform::Decimal& stake, const platform::Decimal& jackpot) {
  for (Node* holder : {roomTypeObj_, roomBetObj_, roomSpeedObj_}) ui::SetShown(holder, true);
  RoomBetText(stake);
  UpdateJackpotText(jackpot);
  SizeGiftButtons();
}

void DMQUIManager::SizeGiftButtons() {
  if (!giftEmoticonController) return;
  // The shared buttons hang in a holder drawn at the gifts' small scale: each
  // is sized so that it covers its seat's gift place, a size a finger hits.
  for (Node* button : giftEmoticonController->giftObj) {
    // The scale is read from the parent, so an empty entry or a node that hangs nowhere has
    // nothing to be measured against.
    if (!button || !button->Parent()) continue;
    const ui::Affine toWorld = ui::LocalToWorld(*button->Parent());
    // The length of the transformed x axis gives the scale whatever the rotation: a = 0.3 and b =
    // 0.4 give 0.5, and the size is then multiplied by 2 to make up for it. This one scale serves
    // both directions, so the holder has to be scaled evenly.
    const float scale = std::hypot(toWorld.a, toWorld.b);
    // A scale of zero would mean dividing by zero, so such a button keeps its size. The size is
    // worked out from the constant and not from the present size, so repeated calls do not add up.
    if (scale > 0) button->rect.size = kGiftButtonSize * (1 / scale);
  }
}

// Hides the same three holders that InitUI shows. Their texts stay as they are, and the jackpot is
// not touched.
void DMQUIManager::HideRoomCaptions() {
  for (Node* holder : {roomTypeObj_, roomBetObj_, roomSpeedObj_}) ui::SetShown(holder, false);
}

// Shows the stake in the shortened chip form, so nearby stakes may look alike; the caption is not
// a source for the exact amount.
void DMQUIManager::RoomBetText(const platform::Decimal& stake) {
  SetCaption(roomBetText_, foundation::ShortenValue::chipValue(stake.ToFloat()));
}

void DMQUIManager::RoomSpeedText(const std::string& text) { SetCaption(roomSpeedText_, text); }

// The log line is written even when there is no caption to change.
void DMQUIManager::ChangeRoomTypeText(const std::string& text) {
  platform::Log::Game("DMQ", "room type: " + text);
  SetCaption(roomTypeText_, text);
}


}  // namespace qiuqiu
