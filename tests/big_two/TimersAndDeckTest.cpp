// The countdown panel, the turn ring and the deck of card objects in a test
// table of their own, on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTPrepare.h"
#include "big_two/BGTTimeCircle.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace big_two {
namespace {

namespace ui = platform::ui;

// Runs the countdown, the turn ring and the card deck inside one small scene, stepping time by
// hand so that sounds, fills and colours can be checked at exact frames. SetUp registers and loads
// the scene, and its builder stores a raw pointer to each part in the fixture, so these are usable
// only after loading. The countdown and the ring share one audio manager, whose play records serve
// as evidence for ticks and warnings. The deck moves cards between its own parents and the hand.
class TimersAndDeckTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    prefs->SetInt("fx", 1);
    rt->RegisterScene("Timers", [this](platform::Scene& scene) {
      ui::Node& canvas = scene.AddObject("Canvas");
      audio = &BGTAudioManager::Create(scene);
      prepare = &scene.AddObject("Prepare").AddComponent<BGTPrepare>();
      prepare->ScriptAudio = audio;
      prepare->PrepareCanvas = &canvas.AddChild("PreparePanel");
      prepare->TimeCircle = &ui::AddImage(*prepare->PrepareCanvas, "TimeCircle");
      prepare->TextCountdown = &ui::AddText(*prepare->PrepareCanvas, "TextCountdown");
      ring = &ui::AddImage(canvas, "Ring");
      circle = &ring->GetNode().AddComponent<BGTTimeCircle>();
      circle->ScriptAudio = audio;
      circle->Image = ring;
      circle->LightParent = &ring->GetNode().AddChild("LightParent");
      // Reads the fixture's flag at the time of the call, so a test can change the answer between
      // rings without rebuilding the scene.
      circle->PlayableCard = [this] { return playable; };
      deck = &scene.AddObject("Deck").AddComponent<BGTDeck>();
      deck->Build(canvas.AddChild("Store"), canvas.AddChild("Queue"));
      hand = &canvas.AddChild("Hand");
    });
    rt->LoadScene("Timers");
    Frames();
  }
  // How often an effect played, over every effect source.
  int PlayedCount(const std::string& clip) const {
    int n = 0;
    for (const ui::AudioSource* source : audio->SFXAudioSource)
      for (const std::string& played : source->Played()) n += played == clip;
    return n;
  }

  BGTAudioManager* audio = nullptr;
  BGTPrepare* prepare = nullptr;
  ui::Image* ring = nullptr;
  BGTTimeCircle* circle = nullptr;
  BGTDeck* deck = nullptr;
  ui::Node* hand = nullptr;
  bool playable = false;
};

TEST_F(TimersAndDeckTest, TheCountdownShowsEachWholeSecondWithATickAndClosesBelowZero) {
  prepare->StartTimer(3.5f);
  std::vector<std::string> shown;
  std::vector<float> fills;
  // The text is sampled before each frame is stepped, and the loop ends once the panel closes. The
  // final "0" is set in the closing frame, so it never enters the list. The 300-frame bound, five
  // seconds, stops a panel that fails to close from hanging the test.
  for (int frame = 0; frame < 5 * 60 && prepare->PrepareCanvas->ActiveSelf(); ++frame) {
    if (shown.empty() || shown.back() != prepare->TextCountdown->text) shown.push_back(prepare->TextCountdown->text);
    fills.push_back(prepare->TimeCircle->fillAmount);
    Frames();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_EQ(PlayedCount("AudioCountdown"), 4);
  EXPECT_EQ(prepare->TextCountdown->text, "0") << "set without a tick";
  EXPECT_FALSE(prepare->PrepareCanvas->ActiveSelf());
  // The ring runs empty once a second: it starts at half and refills at each whole second.
  ASSERT_FALSE(fills.empty());
  EXPECT_FLOAT_EQ(fills.front(), 0.5f);
  int refills = 0;
  for (size_t i = 1; i < fills.size(); ++i) refills += fills[i] > fills[i - 1];
  // From 3.5 the fill jumps back up on passing 3, 2 and 1, which makes three rises; the initial
  // half is not one of them.
  EXPECT_EQ(refills, 3);
}

// Starting at zero still plays one tick, unlike a longer countdown, which reaches "0" silently.
TEST_F(TimersAndDeckTest, ACountdownOfNothingShowsZeroForOneFrame) {
  prepare->StartTimer(0);
  EXPECT_EQ(prepare->TextCountdown->text, "0");
  EXPECT_TRUE(prepare->PrepareCanvas->ActiveSelf());
  Frames();
  EXPECT_FALSE(prepare->PrepareCanvas->ActiveSelf());
  EXPECT_EQ(PlayedCount("AudioCountdown"), 1);
  // A new countdown replaces a running one; stopping hides it.
  prepare->StartTimer(9);
  prepare->StartTimer(2);
  EXPECT_EQ(prepare->TextCountdown->text, "2");
  prepare->StopTimer();
  // Two seconds are enough for either countdown, 9 or 2, to change the text if it were still
  // running, so an unchanged "2" shows that both have ended.
  Frames(120);
  EXPECT_EQ(prepare->TextCountdown->text, "2");
  EXPECT_FALSE(prepare->PrepareCanvas->ActiveSelf());
}

TEST_F(TimersAndDeckTest, TheLocalRingWarnsInItsLastFourSecondsAndShakesOnceWhenSomethingIsPlayable) {
  struct Case {
    const char* name;
    bool mySeat, playable;
    int vibrateSetting;
    int warnings, vibrations;
  };
  // Warnings depend on the seat alone, six for the local player. The shake needs the local seat, a
  // playable card and the setting together, so each later row takes away just one of the three.
  const Case cases[] = {
      {"playable, vibration on", true, true, 1, 6, 1},
      {"vibration off", true, true, 0, 6, 0},
      {"nothing playable", true, false, 1, 6, 0},
      {"another seat's ring", false, true, 1, 0, 0},
  };
  int warnedBefore = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs->SetInt("vibrate", c.vibrateSetting);
    playable = c.playable;
    const int shaken = device->VibrateCount();
    circle->NewCircle(15, c.mySeat);
    // Eleven of the fifteen seconds pass, leaving 4, so the fill is about 4/15 = 0.267. The next
    // run goes two frames beyond the end to let the ring switch itself off.
    Frames(11 * 60);
    EXPECT_EQ(PlayedCount("AudioTurnWarn"), warnedBefore) << "no warning before the last 4 s";
    EXPECT_NEAR(ring->fillAmount, 4.f / 15, 0.01);
    Frames(4 * 60 + 2);
    EXPECT_EQ(PlayedCount("AudioTurnWarn") - warnedBefore, c.warnings);
    EXPECT_EQ(device->VibrateCount() - shaken, c.vibrations);
    EXPECT_EQ(ring->fillAmount, 0) << "empty, and switched off";
    EXPECT_EQ(ring->color, BGTTimeCircle::kWhite);
    EXPECT_FALSE(circle->LightParent->ActiveSelf());
    warnedBefore = PlayedCount("AudioTurnWarn");
  }
}

// The first frame runs inside NewCircle, so the fill is already 0 on return while the light is
// still on; the next frame turns it off. The local seat is used because only that one could warn.
TEST_F(TimersAndDeckTest, ARingGivenNoTimeOrLessSwitchesItselfOffWithoutRepeatingWarnings) {
  for (const float time : {0.f, -2.5f}) {
    SCOPED_TRACE(time);
    const int warned = PlayedCount("AudioTurnWarn");
    circle->NewCircle(time, true);
    EXPECT_EQ(ring->fillAmount, 0) << "empty after its first frame";
    EXPECT_TRUE(circle->LightParent->ActiveSelf());
    Frames();
    EXPECT_FALSE(circle->LightParent->ActiveSelf()) << "off on the next";
    Frames(5 * 60);
    EXPECT_EQ(PlayedCount("AudioTurnWarn"), warned);
  }
}

TEST_F(TimersAndDeckTest, TheRingTurnsFromGreenThroughYellowToRed) {
  const auto near = [](ui::Color got, ui::Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5);
    EXPECT_NEAR(got.g, want.g, 1e-5);
    EXPECT_NEAR(got.b, want.b, 1e-5);
    EXPECT_NEAR(got.a, want.a, 1e-5);
  };
  // A colour outside the green-to-red range, so getting it back at exactly 0.5 proves that ColorAt
  // hands its input through there instead of computing a colour.
  const ui::Color before{0.1f, 0.2f, 0.3f, 1};
  near(BGTTimeCircle::ColorAt(1, before), BGTTimeCircle::kGreen);
  near(BGTTimeCircle::ColorAt(0.75f, before), {0.5f, 0.96078431f, 0.0078431375f, 1});
  near(BGTTimeCircle::ColorAt(0.5f, before), before);
  near(BGTTimeCircle::ColorAt(0.3f, before), {1, 0.18431373f, 0.003137255f, 1});
  near(BGTTimeCircle::ColorAt(0.1f, before), BGTTimeCircle::kRed);
}

TEST_F(TimersAndDeckTest, TheFaceDownPoolGrowsByTenAndFaceCardsMoveAsOneObjectEach) {
  ui::Node& queue = *deck->QueueDeckParent;
  std::vector<ui::Node*> taken;
  for (int i = 0; i < 10; ++i) taken.push_back(deck->InstantiateOtherCard(hand));
  EXPECT_EQ(queue.ChildCount(), 1u) << "ten made, all out, the model stays";
  ui::Node* eleventh = deck->InstantiateOtherCard(hand);
  ASSERT_TRUE(eleventh);
  EXPECT_EQ(queue.ChildCount(), 1u + 9u) << "ten more made, one of them out";
  EXPECT_EQ(hand->ChildCount(), 11u);
  EXPECT_EQ(eleventh->rect.position, (ui::Vec2{0, 0}));
  for (ui::Node* card : taken) deck->DestroyOtherCard(card);
  EXPECT_EQ(hand->ChildCount(), 1u);
  // The nine left from the second batch plus the ten returned make 19; the model stays in the
  // queue's node but is not counted here. The eleventh card is still in the hand.
  EXPECT_EQ(deck->QueueDecks.size(), 19u);

  // A face card is one object: shown in the hand, then back in the store.
  ui::Node* queen = deck->InstantiateCard(49, hand, 0);
  ASSERT_EQ(queen, deck->Decks[49]);
  // The hand still holds the eleventh face-down card, so index 0 shows that the requested position
  // was honoured, not merely that the queen was added.
  EXPECT_EQ(hand->Child(0), queen);
  EXPECT_TRUE(queen->ActiveSelf());
  deck->ThisMyCard(49);
  EXPECT_EQ(queen->rect.size, BGTDeck::kSizeBig);
  int cleared = 0;
  // Records the card id handed to the callback, which shows that putting a face card away also
  // reports it for regrouping.
  deck->ResetGroup = [&cleared](int card) { cleared = card; };
  deck->DestroyCard(49, nullptr);
  EXPECT_EQ(queen->Parent(), deck->DeckParent);
  EXPECT_FALSE(queen->ActiveSelf());
  EXPECT_EQ(cleared, 49);

  // Not a face card: the object given goes, or nothing happens.
  ui::Node& stray = hand->AddChild("stray");
  // The token expires with the node, so destruction can be checked without touching a dangling
  // pointer. A frame is stepped before the check.
  const auto life = stray.LifeToken();
  deck->DestroyCard(0, &stray);
  Frames();
  EXPECT_TRUE(life.expired());
  deck->DestroyCard(53, nullptr);
  deck->ThisOtherCard(60);
  EXPECT_TRUE(Logged("ThisMyCard: This card is not valid 60"));
}

}  // namespace
}  // namespace big_two
