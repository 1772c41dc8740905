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
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace big_two {

using foundation::StringShortcut;
using platform::Decimal;

BGTResult& BGTResult::Create(Node& parent, const std::string& name) {
  Node& screen = parent.AddChild(name);
  BGTResult& r = screen.AddComponent<BGTResult>();
  r.ResultCanvas = &screen;
  screen.rect.size = {1280, 720};
  r.TextResult = &platform::ui::AddImage(screen, "TextResult");
  r.TextWinner = &platform::ui::AddImage(screen, "TextWinner");
  r.CardParent = &screen.AddChild("CardParent");
  for (int i = 0; i < kRows; ++i) {
    Node& row = screen.AddChild("Player" + std::to_string(i));
    r.Player[static_cast<size_t>(i)] = &row;
    r.Avatar[static_cast<size_t>(i)] = &platform::ui::AddImage(row, "Avatar");
    r.TextName[static_cast<size_t>(i)] = &platform::ui::AddText(row, "TextName");
    r.TextChip[static_cast<size_t>(i)] = &platform::ui::AddText(row, "TextChip", "0");
  }
  Node& fee = screen.AddChild("Fee");
  r.TextFee = &platform::ui::AddText(fee, "TextFee");
  r.TextFee->color.a = 0;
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
  const bool english = platform::Services::Prefs().GetString(foundation::SettingKeys::lang_code) == "US_en";
  const auto pick = [english](const BGTInitiationScript::Phrase& p) { return english ? p.second : p.first; };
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

void BGTResult::NewResult(std::span<const Decimal> chip, std::span<const bool> inRound,
                          const std::vector<PlayerData>& player, std::span<BGTPlayerTemplate* const> players,
                          int64_t fee) {
  // The round end has played the result sound.
  const std::vector<int> rank = SortingIndex(chip, inRound);
  DeactiveAllPlayer();
  Operate(true);
  for (size_t i = 0; i < rank.size() && i < Player.size(); ++i) {
    const int s = rank[i];
    if (s < 0 || static_cast<size_t>(s) >= player.size()) continue;
    if (Player[i]) Player[i]->SetActive(true);
    if (TextName[i]) TextName[i]->text = player[static_cast<size_t>(s)].Name;
    if (Avatar[i] && static_cast<size_t>(s) < players.size() && players[static_cast<size_t>(s)] &&
        players[static_cast<size_t>(s)]->AvatarImage)
      Avatar[i]->sprite = players[static_cast<size_t>(s)]->AvatarImage->sprite;
    StartStep(AnimateChip(TextChip[i], 0, chip[static_cast<size_t>(s)].Truncate()));
  }
  if (fee != 0 && TextFee && !rank.empty() && rank[0] >= 0) {
    TextFee->text = "Fee -" + StringShortcut::SimplifiedCurrency(Decimal(fee));
    StartStep(AnimateFee(chip[static_cast<size_t>(rank[0])].Truncate(), fee));
  }
}

platform::Step BGTResult::AnimateChip(Text* label, Decimal start, Decimal finish) {
  if (!label) co_return;
  label->text = StringShortcut::SimplifiedCurrency(start.Truncate());
  for (const Decimal& value : CountUpValues(start, finish)) {
    label->text = StringShortcut::SimplifiedCurrency(value);
    co_await platform::NextFrame();
  }
}

platform::Step BGTResult::AnimateFee(Decimal winner, int64_t fee) {
  Node& label = TextFee->GetNode();
  label.rect.position = {0, 0};
  TextFee->color.a = 0;
  while (label.rect.position.y > -kFeeDrop) {
    label.rect.position.y -= 1;
    TextFee->color.a += kFeeFade;
    co_await platform::NextFrame();
  }
  label.rect.position = {0, -kFeeDrop};
  TextFee->color.a = 1;
  co_await platform::WaitRealSeconds(kFeeHoldSeconds);
  StartStep(AnimateChip(TextChip[0], winner, winner - Decimal(fee)));
  while (label.rect.position.y < 0) {
    label.rect.position.y += 1;
    TextFee->color.a -= kFeeFade;
    co_await platform::NextFrame();
  }
  label.rect.position = {0, 0};
  TextFee->color.a = 0;
}

std::vector<int> BGTResult::DragonOrder(std::span<const int> cardArray) {
  std::vector<int> ordered;
  for (int r = 0; r < 13; ++r)
    for (int suit = 0; suit < 4; ++suit) {
      const int id = r + 1 + 13 * suit;
      for (int held : cardArray)
        if (held == id) {
          ordered.push_back(id);
          break;
        }
    }
  return ordered;
}

void BGTResult::DragonCard(std::span<const int> cardArray) {
  BGTDeck* deck = Peers().ScriptDeck;
  if (deck && CardParent)
    while (CardParent->ChildCount() > 0) {
      Node* child = CardParent->Child(CardParent->ChildCount() - 1);
      const int id = deck->CardIdOf(*child);
      if (id == 0) deck->DestroyOtherCard(child);
      else deck->DestroyCard(id, child);
    }
  StartStep(ZoomingOutIn());
  StartStep(LayCards(DragonOrder(cardArray)));
}

platform::Step BGTResult::ZoomingOutIn() {
  if (!ResultCanvas) co_return;
  ResultCanvas->rect.scale = {kDragonStartScale, kDragonStartScale};
  double elapsed = 0;
  while (elapsed < TimeScaling) {
    elapsed += GetRuntime().GetClock().DeltaTime();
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
    BGTDeck* deck = Peers().ScriptDeck;
    if (!deck || !CardParent) co_return;
    deck->InstantiateCard(id, CardParent, -1);
    deck->ThisResultCard(id);
    co_await platform::WaitSeconds(kDragonCardSeconds);
  }
}

void BGTResult::DeleteReference() {
  BGTComponent::DeleteReference();
  ResultCanvas = CardParent = nullptr;
  TextResult = TextWinner = nullptr;
  Player.fill(nullptr);
  Avatar.fill(nullptr);
  TextChip.fill(nullptr);
  TextName.fill(nullptr);
  TextFee = nullptr;
}

}  // namespace big_two
