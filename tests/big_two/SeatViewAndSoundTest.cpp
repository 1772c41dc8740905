// The seat views, the sound, the captions and the two small effects in a
// test table of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTSimpleAnimator.h"
#include "big_two/BGTSimpleEffect.h"
#include "big_two/BGTTranslate.h"
#include "foundation/GlobalVariable.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace big_two {
namespace {

namespace ui = platform::ui;

// Fixture with a small scene of its own: two seat views, the sound manager, the captions and the
// two effects, without a controller or a server. The scene builder fills the pointers while the
// scene loads, so the tests call the components directly and read what they show.
class SeatViewAndSoundTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Ten units a character, whatever the font.
    ui::Text::SetMeasurer([](std::string_view text, float) { return 10.0f * static_cast<float>(text.size()); });
    // The switches are on before the scene loads, so a test that needs one off sets it to 0
    // itself.
    for (const char* key : {"music", "fx", "chat_sound"}) prefs->SetInt(key, 1);
    // This body runs when the scene is loaded, not here; until then the member pointers are null
    // and the list of seats is empty.
    rt->RegisterScene("SeatTable", [this](platform::Scene& scene) {
      ui::Node& canvas = scene.AddObject("Canvas");
      for (int i = 0; i < 2; ++i) {
        seats.push_back(&BGTPlayerTemplate::Create(canvas, "Player" + std::to_string(i)));
        seats.back()->SeatId = i;
      }
      audio = &BGTAudioManager::Create(scene);
      translate = &scene.AddObject("Captions").AddComponent<BGTTranslate>();
      animator = &ui::AddImage(canvas, "Boom").GetNode().AddComponent<BGTSimpleAnimator>();
      pulse = &ui::AddImage(canvas, "Smack").GetNode().AddComponent<BGTSimpleEffect>();
    });
    rt->LoadScene("SeatTable");
    Frames();
  }
  void TearDown() override {
    // The measurer is static and would outlive this test, so it is cleared to keep the ten unit
    // width out of others.
    ui::Text::SetMeasurer({});
    TestWorld::TearDown();
  }
  // Reads the node's own flag, whatever its parents show; a null node counts as hidden.
  static bool ShownSelf(const ui::Node* node) { return node && node->ActiveSelf(); }

  std::vector<BGTPlayerTemplate*> seats;
  BGTAudioManager* audio = nullptr;
  BGTTranslate* translate = nullptr;
  BGTSimpleAnimator* animator = nullptr;
  BGTSimpleEffect* pulse = nullptr;
};

// At ten units a letter the own name keeps 16 letters (160) and the other 14 (140): the letter
// that would reach the limit is dropped already. The two dots come on top of that.
TEST_F(SeatViewAndSoundTest, ASeatShowsItsPlayerAsPlainTextWithItsMoneyExact) {
  BGTPlayerTemplate& own = *seats[0];
  BGTPlayerTemplate& other = *seats[1];
  own.SetData(true, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", platform::Decimal(16777217), 13);
  other.SetData(false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", platform::Decimal::FromText("999.5"), 0);
  // Cut where a character passes the width: 170 for the own seat, 150 else.
  EXPECT_EQ(own.TextName->text, "ABCDEFGHIJKLMNOP..");
  EXPECT_EQ(other.TextName->text, "ABCDEFGHIJKLMN..");
  // 16777217 is one more than a 32-bit float can hold exactly; the view shortens it to millions
  // with two decimals, 16.777217 becoming 16.78.
  EXPECT_EQ(own.TextBalance->text, "16.78 M");
  EXPECT_EQ(other.TextBalance->text, "999.5");
  EXPECT_TRUE(ShownSelf(own.ObjectGroup));
  // A seated player without cards is dimmed.
  EXPECT_FALSE(ShownSelf(&own.AvatarFilter->GetNode()));
  EXPECT_TRUE(ShownSelf(&other.AvatarFilter->GetNode()));
  // Markup in a name is not interpreted: its characters count towards the width like others, so
  // the 14 kept are the tag's 11 and "Rin".
  other.SetData(false, "<color=red>Rina</color>", 0, 5);
  EXPECT_EQ(other.TextName->text, std::string("<color=red>Rina</color>").substr(0, 14) + "..");

  other.Reset();
  EXPECT_FALSE(ShownSelf(other.ObjectGroup));
  EXPECT_EQ(other.TextName->text, "");
  EXPECT_EQ(other.TextBalance->text, "0");

  // The waiting mark and the balance exclude each other: false shows the mark, true the balance.
  own.SetStatus(false);
  EXPECT_TRUE(ShownSelf(own.ObjectWait));
  EXPECT_FALSE(ShownSelf(own.ObjectBalance));
  own.SetStatus(true);
  EXPECT_FALSE(ShownSelf(own.ObjectWait));
  EXPECT_TRUE(ShownSelf(own.ObjectBalance));
  own.SetCard(7);
  EXPECT_EQ(own.TextCardCount->text, "7");
  own.Pass(true);
  EXPECT_TRUE(ShownSelf(own.ObjectPass));
}

// Backs and count need a card count above zero, and stay hidden when the seat is the own one and
// the player is seated. All cases run on the same view, so a call must also undo what the one
// before it showed.
TEST_F(SeatViewAndSoundTest, TheCardBacksShowForEverySeatButTheOwnWhileSeated) {
  struct Case {
    bool isme, seated;
    int card;
    bool shown;
  };
  for (const Case& c : {Case{true, true, 13, false}, Case{true, false, 13, true}, Case{false, true, 13, true},
                        Case{false, false, 0, false}, Case{false, true, -1, false}}) {
    SCOPED_TRACE(std::to_string(c.isme) + std::to_string(c.seated) + std::to_string(c.card));
    seats[1]->OperateHand(c.isme, c.seated, c.card);
    EXPECT_EQ(ShownSelf(seats[1]->Hand), c.shown);
    EXPECT_EQ(ShownSelf(seats[1]->ObjectCardCount), c.shown);
  }
}

TEST_F(SeatViewAndSoundTest, PlayedCardsAreTintedAndTheAvatarTapNamesItsSeat) {
  // The card is put straight under the play field, where the tint has to find it.
  ui::Image& card = ui::AddImage(*seats[1]->PlayField, "card0", "QS");
  seats[1]->SetColorCard({0.6f, 0.6f, 0.6f, 1});
  EXPECT_EQ(card.color, (ui::Color{0.6f, 0.6f, 0.6f, 1}));
  seats[1]->Avatar->SetActive(true);
  // The press lands although no action is set yet, so the view has to cope with an empty callback.
  ASSERT_TRUE(rt->Press("Canvas/Player1/Avatar")) << "an unset action does nothing";
  int tapped = -1;
  seats[1]->onClickAvatar = [&](int seat) { tapped = seat; };
  ASSERT_TRUE(rt->Press("Canvas/Player1/Avatar"));
  // The callback is given the view's SeatId, which the scene builder set to 1 for this seat.
  EXPECT_EQ(tapped, 1);
}

TEST_F(SeatViewAndSoundTest, TheMusicLoopsAndEffectsFollowTheirSwitch) {
  prefs->SetInt("fx", 0);
  // The effects switch is turned off before this call, while the music switch stays on; the music
  // must start regardless.
  audio->LoadAwake();
  ASSERT_EQ(audio->BGMAudioSource.size(), 1u);
  EXPECT_TRUE(audio->BGMAudioSource[0]->loop);
  EXPECT_TRUE(audio->BGMAudioSource[0]->IsPlaying());
  EXPECT_EQ(audio->BGMAudioSource[0]->clip, "AudioBGM");
  EXPECT_FLOAT_EQ(audio->BGMAudioSource[0]->volume, 0.2f);
  // Effects off: the deal sound plays silent.
  audio->PlayDealCard();
  ASSERT_EQ(audio->SFXAudioSource.size(), 1u);
  EXPECT_FLOAT_EQ(audio->SFXAudioSource[0]->volume, 0);
  // Switched on, the next effect is heard without a restart.
  prefs->SetInt("fx", 1);
  audio->VolumeUpdate(4);
  EXPECT_FLOAT_EQ(audio->SFXAudioSource[0]->volume, 0) << "type 4 changes nothing";
  audio->VolumeUpdate(2);
  audio->PlayPass();
  // The silent deal sound still occupies its source, so the pass sound right after it gets a
  // second one.
  ASSERT_EQ(audio->SFXAudioSource.size(), 2u);
  EXPECT_FLOAT_EQ(audio->SFXAudioSource[1]->volume, 0.3f);
  EXPECT_EQ(audio->SFXAudioSource[1]->Played(), std::vector<std::string>{"AudioPass"});
  // The chat sound has its own switch and sources.
  prefs->SetInt("chat_sound", 0);
  // No volume update is called after the switch changed, so the chat switch has to take effect
  // when the sound is played.
  audio->PlayChat();
  ASSERT_EQ(audio->ChatAudioSource.size(), 1u);
  EXPECT_FLOAT_EQ(audio->ChatAudioSource[0]->volume, 0);
  audio->PlaySFX("");
  EXPECT_EQ(audio->SFXAudioSource.size(), 2u) << "no clip, no sound";
}

// Three sounds with no frame between them cannot share a source. After the pause the first idle
// source is taken again: the deal sound gets source 0 and the play sound source 1, and the list
// stays at three.
TEST_F(SeatViewAndSoundTest, EffectsAtOnceEachGetASourceAndIdleSourcesAreReused) {
  for (int i = 0; i < 3; ++i) audio->PlayDealCard();
  EXPECT_EQ(audio->SFXAudioSource.size(), 3u);
  // Once they have ended the list stays at the most that played together.
  Frames(90);
  audio->PlayDealCard();
  audio->PlayPlayCard();
  EXPECT_EQ(audio->SFXAudioSource.size(), 3u);
  EXPECT_EQ(audio->SFXAudioSource[1]->clip, "AudioPlay");
}

// Pass captions turn to upper case, the group caption keeps only its first letter large, and the
// two without a dictionary entry get their built-in text. The null in the pass list must be
// skipped without losing the caption behind it.
TEST_F(SeatViewAndSoundTest, CaptionsTakeTheDictionaryInTheirCaseAndMissingOnesTheirDefault) {
  foundation::GlobalVariable::dictionaryLanguage["L_PASS"] = "lewat";
  foundation::GlobalVariable::dictionaryLanguage["L_GROUP"] = "gRUP kartu";
  ui::Node& bar = rt->CurrentScene().AddObject("Bar");
  ui::Text& pass1 = ui::AddText(bar, "pass1");
  ui::Text& pass2 = ui::AddText(bar, "pass2");
  ui::Text& group = ui::AddText(bar, "group");
  ui::Text& autoPlay = ui::AddText(bar, "auto");
  ui::Text& notifPass = ui::AddText(bar, "notifPass");
  translate->Pass = {&pass1, nullptr, &pass2};
  translate->Group = &group;
  translate->Auto = &autoPlay;
  translate->NotifPass = &notifPass;
  translate->AssignTranslate();
  EXPECT_EQ(pass1.text, "LEWAT");
  EXPECT_EQ(pass2.text, "LEWAT");
  EXPECT_EQ(group.text, "Grup kartu");
  EXPECT_EQ(autoPlay.text, "Main Otomatis");
  EXPECT_EQ(notifPass.text, "Tidak ada kartu yang dimainkan, akan otomatis lewat");
}

TEST_F(SeatViewAndSoundTest, TheClipShowsEachPictureForItsTimeOnceAndHides) {
  animator->Clip = {ui::NamedSprite("boom0"), ui::NamedSprite("boom1"), ui::NamedSprite("boom2")};
  ui::Image& image = *animator->thisImage;
  EXPECT_FALSE(image.enabled) << "hidden until it plays";
  // The first two values are the place, the third a delay in seconds: the first picture is set at
  // once but stays hidden until 0.2 s have passed.
  animator->StartAnimate(100, 50, 0.2f);
  EXPECT_EQ(animator->GetNode().WorldPosition().x, 100);
  EXPECT_EQ(image.SpriteName(), "boom0");
  EXPECT_FALSE(image.enabled);
  struct At {
    double seconds;
    bool shown;
    const char* picture;
  };
  double now = 0;
  // From 0.45 s on the samples are half a second apart, and each finds the next picture. After the
  // last one the image hides and goes back to the first.
  for (const At& at : {At{0.1, false, "boom0"}, At{0.45, true, "boom0"}, At{0.95, true, "boom1"},
                       At{1.45, true, "boom2"}, At{1.95, false, "boom0"}}) {
    SCOPED_TRACE(at.seconds);
    // Steps at 20 frames a second by the difference to the last sample, for example (0.45 - 0.1) *
    // 20 = 7 frames. The added half rounds, since the difference may fall just below a whole
    // number.
    Frames(static_cast<int>((at.seconds - now) * 20 + 0.5), 20);
    now = at.seconds;
    EXPECT_EQ(image.enabled, at.shown);
    EXPECT_EQ(image.SpriteName(), at.picture);
  }
}

TEST_F(SeatViewAndSoundTest, ThePulseGrowsShrinksAndHidesAndStopsWhenSwitchedOff) {
  ui::Node& node = pulse->GetNode();
  pulse->StartAnimate(0, 0, 0);
  struct At {
    double seconds;
    float scale;
    bool shown;
  };
  double now = 0;
  // The scale rises to 1.4, is back at 1.0 by 0.6 s, and the image stays shown at that size for a
  // while before it hides.
  for (const At& at : {At{0.1, 1.3f, true}, At{0.2, 1.4f, true}, At{0.35, 1.2f, true}, At{0.6, 1.0f, true},
                       At{1.3, 1.0f, false}}) {
    SCOPED_TRACE(at.seconds);
    Frames(static_cast<int>((at.seconds - now) * 20 + 0.5), 20);
    now = at.seconds;
    EXPECT_NEAR(node.rect.scale.x, at.scale, 1e-4);
    EXPECT_EQ(pulse->thisImage->enabled, at.shown);
  }
  // Switched off while it plays, it ends at its next frame.
  pulse->StartAnimate(0, 0, 0);
  Frames(2, 20);
  // A tenth of a second in, the pulse is still growing, so a run that went on would change the
  // scale within the next four frames.
  pulse->thisImage->enabled = false;
  const float scale = node.rect.scale.x;
  Frames(4, 20);
  EXPECT_EQ(node.rect.scale.x, scale);
}

}  // namespace
}  // namespace big_two
