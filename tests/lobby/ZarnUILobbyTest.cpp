/*
 * Plays through the main lobby in a simulated scene: the game carousel, downloads, sub-lobbies,
 * the return from a game, the back key and focus changes. Fakes for content, device, settings and
 * sockets decide what the lobby meets, and presses go through hit testing, so a covered button
 * fails as it would for a player. State set before EnterLobby, such as installed games or the
 * flags of a return, steers the start itself; later steps run frames so that animations and
 * replies take effect. The history in ZarnHelperFunction::lastSceneList links most cases, since
 * opening adds to it and the back key acts on its last entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbySceneFixture.h"
#include "foundation/GameCodes.h"
#include "foundation/ConnectionCheck.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "lobby/PurchaseResultPort.h"
#include "lobby/ZarnUILobbyGame.h"
#include "support/TableListPlaceholder.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/Pointer.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/Text.h"

namespace lobby::test {
namespace {

namespace ui = platform::ui;

// Ends in a slash so that a game code can be appended to reach its card.
constexpr const char* kCarousel = "LobbyCanvas/carousel/gamePanel/";
// 64 bits wide, because download sizes are multiplied out in bytes and passed as int64_t.
constexpr int64_t kMegabyte = 1024 * 1024;

// Adds helpers for reading cards and for moving the carousel. The base fixture does not enter the
// lobby here, so that each test can set up games, network and flags first.
class ZarnUILobbyTest : public LobbySceneTest {
 protected:
  ui::Node* GameButton(const std::string& code) { return rt->Find(kCarousel + code); }
  std::string Picture(const std::string& code) { return GameButton(code)->Get<ui::Image>()->SpriteName(); }
  bool DownloadShown(const std::string& code) { return Shown(kCarousel + code + "/btnDownload"); }
  std::string Text(const std::string& path) { return rt->Find(path)->Get<ui::Text>()->text; }
  // Lists event names in the order they were sent, with repeats kept, so a comparison checks order
  // and number at once.
  std::vector<std::string> EmitNames(const FakeSocketIO& socket) {
    std::vector<std::string> names;
    for (const auto& e : socket.Emits()) names.push_back(e.event);
    return names;
  }
  // A person drags the carousel sideways from the middle of the canvas.
  void DragCarousel(float dx) {
    rt->Drag(ui::Vec2{0, 30}, ui::Vec2{dx, 30});
    Frames(1);
  }
  // The lobby as a game leaves it: its flags set, the lobby socket closed.
  void ReturnFromGame() {
    // Signing in first gives the player's data and a socket; closing that socket and clearing
    // isLoggedIn then leaves what a game hands back. GlobalVariable's goTo flags must be set
    // before this is called, because EnterLobby acts on them.
    SignedIn();
    lobbySocket->Close();
    ZarnUserData::isLoggedIn = false;
    EnterLobby();
  }
};

TEST_F(ZarnUILobbyTest, TheCarouselPlacesTheKnownGamesAndSkipsAnUnknownOne) {
  ZarnUserData::listAllGame = {Game("TPK", "Texas Poker"), Game("XYZ", "Some Game"), Game("DMQ", "Domino QiuQiu"),
                               Game("BGT", "Big Two")};
  Install("DMQ");
  SignedIn();
  EnterLobby();
  // Cards stand 480 apart. The unknown XYZ takes no slot: were one left empty for it, DMQ would be
  // at 240 and BGT at 720.
  const std::pair<const char*, float> placed[] = {{"TPK", -720}, {"DMQ", -240}, {"BGT", 240}};
  for (const auto& [code, x] : placed) {
    SCOPED_TRACE(code);
    ASSERT_NE(GameButton(code), nullptr);
    EXPECT_EQ(GameButton(code)->rect.position.x, x);
    EXPECT_EQ(GameButton(code)->rect.position.y, -75);
  }
  EXPECT_EQ(GameButton("XYZ"), nullptr);
  EXPECT_EQ(rt->Find("LobbyCanvas/carousel/gamePanel")->ChildCount(), 3u);
  EXPECT_TRUE(Logged("does not know"));
  // The rest of the start ran: the buttons are collected for the press animation.
  EXPECT_EQ(Lobby().games.size(), 3u);

  // A game that is not installed has a grey picture and a download icon; an installed one is in
  // colour without the icon.
  EXPECT_EQ(Picture("TPK"), "Main_Lobby_TPK_img_BW");
  EXPECT_TRUE(DownloadShown("TPK"));
  EXPECT_EQ(Picture("DMQ"), "Main_Lobby_DMQ_img_color");
  EXPECT_FALSE(DownloadShown("DMQ"));
}

TEST_F(ZarnUILobbyTest, AGameIsDownloadedAfterTheConfirmationWithProgressAndThenOpensItsSubLobby) {
  // 4000 bytes at 1000 a poll take several polls, so the progress bar has values between empty and
  // full to show.
  content->Set("DMQ", 4000);
  content->bytesPerPoll = 1000;
  SignedIn();
  EnterLobby();
  Press(std::string(kCarousel) + "DMQ");
  EXPECT_TRUE(Shown("LobbyCanvas/popup_confirm_download"));
  EXPECT_EQ(Text("LobbyCanvas/popup_confirm_download/txtInformationDownloadGame"), "Unduh permainan Domino QiuQiu");
  EXPECT_FALSE(rt->Press(std::string(kCarousel) + "TPK")) << "the lobby behind the question takes no press";
  Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  EXPECT_FALSE(Shown("LobbyCanvas/popup_confirm_download"));
  // The card is disabled during its own download, which keeps a second press from starting
  // another.
  EXPECT_FALSE(GameButton("DMQ")->Get<ui::Button>()->interactable);

  auto* fill = rt->Find(std::string(kCarousel) + "DMQ/btnDownload/fillDownload")->Get<ui::Image>();
  std::vector<float> fills;
  // The condition doubles as a probe: each time it is evaluated it records the fill, until the
  // setting that marks the game as installed becomes 1.
  ASSERT_TRUE(RunUntil([&] {
    fills.push_back(fill->fillAmount);
    return prefs->GetInt("dmq_asset") == 1;
  }));
  Frames(2);
  EXPECT_GT(std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0 && f < 1; }), 0)
      << "the fill followed the download";
  EXPECT_EQ(Picture("DMQ"), "Main_Lobby_DMQ_img_color");
  EXPECT_TRUE(GameButton("DMQ")->Get<ui::Button>()->interactable);

  Press(std::string(kCarousel) + "DMQ");
  // The press animation runs before the sub-lobby opens, so time has to pass before the panel is
  // looked for.
  rt->RunFor(0.5);
  EXPECT_TRUE(Panel<ZarnUILobbyGame>("LobbyDMQScript").Shown());
  EXPECT_EQ(ZarnHelperFunction::getLastScene(), "LobbyDMQScript");
  EXPECT_EQ(prefs->GetString(SettingKeys::GameCode), "DMQ");
  EXPECT_FALSE(Shown("LobbyCanvas/popup_confirm_download"));
}

TEST_F(ZarnUILobbyTest, AFailedDownloadLeavesTheGameToDownload) {
  content->Set("DMS", 4000, /*failDownload=*/true);
  SignedIn();
  EnterLobby();
  Press(std::string(kCarousel) + "DMS");
  Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  // Waiting for both a counted download and none running avoids stopping before it has begun.
  ASSERT_TRUE(RunUntil([&] { return content->Count("download", "DMS") == 1 && content->Running() == 0; }));
  Frames(3);
  // The installed mark stays 0 and the card returns to its earlier state, usable again, so that
  // the player can retry through the same question.
  EXPECT_EQ(prefs->GetInt("dms_asset"), 0);
  EXPECT_EQ(Picture("DMS"), "Main_Lobby_DMS_img_BW");
  EXPECT_TRUE(DownloadShown("DMS"));
  EXPECT_TRUE(GameButton("DMS")->Get<ui::Button>()->interactable);
  Press(std::string(kCarousel) + "DMS");
  EXPECT_TRUE(Shown("LobbyCanvas/popup_confirm_download"));
}

TEST_F(ZarnUILobbyTest, OnMobileDataALargeDownloadAsksFirst) {
  struct Case {
    const char* name;
    int64_t bytes;
    platform::Reachability network;
    bool asks;
  };
  // The extra question needs both a large file and mobile data. Exactly 100 MB is still allowed
  // without asking, so the limit is not inclusive.
  const Case cases[] = {
      {"150 MB on mobile data", 150 * kMegabyte, platform::Reachability::MobileData, true},
      {"150 MB on Wi-Fi", 150 * kMegabyte, platform::Reachability::LocalNetwork, false},
      {"100 MB on mobile data", 100 * kMegabyte, platform::Reachability::MobileData, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    // Network and size belong to the world that was just rebuilt, so they are set after the
    // restart and before the lobby reads them.
    device->SetReachability(c.network);
    content->Set("TPK", c.bytes);
    content->SetHold(false);
    SignedIn();
    EnterLobby();
    Press(std::string(kCarousel) + "TPK");
    Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
    Frames(3);
    EXPECT_EQ(Shown("LobbyCanvas/popUpDownloadObject"), c.asks);
    EXPECT_EQ(content->Count("download", "TPK"), c.asks ? 0u : 1u);
    if (c.asks) {
      // The size is shown in units of 1024 * 1024 bytes with two decimals, so 150 * kMegabyte
      // reads 150.00.
      EXPECT_NE(Text("LobbyCanvas/popUpDownloadObject/txtMobileData").find("requires 150.00 Mb"), std::string::npos);
    }
  }
}

TEST_F(ZarnUILobbyTest, TheMobileDataQuestionActsOnTheGameItWasFilledFor) {
  // With two large games on mobile data, each press leads to the question, and a game remembered
  // from an earlier question would be easy to download by mistake.
  device->SetReachability(platform::Reachability::MobileData);
  content->Set("TPK", 150 * kMegabyte);
  content->Set("BGT", 200 * kMegabyte);
  SignedIn();
  EnterLobby();
  // Asked about poker first, then closed with its corner button.
  Press(std::string(kCarousel) + "TPK");
  Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  Frames(3);
  EXPECT_NE(Text("LobbyCanvas/popUpDownloadObject/txtMobileData").find("150.00"), std::string::npos);
  EXPECT_FALSE(rt->Press(std::string(kCarousel) + "BGT")) << "the question covers the lobby";
  Press("LobbyCanvas/popUpDownloadObject/btnClose");
  // Closing with the corner button counts as a refusal: the card has to come back to life, or the
  // game could not be chosen again.
  EXPECT_TRUE(GameButton("TPK")->Get<ui::Button>()->interactable);

  // Big Two lies past the canvas's right edge until the carousel is dragged.
  EXPECT_FALSE(rt->Press(std::string(kCarousel) + "BGT"));
  DragCarousel(-600);
  Press(std::string(kCarousel) + "BGT");
  Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  Frames(3);
  EXPECT_NE(Text("LobbyCanvas/popUpDownloadObject/txtMobileData").find("200.00"), std::string::npos);
  Press("LobbyCanvas/popUpDownloadObject/btnDownload");
  Frames(1);
  // The download must be for Big Two, the game whose 200.00 is on screen, and not for poker, which
  // was asked about first and dropped.
  EXPECT_EQ(content->Count("download", "BGT"), 1u);
  EXPECT_EQ(content->Count("download", "TPK"), 0u);

  // Cancel gives the game asked about its button back, and only that one.
  DragCarousel(600);
  Press(std::string(kCarousel) + "TPK");
  Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  Frames(3);
  // The card is disabled while the question is open, so the check after cancelling sees a real
  // change.
  EXPECT_FALSE(GameButton("TPK")->Get<ui::Button>()->interactable);
  Press("LobbyCanvas/popUpDownloadObject/btnCancel");
  EXPECT_TRUE(GameButton("TPK")->Get<ui::Button>()->interactable);
  EXPECT_FALSE(Shown("LobbyCanvas/popUpDownloadObject"));
  EXPECT_EQ(content->Count("download", "TPK"), 0u);
}

TEST_F(ZarnUILobbyTest, TheCarouselIsDraggedOrSteppedToEveryGame) {
  // Installing each game keeps the download question out of the way, so that pressing a card leads
  // straight to its sub-lobby.
  for (const char* code : foundation::kGameCodes) Install(code);
  SignedIn();
  EnterLobby();
  const std::string bgt = std::string(kCarousel) + "BGT";
  EXPECT_FALSE(rt->Press(bgt)) << "off the canvas at first";
  EXPECT_FALSE(Shown("LobbyCanvas/btnPrevGame"));

  // The arrows step one game at a time and hide at the ends.
  Press("LobbyCanvas/btnNextGame");
  Frames(1);
  EXPECT_TRUE(Shown("LobbyCanvas/btnPrevGame"));
  // One step already brings part of the last card into reach, although the end of the carousel
  // comes only with the second step.
  ASSERT_TRUE(rt->PressPoint(*GameButton("BGT")).has_value());
  Press("LobbyCanvas/btnNextGame");
  Frames(1);
  EXPECT_FALSE(Shown("LobbyCanvas/btnNextGame"));
  // Two steps back undo the two steps forward and put the carousel at its start, where Big Two is
  // out of reach again.
  Press("LobbyCanvas/btnPrevGame");
  Press("LobbyCanvas/btnPrevGame");
  Frames(1);
  EXPECT_FALSE(Shown("LobbyCanvas/btnPrevGame"));
  EXPECT_FALSE(rt->Press(bgt));

  // A drag brings Big Two in; a drag that ends on a card presses nothing.
  DragCarousel(-600);
  // The drag is released over the cards. Taking that release for a press would have opened a
  // sub-lobby.
  EXPECT_FALSE(Panel<ZarnUILobbyGame>("LobbyBGTScript").Shown());
  Press(bgt);
  rt->RunFor(0.5);
  EXPECT_TRUE(Panel<ZarnUILobbyGame>("LobbyBGTScript").Shown());
}

TEST_F(ZarnUILobbyTest, TheDownloadIconOfAGameToDownloadAsksAsItsCardDoes) {
  SignedIn();
  EnterLobby();
  // The icon is a control of its own inside the card and takes the pointer before the card does,
  // so it needs the same action.
  const std::string icon = std::string(kCarousel) + "DMQ/btnDownload";
  ASSERT_TRUE(Shown(icon));
  Press(icon);
  EXPECT_TRUE(Shown("LobbyCanvas/popup_confirm_download"));
  EXPECT_EQ(Text("LobbyCanvas/popup_confirm_download/txtInformationDownloadGame"), "Unduh permainan Domino QiuQiu");
  EXPECT_FALSE(rt->Press(std::string(kCarousel) + "TPK")) << "the lobby behind the question takes no press";
  Press("LobbyCanvas/popup_confirm_download/btnContinueDownloadGame");
  // Whether the press lands does not matter here; what must not happen is that it opens the
  // question again during the download.
  EXPECT_FALSE(rt->Press(icon) && Shown("LobbyCanvas/popup_confirm_download")) << "asked once while it downloads";
}

// What a person sees of the carousel: each shown card takes the pointer at
// its middle (a game to download too), and the arrows lie clear of every card.
TEST_F(ZarnUILobbyTest, EachCardTakesThePressAtItsMiddleAndTheArrowsLieClearOfTheCards) {
  Install("TPK");
  SignedIn();
  EnterLobby();
  auto box = [](const ui::Node& n) { return ui::WorldQuad(n).Bounds(); };
  // The comparisons are strict, so boxes that merely share an edge do not count as overlapping.
  auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  const ui::Rect view = box(*rt->Find("LobbyCanvas/carousel"));
  // The scroll position carries over from one round to the next, so each round after the first
  // presses the arrow just once.
  for (const int steps : {0, 1, 2}) {
    SCOPED_TRACE(steps);
    if (steps > 0) Press("LobbyCanvas/btnNextGame");
    Frames(1);
    for (const char* code : foundation::kGameCodes) {
      const ui::Rect card = box(*GameButton(code));
      // The card is cut to the carousel's view, because the part scrolled out of sight may well
      // lie beneath an arrow. A width of zero or less means that nothing of it shows.
      const ui::Rect shown{std::max(card.x, view.x), card.y,
                           std::min(card.x + card.width, view.x + view.width) - std::max(card.x, view.x), card.height};
      if (shown.width <= 0) continue;
      for (const char* arrow : {"LobbyCanvas/btnPrevGame", "LobbyCanvas/btnNextGame"}) {
        if (Shown(arrow)) {
          EXPECT_FALSE(overlap(shown, box(*rt->Find(arrow)))) << arrow << " lies on " << code;
        }
      }
      const ui::Vec2 middle{card.x + card.width / 2, card.y + card.height / 2};
      if (!view.Contains(middle)) continue;
      // The topmost node at the middle may be a child of the card. NearestControl walks from it to
      // the control that would react, which must be the card and not something lying over it.
      ui::Node* hit = rt->HitTest(middle);
      EXPECT_EQ(hit ? platform::NearestControl(hit) : nullptr, GameButton(code)) << code;
    }
  }
}

// The top-right bar is the sub-lobbies' too: over a sub-lobby it takes its
// presses and leaves the panel's own buttons and logo in sight.
TEST_F(ZarnUILobbyTest, OverASubLobbyTheTopRightBarTakesItsPressesAndCoversNoneOfThePanel) {
  Install("TPK");
  SignedIn();
  EnterLobby();
  Press(std::string(kCarousel) + "TPK");
  rt->RunFor(0.5);
  ASSERT_TRUE(Shown("LobbyTPKScript/PopUpTPK"));
  // Compared as canvas rectangles, so the test does not depend on how panel and bar are nested in
  // the scene.
  const ui::Rect bar = ui::WorldQuad(*rt->Find("TopRightButtonGroup")).Bounds();
  for (const auto& child : rt->Find("LobbyTPKScript/PopUpTPK")->Children()) {
    // Hidden children cannot be in the way, and the background is left out because it is the
    // backdrop and not something the bar may not cover.
    if (!child->ActiveInHierarchy() || child->Name() == "background") continue;
    const ui::Rect r = ui::WorldQuad(*child).Bounds();
    EXPECT_FALSE(r.x < bar.x + bar.width && bar.x < r.x + r.width && r.y < bar.y + bar.height && bar.y < r.y + r.height)
        << child->Name() << " lies under the bar";
  }
  for (const char* button : {"btnFriend", "btnShop", "btnSetting", "btnLobby"}) {
    ui::Node* n = rt->Find(std::string("TopRightButtonGroup/") + button);
    // PressPoint yields a value only if some point of the button is not covered, which is stronger
    // than the button being visible.
    EXPECT_TRUE(rt->PressPoint(*n).has_value()) << button;
  }
  // The strip's avatar button shows the player's avatar once the loader brings it.
  const std::string avatar = "LobbyTPKScript/PopUpTPK/TopLeftProfile/btnAvatar/imgAvatar";
  ASSERT_TRUE(Shown(avatar));
  EXPECT_EQ(rt->Find(avatar)->Get<ui::Image>()->SpriteName(), "avatar_default");
  auto loaded = std::make_shared<const ui::Sprite>(ui::Sprite{"avatar_of_the_player", 0, 0, {}});
  // Stands in for the avatar loader finishing. The check below compares the sprite object itself,
  // so a copy of the default picture could not pass.
  Global().CallbackSprite(loaded);
  EXPECT_EQ(rt->Find(avatar)->Get<ui::Image>()->sprite, loaded);
  Press("TopRightButtonGroup/btnFriend");
  Frames(2);
  EXPECT_TRUE(Shown("popup_friend_menu/SettingUI"));
  // The friends screen lies above the bar, so the bar's buttons must not react through it.
  EXPECT_FALSE(rt->PressPoint(*rt->Find("TopRightButtonGroup/btnShop")).has_value()) << "under the friends screen";
}

TEST_F(ZarnUILobbyTest, LeavingASubLobbyByItsBackArrowOrTheBackKeyGivesTheWholeLobbyBack) {
  for (const char* code : foundation::kGameCodes) Install(code);
  SignedIn();
  EnterLobby();
  // Both ways out are tried in the same world, so the second round also proves that the lobby left
  // by the first can open the sub-lobby again.
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "back arrow");
    Press(std::string(kCarousel) + "TPK");
    rt->RunFor(0.5);
    ASSERT_TRUE(Shown("LobbyTPKScript/PopUpTPK"));
    EXPECT_FALSE(Shown("LobbyCanvas/carousel"));
    if (backKey) BackKey();
    else Press("LobbyTPKScript/PopUpTPK/btnLobby");
    Frames(1);
    EXPECT_FALSE(Shown("LobbyTPKScript/PopUpTPK"));
    EXPECT_TRUE(Shown("LobbyCanvas/carousel"));
    for (const char* code : foundation::kGameCodes)
      EXPECT_TRUE(Shown(std::string("LobbyCanvas/bottomPanels/bottomPanel") + code)) << code;
    // Checking for a press point, not just visibility, finds an invisible leftover of the
    // sub-lobby that would swallow presses.
    for (const char* button : {"btnDailyReward", "btnFriend", "btnAvatar", "btnSetting", "btnShop"})
      EXPECT_TRUE(rt->PressPoint(*rt->Find(std::string("LobbyCanvas/mainButtons/") + button)).has_value()) << button;
  }
  // A card pressed again opens its sub-lobby again.
  DragCarousel(-600);
  Press(std::string(kCarousel) + "BGT");
  rt->RunFor(0.5);
  EXPECT_TRUE(Shown("LobbyBGTScript/PopUpBGT"));
}

TEST_F(ZarnUILobbyTest, AClaimedDailyRewardLeavesTheBackKeyToTheSubLobby) {
  Install("TPK");
  SignedIn();
  EnterLobby();
  Lobby().dailyRewardPopUp();
  // The claim button cannot be pressed right after the popup is opened, so the press is repeated
  // until one lands.
  ASSERT_TRUE(RunUntil([&] { return rt->Press("LobbyCanvas/dailyRewardObject/panel/btnClaim"); }));
  Press(std::string(kCarousel) + "TPK");
  rt->RunFor(0.5);
  ASSERT_TRUE(Shown("LobbyTPKScript/PopUpTPK"));
  // One back key must reach the sub-lobby. If the claimed reward still counted as open, this press
  // would be spent on it and the panel would stay.
  BackKey();
  EXPECT_FALSE(Shown("LobbyTPKScript/PopUpTPK"));
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, std::vector<std::string>{"LobbyCanvas"});
}

TEST_F(ZarnUILobbyTest, AtStartTheSignedInLobbyAsksForFriendRequestsAndDropsTheOverlay) {
  SignedIn();
  EnterLobby();
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, std::vector<std::string>{"LobbyCanvas"});
  EXPECT_NE(lobbySocket->LastEmit("get_friend_request"), nullptr);
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  // The notification popup has to work on the same socket as the lobby, or its requests would go
  // elsewhere.
  EXPECT_EQ(foundation::PopupNotification::Instance()->socket, lobbySocket);
  EXPECT_EQ(prefs->GetInt(SettingKeys::is_new_installation), 1);
  EXPECT_TRUE(ZarnHelperFunction::isUserInLobby);
  // The balance is formatted by the same helper the lobby uses, so the test does not depend on the
  // short form of 25000.
  EXPECT_EQ(Text("LobbyCanvas/showUserDetail/chipHolder/txtChip"), ZarnHelperFunction::convertChip(25000));
}

TEST_F(ZarnUILobbyTest, AReturnFromAGameReopensThePanelTheFlagsNameAndSignsInOnANewSocket) {
  struct Case {
    const char* name;
    bool goToShop;
    const char* goToLobbyGame;
    const char* goToSelectTable;
    std::vector<std::string> history;
  };
  // The shop flag wins over the game flags: with DMQ set as well, only the shop is opened. A table
  // list also brings its sub-lobby into the history, so that going back passes through it. An
  // unknown game leaves the player in the main lobby.
  const Case cases[] = {
      {"the Big Two table list", false, "BGT", "BGT", {"LobbyCanvas", "LobbyBGTScript", "SelectTableBGTScript"}},
      {"the poker sub-lobby", false, "TPK", "", {"LobbyCanvas", "LobbyTPKScript"}},
      {"the shop", true, "DMQ", "DMQ", {"LobbyCanvas", "popup_shop"}},
      {"a game the lobby does not know", false, "XYZ", "", {"LobbyCanvas"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    GlobalVariable::goToShop = c.goToShop;
    GlobalVariable::goToLobbyGame = c.goToLobbyGame;
    GlobalVariable::goToSelectTable = c.goToSelectTable;
    ReturnFromGame();
    EXPECT_EQ(ZarnHelperFunction::lastSceneList, c.history);
    // The flags are used up by the start. Left set, they would send the player to the same panel
    // the next time the lobby is entered.
    EXPECT_FALSE(GlobalVariable::goToShop);
    EXPECT_EQ(GlobalVariable::goToLobbyGame, "");
    EXPECT_EQ(GlobalVariable::goToSelectTable, "");
    EXPECT_EQ(Logged("invalid game XYZ"), std::string(c.goToLobbyGame) == "XYZ");

    // A new lobby socket signs in from the game once it is connected.
    const auto fresh = Latest();
    ASSERT_NE(fresh, lobbySocket);
    EXPECT_TRUE(fresh->HasHandler("login_from_game"));
    // The player report works on it too, not on the socket the game closed.
    EXPECT_EQ(rt->FindComponent<foundation::ReportUser>()->socket, fresh);
    // Nothing may be sent yet: the handler is registered first, and the sign-in goes out after the
    // connection event.
    EXPECT_EQ(fresh->LastEmit("login_from_game"), nullptr);
    fresh->DeliverConnection(ConnectionEvent::Connect);
    Frames(2);
    ASSERT_NE(fresh->LastEmit("login_from_game"), nullptr);
    EXPECT_EQ(fresh->LastEmit("login_from_game")->text,
              R"({"guid":"guid-budi","deviceId":"device-1","deviceName":"Desktop"})");
    EXPECT_NE(foundation::LobbySocketObject::Instance()->GetNode().GetComponent<foundation::ConnectionCheck>(),
              nullptr);
    EXPECT_TRUE(Shown("LoadingCanvas/LoadingScene"));
    EXPECT_EQ(fresh->LastEmit("table_list"), nullptr) << "the lists wait for the sign-in";
    EXPECT_EQ(fresh->LastEmit("item_gold"), nullptr) << "the shop waits for the sign-in";

    // Cleared here so that the names compared below are just those sent in answer to the sign-in.
    fresh->ClearEmits();
    fresh->Deliver("login_from_game", Json::object());
    Frames(2);
    EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
    EXPECT_TRUE(ZarnUserData::isLoggedIn);
    std::vector<std::string> expected = {"user_notif", "check_daily_reward", "get_friend_request",
                                         "update_user_profile"};
    // Table list and shop requests follow the common four. The shop sends a user_notif of its own,
    // which is why that name can appear twice.
    if (std::string(c.goToSelectTable) == "BGT") expected.push_back("table_list");
    if (c.goToShop) expected.insert(expected.end(), {"user_notif", "item_gold", "item_point"});
    EXPECT_EQ(EmitNames(*fresh), expected);
  }
}

// The lobby server is down when the game hands back: the return's socket
// fails, and the retry road's socket is the one that signs in, once.
TEST_F(ZarnUILobbyTest, AReturnFromAGameWhoseFirstConnectionFailsSignsInOncePerConnection) {
  // The flag marks this start as a return from a game, which makes the lobby open a socket of its
  // own.
  GlobalVariable::goToLobbyGame = "TPK";
  ReturnFromGame();
  const auto first = Latest();
  ASSERT_NE(first, lobbySocket);
  first->DeliverConnection(ConnectionEvent::ConnectError, "refused");
  Frames(1);
  ASSERT_TRUE(Shown("LoadingCanvas/popupRetry"));

  Press("LoadingCanvas/popupRetry/btnConfirmRetry");
  rt->RunFor(0.5);
  // Retrying first opens a socket that merely tests whether the server can be reached. Its
  // connection leads to yet another socket, the one that stays.
  const auto probe = Latest();
  ASSERT_NE(probe, first);
  probe->DeliverConnection(ConnectionEvent::Connect);
  Frames(1);
  const auto fresh = Latest();
  ASSERT_NE(fresh, probe);
  fresh->DeliverConnection(ConnectionEvent::Connect);
  Frames(3);
  for (const auto& socket : sockets) {
    // Both kinds of sign-in are added up, so a leftover handler on an abandoned socket would be
    // noticed whichever event it sent.
    const size_t signIns = socket->EmitsOf("login_from_game").size() + socket->EmitsOf("user_reconnect").size();
    EXPECT_EQ(signIns, socket == fresh ? 1u : 0u);
  }
  // After a retry the player signs in with user_reconnect, not with login_from_game.
  EXPECT_EQ(fresh->EmitsOf("user_reconnect").size(), 1u);
}

TEST_F(ZarnUILobbyTest, TheBackKeyClosesWhatIsOnTop) {
  SignedIn();
  EnterLobby();
  auto* confirmation = foundation::PopupConfirmation::Instance();

  // Only the main lobby: the exit question, whose confirm quits.
  BackKey();
  ASSERT_TRUE(confirmation->IsOpen());
  EXPECT_EQ(confirmation->textDescription->text, "Keluar dari permainan?");
  Press("PopupConfirmation/Panel/buttonConfirm");
  EXPECT_TRUE(device->QuitRequested());
  EXPECT_FALSE(confirmation->IsOpen());

  // The shop on top: its own handler closes it.
  Lobby().popUpShowed = false;
  Press("LobbyCanvas/mainButtons/btnShop");
  // buttonClicked locks the lobby's main buttons while a main panel is open; closing the shop has
  // to release it.
  EXPECT_TRUE(ZarnHelperFunction::buttonClicked);
  EXPECT_FALSE(rt->Find("LobbyCanvas/mainButtons/btnShop")->Get<ui::Button>()->interactable);
  ASSERT_EQ(ZarnHelperFunction::getLastScene(), "popup_shop");
  BackKey();
  EXPECT_FALSE(Panel<ShopPortPlaceholder>("popup_shop").Shown());
  EXPECT_EQ(ZarnHelperFunction::lastSceneList, std::vector<std::string>{"LobbyCanvas"});
  EXPECT_FALSE(ZarnHelperFunction::buttonClicked);
  EXPECT_EQ(prefs->GetString(SettingKeys::shop_open), "");
  // The buttons follow the flag frame by frame, so one frame must pass before they can be used
  // again.
  Frames(1);
  EXPECT_TRUE(rt->Find("LobbyCanvas/mainButtons/btnShop")->Get<ui::Button>()->interactable);

  // A purchase result is hidden without running its done action.
  bool done = false;
  // The action passed last sets done, which shows whether closing with the back key was mistaken
  // for the done button.
  PurchaseResultPort::Instance()->showPendingPopup("50 K", "", false, 0, 0, [&] { done = true; });
  Lobby().popUpShowed = true;
  BackKey();
  EXPECT_FALSE(PurchaseResultPort::Instance()->isPopupActive());
  EXPECT_FALSE(done);
  EXPECT_FALSE(Lobby().popUpShowed);
  EXPECT_FALSE(confirmation->IsOpen());

  // The spam notice holds the back key.
  rt->Find("spamConfirmation")->GetComponent<foundation::PopupConfirmation>()->operate(true);
  // While the spam notice is up the key is swallowed: the exit question must not open beneath or
  // above it.
  BackKey();
  EXPECT_FALSE(confirmation->IsOpen());
  rt->Find("spamConfirmation")->GetComponent<foundation::PopupConfirmation>()->operate(false);

  // The download confirmation cancelled with its button holds the back key
  // no longer: the next one asks to exit.
  Press(std::string(kCarousel) + "TPK");
  Press("LobbyCanvas/popup_confirm_download/btnCancelDownloadGame");
  // The flag has to fall with the cancel button too. If it stayed set, the next back key would be
  // spent on a popup that is already gone.
  EXPECT_FALSE(Lobby().popUpShowed);
  BackKey();
  EXPECT_TRUE(confirmation->IsOpen());
}

TEST_F(ZarnUILobbyTest, AJoinIntoAGameWithoutASceneWritesNothingAndShowsNothing) {
  SignedIn();
  EnterLobby();
  // The stored table 9 differs from the pending 55, so any write by the refused join would show up
  // as a changed setting.
  prefs->SetInt(SettingKeys::table_id, 9);
  GlobalVariable::tableId = 55;
  GlobalVariable::targetGameCode = "XYZ";
  GlobalVariable::joinFriend = true;
  lobbySocket->Deliver("join_room_friend", Json::object());
  Frames(2);
  EXPECT_TRUE(Logged("a join into XYZ, a game this client cannot enter"));
  EXPECT_TRUE(InScene(LobbyScene::kSceneKey));
  EXPECT_EQ(prefs->GetInt(SettingKeys::table_id), 9);
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  // The join flags are cleared and the socket stays open, so the player can go on using the lobby
  // as if no join had been made.
  EXPECT_FALSE(GlobalVariable::joinFriend);
  EXPECT_FALSE(GlobalVariable::isAutoJoin);
  EXPECT_FALSE(lobbySocket->Closed());
}

// A sub-lobby that counts how often it was opened.
class CountingSubLobby : public SubLobby {
 public:
  // Only the opening is counted; the remaining overrides are empty because SubLobby requires them
  // and this test does not use them.
  void onSceneActive() override { ++opened; }
  void onFromBackScene() override {}
  void escapeButtonHandler() override {}
  void clearReference() override {}
  int opened = 0;
};

TEST_F(ZarnUILobbyTest, PressingAGameTwiceQuicklyRunsOnePressAnimation) {
  // The factory is swapped before EnterLobby, which is when the sub-lobby panels are created.
  factories.subLobby = [](ui::Node& object, const LobbyScene::Context&, const std::string&) -> SubLobby& {
    return object.AddComponent<CountingSubLobby>();
  };
  Install("TPK");
  SignedIn();
  EnterLobby();
  Lobby().onClickGameButton("TPK");
  Frames(2);
  // The second press comes 2 frames into the first one's animation, with the card still enlarged.
  // It must neither start another animation nor open the panel a second time.
  Lobby().onClickGameButton("TPK");
  EXPECT_GT(GameButton("TPK")->rect.scale.x, 1.f);
  EXPECT_FALSE(Shown("LobbyCanvas/carousel"));
  rt->RunFor(0.5);
  EXPECT_EQ(dynamic_cast<CountingSubLobby*>(Panels().FindPanel("LobbyTPKScript"))->opened, 1);
  // The card must return to exactly its normal scale; overlapping animations could leave it
  // enlarged.
  EXPECT_EQ(GameButton("TPK")->rect.scale.x, 1.f);
  EXPECT_FALSE(Lobby().isScalingRun);
}

TEST_F(ZarnUILobbyTest, FocusChangesShowTheLoadingOverlayWithoutASocketAndTheExitPopupWithoutANetwork) {
  struct Case {
    const char* name;
    bool connected;
    platform::Reachability network;
    // The two popups are independent: the loading overlay depends on the socket alone and the exit
    // popup on the network alone, so the fourth case shows both.
    bool loading, exit;
  } cases[] = {
      {"connected, online", true, platform::Reachability::LocalNetwork, false, false},
      {"disconnected, online", false, platform::Reachability::LocalNetwork, true, false},
      {"connected, offline", true, platform::Reachability::None, false, true},
      {"disconnected, offline", false, platform::Reachability::None, true, true},
  };
  SignedIn();
  EnterLobby();
  const auto socket = ZarnUserData::socket;
  for (const auto& c : cases) {
    for (bool focus : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (focus ? ", gained" : ", lost"));
      // Both are hidden before each round, because a popup left open by the round before would
      // pass for a new one.
      rt->Find("LoadingCanvas/LoadingScene")->SetActive(false);
      rt->Find("LoadingManagerLobby/popupExit")->SetActive(false);
      device->SetReachability(c.network);
      // A missing socket stands for the lost connection here, while the real one is kept aside and
      // put back at the end.
      ZarnUserData::socket = c.connected ? socket : nullptr;
      rt->SetApplicationFocus(focus);
      EXPECT_EQ(Shown("LoadingCanvas/LoadingScene"), c.loading);
      EXPECT_EQ(Shown("LoadingManagerLobby/popupExit"), c.exit);
    }
  }
  ZarnUserData::socket = socket;
}

TEST_F(ZarnUILobbyTest, TheLoadingOverlayFromAFocusChangeEndsInTheRetryPopup) {
  SignedIn();
  EnterLobby();
  // Without a socket the focus change raises the overlay, and no reply can come to take it down.
  ZarnUserData::socket.reset();
  rt->SetApplicationFocus(true);
  ASSERT_TRUE(Shown("LoadingCanvas/LoadingScene"));
  // The overlay's time limit is bracketed: no retry popup after 59 s, but one after 61 s.
  rt->RunFor(59);
  EXPECT_FALSE(Shown("LoadingCanvas/popupRetry"));
  rt->RunFor(2);
  EXPECT_TRUE(Shown("LoadingCanvas/popupRetry"));
}

TEST_F(ZarnUILobbyTest, ReturningFromTheBackgroundOnlyLogsTheSocketState) {
  SignedIn();
  EnterLobby();
  rt->Find("LoadingCanvas/LoadingScene")->SetActive(false);
  const size_t emits = lobbySocket->Emits().size();
  rt->SetApplicationPause(true);
  // Going into the background must log nothing; the socket's state is reported on the way back.
  EXPECT_FALSE(Logged("back from the background"));
  rt->SetApplicationPause(false);
  EXPECT_TRUE(Logged("socket connected: yes"));
  lobbySocket->Close();
  rt->SetApplicationPause(false);
  EXPECT_TRUE(Logged("socket connected: no"));
  EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
  // Coming back, with the socket open or closed, sends nothing and raises no overlay, unlike a
  // focus change without a socket.
  EXPECT_EQ(lobbySocket->Emits().size(), emits);
}

}  // namespace
}  // namespace lobby::test
