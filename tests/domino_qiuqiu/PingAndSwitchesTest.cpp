// The QiuQiu table's latency probe and loss watchdog on the manual clock,
// its settings switches as the sound player follows them, the jackpot panel
// with its breakdown, and the buttons' captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQPing.h"
#include "domino_qiuqiu/QiuQiuTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/Menu.h"

namespace qiuqiu::test {
namespace {

using foundation::GlobalVariable;
using platform::Json;

// The tests drive one QiuQiu table on a clock that moves only when frames are run, deliver server
// messages through the fake socket and then read the icon, stored settings, sounds and layout
// back. A test sets its preferences or dictionary first, enters the scene, delivers the join reply
// where it needs one, and steps time before checking. Ping and silence times count from that
// reply, so the number of frames run in between is part of each expectation. The ping helpers step
// 0.1 s per frame, while the switch and jackpot tests use the default frame rate.
constexpr double kFps = 10;

class PingAndSwitchesTest : public QiuQiuTable {
 protected:
  // Joins as a watcher: the buy-in panel the table opens is closed.
  void Join(Json room = RoomState()) {
    Enter();
    Deliver("join_room", std::move(room));
    if (Shown("Buyin/buyinCanvas")) {
      EXPECT_TRUE(rt->Press("Buyin/buyinCanvas/closeBtn"));
    }
  }
  size_t Pings() { return Socket().EmitsOf("ping").size(); }
  std::string Signal() { return rt->Find("DMQCanvas/ImageSignal")->Get<platform::ui::Image>()->SpriteName(); }
  // Dereferenced unchecked, so the scene must be loaded before this or Audio() is called.
  DMQPing& Ping() { return *rt->FindComponent<DMQPing>(); }
  DMQAudioManager& Audio() { return *rt->FindComponent<DMQAudioManager>(); }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole number
  // loses none: 20.3 s gives 203.5, hence 203 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5), kFps); }
  // The answer is handled in the frame that follows, so each call also moves the clock on by 0.1
  // s.
  void Answer() {
    Socket().Deliver("ping");
    Frames(1, kFps);
  }
};

TEST_F(PingAndSwitchesTest, PingsGoOutEvery20sFromTheJoinReplyAndASecondReplyStartsNoSecondProbe) {
  Enter();
  EXPECT_EQ(Pings(), 1u) << "the one sent with the join request";
  Deliver("join_room", RoomState());
  EXPECT_EQ(Pings(), 2u);
  // 198 frames stop just short of the 20 s period, and the next 4 cross it.
  Seconds(19.8);
  EXPECT_EQ(Pings(), 2u);
  Seconds(0.4);
  EXPECT_EQ(Pings(), 3u);
  Answer();
  Deliver("join_room", RoomState());
  // From about 20.3 s this runs past 40 s, where the first probe's next ping is due.
  Seconds(19.9);
  EXPECT_EQ(Pings(), 4u) << "at 40 s, and nothing from the second reply";
  // Ends near 59 s, before the ping due at 60 s. A second probe started by the repeated reply at
  // about 20.3 s would have shown up in this stretch.
  Seconds(19);
  EXPECT_EQ(Pings(), 4u);
}

TEST_F(PingAndSwitchesTest, TheIconShowsGoodBelow400SlowBelow1000AndBadFrom1000) {
  // Frames of 1/64 s add up exactly, so the join reply lands at 2 s.
  constexpr double kFrame = 1.0 / 64;
  // The values sit on both sides of each limit and show that 0.4 s and 1.0 s themselves belong to
  // the worse icon.
  const struct {
    double roundTrip;
    const char* sprite;
  } cases[] = {{0.399, "dmq_signal_good"}, {0.4, "dmq_signal_slow"}, {0.999, "dmq_signal_slow"}, {1.0, "dmq_signal_bad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roundTrip);
    Restart();
    // Loaded directly, so that every frame from time zero has the length chosen here.
    rt->LoadScene(DMQScene::kSceneKey);
    while (rt->GetClock().RealTime() < 2.0 - kFrame) rt->Tick(kFrame);
    Socket().Deliver("join_room", RoomState());
    rt->Tick(kFrame);
    ASSERT_EQ(rt->GetClock().RealTime(), 2.0);
    ASSERT_TRUE(Game().hasSetUpTable);
    Socket().Deliver("ping");
    // One frame as long as the whole round trip, so the answer is handled exactly that long after
    // the ping sent at 2 s.
    rt->Tick(c.roundTrip);
    EXPECT_EQ(Signal(), c.sprite);
  }
}

TEST_F(PingAndSwitchesTest, APingAnswerBeforeTheProbeStartsIsIgnored) {
  Enter();
  Seconds(5);
  // The request's own ping is already out, but the probe starts with the join reply. Measured from
  // time zero, this answer would count as about 5 s and turn the icon bad.
  Answer();
  EXPECT_TRUE(Logged("ping answer before the probe started; ignored"));
  EXPECT_EQ(Ping().PingTime, 0) << "nothing was measured from time zero";
  Deliver("join_room", RoomState());
  Seconds(0.2);
  Answer();
  EXPECT_EQ(Signal(), "dmq_signal_good");
}

TEST_F(PingAndSwitchesTest, SilenceTurnsTheIconRedAfter1sAndAt60sClosesWithTheRetryPopupButNotAfterAKick) {
  for (const bool kicked : {false, true}) {
    SCOPED_TRACE(kicked ? "kicked" : "not kicked");
    Restart();
    Json room = RoomState();
    // The user is seated under the same uid that the kick names.
    room["players"].push_back(Player(kUserId, "me", 6));
    Join(room);
    Seconds(0.1);
    Answer();
    ASSERT_EQ(Signal(), "dmq_signal_good");
    if (kicked) Deliver("kick_player", {{"uid", kUserId}});
    // The ping at 20 s gets no answer.
    Seconds(20.3);
    EXPECT_EQ(Signal(), "dmq_signal_good");
    Seconds(1);
    EXPECT_EQ(Signal(), "dmq_signal_bad");
    // The 60 s run from the ping at 20 s, so the close is due at about 80 s. This stops just
    // before it, and the next 1.5 s cross it.
    Seconds(58);
    EXPECT_FALSE(Socket().Closed());
    EXPECT_FALSE(RetryShown());
    Seconds(1.5);
    EXPECT_TRUE(Socket().Closed());
    EXPECT_EQ(Socket().EmitsOf("client_disconnect").size(), 1u);
    EXPECT_EQ(RetryShown(), !kicked);
    EXPECT_EQ(GlobalVariable::goToLobbyGame, "DMQ");
    const size_t pings = Pings();
    // Longer than the 20 s period, so a probe still running would send at least one ping here.
    Seconds(25);
    EXPECT_EQ(Pings(), pings) << "nothing goes out on a closed connection";
    EXPECT_EQ(Signal(), "dmq_signal_bad");
  }
}

TEST_F(PingAndSwitchesTest, EnteringTheTableKeepsTheStoredSwitchesAndTheSoundsFollowThemAtOnce) {
  // Each table start used to store the scene's switches over the player's
  // and to play effects until the menu was touched.
  for (const char* key : {"fx", "music", "vibrate", "auto_play"}) prefs->SetInt(key, 0);
  // The fixture stores 1 for this key, so it has to be removed to test a missing one.
  prefs->DeleteKey("chat_sound");
  Enter();
  // The default of -1 tells a stored 0 from a missing key, so chat_sound passes only if entering
  // the table wrote it.
  for (const char* key : {"fx", "music", "vibrate", "chat_sound", "auto_play"})
    EXPECT_EQ(prefs->GetInt(key, -1), 0) << key << ": a missing key reads as off";
  EXPECT_TRUE(Audio().IsAudioDisabled());
  EXPECT_TRUE(Audio().IsChatSoundDisabled());
  Audio().PlayCheckClip();
  Audio().PlayChatClip();
  for (const platform::ui::AudioSource* s : Audio().audioSourceList) EXPECT_TRUE(s->Played().empty());

  // The opposite case: a player that stayed muted whatever was stored would pass the first half.
  Restart();
  for (const char* key : {"fx", "music", "vibrate", "chat_sound", "auto_play"}) prefs->SetInt(key, 1);
  Enter();
  EXPECT_FALSE(Audio().IsAudioDisabled());
  EXPECT_FALSE(Audio().IsChatSoundDisabled());
  EXPECT_EQ(prefs->GetInt("fx"), 1);
}

TEST_F(PingAndSwitchesTest, SwitchingEffectsOffInTheMenuStopsTheTurnWarningAndOnStopsNothing) {
  Join();
  Frames(300);  // the menu has shown its stored switches
  Audio().PlayTimerWarningClip();
  ASSERT_TRUE(Audio().timerAudioSource_->IsPlaying());
  ASSERT_TRUE(PressSwitch(0));
  EXPECT_TRUE(Audio().IsAudioDisabled());
  EXPECT_FALSE(Audio().timerAudioSource_->IsPlaying());
  Frames(30);
  ASSERT_TRUE(PressSwitch(0));
  EXPECT_FALSE(Audio().IsAudioDisabled());
  Audio().PlayTimerWarningClip();
  Frames(30);
  // A switch other than effects is pressed while the warning sounds, and the warning must go on.
  ASSERT_TRUE(PressSwitch(2));
  EXPECT_TRUE(Audio().timerAudioSource_->IsPlaying());

  // Auto play switched off while the server plays for the player.
  Game().isAutoPlay = true;
  Frames(30);
  // The fixture stored auto_play as 1, so this press turns it off.
  ASSERT_TRUE(PressSwitch(4));
  EXPECT_EQ(prefs->GetInt("auto_play"), 0);
  EXPECT_EQ(Socket().EmitsOf("set_autoplay").size(), 1u);
}

TEST_F(PingAndSwitchesTest, AutoPlayOffClosesTheChatAndEmoticonButtonsUpAndOnPutsThemBack) {
  Json room = RoomState();
  room["players"].push_back(Player(kUserId, "me", 6));
  Join(room);
  DMQUIManager& view = View();
  Frames(300);  // the menu has shown its stored switches
  ASSERT_TRUE(PressSwitch(4));
  Frames(120);
  // Exact equality holds because the move has ended on its target within these 120 frames.
  EXPECT_EQ(view.chatAndLogObj_->rect.position, view.chatMoveTargetPos);
  EXPECT_EQ(view.emoticonObj_->rect.position, view.emotMoveTargetPos);
  EXPECT_FALSE(view.autoplayObj_->ActiveSelf());
  ASSERT_TRUE(PressSwitch(4));
  Frames(120);
  EXPECT_EQ(view.chatAndLogObj_->rect.position, view.chatResetTargetPos);
  EXPECT_EQ(view.emoticonObj_->rect.position, view.emotResetTargetPos);
  EXPECT_FALSE(view.autoplayObj_->ActiveSelf()) << "the auto-play area is for a seated player only";

  // A screen's safe area lifts the bottom elements and the places they move to.
  const platform::ui::Vec2 chat = view.chatAndLogObj_->rect.position;
  const platform::ui::Vec2 target = view.emotMoveTargetPos;
  const platform::ui::Vec2 panel = view.commandPanel_->rect.position;
  // Positions and stored targets must shift by the same 30. If the targets stayed behind, the next
  // auto-play switch would move the buttons to places that ignore the safe area.
  view.AdjustSafeArea(30);
  EXPECT_EQ(view.chatAndLogObj_->rect.position, (platform::ui::Vec2{chat.x, chat.y - 30}));
  EXPECT_EQ(view.emotMoveTargetPos, (platform::ui::Vec2{target.x, target.y - 30}));
  EXPECT_EQ(view.commandPanel_->rect.position, (platform::ui::Vec2{panel.x, panel.y - 30}));
}

TEST_F(PingAndSwitchesTest, TheJackpotPanelFitsItsTotalAndItsBreakdownUnfoldsThenFoldsAfter3s) {
  Join();
  DMQUIManager& view = View();
  view.UpdateJackpotText(platform::Decimal::Parse("1234567.89").value());
  // The fraction is cut off, not rounded: .89 would otherwise give 1,234,568.
  EXPECT_EQ(view.jackpotQtyTxt_->text, "1,234,567");
  const float width = view.jackpotQtyTxt_->PreferredWidth() + 50;
  EXPECT_EQ(view.jackpotPanel_->rect.size, (platform::ui::Vec2{width, 60}));
  EXPECT_EQ(view.jackpotBg_->rect.size, (platform::ui::Vec2{width, 73}));

  // A failed ASSERT inside the lambda leaves only the lambda, and the test runs on.
  auto press = [this] { ASSERT_TRUE(rt->Press("DMQCanvas/DMQUIManager/jackpotPanel")); };
  const char* contents = "DMQCanvas/DMQUIManager/jackpotBreakdown/breakdownQtyTxt";
  press();
  Frames(6);
  EXPECT_FALSE(Shown(contents)) << "shown only once fully open";
  ASSERT_TRUE(RunUntil([&] { return Shown(contents); }, 1));
  EXPECT_EQ(view.jackpotBreakdown_->rect.size, DMQUIManager::kBreakdownOpenSize);
  EXPECT_TRUE(view.jackpotBreakdownShown);
  // At 60 frames a second this is about 2.8 s after opening. The next 20 frames bring it to about
  // 3.2 s, past the 3 s limit.
  Frames(170);
  EXPECT_TRUE(Shown(contents)) << "open for 3 s";
  Frames(20);
  EXPECT_FALSE(Shown(contents));
  // The contents go first and the box shrinks afterwards, so the closed size is checked only once
  // the animation flag clears.
  ASSERT_TRUE(RunUntil([&] { return !view.animatingJackpotBreakdown; }, 1));
  EXPECT_EQ(view.jackpotBreakdown_->rect.size, DMQUIManager::kBreakdownClosedSize);
  EXPECT_FALSE(view.jackpotBreakdownShown);

  press();
  ASSERT_TRUE(RunUntil([&] { return Shown(contents); }, 1));
  press();
  Frames();
  EXPECT_FALSE(Shown(contents)) << "a press while open folds it";
  // The fold has to finish here, so that the next press starts from a closed box.
  ASSERT_TRUE(RunUntil([&] { return !view.animatingJackpotBreakdown; }, 1));

  // A press while it unfolds lets it open all the way; the fold follows.
  press();
  Frames(6);
  press();
  float tallest = 0;
  // The limit of 2 s is shorter than the 3 s the breakdown stays open by itself, so a fold in time
  // comes from the second press.
  ASSERT_TRUE(RunUntil(
      [&] {
        // The greatest height is kept from frame to frame, since a box that turned back half way
        // would end at the same closed size.
        tallest = std::max(tallest, view.jackpotBreakdown_->rect.size.y);
        return tallest > 0 && view.jackpotBreakdown_->rect.size == DMQUIManager::kBreakdownClosedSize;
      },
      2));
  EXPECT_EQ(tallest, DMQUIManager::kBreakdownOpenSize.y);
}

TEST_F(PingAndSwitchesTest, TheButtonsTakeTheirCaptionsFromTheDictionary) {
  // Set before Enter, as the captions are checked right after the table starts, with no later
  // refresh.
  GlobalVariable::dictionaryLanguage["L_FOLD"] = "balik";
  GlobalVariable::dictionaryLanguage["L_AUTO_PLAY"] = "main Otomatis";
  Enter();
  // This caption is put in capitals, while the auto-play text below keeps the dictionary's own
  // spelling.
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/commandPanel/foldBtn/caption"), "BALIK");
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/autoCommandPanel/autoFoldBtn/caption"), "CHECK/FOLD");
  EXPECT_EQ(TextAt("DMQCanvas/DMQUIManager/autoPlayBtn/autoPlayTxt"), "main Otomatis");
}

}  // namespace
}  // namespace qiuqiu::test
