/*
 * Tests the exchange of points for goods, from its plain rules up to the whole tab. The gate, the
 * address check and the e-mail check are called directly on tables of cases. The scene tests
 * confirm a purchase through OpenForm, complete the form with ChooseProvinceAndCity and FillRest,
 * and press the send button, which emits purchase_item once the form passes. The server is played
 * by Reply, so a test decides when a list, a success or a failure arrives and then looks at the
 * balance, the cards and the shop's isPurchasing flag.
 */
#include <string>

#include "foundation/LoadingManager.h"
#include "platform/ui/Image.h"
#include "shop/PointExchange.h"
#include "shop/ShopSectionsFixture.h"

namespace shop::test {
namespace {

// The balance is compared first, then the account type, then the stock. With 99 points, a price of
// 100 and userType 2 the answer is NotEnoughPoints; with 100 points it becomes Guest, even at qty
// 0. A balance equal to the price is enough. Amounts are compared as decimals and not as text, so
// 100.50 covers 100.5 while 100.25 does not.
TEST(PointGateTest, TheFirstRuleThatHoldsDecides) {
  struct Case {
    const char* points;
    int userType;
    const char* price;
    int qty;
    PointGate gate;
  };
  const Case cases[] = {
      {"99", 2, "100", 3, PointGate::NotEnoughPoints},  // a poor guest is not offered an account
      {"100.25", 1, "100.5", 3, PointGate::NotEnoughPoints},
      {"100", 2, "100", 0, PointGate::Guest},  // even for goods out of stock
      {"100", 1, "100", 3, PointGate::Confirm},
      {"100.50", 1, "100.5", 1, PointGate::Confirm},
      {"500", 1, "100", 0, PointGate::OutOfStock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.points) + " " + c.price);
    EXPECT_EQ(GateExchange(Decimal::FromText(c.points), c.userType, Decimal::FromText(c.price), c.qty), c.gate);
  }
}

// Several cases leave two faults in the form to show which one is reported. A missing phone comes
// before a missing zip code, and a missing province before a missing city. The form of the e-mail
// is judged after the zip code, so "x" with no zip code reports the zip code.
TEST(AddressFormTest, ChecksRunInOrderAndTheEMailIsOneWholeAddress) {
  const AddressForm full{"Budi", "budi@zarn.id", "0812", "Jl. Melati", 31, 3171, "12130"};
  struct Case {
    const char* what;
    AddressForm form;
    const char* key;  // nullptr: passes
  };
  // Each case changes its own copy of the complete form, so a failure can only come from the
  // fields its lambda touches.
  auto with = [&full](auto change) {
    AddressForm f = full;
    change(f);
    return f;
  };
  const Case cases[] = {
      {"complete", full, nullptr},
      {"nothing", AddressForm{}, "L_FULLNAME_LABEL_POINT_EXCHANGE_EMPTY"},
      {"a space is content", with([](AddressForm& f) { f.fullname = " "; f.email = ""; }), "L_EMAIL_LABEL_POINT_EXCHANGE_EMPTY"},
      {"phone", with([](AddressForm& f) { f.phone = ""; f.zipCode = ""; }), "L_PHONE_LABEL_POINT_EXCHANGE_EMPTY"},
      {"address", with([](AddressForm& f) { f.address = ""; }), "L_ADDRESS_POINT_EXCHANGE_EMPTY"},
      {"province", with([](AddressForm& f) { f.provinceCode = 0; f.cityCode = 0; }), "L_PROVINCE_POINT_EXCHANGE_EMPTY"},
      {"city", with([](AddressForm& f) { f.cityCode = 0; }), "L_CITY_POINT_EXCHANGE_EMPTY"},
      {"zip before e-mail form", with([](AddressForm& f) { f.zipCode = ""; f.email = "x"; }), "L_ZIPCODE_POINT_EXCHANGE_EMPTY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto failed = CheckAddressForm(c.form);
    // A form that passes has no key on either side. Both sides then turn into "passes", so one
    // comparison serves good and bad forms alike.
    EXPECT_EQ(failed ? std::string(*failed) : "passes", c.key ? c.key : "passes");
  }
  // The whole text has to match, so a trailing space or words around the address fail. A capital
  // passes as the first letter, but not after a dot or in the domain. A hyphen may stand inside a
  // domain part, as in mail-1, but not at its edge, and an underscore may not stand there at all.
  const std::pair<const char*, bool> emails[] = {
      {"budi@zarn.id", true},          {"Budi.santoso@zarn.co.id", true}, {"budi@Zarn.id", false},
      {"budi@zarn", false},            {"mail budi@zarn.id now", false},  {"budi@zarn.id ", false},
      {"budi.s+shop@mail-1.zarn.id", true}, {"budi.Santoso@zarn.id", false},
      {"budi@-zarn.id", false},        {"budi@zarn-.id", false},          {"budi..s@zarn.id", false},
      {".budi@zarn.id", false},        {"budi@zarn..id", false},          {"budi@@zarn.id", false},
      {"bu@di@zarn.id", false},        {"budi@zarn.id.", false},          {"@zarn.id", false},
      {"o'neil{x}@a.b", true},         {"budi@zarn_1.id", false},
  };
  for (const auto& [email, ok] : emails) {
    SCOPED_TRACE(email);
    EXPECT_EQ(IsEmailAddress(email), ok);
    // The same address also goes into an otherwise complete form, so the form check has to agree
    // with the direct call for each row.
    EXPECT_EQ(CheckAddressForm(with([e = email](AddressForm& f) { f.email = e; })).has_value(), !ok);
  }
}

// The limit counts the whole address: "@zarn.id" has 8 characters, so 246 letters make 254 and
// pass, while 247 make 255 and fail. Much longer input must just return false. A matcher that
// calls itself for each character could run out of stack on 60000 letters.
TEST(AddressFormTest, ALongEMailAddressIsCheckedWithoutRecursion) {
  // 254 characters at most: 246 + "@zarn.id".
  EXPECT_TRUE(IsEmailAddress(std::string(246, 'a') + "@zarn.id"));
  EXPECT_FALSE(IsEmailAddress(std::string(247, 'a') + "@zarn.id"));
  EXPECT_FALSE(IsEmailAddress(std::string(60000, 'a') + "@zarn.id"));
  // This gives 60000 characters in 30000 dotted parts, so the repeated part of the pattern is
  // stressed as well as a single long run of letters.
  std::string dotted;
  for (int i = 0; i < 30000; ++i) dotted += "a.";
  EXPECT_FALSE(IsEmailAddress(dotted + "a@zarn.id"));
}

constexpr const char* kForm = "popup_shop/formUserPointExchange/";

// Starts each test on the point tab with 120 points and userType 1. Goods 31 costs 100 with 3 in
// stock and can be exchanged; goods 32 costs 50 but has none left. An exchange of goods 31 thus
// leaves 20 points, the balance the success replies carry.
class PointExchangeTest : public ShopSectionsTest {
 protected:
  // The list is delivered before the tab is pressed, so the cards of goods 31 and 32 exist when a
  // test begins.
  void SetUp() override {
    ShopSectionsTest::SetUp();
    ZarnUserData::point = 120;
    ZarnUserData::userType = 1;
    OpenShop();
    Reply("item_point", {{"items",
                          {Goods(31, "Voucher Pulsa", "100", 3), Goods(32, "Topi", "50", 0)}}});
    Press("popup_shop/PanelShop/btnPointShop");
  }
  // The price is sent as text and the stock as a number. The itemGet of "1" is what the card shows
  // as "1 Pcs".
  static Json Goods(int id, const char* name, const char* price, int qty) {
    return {{"itemId", id}, {"name", name}, {"price", price}, {"qty", qty}, {"itemGet", "1"}};
  }
  PointExchange& Points() { return Section<PointExchange>(); }
  std::string Path(const std::string& rest) { return kForm + rest; }
  void Type(const std::string& field, const std::string& text) {
    Field(Path(field)).Type(text);
    Frames(1);
  }
  // Through the confirmation into the form, with the provinces and the
  // cities of the first delivered.
  void OpenForm() {
    // Goods 31 passes the gate, as 120 points cover its price, so the popup asks for a
    // confirmation. Two of the three provinces delivered contain "jak", which gives the searches
    // below a row to leave out.
    Press(Card(31) + "/btnBuy");
    Press("PopupConfirmation/Panel/buttonConfirm");
    Frames(1);
    Reply("get_province", {{"province",
                            {{{"province_name", "DKI Jakarta"}, {"province_code", 31}},
                             {{"province_name", "Jawa Barat"}, {"province_code", 32}},
                             {{"province_name", "Jakarta Raya"}, {"province_code", 33}}}}});
  }
  // Needs OpenForm first, since the search runs over the provinces delivered there. Rows are named
  // by their codes: 31 is pressed for the province, which asks for its cities, and 3171 for the
  // city. "SEL" finds Jakarta Selatan in spite of its letter case and leaves Bekasi out.
  void ChooseProvinceAndCity() {
    Type("inputFieldProvince", "jak");
    Press(Path("inputFieldProvinceListObject/inputFieldProvinceList/31"));
    Reply("get_city", {{"result", {{{"id", 3171}, {"city", "Jakarta Selatan"}}, {{"id", 3172}, {"city", "Bekasi"}}}}});
    Type("inputFormCity", "SEL");
    Press(Path("cityList/cityListObjPos/3171"));
  }
  // Fills only the plain text fields. Province and city are left alone, so a test can send a form
  // that lacks them.
  void FillRest() {
    Type("inputFullNameFormRewardPoint", "Budi");
    Type("inputEmailFormRewardPoint", "budi@zarn.id");
    Type("inputTeleponFormRewardPoint", "0812");
    Type("inputAddressFormRewardPoint", "Jl. Melati");
    Type("inputFormZipCode", "12130");
  }
};

// Built on ShopSectionsTest because the SetUp of PointExchangeTest delivers the list before it
// presses the tab, and here the press has to come first.
TEST_F(ShopSectionsTest, APointTabOpenedBeforeItsListArrivesFillsWhenItDoes) {
  OpenShop();
  Press("popup_shop/PanelShop/btnPointShop");
  EXPECT_FALSE(rt->Find("popup_shop/PanelShop/scrollItem/list_item/31"));
  Reply("item_point", {{"items", {{{"itemId", 31}, {"name", "Voucher"}, {"price", "100"}, {"qty", 3}, {"itemGet", "1"}}}}});
  Frames(2);
  EXPECT_TRUE(Shown("popup_shop/PanelShop/scrollItem/list_item/31"));
}

TEST_F(PointExchangeTest, CardsShowStockAndTheFormSendsOneExchangeInItsKeyOrder) {
  EXPECT_FALSE(Shown(Card(31) + "/outOfStock"));
  EXPECT_TRUE(Shown(Card(32) + "/outOfStock"));
  EXPECT_EQ(TextAt(Card(31) + "/txtAmount"), "1 Pcs");
  ASSERT_NO_FATAL_FAILURE(OpenForm());
  EXPECT_EQ(PopupText(), "L_POPUP_GOODS_VALIDATION_TITLEVoucher Pulsa");
  EXPECT_TRUE(Shown(kForm));
  // Sent gives an empty text for this request, which was made, and "none" further down for the
  // purchase_item that was held back.
  EXPECT_EQ(Sent("get_province"), "");

  // A search in any letter case keeps the reply's order.
  Type("inputFieldProvince", "JAK");
  // "JAK" matches DKI Jakarta and Jakarta Raya but not Jawa Barat, so rows 31 and 33 remain, in
  // that order.
  const auto* rows = rt->Find(Path("inputFieldProvinceListObject/inputFieldProvinceList"));
  ASSERT_EQ(rows->ChildCount(), 2u);
  EXPECT_EQ(rows->Child(0)->Name(), "31");
  EXPECT_EQ(rows->Child(1)->Name(), "33");
  ASSERT_NO_FATAL_FAILURE(ChooseProvinceAndCity());
  EXPECT_EQ(Sent("get_city"), R"({"provinceCode":31})");
  EXPECT_EQ(Points().cityCode, 3171);

  // Editing the province drops its choice; clearing it drops the city too.
  Type("inputFieldProvince", "Jawa");
  EXPECT_EQ(Points().provinceCode, 0);
  EXPECT_EQ(Points().cityCode, 3171);
  Type("inputFieldProvince", "");
  EXPECT_EQ(Field(Path("inputFormCity")).GetText(), "");
  EXPECT_EQ(Points().cityCode, 0);
  ASSERT_NO_FATAL_FAILURE(FillRest());
  Press(Path("btnSendFormPointExchange"));
  // Province and city are both 0 by now and the rest is filled in. The province is reported, as it
  // is checked before the city.
  EXPECT_EQ(TextAt(Path("txtErrorRewardPoint")), "L_PROVINCE_POINT_EXCHANGE_EMPTY");
  EXPECT_EQ(Sent("purchase_item"), "none");

  ASSERT_NO_FATAL_FAILURE(ChooseProvinceAndCity());
  Press(Path("btnSendFormPointExchange"));
  // The body is compared as text, so the order of its keys counts too. The chosen city goes out as
  // regionId.
  EXPECT_EQ(Sent("purchase_item"),
            R"({"itemId":31,"fullname":"Budi","email":"budi@zarn.id","qty":1,"phone":"0812","address":"Jl. Melati",)"
            R"("zipCode":"12130","provinceCode":31,"regionId":3171})");
  EXPECT_TRUE(Shop().isPurchasing);
}

// One isPurchasing flag serves chip purchases and exchanges alike. A chip purchase that is still
// waiting has raised it here, and the exchange must go out all the same.
TEST_F(PointExchangeTest, ASendIsNotIgnoredWhileAnotherPurchaseFlagIsSet) {
  // A chip purchase awaits its reply when the exchange is sent.
  Reply("item_gold", {{"items", {ChipItem(11, 0)}}});
  Press(Card(11) + "/btnBuy");
  Press("PopupConfirmation/Panel/buttonConfirm");
  ASSERT_TRUE(Shop().isPurchasing);
  Press("popup_shop/PanelShop/btnPointShop");
  ASSERT_NO_FATAL_FAILURE(OpenForm());
  ASSERT_NO_FATAL_FAILURE(ChooseProvinceAndCity());
  ASSERT_NO_FATAL_FAILURE(FillRest());
  Press(Path("btnSendFormPointExchange"));
  EXPECT_EQ(lobbySocket->EmitsOf("purchase_item").size(), 1u);
  EXPECT_TRUE(Shop().isPurchasing);
  // The send clears the flag before its checks, as each press does.
  Type("inputFormZipCode", "");
  Press(Path("btnSendFormPointExchange"));
  // The empty zip code stops this send after the flag was cleared, and a refused form does not
  // raise it again.
  EXPECT_FALSE(Shop().isPurchasing);
  EXPECT_EQ(TextAt(Path("txtErrorRewardPoint")), "L_ZIPCODE_POINT_EXCHANGE_EMPTY");
}

// Each field gets 5000 digits, more than the largest limit of 1000, and must keep exactly its
// limit.
TEST_F(PointExchangeTest, EveryInputFieldOfTheShopAndTheReportTakesAtMostWhatItsServerStores) {
  const std::pair<std::string, size_t> fields[] = {
      {Path("inputFullNameFormRewardPoint"), 100}, {Path("inputEmailFormRewardPoint"), 254},
      {Path("inputTeleponFormRewardPoint"), 20},   {Path("inputAddressFormRewardPoint"), 255},
      {Path("inputFieldProvince"), 100},           {Path("inputFormCity"), 100},
      {Path("inputFormZipCode"), 10},              {"popup_shop/panelTP/inputWaktuTP", 10},
      {"popup_shop/panelTP/inputJumlahTP", 20},    {"popup_shop/panelTP/inputPenjelasanTP", 1000},
  };
  // The form's fields, then (the form closed) the report's.
  ASSERT_NO_FATAL_FAILURE(OpenForm());
  for (const auto& [path, limit] : fields) {
    SCOPED_TRACE(path);
    // Runs once, at the first path of the report. The exchange form has to be left by its back
    // button before the report can be opened from the shop panel.
    if (path.rfind("popup_shop/panelTP/", 0) == 0 && !Shown("popup_shop/panelTP")) {
      Press(Path("btnBackFormPointExchange"));
      Press("popup_shop/PanelShop/btnTransactionProblem");
    }
    Field(path).Type(std::string(5000, '7'));
    EXPECT_EQ(Field(path).GetText().size(), limit);
  }
  Press("popup_shop/panelTP/btnCloseTP");
  // A long address, typed or pasted, is cut and checked without a fault.
  ASSERT_NO_FATAL_FAILURE(OpenForm());
  // The field cuts these 60008 characters to 254, which removes "@zarn.id" and leaves only
  // letters. The send therefore reports a wrong format and not an empty address.
  Type("inputEmailFormRewardPoint", std::string(60000, 'a') + "@zarn.id");
  ASSERT_NO_FATAL_FAILURE(ChooseProvinceAndCity());
  Type("inputFullNameFormRewardPoint", "Budi");
  Type("inputTeleponFormRewardPoint", "0812");
  Type("inputAddressFormRewardPoint", "Jl. Melati");
  Type("inputFormZipCode", "12130");
  Press(Path("btnSendFormPointExchange"));
  EXPECT_EQ(TextAt(Path("txtErrorRewardPoint")), "L_EMAIL_LABEL_POINT_EXCHANGE_INVALID_FORMAT");
}

// Removing cards while looping over the list that holds them can skip a neighbour or leave the
// loop on an invalid position. Two cards of the same name side by side would show that.
TEST_F(PointExchangeTest, RefreshingAnEmptiedItemRemovesItsCardsWithoutWalkingAListItChanges) {
  // Two entries of one goods id, so two cards bear its name.
  Reply("item_point", {{"items", {Goods(33, "Payung", "10", 1), Goods(33, "Payung", "10", 1), Goods(34, "Tas", "10", 2)}}});
  // A list that arrives with no exchange behind it does not rebuild an open tab, so the tab is
  // pressed again to get the new cards.
  Press("popup_shop/PanelShop/btnPointShop");
  Press(Card(33) + "/btnBuy");
  // The press on goods 33 has already picked the item to refresh. The popup is then dismissed
  // without buying, and the refresh is called directly.
  Popup().operate(false);
  Points().refreshItemWhenQtyZero();
  size_t named33 = 0;
  for (const auto& card : Shop().layout.list_item->Children())
    if (card->Name() == "33") ++named33;
  EXPECT_EQ(named33, 1u);
  EXPECT_TRUE(Shown(Card(33) + "/outOfStock"));
  EXPECT_TRUE(Shown(Card(34)));
  EXPECT_FALSE(Shown(Card(34) + "/outOfStock"));
  // Both entries of goods 33 drop to 0, although only one card is left for them, and goods 34
  // keeps its 2.
  for (const RewardItem& item : Points().listRewardItem) EXPECT_EQ(item.qty, item.itemId == 33 ? 0 : 2);
}

TEST_F(PointExchangeTest, ASuccessBooksThePointsRaisesTheBadgeAndRebuildsTheTabFromTheNextList) {
  prefs->SetInt(SettingKeys::reward_history, 2);
  ASSERT_NO_FATAL_FAILURE(OpenForm());
  ASSERT_NO_FATAL_FAILURE(ChooseProvinceAndCity());
  ASSERT_NO_FATAL_FAILURE(FillRest());
  Press(Path("btnSendFormPointExchange"));
  // Forgets the earlier requests, so the item_point found below can only be the reload that the
  // success sets off.
  lobbySocket->ClearEmits();
  Reply("purchase_item_ok", {{"point", "20"}});
  EXPECT_FALSE(Shop().isPurchasing);
  EXPECT_EQ(ZarnUserData::point, Decimal(20));
  // The shop writes "20 Poin", then the lobby's balance rewrite that follows
  // writes every balance label, the shop's too.
  EXPECT_EQ(TextAt("popup_shop/PanelShop/txtPoint"), ZarnHelperFunction::convertChip(20));
  EXPECT_EQ(prefs->GetInt(SettingKeys::reward_history), 3);
  EXPECT_EQ(TextAt("popup_shop/PanelShop/notifRewardHistory/txtNotifRewardHistory"), "3");
  EXPECT_FALSE(Shown(kForm));
  EXPECT_TRUE(Shown("popup_shop/popupSuccessPurchaseItem"));
  EXPECT_EQ(TextAt("popup_shop/popupSuccessPurchaseItem/txtsuccessfullBuyGoods"),
            "L_BUY_GOODS_SUCCESSFULLY VOUCHER PULSA");
  EXPECT_EQ(Sent("item_point"), "");

  // The first list after an exchange rebuilds the open tab: goods 31 turns out of stock and goods
  // 32, missing from the list, loses its card. The second list says 3 in stock, yet the card stays
  // as it was.
  Reply("item_point", {{"items", {Goods(31, "Voucher Pulsa", "100", 0)}}});
  EXPECT_TRUE(Shown(Card(31) + "/outOfStock")) << "the tab is rebuilt from the fresh list";
  EXPECT_FALSE(rt->Find(Card(32)));
  Reply("item_point", {{"items", {Goods(31, "Voucher Pulsa", "100", 3)}}});
  EXPECT_TRUE(Shown(Card(31) + "/outOfStock")) << "only once per exchange";
}

// Closing the shop empties imgRewardItem, so the success has no cards to work with. The new
// balance must be stored and the list asked for again regardless.
TEST_F(PointExchangeTest, ASuccessAfterTheShopClosedStillBooksAndReloads) {
  ASSERT_NO_FATAL_FAILURE(OpenForm());
  ASSERT_NO_FATAL_FAILURE(ChooseProvinceAndCity());
  ASSERT_NO_FATAL_FAILURE(FillRest());
  Press(Path("btnSendFormPointExchange"));
  Shop().CloseShop();
  Frames(1);
  ASSERT_TRUE(Shop().imgRewardItem.empty());
  lobbySocket->ClearEmits();
  Reply("purchase_item_ok", {{"point", "20"}});
  EXPECT_EQ(ZarnUserData::point, Decimal(20));
  EXPECT_EQ(Sent("item_point"), "");
  // No new list has arrived yet, so updateQty is still set.
  EXPECT_TRUE(Points().updateQty);
}

TEST_F(PointExchangeTest, FailuresEndAsTheirCodeSays) {
  struct Case {
    int code;
    bool formStays;
    const char* popup;   // "" none
    const char* notice;  // "" none
  };
  // 1522 has to stay last. It marks goods 31 as out of stock, and OpenForm can no longer get past
  // the gate once that stock is 0.
  const Case cases[] = {
      {1512, true, "", "L_POPUP_NOT_ENOUGH_POINT"},
      {1029, true, "E_1029", ""},
      {1700, true, "", ""},
      {1522, false, "L_TRANSACTION_PRODUCT_TXT_OUT_OF_STOCK", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // (The banned popup signs out; each case starts without it.)
    Popup().operate(false);
    // A form the last failure kept is left by its back button.
    if (Shown(kForm)) Press(Path("btnBackFormPointExchange"));
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    // No exchange is sent in this loop, so the flag is raised by hand to prove that each failure
    // lowers it.
    Shop().isPurchasing = true;
    Reply("purchase_item_fail", {{"isError", true}, {"errCode", c.code}});
    Frames(30);
    EXPECT_FALSE(Shop().isPurchasing);
    EXPECT_EQ(Shown(kForm), c.formStays);
    EXPECT_EQ(Popup().IsOpen() ? PopupText() : "", c.popup);
    if (*c.notice) {
      EXPECT_EQ(Notice(), c.notice);
    }
    EXPECT_EQ(Shown(Card(31) + "/outOfStock"), c.code == 1522);
    EXPECT_FALSE(Shown(Path("txtErrorRewardPoint")));
    if (c.code != 1029) {
      // The hidden error label still receives the whole reply as text. Its keys come out in
      // alphabetical order, so errCode stands before isError although the reply was built the
      // other way round.
      EXPECT_EQ(TextAt(Path("txtErrorRewardPoint")), R"({"errCode":)" + std::to_string(c.code) + R"(,"isError":true})");
    }
  }
  // A reply missing its flag books nothing.
  Reply("purchase_item_ok", {{"points", "5"}});
  // The reply carries "points" where "point" is expected, so the balance keeps the 120 from SetUp.
  EXPECT_EQ(ZarnUserData::point, Decimal(120));
  EXPECT_TRUE(Logged("\"point\" missing"));
}

// Goods 32 is out of stock, but 120 points cover its price of 50, so the guest rule decides before
// the stock is looked at. Confirming leaves open_register at 1 and leads to the login scene.
TEST_F(PointExchangeTest, AGuestWithEnoughPointsIsSentToRegister) {
  ZarnUserData::userType = 2;
  Press(Card(32) + "/btnBuy");
  EXPECT_EQ(PopupText(), "L_POPUP_CHECK_GUEST_BEFORE_BUY");
  Press("PopupConfirmation/Panel/buttonConfirm");
  Frames(2);
  EXPECT_EQ(prefs->GetInt(SettingKeys::open_register), 1);
  EXPECT_TRUE(InScene("LoginScene"));
}

}  // namespace
}  // namespace shop::test
