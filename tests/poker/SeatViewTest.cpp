/*
 * Seats players on a loaded table and checks what a seat shows and does: its action badge, bet,
 * bank, name, chat bubble, folded cards and blind marker. Much of it goes through AnimationAction,
 * which takes an action code, an amount and the new bank, and whose effects spread to the seat,
 * the bet container, the game log and the audio. Immediate effects are read right after the call,
 * while flights, glides and timeouts need Frames first. Sit must come before an action, because it
 * supplies the name the log lines use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "ViewTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKSetBetChip.h"
#include "poker/TPKUIManager.h"
#include "table_common/ChatBubblePlayer.h"

namespace poker {
namespace {

class SeatViewTest : public test::ViewTable {
 protected:
  TPKBetContainer& Bet(int seat) const { return *view->scriptPlayerAction[static_cast<size_t>(seat)]; }
};

TEST_F(SeatViewTest, ActionShowsItsBadgeLogLineAndBet) {
  struct Case {
    int code;
    const char* badgeSprite;  // "": the badge stays hidden
    const char* badgeLabel;
    const char* logLine;  // "": no line
    const char* bet;      // "": no bet in front of the seat
    const char* sound;
  };
  // Codes 0 to 7 are the known actions, and 8 and -1 stand for values on either side of them. The
  // two blinds, 6 and 7, write a line and place a bet but show no badge. The amount 1500 is shown
  // as "1.5K".
  const std::vector<Case> cases = {
      {0, "action_call", "CEK", "Budi Cek", "", "checkClip"},
      {1, "action_call", "IKUT", "Budi ikut 1.5K", "1.5K", "raiseCallClip"},
      {2, "action_raise", "NAIK", "Budi naik 1.5K", "1.5K", "raiseCallClip"},
      {3, "action_fold", "BALIK", "Budi Balik", "", "foldClip"},
      {4, "action_raise", "TARUH", "Budi taruh 1.5K", "1.5K", "raiseCallClip"},
      {5, "action_raise", "Semua", "Budi semua 1.5K", "1.5K", "chipAllinClip"},
      {6, "", "", "Budi Big Blind 1.5K", "1.5K", "raiseCallClip"},
      {7, "", "", "Budi Small Blind 1.5K", "1.5K", "raiseCallClip"},
      {8, "", "", "", "", ""},
      {-1, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("action " + std::to_string(c.code));
    Restart();
    LoadTable();
    TPKPlayer& seat = Sit(3, "Budi", 13, 9000);
    // Kept so that only the text added by this action is compared, whatever the log held before.
    const std::string logBefore = GameLog();

    seat.AnimationAction(c.code, 1500, 7500);

    EXPECT_EQ(seat.LblChip->text, "7.5K") << "every code updates the bank";
    // A code outside 0 to 7 is stored as -1, though the bank has still been updated.
    EXPECT_EQ(seat.action, c.code >= 0 && c.code <= 7 ? c.code : -1);
    EXPECT_EQ(seat.playerAction->ActiveSelf(), c.badgeSprite[0] != '\0');
    if (c.badgeSprite[0] != '\0') {
      EXPECT_EQ(seat.imgPlayerAction->SpriteName(), c.badgeSprite);
      EXPECT_EQ(seat.playerLblActionPlayer->text, c.badgeLabel);
      // The caption starts clear of the badge's rounded end.
      const platform::ui::Text& label = *seat.playerLblActionPlayer;
      const float box = label.GetNode().WorldRect().width, badge = seat.playerAction->WorldRect().height;
      // The determinant is the factor by which areas grow, so its square root is the factor for
      // lengths: a label scaled by 2 both ways has determinant 4 and scale 2. Measure works in the
      // label's own units, so its result needs this factor before it is compared with world sizes.
      const float scale = std::sqrt(std::abs(platform::ui::LocalToWorld(label.GetNode()).Determinant()));
      const float text = platform::ui::Text::Measure(label.text, label.fontSize) * scale;
      // The distance from the label box's left edge to the first letter. For a box of 100 and a
      // text of 40 it is 0 when left aligned, 30 when centred and 60 when right aligned.
      const float start = label.align == platform::ui::TextAlign::Left     ? 0
                          : label.align == platform::ui::TextAlign::Center ? (box - text) / 2
                                                                           : box - text;
      // Half the badge's height is the radius of its rounded end, which the text has to clear.
      EXPECT_GE(start, badge / 2) << "the badge's end cuts into \"" << label.text << "\"";
    }
    const std::string added = GameLog().substr(logBefore.size());
    EXPECT_EQ(added, c.logLine[0] ? std::string("\n") + c.logLine : std::string());
    EXPECT_EQ(Bet(3).GetNode().ActiveSelf(), c.bet[0] != '\0');
    if (c.bet[0] != '\0') {
      EXPECT_EQ(Bet(3).setBetChip->betTxt_->text, c.bet);
    }
    // The whole list is compared, so an extra sound fails the case just as a missing one does.
    EXPECT_EQ(Effects(), c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
  }
}

// The shown images drawn after `from` (children over their parent, later
// siblings over earlier ones) whose rect holds `at`.
void DrawnOver(const platform::ui::Node& n, const platform::ui::Node& from, platform::ui::Vec2 at, bool& after,
               std::vector<const platform::ui::Image*>& out) {
  // A hidden node hides its whole subtree, so nothing below it is visited. If `from` lies in such
  // a subtree, `after` never becomes true and the result stays empty.
  if (!n.ActiveSelf()) return;
  // `after` is passed by reference through the whole recursion, so once `from` is reached it stays
  // set for its children and for all nodes visited later. The caller must start it as false.
  if (&n == &from) after = true;
  const auto* im = n.Get<platform::ui::Image>();
  // Disabled and fully transparent images are left out because they cover nothing.
  if (after && &n != &from && im && im->enabled && im->color.a > 0 && n.WorldRect().Contains(at)) out.push_back(im);
  for (const auto& child : n.Children()) DrawnOver(*child, from, at, after, out);
}

TEST_F(SeatViewTest, NothingBlankIsDrawnOverASeatedPlayersAvatar) {
  LoadTable();
  Sit(3, "Budi", 13, 9000);
  const platform::ui::Node& avatar = view->imgPlayerAvatar[3]->GetNode();
  EXPECT_EQ(view->imgPlayerAvatar[3]->SpriteName(), "avatar_default") << "the default avatar until the picture loads";
  const platform::ui::Rect r = avatar.WorldRect();
  bool after = false;
  std::vector<const platform::ui::Image*> over;
  // The walk starts at the seat's own panel and tests a single point, the avatar's centre; images
  // elsewhere on the table are not considered.
  DrawnOver(*view->playerPanel[3], avatar, {r.x + r.width / 2, r.y + r.height / 2}, after, over);
  for (const platform::ui::Image* im : over)
    EXPECT_FALSE(im->SpriteName().empty()) << im->GetNode().Name() << " draws a blank shape over the avatar";
}

TEST_F(SeatViewTest, BankBelowOneShowsZero) {
  LoadTable();
  TPKPlayer& seat = Sit(3, "Budi", 13, 9000);
  // The code -1 is no action, so the call changes just the bank. The amount 0.5 is shown as "0",
  // not as a fraction.
  seat.AnimationAction(-1, 0, platform::Decimal::FromText("0.5"));
  EXPECT_EQ(seat.LblChip->text, "0");
}

TEST_F(SeatViewTest, SecondFoldDimsAgainWithoutSoundOrLine) {
  LoadTable();
  TPKPlayer& local = Sit(4, "Ani", 12, 9000, true);
  local.AnimationAction(TPKPlayer::kFold, 0, 9000);
  const std::string log = GameLog();
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(game->meFold, 1);
  // The seat's own cards are tinted grey on each fold.
  TPKPlayerCard& cards = Cards(4);
  // Undoes the marks of the first fold, so that the checks below can pass only if the second fold
  // sets them again.
  cards.imgPCard1->color = {1, 1, 1, 1};
  local.playerAvatarFold->SetActive(false);

  local.AnimationAction(TPKPlayer::kFold, 0, 9000);

  EXPECT_EQ(cards.imgPCard1->color, TPKPlayer::kFoldTint);
  EXPECT_EQ(cards.imgPCard2->color, TPKPlayer::kFoldTint);
  EXPECT_TRUE(local.playerAvatarFold->ActiveSelf());
  EXPECT_EQ(GameLog(), log);
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(SeatViewTest, OtherSeatsFoldedCardsFlyToTheDealer) {
  LoadTable();
  TPKPlayer& seat = Sit(1, "Budi", 13, 9000);
  game->hand = 5;
  seat.playerDealCard->SetActive(true);
  for (const char* name : {"Dealt0", "Dealt1"}) seat.playerDealCard->AddChild(name).Add<platform::ui::Image>();
  seat.AnimationAction(TPKPlayer::kFold, 0, 9000);
  Frames(120);
  EXPECT_EQ(seat.playerDealCard->ChildCount(), 0u);
  // The cards are moved, not destroyed: both end up beside the pool node, on top of the kPoolStart
  // children counted there.
  EXPECT_EQ(deal->dCPool.Parent()->ChildCount(), TPKAnimation::kPoolStart + 2u);
}

TEST_F(SeatViewTest, NamesAreFittedToTheSeatsWidthAsPlainText) {
  // Ten units a character, so the limits read as characters: 14 and 18.
  platform::ui::Text::SetMeasurer([](std::string_view t, float) {
    float n = 0;
    // In UTF-8 the bytes after a character's first have the top bits 10, so they add no width. The
    // two bytes C3 91 thus count as one character of ten units.
    for (unsigned char ch : t) n += (ch & 0xC0) != 0x80 ? 10 : 0;
    return n;
  });
  struct Case {
    const char* name;
    bool alreadyLocal;
    const char* player;
    const char* shown;
  };
  // The two dots come on top of the limit: at 140 units fourteen characters are kept and ".." is
  // added. A name of exactly fourteen is left whole. The name with eight two-byte letters has
  // fifteen characters, so it loses just its last one.
  const std::vector<Case> cases = {
      {"other seat: 140", false, "Abcdefghijklmnopqrst", "Abcdefghijklmn.."},
      {"local seat: 180", true, "Abcdefghijklmnopqrst", "Abcdefghijklmnopqr.."},
      {"fits: unchanged", false, "Abcdefghijklmn", "Abcdefghijklmn"},
      {"characters, not bytes", false, "\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91xyzuvwq",
       "\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91xyzuvw.."},
      {"markup stays text", false, "<b>Rina</b>", "<b>Rina</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    LoadTable();
    TPKPlayer& seat = Seat(2);
    // Set before SetName, which picks the wider limit from this flag.
    seat.isLocal = c.alreadyLocal;
    seat.SetName(c.player, 20, 2);
    EXPECT_EQ(seat.playerLblName->text, c.shown);
    // The full name is kept in username; the shortening affects the label only.
    EXPECT_EQ(seat.username, c.player);
  }
  // Goes on with the table of the last case, so the label still holds that case's name. An empty
  // name keeps the label but the new uid is taken all the same.
  TPKPlayer& seat = Seat(2);
  seat.SetName("", 21, 2);
  EXPECT_EQ(seat.playerLblName->text, "<b>Rina</b>") << "an empty name leaves the label";
  EXPECT_EQ(seat.uid, 21);
}

TEST_F(SeatViewTest, ChatBubbleOpensOnTheTablesSideOfTheSeat) {
  LoadTable();
  // Each seat has a bubble for either side, as children 0 and 1. Seat 2 opens child 0 and seat 6
  // opens child 1, and the other one has to stay closed.
  const auto bubble = [this](int seat, size_t child) {
    return view->Bubble[static_cast<size_t>(seat)]->Child(child)->GetComponent<table_common::ChatBubblePlayer>();
  };
  Sit(2, "Ani", 12, 9000).AddChatBubbleOnPlayer("halo");
  Sit(6, "Budi", 13, 9000).AddChatBubbleOnPlayer("<b>hai</b>");
  EXPECT_TRUE(bubble(2, 0)->Bubble->ActiveSelf());
  EXPECT_FALSE(bubble(2, 1)->Bubble->ActiveSelf());
  EXPECT_EQ(bubble(2, 0)->Message->text, "halo");
  EXPECT_TRUE(bubble(6, 1)->Bubble->ActiveSelf());
  EXPECT_FALSE(bubble(6, 0)->Bubble->ActiveSelf());
  EXPECT_EQ(bubble(6, 1)->Message->text, "<b>hai</b>");
  // Three seconds at 60 frames each, and five frames to spare for the closing.
  Frames(3 * 60 + 5);
  EXPECT_FALSE(bubble(2, 0)->Bubble->ActiveSelf()) << "shown for 3 s";
}

TEST_F(SeatViewTest, FirstBlindIsPutAtItsAnchorAndTheNextGlides) {
  LoadTable();
  TPKPlayer& first = Sit(0, "Ani", 12, 9000);
  TPKPlayer& second = Sit(5, "Budi", 13, 9000);
  // No seat has held the big blind yet, so there is nowhere to glide from and the marker is at its
  // anchor without a frame being run.
  first.AnimationAction(TPKPlayer::kBigBlind, 200, 9000);
  EXPECT_TRUE(game->isNewBB);
  EXPECT_EQ(first.playerBB->Parent(), view->pPosIconIn[0]);
  EXPECT_EQ(first.playerBB->rect.position, (platform::ui::Vec2{0, 0}));

  second.AnimationAction(TPKPlayer::kBigBlind, 200, 9000);
  // World positions are compared because the marker's parent changes, and a local position would
  // then be measured from another anchor.
  const auto start = second.playerBB->WorldPosition();
  EXPECT_TRUE(test::SamePlace(start, view->pPosIconIn[0]->WorldPosition())) << "it starts where it was";
  // Ten frames are about 0.17 s, enough to be past the wait and see the marker on its way.
  Frames(10);  // after its 0.1 s wait
  EXPECT_NE(second.playerBB->WorldPosition(), start);
  Frames(120);
  EXPECT_EQ(second.playerBB->Parent(), view->pPosIconIn[5]);
}

}  // namespace
}  // namespace poker
