/*
 * Builds the jackpot counter and runs its running total, its drop-down and the chips that fly to
 * winners. A win message enters through PlayerJackpot, which filters the records and hands each
 * accepted one to WinJackpot; that starts a JackpotWinAnimation step, which launches one
 * BezierCurveRoute per chip. The drop-down's steps coordinate through two flags,
 * jackpotDropdownShown and animatingJackpotDropdown. Steps span many frames, so the win animation
 * tests its pointers again after waiting, as DropReferences may have cleared them.
 */
#include "poker/TPKJackpotController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/JackpotText.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKSetBetChip.h"
#include "poker/TPKUIManager.h"
#include "table_common/ChatReceive.h"

namespace poker {

namespace ui = platform::ui;
using foundation::ShortenValue;
using foundation::StringShortcut;

namespace {
constexpr double kChipGap = 0.001;
constexpr double kRouteWait = 0.0001;
constexpr int32_t kJackpotPayoutPhase = 14;
constexpr ui::Vec2 kCounterAt{200, 1000};
}  // namespace

TPKJackpotController& TPKJackpotController::Create(Node& parent, const Collaborators& with) {
  Node& root = parent.AddChild(kObjectName);
  root.rect.position = kCounterAt;
  auto& c = root.AddComponent<TPKJackpotController>();
  c.gm = with.gameManager;
  c.ui = with.uiManager;
  c.jackpot = &ui::AddButton(root, "BtnJackpot", "jackpot_counter");
  c.jackpotPanel = &ui::AddImage(c.jackpot->GetNode(), "JackpotPanel", "jackpot_panel").GetNode();
  c.jackpotQty = &ui::AddImage(*c.jackpotPanel, "JackpotQty", "jackpot_qty").GetNode();
  c.jackpotQtyTxt = &ui::AddText(*c.jackpotQty, "JackpotQtyTxt");
  // Centred on its plate, which is fitted to it with room on both sides.
  c.jackpotQtyTxt->align = ui::TextAlign::Center;
  c.jackpotSpawn = &c.jackpotPanel->AddChild("JackpotSpawn");
  c.dropdownJackpot = &ui::AddImage(root, "DropdownJackpot", "jackpot_dropdown").GetNode();
  c.dropdownJackpot->rect.size = kDropdownClosed;
  c.dropdownTypeTxt = &ui::AddText(*c.dropdownJackpot, "DropdownTypeTxt").GetNode();
  c.dropdownQtyTxt = &ui::AddText(*c.dropdownJackpot, "DropdownQtyTxt").GetNode();
  c.jackpotInfo = &ui::AddText(*c.dropdownJackpot, "DropdownInfoTxt");
  c.dropdownInfoTxt = &c.jackpotInfo->GetNode();
  c.ShowDropdownTexts(false);
  // The chip holder hangs under the parent, not under the counter's root, so Start has to line it
  // up with jackpotSpawn in world coordinates.
  c.parentPos = &parent.AddChild("JackpotChips");
  c.jackpot->onClick.Add(c.LifeToken(), [&c] { c.JackpotDropdown(); });
  return c;
}

void TPKJackpotController::Start() {
  if (jackpotInfo)
    jackpotInfo->text = StringShortcut::GetText("L_JACKPOT_PRIZES", "DAPATKAN HADIAH JACKPOT UNTUK SETIAP KOMBINASI KARTU",
                                                StringShortcut::kUpper);
  if (parentPos && jackpotSpawn) parentPos->SetWorldPosition(jackpotSpawn->WorldPosition());
}

void TPKJackpotController::UpdateJackpotText(const platform::Decimal& jackpotValue) {
  const std::string shown = JackpotTotalText(jackpotValue);
  if (jackpotQtyTxt) jackpotQtyTxt->text = shown;
  // Commas don't count towards the length: a text of "9,999" counts 4 and gets the fixed width of
  // 155, while "12,345" counts 5 and gets its own preferred width plus 60.
  const auto digits = static_cast<size_t>(std::count_if(shown.begin(), shown.end(), [](char ch) { return ch != ','; }));
  length = digits <= 4 ? kShortWidth : (jackpotQtyTxt ? jackpotQtyTxt->PreferredWidth() : 0) + kWidthPad;
  for (Node* box : {jackpotQty, jackpotPanel})
    if (box) box->rect.size = {length, kBoxHeight};
}

void TPKJackpotController::PlayerJackpot(const std::vector<WinRecord>& winJackpotJSON,
                                         const platform::Decimal& currentJackpot) {
  if (!ui) return;
  for (const WinRecord& record : winJackpotJSON) {
    const int32_t s = record.seatid;
    // The seat indexes both panel arrays below, so it is tested first; a bad record is passed over
    // without stopping the rest.
    if (s < 0 || s >= TPKUIManager::kSeats) {
      TPKLog::TextLogError("PlayerJackpot: seat " + std::to_string(s) + " is outside 0 to 8; the prize is dropped");
      continue;
    }
    const Node* panel = ui->playerPanel[static_cast<size_t>(s)];
    TPKPlayer* player = ui->scriptPlayerPanel[static_cast<size_t>(s)];
    if (!panel || !player || !panel->ActiveSelf() || player->isFold || player->isplay == 0 ||
        record.winjackpot <= platform::Decimal(0))
      continue;
    WinJackpot(record.winjackpot, record.credit, s);
    const std::string line = player->username + " " + StringShortcut::GetText("L_WIN_JACKPOT", "menang jackpot",
                                                                              StringShortcut::kLower) +
                             " " + ShortenValue::chipValue(record.winjackpot.ToFloat());
    if (table_common::ChatReceive* chat = gm ? gm->With().chatReceive : nullptr) {
      chat->AddChatLog(line);
      chat->AddTableLog(line);
    }
  }
  // The new total is shown even when the list is empty or no record led to a win.
  UpdateJackpotText(currentJackpot);
}

void TPKJackpotController::WinJackpot(const platform::Decimal& jackpot, const platform::Decimal& credit,
                                      int32_t seatid) {
  if (!ui || !parentPos) return;
  // JackpotWinAnimation indexes by seat without a test of its own, so this one must come before
  // the step starts.
  if (seatid < 0 || seatid >= TPKUIManager::kSeats) {
    TPKLog::TextLogError("WinJackpot: seat " + std::to_string(seatid) + " is outside 0 to 8");
    return;
  }
  // The chips wait on the counter for their turn to fly.
  chips = TPKSetBetChip::MakeChips(*ui, jackpot, *parentPos);
  // The step gets its own copy of the list, because a second winner in the same message overwrites
  // `chips` while the first animation is still walking its own.
  StartStep(JackpotWinAnimation(chips, jackpot, credit, seatid));
}

// The arguments are taken by value since the step outlives the call, and references into the win
// message could dangle after the first wait.
platform::Step TPKJackpotController::JackpotWinAnimation(std::vector<Node*> flying, platform::Decimal prize,
                                                         platform::Decimal credit, int32_t seat) {
  const auto s = static_cast<size_t>(seat);
  if (!ui || !parentPos || !ui->playerPanel[s]) co_return;
  const Vec2 start = parentPos->WorldPosition();
  const Vec2 end = ui->playerPanel[s]->WorldPosition();
  // The two middle points bend the path: first a third of the height towards lower y, then two
  // thirds of the width towards higher x at the seat's height. From (200, 1000) to (800, 400) they
  // are (200, 800) and (600, 400).
  const std::array<Vec2, 4> route = {start, Vec2{start.x, start.y - std::fabs(end.y - start.y) / 3},
                                     Vec2{start.x + 2 * std::fabs(end.x - start.x) / 3, end.y}, end};
  // Counts down from the last chip to the first; testing before the decrement keeps the unsigned
  // index from wrapping, and an empty list launches nothing.
  for (size_t x = flying.size(); x-- > 0;) {
    StartStep(BezierCurveRoute(route, flying[x], kChipSpeed));
    co_await platform::WaitSeconds(kChipGap);
  }
  if (TPKAudioManager* audio = gm ? gm->With().audio : nullptr) audio->PlayChipJackpotClip();
  while (parentPos && parentPos->ChildCount() > 0) co_await platform::NextFrame();
  // The wait above is on the holder shared by all wins, so another winner's chips also delay this
  // point.
  if (!ui || !gm) co_return;

  TPKPlayerCard* cards = ui->pCardScript[s];
  // The stake appears only if the hand is still in the payout phase when the chips have landed;
  // the bank below is updated in any phase.
  if (gm->hand == kJackpotPayoutPhase && cards && cards->pWin) ui->ShowWinStake(*cards->pWin, prize);
  if (TPKPlayer* player = ui->scriptPlayerPanel[s]) player->setBank(credit);
}

platform::Step TPKJackpotController::BezierCurveRoute(std::array<Vec2, 4> p, Node* _gobj, float _spd) {
  if (!_gobj) co_return;
  // The chip can be destroyed while this step waits, so its life is tracked apart from the raw
  // pointer and tested before each further use.
  const std::weak_ptr<const void> alive = _gobj->LifeToken();
  auto& clock = GetRuntime().GetClock();
  float t = 0;
  for (;;) {
    const float u = 1 - t;
    // A cubic Bezier curve whose weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    // With kChipSpeed at 1.1 the flight takes about 0.9 seconds.
    _gobj->SetWorldPosition(p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t));
    t += static_cast<float>(clock.DeltaTime()) * _spd;
    co_await platform::WaitSeconds(kRouteWait);
    if (alive.expired()) co_return;
    if (t >= 1) {
      // The last increment usually carries t past 1, so the chip is set exactly on the end point
      // instead of being drawn beyond it.
      _gobj->SetWorldPosition(p[3]);
      if (ui) ui->ReturnChipToPool(*_gobj);
      co_return;
    }
  }
}

void TPKJackpotController::JackpotDropdown() {
  // OpenDropdown sets this flag as it begins, so a click during the opening already counts as a
  // request to close.
  if (jackpotDropdownShown)
    StartStep(CloseDropdown());
  else
    StartStep(OpenDropdown());
}

void TPKJackpotController::ShowDropdownTexts(bool on) {
  for (Node* text : {dropdownTypeTxt, dropdownQtyTxt, dropdownInfoTxt})
    if (text) text->SetActive(on);
}

platform::Step TPKJackpotController::ResizeDropdown(Vec2 target) {
  auto& clock = GetRuntime().GetClock();
  // The loop ends on exact equality, so it relies on MoveTowards landing on the target without
  // overshooting. The full 320 units at 800 a second take about 0.4 seconds.
  while (dropdownJackpot && !(dropdownJackpot->rect.size == target)) {
    dropdownJackpot->rect.size = ui::MoveTowards(dropdownJackpot->rect.size, target,
                                                 kDropdownSpeed * static_cast<float>(clock.DeltaTime()));
    co_await platform::NextFrame();
  }
}

platform::Step TPKJackpotController::OpenDropdown() {
  // A click while the drop-down is still closing is ignored, not queued.
  if (animatingJackpotDropdown) co_return;
  jackpotDropdownShown = true;
  animatingJackpotDropdown = true;
  co_await ResizeDropdown(kDropdownOpen);
  ShowDropdownTexts(true);
  animatingJackpotDropdown = false;
  auto& clock = GetRuntime().GetClock();
  for (float timer = 0;;) {
    co_await platform::NextFrame();
    timer += static_cast<float>(clock.DeltaTime());
    // A click has closed the drop-down in the meantime, so this timer must not start a second
    // close.
    if (!jackpotDropdownShown) co_return;
    if (timer > kDropdownLinger) {
      StartStep(CloseDropdown());
      co_return;
    }
  }
}

platform::Step TPKJackpotController::CloseDropdown() {
  // A close asked for during the opening waits for it to finish, so two resizes never pull the
  // size in opposite directions.
  while (animatingJackpotDropdown) {
    co_await platform::NextFrame();
    // Several clicks can leave several closes waiting here; the first to go on clears the flag and
    // the others stop.
    if (!jackpotDropdownShown) co_return;
  }
  jackpotDropdownShown = false;
  animatingJackpotDropdown = true;
  ShowDropdownTexts(false);
  co_await ResizeDropdown(kDropdownClosed);
  jackpotDropdownShown = false;
  animatingJackpotDropdown = false;
}

void TPKJackpotController::DropReferences() {
  jackpot = nullptr;
  jackpotQtyTxt = jackpotInfo = nullptr;
  jackpotSpawn = jackpotPanel = jackpotQty = dropdownJackpot = parentPos = nullptr;
  dropdownTypeTxt = dropdownQtyTxt = dropdownInfoTxt = nullptr;
  gm = nullptr;
  ui = nullptr;
  chips = {};
}

void TPKJackpotController::DeleteReference() {
  // Running steps are stopped before the pointers they work with are cleared.
  StopAllSteps();
  DropReferences();
}

}  // namespace poker
