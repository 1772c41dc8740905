/*
 * Checks the four games' sub-lobbies against one shared panel class whose variants differ in
 * button names, pictures and a few behaviours. Tests mostly open a panel by calling onSceneActive
 * on it, then press its buttons and look at the history, the socket's emits and the scene. The
 * room-finder's option tables are checked on their own, without a scene. Opening and hiding panels
 * also drives the model animation, which must never run twice for one panel, and leaving the lobby
 * must release the art the panels show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "lobby/LayoutChecks.h"
#include "foundation/LoadingManagerLobby.h"
#include "lobby/GlobalFindRoom.h"
#include "support/TableListPlaceholder.h"
#include "lobby/ZarnUILobbyGame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {
namespace ui = platform::ui;

TEST(GlobalFindRoom, EachOptionCallsItsCallbackOnceWithItsTablesValue) {
  using Choose = void (*)(int, const std::function<void(int)>&);
  struct Case {
    const char* what;
    Choose choose;
    int input;
    int expected;
  };
  // Inputs 0 and 1 pick the two named options; other numbers, negative ones included, fall to
  // "all", whose value is 2. Poker's 1 therefore gives 9 players, while speed 5 and speed -1 both
  // give 2.
  const Case cases[] = {
      {"speed normal", &GlobalFindRoom::ChoosedSpeed, 0, 0},    {"speed fast", &GlobalFindRoom::ChoosedSpeed, 1, 1},
      {"speed other", &GlobalFindRoom::ChoosedSpeed, 5, 2},     {"speed negative", &GlobalFindRoom::ChoosedSpeed, -1, 2},
      {"poker five", &GlobalFindRoom::ChoosedTPKPlayer, 0, 5},  {"poker nine", &GlobalFindRoom::ChoosedTPKPlayer, 1, 9},
      {"poker all", &GlobalFindRoom::ChoosedTPKPlayer, 2, 2},   {"qiuqiu four", &GlobalFindRoom::ChoosedDMQPlayer, 0, 4},
      {"qiuqiu seven", &GlobalFindRoom::ChoosedDMQPlayer, 1, 7}, {"qiuqiu all", &GlobalFindRoom::ChoosedDMQPlayer, 3, 2},
      {"big two three", &GlobalFindRoom::ChoosedBGTPlayer, 0, 3}, {"big two four", &GlobalFindRoom::ChoosedBGTPlayer, 1, 4},
      {"big two other", &GlobalFindRoom::ChoosedBGTPlayer, 7, 2},
  };
  for (const Case& c : cases) {
    // Collecting the values in a list also catches a callback that runs twice or not at all, which
    // a single variable would hide.
    std::vector<int> got;
    c.choose(c.input, [&](int v) { got.push_back(v); });
    EXPECT_EQ(got, std::vector<int>{c.expected}) << c.what;
  }
  EXPECT_EQ(GlobalFindRoom::Value(GlobalFindRoom::TPKPlayer, "All"), 2);
  EXPECT_EQ(GlobalFindRoom::Difficult.front(), (std::pair<std::string, std::string>{"All", "All"}));
}

// Starts each test in the lobby with a signed-in player, the state in which the sub-lobby panels
// exist and know the chip balance.
class ZarnUILobbyGameTest : public LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    // Signing in comes before entering, since the lobby reads the player's data as it starts.
    SignedIn();
    EnterLobby();
  }
  ZarnUILobbyGame& Sub(const std::string& code) { return Panel<ZarnUILobbyGame>(LobbyScene::SubLobbyName(code)); }
  // The panel node's name differs by game and is read from the variant, so paths stay right when a
  // variant is renamed.
  std::string PanelPath(const std::string& code) {
    return LobbyScene::SubLobbyName(code) + "/" + Sub(code).variant.panelName;
  }
};

// Walks each panel through its exits in turn, coming back after each one. The two games with a
// separate play-now button also have a btnMainSekarang whose effect differs: DMQ enters the game
// scene and DMS does nothing.
TEST_F(ZarnUILobbyGameTest, EachSubLobbyLeadsToItsListItsCarouselPlayNowAndBack) {
  struct Case {
    const char* code;
    const char* playNow;
    // What btnMainSekarang does besides: "" when it is the play-now button.
    const char* mainButton;
  };
  const Case cases[] = {{"TPK", "btnMainSekarang", ""},
                        {"DMQ", "btnRequestMainSekarang", "enters"},
                        {"DMS", "btnRequestMainSekarang", "nothing"},
                        {"BGT", "btnMainSekarang", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string code = c.code;
    const std::string path = PanelPath(code);
    Sub(code).onSceneActive();
    EXPECT_TRUE(Shown(path));
    EXPECT_EQ(ZarnHelperFunction::getLastScene(), LobbyScene::SubLobbyName(code));
    const ui::Node* chip = rt->Find(path + "/chipHolder/txtChip");
    EXPECT_EQ(chip->Get<ui::Text>()->text, "25 K");
    // The plate is sized from the text: "25 K" has 4 characters at 13 each, so the text is 52 + 30
    // = 82 wide and the holder around it 52 + 130 = 182.
    EXPECT_EQ(chip->rect.size.x, 13 * 4 + 30);
    EXPECT_EQ(chip->Parent()->rect.size.x, 13 * 4 + 130);

    Press(path + "/btnPilihMeja");
    EXPECT_FALSE(Shown(path));
    EXPECT_TRUE(Panel<SelectTableBrowserPlaceholder>(LobbyScene::SelectTableName(code)).Shown());
    // Taking the list off the history and calling onFromBackScene stands in for the back button of
    // the placeholder list, and shows the panel again for the next press.
    ZarnHelperFunction::removeLastScene();
    Sub(code).onFromBackScene();
    auto* spinner = rt->FindComponent<foundation::LoadingManagerLobby>()->LoadingDataTable;
    // Moved off centre on purpose, so that the zero checked below can only come from the button's
    // handler.
    spinner->rect.position = {0, -165};
    Press(path + "/btnCariMeja");
    EXPECT_FALSE(Shown(path));
    EXPECT_TRUE(Panel<FindRoomCarouselPlaceholder>(LobbyScene::FindRoomName(code)).Shown());
    EXPECT_EQ(spinner->rect.position.y, 0);
    ZarnHelperFunction::removeLastScene();
    Sub(code).onFromBackScene();

    Press(path + "/btnLobby");
    EXPECT_FALSE(Shown(path));
    EXPECT_EQ(ZarnHelperFunction::lastSceneList, std::vector<std::string>{"LobbyCanvas"});

    Sub(code).onSceneActive();
    Press(path + "/" + c.playNow);
    ASSERT_NE(Latest()->LastEmit("quick_play"), nullptr);
    EXPECT_EQ(Latest()->LastEmit("quick_play")->text, R"({"chip":"25000","gameCode":")" + code + R"("})");
    EXPECT_TRUE(Shown("LoadingCanvas/LoadingScene"));
    if (*c.mainButton) {
      // Remembering the count shows that this second button sends no further quick_play, whether
      // it enters the game or not.
      const size_t sent = Latest()->EmitsOf("quick_play").size();
      Press(path + "/btnMainSekarang");
      Frames(2);
      EXPECT_EQ(Latest()->EmitsOf("quick_play").size(), sent);
      EXPECT_EQ(InScene(code), std::string(c.mainButton) == "enters");
    }
    // Play-now leaves the loading overlay up and DMQ has changed the scene, so the next game needs
    // a new world.
    RestartWorld();
    SignedIn();
    EnterLobby();
  }
}

// The strip at the top left reads as one: the avatar, the chip plate and,
// just after it on its line, the button that adds chips.
TEST_F(ZarnUILobbyGameTest, EachSubLobbysAddChipButtonStandsJustAfterItsChipPlate) {
  using namespace layout_test;
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    SCOPED_TRACE(code);
    Sub(code).onSceneActive();
    Frames(1);
    const std::string path = PanelPath(code);
    const ui::Rect plate = Box(*rt->Find(path + "/chipHolder"));
    const ui::Node& add = *rt->Find(path + "/TopLeftProfile/btnAddChip");
    // Distance from the plate's right edge to the button's left edge. A negative gap would mean
    // that they overlap; more than 24 would make them look unrelated.
    const float gap = Box(add).x - (plate.x + plate.width);
    EXPECT_GE(gap, 0) << Describe(Box(add)) << " after " << Describe(plate);
    EXPECT_LE(gap, 24) << Describe(Box(add)) << " after " << Describe(plate);
    EXPECT_NEAR(Middle(Box(add)).y, Middle(plate).y, 2);
    EXPECT_TRUE(TakesPress(*rt, add));
    // The panel is hidden again so that it cannot cover the next one and take its press.
    Sub(code).GetNode().SetActive(false);
  }
}

TEST_F(ZarnUILobbyGameTest, AnOpenMainPanelLocksTheWaysOnUntilItsFlagClears) {
  // Panels look at this flag frame by frame, which is why a frame has to run after each change
  // before the buttons are read.
  ZarnHelperFunction::buttonClicked = true;
  Frames(1);
  for (const char* code : foundation::kGameCodes) {
    const auto& l = Sub(code).layout;
    EXPECT_FALSE(l.btnPilihMeja->interactable) << code;
    EXPECT_FALSE(l.btnCariMeja->interactable) << code;
    EXPECT_FALSE(l.btnMainSekarang->interactable) << code;
    // Where play-now is a button of its own it stays usable under the lock; where it is
    // btnMainSekarang itself, it is locked with the rest.
    EXPECT_TRUE(l.btnPlayNow == l.btnMainSekarang || l.btnPlayNow->interactable) << code;
  }
  ZarnHelperFunction::buttonClicked = false;
  Frames(1);
  for (const char* code : foundation::kGameCodes) {
    EXPECT_TRUE(Sub(code).layout.btnPilihMeja->interactable) << code;
    EXPECT_TRUE(Sub(code).layout.btnMainSekarang->interactable) << code;
  }
}

TEST_F(ZarnUILobbyGameTest, TheModelLoopsItsFramesAndOneAnimationRunsHoweverOftenThePanelOpens) {
  auto& sub = Sub("TPK");
  // Twelve numbered frames replace the real art, so that the sprite name tells which step the
  // animation has reached.
  sub.setGirlSpriteSheet.clear();
  for (int i = 0; i < 12; ++i)
    sub.setGirlSpriteSheet.push_back(std::make_shared<ui::Sprite>(ui::Sprite{"girl" + std::to_string(i), 0, 0, {}}));
  sub.TimePerFrame = 0.1f;
  auto frame = [&] { return sub.layout.spriteSheet->SpriteName(); };
  sub.onSceneActive();
  rt->RunFor(0.05);
  // Opened again 0.05 s after the first time. The history must gain no second entry, and the
  // animation must start over in place of the first.
  sub.onSceneActive();
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, (std::vector<std::string>{"LobbyCanvas", "LobbyTPKScript"}));
  EXPECT_EQ(frame(), "girl0");
  // The first animation, were it still running, would have stepped on by now.
  rt->RunFor(0.07);
  // 0.12 s have passed since the first opening and 0.07 s since the second. Only a surviving first
  // animation would already show girl1.
  EXPECT_EQ(frame(), "girl0");
  // Then a frame every 0.1 s, sampled halfway through each.
  rt->RunFor(0.05);
  // This sample is taken 0.17 s after the start, 0.12 s after the reopening, which puts it between
  // the first step and the second.
  std::vector<std::string> seen = {frame()};
  for (int i = 0; i < 12; ++i) {
    rt->RunFor(0.1);
    seen.push_back(frame());
  }
  EXPECT_EQ(seen.front(), "girl1");
  // Each further sample is one frame later: number 10 is the last picture, girl11, and number 11
  // has wrapped round to girl0.
  EXPECT_EQ(seen[10], "girl11");
  EXPECT_EQ(seen[11], "girl0");

  // The back key hides the panel; the poker model goes on, the Big Two one stops.
  BackKey();
  EXPECT_FALSE(sub.Shown());
  EXPECT_TRUE(sub.ModelRunning());
  auto& bgt = Sub("BGT");
  // Both panels use the same frames, so a difference after the back key comes from the variant and
  // not from the art.
  bgt.setGirlSpriteSheet = sub.setGirlSpriteSheet;
  bgt.onSceneActive();
  EXPECT_TRUE(bgt.ModelRunning());
  BackKey();
  EXPECT_FALSE(bgt.Shown());
  EXPECT_FALSE(bgt.ModelRunning());
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, std::vector<std::string>{"LobbyCanvas"});

  // Clearing the frames ends the animation at its next frame.
  sub.setGirlSpriteSheet.clear();
  // Two frame times are enough for the loop to wake, find no pictures and end, without stepping
  // into the emptied list.
  rt->RunFor(0.2);
  EXPECT_FALSE(sub.ModelRunning());
}

// The scene gives each sub-lobby its art loader and its model's frames: the
// pictures in the stored language, a model that animates, and art that is
// dropped when the lobby is left.
TEST_F(ZarnUILobbyGameTest, EachSubLobbyShowsItsArtAndItsModelAndDropsTheArtWithTheLobby) {
  struct Case {
    const char* code;
    const char* language;
    const char* icon;
    const char* logo;
    const char* tournament;
  };
  // Logo and tournament names do not follow one pattern across the games, so they are written out
  // here; the remaining names are built from code and language.
  const Case cases[] = {
      {"TPK", "ID_id", "iconTPK", "TPK_lobby_img_logo", "TPK_lobby_btn_turnamen_ID_id"},
      {"DMQ", "US_en", "iconDMQ", "DMQ_lobby_img_logo", "DMQ_lobby_btn_pilih_turnamen_US_en"},
      {"DMS", "US_en", "iconDMS", "DMS_lobby_img_logo", "DMS_lobby_btn_pilih_turnamen_US_en"},
      {"BGT", "ID_id", "iconBigTwo", "BGT_lobby_logo_bigtwo", "BGT_lobby_btn_pilih_tournament_ID_id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RestartWorld();
    // The language is stored after the restart and before the lobby is entered, because the
    // pictures are already in place once EnterLobby returns.
    prefs->SetString(SettingKeys::lang_code, c.language);
    SignedIn();
    EnterLobby();
    const std::string code = c.code;
    const std::string language = c.language;
    const std::string path = PanelPath(code) + "/";
    auto picture = [&](const std::string& node) { return rt->Find(path + node)->Get<ui::Image>()->SpriteName(); };
    // The panel has not been opened yet: its art is loaded with the lobby, not on first showing.
    EXPECT_EQ(picture("background"), code + "_lobby_background");
    EXPECT_EQ(picture(c.icon), c.logo);
    // The play-now picture, with its caption, is on the button that plays now.
    EXPECT_EQ(picture(code == "DMQ" || code == "DMS" ? "btnRequestMainSekarang" : "btnMainSekarang"),
              code + "_lobby_btn_main_sekarang_" + language);
    EXPECT_EQ(picture("btnPilihMeja"), code + "_lobby_btn_pilih_meja_" + language);
    EXPECT_EQ(picture("btnCariMeja"), code + "_lobby_btn_cari_meja_" + language);
    EXPECT_EQ(picture("btnTournament"), c.tournament);
    EXPECT_EQ(picture("btnSeason"), code + "_lobby_btn_lihat_season_" + language);

    auto& sub = Sub(code);
    sub.onSceneActive();
    EXPECT_EQ(picture("spriteSheet"), code + "_lobby_model_0");
    // 0.15 s lies between the first step and the second, so the second picture is expected.
    rt->RunFor(0.15);
    EXPECT_EQ(picture("spriteSheet"), code + "_lobby_model_1");
    EXPECT_TRUE(sub.ModelRunning());

    // The loader is remembered now because the panel's own pointer to it is cleared below, while
    // the loader's fields still have to be inspected.
    InstantiateLobbyArt* art = sub.instantiateAsset;
    ASSERT_NE(art, nullptr);
    ASSERT_NE(art->background, nullptr);
    // What leaving the lobby runs before the scene goes.
    Panels().ClearReference();
    EXPECT_EQ(art->background, nullptr);
    EXPECT_EQ(art->btnSeason, nullptr);
    EXPECT_EQ(sub.instantiateAsset, nullptr);
  }
}

}  // namespace
}  // namespace lobby::test
