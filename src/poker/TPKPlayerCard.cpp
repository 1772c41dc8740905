/*
 * Runs one seat's two hole cards through a hand: shown and flipped open, labelled with the hand
 * type, marked when the seat wins, then flown to the dealer and reset. The card values and label
 * text are stored first, and a later call puts them on the pictures. The movements are coroutine
 * steps that move a little, wait a frame time and go on. They share cardSizeCP and doneSoundCP, so
 * a step that starts changes the size target and sound flag for those still running. The game
 * manager's phase decides which movements and placements apply.
 */
#include "poker/TPKPlayerCard.h"

#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKUIManager.h"

namespace poker {

namespace ui = platform::ui;
using ui::Distance;
using ui::MoveTowards;

namespace {
// Undoes the fade that AnimationFlopCard leaves on a picture.
constexpr ui::Color kOpaque{1, 1, 1, 1};
}  // namespace

// The view keeps plain pointers into nodes that belong to the holder. Cards are added before the
// labels, so the labels come later among the siblings; PositionStartLocalCard and MarkWinner keep
// to that order. The closing resetCard leaves both cards hidden at their resting places.
TPKPlayerCard& TPKPlayerCard::Build(Node& holder, TPKUIManager& uiManager, TPKGameManager* game) {
  auto& view = holder.AddComponent<TPKPlayerCard>();
  view.ui = &uiManager;
  view.go = game;
  for (int32_t i = 0; i < 2; ++i) {
    ui::Image& picture = ui::AddImage(holder, i == 0 ? "Card0" : "Card1", uiManager.CardSprite(0));
    picture.GetNode().rect.size = kCardSize;
    view.recPCard[static_cast<size_t>(i)] = &picture.GetNode();
    (i == 0 ? view.imgPCard1 : view.imgPCard2) = &picture;
    Node& mark = ui::AddImage(picture.GetNode(), "WinMark", "card_win_mark").GetNode();
    mark.SetActive(false);
    (i == 0 ? view.winPCard1 : view.winPCard2) = &mark;
  }
  view.playerHandrank = &ui::AddImage(holder, "PlayerHandrank", "hand_rank_background").GetNode();
  view.txtPlayerHandrank = &ui::AddText(*view.playerHandrank, "TxtPlayerHandrank");
  view.txtPlayerHandrank->align = ui::TextAlign::Center;
  view.imgWinLabel = &ui::AddImage(holder, "PlayerWinLabel");
  view.playerWinLabel = &view.imgWinLabel->GetNode();
  view.playerSetWinner = &ui::AddText(holder, "LblSetWinner").GetNode();
  // The cards and their labels take no presses: opened over a seat, its
  // avatar and gift button under them still answer the pointer.
  for (Node* part : {view.recPCard[0], view.recPCard[1], view.winPCard1, view.winPCard2, view.playerHandrank,
                     view.playerWinLabel})
    part->Get<ui::Image>()->raycastTarget = false;
  view.WinChip = &holder.AddChild("WinChip");
  view.pWin = &holder.AddChild("PosWin");
  view.pWin->rect.position = {0, -70};
  view.resetCard();
  return view;
}

// Without a game manager the phase is 0, which the checks against kLastDealPhase treat as still
// dealing.
int32_t TPKPlayerCard::Phase() const { return go ? go->hand : 0; }

void TPKPlayerCard::PlayOpenSound() {
  if (TPKAudioManager* audio = go ? go->With().audio : nullptr) audio->PlayOpenPlayerCardClip();
}

// Shows one local card from the value stored by SetCard. Up to phase 11 it is also placed and
// flipped open; in a later phase it appears with the size and position it already has. An index
// other than 0 or 1 is ignored.
void TPKPlayerCard::PositionStartLocalCard(int32_t i) {
  if (i != 0 && i != 1) return;
  Node* card = recPCard[static_cast<size_t>(i)];
  if (!card || !ui) return;
  const bool dealing = Phase() <= kLastDealPhase;
  card->SetActive(true);
  // Zero width at full height makes the growth to kCardSize look like a card turning over.
  if (dealing) card->rect.size = {0, kCardSize.y};
  if (i == 1) {
    imgPCard2->SetSprite(ui->CardSprite(card2));
    if (dealing) card->rect.position = {165, 8};
    // Over card 0, still under the hand and win labels that lie on the cards.
    const int first = recPCard[0]->SiblingIndex();
    // Moving a node shifts those after it, hence the two cases. With card 0 at index 1 and card 1
    // at index 3, card 1 goes to 2. With card 1 at 0 and card 0 at 1, taking card 1 out drops card
    // 0 to 0, so index 1 is already right above it.
    card->SetSiblingIndex(static_cast<size_t>(card->SiblingIndex() > first ? first + 1 : first));
  } else {
    imgPCard1->SetSprite(ui->CardSprite(card1));
    if (dealing) card->rect.position = {80, 6};
    card->SetAsFirstSibling();
  }
  if (dealing) StartStep(AnimationFlipLocalCard(i));
}

// The tilt comes once the card is fully open, in opposite directions for the two cards so that
// they fan out. PositionEndLocalCard sets them straight again.
platform::Step TPKPlayerCard::AnimationFlipLocalCard(int32_t i) {
  cardSizeCP = kCardSize;
  doneSoundCP = false;
  Node* card = recPCard[static_cast<size_t>(i)];
  co_await Open(card, kLocalFlipSpeed);
  if (card) card->rect.rotation = i == 0 ? 11.0f : -11.0f;
}

// Lays the local cards side by side and straight, with the labels and win amount placed around
// them. Sizes are left alone, so a flip in progress can still finish.
void TPKPlayerCard::PositionEndLocalCard() {
  if (recPCard[0]) {
    recPCard[0]->rect.position = {81, 0};
    recPCard[0]->rect.rotation = 0;
  }
  if (recPCard[1]) {
    recPCard[1]->rect.position = {197, 0};
    recPCard[1]->rect.rotation = 0;
  }
  if (playerHandrank) {
    playerHandrank->SetActive(true);
    playerHandrank->rect.position = {140, 110};
  }
  if (playerWinLabel) playerWinLabel->rect.position = {140, -85};
  if (pWin) pWin->rect.position = {-90, -70};
}

void TPKPlayerCard::updateTypeCard() {
  if (!playerHandrank || !txtPlayerHandrank) return;
  playerHandrank->SetActive(true);
  txtPlayerHandrank->text = typeCard;
  // After phase 11 the label keeps its place, so a late text update doesn't pull it away from
  // where PositionEndLocalCard put it.
  if (Phase() <= kLastDealPhase) playerHandrank->rect.position = {123, -80};
}

// Opens both cards of the seat, with the hand text taken from typeCard. Set the cards and the text
// before calling this, since they are read at once.
void TPKPlayerCard::AnimaPlayerCard() {
  if (!ui || !imgPCard1 || !imgPCard2) return;
  GetNode().SetActive(true);
  recPCard[0]->SetActive(true);
  recPCard[1]->SetActive(true);
  imgPCard1->SetSprite(ui->CardSprite(card1));
  imgPCard2->SetSprite(ui->CardSprite(card2));
  StartStep(AnimationFlipCard());
  playerHandrank->SetActive(true);
  txtPlayerHandrank->text = typeCard;
}

platform::Step TPKPlayerCard::AnimationFlipCard() {
  cardSizeCP = kCardSize;
  doneSoundCP = false;
  // Card 1 waits until card 0 is fully open. The sound flag is cleared between them, so each card
  // that has to grow gets its own sound.
  for (i_flip = 0; i_flip < 2; ++i_flip, doneSoundCP = false)
    co_await Open(recPCard[static_cast<size_t>(i_flip)], kOpenFlipSpeed);
}

// The size target is read again on each pass, so a change to cardSizeCP redirects a running flip.
// The caller sets the starting size: a card already within 0.1 of the target ends at once, without
// a sound.
platform::Step TPKPlayerCard::Open(Node* card, float speed) {
  auto& clock = GetRuntime().GetClock();
  while (card && Distance(card->rect.size, cardSizeCP) > 0.1f) {
    card->rect.size = MoveTowards(card->rect.size, cardSizeCP, speed * static_cast<float>(clock.DeltaTime()));
    co_await platform::WaitSeconds(TPKUIManager::kFrameWait);
    // The flips running at once share the flag: one sound for them all.
    if (!doneSoundCP) {
      PlayOpenSound();
      doneSoundCP = true;
    }
  }
}

// Acts in phase 13 alone and reads typewin, which must be set by then. A value other than WINNER
// or SPLIT, even an empty one, gets the third picture.
platform::Step TPKPlayerCard::MarkWinner() {
  if (Phase() != 13 || !imgWinLabel) co_return;
  const size_t sprite = typewin == "WINNER" ? 0 : typewin == "SPLIT" ? 1 : 2;
  imgWinLabel->SetSprite(imgWinLbl[sprite]);
  // Over the cards it overlaps: a local card turned to the front by its flip stays under it.
  playerWinLabel->SetAsLastSibling();
  playerWinLabel->SetActive(true);
}

void TPKPlayerCard::ResetWinPCard() {
  if (winPCard1) winPCard1->SetActive(false);
  if (winPCard2) winPCard2->SetActive(false);
  if (playerWinLabel) playerWinLabel->SetActive(false);
}

// Clears labels and marks, sends the cards to the dealer and, after the flight time, resets the
// view. cardAnimation on the game manager is raised while the cards fly and lowered afterwards.
platform::Step TPKPlayerCard::CleanCard() {
  ResetWinPCard();
  if (playerHandrank) {
    playerHandrank->rect.position = {0, 110};
    playerHandrank->SetActive(false);
  }
  if (txtPlayerHandrank) txtPlayerHandrank->text.clear();
  if (imgWinLabel) {
    playerWinLabel->rect.position = {0, -85};
    imgWinLabel->sprite.reset();
  }
  typeCard.clear();
  if (GetNode().ActiveInHierarchy()) {
    time = kCleanWait;
    if (go) go->cardAnimation = true;
    StartStep(AnimationFlopCard(0));
    StartStep(AnimationFlopCard(1));
  } else {
    // A hidden holder has no flight to show, so the wait is skipped and the phase check below
    // follows directly.
    time = 0;
  }
  if (time > 0) co_await platform::WaitSeconds(time);
  if (!go) co_return;
  go->cardAnimation = false;
  // The phase is read after the wait, because a new hand may have begun meanwhile. Phases 1 to 13
  // leave the cards as they are; 0 or 14, for example, resets and hides them.
  if (go->hand < 1 || go->hand > 13) {
    resetCard();
    GetNode().SetActive(false);
  }
}

platform::Step TPKPlayerCard::AnimationFlopCard(int32_t i) {
  // A flip still running follows this value too, so it shrinks along with the flight and doesn't
  // pull the card back to full size.
  cardSizeCP = kFlownSize;
  Node* card = recPCard[static_cast<size_t>(i)];
  ui::Image* picture = Picture(i);
  if (!card || !picture || !ui || !ui->ActDealer) co_return;
  // World coordinates are used because the dealer and the card sit under different parents.
  const ui::Vec2 target = ui->ActDealer->WorldPosition();
  float alpha = 1;
  card->rect.rotation = 0;
  auto& clock = GetRuntime().GetClock();
  while (Distance(card->WorldPosition(), target) > 0.1f) {
    if (!GetNode().ActiveInHierarchy()) co_return;
    const auto dt = static_cast<float>(clock.DeltaTime());
    // The fade counts passes, not time: at 0.05 a pass the card is fully transparent after 20,
    // while movement and shrinking follow the clock.
    alpha -= 0.05f;
    picture->color = {1, 1, 1, alpha};
    card->SetWorldPosition(MoveTowards(card->WorldPosition(), target, kFlySpeed * dt));
    card->rect.size = MoveTowards(card->rect.size, kFlownSize, kLocalFlipSpeed * dt);
    co_await platform::WaitSeconds(TPKUIManager::kFrameWait);
  }
  card->SetActive(false);
}

// Puts both cards back to picture 0, opaque, upright, full size and hidden, ready for the next
// deal. A card whose node or picture is missing is skipped.
void TPKPlayerCard::resetCard() {
  for (size_t i = 0; i < 2; ++i) {
    Node* card = recPCard[i];
    ui::Image* picture = Picture(static_cast<int32_t>(i));
    if (!card || !picture) continue;
    if (ui) picture->SetSprite(ui->CardSprite(0));
    picture->color = kOpaque;
    card->SetActive(false);
    card->rect.rotation = 0;
    card->rect.size = kCardSize;
    card->rect.position = i == 0 ? Vec2{-60, 0} : Vec2{56, 0};
  }
  // The win amount is a label added under pWin when a winner is paid, so it has to be removed here
  // or it would stay into the next hand.
  if (pWin && pWin->ChildCount() > 0) pWin->Child(0)->Destroy();
}

// Uses the same resting places as resetCard but leaves picture, colour and visibility alone, so it
// can be applied to cards on show.
void TPKPlayerCard::SetDefaultCardPosition(int32_t i) {
  TPKObjPosition::SetRelativePos(i);
  for (size_t k = 0; k < 2; ++k) {
    if (!recPCard[k]) continue;
    recPCard[k]->rect.position = k == 0 ? Vec2{-60, 0} : Vec2{56, 0};
    recPCard[k]->rect.rotation = 0;
  }
  if (playerSetWinner) playerSetWinner->rect.position = TPKObjPosition::poslblwinner;
}

// Restores size and angle but not position; the winner label's place comes from the caller.
void TPKPlayerCard::SetRectCardOther(Vec2 setlebel) {
  for (Node* card : recPCard) {
    if (!card) continue;
    card->rect.size = kCardSize;
    card->rect.rotation = 0;
  }
  if (playerSetWinner) playerSetWinner->rect.position = setlebel;
}

// Steps are stopped first, because a suspended one would otherwise resume and use the pointers
// cleared below. The nodes themselves are not destroyed here.
void TPKPlayerCard::DeleteReference() {
  StopAllSteps();
  recPCard = {};
  imgPCard1 = imgPCard2 = nullptr;
  winPCard1 = winPCard2 = playerHandrank = playerWinLabel = playerSetWinner = WinChip = pWin = nullptr;
  txtPlayerHandrank = nullptr;
  imgWinLabel = nullptr;
  ui = nullptr;
  go = nullptr;
}

}  // namespace poker
