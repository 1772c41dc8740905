// The shop on the canvas, in the lobby scene: its cards and controls where a
// player presses them, its popups and panels over the whole shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/LayoutChecks.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/ShopSectionsFixture.h"

namespace shop::test {
namespace {

using namespace layout_test;

class ShopLayoutTest : public ShopSectionsTest {
 protected:
  void SetUp() override {
    ShopSectionsTest::SetUp();
    OpenShop();
  }
  ui::Node& At(const std::string& path) {
    ui::Node* n = rt->Find("popup_shop/" + path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
  static Json Goods(int id, int qty) {
    return {{"itemId", id}, {"name", "Voucher " + std::to_string(id)}, {"price", "100"}, {"qty", qty},
            {"itemGet", "1"}};
  }
};

// The main screen is the lobby scene's table; these are the parts it leaves.
TEST_F(ShopLayoutTest, ACardsPriceAndCurrencyStandOnItsBuyButtonAndTheHistoryButtonBesideTheReport) {
  Reply("item_gold", {{"items", {ChipItem(11, 1), ChipItem(12, 0)}}});
  for (int id : {11, 12}) {
    SCOPED_TRACE(id);
    const ui::Node& buy = At("PanelShop/scrollItem/list_item/" + std::to_string(id) + "/btnBuy");
    std::vector<const ui::Node*> texts;
    for (const char* text : {"txtPrice", "txtCurrency"}) {
      const ui::Node& n = *buy.FindChild(text);
      EXPECT_TRUE(Within(n, buy));
      EXPECT_LE(n.Get<ui::Text>()->PreferredWidth(), Box(n).width) << n.Get<ui::Text>()->text;
      texts.push_back(&n);
    }
    EXPECT_TRUE(Apart(texts));
  }
  prefs->SetInt(SettingKeys::reward_history, 2);
  Reply("item_point", {{"items", {Goods(31, 3)}}});
  Press("popup_shop/PanelShop/btnPointShop");
  const ui::Node& history = At("PanelShop/btnHistory");
  ASSERT_TRUE(history.ActiveInHierarchy());
  EXPECT_TRUE(OnCanvas(history));
  EXPECT_TRUE(TakesPress(*rt, history));
  EXPECT_TRUE(Apart({&history, &At("PanelShop/btnTransactionProblem"), &At("PanelShop/scrollItem/list_item/31")}));
  // The count on the history button's corner.
  const ui::Node& badge = At("PanelShop/notifRewardHistory");
  ASSERT_TRUE(badge.ActiveInHierarchy());
  EXPECT_TRUE(Overlap(Box(badge), Box(history)));
}

// Three cards stand in the middle of their view; six run past its right
// edge, where a card cannot be pressed until the row is dragged along.
TEST_F(ShopLayoutTest, ARowWiderThanItsViewScrollsUnderADragAndAShortOneStandsInTheMiddle) {
  auto card = [&](int id) -> ui::Node& { return At("PanelShop/scrollItem/list_item/" + std::to_string(id)); };
  Reply("item_gold", {{"items", {ChipItem(11, 0), ChipItem(12, 0), ChipItem(13, 0)}}});
  Frames(1);
  EXPECT_NEAR(Middle(Box(card(12))).x, Middle(Box(At("PanelShop/scrollItem"))).x, 1);
  for (int id : {11, 12, 13}) EXPECT_TRUE(TakesPress(*rt, *card(id).FindChild("btnBuy"))) << id;

  Reply("item_gold", {{"items", {ChipItem(11, 0), ChipItem(12, 0), ChipItem(13, 0), ChipItem(14, 0),
                                 ChipItem(15, 0), ChipItem(16, 0)}}});
  Frames(1);
  ui::Node& last = *card(16).FindChild("btnBuy");
  EXPECT_FALSE(rt->PressPoint(last)) << "clipped by the view";
  EXPECT_TRUE(TakesPress(*rt, *card(11).FindChild("btnBuy")));
  rt->Drag({300, 0}, {-500, 0});
  Frames(1);
  EXPECT_TRUE(TakesPress(*rt, last));
  EXPECT_FALSE(rt->PressPoint(*card(11).FindChild("btnBuy"))) << "the first card went out at the left";
  // The next tab starts at the row's beginning again.
  Press("popup_shop/PanelShop/btnChipShop");
  Frames(1);
  EXPECT_TRUE(TakesPress(*rt, *card(11).FindChild("btnBuy")));
}

TEST_F(ShopLayoutTest, EachPopupAndPanelCoversTheShopUnderIt) {
  Reply("item_gold", {{"items", {ChipItem(11, 1)}}});
  const std::vector<const ui::Node*> under = {&At("PanelShop/btnBack"), &At("PanelShop/btnGoldShop"),
                                              &At("PanelShop/scrollItem/list_item/11/btnBuy"),
                                              &At("PanelShop/btnTransactionProblem")};
  struct Case {
    const char* popup;
    std::vector<const char*> controls;  // the popup's own, each taking its press
  };
  const Case cases[] = {
      {"popup_result_success", {"btnPopUpResultDone"}},
      {"popupSuccessPurchaseItem", {"btnSuccessPurchaseItem"}},
      {"popupDuplicateTransaction", {"btnChangeAccountDuplicate", "btnChangeLater"}},
      {"formUserPointExchange",
       {"inputFullNameFormRewardPoint", "inputEmailFormRewardPoint", "inputTeleponFormRewardPoint",
        "inputAddressFormRewardPoint", "inputFieldProvince", "btnDropdownProvinceList",
        "inputFormCity", "btnDropdownCityList", "inputFormZipCode", "btnBackFormPointExchange",
        "btnSendFormPointExchange"}},
      {"panel_history_transaksi", {"btnPromoTH", "btnKoinTH", "btnChipTH", "btnBarangTH", "btnClosePopupHistory"}},
      {"panelTP",
       {"inputWaktuTP", "itemKinds/0", "itemKinds/1", "itemKinds/2", "inputJumlahTP",
        "inputPenjelasanTP", "btnUploadSs", "btnSubmitTP", "btnCloseTP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    ui::Node& popup = At(c.popup);
    popup.SetActive(true);
    const ui::Rect r = Box(popup);
    EXPECT_TRUE(r.x <= kCanvas.x && r.y <= kCanvas.y && r.x + r.width >= -kCanvas.x &&
                r.y + r.height >= -kCanvas.y)
        << Describe(r);
    for (const ui::Node* n : under) {
      const ui::Node* hit = rt->HitTest(PressPoint(Box(*n)));
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit == &popup || hit->Path().rfind(popup.Path() + "/", 0) == 0)
          << n->Path() << " takes the press under the popup: " << hit->Path();
    }
    std::vector<const ui::Node*> own;
    for (const char* control : c.controls) {
      const ui::Node& n = *popup.Find(control);
      own.push_back(&n);
      EXPECT_TRUE(OnCanvas(n));
      EXPECT_TRUE(TakesPress(*rt, n));
    }
    EXPECT_TRUE(Apart(own));
    EXPECT_TRUE(LeavesSharedPlaces(*rt, ShownControls(popup)));
    popup.SetActive(false);
  }
}

// The item kinds are the answer on the item label's line, like the date and
// the amount on theirs: each toggle with its caption after it.
TEST_F(ShopLayoutTest, TheReportsItemTogglesStandOnTheItemLabelsLine) {
  Press("popup_shop/PanelShop/btnTransactionProblem");
  const ui::Node& label = At("panelTP/itemTransactionProblemLabel");
  ASSERT_TRUE(label.ActiveInHierarchy());
  std::vector<const ui::Node*> line = {&label, &At("panelTP/inputWaktuTP"), &At("panelTP/inputJumlahTP")};
  float right = Box(label).x + Box(label).width;
  for (const auto& [toggle, caption] : {std::pair{"0", "txtTransactionProblemGold"},
                                        std::pair{"1", "txtTransactionProblemChip"},
                                        std::pair{"2", "txtTransactionProblemGoods"}}) {
    SCOPED_TRACE(toggle);
    const ui::Node& t = At(std::string("panelTP/itemKinds/") + toggle);
    const ui::Node& c = At(std::string("panelTP/itemKinds/") + caption);
    EXPECT_TRUE(TakesPress(*rt, t));
    for (const ui::Node* n : {&t, &c}) {
      EXPECT_NEAR(Middle(Box(*n)).y, Middle(Box(label)).y, 2) << n->Name();
      EXPECT_GE(Box(*n).x, right - 0.5f) << n->Name() << " after what stands before it";
      right = Box(*n).x + Box(*n).width;
      line.push_back(n);
    }
  }
  EXPECT_TRUE(Apart(line));
}

TEST_F(ShopLayoutTest, TheHistoryMarkerStandsUnderEachTabAndRowsUnderTheirHeaders) {
  Reply("item_point", {{"items", {Goods(31, 3)}}});
  Press("popup_shop/PanelShop/btnPointShop");
  Press("popup_shop/PanelShop/btnHistory");
  const ui::Node& arrow = At("panel_history_transaksi/arrow");
  // It opens on the goods tab, whose button does nothing; the others move it.
  for (const char* tab : {"btnBarangTH", "btnPromoTH", "btnKoinTH", "btnChipTH"}) {
    SCOPED_TRACE(tab);
    Press("popup_shop/panel_history_transaksi/" + std::string(tab));
    const ui::Rect t = Box(At(std::string("panel_history_transaksi/") + tab)), a = Box(arrow);
    EXPECT_NEAR(Middle(a).x, Middle(t).x, 1);
    EXPECT_LE(a.y + a.height, t.y + 0.5f) << "the marker stands under its tab";
    EXPECT_TRUE(OnCanvas(At(std::string("panel_history_transaksi/") + tab)));
  }
  // The chip tab shown last takes the chip history.
  Reply("chip_history", {{"history",
                           {{{"datetime", "2026-12-01 10:00"}, {"item_name", "Voucher Pulsa"}, {"quantity", 1},
                             {"item_price", "100"}, {"status", 3}}}}});
  ASSERT_EQ(At("panel_history_transaksi/scrollTable/contentTable").ChildCount(), 1u);
  const ui::Node& row = *At("panel_history_transaksi/scrollTable/contentTable").Child(0);
  EXPECT_TRUE(Below(row, At("panel_history_transaksi/column1")));
  // Each value under the header that names it: date, item, amount, price, status.
  const std::pair<std::string, int> under[] = {
      {"2026-12-01 10:00", 1}, {"Voucher Pulsa", 2}, {"1", 3}, {"\"100\" L_GOLD", 4}, {"gagal", 5}};
  for (const auto& [text, column] : under) {
    SCOPED_TRACE(text);
    const ui::Node* cell = nullptr;
    for (const auto& child : row.Children())
      if (const auto* label = child->Get<ui::Text>(); label && label->text == text) cell = child.get();
    ASSERT_NE(cell, nullptr);
    const ui::Rect head = Box(At("panel_history_transaksi/column" + std::to_string(column))), c = Box(*cell);
    EXPECT_TRUE(Within(*cell, row));
    EXPECT_LE(std::abs(Middle(c).x - Middle(head).x), 1);
    EXPECT_LE(cell->Get<ui::Text>()->PreferredWidth() * 0.8f, c.width);
  }
}

TEST_F(ShopLayoutTest, TheProvinceListOpensOverTheLinesUnderItsField) {
  ZarnUserData::point = 120;
  ZarnUserData::userType = 1;  // a registered user goes on to the form
  Reply("item_point", {{"items", {Goods(31, 3)}}});
  Press("popup_shop/PanelShop/btnPointShop");
  Press("popup_shop/PanelShop/scrollItem/list_item/31/btnBuy");
  Press("PopupConfirmation/Panel/buttonConfirm");
  Frames(1);
  Reply("get_province", {{"province",
                          {{{"province_name", "DKI Jakarta"}, {"province_code", 31}},
                           {{"province_name", "Kepulauan Bangka Belitung"}, {"province_code", 19}}}}});
  Press("popup_shop/formUserPointExchange/btnDropdownProvinceList");
  Frames(1);
  const ui::Node& list = At("formUserPointExchange/inputFieldProvinceListObject/inputFieldProvinceList");
  ASSERT_EQ(list.ChildCount(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const ui::Node& row = *list.Child(i);
    EXPECT_TRUE(OnCanvas(row));
    EXPECT_TRUE(Below(row, At("formUserPointExchange/inputFieldProvince")));
    EXPECT_TRUE(TakesPress(*rt, row));
    EXPECT_TRUE(Within(*row.FindChild("txtProvince"), row));
  }
  // The open list lies over the city field's line (its second name over the
  // field itself) and takes the presses there.
  EXPECT_TRUE(Overlap(Box(*list.Child(1)), Box(At("formUserPointExchange/inputFormCity"))));
  // A line's label it reaches starts under it, clear of its rounded rim: no
  // first letter peeks out beside the list.
  const ui::Rect open = Box(At("formUserPointExchange/inputFieldProvinceListObject"));
  constexpr float kRim = 12;
  for (const char* label : {"txtCityLabel", "txtZipCodeLabel"}) {
    const ui::Node& n = At(std::string("formUserPointExchange/") + label);
    ASSERT_TRUE(Overlap(Box(n), open)) << label;
    EXPECT_GE(Box(n).x, open.x + kRim) << label << " at " << Describe(Box(n)) << " beside " << Describe(open);
  }

  // Thirty-four provinces: those past the list's four lines are clipped
  // until the list is scrolled, and none runs off the canvas.
  Json many = Json::array();
  for (int code = 11; code < 45; ++code)
    many.push_back({{"province_name", "Provinsi " + std::to_string(code)}, {"province_code", code}});
  Reply("get_province", {{"province", many}});
  Press("popup_shop/formUserPointExchange/btnDropdownProvinceList");
  Press("popup_shop/formUserPointExchange/btnDropdownProvinceList");
  Frames(1);
  ASSERT_EQ(list.ChildCount(), 34u);
  const ui::Node& view = At("formUserPointExchange/inputFieldProvinceListObject");
  EXPECT_TRUE(OnCanvas(view));
  EXPECT_TRUE(TakesPress(*rt, *list.Child(0)));
  EXPECT_FALSE(rt->PressPoint(*list.Child(33))) << "clipped by the list";
  rt->GetPointer().Wheel(*rt, Middle(Box(view)), 0, -2000);
  Frames(1);
  EXPECT_TRUE(TakesPress(*rt, *list.Child(33)));
  EXPECT_FALSE(rt->PressPoint(*list.Child(0)));
}

TEST_F(ShopLayoutTest, TheGoldPurchaseResultCoversTheShopAndItsDoneButtonTakesThePress) {
  ui::Node& popup = *rt->Find("PendingPurchasing/popupObject");
  popup.SetActive(true);
  EXPECT_EQ(Box(popup).width, kCanvas.width);
  EXPECT_EQ(Box(popup).height, kCanvas.height);
  const ui::Node* hit = rt->HitTest(PressPoint(Box(At("PanelShop/btnBack"))));
  EXPECT_TRUE(hit && hit->Path().rfind("PendingPurchasing/", 0) == 0) << (hit ? hit->Path() : "nothing");
  EXPECT_TRUE(TakesPress(*rt, *popup.FindChild("btnDone")));
  std::vector<const ui::Node*> parts;
  for (const char* part : {"congrats", "title", "imgIcon", "btnDone"}) parts.push_back(popup.FindChild(part));
  EXPECT_TRUE(Apart(parts));
}

// What a player reads on the shop: the balances beside (not over) the tabs,
// the cards' words dark on their light face, a caption on every history tab
// and the form's labels in plain words with their required mark.
TEST_F(ShopLayoutTest, BalancesTabsCardsHistoryTabsAndFormLabelsReadClearly) {
  // The lobby again, its texts set from the whole dictionary as at a start.
  EnterLobby();
  OpenShop();
  std::vector<const ui::Node*> top = {&At("PanelShop/btnChipShop"), &At("PanelShop/btnGoldShop"),
                                      &At("PanelShop/btnPointShop")};
  // Each balance after the icon of its money, on its line.
  const std::pair<const char*, const char*> balances[] = {
      {"txtChip", "imgChip"}, {"txtGold", "imgGold"}, {"txtPoint", "imgPoint"}};
  for (const auto& [balance, icon] : balances) {
    const ui::Node& n = At(std::string("PanelShop/") + balance);
    const ui::Node& i = At(std::string("PanelShop/") + icon);
    EXPECT_TRUE(OnCanvas(n)) << balance;
    EXPECT_TRUE(i.ActiveInHierarchy() && OnCanvas(i)) << icon;
    EXPECT_NEAR(Middle(Box(i)).y, Middle(Box(n)).y, 1) << icon;
    EXPECT_LT(Box(i).x + Box(i).width, Box(n).x + 0.5f) << icon;
    top.push_back(&n);
    top.push_back(&i);
  }
  EXPECT_TRUE(Apart(top));
  // The report button reads as what it opens.
  EXPECT_EQ(ui::Caption(At("PanelShop/btnTransactionProblem").Get<ui::Button>())->text, "L_SHOP_TRANSACTION_PROBLEM_TITLE");

  Reply("item_gold", {{"items", {ChipItem(11, 0)}}});
  for (const char* text : {"txtName", "txtAmount"}) {
    const ui::Color c = At(std::string("PanelShop/scrollItem/list_item/11/") + text).Get<ui::Text>()->color;
    EXPECT_LT(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.4f) << text << " on the light card";
  }

  Reply("item_point", {{"items", {Goods(31, 3)}}});
  Press("popup_shop/PanelShop/btnPointShop");
  Press("popup_shop/PanelShop/btnHistory");
  const std::pair<const char*, const char*> tabs[] = {
      {"btnPromoTH", "Promo"}, {"btnKoinTH", "L_GOLD"}, {"btnChipTH", "L_CHIP"}, {"btnBarangTH", "L_GOODS"}};
  for (const auto& [tab, caption] : tabs) {
    SCOPED_TRACE(tab);
    const ui::Node& button = At(std::string("panel_history_transaksi/") + tab);
    const ui::Text* text = ui::Caption(button.Get<ui::Button>());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, caption);
    EXPECT_TRUE(text->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(Within(text->GetNode(), button));
  }

  for (const char* label : {"txtFullnameLabel", "txtPhoneLabel", "txtAddressLabel", "txtProvinceLabel", "txtCityLabel",
                            "txtZipCodeLabel"}) {
    const std::string& text = At(std::string("formUserPointExchange/") + label).Get<ui::Text>()->text;
    EXPECT_EQ(text.find('<'), std::string::npos) << label << ": " << text;
    EXPECT_EQ(text.substr(text.size() - 2), " *") << label << ": " << text;
  }
}

}  // namespace
}  // namespace shop::test
