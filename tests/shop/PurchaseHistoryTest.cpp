/*
 * Tests the panel that lists past exchanges and purchases. Opening it from the point tab asks for
 * the goods history, and its tab buttons switch to the other lists. All lists share one table, so
 * a reply may fill it only while its own tab is chosen. Replies are delivered by hand, which lets
 * a test send one late, empty or without a history.
 */
#include <string>

#include "platform/ui/Image.h"
#include "shop/PurchaseHistory.h"
#include "shop/ShopSectionsFixture.h"

namespace shop::test {
namespace {

constexpr const char* kHistoryPanel = "popup_shop/panel_history_transaksi/";

class PurchaseHistoryTest : public ShopSectionsTest {
 protected:
  void SetUp() override {
    ShopSectionsTest::SetUp();
    OpenShop();
    Press("popup_shop/PanelShop/btnPointShop");
  }
  // Quantity and price are taken as JSON so that a test can send a number or a text. The panel
  // prints the value as JSON does: 2.5 appears as 2.5, while the text "1" keeps its quotes.
  static Json Row(const char* name, Json quantity, Json price, int status) {
    return {{"datetime", "2026-12-01 10:00"}, {"item_name", name}, {"quantity", quantity}, {"item_price", price},
            {"status", status}};
  }
  const platform::ui::Node* Table() { return rt->Find(std::string(kHistoryPanel) + "scrollTable/contentTable"); }
  // The goods history fills a row's cells by their names.
  std::string Cell(size_t row, const char* cell) {
    return Table()->Child(row)->FindChild(cell)->Get<platform::ui::Text>()->text;
  }
  PurchaseHistory& History() { return Section<PurchaseHistory>(); }
};

TEST_F(PurchaseHistoryTest, OpeningClearsTheBadgeAndShowsTheGoodsWithTheirStatusTexts) {
  prefs->SetInt(SettingKeys::reward_history, 3);
  // The count was stored after SetUp had entered the point tab, so the tab is left and entered
  // again to make the badge appear.
  Press("popup_shop/PanelShop/btnChipShop");
  Press("popup_shop/PanelShop/btnPointShop");
  ASSERT_TRUE(Shown("popup_shop/PanelShop/notifRewardHistory"));
  Press("popup_shop/PanelShop/btnHistory");
  EXPECT_FALSE(Shown("popup_shop/PanelShop"));
  EXPECT_EQ(prefs->GetInt(SettingKeys::reward_history), 0);
  EXPECT_FALSE(Shown("popup_shop/PanelShop/notifRewardHistory"));
  EXPECT_EQ(Sent("point_history"), "");
  EXPECT_EQ(TextAt(std::string(kHistoryPanel) + "column4"), "L_POINT");
  EXPECT_EQ(rt->Find(std::string(kHistoryPanel) + "arrow")->rect.position.x, 597);

  Reply("point_history", {{"history",
                           {Row("Voucher", 1, "100", 3), Row("Topi", 2.5, "50", 0), Row("Kaos", "1", "75", 7)}}});
  ASSERT_EQ(Table()->ChildCount(), 3u);
  EXPECT_EQ(Cell(0, "name"), "Voucher");
  EXPECT_EQ(Cell(0, "quantity"), "1");
  // For goods, 3 reads as in process and 0 as pending. The chip list has its own texts, where 0
  // reads "gagal" and 1 "sukses".
  EXPECT_EQ(Cell(0, "status"), "L_SHOP_TRANSACTION_HISTORY_STATUS_PROCESS");
  EXPECT_EQ(Cell(1, "quantity"), "2.5");
  EXPECT_EQ(Cell(1, "status"), "L_SHOP_TRANSACTION_HISTORY_STATUS_PENDING");
  EXPECT_EQ(Cell(2, "quantity"), "\"1\"");
  EXPECT_EQ(Cell(2, "status"), "") << "an unknown status keeps the row's text";

  // The goods tab does nothing; the close button shows the shop again.
  lobbySocket->ClearEmits();
  Press(std::string(kHistoryPanel) + "btnBarangTH");
  Frames(1);
  EXPECT_EQ(Table()->ChildCount(), 3u);
  EXPECT_EQ(Sent("point_history"), "none");
  Press(std::string(kHistoryPanel) + "btnClosePopupHistory");
  EXPECT_TRUE(Shown("popup_shop/PanelShop"));
}

// Walks through the tabs in one go, so what an earlier tab left behind is part of the test: the
// empty goods text, the chip rows and the replies that come late.
TEST_F(PurchaseHistoryTest, ChipRowsFillByPositionAndEachReplyStaysOnItsOwnTab) {
  Press("popup_shop/PanelShop/btnHistory");
  Reply("point_history", {{"history", Json::array()}});
  EXPECT_TRUE(Shown(std::string(kHistoryPanel) + "txtEmptyHistory"));
  EXPECT_EQ(TextAt(std::string(kHistoryPanel) + "txtEmptyHistory"), "L_NO_TRANSACTION_RECORD_YET");

  Press(std::string(kHistoryPanel) + "btnChipTH");
  EXPECT_EQ(Sent("chip_history"), "");
  Reply("chip_history", {{"history", {Row("Paket Hemat", 1, 5, 1), Row("Paket Besar", 1, "50", 0)}}});
  ASSERT_EQ(Table()->ChildCount(), 2u);
  // By position, each value lands in the cell under the header that names it.
  EXPECT_EQ(Cell(0, "name"), "Paket Hemat");
  EXPECT_EQ(Cell(0, "price"), "5 L_GOLD");
  EXPECT_EQ(Cell(0, "status"), "sukses");
  EXPECT_EQ(Cell(0, "dateTime"), "2026-12-01 10:00");
  // The price "50" was sent as text and keeps its quotes, unlike the number 5 above.
  EXPECT_EQ(Cell(1, "price"), "\"50\" L_GOLD");
  EXPECT_EQ(Cell(1, "status"), "gagal");
  // The price in gold stands under a price header, not the goods' points one.
  EXPECT_EQ(TextAt(std::string(kHistoryPanel) + "column4"), "L_DETAIL_PURCHASE_PRICE");
  const char* cells[] = {"dateTime", "name", "quantity", "price", "status"};
  // column1 is matched with dateTime, column2 with name, and so on to column5 with status. The
  // middle of a header must fall within the width of its cell: a header at 100 that is 80 wide has
  // its middle at 140, so a cell from 120 to 200 would do.
  for (int i = 0; i < 5; ++i) {
    const platform::ui::Rect header = rt->Find(std::string(kHistoryPanel) + "column" + std::to_string(i + 1))->WorldRect();
    const platform::ui::Rect cell = Table()->Child(0)->FindChild(cells[i])->WorldRect();
    const float middle = header.x + header.width / 2;
    EXPECT_TRUE(middle >= cell.x && middle <= cell.x + cell.width) << cells[i] << " lies apart from its header";
  }
  EXPECT_TRUE(Shown(std::string(kHistoryPanel) + "txtEmptyHistory")) << "the empty-goods text stays";

  // A late goods reply does not land on the chip table.
  Reply("point_history", {{"history", {Row("Voucher", 1, "100", 1)}}});
  // The goods reply has one row. The two chip rows are still there, so it neither replaced them
  // nor was added to them.
  EXPECT_EQ(Table()->ChildCount(), 2u);

  // An unreadable reply shows its message.
  Reply("chip_history", {{"msg", "Riwayat tidak tersedia"}});
  EXPECT_TRUE(Shown(std::string(kHistoryPanel) + "emptyData"));
  EXPECT_EQ(TextAt(std::string(kHistoryPanel) + "emptyData"), "Riwayat tidak tersedia");

  // The press on the first of these tabs clears the chip rows, and a gold_history reply with one
  // row adds nothing on either tab.
  for (const char* tab : {"btnPromoTH", "btnKoinTH"}) {
    SCOPED_TRACE(tab);
    Press(std::string(kHistoryPanel) + tab);
    Reply("gold_history", {{"history", {Row("Gold", 1, "1", 1)}}});
    EXPECT_EQ(Table()->ChildCount(), 0u);
  }
  // The button pressed last decides the name, and the arrow has moved from 597 on the goods tab to
  // -195.
  EXPECT_EQ(History().transactionHistoryName, "koin");
  EXPECT_EQ(rt->Find(std::string(kHistoryPanel) + "arrow")->rect.position.x, -195);
}

}  // namespace
}  // namespace shop::test
