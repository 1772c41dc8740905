// The gift and emoticon panel at a test table: catalogues, picking and
// sending, and the gifts and emoticons the server reports played on seats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GiftTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/device/Localization.h"
#include "platform/device/Services.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace table_common {
namespace {

using platform::Json;

class GameAssetLoadTest : public test::GiftTable {
 protected:
  void SetUp() override {
    GiftTable::SetUp();
    LoadGifts();
  }
  // Lists the categories asked for, in sending order and with repeats, so a request sent twice is
  // noticed.
  std::vector<std::string> GiftRequests() const {
    std::vector<std::string> out;
    for (const auto& e : socket->EmitsOf("get_gift")) out.push_back(e.body.at("category").get<std::string>());
    return out;
  }
  bool TabsClickable() const {
    // One locked tab is enough to fail.
    for (auto* tab : panel->layout.GiftTabs)
      if (!tab->interactable) return false;
    return true;
  }
  // A failed assertion here ends this helper only; the test that called it goes on.
  void Click(AnimationCustom* item) { ASSERT_TRUE(rt->Press(item->GetNode())); }
  bool SendShown(bool all) const {
    // Reads the button's own flag, which does not depend on whether the canvas around it is open.
    return (all ? panel->layout.GiftButtonSendAll : panel->layout.GiftButtonSendSelf)->GetNode().ActiveSelf();
  }
  bool SendClickable(bool all) const {
    // Shown and clickable are separate states: a gift the player cannot afford leaves the button
    // visible but disabled.
    return (all ? panel->layout.GiftButtonSendAll : panel->layout.GiftButtonSendSelf)->interactable;
  }
};

TEST_F(GameAssetLoadTest, TheSocketAsksForEachCatalogueUntilItHasArrived) {
  HandSocket(*panel);
  // One request for the emoticons and one for each of the four gift categories.
  ASSERT_EQ(socket->Emits().size(), 5u);
  EXPECT_EQ(socket->Emits()[0].event, "get_emoticon");
  EXPECT_FALSE(socket->Emits()[0].hasBody);
  EXPECT_EQ(GiftRequests(), (std::vector<std::string>{"3", "1", "2", "4"}));

  // The emoticons and the gifts of categories 3 and 4 arrive, which leaves categories 1 and 2
  // open.
  socket->Deliver("get_emoticon_ok", {{"response", {test::EmoticonEntry(1)}}});
  DeliverGifts({test::GiftEntry(5, 3, 100)});
  DeliverGifts({test::GiftEntry(12, 4, 100)});
  OpenTab("gift");
  ASSERT_EQ(test::Showing(*panel->GiftItems(0)[0]), "5_0");

  // A table hands its socket over again on every table state.
  socket->ClearEmits();
  // With the first round of requests cleared, only those of the second hand-over are counted: the
  // two categories that have not arrived.
  HandSocket(*panel);
  EXPECT_TRUE(socket->EmitsOf("get_emoticon").empty());
  EXPECT_EQ(GiftRequests(), (std::vector<std::string>{"1", "2"}));
  // The handlers must still be in place after the repeat, or the two open replies would go
  // nowhere.
  EXPECT_TRUE(socket->HasHandler("get_gift_ok"));
  EXPECT_TRUE(socket->HasHandler("get_emoticon_ok"));

  // A later reply for a shown tab rebuilds it, and its items get their
  // pictures when the tab is shown again.
  DeliverGifts({test::GiftEntry(6, 3, 100), test::GiftEntry(5, 3, 100)});
  OpenTab("food");
  OpenTab("gift");
  // The new reply replaces the old content and sets the order: gift 6 is in front, and gift 5 is
  // not there twice.
  ASSERT_EQ(panel->GiftItems(0).size(), 2u);
  EXPECT_EQ(test::Showing(*panel->GiftItems(0)[0]), "6_0");
  EXPECT_EQ(test::Showing(*panel->GiftItems(0)[1]), "5_0");
  EXPECT_TRUE(TabsClickable());
}

TEST_F(GameAssetLoadTest, ASocketStillConnectingAsksOnceItIsConnected) {
  auto slow = std::make_shared<platform::FakeSocketIO>();
  // The connection is begun but not confirmed until the connect event is delivered further down.
  slow->Connect(kGameAddress);
  HandSocket(*panel, slow);
  // The emoticon request goes out at the hand-over without waiting, while the gift requests wait
  // for the connection.
  EXPECT_EQ(slow->EmitsOf("get_emoticon").size(), 1u);
  EXPECT_TRUE(slow->EmitsOf("get_gift").empty());
  Frames(3);
  slow->DeliverConnection(platform::ConnectionEvent::Connect);
  Frames(2);
  // The emoticons are asked for a second time because no answer has come yet.
  EXPECT_EQ(slow->EmitsOf("get_emoticon").size(), 2u);
  EXPECT_EQ(slow->EmitsOf("get_gift").size(), 4u);
}

TEST_F(GameAssetLoadTest, TheFirstEntrysCategoryPicksTheTabAndAnEmptyReplyChangesNoTab) {
  HandSocket(*panel);
  // Category 4 belongs to the last tab, and the values 0 and 7 land there too. The second entry
  // says category 3 but follows the first one, so the tab gets both gifts.
  for (int category : {4, 0, 7}) {
    SCOPED_TRACE(category);
    DeliverGifts({test::GiftEntry(12, category, 100), test::GiftEntry(5, 3, 100)});
    ASSERT_EQ(panel->GiftItems(3).size(), 2u);
    EXPECT_EQ(panel->GiftItems(3)[0]->ImageId, "12");
    EXPECT_FALSE(panel->isEmpty[3]);
  }
  for (int t = 0; t < 3; ++t) EXPECT_TRUE(panel->isEmpty[t]);

  // A reply without a list and one with an empty list are handled alike.
  for (const Json& empty : {Json::object(), Json{{"response", Json::array()}}}) {
    SCOPED_TRACE(empty.dump());
    // Cleared so that the text found afterwards must come from this reply.
    panel->layout.GiftMessage->text.clear();
    socket->Deliver("get_gift_ok", empty);
    Frames();
    EXPECT_EQ(panel->layout.GiftMessage->text, "Tidak ada hadiah yang tersedia");
    // The last tab keeps the gifts it had; an empty reply names no category that could be cleared.
    EXPECT_EQ(panel->GiftItems(3).size(), 2u);
    EXPECT_EQ(panel->isEmpty, (std::array<bool, 4>{true, true, true, false}));
  }
  platform::Services::GetLocalization().SetCurrentLanguage("English");
  socket->Deliver("get_gift_ok", Json::object());
  Frames();
  EXPECT_EQ(panel->layout.GiftMessage->text, "There is no gift available");

  // The second entry has an id and nothing else. The first one is complete, but it is not kept
  // either.
  socket->Deliver("get_gift_ok", {{"response", {test::GiftEntry(5, 3, 100), Json{{"id", 6}}}}});
  Frames();
  EXPECT_TRUE(panel->isEmpty[0]) << "a bad entry drops the whole reply";
  EXPECT_TRUE(Logged("get_gift_ok"));
}

TEST_F(GameAssetLoadTest, IdsBeyondSixteenBitsKeepTheCataloguesWhole) {
  HandSocket(*panel);
  // 40001 is above 32767, the largest signed 16-bit number. The ordinary id behind it shows that a
  // large one does not cut the rest of the list short.
  socket->Deliver("get_emoticon_ok", {{"response", {test::EmoticonEntry(40001), test::EmoticonEntry(1)}}});
  DeliverGifts({test::GiftEntry(40000, 3, 100), test::GiftEntry(5, 3, 100)});
  ASSERT_EQ(panel->EmoticonItems().size(), 2u);
  EXPECT_EQ(test::Showing(*panel->EmoticonItems()[0]), "40001_0");
  EXPECT_EQ(test::Showing(*panel->EmoticonItems()[1]), "1_0");
  EXPECT_TRUE(panel->HasEmoticon);

  OpenTab("gift");
  EXPECT_EQ(test::Showing(*panel->GiftItems(0)[0]), "40000_0");
  EXPECT_EQ(test::Showing(*panel->GiftItems(0)[1]), "5_0");
  EXPECT_TRUE(TabsClickable());
  Click(panel->GiftItems(0)[0]);
  // The picked id must come through unchanged, as it is the number that gets sent.
  EXPECT_EQ(panel->SelectedGift, 40000);
}

TEST_F(GameAssetLoadTest, ATabOpenedBeforeItsCatalogueShowsTheMessageAndStaysClickable) {
  HandSocket(*panel);
  // OpenGift does nothing for a player without a seat.
  panel->IsSeated = true;
  panel->OpenGift();
  Frames(30);
  EXPECT_TRUE(Shown("GameAssetLoad/GiftCanvas/GiftMessage"));
  // A tab with nothing to load must not keep the tabs locked, or the player could not leave it.
  EXPECT_TRUE(TabsClickable());
  // Gift 5 has pictures at this table, gift 77 has none.
  DeliverGifts({test::GiftEntry(5, 3, 100), test::GiftEntry(77, 3, 100)});
  EXPECT_EQ(test::Showing(*panel->GiftItems(0)[0]), "") << "pictures come when the tab is shown";
  OpenTab("gift");
  EXPECT_EQ(test::Showing(*panel->GiftItems(0)[0]), "5_0");
  EXPECT_FALSE(panel->GiftItems(0)[1]->GetNode().ActiveSelf()) << "an id without a sheet is not shown";
}

TEST_F(GameAssetLoadTest, APickedGiftIsSentThroughTheGamesCallbackWithThePriceChecked) {
  HandSocket(*panel);
  SitAll();
  DeliverGifts({test::GiftEntry(5, 3, 1000), test::GiftEntry(6, 3, 1000)});
  DeliverGifts({test::GiftEntry(12, 4, 1000)});
  // The receiver is chosen before the panel opens. The last argument tells whether he is the local
  // player.
  panel->AssignReceiver(2, "p2", false);
  panel->OpenGift();
  EXPECT_FALSE(Shown("GameAssetLoad/GiftCanvas")) << "not seated";

  panel->IsSeated = true;
  // Enough for one gift of 1000, but not for the 4000 that four players would cost.
  foundation::GlobalVariable::playerChip = platform::Decimal(2500);
  panel->OpenGift();
  Frames(30);
  ASSERT_TRUE(Shown("GameAssetLoad/GiftCanvas"));
  EXPECT_EQ(panel->layout.ButtonSendGift->text, "p2");
  // The action tab is offered because the receiver is someone else.
  EXPECT_TRUE(Shown("GameAssetLoad/GiftCanvas/Tabs/GiftTabAction"));
  Click(panel->GiftItems(0)[0]);
  EXPECT_EQ(panel->SelectedGift, 5);
  EXPECT_TRUE(SendShown(false) && SendShown(true));
  EXPECT_TRUE(SendClickable(false));
  EXPECT_FALSE(SendClickable(true)) << "2500 chips do not cover 1000 for each of 4 players";

  Click(panel->GiftItems(0)[1]);
  EXPECT_EQ(panel->SelectedGift, 6);
  EXPECT_FALSE(panel->GiftItems(0)[0]->Selected);
  // Picking another gift greys out the rest.
  EXPECT_EQ(panel->GiftItems(0)[0]->Picture().color, AnimationCustom::kGrey);
  Click(panel->GiftItems(0)[1]);
  // Zero stands for "nothing picked", and both send buttons go with it.
  EXPECT_EQ(panel->SelectedGift, 0) << "a second click deselects";
  EXPECT_FALSE(SendShown(false) || SendShown(true));

  Click(panel->GiftItems(0)[0]);
  ASSERT_TRUE(Press("GameAssetLoad/GiftCanvas/GiftButtonSendSelf"));
  // The panel passes the gift to the game's callback and closes; it does not send to the server
  // itself here.
  EXPECT_EQ(sent, (std::vector<std::string>{"one 5"}));
  EXPECT_FALSE(Shown("GameAssetLoad/GiftCanvas"));

  // An action item goes to one player only; the local player gets none.
  OpenTab("action");
  Click(panel->GiftItems(3)[0]);
  EXPECT_TRUE(SendShown(false));
  // Sending to everyone is not offered for an action item, whatever the player's chips.
  EXPECT_FALSE(SendShown(true));
  panel->AssignReceiver(0, "me", true);
  panel->OpenGift();
  EXPECT_FALSE(Shown("GameAssetLoad/GiftCanvas/Tabs/GiftTabAction"));
}

TEST_F(GameAssetLoadTest, AGiftHiddenInItsPassPlaysAgainWhenPickedOnceItsTabIsBack) {
  HandSocket(*panel);
  SitAll();
  panel->IsSeated = true;
  // A price of 0 keeps the chips out of this test.
  DeliverGifts({test::GiftEntry(5, 3, 0)});
  panel->OpenGift();
  Frames(30);
  AnimationCustom* item = panel->GiftItems(0)[0];
  Click(item);
  Frames(2);
  // Makes sure that the item is really in the middle of its pass before the tab is changed.
  ASSERT_TRUE(item->IsAnimating);
  OpenTab("food");  // the gift tab's items are hidden in their pass
  // Hiding the item has to end its pass in its state as well, so that the click after the return
  // can begin a new one.
  EXPECT_FALSE(item->IsAnimating);
  OpenTab("gift");
  Click(item);
  // Collects the different pictures over 30 frames; an item that stands still would leave just
  // one.
  std::set<std::string> shown;
  for (int i = 0; i < 30; ++i) {
    Frames();
    shown.insert(test::Showing(*item));
  }
  EXPECT_GT(shown.size(), 1u) << "the picked gift plays its frames";
}

TEST_F(GameAssetLoadTest, APickedEmoticonIsSentAndOnlyTheChosenOneLoops) {
  HandSocket(*panel);
  socket->Deliver("get_emoticon_ok", {{"response", {test::EmoticonEntry(1), test::EmoticonEntry(40001)}}});
  Frames();
  ASSERT_TRUE(Press("GameAssetLoad/EmoticonButton"));
  auto* first = panel->EmoticonItems()[0];
  auto* second = panel->EmoticonItems()[1];
  Click(first);
  // Long enough for the loop to have left its first picture.
  Frames(20);
  EXPECT_NE(test::Showing(*first), "1_0") << "the chosen emoticon loops";
  Click(second);
  EXPECT_EQ(test::Showing(*first), "1_0") << "the others stop on their first frame at once";
  EXPECT_FALSE(first->IsAnimating);
  // Emoticons and gifts share SelectedGift, so the field alone does not tell which kind was
  // picked.
  EXPECT_EQ(panel->SelectedGift, 40001);
  ASSERT_TRUE(Press("GameAssetLoad/EmoticonCanvas/EmoticonButtonSend"));
  EXPECT_EQ(sent, (std::vector<std::string>{"emoticon 40001"}));
  EXPECT_FALSE(Shown("GameAssetLoad/EmoticonCanvas"));
}

TEST_F(GameAssetLoadTest, APlainGiftFliesToEachReceiverAndABadReceiverDropsTheRest) {
  SitAll();
  panel->layout.GiftCanvas->SetActive(true);
  // The first argument is the local player's seat, -1 when he has none. Of the receivers 2, 9 and
  // 3, seat 2 gets the gift, 9 ends the loop and 3 is not reached.
  panel->GotSendGift(-1, GiftEmoticonCustom(1, {2, 9, 3}, "5", 0, 0, 0, 0, 0), false);
  EXPECT_TRUE(Shown("GameAssetLoad/GiftCanvas")) << "not the local player's gift";
  // Ten elements wait in the pool and one is in the air, so a single throw was started.
  EXPECT_EQ(panel->objPool.size(), 9u);
  EXPECT_TRUE(Logged("seat 9 outside"));
  // The element comes back to the pool when it lands, which makes the pool's size the sign of
  // landing.
  ASSERT_TRUE(RunUntil([this] { return panel->objPool.size() == 10; }));
  AnimationCustom& slot = *seats->giftAnim[2];
  EXPECT_EQ(test::Showing(slot), "5_0");
  EXPECT_EQ(slot.GetNode().rect.size, (platform::ui::Vec2{320, 320}));
  Frames(10);
  EXPECT_EQ(test::Showing(slot), "5_1") << "the held gift loops";
  // Seat 3 is a valid seat, yet it stays empty because it stood behind the bad one.
  EXPECT_EQ(test::Showing(*seats->giftAnim[3]), "");

  // The local player's own gift closes his picker.
  panel->GotSendGift(0, GiftEmoticonCustom(0, {}, "5", 0, 0, 0, 0, 0), false);
  EXPECT_FALSE(Shown("GameAssetLoad/GiftCanvas"));
}

TEST_F(GameAssetLoadTest, ElevenThrowsUseThePoolAndOneNewElement) {
  SitAll();
  // Sender and receiver go round the four seats one apart, so nobody throws at himself. The first
  // ten throws empty the pool and the eleventh needs a new element.
  for (int i = 0; i < 11; ++i) panel->GotSendGift(-1, GiftEmoticonCustom(i % 4, {(i + 1) % 4}, "5", 0, 0, 0, 0, 0), false);
  EXPECT_TRUE(panel->objPool.empty());
  ASSERT_TRUE(RunUntil([this] { return panel->objPool.size() == 11; }));
  // The set drops repeats: eleven different elements came back, and none was returned twice.
  EXPECT_EQ(std::set<AnimationCustom*>(panel->objPool.begin(), panel->objPool.end()).size(), 11u);
}

TEST_F(GameAssetLoadTest, AnActionGiftFliesWithItsFirstFramesAndHitsWithTheLast) {
  SitAll();
  // Seat 0 throws at seat 3, 300 units away: 0.4 s in the air.
  panel->GotSendGift(0, GiftEmoticonCustom(0, {3}, "12", 0, 0, 0, 0, 0), true);
  ASSERT_EQ(panel->objPool.size(), 9u);
  AnimationCustom* thrown = nullptr;
  // The resting elements are inactive, so the active child is the one being thrown. The pointer is
  // kept because the element is reused and not destroyed after landing.
  for (const auto& child : panel->objPoolParent_->Children())
    if (child->ActiveSelf()) thrown = child->GetComponent<AnimationCustom>();
  ASSERT_TRUE(thrown);
  AnimationCustom& slot = *seats->actionAnim[3];
  std::vector<std::string> flight, hit;
  // Both lists take a picture only when it differs from the one before, which turns 120 frames
  // into the sequence of pictures seen. The slot is empty until the landing, and those frames are
  // skipped.
  for (int f = 0; f < 120; ++f) {
    if (thrown->GetNode().ActiveSelf() && (flight.empty() || flight.back() != test::Showing(*thrown)))
      flight.push_back(test::Showing(*thrown));
    const std::string at = test::Showing(slot);
    if (!at.empty() && (hit.empty() || hit.back() != at)) hit.push_back(at);
    Frames();
  }
  // Cutting three characters removes "12_" and leaves the frame number. Frames below 13 belong to
  // the flight and those from 13 on to the hit.
  for (const std::string& frame : flight) EXPECT_LT(std::stoi(frame.substr(3)), 13) << frame;
  EXPECT_EQ(hit, (std::vector<std::string>{"12_13", "12_14", "12_15", "12_16", "12_17", "12_18"}));
  EXPECT_EQ(test::Showing(slot), "") << "cleared in the step that would show frame 19";
  EXPECT_EQ(slot.GetNode().rect.size, (platform::ui::Vec2{250, 250})) << "thrown by the local player";
  EXPECT_EQ(panel->objPool.size(), 10u);
  std::vector<std::string> played;
  // The sounds are gathered from every source in turn, so the order compared is that of the
  // sources and not strictly that of time.
  for (auto* source : panel->SFXAudioSource)
    for (const std::string& clip : source->Played()) played.push_back(clip);
  EXPECT_EQ(played, (std::vector<std::string>{"gift_12_move", "gift_12_action"}));
}

TEST_F(GameAssetLoadTest, AnActionGiftWithoutHitFramesShowsNothingAndClearsAfterTenSeconds) {
  SitAll();
  panel->GotSendGift(-1, GiftEmoticonCustom(1, {2}, "99", 0, 0, 0, 0, 0), true);
  AnimationCustom& slot = *seats->actionAnim[2];
  bool everShown = false;
  for (int f = 0; f < 60; ++f) {
    everShown = everShown || !test::Showing(slot).empty();
    Frames();
  }
  EXPECT_FALSE(everShown);
  // The slot did take the sheet with all its 20 places, although no picture from it appeared.
  EXPECT_EQ(slot.AnimationClip.size(), 20u);
  EXPECT_EQ(slot.ImageId, "99");
  // With the 60 frames above this makes 610, ten more than 10 s at 60 frames a second; the ten
  // leave room for the flight.
  Frames(9 * 60 + 10);
  EXPECT_EQ(slot.AnimationClip.size(), 0u) << "cleared 10 s after the landing";
}

TEST_F(GameAssetLoadTest, AnEmoticonShowsOverTheSenderForTenSecondsAndBadIndexesAreDropped) {
  SitAll();
  panel->layout.EmoticonCanvas->SetActive(true);
  // Sent from the local player's own seat, which closes his picker and gives the larger size. For
  // a viewer without a seat the same emoticon is 225 wide.
  panel->GotSendEmoticon(0, GiftEmoticonCustom(0, {}, "1", 0, 0, 0, 0, 0));
  EXPECT_FALSE(Shown("GameAssetLoad/EmoticonCanvas"));
  AnimationCustom& slot = *seats->emoticonAnim[0];
  EXPECT_EQ(test::Showing(slot), "1_0");
  EXPECT_EQ(slot.GetNode().rect.size, (platform::ui::Vec2{250, 250}));
  Frames(5 * 60);
  panel->GotSendEmoticon(-1, GiftEmoticonCustom(0, {}, "1", 0, 0, 0, 0, 0));
  // This is 14 s after the first emoticon and 9 s after the second. The first one's timer would
  // have cleared the slot at 10 s, so it must no longer count.
  Frames(9 * 60);
  EXPECT_FALSE(test::Showing(slot).empty()) << "the second one restarts the 10 s";
  EXPECT_EQ(slot.GetNode().rect.size, (platform::ui::Vec2{225, 225}));
  // One more second and a frame bring the second emoticon past its own 10 s.
  Frames(60 + 1);
  EXPECT_EQ(test::Showing(slot), "");

  // Four seats are numbered 0 to 3, so 4 is the first index too high. A negative seat is dropped
  // as well.
  panel->GotSendEmoticon(-1, GiftEmoticonCustom(4, {}, "1", 0, 0, 0, 0, 0));
  panel->GotSendEmoticon(-1, GiftEmoticonCustom(-2, {}, "1", 0, 0, 0, 0, 0));
  panel->EmptySeat(17);
  EXPECT_TRUE(Logged("GotSendEmoticon: seat 4 outside"));
  EXPECT_TRUE(Logged("EmptySeat: seat 17 outside"));
}

TEST_F(GameAssetLoadTest, TeardownTakesItsListenersOffAndASecondCallIsHarmless) {
  HandSocket(*panel);
  DeliverGifts({test::GiftEntry(5, 3, 100)});
  panel->DeleteReference();
  EXPECT_FALSE(socket->HasHandler("get_gift_ok"));
  EXPECT_FALSE(socket->HasHandler("get_emoticon_ok"));
  // From here on the test passes by reaching its end: repeated teardown, opening and a late gift
  // must all be harmless after the listeners are gone.
  panel->DeleteReference();
  panel->OpenGift();
  panel->GotSendGift(0, GiftEmoticonCustom(0, {1}, "5", 0, 0, 0, 0, 0), false);
  Frames();
}

// The panel of a scene whose content is installed: the sheets are the
// bundle's numbered frames, and the picker's items are drawn from it.
class GameAssetLoadContentTest : public test::TestTable {
 protected:
  void InstallTableContent() {
    const std::filesystem::path dir = std::filesystem::path(dataDir) / "content" / "testtable";
    // The folder must exist before the copy, and the content must be complete before the scene is
    // loaded.
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(ZARN_SERVER_DIR) / "www/test/pixel.png", dir / "pixel.png");
    Json index = Json::object();
    // One picture serves all names, since only the names matter: gift 5 gets three numbered frames
    // and emoticon 1 gets two. "table_felt" is an ordinary picture that must not be taken for a
    // sheet.
    for (const char* name : {"gift_5_0", "gift_5_1", "gift_5_2", "emoticon_1_0", "emoticon_1_1", "table_felt"})
      index[name] = "pixel.png";
    // The unnamed stream is closed at the end of this statement, so the index is on disk when the
    // scene loads.
    std::ofstream(dir / "index.json") << index.dump();
  }
};

TEST_F(GameAssetLoadContentTest, TheSheetsComeWithTheScenesContentAndThePickerDrawsThem) {
  // Comes before Load because the sheets are read from the content installed by then.
  InstallTableContent();
  GameAssetLoad* panel = nullptr;
  Load([&](platform::Scene& s) { panel = &GameAssetLoad::Create(s); });
  // The first argument chooses between gifts and emoticons, and an id without frames gives an
  // empty list, not an error.
  EXPECT_EQ(panel->GetSprites(true, 5).size(), 3u);
  EXPECT_EQ(panel->GetSprites(false, 1).size(), 2u);
  EXPECT_TRUE(panel->GetSprites(true, 6).empty());

  HandSocket(*panel);
  socket->Deliver("get_emoticon_ok", {{"response", {test::EmoticonEntry(1), test::EmoticonEntry(2)}}});
  Frames();
  const auto& items = panel->EmoticonItems();
  // Both entries become items, so positions still match the server's list; the one without
  // pictures is merely hidden.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->GetNode().ActiveSelf());
  EXPECT_EQ(test::Showing(*items[0]), "emoticon_1_0");
  const auto picture = platform::ui::SpriteLibrary::Find("emoticon_1_0");
  ASSERT_NE(picture, nullptr);
  // The name alone would not prove that the picture was loaded from the content; its pixels do.
  EXPECT_NE(picture->pixels, nullptr);
  // An id the content has no sheet for is not offered.
  EXPECT_FALSE(items[1]->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace table_common
