/*
 * Draws the pots as stacks of chips copied from two hidden templates, each with an amount label.
 * The redraws and the cleanup are steps that first pass through TakeAndEmpty, which waits until
 * `inProcess` is false, claims it and clears the old stacks, so two of them do not build in the
 * same area at once. OneStackBet and SpreadBet then build through AddStack and SetBet and finish
 * with Release, which also lowers the game manager's `isControlChipDealer`. The entries of
 * `ChipContainer` and `textChipContainer` run in step, one stack and one label holder for each
 * pot.
 */
#include "poker/TPKBetController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/ShortenValue.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/ChipStacks.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKSetBetChip.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;
using platform::Decimal;

namespace {

// A copy of a template: its name and place, its picture, and its children.
ui::Node& CopyOf(const ui::Node& from, ui::Node& parent) {
  // Works recursively. Each child gets the active state of its source, but the top copy does not,
  // so the caller decides whether a copy of a hidden template is shown.
  ui::Node& copy = parent.AddChild(from.Name());
  copy.rect = from.rect;
  if (const auto* picture = from.Get<ui::Image>()) copy.Add<ui::Image>().SetSprite(picture->SpriteName());
  if (const auto* label = from.Get<ui::Text>()) {
    ui::Text& text = copy.Add<ui::Text>(label->text);
    text.fontSize = label->fontSize;
    text.align = label->align;
  }
  for (const auto& child : from.Children()) CopyOf(*child, copy).SetActive(child->ActiveSelf());
  return copy;
}

}  // namespace

// Without a view manager the pot area stays null, and the drawing methods then skip their work
// instead of building stacks.
TPKBetController& TPKBetController::Create(platform::Scene& scene, TPKGameManager* gm, TPKUIManager* ui) {
  ui::Node& root = scene.AddObject(kObjectName);
  auto& pots = root.AddComponent<TPKBetController>();
  pots.gm = gm;
  pots.ui = ui;
  pots.spreadBetContainer = ui ? ui->spreadDealerPot : nullptr;
  pots.betContainer = &root.AddChild("BetContainer");
  pots.textBetContainer = &ui::AddImage(root, "TextBetContainer", "pot_label").GetNode();
  pots.textBetContainer->rect.position = {0, -30};
  ui::AddText(*pots.textBetContainer, "TxtBetTotal").align = ui::TextAlign::Center;
  pots.betContainer->SetActive(false);
  pots.textBetContainer->SetActive(false);
  return pots;
}

// A destroyed stack can still be among the children for a while, so it is filtered out here; the
// loop in TakeAndEmpty counts on this to see the list shrink.
std::vector<ui::Node*> TPKBetController::Stacks() const {
  std::vector<Node*> live;
  if (!spreadBetContainer) return live;
  for (const auto& child : spreadBetContainer->Children())
    if (!child->PendingDestroy()) live.push_back(child.get());
  return live;
}

// The row is centred on the pot area: three pots lie at -220, 0 and 220, two at -110 and 110. The
// caller must have checked that the area and both templates exist.
ui::Node& TPKBetController::AddStack(int32_t i, int32_t count) {
  Node& stack = CopyOf(*betContainer, *spreadBetContainer);
  stack.rect.position = {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kStackSpacing, 0};
  // The holder goes in before any chip, which makes it child 0 of the stack; CleanChipContainer
  // relies on that place.
  Node& holder = CopyOf(*textBetContainer, stack);
  ChipContainer.push_back(&stack);
  textChipContainer.push_back(&holder);
  return stack;
}

// Clears only the lists, not the nodes, so stacks already in the area must have been removed
// first, as OneStackBet does through TakeAndEmpty.
void TPKBetController::DefaultOneBet() {
  if (!spreadBetContainer || !betContainer || !textBetContainer) return;
  ChipContainer.clear();
  textChipContainer.clear();
  AddStack(0, 1).SetActive(false);
  betContainer->SetActive(false);
  textBetContainer->SetActive(false);
}

// On return `inProcess` is still true and belongs to the caller, which has to lower it or later
// redraws wait forever.
platform::Step TPKBetController::TakeAndEmpty() {
  const auto idle = [this] { return !inProcess; };
  co_await platform::WaitUntil(idle);
  inProcess = true;
  // Works from the last stack back so that the remaining indexes stay valid, and asks for the list
  // again after each frame.
  for (std::vector<Node*> stacks = Stacks(); !stacks.empty(); stacks = Stacks()) {
    const size_t last = stacks.size() - 1;
    // The chips leave before the stack is destroyed, since they would otherwise go down with it.
    // This also has to come before the lists are shortened, because CleanChipContainer ignores an
    // index beyond `ChipContainer`.
    CleanChipContainer(static_cast<int32_t>(last));
    if (ChipContainer.size() > last) ChipContainer.resize(last);
    if (textChipContainer.size() > last) textChipContainer.resize(last);
    stacks.back()->Destroy();
    co_await platform::NextFrame();
  }
}

// Lowering `isControlChipDealer` lets a waiting card reveal go on, as TPKCardTable::BeginReveal
// holds until then.
void TPKBetController::Release() {
  if (gm) gm->isControlChipDealer = false;
  inProcess = false;
}

platform::Step TPKBetController::OneStackBet(Decimal _totalBet) {
  co_await TakeAndEmpty();
  DefaultOneBet();
  if (!ChipContainer.empty()) {
    Node* stack = ChipContainer.front();
    Node* holder = textChipContainer.front();
    stack->SetActive(true);
    holder->SetActive(true);
    SetBet(_totalBet, ui::ChildText(holder), stack);
  }
  Release();
}

platform::Step TPKBetController::SpreadBet(int32_t _countbet, std::vector<Decimal> _betchip) {
  // The count is held to the amounts at hand and to nine: 4 pots with 2 amounts draws 2, and a
  // count of -1 with 3 amounts draws 3.
  const int32_t known = static_cast<int32_t>(std::min<size_t>(_betchip.size(), kMaxPots));
  if (_countbet < 0 || _countbet > known) {
    TPKLog::TextLogError("SpreadBet: " + std::to_string(_countbet) + " pots with " + std::to_string(_betchip.size()) +
                         " amounts; " + std::to_string(known) + " are drawn");
    _countbet = known;
  }
  co_await TakeAndEmpty();
  ChipContainer.clear();
  textChipContainer.clear();
  if (spreadBetContainer && betContainer && textBetContainer)
    for (int32_t i = 0; i < _countbet; ++i) {
      Node& stack = AddStack(i, _countbet);
      Node* holder = textChipContainer.back();
      stack.SetActive(true);
      holder->SetActive(true);
      SetBet(_betchip[static_cast<size_t>(i)], ui::ChildText(holder), &stack);
    }
  Release();
}

platform::Step TPKBetController::CleanSpreadBetContainer() {
  TPKLog::TextLog("CLEAN SPREAD BET CONTAINER > HAND : " + std::to_string(gm ? gm->hand : 0) + " " +
                  (inProcess ? "True" : "False"));
  co_await TakeAndEmpty();
  TPKLog::TextLog("DONE CLEAN SPREAD BET CONTAINER : " + std::to_string(Stacks().size()));
  // Unlike Release, this leaves `isControlChipDealer` as it is.
  inProcess = false;
}

void TPKBetController::CleanChipContainer(int32_t x) {
  TPKLog::TextLog("CLEAN CHIP CONTAINER x : " + std::to_string(x));
  try {
    const std::vector<Node*> stacks = Stacks();
    if (stacks.empty() || x < 0 || static_cast<size_t>(x) >= stacks.size() ||
        static_cast<size_t>(x) >= ChipContainer.size())
      return;
    Node& stack = *stacks[static_cast<size_t>(x)];
    if (stack.ChildCount() == 0) return;
    // The label holder stays and is only hidden. The chips behind it are returned last first, and
    // the loop ends because ReturnChipToPool takes each one out of the stack.
    stack.Child(0)->SetActive(false);
    while (stack.ChildCount() > 1 && ui) ui->ReturnChipToPool(*stack.Child(stack.ChildCount() - 1));
  } catch (const std::exception& e) {
    TPKLog::TextLogError(e);
  }
}

// Chips are placed by their order in the list from MakeChips. The label goes through a float and a
// shortened form, so it is for display and not for reckoning.
void TPKBetController::SetBet(const Decimal& _bet, ui::Text* _txtBetTotal, Node* _betContainer) {
  if (!ui || !_betContainer) return;
  const std::vector<Node*> made = TPKSetBetChip::MakeChips(*ui, _bet, *_betContainer);
  for (size_t k = 0; k < made.size(); ++k) made[k]->rect.position = PotChipPosition(k);
  if (_txtBetTotal) _txtBetTotal->text = foundation::ShortenValue::chipValue(_bet.ToFloat());
}

Decimal TPKBetController::BetToChip(const Decimal& bet) const {
  // The namespace has to be written out, or the call would find this method itself. Without a view
  // manager the base chip table is used.
  return poker::BetToChip(bet, ui ? ui->chipValue : BaseChipTable());
}

void TPKBetController::DeleteReference() {
  // The steps go first, since one resumed later would work with the references cleared below.
  StopAllSteps();
  OnDestroy();
}

void TPKBetController::OnDestroy() {
  spreadBetContainer = betContainer = textBetContainer = nullptr;
  ChipContainer.clear();
  textChipContainer.clear();
  gm = nullptr;
  ui = nullptr;
}

}  // namespace poker
