// The controller's end of a round: each pot's line and payout, and the
// jackpot with its shower of chips.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "domino_qiuqiu/DMQTexts.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/DMSStakePass.h"

namespace qiuqiu {

using platform::Decimal;
using platform::Log;
using platform::ui::Vec2;

namespace {

constexpr const char* kResultTitle = "DMQ";
constexpr float kShowerSpeed = 0.75f;
constexpr float kShowerMinDelay = 0.05f;
constexpr Vec2 kShowerChipSize{36, 24};

// One generator serves every random choice in the chip shower. As a function static it is seeded
// on the first call and keeps its sequence from then on, so a second shower does not start over.
std::mt19937& ShowerRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// The tiles the hand holds, else those the room state listed for the seat.
std::vector<Tile> TilesOf(const DMQPlayerTemplate& p) {
  // The hand's own tiles win. With no hand or an empty one, the seat's listed indices are turned
  // into tiles, with invalid ones skipped and the list cut off at kCards. The result may still be
  // empty, which PlayerWin has to allow for.
  std::vector<Tile> tiles = p.hand_ ? p.hand_->Tiles() : std::vector<Tile>{};
  if (!tiles.empty()) return tiles;
  for (int32_t index : p.HandCard())
    if (Domino::ValidIndex(index) && tiles.size() < DMQHand::kCards) tiles.push_back(Domino::TileOf(index));
  return tiles;
}

Vec2 GainPos(const DMQPlayerTemplate& p) { return p.chipGainPos ? p.chipGainPos->WorldPosition() : p.EmoticonPos(); }

}  // namespace

void DMQGameManager::PlayerWin(const std::vector<DMQWinner>& winners) {
  // Every winner must sit before any line is written: a message naming an
  // empty seat is dropped whole.
  std::vector<DMQPlayerTemplate*> seated;
  for (const DMQWinner& w : winners) {
    DMQPlayerTemplate* p = SeatedAt(w.seatid);
    if (!p) {
      Log::Error(kResultTitle, "player_win: seat " + std::to_string(w.seatid) + " holds no player; dropped");
      return;
    }
    seated.push_back(p);
  }
  if (winners.empty()) return;
  auto writeLine = [this](const std::string& line) {
    ChatAndTableLog(line);
    Log::Game(kResultTitle, line);
  };
  std::vector<Decimal> betwin, fee, currentChip;
  // These vectors run parallel to winners and seated: index j means the same pot in all of them. A
  // winner holding 1000 who takes 500 at a fee of 25 ends with 1475, while the line written for
  // him shows the net gain, 475.
  for (const DMQWinner& w : winners) {
    betwin.push_back(w.betwin);
    fee.push_back(w.fee);
    currentChip.push_back(w.currentChip + w.betwin - w.fee);
  }

  // A single entry takes a different path from several pots: the seat's bet place is changed, the
  // chips go out through ToWinnerSpread, and having no tiles at all is a normal case.
  if (winners.size() == 1) {
    DMQPlayerTemplate& p = *seated[0];
    if (with_.audio) with_.audio->PlayWinClip();
    p.ResetShowAction();
    p.ChangeBetPos();
    const std::vector<Tile> tiles = TilesOf(p);
    // Everyone else folded before the deal: there is no hand to name.
    writeLine(WinLine(p.Username(), false, betwin[0] - fee[0], fee[0],
                      tiles.empty() ? std::string() : LoneWinnerHandLabel(tiles)));
    if (with_.uiManager) with_.uiManager->ShowResults({ResultLine(p.Username(), false, true, betwin[0] - fee[0], tiles)});
    if (with_.betController) with_.betController->ToWinnerSpread(&p, GainPos(p), betwin[0], fee[0], currentChip[0]);
    return;
  }

  std::vector<Vec2> gainPos(winners.size());
  std::vector<std::string> results;
  // The walk runs from the last pot down to index 0, so the main pot is logged last. The test
  // compares j before lowering it, which lets an unsigned index reach 0 and stop without wrapping
  // inside the body.
  for (size_t j = winners.size(); j-- > 0;) {
    DMQPlayerTemplate& p = *seated[j];
    if (with_.audio) with_.audio->PlayWinClip();
    const std::vector<Tile> tiles = TilesOf(p);
    writeLine(WinLine(p.Username(), j > 0, betwin[j] - fee[j], fee[j], WinnerHandLabel(tiles)));
    // The main pot's line on top.
    results.insert(results.begin(), ResultLine(p.Username(), j > 0, false, betwin[j] - fee[j], tiles));
    gainPos[j] = GainPos(p);
  }
  if (with_.uiManager) with_.uiManager->ShowResults(results);
  if (with_.betController) with_.betController->ToWinnerStack(seated, gainPos, betwin, fee, currentChip);
}

// The jackpot total is refreshed before win is looked at, so a call with a win of 0 only updates
// the display and needs no seated player.
void DMQGameManager::PlayerJackpot(int32_t seat, const Decimal& win, const Decimal& jackpot) {
  DMQUIManager* view = with_.uiManager;
  if (view) view->UpdateJackpotText(jackpot);
  if (win <= 0) return;
  DMQPlayerTemplate* winner = SeatedAt(seat);
  if (!winner) {
    Log::Error(kResultTitle, "player_jackpot: seat " + std::to_string(seat) + " holds no player; dropped");
    return;
  }
  const Vec2 from = view && view->jackpotSpawnPos_ ? view->jackpotSpawnPos_->WorldPosition() : Vec2{};
  StartStep(JackpotAnimation(win, winner, from, winner->GetNode().WorldPosition()));
  if (with_.audio) with_.audio->PlayJackpotClip();
  const std::string line = JackpotLine(winner->Username(), win);
  ChatAndTableLog(line);
  Log::Game(kResultTitle, line);
}

// This is a plain function, not a coroutine: OweOnTop runs during the call itself, before
// StartStep receives the step. A co_await in this body would turn it into a coroutine and tie the
// debt to when the step is first run.
platform::Step DMQGameManager::JackpotAnimation(Decimal amount, DMQPlayerTemplate* winner, Vec2 from, Vec2 to,
                                                int32_t count, float maxDelay) {
  // Owed at once: a status reported while the chips fly already counts the
  // jackpot and is not added to when they land.
  const uint64_t owed = with_.betController ? with_.betController->OweOnTop(winner, amount) : 0;
  return JackpotShower(amount, winner, from, to, count, maxDelay, owed);
}

platform::Step DMQGameManager::JackpotShower(Decimal amount, DMQPlayerTemplate* winner, Vec2 from, Vec2 to,
                                             int32_t count, float maxDelay, uint64_t owed) {
  const std::string label = ShortChips(amount);
  // The winner can leave while the chips fly, so the token is taken before the first wait. A null
  // winner gets an empty token, which counts as expired and ends the step before any payout.
  const std::weak_ptr<const void> winnerLife = winner ? winner->LifeToken() : std::weak_ptr<const void>();
  DMQUIManager* view = with_.uiManager;
  platform::ui::Node* parent = view ? view->jackpotChipParent_ : nullptr;
  std::vector<std::string> sprites;
  if (with_.betController) sprites = with_.betController->chipTexs_;
  // At least one sprite name must exist, because the pick below ranges up to size() - 1, which
  // would wrap round for an empty list.
  if (sprites.empty()) sprites.emplace_back("dmq_chip_0");

  std::vector<platform::StepHandle> flights;
  // Four control points for the curve. From (0, 300) to (300, 0) the inner two are (0, 200) and
  // (200, 0), so a chip first drops and then sweeps sideways into the seat.
  const std::array<Vec2, 4> route = {
      from, Vec2{from.x, from.y - std::abs(to.y - from.y) / 3},
      Vec2{from.x + std::abs(to.x - from.x) * 2 / 3, to.y}, to};
  for (int32_t i = 0; parent && i < count; ++i) {
    std::uniform_int_distribution<size_t> pick(0, sprites.size() - 1);
    platform::ui::Image& chip = platform::ui::AddImage(*parent, "jackpotChip", sprites[pick(ShowerRandom())]);
    chip.raycastTarget = false;
    chip.GetNode().rect.size = kShowerChipSize;
    chip.GetNode().SetWorldPosition(from);
    flights.push_back(StartStep(BezierCurveRoute(route, &chip.GetNode(), kShowerSpeed, true)));
    // The upper bound is raised to the minimum when maxDelay is smaller, since the distribution
    // needs its bounds in order.
    std::uniform_real_distribution<float> delay(kShowerMinDelay, std::max(kShowerMinDelay, maxDelay));
    co_await platform::WaitSeconds(delay(ShowerRandom()));
  }
  // The payout waits for the slowest chip. Without a parent node no flight was started, and the
  // step goes straight on.
  while (std::any_of(flights.begin(), flights.end(), [this](platform::StepHandle h) { return IsStepRunning(h); }))
    co_await platform::NextFrame();

  if (winnerLife.expired()) co_return;
  platform::ui::Node* gains = with_.betController ? with_.betController->chipWinContainer : nullptr;
  if (gains) {
    platform::ui::Text& rise = platform::ui::AddText(*gains, "jackpotGain", "+" + label);
    rise.align = platform::ui::TextAlign::Center;
    rise.GetNode().rect.size = {200, 40};
    rise.GetNode().SetWorldPosition(GainPos(*winner));
    rise.GetNode().AddComponent<table_common::DMSStakePass>().DelayedDestroy();
  }
  if (with_.betController) with_.betController->PayOwed(owed);
}

// At speed 0.75 a flight takes about 1.33 seconds whatever the frame rate: a frame of 0.02 seconds
// moves t by 0.015. The node has to stay alive until the step ends, as it is used again after each
// wait.
platform::Step DMQGameManager::BezierCurveRoute(std::array<Vec2, 4> p, platform::ui::Node* element, float speed,
                                                bool destroy) {
  if (!element) co_return;
  for (float t = 0; t < 1;) {
    const float u = 1 - t;
    element->SetWorldPosition(p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) +
                              p[3] * (t * t * t));
    t += static_cast<float>(GetRuntime().GetClock().DeltaTime()) * speed;
    co_await platform::NextFrame();
  }
  // The loop ends once t reaches or passes 1 without drawing that point, so the end is set exactly
  // here.
  element->SetWorldPosition(p[3]);
  if (destroy) GetRuntime().Destroy(*element);
}

}  // namespace qiuqiu
