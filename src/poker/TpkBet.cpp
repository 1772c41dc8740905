/*
 * Shows the player's betting controls and sends the chosen action; BetRules makes the decisions
 * from a snapshot of the game manager's numbers. On the player's turn ControlAction picks and
 * shows the buttons, then lets a pre-selection made while waiting answer at once; between turns
 * ControlWaitAction shows the pre-selection row. Button presses that act on the hand end in
 * sendAction, which returns to that row and sends one record. The bet panel passes its choice on
 * through shared state: the amount in tpk->myBetAmount and its kind in betAction, both set before
 * sending.
 */
#include "poker/TpkBet.h"

#include <exception>
#include <utility>

#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;
using foundation::StringShortcut;
using platform::Decimal;
using Rules = BetRules;

namespace {

constexpr int32_t kUpperCase = StringShortcut::kUpper;
constexpr float kSliderOpen = 0.02f;

// For labels only: the float may lose digits, so the amounts that are sent are taken from the
// Decimal itself.
std::string Chips(const Decimal& amount) { return foundation::ShortenValue::chipValue(amount.ToFloat()); }

// A label centred in its box, as every button of the client shows its words.
ui::Text& CentredText(ui::Node& parent, std::string name) {
  ui::Text& t = ui::AddText(parent, std::move(name));
  t.align = ui::TextAlign::Center;
  return t;
}

// A button with its caption label; both kept by the panel.
ui::Button& CaptionButton(ui::Node& parent, std::string name, std::string caption, ui::Text*& label,
                          std::string sprite) {
  ui::Button& b = ui::AddButton(parent, std::move(name), std::move(sprite));
  // The caption argument is the label's node name, not its words; Start fills in the words.
  label = &CentredText(b.GetNode(), std::move(caption));
  return b;
}

// Runs one of the panel's steps; a number the money type cannot hold is
// logged and the step dropped, never thrown into the frame.
template <class F>
void Guarded(const char* step, F f) {
  // What the step changed before the throw stays changed; only the rest of it is lost.
  try {
    f();
  } catch (const std::exception& e) {
    TPKLog::TextLogError(std::string("TpkBet ") + step + ": " + e.what());
  }
}

}  // namespace

TpkBet& TpkBet::Create(platform::Scene& scene, const Collaborators& with) {
  TpkBet& bet = scene.AddObject(kObjectName).AddComponent<TpkBet>();
  bet.tpk = with.tpk;
  bet.tpkUI = with.tpkUI;
  bet.nwk = with.nwk;
  bet.Build();
  return bet;
}

// Fills the layout pointers that Start, Bind and the panel code use without a null test, so a new
// control has to be built here before it is captioned or bound. The obj wrappers let a button be
// hidden together with its labels.
void TpkBet::Build() {
  Layout& l = layout;
  Node& root = GetNode();

  l.pnlWaiting = &root.AddChild("pnlWaiting");
  Node& w = *l.pnlWaiting;
  l._btnAutoCekFold = &CaptionButton(w, "_btnAutoCekFold", "_txtAutoCekFold", l._txtAutoCekFold, "bet_auto");
  l._imgAutoCekFold = &ui::AddImage(l._btnAutoCekFold->GetNode(), "_imgAutoCekFold", imgInActiveAutoCekFold);
  l.objAutoCheck = &w.AddChild("objAutoCheck");
  l._btnAutoCheck = &CaptionButton(*l.objAutoCheck, "_btnAutoCheck", "_txtAutoCheck", l._txtAutoCheck, "bet_auto");
  l._imgAutoCheck = &ui::AddImage(l._btnAutoCheck->GetNode(), "_imgAutoCheck", imgInActiveAutoCheck);
  l.objAutoCall = &w.AddChild("objAutoCall");
  l._btnAutoCall = &CaptionButton(*l.objAutoCall, "_btnAutoCall", "_txtAutoCall", l._txtAutoCall, "bet_auto");
  // The call toggle shares its on and off sprites with the call-any toggle.
  l._imgAutoCall = &ui::AddImage(l._btnAutoCall->GetNode(), "_imgAutoCall", imgInActiveAutoCallAny);
  l._labelBtnAutoCall = &CentredText(l._btnAutoCall->GetNode(), "_labelBtnAutoCall");
  l._btnAutoCallAny = &CaptionButton(w, "_btnAutoCallAny", "_txtAutoCallAny", l._txtAutoCallAny, "bet_auto");
  l._imgAutoCallAny = &ui::AddImage(l._btnAutoCallAny->GetNode(), "_imgAutoCallAny", imgInActiveAutoCallAny);

  l.pnlAllinAction = &root.AddChild("pnlAllinAction");
  Node& a = *l.pnlAllinAction;
  l._btnAllinFold = &CaptionButton(a, "_btnAllinFold", "_txtAllinFold", l._txtAllinFold, "bet_fold");
  l._btnAllinAction = &CaptionButton(a, "_btnAllinAction", "_txtAllin", l._txtAllin, "bet_allin");
  l._btnAllinCall = &CaptionButton(a, "_btnAllinCall", "_txtAllinCall", l._txtAllinCall, "bet_call");
  l._LabelBtnAllinCall = &CentredText(l._btnAllinCall->GetNode(), "_LabelBtnAllinCall");

  l.pnlRunAction = &root.AddChild("pnlRunAction");
  Node& r = *l.pnlRunAction;
  l._btnPnlFold = &CaptionButton(r, "_btnPnlFold", "_txtPnlFold", l._txtPnlFold, "bet_fold");
  l.objPnlCall = &r.AddChild("objPnlCall");
  l._btnPnlCall = &CaptionButton(*l.objPnlCall, "_btnPnlCall", "_txtPnlCall", l._txtPnlCall, "bet_call");
  l._labelBtnPnlCall = &CentredText(l._btnPnlCall->GetNode(), "_labelBtnPnlCall");
  l.objPnlCheck = &r.AddChild("objPnlCheck");
  l._btnPnlCheck = &CaptionButton(*l.objPnlCheck, "_btnPnlCheck", "_txtPnlCheck", l._txtPnlCheck, "bet_check");
  l.objPnlRaise = &r.AddChild("objPnlRaise");
  l._btnPnlRaise = &CaptionButton(*l.objPnlRaise, "_btnPnlRaise", "_txtPnlRaise", l._txtPnlRaise, "bet_raise");
  l.objPnlBet = &r.AddChild("objPnlBet");
  l._btnPnlBet = &CaptionButton(*l.objPnlBet, "_btnPnlBet", "_txtPnlBet", l._txtPnlBet, "bet_raise");
  l.objPnlAllin = &r.AddChild("objPnlAllin");
  l._btnPnlAllin = &CaptionButton(*l.objPnlAllin, "_btnPnlAllin", "_txtPnlAllin", l._txtPnlAllin, "bet_allin");

  l.pnlBetAction = &root.AddChild("pnlBetAction");
  Node& b = *l.pnlBetAction;
  l._sliderBetAction = &b.AddChild("_sliderBetAction").Add<ui::Slider>();
  l._labelSlider = &ui::AddText(b, "_labelSlider");
  l._btnBetConfirm = &CaptionButton(b, "_btnBetConfirm", "_txtBetConfirm", l._txtBetConfirm, "bet_confirm");
  l._btnBetFive = &ui::AddButton(b, "_btnBetFive", "bet_five");
  l._btnBetTen = &ui::AddButton(b, "_btnBetTen", "bet_ten");
  l._btnBetTwenty = &ui::AddButton(b, "_btnBetTwenty", "bet_twenty");
  l._btnBetAllin = &ui::AddButton(b, "_btnBetAllin", "bet_max");
}

void TpkBet::Start() {
  if (Released()) return;
  const Layout& l = layout;
  const std::string fold = StringShortcut::GetText("L_FOLD", "Tutup", kUpperCase);
  const std::string check = StringShortcut::GetText("L_CHECK", "Cek", kUpperCase);
  const std::string call = StringShortcut::GetText("L_CALL", "Ikut", kUpperCase);
  const std::string all = StringShortcut::GetText("L_ALL", "Semua", kUpperCase);
  l._txtAutoCekFold->text = fold + "/" + check;
  l._txtAutoCheck->text = l._txtPnlCheck->text = check;
  l._txtAutoCall->text = l._txtAllinCall->text = l._txtPnlCall->text = call;
  l._txtAutoCallAny->text = StringShortcut::GetText("L_CALL_ANY", "Ikut Apapun", kUpperCase);
  l._txtAllinFold->text = l._txtPnlFold->text = fold;
  l._txtAllin->text = l._txtPnlAllin->text = all;
  l._txtPnlRaise->text = StringShortcut::GetText("L_RAISE", "Naik", kUpperCase);
  l._txtPnlBet->text = StringShortcut::GetText("L_BET", "Taruh", kUpperCase);
  l._txtBetConfirm->text = StringShortcut::GetText("L_CONFIRM", "Tegaskan", kUpperCase);
  Bind();
  for (Node* panel : {l.pnlWaiting, l.pnlAllinAction, l.pnlRunAction, l.pnlBetAction}) panel->SetActive(false);
}

// Meant to run once, from Start: a second run would register the listeners again and one press
// would send twice. The handlers capture this, so they are tied to the life token.
void TpkBet::Bind() {
  const auto token = LifeToken();
  const Layout& l = layout;
  const auto on = [&token](Button* b, auto f) { b->onClick.Add(token, std::move(f)); };
  on(l._btnAutoCekFold, [this] { btnWaitCheckFold(); });
  on(l._btnAutoCheck, [this] { btnWaitCheck(); });
  on(l._btnAutoCall, [this] { btnWaitCall(); });
  on(l._btnAutoCallAny, [this] { btnWaitCallAny(); });
  for (Button* b : {l._btnAllinFold, l._btnPnlFold}) on(b, [this] { btnFold(); });
  on(l._btnPnlCheck, [this] { btnCheck(); });
  for (Button* b : {l._btnAllinCall, l._btnPnlCall}) on(b, [this] { btnCall(); });
  for (Button* b : {l._btnAllinAction, l._btnPnlAllin}) on(b, [this] { btnAllin(); });
  on(l._btnPnlRaise, [this] { btnRaise(); });
  on(l._btnPnlBet, [this] { btnBet(); });
  on(l._btnBetFive, [this] { btnBetFive(); });
  on(l._btnBetTen, [this] { btnBetTen(); });
  on(l._btnBetTwenty, [this] { btnBetTwenty(); });
  on(l._btnBetAllin, [this] { btnBetAllin(); });
  on(l._btnBetConfirm, [this] { btnBetConfirm(); });
  // Runs for moves made by MoveSlider as well as for the player's drags, which decides the order
  // of steps in the bet panel methods.
  l._sliderBetAction->onValueChanged.Add(token, [this](float v) { setBetAmount(v); });
}

// Reads tpk without a test, so callers check Released first. The values fill the struct by
// position: keep their order in step with BetRules::Situation.
BetRules::Situation TpkBet::Situation() const {
  return {tpk->myPot, tpk->tableBet, tpk->playerBet, tpk->raise, tpk->mraise, tpk->maxraise, tpk->bigBlind};
}

// ---- The game manager's calls ----------------------------------------------

void TpkBet::ControlAction() {
  if (Released()) return;
  Guarded("ControlAction", [this] {
    const Rules::Situation s = Situation();
    callAmount = Rules::Call(s);
    const Rules::TurnKind kind = Rules::TurnKindOf(s);
    TPKLog::TextLog("ControlAction myPot " + s.myPot.ToString() + " call " + callAmount.ToString());
    if (kind == Rules::TurnKind::None) {
      InActivePanelControl();
      return;
    }
    // Comes before cekWaitBet because it may set isAllin, which autoCall reads to choose between a
    // plain call and an all-in. The flags below are the other input of cekWaitBet and must also be
    // in place by then.
    showControls(kind);
    const Rules::TurnFlags flags = Rules::FlagsOf(kind, s);
    cFold = flags.fold;
    cCheck = flags.check;
    cCall = flags.call;
    cRaise = flags.raise;
    cekWaitBet();
  });
}

void TpkBet::ControlWaitAction() {
  if (Released()) return;
  // Unless the player is seated, in the hand and not folded, the panel is left exactly as it
  // stands, neither shown nor hidden.
  if (tpk->mySeatID == -1 || tpk->mePlay != 1 || tpk->meFold != 0) return;
  Guarded("ControlWaitAction", [this] {
    if (tpk->myPot > 0)
      ActivePanelWaiting();
    else
      InActivePanelControl();
  });
}

// Unlike ActivePanelWaiting, this also drops the pre-selection and isAllin, so neither carries
// over to a later turn.
void TpkBet::InActivePanelControl() {
  if (Released()) return;
  const Layout& l = layout;
  for (Node* panel : {l.pnlWaiting, l.pnlAllinAction, l.pnlRunAction, l.pnlBetAction}) panel->SetActive(false);
  AllPreselectionsOff();
  isAllin = false;
  tpk->Play = false;
}

void TpkBet::resetCek() { cFold = cCheck = cRaise = cCall = false; }

// The listeners go first, while the layout still shows that the panel was built; OnDestroy then
// clears the pointers. A second call finds pnlWaiting null and skips the listeners.
void TpkBet::DeleteReference() {
  // Nothing of the panel calls back once it is released.
  if (layout.pnlWaiting) ui::RemoveClickListeners(GetNode());
  OnDestroy();
}

void TpkBet::OnDestroy() {
  layout = Layout{};
  tpk = nullptr;
  tpkUI = nullptr;
  nwk = nullptr;
}

// ---- Own turn ----------------------------------------------------------------

int32_t TpkBet::CountActive() {
  // Counts players in the hand who still have chips. With four seats playing and one of them at
  // zero chips, the members become 4 and 1 and the result is 3.
  countAllPlayer = countPlayerChipZerro = 0;
  if (!tpkUI) return 0;
  for (const TPKPlayer* seat : tpkUI->scriptPlayerPanel) {
    if (!seat || seat->isplay != 1) continue;
    ++countAllPlayer;
    if (seat->chip.IsZero()) ++countPlayerChipZerro;
  }
  return countAllPlayer - countPlayerChipZerro;
}

void TpkBet::showControls(Rules::TurnKind kind) {
  const Rules::Situation s = Situation();
  const int32_t active = CountActive();
  const auto chosen = Rules::LayoutOf(kind, s, active);
  // Without a layout for this situation, the panels, betAction and isAllin keep their earlier
  // state.
  if (!chosen) return;
  const Rules::Buttons b = Rules::ButtonsOf(*chosen, s);
  TPKLog::TextLog("showControls layout " + std::to_string(static_cast<int>(*chosen)) + " active " +
                  std::to_string(active));
  const Layout& l = layout;
  const std::string call = Chips(Rules::Call(s));
  l.pnlWaiting->SetActive(false);
  if (b.allinPanel) {
    l.pnlAllinAction->SetActive(true);
    l.pnlRunAction->SetActive(false);
    l.pnlBetAction->SetActive(false);
    ui::SetShown(&l._btnAllinCall->GetNode(), b.call);
    ui::SetShown(&l._btnAllinAction->GetNode(), b.allin);
    if (b.call) l._LabelBtnAllinCall->text = call;
  } else {
    l.pnlRunAction->SetActive(true);
    l.pnlAllinAction->SetActive(false);
    ui::SetShown(l.objPnlCheck, b.check);
    ui::SetShown(l.objPnlCall, b.call);
    ui::SetShown(l.objPnlRaise, b.raise);
    ui::SetShown(l.objPnlBet, b.bet);
    ui::SetShown(l.objPnlAllin, b.allin);
    if (b.raise) l._btnPnlRaise->interactable = isRaiseActive;
    if (b.call) l._labelBtnPnlCall->text = call;
  }
  // This is the type a later BET record carries. Unchanged leaves the earlier value, which
  // OpenBetPanel or btnAllin replaces before anything is sent.
  switch (b.betAction) {
    case Rules::BetType::Raise: betAction = "RAISE"; break;
    case Rules::BetType::Bet: betAction = "BET"; break;
    case Rules::BetType::Allin: betAction = "ALLIN"; break;
    case Rules::BetType::Unchanged: break;
  }
  // Raised here and not lowered: sendAction, InActivePanelControl and switching on a pre-selection
  // do that.
  if (b.setsAllin) isAllin = true;
}

void TpkBet::cekWaitBet() {
  using P = Rules::Preselection;
  // Toggle leaves at most one of these set, so the order of the tests does not favour one choice
  // over another.
  const P selected = isAutoCall        ? P::Call
                     : isAutoCallAny   ? P::CallAny
                     : isAutoCheck     ? P::Check
                     : isAutoCheckFold ? P::CheckFold
                                       : P::None;
  const Rules::AutoAction act = Rules::PreselectedAction(selected, {cFold, cCheck, cCall, cRaise});
  switch (act) {
    case Rules::AutoAction::Call: autoCall(); break;
    case Rules::AutoAction::Check: sendAction("CHECK", 0); break;
    case Rules::AutoAction::Fold: sendAction("FOLD", 0); break;
    case Rules::AutoAction::None: break;
  }
  // The flags describe this turn only; with them cleared, the next turn cannot act on old
  // permissions.
  resetCek();
}

void TpkBet::autoCall() {
  // When the layout set isAllin, a pre-selected call goes out as a BET of type ALLIN for maxraise,
  // not as a CALL.
  if (isAllin) {
    tpk->myBetAmount = tpk->maxraise;
    btnAllin();
  } else {
    sendAction("CALL", 0);
  }
}

// ---- The pre-selection row ----------------------------------------------------

void TpkBet::ActivePanelWaiting() {
  const Layout& l = layout;
  l.pnlWaiting->SetActive(true);
  const Rules::WaitingRow row = Rules::WaitingRowOf(Situation());
  if (row.showCall) {
    l.objAutoCall->SetActive(true);
    l.objAutoCheck->SetActive(false);
    callAmount = row.call;
    // A selected call is a call of this very amount.
    if (callAmount != prevCallAmount) {
      // A call selected at 200 must not become a call of 600 after a raise: 600 differs from the
      // remembered 200, so the selection is dropped and 600 is remembered. A refresh at 600 then
      // keeps a new selection. Call-any is not tied to an amount and survives.
      l._imgAutoCall->SetSprite(imgInActiveAutoCallAny);
      isAutoCall = false;
      prevCallAmount = callAmount;
    }
    // The row carries two amounts: call served for the comparison above, while callAmount is the
    // one shown and kept.
    callAmount = row.callAmount;
    l._labelBtnAutoCall->text = Chips(row.callAmount);
  } else {
    l.objAutoCall->SetActive(false);
    l.objAutoCheck->SetActive(true);
  }
  for (Node* panel : {l.pnlAllinAction, l.pnlRunAction, l.pnlBetAction}) panel->SetActive(false);
  tpk->Play = false;
}

// Flags and pictures are reset together so that they cannot disagree.
void TpkBet::AllPreselectionsOff() {
  const Layout& l = layout;
  isAutoCheckFold = isAutoCheck = isAutoCall = isAutoCallAny = false;
  l._imgAutoCekFold->SetSprite(imgInActiveAutoCekFold);
  l._imgAutoCheck->SetSprite(imgInActiveAutoCheck);
  l._imgAutoCall->SetSprite(imgInActiveAutoCallAny);
  l._imgAutoCallAny->SetSprite(imgInActiveAutoCallAny);
}

void TpkBet::Toggle(bool& selected) {
  if (Released()) return;
  // Remembered first, because AllPreselectionsOff clears the same flag through the reference. A
  // second press on a selected button therefore ends with nothing selected.
  const bool wasOn = selected;
  AllPreselectionsOff();
  if (wasOn) return;
  isAllin = false;
  selected = true;
  const Layout& l = layout;
  // The flag's address tells which picture to light, so callers must pass the member itself and
  // not a copy.
  if (&selected == &isAutoCheckFold) l._imgAutoCekFold->SetSprite(imgAutoCekFold);
  if (&selected == &isAutoCheck) l._imgAutoCheck->SetSprite(imgAutoCheck);
  if (&selected == &isAutoCall) l._imgAutoCall->SetSprite(imgAutoCallAny);
  if (&selected == &isAutoCallAny) l._imgAutoCallAny->SetSprite(imgAutoCallAny);
}

void TpkBet::btnWaitCheckFold() { Toggle(isAutoCheckFold); }
void TpkBet::btnWaitCheck() { Toggle(isAutoCheck); }
void TpkBet::btnWaitCall() { Toggle(isAutoCall); }
void TpkBet::btnWaitCallAny() { Toggle(isAutoCallAny); }

// ---- Sending ----------------------------------------------------------------------

void TpkBet::sendAction(const std::string& action, const Decimal& amount) {
  if (Released()) return;
  // The amount may refer to tpk->myBetAmount, as it does from btnBetConfirm, so nothing done
  // before the record is filled may change that field.
  ActivePanelWaiting();
  AllPreselectionsOff();
  isAllin = false;
  tpk->startTurnTimer = false;

  TPKNetworkManager::BetActionJSON body;
  body.action = action;
  // The other actions leave these fields at their defaults. For a bet of 500 when 200 is needed to
  // call, betAmount is 500 and amount is 200; the call is worked out afresh because callAmount may
  // hold the row's display value.
  if (action == "BET") {
    body.typeAction = betAction;
    body.betAmount = amount.ToDouble();
    body.amount = Rules::Call(Situation()).ToDouble();
  }
  if (nwk)
    nwk->SendRecord("turnaction_listener", body);
  else
    TPKLog::TextLogError("turnaction_listener: no connection, " + action + " not sent");
}

void TpkBet::btnFold() { sendAction("FOLD", 0); }
void TpkBet::btnCheck() { sendAction("CHECK", 0); }
void TpkBet::btnCall() { sendAction("CALL", 0); }

void TpkBet::btnAllin() {
  if (Released()) return;
  // The server's maximum as it stands, even above the stack.
  tpk->myBetAmount = tpk->maxraise;
  // Set before sendAction, which copies it into the record.
  betAction = "ALLIN";
  sendAction("BET", tpk->maxraise);
}

// Sends whatever the slider or a quick button left in myBetAmount and betAction.
void TpkBet::btnBetConfirm() {
  if (Released()) return;
  sendAction("BET", tpk->myBetAmount);
}

// ---- The bet panel -------------------------------------------------------------

void TpkBet::btnRaise() { OpenBetPanel(true); }
void TpkBet::btnBet() { OpenBetPanel(false); }

void TpkBet::OpenBetPanel(bool raise) {
  if (Released()) return;
  const Layout& l = layout;
  betAction = raise ? "RAISE" : "BET";
  l.pnlBetAction->SetActive(true);
  ui::SetShown(raise ? l.objPnlRaise : l.objPnlBet, false);
  // Set before the slider moves, since its listener calls SetBetType, which reads isRaise.
  isRaise = raise;
  isBet = !raise;
  Guarded("open", [this] {
    // The listener may already set an amount for this position; showBetAmount(0) comes last and
    // decides the amount, label and slider position the panel opens with.
    MoveSlider(kSliderOpen);
    checkMultipleRaise();
    showBetAmount(0);
  });
}

// Evaluated once as the panel opens, not again while the slider moves.
void TpkBet::checkMultipleRaise() {
  const Rules::Situation s = Situation();
  const Layout& l = layout;
  l._btnBetFive->interactable = Rules::QuickPressable(5, s);
  l._btnBetTen->interactable = Rules::QuickPressable(10, s);
  l._btnBetTwenty->interactable = Rules::QuickPressable(20, s);
}

void TpkBet::SetBetType() { betAction = isRaise ? "RAISE" : "BET"; }

void TpkBet::setBetAmount(float v) {
  if (Released()) return;
  // Undoes an earlier ALLIN when the slider is moved back down; showBetAmount sets it again if the
  // new amount is still all-in.
  SetBetType();
  Guarded("slider", [this, v] { showBetAmount(v); });
}

void TpkBet::showBetAmount(float v) {
  // The pick's position can differ from v, and moving the slider there comes back through
  // setBetAmount. That ends only if SliderAmount maps its own position to itself, so a change to
  // the rule must keep this.
  const Rules::SliderPick pick = Rules::SliderAmount(v, Situation(), roundTo);
  tpk->myBetAmount = pick.amount;
  if (pick.allin) betAction = "ALLIN";
  // Moving the slider runs this rule again at once, with the same result.
  MoveSlider(pick.position);
  layout._labelSlider->text = Chips(pick.amount);
}

void TpkBet::MoveSlider(float v) { layout._sliderBetAction->SetValue(v); }

void TpkBet::betIncDec(int32_t k) {
  if (Released()) return;
  SetBetType();
  Guarded("quick raise", [this, k] {
    const Rules::QuickPick pick = Rules::QuickRaise(k, Situation());
    // The slider moves first because its listener writes its own amount, label and bet type. If
    // the quick pick is 950 and the slider's rule makes 1000 of that position, the lines below put
    // 950 back, and ALLIN is restored after SetBetType has reset it.
    MoveSlider(pick.position);
    layout._labelSlider->text = Chips(pick.amount);
    tpk->myBetAmount = pick.amount;
    if (pick.allin) betAction = "ALLIN";
  });
}

// Chooses the top of the slider without sending; btnBetConfirm does that. ALLIN is set after the
// move, as the listener would put RAISE or BET back, and outside the guarded step, so it holds
// even if the move fails.
void TpkBet::btnBetAllin() {
  if (Released()) return;
  Guarded("all in", [this] { MoveSlider(1); });
  betAction = "ALLIN";
}

}  // namespace poker
