/*
 * Builds the poker table's node tree and keeps pointers into it, indexed by seat, for the other
 * table parts. Create lays down the header, anchors, chip pool and sit buttons first, because
 * MakeSeat hangs a seat's panel, bet display, bubbles and cards under them; Start then carries the
 * sit buttons to their places and fills the pool. Table settings, chips and win labels are later
 * applied to what was built. DeleteReference drops the pointers, so calls such as TopSetting and
 * ShowWinStake test for null first.
 */
#include "poker/TPKUIManager.h"

#include "foundation/GlobalVariable.h"
#include "foundation/ShortenValue.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKCircularTimer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/DMSStakePass.h"
#include "table_common/LoadProfile.h"
#include "table_common/TableComponents.h"

namespace poker {

namespace ui = platform::ui;
using foundation::GlobalVariable;

namespace {

// The nine screen places round the table, 4 at the bottom centre and the
// others in seat order round it.
constexpr std::array<ui::Vec2, TPKUIManager::kSeats> kPlaces = {{
    {1160, 900}, {1650, 700}, {1650, 420}, {1300, 180}, {960, 180},
    {620, 180}, {270, 420}, {270, 700}, {760, 900},
}};
constexpr ui::Vec2 kDealerPoint{960, 600};

ui::Node& Place(ui::Node& parent, std::string name, ui::Vec2 at) {
  ui::Node& n = parent.AddChild(std::move(name));
  n.rect.position = at;
  return n;
}

}  // namespace

TPKUIManager& TPKUIManager::Create(platform::Scene& scene, const Collaborators& with) {
  ui::Node& root = scene.AddObject(kObjectName);
  auto& view = root.AddComponent<TPKUIManager>();
  view._tpk = with.game;
  view._ProfileLoadScript = with.profile;
  // Held weakly, so the view does not keep the profile alive.
  if (with.profile) view.profileLife_ = with.profile->LifeToken();

  // With the back at index 0 a card's number is its index: 1 is card_1 and 52 is card_52, 53
  // entries in total.
  view.card.reserve(kCards + 1);
  view.card.emplace_back("card_back");
  for (int32_t c = 1; c <= kCards; ++c) view.card.push_back("card_" + std::to_string(c));
  for (int32_t d = 0; d < static_cast<int32_t>(view.chipValue.size()); ++d)
    view.chipSprite_.push_back("chip_" + std::to_string(d));

  ui::Node& header = root.AddChild("Header");
  view.categoryTable = &ui::AddText(header, "CategoryTable");
  view.stakeValue = &ui::AddText(header, "StakeValue");
  view.fastTable = &ui::AddText(header, "FastTable");

  ui::Node& table = root.AddChild("Table");
  for (int32_t p = 0; p < kSeats; ++p) {
    const auto i = static_cast<size_t>(p);
    const std::string n = std::to_string(p);
    view.posPlayer[i] = &Place(table, "PosPlayer" + n, kPlaces[i]);
    view.BubbleChatPos[i] = &Place(table, "BubbleChatPos" + n, kPlaces[i] + ui::Vec2{0, 120});
    view.posCardPlayer[i] = &Place(table, "PosCardPlayer" + n, kPlaces[i]);
  }
  view.ActDealer = &Place(table, "ActDealer", kDealerPoint);
  view.spreadDealerPot = &Place(table, "SpreadDealerPot", kDealerPoint - ui::Vec2{0, 80});
  // The label stays hidden as a template: ShowWinStake reads its name, font size and alignment and
  // builds a new node from them.
  ui::Text& stakeLook = ui::AddText(table, "WinStake");
  stakeLook.align = ui::TextAlign::Center;
  view.winStake = &stakeLook.GetNode();
  view.winStake->SetActive(false);
  view.bgStatusCard = &ui::AddImage(table, "BgStatusCard", "status_card").GetNode();
  view.txtStatusCard = &ui::AddText(*view.bgStatusCard, "TxtStatusCard");
  view.txtStatusCard->align = ui::TextAlign::Center;
  view.bgStatusCard->SetActive(false);
  view.btnChat = &ui::AddButton(table, "BtnChat", "button_chat");
  view.btnChat->GetNode().SetActive(false);
  view.autoPlay = &ui::AddButton(table, "AutoPlay", "button_auto_play");
  view.autoPlay->GetNode().SetActive(false);
  // The maker holds a reference to the view, whose sprite list DeleteReference empties. Hence the
  // test: front() on an empty vector is undefined.
  view.chipPool.Attach(table.AddChild("ChipPool"), [&view](Node& parent) -> Node& {
    Node& chip = parent.AddChild("Chip");
    ui::AddImage(chip, "Picture", view.chipSprite_.empty() ? std::string() : view.chipSprite_.front());
    return chip;
  });

  view.pnlChat = &root.AddChild("PnlChat");
  view.pnlChat->SetActive(true);
  ui::Node& sitButtons = root.AddChild("SitButtons");
  for (int32_t s = 0; s < kSeats; ++s) {
    const auto i = static_cast<size_t>(s);
    view.buttonSit[i] = &ui::AddButton(sitButtons, "ButtonSit" + std::to_string(s), view.imgButtonSeat);
    view.RectButtonSit[i] = &view.buttonSit[i]->GetNode();
    view.imgButtonSit[i] = view.RectButtonSit[i]->Get<ui::Image>();
  }
  // One dealer button and one icon per blind, moved from seat to seat.
  ui::Node& dealer = ui::AddImage(table, "PlayerDealer", "icon_dealer").GetNode();
  ui::Node& bigBlind = ui::AddImage(table, "PlayerBB", "icon_big_blind").GetNode();
  ui::Node& smallBlind = ui::AddImage(table, "PlayerSB", "icon_small_blind").GetNode();
  for (ui::Node* icon : {&dealer, &bigBlind, &smallBlind}) icon->SetActive(false);

  for (int32_t s = 0; s < kSeats; ++s) {
    view.MakeSeat(s, with);
    TPKPlayer& seat = *view.scriptPlayerPanel[static_cast<size_t>(s)];
    // The nine seats share these three nodes, so a seat that moves or hides an icon does so for
    // the whole table.
    seat.playerDealer = &dealer;
    seat.playerBB = &bigBlind;
    seat.playerSB = &smallBlind;
  }
  // The seat number is captured by value, as the loop variable is gone by the time of a press.
  // sitFunction is read at the press, so it may be set after Create; while it is empty a press
  // does nothing.
  for (int32_t s = 0; s < kSeats; ++s)
    view.buttonSit[static_cast<size_t>(s)]->onClick.Add(view.LifeToken(), [&view, s] {
      if (view.sitFunction) view.sitFunction(s);
    });
  view.pnlChat->SetActive(false);
  view.txtStatusCard->text.clear();
  return view;
}

// Needs RectButtonSit, BubbleChatPos and posCardPlayer filled for this seat. The panel and bet
// display become children of the sit button and travel with it when Start moves it; bubbles and
// cards hang from their own anchors and do not.
void TPKUIManager::MakeSeat(int32_t seat, const Collaborators& with) {
  const auto i = static_cast<size_t>(seat);
  const std::string n = std::to_string(seat);
  Node& sit = *RectButtonSit[i];

  TPKPlayer& player = TPKPlayer::Build(sit, seat);
  TPKBetContainer& bet = TPKBetContainer::Build(sit, seat, *this, with.game, with.audio);
  Node& action = bet.GetNode();
  pPosIconIn[i] = &sit.AddChild("PosIconIn" + n);
  pPosIconOut[i] = &sit.AddChild("PosIconOut" + n);
  Bubble[i] = &BubbleChatPos[i]->AddChild("BubbleChat" + n);
  table_common::ChatBubblePlayer::Create(*Bubble[i], "Bubble0");
  table_common::ChatBubblePlayer::Create(*Bubble[i], "Bubble1");
  pCard[i] = &posCardPlayer[i]->AddChild("PlayerCard" + n);
  TPKPlayerCard& cards = TPKPlayerCard::Build(*pCard[i], *this, with.game);

  playerPanel[i] = &player.GetNode();
  scriptPlayerPanel[i] = &player;
  playerAction[i] = &action;
  scriptPlayerAction[i] = &bet;
  pCardScript[i] = &cards;
  cards.poseat = seat;
  StartStep(cards.CleanCard());

  player.ui = this;
  player.go = with.game;
  player.ta = with.audio;
  player._gameAssetLoad = with.gifts;
  player._geController = with.giftSeats;
  player.scriptCt->_tpk = with.game;

  // These lookups go by name and path inside the panel that TPKPlayer::Build makes, so a rename
  // there must be repeated here. The timer and DealCard nodes are used further down and have to
  // exist.
  playerPosGift[i] = player.GetNode().Find("PosGift");
  playerPosEmoticon[i] = player.GetNode().Find("PosEmoticon");
  playerTimer[i] = player.GetNode().Find("CircularTimer/Timer");
  dCard[i] = player.GetNode().Find("DealCard");
  Node* avatar = player.GetNode().Find("MaskPictureProfile/PictureProfile");
  imgPlayerAvatar[i] = avatar ? avatar->Get<ui::Image>() : nullptr;

  player.GetNode().rect.position = {0, 0};
  action.rect.position = {0, 0};
  playerTimer[i]->SetActive(false);
  player.GetNode().SetActive(false);
  if (Node* label = pCard[i]->Find("LblSetWinner")) label->SetActive(true);
  action.SetActive(false);
  dCard[i]->SetActive(false);
  pCard[i]->SetActive(false);
}

// Comparing the user as well as the seat keeps news about one player from reaching another who
// holds the seat by then: with user 7 in seat 3, asking for (3, 8) gives null. The range test
// comes before the cast because -1 as size_t would be a huge index.
TPKPlayer* TPKUIManager::ShownViewOf(int32_t seat, int32_t userid) const {
  if (seat < 0 || seat >= kSeats) return nullptr;
  const auto i = static_cast<size_t>(seat);
  TPKPlayer* view = scriptPlayerPanel[i];
  return view && playerPanel[i] && playerPanel[i]->ActiveSelf() && view->uid == userid ? view : nullptr;
}

void TPKUIManager::Start() {
  for (size_t i = 0; i < kSeats; ++i) {
    if (!RectButtonSit[i] || !posPlayer[i]) continue;
    // Parent first, then position: the zero offset is meant relative to the seat's place, which
    // also brings the panel and bet display under the button there.
    RectButtonSit[i]->SetParent(*posPlayer[i]);
    RectButtonSit[i]->rect.position = {0, 0};
  }
  AddChipPool(kChipPoolStart);
}

// The game manager gets the blinds as exact decimals, while the header shows them shortened from
// floats. A turn time above 8 is labelled normal, 8 itself fast.
void TPKUIManager::TopSetting(const std::string& _nametable, const platform::Decimal& _sb,
                              const platform::Decimal& _bb, float _turntime) {
  if (_tpk) {
    _tpk->smallBlind = _sb;
    _tpk->bigBlind = _bb;
  }
  if (categoryTable) categoryTable->text = _nametable;
  if (stakeValue)
    stakeValue->text = foundation::ShortenValue::chipValue(_sb.ToFloat()) + " / " + foundation::ShortenValue::chipValue(_bb.ToFloat());
  if (!fastTable) return;
  // A language file without the speed texts must not stop the table state
  // from being applied: the label stays empty.
  const char* key = _turntime > 8 ? "L_NORMAL" : "L_FAST";
  const auto found = GlobalVariable::dictionaryLanguage.find(key);
  if (found == GlobalVariable::dictionaryLanguage.end()) {
    TPKLog::TextLogError(std::string("TopSetting: no text \"") + key + "\" for the table speed");
    fastTable->text.clear();
    return;
  }
  fastTable->text = found->second;
}

void TPKUIManager::AdjustChip(const platform::Decimal& stake) {
  const std::optional<ChipScale> scale = ScaleChips(stake);
  if (!scale) {
    TPKLog::TextLogError("AdjustChip: a big blind of " + stake.ToString() + " is too large for the chips");
    return;
  }
  // Written together and after the check, so multiplier and denominations belong to the same big
  // blind even when a later stake is refused.
  multiplier = scale->multiplier;
  chipValue = scale->chipValue;
}

void TPKUIManager::AddChipPool(int32_t quantity) { chipPool.Grow(quantity); }

ui::Node* TPKUIManager::GetChipFromPool() { return chipPool.Take(); }

void TPKUIManager::ReturnChipToPool(Node& chip) { chipPool.Return(chip); }

void TPKUIManager::ShowWinStake(Node& holder, const platform::Decimal& amount) {
  if (!winStake) return;
  Node& stake = holder.AddChild(winStake->Name());
  ui::Text& text = stake.Add<ui::Text>("+" + foundation::ShortenValue::chipValue(amount.ToFloat()));
  if (const auto* look = winStake->Get<ui::Text>()) {
    text.fontSize = look->fontSize;
    text.align = look->align;
  }
  stake.AddComponent<table_common::DMSStakePass>().DelayedDestroy();
}

// The inner loop ends only because returning a chip takes it out of WinChip. Taking the last child
// leaves the indices of the others unchanged.
void TPKUIManager::resetChipWinner() {
  for (TPKPlayerCard* view : pCardScript) {
    if (!view || !view->WinChip) continue;
    while (view->WinChip->ChildCount() > 0)
      ReturnChipToPool(*view->WinChip->Child(view->WinChip->ChildCount() - 1));
  }
}

// A reference into the list becomes invalid when DeleteReference clears it, so copy a name that
// must be kept. Both -1 and 53 give card_back with a log line; an emptied list gives the static
// empty string without one.
const std::string& TPKUIManager::CardSprite(int32_t number) const {
  static const std::string kNone;
  if (card.empty()) return kNone;
  if (number < 0 || number > kCards || static_cast<size_t>(number) >= card.size()) {
    TPKLog::TextLogError("card " + std::to_string(number) + " is outside 0 to 52; the back is shown");
    return card.front();
  }
  return card[static_cast<size_t>(number)];
}

// OnDestroy runs this too, possibly after an explicit call; the profile pointer is null by then,
// so its hooks are not released twice.
void TPKUIManager::DeleteReference() {
  // An expired token means the profile was destroyed first and its pointer must not be followed.
  if (_ProfileLoadScript && !profileLife_.expired()) {
    table_common::TableComponents{.profile = _ProfileLoadScript}.ReleaseHooks();
    _ProfileLoadScript->DeleteReference();
  }
  // Only pointers are dropped here; the nodes stay in the scene tree.
  pnlChat = winStake = spreadDealerPot = ActDealer = bgStatusCard = nullptr;
  categoryTable = stakeValue = fastTable = txtStatusCard = nullptr;
  btnChat = autoPlay = nullptr;
  posPlayer = BubbleChatPos = posCardPlayer = RectButtonSit = {};
  buttonSit = {};
  imgButtonSit = {};
  playerPanel = playerAction = pPosIconIn = pPosIconOut = Bubble = pCard = playerPosGift = playerPosEmoticon = {};
  playerTimer = dCard = {};
  scriptPlayerPanel = {};
  scriptPlayerAction = {};
  pCardScript = {};
  imgPlayerAvatar = {};
  card.clear();
  chipSprite_.clear();
  chipPool.Detach();
  _tpk = nullptr;
  _ProfileLoadScript = nullptr;
  scriptTableCard = nullptr;
}

}  // namespace poker
