// The lobby's chip and level widget on the real table lists and carousels.
#include <gtest/gtest.h>

#include <string>

#include "lobby/BalanceLobbyController.h"
#include "lobby/LobbySceneFixture.h"
#include "lobby/ZarnUILobbyGame.h"
#include "support/ShopPortPlaceholder.h"
#include "platform/ui/Text.h"
#include "table_browser/FindRoomController.h"
#include "table_browser/ZarnSelectTable.h"

namespace table_browser::test {
namespace {

using lobby::LobbyScene;
using lobby::test::ZarnHelperFunction;
using lobby::test::ZarnUserData;

class ChipWidgetTest : public lobby::test::LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    factories.selectTable = AddSelectTable;
    factories.findRoom = AddFindRoom;
    SignedIn();
    EnterLobby();
  }
};

TEST_F(ChipWidgetTest, EachListAndCarouselShowsTheChipBalanceAndItsShopButtonClosesBackToIt) {
  ZarnUserData::chip = 1999;
  rt->FindComponent<lobby::BalanceLobbyController>()->UpdateAllBalance();
  auto& shop = *dynamic_cast<lobby::ShopPortPlaceholder*>(Panels().zarnUIShop);
  for (const char* code : {"TPK", "DMQ", "DMS", "BGT"}) {
    auto& list = Panel<ZarnSelectTable>(LobbyScene::SelectTableName(code));
    auto& carousel = Panel<FindRoomController>(LobbyScene::FindRoomName(code));
    struct View {
      lobby::TableBrowserPanel& panel;
      const char* button;  // the sub-lobby's button that opens it
    };
    const View views[] = {{list, "btnPilihMeja"}, {carousel, "btnCariMeja"}};
    for (const View& v : views) {
      SCOPED_TRACE(v.panel.PanelName());
      const std::string widget = v.panel.Screen().Path() + "/ZarnGroupChip/";
      ASSERT_NE(rt->Find(widget + "chipHolder/txtChip"), nullptr);
      EXPECT_EQ(rt->Find(widget + "chipHolder/txtChip")->Get<platform::ui::Text>()->text,
                ZarnHelperFunction::convertChip(platform::Decimal(1999)));

      auto& sub = Panel<lobby::ZarnUILobbyGame>(LobbyScene::SubLobbyName(code));
      sub.onSceneActive();
      Press(LobbyScene::SubLobbyName(code) + "/" + sub.variant.panelName + "/" + v.button);
      Frames(1);
      // Seen as the player sees it: the widget with everything above it shown.
      ASSERT_TRUE(Shown(widget + "btnShop"));
      Press(widget + "btnShop");
      EXPECT_TRUE(shop.Shown());
      EXPECT_FALSE(Shown(widget + "btnShop"));
      BackKey();
      EXPECT_FALSE(shop.Shown());
      EXPECT_TRUE(Shown(widget + "btnShop")) << "the shop closes back to the screen it hid";
      // The server answers the screen's request (Big Two's carousel blocks
      // its screen until then); then back out as the player does.
      Latest()->Deliver("table_ok", platform::Json{{"tables", platform::Json::array()}});
      rt->RunFor(0.6);
      Press(v.panel.Screen().Path() + "/btnBack");
      EXPECT_FALSE(Shown(v.panel.Screen().Path()));
      Press(LobbyScene::SubLobbyName(code) + "/" + sub.variant.panelName + "/btnLobby");
    }
  }
}

}  // namespace
}  // namespace table_browser::test
