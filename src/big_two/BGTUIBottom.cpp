/*
 * Builds the local player's action bar with its notices, and turns taps into requests to the
 * server. A tap first passes a short lock, then the action checks the turn's state before it
 * emits. Play and pass share one flag, so a turn sends one action until TurnAnswered clears it.
 * Auto play is only requested here: the switch changes when SetAuto is called, not on the tap.
 * Delayed work, such as hiding a notice or waiting for the deal, runs in steps that are stopped
 * before being replaced.
 */
#include "big_two/BGTUIBottom.h"

#include <exception>
#include <functional>

#include "big_two/BGTRequests.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTSystemSettings.h"
#include "big_two/CardRules.h"
#include "foundation/SettingKeys.h"
#include "platform/Log.h"
#include "platform/device/Services.h"
#include "platform/data/Settings.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ChatReceive.h"
#include "table_common/Menu.h"

namespace big_two {

namespace ui = platform::ui;
using platform::Log;

namespace {

constexpr const char* kBarTitle = "BGTUIBottom";
constexpr float kActionHold = 1, kQuickHold = 0.2f;
constexpr float kDimmed = 0.5f;
constexpr int kMenuAutoPlaySwitch = 4;
constexpr ui::Color kOnGreen{0, 1, 0, 1}, kOffRed{1, 0.4f, 0.4f, 1};

// A label's colour; its alpha stays, as the button's pressable state set it.
void Tint(ui::Text* text, ui::Color colour) {
  if (!text) return;
  // Interactable dims a disabled button's texts through alpha, so a recolour must not bring them
  // back to full strength.
  colour.a = text->color.a;
  text->color = colour;
}

void ForEachNode(ui::Node& node, const std::function<void(ui::Node&)>& visit) {
  // Visits the node itself first, then its descendants depth first.
  visit(node);
  for (const auto& child : node.Children()) ForEachNode(*child, visit);
}

ui::Button& AddBarButton(ui::Node& row, const char* name, const char* caption, const char* sprite,
                         ui::Text*& captionText) {
  ui::Button& button = ui::AddCaptionButton(row, name, caption, sprite);
  captionText = ui::Caption(&button);
  // Used without a null test: AddCaptionButton must have given the button a caption.
  captionText->align = ui::TextAlign::Center;
  return button;
}

}  // namespace

BGTUIBottom& BGTUIBottom::Create(Node& canvas) {
  Node& root = canvas.AddChild(kObjectName);
  auto& b = root.AddComponent<BGTUIBottom>();
  b.UIButtonParent = &root.AddChild("UIButtonParent");
  Node& row = *b.UIButtonParent;
  b.UIButtonPlay = &AddBarButton(row, "UIButtonPlay", "UITextPlay", "bgt_button_play", b.UITextPlay);
  b.UIButtonPass = &AddBarButton(row, "UIButtonPass", "UITextPass", "bgt_button_pass", b.UITextPass);
  b.UIButtonHint = &AddBarButton(row, "UIButtonHint", "UITextHint", "bgt_button_hint", b.UITextHint);
  b.UIButtonClear = &AddBarButton(row, "UIButtonClear", "UITextClear", "bgt_button_clear", b.UITextClear);
  b.UIButtonAuto = &AddBarButton(row, "UIButtonAuto", "UITextAutoCaption", "bgt_button_auto", b.UITextAutoCaption);
  // Starts with the off picture; SetAuto swaps it for index 1 when auto play goes on.
  b.UIToggleAuto = &ui::AddImage(b.UIButtonAuto->GetNode(), "UIToggleAuto", b.SpriteAuto[0]);
  b.UITextAuto = &ui::AddText(b.UIButtonAuto->GetNode(), "UITextAuto", "Off");
  b.UIButtonChat = &AddBarButton(row, "UIButtonChat", "UITextChat", "bgt_button_chat", b.UITextChat);
  b.UITextPlay->text = "Main";
  b.UITextPass->text = "Lewat";
  b.UITextHint->text = "Hint";
  b.UITextClear->text = "Hapus";
  b.UITextAutoCaption->text = "Main Otomatis";
  b.UITextChat->text = "Chat";
  // The bar stays hidden until OperateUIButtonParent shows it.
  row.SetActive(false);

  b.UIBgNotif = &ui::AddImage(root, "UIBgNotif", "bgt_notice").GetNode();
  b.UITextNotif = &ui::AddText(*b.UIBgNotif, "UITextNotif");
  b.UIBgNotifPass = &ui::AddImage(root, "UIBgNotifPass", "bgt_notice_pass").GetNode();
  b.UITextNotifPass = &ui::AddText(*b.UIBgNotifPass, "UITextNotifPass");
  b.UIBgNotifAfk = &ui::AddImage(root, "UIBgNotifAfk", "bgt_notice_idle").GetNode();
  b.UITextNotifAfk = &ui::AddText(*b.UIBgNotifAfk, "UITextNotifAfk");
  for (Node* mark : {b.UIBgNotif, b.UIBgNotifPass, b.UIBgNotifAfk}) mark->SetActive(false);

  // The handlers hold a plain reference to the component, so each is registered with its life
  // token.
  b.UIButtonPlay->onClick.Add(b.LifeToken(), [&b] { b.OnClickPlay(); });
  b.UIButtonPass->onClick.Add(b.LifeToken(), [&b] { b.OnClickPass(); });
  b.UIButtonHint->onClick.Add(b.LifeToken(), [&b] { b.OnClickHint(); });
  b.UIButtonClear->onClick.Add(b.LifeToken(), [&b] { b.OnClickClear(); });
  b.UIButtonAuto->onClick.Add(b.LifeToken(), [&b] { b.OnClickAuto(); });
  b.UIButtonChat->onClick.Add(b.LifeToken(), [&b] { b.OnClickChat(); });
  // Brings colour, positions and sprite in line with the off state; with false it returns before
  // reaching the menu.
  b.SetAuto(false);
  return b;
}

bool BGTUIBottom::Locked(const char* type, float wait) {
  // A missing ScriptSystem counts as locked, so a caller that gets false may use the pointer
  // without testing it again, as Auto does.
  return !with_.ScriptSystem || with_.ScriptSystem->CheckProcess(type, wait);
}

// ---- The turn ---------------------------------------------------------------------------

void BGTUIBottom::PlayerPlay() {
  BGTSystemSettings* sys = with_.ScriptSystem;
  if (!sys) return;
  // Judged against the field as it stands now, not as it stood at the last tap.
  sys->CardCheck();
  // A refused selection shows its reason and sends nothing, leaving the turn's flag clear so the
  // player can choose again.
  const PlayVerdict verdict = sys->CheckPlayDecision();
  if (verdict != PlayVerdict::Play) {
    NewNotification(BGTSystemSettings::RefusalText(verdict), kNoticeSeconds);
    return;
  }
  if (TurnActionSent("PlayerPlay")) return;
  sys->TurnTime = 0;
  const std::vector<int> sorted = SortPlayCard({sys->PlayCard.begin(), sys->PlayCard.end()});
  TurnActionRequest request;
  request.sendcardaction.assign(sorted.begin(), sorted.end());
  // Both fields carry the same cards in the same sorted order.
  request.cards = request.sendcardaction;
  // Raised before the emit, so a play or pass started while sending is already refused.
  turnActionSent_ = true;
  sys->SocketEmitRecord("get_turn_action", request);
}

void BGTUIBottom::PlayerPass() {
  BGTSystemSettings* sys = with_.ScriptSystem;
  // Only in the player's own running turn, and not after its action went out.
  if (!sys || !sys->IsMyTurn() || !sys->Play || TurnActionSent("PlayerPass") || Locked("PlayerPass", kActionHold))
    return;
  sys->TurnTime = 0;
  turnActionSent_ = true;
  // A pass is the same event as a play, with the request left at its defaults instead of filled
  // with cards.
  sys->SocketEmitRecord("get_turn_action", TurnActionRequest{});
}

bool BGTUIBottom::TurnActionSent(const char* what) const {
  if (turnActionSent_) Log::Game(kBarTitle, std::string(what) + ": the turn's action is out, waiting for the server");
  return turnActionSent_;
}

// Must be called once the server has answered; until then both PlayerPlay and PlayerPass stay
// blocked.
void BGTUIBottom::TurnAnswered() { turnActionSent_ = false; }

void BGTUIBottom::Auto(bool autoPlay) {
  try {
    if (Locked("Auto", kActionHold)) return;
    with_.ScriptSystem->SocketEmitRecord("get_auto_play", AutoPlayRequest{autoPlay});
  } catch (const std::exception& error) {
    Log::Error(kBarTitle, std::string("Auto: ") + error.what());
  }
}

// ---- The buttons ---------------------------------------------------------------------------

void BGTUIBottom::OnClickPlay() {
  if (!Locked("OnClickPlay", kActionHold)) PlayManual();
}

void BGTUIBottom::OnClickPass() {
  if (!Locked("OnClickPass", kActionHold)) PlayerPass();
}

void BGTUIBottom::OnClickHint() {
  if (!Locked("OnClickHint", kQuickHold) && GetHint) GetHint();
}

void BGTUIBottom::OnClickClear() {
  const BGTSystemSettings* sys = with_.ScriptSystem;
  // Nothing selected takes no lock.
  if (!sys || sys->TotalSelected < 1 || Locked("OnClickClear", kActionHold)) return;
  // The groups are cleared first, then the Clear caption goes back to white for a count of 0.
  if (with_.ScriptGroup) with_.ScriptGroup->ClearSelect();
  IsSelectCard(0);
}

void BGTUIBottom::OnClickAuto() {
  try {
    // Asks for the opposite of the state last given to SetAuto; IsAuto itself does not change
    // here.
    if (!Locked("OnClickAuto", kActionHold)) RequestAuto(!IsAuto);
  } catch (const std::exception& error) {
    Log::Error(kBarTitle, std::string("OnClickAuto: ") + error.what());
  }
}

void BGTUIBottom::OnClickChat() {
  if (!Locked("OnClickChat", kQuickHold) && with_.ScriptChat) with_.ScriptChat->OpenChatCanvas();
}

void BGTUIBottom::RequestAuto(bool isauto) {
  const BGTSystemSettings* sys = with_.ScriptSystem;
  // A seat of -1 sends no request.
  if (!sys || sys->mySeatID == -1) return;
  // A newer request replaces one still waiting for the deal, so the end of the animation sends one
  // request, not several.
  StopStep(autoStep_);
  autoStep_ = StartStep(AutoAfterDeal(isauto));
}

platform::Step BGTUIBottom::AutoAfterDeal(bool isauto) {
  while (with_.ScriptSystem && with_.ScriptSystem->isDealCardsAnimating) co_await platform::NextFrame();
  // The wait also ends when ScriptSystem is gone, hence the second test.
  if (with_.ScriptSystem) Auto(isauto);
}

void BGTUIBottom::AdjustInteractable() {
  const BGTSystemSettings* sys = with_.ScriptSystem;
  if (!sys) return;
  // Clears both notices and whitens the Pass caption before the buttons are set. The tints keep
  // alpha, so the dimming below is decided by Interactable alone.
  IsPlayerPlayable(true);
  IsSelectCard(sys->TotalSelected);
  if (sys->IsMyTurn() && sys->Play) {
    for (Button* b : {UIButtonAuto, UIButtonChat, UIButtonPass, UIButtonPlay, UIButtonHint}) Interactable(b, true);
  } else {
    // Auto and Chat are left as they are outside the player's turn, so they can still be used if
    // they were enabled.
    for (Button* b : {UIButtonPass, UIButtonPlay, UIButtonHint}) Interactable(b, false);
  }
  // Depends on Play alone and not on whose turn it is, so cards can be deselected while others
  // play.
  Interactable(UIButtonClear, sys->Play);
}

void BGTUIBottom::Interactable(Button* buttonObject, bool active) {
  if (!buttonObject) return;
  buttonObject->interactable = active;
  const float alpha = active ? 1 : kDimmed;
  // Alpha is set on every image and text under the button, since the caption and the auto switch
  // are separate child nodes.
  ForEachNode(buttonObject->GetNode(), [alpha](Node& node) {
    if (auto* image = node.Get<ui::Image>()) image->color.a = alpha;
    if (auto* text = node.Get<Text>()) text->color.a = alpha;
  });
}

void BGTUIBottom::IsPlayerPlayable(bool Playable) {
  // The timed notice is hidden at once below, so its timer has no more work.
  StopStep(noticeStep_);
  ui::SetShown(UIBgNotif, false);
  ui::SetShown(UIBgNotifPass, !Playable);
  Tint(UITextPass, Playable ? kWhite : kMarkColor);
}

void BGTUIBottom::IsSelectCard(int CountSelectCard) {
  Tint(UITextClear, CountSelectCard > 0 ? kMarkColor : kWhite);
}

void BGTUIBottom::NewNotification(const std::string& message, float delay) {
  // Without this the older timer would hide the newer message: a 2 s notice replaced after 1.5 s
  // would take the new one down 0.5 s later.
  StopStep(noticeStep_);
  noticeStep_ = StartStep(HideNoticeAfter(delay));
  if (UITextNotif) UITextNotif->text = message;
  ui::SetShown(UIBgNotifPass, false);
  ui::SetShown(UIBgNotif, true);
}

platform::Step BGTUIBottom::HideNoticeAfter(float delay) {
  co_await platform::WaitSeconds(delay);
  ui::SetShown(UIBgNotif, false);
}

void BGTUIBottom::SetAuto(bool active) {
  IsAuto = active;
  if (UITextAuto) {
    UITextAuto->text = active ? "On" : "Off";
    Tint(UITextAuto, active ? kOnGreen : kOffRed);
    // Text and knob sit on opposite sides: on puts the text at 20 and the knob at -25, off mirrors
    // both, so the knob does not cover the word.
    UITextAuto->GetNode().rect.position.x = active ? 20 : -20;
  }
  if (UIToggleAuto) {
    UIToggleAuto->GetNode().rect.position.x = active ? -25 : 25;
    UIToggleAuto->SetSprite(SpriteAuto[active ? 1 : 0]);
  }
  if (!active || !with_.ScriptSystem) return;
  table_common::Menu* menu = with_.ScriptSystem->With().ScriptMenu;
  // The menu's switch is clicked only when auto play goes on while the stored preference is 0.
  // Turning it off leaves the preference alone here.
  if (menu && platform::Services::Prefs().GetInt(foundation::SettingKeys::auto_play) == 0)
    menu->OnSettingSliderClick(kMenuAutoPlaySwitch);
}

void BGTUIBottom::SetAfk(bool idle) { ui::SetShown(UIBgNotifAfk, idle); }

void BGTUIBottom::OperateAuto(bool active) { ui::SetShown(UIButtonAuto, active); }

void BGTUIBottom::OperateUIButtonParent(bool active) {
  if (!UIButtonParent) return;
  const bool web = with_.ScriptSystem && with_.ScriptSystem->isWebMode("Interact UIBottomButton");
  // Web mode overrides the argument: the bar stays hidden even when active is true.
  UIButtonParent->SetActive(!web && active);
}

void BGTUIBottom::DeleteReference() {
  // Steps stop before the references go. With ScriptSystem cleared, Locked answers true, so a tap
  // arriving later does nothing.
  StopAllSteps();
  with_ = {};
  GetHint = nullptr;
}

}  // namespace big_two
