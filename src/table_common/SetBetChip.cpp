#include "table_common/SetBetChip.h"

#include <algorithm>
#include <charconv>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace ui = platform::ui;

namespace {
constexpr size_t kColumn = 10;
constexpr float kChipRise = 3;
constexpr float kColumnGap = 40;

// A float's shortest text ("1.23", "40").
std::string FloatText(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
}  // namespace

void SetBetChip::Awake() {
  if (!containerRT_) containerRT_ = &GetNode().AddChild("containerRT_");
  if (!chipTemplate) chipTemplate = [](ui::Node& area) -> ui::Image& { return ui::AddImage(area, "chip"); };
}

int SetBetChip::BetToChip(int bet) {
  for (int v : ChipValue::CHIP_VALUE)
    if (bet % v < bet) return v;
  return ChipValue::CHIP_VALUE.front();
}

std::vector<int> SetBetChip::Split(int bet) {
  const int rounded = bet / 5 * 5;
  std::vector<int> denominations;
  int rest = rounded;
  for (size_t k = 0; k < ChipValue::CHIP_VALUE.size(); ++k) {
    const int d = BetToChip(rest);
    denominations.push_back(d);
    rest %= d;
    if (rest == 0) break;
  }
  std::vector<int> out;
  int amount = rounded;
  for (int d : denominations) {
    for (int n = amount / d; n > 0; --n) out.push_back(d);
    amount %= d;
  }
  return out;
}

std::vector<ui::Vec2> SetBetChip::StackPositions(size_t count) {
  std::vector<ui::Vec2> out;
  float x = 0, offset = 15;
  for (size_t j = 0; j < count; ++j) {
    if (j > 0 && j % kColumn == 0) {
      const int column = static_cast<int>(j / kColumn);
      const int side = column % 2 == 1 ? 1 : -1;  // (-1) to the power column + 1
      x = static_cast<float>(side * ((column + 1) / 2)) * kColumnGap;
      offset = 0;
    }
    out.push_back({x, static_cast<float>(j % kColumn) * kChipRise + offset});
  }
  return out;
}

std::string SetBetChip::BetLabel(int bet) {
  int q = 0;
  const char* suffix = "";
  if (bet > 999'999'999) q = bet / 10'000'000, suffix = "B";
  else if (bet > 999'999) q = bet / 10'000, suffix = "M";
  else if (bet < 1'000) return std::to_string(bet);
  else q = bet / 10, suffix = "K";
  return FloatText(static_cast<float>(q) / 100.0f) + suffix;
}

void SetBetChip::SetBet(int bet) { Place(bet, Placing::Stack); }
void SetBetChip::SetBetPlayer(int bet) { Place(bet, Placing::Piles); }
void SetBetChip::SetBetSpread(int bet) { Place(bet, Placing::Spread); }

void SetBetChip::ResetBet() {
  if (!containerRT_) return;
  // Outside a frame a node goes at once, out of the list being walked.
  std::vector<ui::Node*> all;
  for (const auto& child : containerRT_->Children()) all.push_back(child.get());
  for (ui::Node* child : all) child->Destroy();
}

ui::Node& SetBetChip::MakeChip(int denomination) {
  ui::Image& chip = chipTemplate(*containerRT_);
  const auto at = std::find(ChipValue::CHIP_VALUE.begin(), ChipValue::CHIP_VALUE.end(), denomination);
  const auto index = static_cast<size_t>(at - ChipValue::CHIP_VALUE.begin());
  if (index < chipTexs_.size() && chipTexs_[index]) chip.sprite = chipTexs_[index];
  ui::Node& n = chip.GetNode();
  n.rect.size = {kChipSize, kChipSize};
  n.rect.pivot = {0.5f, 0.5f};
  n.rect.scale = {1, 1};
  chips.push_back({&n, n.LifeToken()});
  return n;
}

void SetBetChip::Place(int bet, Placing placing) {
  totalBet_ = static_cast<float>(bet);
  isSetBet = true;
  if (placing != Placing::Piles) chips.clear();
  const std::vector<int> made = Split(bet);

  if (placing == Placing::Stack) {
    const std::vector<ui::Vec2> at = StackPositions(made.size());
    for (size_t j = 0; j < made.size(); ++j) {
      if (j > 0 && j % kColumn == 0)
        platform::Log::Game("SetBetChip", "column " + std::to_string(j / kColumn) + " x " + FloatText(at[j].x) + " offset 0");
      MakeChip(made[j]).rect.position = at[j];
    }
  } else if (placing == Placing::Piles) {
    std::uniform_int_distribution<int> shift(-1, 0), lift(10, 24);
    std::uniform_real_distribution<float> jitter(-10, 10);
    float x = -10, offset = 5;
    for (size_t first = 0; first < made.size();) {
      size_t j = 0;
      for (; first + j < made.size() && made[first + j] == made[first]; ++j) {
        if (j > 0 && j % kColumn == 0) {
          x += 25.0f * static_cast<float>(shift(random_));
          offset = static_cast<float>(lift(random_) * shift(random_));
        }
        MakeChip(made[first + j]).rect.position = {x, static_cast<float>(j % kColumn) * kChipRise + offset};
      }
      first += j;
      x = jitter(random_);
      offset -= 5;
    }
  } else {
    std::uniform_real_distribution<float> jitter(-10, 10);
    ui::Node* previous = nullptr;
    for (int d : made) {
      ui::Node& chip = MakeChip(d);
      const ui::Vec2 step{jitter(random_), jitter(random_)};
      if (previous) chip.SetWorldPosition(previous->WorldPosition() + step);
      else chip.rect.position = step;
      previous = &chip;
    }
  }

  if (betTxt_) betTxt_->text = BetLabel(bet);
  isSetBet = false;
}

}  // namespace table_common
