// The developer test panel: seats test players, shows clues and lays tiles
// from typed values, and plays a turn from the client. Nothing in the table
// reaches it; a developer build wires its controls.
#include <charconv>
#include <optional>
#include <random>

#include "domino_susun/DMSDominoDisplay.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSHand.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPlayerTemplate.h"
#include "domino_susun/DMSUIManager.h"
#include "platform/ui/Build.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace susun {

namespace {

constexpr int32_t kDevHighestPip = 6;
constexpr int32_t kDevHighestSide = 2;
constexpr int32_t kDevHighestSeat = 2;

// Reads a field as a whole number. Nothing comes back for a missing field, empty text, a number
// too large for 32 bits, or text such as "5a" or " 5".
std::optional<int32_t> DevNumber(const platform::ui::InputField* field) {
  if (!field) return std::nullopt;
  const std::string& text = field->GetText();
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so the end must be checked too, or
  // "5a" would pass as 5.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A missing field counts as empty, so the callers report it in the same way.
bool DevEmpty(const platform::ui::InputField* field) { return !field || field->GetText().empty(); }

// The error text for a typed pair, or "" when it names a tile.
std::string DevPairError(std::optional<int32_t> v1, std::optional<int32_t> v2) {
  // The order is tested before the range, so 7 and 3 get the order message, while 7 and 8 get the
  // range message.
  if (v1 && v2 && *v2 < *v1) return "value 1 must be lower or equal to value 2";
  const auto pip = [](std::optional<int32_t> v) { return v && *v >= 0 && *v <= kDevHighestPip; };
  // A value that could not be read fails this test too.
  if (!pip(v1) || !pip(v2)) return "card value must be between 0 and 6";
  return "";
}

}  // namespace

void DMSGameManager::TestDealCard() {
  PlayerJoin(1, "A", 0, "", 1000, 2, false);
  PlayerJoin(2, "B", 0, "", 1000, 1, false);
}

void DMSGameManager::ShowClueTest() {
  if (DevEmpty(input1) || DevEmpty(input2)) return DisplayError("Card value cannot be empty");
  const auto v1 = DevNumber(input1);
  const auto v2 = DevNumber(input2);
  // An empty error means both values are present, which the dereferences below rely on.
  if (const std::string error = DevPairError(v1, v2); !error.empty()) return DisplayError(error);
  // Hides the message of an earlier failed try.
  platform::ui::SetShown(errorTxt_ ? &errorTxt_->GetNode() : nullptr, false);
  if (with_.pileController_) with_.pileController_->ShowClue({*v1, *v2});
}

void DMSGameManager::PlayCardTest() {
  if (DevEmpty(input1) || DevEmpty(input2) || DevEmpty(input3))
    return DisplayError("Card value and pile side cannot be empty");
  const auto side = DevNumber(input3);
  // Checked before the pair, so a wrong side is reported first when both are wrong.
  if (!side || *side < 0 || *side > kDevHighestSide) return DisplayError("pile side: 0 (first card) 1 (left) 2 (right)");
  const auto v1 = DevNumber(input1);
  const auto v2 = DevNumber(input2);
  if (const std::string error = DevPairError(v1, v2); !error.empty()) return DisplayError(error);
  platform::ui::SetShown(errorTxt_ ? &errorTxt_->GetNode() : nullptr, false);
  if (with_.pileController_) with_.pileController_->AddDomino(*side, {*v1, *v2}, index, {0, 0}, false);
  // Gives the next tile a new number. Rejected input returns earlier and uses none up.
  ++index;
}

void DMSGameManager::DisplayError(const std::string& text) {
  if (!errorTxt_) return;
  errorTxt_->text = "ERROR!\n" + text;
  errorTxt_->GetNode().SetActive(true);
}

void DMSGameManager::ReorganizePile() {
  if (with_.pileController_) with_.pileController_->ReorganizeCard();
}

void DMSGameManager::ChangeSeat() {
  // Both bounds are included, so the seat drawn is 0, 1 or 2.
  if (with_.uiManager_) with_.uiManager_->movePlayerSeat(std::uniform_int_distribution<int32_t>(0, kDevHighestSeat)(random_));
}

// Plays for the seat whose turn it is: the first tile in hand order that fits is laid, and if none
// does the seat passes. Nothing happens when no player sits there.
void DMSGameManager::ClientAutoPlay(bool randomDomino) {
  const DMSPlayerTemplate* player = PlayerBySeat(roomCurrentTurnSeatID_);
  if (!player) return;
  const DMSPileController* line = with_.pileController_;
  // -1 stands for an end without a value, and is also used when there is no pile controller.
  const int32_t left = line ? line->LeftSideVal : -1;
  const int32_t right = line ? line->RightSideVal : -1;
  const bool empty = left == -1 && right == -1;
  if (player->hand_) {
    for (const DMSDominoDisplay* tile : player->hand_->dominos_) {
      if (!tile) continue;
      const int32_t a = tile->Value1();
      const int32_t b = tile->Value2();
      const bool onLeft = a == left || b == left;
      // On an empty line a double is needed unless randomDomino allows whatever tile comes first.
      // Otherwise one of the tile's values must match an end.
      const bool fits = empty ? (randomDomino || a == b) : (onLeft || a == right || b == right);
      if (!fits) continue;
      // With ends 3 and 5, tile (3, 5) goes left as side 1, since the left end is preferred, and
      // (5, 6) goes right as side 2.
      LocalPlayerAction(empty ? 0 : (onLeft ? 1 : 2), {a, b}, false);
      return;
    }
  }
  // Also reached on an empty line when randomDomino is off and the hand has no double.
  LocalPlayerPass(false);
}

}  // namespace susun
