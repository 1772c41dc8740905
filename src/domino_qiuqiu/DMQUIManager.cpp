#include "domino_qiuqiu/DMQUIManager.h"

#include "foundation/ShortenValue.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

namespace ui = platform::ui;

namespace {

void SetCaption(ui::Text* caption, const std::string& text) {
  if (caption) caption->text = text;
}

}  // namespace

DMQUIManager& DMQUIManager::Create(Node& canvas) {
  Node& root = canvas.AddChild(kObjectName);
  auto& view = root.AddComponent<DMQUIManager>();
  view.roomTypeObj_ = &root.AddChild("roomTypeObj");
  view.roomTypeText_ = &ui::AddText(*view.roomTypeObj_, "roomTypeText");
  view.roomBetObj_ = &root.AddChild("roomBetObj");
  view.roomBetText_ = &ui::AddText(*view.roomBetObj_, "roomBetText");
  view.roomSpeedObj_ = &root.AddChild("roomSpeedObj");
  view.roomSpeedText_ = &ui::AddText(*view.roomSpeedObj_, "roomSpeedText");
  Node& jackpot = ui::AddImage(root, "jackpotPanel", "dmq_jackpot_panel").GetNode();
  view.jackpotQtyTxt_ = &ui::AddText(jackpot, "jackpotQtyTxt");
  return view;
}

void DMQUIManager::InitUI(const platform::Decimal& stake, const platform::Decimal& jackpot) {
  for (Node* holder : {roomTypeObj_, roomBetObj_, roomSpeedObj_}) ui::SetShown(holder, true);
  RoomBetText(stake);
  UpdateJackpotText(jackpot);
}

void DMQUIManager::HideRoomCaptions() {
  for (Node* holder : {roomTypeObj_, roomBetObj_, roomSpeedObj_}) ui::SetShown(holder, false);
}

void DMQUIManager::RoomBetText(const platform::Decimal& stake) {
  SetCaption(roomBetText_, foundation::ShortenValue::chipValue(stake.ToFloat()));
}

void DMQUIManager::RoomSpeedText(const std::string& text) { SetCaption(roomSpeedText_, text); }

void DMQUIManager::ChangeRoomTypeText(const std::string& text) {
  platform::Log::Game("DMQ", "room type: " + text);
  SetCaption(roomTypeText_, text);
}

void DMQUIManager::UpdateJackpotText(const platform::Decimal& total) {
  SetCaption(jackpotQtyTxt_, foundation::ZarnHelperFunction::WholeWithCommas(total));
}

}  // namespace qiuqiu
