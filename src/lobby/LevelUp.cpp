/*
 * Keeps the lobby's level badge in step with the user's experience: a text line cut to width and a
 * bar that fills towards the new value. Awake builds the widgets and records the opening values,
 * so it must run before the other methods; Start hooks calculateLevel to the network manager's
 * update callback. Each update plans a move from those opening values to the current profile and
 * starts at most one animation. The opening values are not renewed afterwards, so a later update
 * starts from them again.
 */
#include "lobby/LevelUp.h"

#include <vector>

#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "platform/Runtime.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;

std::string ShortenToWidth(std::string text, float limit, const std::function<float(std::string_view)>& width) {
  // Byte offsets of the characters' starts: the cut never splits one.
  auto starts = [](const std::string& s) {
    std::vector<size_t> at;
    // UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 gives 0x80; any other
    // byte starts a character.
    for (size_t i = 0; i < s.size(); ++i)
      if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
    return at;
  };
  // After the first cut the dots count among the three characters removed, so each round shortens
  // the text by one. At 10 units a character and a limit of 50, "Captain" becomes "Capt.." (60),
  // then "Cap.." (50), which fits.
  while (width(text) > limit) {
    const std::vector<size_t> at = starts(text);
    // Fewer than three characters cannot lose three: the dots are the end.
    text = at.size() < 3 ? std::string("..") : text.substr(0, at[at.size() - 3]) + "..";
    // Without this, a limit narrower than the two dots would loop forever.
    if (at.size() < 3) break;
  }
  return text;
}

void ShowLevelLine(const std::string& rankName, ui::Text& label, float limit) {
  const float fontSize = label.fontSize;
  label.text = ShortenToWidth("lvl. " + std::to_string(ZarnUserData::level) + " " + rankName, limit,
                              [fontSize](std::string_view s) { return ui::Text::Measure(s, fontSize); });
}

LevelMove PlanLevelMove(const LevelStart& start, float experience, float minExp, float maxExp, int level) {
  LevelMove m;
  // A full bar wins over a level change: it is shown at once, with no animation or banner.
  if (experience >= maxExp) {
    m.kind = LevelMove::Kind::Full;
    m.fill = m.currExp = m.nextExp = 1;
    return m;
  }
  m.fill = m.currExp = ZarnHelperFunction::levelBarPercentage(start.expNow, start.min, start.max);
  m.nextExp = ZarnHelperFunction::levelBarPercentage(experience, minExp, maxExp);
  // Equal fractions leave the kind at None, even when the level differs.
  if (m.currExp == m.nextExp) return m;
  m.kind = start.level != level ? LevelMove::Kind::LevelUp : LevelMove::Kind::Bar;
  return m;
}

LevelUp::LevelUp(ZarnLobbyNetworkManager* network) : network_(network) {}

void LevelUp::Awake() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.textLevelAndRank = &ui::AddText(root, "textLevelAndRank");
  l.currentLevelAmount = &ui::AddImage(root, "currentLevelAmount", "level_bar_fill");
  l.levelUpBar = &ui::AddImage(root, "levelUpBar", "level_up_banner");
  l.levelUpBar->GetNode().SetActive(false);
  l.levelUpBefore = &root.AddChild("levelUpBefore").Add<ui::AudioSource>();
  l.levelUpFx = &root.AddChild("levelUpFx").Add<ui::AudioSource>();
  start_ = {ZarnUserData::experience, ZarnUserData::minExp, ZarnUserData::maxExp, ZarnUserData::level};
}

// Jumps straight to the current profile's values, without an animation.
void LevelUp::OnEnable() {
  shortenRankName(ZarnUserData::rank, *layout.textLevelAndRank);
  SetFill(ZarnHelperFunction::levelBarPercentage(ZarnUserData::experience, ZarnUserData::minExp, ZarnUserData::maxExp));
}

void LevelUp::Start() {
  if (network_) network_->updateExperience = Guard([this] { calculateLevel(); });
}

// levelUpAnimation hides the banner only after its one-second wait, so it is hidden here too in
// case the badge is disabled before that.
void LevelUp::OnDisable() { layout.levelUpBar->GetNode().SetActive(false); }

void LevelUp::shortenRankName(const std::string& rankName, ui::Text& txtLayout) const {
  ShowLevelLine(rankName, txtLayout, static_cast<float>(rankWidthLimit));
}

void LevelUp::SetFill(float fill) { layout.currentLevelAmount->SetFill(fill); }

void LevelUp::calculateLevel() {
  shortenRankName(ZarnUserData::rank, *layout.textLevelAndRank);
  const LevelMove m =
      PlanLevelMove(start_, ZarnUserData::experience, ZarnUserData::minExp, ZarnUserData::maxExp, ZarnUserData::level);
  SetFill(m.fill);
  // Two running animations would both write the bar's fill, so the earlier one ends first.
  StopAllSteps();
  switch (m.kind) {
    case LevelMove::Kind::Bar: StartStep(barAnimation(m.currExp, m.nextExp)); break;
    case LevelMove::Kind::LevelUp: StartStep(levelUpAnimation(m.currExp, m.nextExp)); break;
    case LevelMove::Kind::None:
    case LevelMove::Kind::Full: break;
  }
}

platform::Step LevelUp::barAnimation(float currExp, float nextExp) {
  co_await platform::WaitSeconds(0.8);
  layout.levelUpBefore->Play();
  // The fill is set before it advances, so it ends at most one frame's step short of nextExp and
  // never beyond it. At a speed of 0.5, going from 0.2 to 0.6 takes about 0.8 seconds.
  while (currExp <= nextExp) {
    SetFill(currExp);
    currExp += static_cast<float>(GetRuntime().GetClock().DeltaTime()) * seconds;
    co_await platform::NextFrame();
  }
}

platform::Step LevelUp::levelUpAnimation(float currExp, float nextExp) {
  co_await platform::WaitSeconds(0.5);
  layout.levelUpBefore->Play();
  // Fills the old level's bar to the top first; the banner follows, and then the bar restarts from
  // zero towards nextExp. From 0.7 at a speed of 0.5 this part takes about 0.6 seconds.
  while (currExp <= 1) {
    SetFill(currExp);
    currExp += static_cast<float>(GetRuntime().GetClock().DeltaTime()) * seconds;
    co_await platform::NextFrame();
  }
  layout.levelUpBar->GetNode().SetActive(true);
  layout.levelUpFx->Play();
  co_await platform::WaitSeconds(1);
  layout.levelUpBar->GetNode().SetActive(false);
  // The refill runs at one bar unit per second whatever the layout's speed.
  for (float s = 0; s <= nextExp; s += static_cast<float>(GetRuntime().GetClock().DeltaTime())) {
    SetFill(s);
    co_await platform::NextFrame();
  }
}

}  // namespace lobby
