// The poker table on the installed stand-in content against the stand-in
// poker server (poker.js) over real sockets: the gift and emoticon pickers
// show the catalogue's items with their pictures, and an emoticon and a gift
// the opponent sends appear at the seats, drawn from the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/GlobalVariable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "poker/PokerServerTable.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKUIManager.h"
#include "table_common/AnimationCustom.h"
#include "table_common/GameAssetLoad.h"

namespace poker::test {
namespace {

namespace fs = std::filesystem;
using platform::Json;
using table_common::AnimationCustom;

class GiftPicturesIntegrationTest : public PokerServerTable {
 protected:
  static constexpr int kRina = 16777217;  // the stand-in table's player at seat 2

  void SetUp() override {
    PokerServerTable::SetUp();
    if (IsSkipped()) return;
    // The poker key's package as a download puts it in place.
    fs::create_directories(fs::path(dataDir) / "content");
    fs::copy(fs::path(ZARN_SERVER_DIR) / "www/content/tpk", fs::path(dataDir) / "content/tpk",
             fs::copy_options::recursive);
  }
  TPKGameManager& Game() { return *rt->FindComponent<TPKGameManager>(); }
  table_common::GameAssetLoad& Gifts() { return *rt->FindComponent<table_common::GameAssetLoad>(); }

  // The element shows a frame whose picture the content draws.
  static bool Drawn(const AnimationCustom& e) {
    const platform::ui::Image& image = e.Picture();
    if (!e.GetNode().ActiveInHierarchy() || !image.enabled || !image.sprite) return false;
    const auto picture = platform::ui::SpriteLibrary::Find(image.sprite->name);
    return picture && picture->pixels && picture->width > 0;
  }
  void SitAtFour() {
    foundation::GlobalVariable::buyIn = -2;
    Enter(1);
    ASSERT_TRUE(RunUntilReal([&] { return Game().isJoinRoom; })) << LogText();
    ASSERT_TRUE(rt->Press(rt->FindComponent<TPKUIManager>()->buttonSit[4]->GetNode()));
    ASSERT_TRUE(RunUntilReal([&] { return Shown("Buyin/buyinCanvas"); })) << LogText();
    ASSERT_TRUE(rt->Press("Buyin/buyinCanvas/buyinPanel/buyinBtn"));
    ASSERT_TRUE(RunUntilReal([&] { return Game().mySeatID == 4; })) << LogText();
  }
};

TEST_F(GiftPicturesIntegrationTest, ThePickersShowTheirItemsAndTheOpponentsEmoticonAndGiftAppearAtTheSeats) {
  ASSERT_NO_FATAL_FAILURE(SitAtFour());
  // The sheets came with the table's content.
  EXPECT_FALSE(Gifts().GetSprites(false, 3).empty());
  EXPECT_FALSE(Gifts().GetSprites(true, 1).empty());

  // The own emoticon picker: every emoticon of the catalogue, each drawn.
  ASSERT_TRUE(rt->Press("GameAssetLoad/EmoticonButton"));
  ASSERT_TRUE(RunUntilReal([&] { return Gifts().EmoticonItems().size() == 8; })) << LogText();
  for (const AnimationCustom* item : Gifts().EmoticonItems()) EXPECT_TRUE(Drawn(*item)) << item->ImageId;
  ASSERT_TRUE(rt->Press(Gifts().layout.EmoticonExitButton->GetNode()));

  // The gift picker opened on Rina's seat: the gift tab's items, each drawn.
  ASSERT_TRUE(rt->Press("GiftEmoticonController/giftContainer/GiftButton2"));
  ASSERT_TRUE(RunUntilReal([&] { return !Gifts().GiftItems(0).empty() && Drawn(*Gifts().GiftItems(0).front()); }))
      << LogText();
  ASSERT_EQ(Gifts().GiftItems(0).size(), 4u);
  for (const AnimationCustom* item : Gifts().GiftItems(0)) EXPECT_TRUE(Drawn(*item)) << item->ImageId;
  ASSERT_TRUE(rt->Press(Gifts().layout.GiftExitButton->GetNode()));

  // Rina's emoticon plays over her seat.
  ASSERT_TRUE(server.Emit("tpk", "player_emoticon", {{"userid", kRina}, {"emotId", "3"}}));
  const AnimationCustom& emoticon = *Gifts().AcPlayerEmoticon[2];
  ASSERT_TRUE(RunUntilReal([&] { return emoticon.ImageId == "3" && Drawn(emoticon); })) << LogText();

  // Her rose flies to the user's seat and stays in its gift slot.
  ASSERT_TRUE(server.Emit("tpk", "player_send_gift",
                          {{"sender", kRina}, {"giftId", "1"}, {"ctgr_id", 3}, {"receive", {4}}, {"currentchip", 1000}}));
  const AnimationCustom& gift = *Gifts().AcPlayerGift[4];
  ASSERT_TRUE(RunUntilReal([&] { return gift.ImageId == "1" && Drawn(gift); })) << LogText();
  EXPECT_TRUE(platform::ui::SpriteLibrary::Missing().empty());
}

}  // namespace
}  // namespace poker::test
