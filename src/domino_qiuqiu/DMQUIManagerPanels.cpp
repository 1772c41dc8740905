// The QiuQiu table view's command panels: check or call, raise, fold and
// all-in; the raise panel with its slider and quick raises; the three
// pre-selections; the auto-play button.
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQRaiseSliderController.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/RaiseRules.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

namespace ui = platform::ui;
using platform::Decimal;

namespace {

// Fold stands at x -187 while check or call shares the panel, and at x 75 once ChangeButtonAllIn
// has hidden both.
constexpr ui::Vec2 kFoldWithCall{-187, 0};
constexpr ui::Vec2 kFoldAlone{75, 0};

void PlaceFold(ui::Button* fold, ui::Vec2 at) {
  if (fold) fold->GetNode().rect.position = at;
}

}  // namespace

// Sets the panel up for one turn. The limits are stored first because RaiseBtnInteractable, called
// last, reads maxRaise_. Fold goes back to its place beside call, so a turn that leaves fold alone
// needs ChangeButtonAllIn after this call, not before.
void DMQUIManager::ShowCommandPanel(bool raiseAllowed, const Decimal& minimumRaise, const Decimal& maximumRaise,
                                    const Decimal& currentBet) {
  minRaise_ = minimumRaise;
  maxRaise_ = maximumRaise;
  PlaceFold(foldBtn_, kFoldWithCall);
  ui::SetShown(commandPanel_, true);
  // An empty range counts as no raise even when raising is allowed: a minimum of 200 against a
  // maximum of 150 gives false.
  const bool raise = raiseAllowed && minimumRaise <= maximumRaise;
  // Kept for ShowRaisePanel, which must not bring the raise button back on a turn without a raise.
  raiseOffered_ = raise;
  if (raiseBtn_) raiseBtn_->interactable = raise;
  ui::SetShown(raiseBtn_, raise && !raisePanelShown_);
  // Without a raise the slider keeps its former range, so it is never given a minimum above its
  // maximum.
  if (raise && raiseSlider_) raiseSlider_->Init(minimumRaise, maximumRaise, currentBet);
  // The quick raises of a raised round go by this turn's maximum.
  RaiseBtnInteractable();
}

void DMQUIManager::HideCommandPanel() { ui::SetShown(commandPanel_, false); }
void DMQUIManager::ShowAutoCommandPanel() { ui::SetShown(autoCommandPanel_, true); }
void DMQUIManager::HideAutoCommandPanel() { ui::SetShown(autoCommandPanel_, false); }

// The raise and confirm buttons trade places: opening shows confirm, closing brings raise back
// only if this turn offered one.
void DMQUIManager::ShowRaisePanel(bool panelShown) {
  raisePanelShown_ = panelShown;
  ui::SetShown(raiseSliderObj_, panelShown);
  ui::SetShown(raiseBtn_, !panelShown && raiseOffered_);
  ui::SetShown(confirmRaiseBtn_, panelShown);
}

void DMQUIManager::OnPlayerRaiseEvent(bool raised) {
  ui::SetShown(checkBtn_, !raised);
  ui::SetShown(callBtn_, raised);
}

// An active call only becomes pressable here; whether call or check is visible stays as
// OnPlayerRaiseEvent left it. An inactive call hides both, which is why fold moves to its lone
// place.
void DMQUIManager::ChangeButtonAllIn(bool allinActive, bool callActive) {
  ui::SetShown(allInBtn_, allinActive);
  if (callBtn_) callBtn_->interactable = callActive;
  if (callActive) {
    PlaceFold(foldBtn_, kFoldWithCall);
    return;
  }
  PlaceFold(foldBtn_, kFoldAlone);
  ui::SetShown(callBtn_, false);
  ui::SetShown(checkBtn_, false);
}

// Without a game manager the look is worked out for an unraised round with a default stake and
// bet. The chips and maximum come from this view, so both must be current before the call.
void DMQUIManager::RaiseBtnInteractable() {
  const bool raised = gameManager_ && gameManager_->IsRaise;
  const Decimal stake = gameManager_ ? gameManager_->RoomStake : Decimal();
  const Decimal currentBet = gameManager_ ? gameManager_->RoomCurrentBet : Decimal();
  const QuickRaiseLook look = QuickRaiseButtons(raised, stake, playerChipAmount_, maxRaise_, currentBet);
  const std::array<Button*, 3> buttons = {RaiseBtn1_, RaiseBtn2_, RaiseBtn3_};
  for (size_t b = 0; b < buttons.size(); ++b) {
    if (!buttons[b]) continue;
    if (ui::Text* caption = ui::Caption(buttons[b])) caption->text = look.captions[b];
    buttons[b]->interactable = look.pressable[b];
  }
}

// The three ticks exclude one another: true leaves only this one, false leaves none.
void DMQUIManager::AutoCheckEvent(bool x) {
  ui::SetShown(checkChecked_, x);
  ui::SetShown(checkFoldChecked_, false);
  ui::SetShown(callChecked_, false);
}

// Uses the same tick as AutoCheckEvent but leaves the other two as they are.
void DMQUIManager::AutoCallEvent(bool x) { ui::SetShown(checkChecked_, x); }

void DMQUIManager::AutoCallAnythingEvent(bool x) {
  ui::SetShown(callChecked_, x);
  ui::SetShown(checkChecked_, false);
  ui::SetShown(checkFoldChecked_, false);
}

void DMQUIManager::AutoFoldEvent(bool x) {
  ui::SetShown(checkFoldChecked_, x);
  ui::SetShown(checkChecked_, false);
  ui::SetShown(callChecked_, false);
}

void DMQUIManager::StopAutoAction() {
  for (Node* tick : {checkChecked_, checkFoldChecked_, callChecked_}) ui::SetShown(tick, false);
}

// The check pre-selection doubles as the call one, so its caption follows the round. The bet is
// read only in a raised round.
void DMQUIManager::AutoCallChangeValue(bool isRaise, const Decimal& bet) {
  using foundation::StringShortcut;
  ui::Text* caption = ui::Caption(autoCheckBtn_);
  if (!caption) return;
  caption->text = isRaise ? StringShortcut::GetText("L_CALL", "CALL", StringShortcut::kUpper) +
                                foundation::ShortenValue::chipValue(bet.ToFloat())
                          : StringShortcut::GetText("L_CHECK", "CHECK", StringShortcut::kUpper);
}

void DMQUIManager::AutoPlayOn() {
  IsAutoPlayEnabled = true;
  ui::SetShown(autoPlayOn_, true);
  ui::SetShown(autoPlayOff_, false);
}

void DMQUIManager::AutoPlayOff() {
  IsAutoPlayEnabled = false;
  ui::SetShown(autoPlayOn_, false);
  ui::SetShown(autoPlayOff_, true);
}

// Only passes the press on; the flag and the two images change in AutoPlayOn and AutoPlayOff.
void DMQUIManager::AutoPlayClick() {
  if (gameManager_) gameManager_->AutoPlayClickEvent();
}

}  // namespace qiuqiu
