/*
 * Shows the round's result as ranked rows with chips counting up, then takes the fee off the first
 * row. Create builds the hidden screen, and CallStart picks the title pictures by language.
 * NewResult fills the rows from seat-indexed data and starts the animations, each a step of its
 * own that advances per frame. DragonCard is a separate path: it empties CardParent, zooms the
 * screen in and lays the cards one by one.
 */
#include "big_two/BGTResult.h"

#include <string>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTResultRules.h"
#include "big_two/CardRules.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace big_two {

using foundation::StringShortcut;
using platform::Decimal;

BGTResult& BGTResult::Create(Node& parent, const std::string& name) {
  namespace ui = platform::ui;
  Node& screen = parent.AddChild(name);
  BGTResult& r = screen.AddComponent<BGTResult>();
  r.ResultCanvas = &screen;
  screen.rect.size = {1280, 720};
  // The veil takes the presses meant for the table under the screen.
  ui::AddImage(screen, "Backdrop", "bgt_result_shade");
  r.Panel = &ui::AddImage(screen, "Panel", "bg_score");
  Node& panel = r.Panel->GetNode();
  r.Light = &ui::AddImage(panel, "Light", "bg_light");
  r.TextResult = &ui::AddImage(panel, "TextResult", "score_result_id");
  r.TextWinner = &ui::AddImage(panel, "TextWinner", "score_winner_id");
  r.CardParent = &panel.AddChild("CardParent");
  for (size_t i = 0; i < kRows; ++i) {
    Node& row = panel.AddChild("Player" + std::to_string(i));
    r.Player[i] = &row;
    // Row 0 gets the crown; the others take their place number, so row 1 uses "rank_2".
    r.Rank[i] = &ui::AddImage(row, "Rank", i == 0 ? "ico_crown" : "rank_" + std::to_string(i + 1));
    r.Mask[i] = &ui::AddImage(row, "AvatarMask", "ProfilePictureMask");
    r.Avatar[i] = &ui::AddImage(r.Mask[i]->GetNode(), "Avatar");
    r.Border[i] = &ui::AddImage(row, "AvatarBorder", "AvatarFrame");
    r.TextName[i] = &ui::AddText(row, "TextName");
    r.ChipBg[i] = &ui::AddImage(row, "ChipBg", "BgPlayerChip");
    r.ChipIcon[i] = &ui::AddImage(r.ChipBg[i]->GetNode(), "ChipIcon", "IconChip");
    r.TextChip[i] = &ui::AddText(r.ChipBg[i]->GetNode(), "TextChip", "0");
    r.TextChip[i]->align = ui::TextAlign::Center;
  }
  Node& fee = panel.AddChild("Fee");
  r.TextFee = &ui::AddText(fee, "TextFee");
  r.TextFee->align = ui::TextAlign::Center;
  // Alpha starts at 0, so the fee stays unseen until AnimateFee fades it in.
  r.TextFee->color = {1, 0.72f, 0, 0};
  r.ResultButton = &ui::AddButton(panel, "ResultButton", "btn_score");
  // The button only hides the screen; the rows keep their contents until the next NewResult.
  r.ResultButton->onClick.Add(r.LifeToken(), [&r] { r.Operate(false); });
  screen.SetActive(false);
  return r;
}

void BGTResult::CallStart() {
  platform::Log::Game(kObjectName, "Start");
  Operate(false);
  SetLanguage();
}

void BGTResult::SetLanguage() {
  if (!TextResult || !TextWinner) return;
  const BGTInitiationScript* skins = Peers().ScriptInitiation;
  if (!skins) return;
  // Any stored code other than "US_en", an absent one included, picks the first picture of each
  // pair.
  const bool english = platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code) == "US_en";
  const auto pick = [english](const BGTInitiationScript::Phrase& p) { return english ? p.second : p.first; };
  // A skin without this picture leaves the current one in place.
  if (auto sprite = pick(skins->ResultTitle)) TextResult->sprite = sprite;
  if (auto sprite = pick(skins->WinnerLabel)) TextWinner->sprite = sprite;
}

void BGTResult::Operate(bool active) {
  if (ResultCanvas) ResultCanvas->SetActive(active);
}

bool BGTResult::Shown() const { return ResultCanvas && ResultCanvas->ActiveSelf(); }

void BGTResult::DeactiveAllPlayer() {
  for (Node* row : Player)
    if (row) row->SetActive(false);
}

// The spans and vectors are all indexed by seat, while the widget arrays are indexed by row. If
// rank is {2, 0}, row 0 shows seat 2 and row 1 shows seat 0. The chip span must reach every ranked
// seat, as only the player list is checked for length.
void BGTResult::NewResult(std::span<const Decimal> chip, std::span<const bool> inRound,
                          const std::vector<PlayerData>& player, std::span<BGTPlayerTemplate* const> players,
                          int64_t fee) {
  // The round end has played the result sound.
  const std::vector<int> rank = SortingIndex(chip, inRound);
  // Rows of an earlier result are hidden first, since a round with fewer players fills fewer of
  // them.
  DeactiveAllPlayer();
  Operate(true);
  for (size_t i = 0; i < rank.size() && i < Player.size(); ++i) {
    const int s = rank[i];
    // A seat outside the player list leaves its row hidden; later rows do not move up.
    if (s < 0 || static_cast<size_t>(s) >= player.size()) continue;
    if (Player[i]) Player[i]->SetActive(true);
    if (TextName[i]) TextName[i]->text = player[static_cast<size_t>(s)].Name;
    if (Avatar[i] && static_cast<size_t>(s) < players.size() && players[static_cast<size_t>(s)] &&
        players[static_cast<size_t>(s)]->AvatarImage)
      Avatar[i]->sprite = players[static_cast<size_t>(s)]->AvatarImage->sprite;
    StartStep(AnimateChip(TextChip[i], 0, chip[static_cast<size_t>(s)].Truncate()));
  }
  // The fee concerns only the first-ranked seat. With 950 chips and a fee of 50, row 0 first
  // counts up to 950, and AnimateFee later takes it to 900.
  if (fee != 0 && TextFee && !rank.empty() && rank[0] >= 0) {
    TextFee->text = "Fee -" + StringShortcut::SimplifiedCurrency(Decimal(fee));
    StartStep(AnimateFee(chip[static_cast<size_t>(rank[0])].Truncate(), fee));
  }
}

// The amounts are taken by value because the step outlives the call that started it.
platform::Step BGTResult::AnimateChip(Text* label, Decimal start, Decimal finish) {
  if (!label) co_return;
  label->text = StringShortcut::SimplifiedCurrency(start.Truncate());
  // One value is shown per frame, so the length of the list sets the duration. The loop keeps the
  // returned range alive across the waits.
  for (const Decimal& value : CountUpValues(start, finish)) {
    label->text = StringShortcut::SimplifiedCurrency(value);
    co_await platform::NextFrame();
  }
}

// The label sinks and fades in, holds, then rises and fades out. It moves one unit per frame, so a
// drop of 40 would take 40 frames. NewResult starts this only after checking TextFee.
platform::Step BGTResult::AnimateFee(Decimal winner, int64_t fee) {
  Node& label = TextFee->GetNode();
  label.rect.position = {0, 0};
  TextFee->color.a = 0;
  while (label.rect.position.y > -kFeeDrop) {
    label.rect.position.y -= 1;
    TextFee->color.a += kFeeFade;
    co_await platform::NextFrame();
  }
  // Exact end values replace whatever the repeated float additions have left.
  label.rect.position = {0, -kFeeDrop};
  TextFee->color.a = 1;
  co_await platform::WaitRealSeconds(kFeeHoldSeconds);
  // Started, not awaited: the winner's chips count down while the label rises.
  StartStep(AnimateChip(TextChip[0], winner, winner - Decimal(fee)));
  while (label.rect.position.y < 0) {
    label.rect.position.y += 1;
    TextFee->color.a -= kFeeFade;
    co_await platform::NextFrame();
  }
  label.rect.position = {0, 0};
  TextFee->color.a = 0;
}

// Sorts by rank first and suit second, where an id is rank + 1 + 13 * suit with both counted from
// 0. So {15, 1, 14} becomes {1, 14, 15}: the first two share rank 0, and 15 is rank 1 of suit 1.
// Ids outside 1 to 52 are dropped.
std::vector<int> BGTResult::DragonOrder(std::span<const int> cardArray) {
  std::vector<int> ordered;
  for (int r = 0; r < 13; ++r)
    for (int suit = 0; suit < 4; ++suit) {
      const int id = r + 1 + 13 * suit;
      for (int held : cardArray)
        if (held == id) {
          ordered.push_back(id);
          // Stopping at the first match lists a repeated id once.
          break;
        }
    }
  return ordered;
}

void BGTResult::DragonCard(std::span<const int> cardArray) {
  BGTDeck* deck = Peers().ScriptDeck;
  if (deck && CardParent)
    while (CardParent->ChildCount() > 0) {
      // Taken from the end until none is left, so the loop depends on the deck's destroy calls
      // removing the child from CardParent at once.
      Node* child = CardParent->Child(CardParent->ChildCount() - 1);
      const int id = deck->CardIdOf(*child);
      if (id == 0) deck->DestroyOtherCard(child);
      else deck->DestroyCard(id, child);
    }
  // Both steps start together; LayCards first waits out the zoom, so the cards land on a screen at
  // its final size.
  StartStep(ZoomingOutIn());
  StartStep(LayCards(DragonOrder(cardArray)));
}

platform::Step BGTResult::ZoomingOutIn() {
  if (!ResultCanvas) co_return;
  ResultCanvas->rect.scale = {kDragonStartScale, kDragonStartScale};
  double elapsed = 0;
  // The scale falls in a straight line to 1: from a start of 3 it is 2 at half time. A TimeScaling
  // of 0 skips the loop and goes directly to 1.
  while (elapsed < TimeScaling) {
    elapsed += GetRuntime().GetClock().DeltaTime();
    // Capped at 1, so a long last frame can't shrink the screen below its normal size.
    const float u = static_cast<float>(std::min(1.0, elapsed / TimeScaling));
    const float s = kDragonStartScale - (kDragonStartScale - 1) * u;
    ResultCanvas->rect.scale = {s, s};
    co_await platform::NextFrame();
  }
  ResultCanvas->rect.scale = {1, 1};
}

platform::Step BGTResult::LayCards(std::vector<int> cards) {
  co_await platform::WaitSeconds(TimeScaling + kDragonDelaySeconds);
  for (int id : cards) {
    // Looked up anew for each card, because the deck or the parent may have gone during the wait.
    BGTDeck* deck = Peers().ScriptDeck;
    if (!deck || !CardParent) co_return;
    deck->InstantiateCard(id, CardParent, -1);
    deck->ThisResultCard(id);
    co_await platform::WaitSeconds(kDragonCardSeconds);
  }
}

// Only the pointers are dropped; the nodes themselves are not destroyed here.
void BGTResult::DeleteReference() {
  BGTComponent::DeleteReference();
  ResultCanvas = CardParent = nullptr;
  TextResult = TextWinner = Panel = Light = nullptr;
  ResultButton = nullptr;
  for (auto* pictures : {&Rank, &Mask, &Border, &ChipBg, &ChipIcon}) pictures->fill(nullptr);
  Player.fill(nullptr);
  Avatar.fill(nullptr);
  TextChip.fill(nullptr);
  TextName.fill(nullptr);
  TextFee = nullptr;
}

}  // namespace big_two
