// The point tab, the histories and the problem report against the stand-in
// servers over real sockets and HTTP, from a cold start that signs in.
#include <string>
#include <utility>
#include <vector>

#include "foundation/PopupNotification.h"
#include "foundation/ZarnUserData.h"
#include "platform/device/DesktopGallery.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "shop/ShopServersFixture.h"
#include "shop/TransactionProblem.h"

namespace shop::test {
namespace {

using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Json;
namespace ui = platform::ui;

// Posts are looked up in the server's record by method and path together.
constexpr const char* kReportPost = "POST /upload/insertreportproblem.php";

// Runs the shop against the servers of shop_goods.js. SetUp signs in and opens the shop, so a test
// starts with the shop on screen. Nothing is delivered by hand here: answers come back over real
// connections, so a step that depends on one first waits for its effect with RunUntil or
// WaitShown.
class ShopGoodsIntegrationTest : public ShopServersTest {
 protected:
  ShopGoodsIntegrationTest() : ShopServersTest("shop_goods.js") {}
  void SetUp() override {
    ShopServersTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    ASSERT_NO_FATAL_FAILURE(OpenShop());
  }
  void StoreSettings() override {
    // Both settings get the address of the test's report server, so a report ends up there
    // whichever of the two is used.
    for (const char* key : {TransactionProblem::kServerSetting, TransactionProblem::kLocalServerSetting})
      settings->SetString(key, server.SocketUrl("report"));
    // The desktop gallery takes its picture from this file, so the upload button works without
    // anyone choosing one.
    settings->SetString(platform::DesktopGallery::kSetting,
                        std::string(ZARN_SOURCE_DIR) + "/tests/server/www/test/report_1000x801.png");
  }

  void Type(const std::string& path, const std::string& text) {
    // A fatal failure leaves only this function. It keeps a missing field from being dereferenced,
    // but the calling test goes on.
    ASSERT_TRUE(rt->Find(path)) << path;
    rt->Find(path)->Get<ui::InputField>()->Type(text);
  }
  std::string TextOf(const std::string& path) { return rt->Find(path)->Get<ui::Text>()->text; }
  std::string Notice() const {
    const auto* text = foundation::PopupNotification::Instance()->NoticeText();
    // There may be no notice text yet, which reads as an empty notice, so a wait can poll this
    // from the start.
    return text ? text->text : "";
  }
  TransactionProblem& Report() { return *ZarnUIShop::zarnUIShop->FindSection<TransactionProblem>(); }
  bool WaitShown(const std::string& path) { return RunUntil([&] { return Shown(path); }); }
};

constexpr const char* kExchangeForm = "popup_shop/formUserPointExchange/";

// Follows one exchange from the card to the success popup, then opens both histories. It checks
// what the server received as well as what the screen shows.
TEST_F(ShopGoodsIntegrationTest, PointsAreExchangedThroughTheAddressFormAndTheHistoriesFill) {
  Press("popup_shop/PanelShop/btnPointShop");
  const std::string card = "popup_shop/PanelShop/scrollItem/list_item/31";
  ASSERT_TRUE(WaitShown(card)) << LogText();
  EXPECT_TRUE(Shown("popup_shop/PanelShop/scrollItem/list_item/32/outOfStock"));
  EXPECT_FALSE(Shown(card + "/outOfStock"));
  Press(card + "/btnBuy");
  // The texts here are the real translations and not the dictionary keys that the tests on fake
  // sockets compare.
  EXPECT_EQ(TextOf("PopupConfirmation/Panel/textDescription"), "Tukar poin dengan Voucher Pulsa");
  Press("PopupConfirmation/Panel/buttonConfirm");
  ASSERT_TRUE(WaitShown(kExchangeForm));

  // The province list arrives, a search narrows it, a row asks for its cities.
  ASSERT_TRUE(RunUntil(
      [&] { return rt->Find(std::string(kExchangeForm) + "inputFieldProvinceListObject/inputFieldProvinceList/32"); }));
  // The wait above made sure that row 32 was there. Without it, the check that the search hides
  // the row could pass merely because the list had not arrived.
  Type(std::string(kExchangeForm) + "inputFieldProvince", "jak");
  ASSERT_TRUE(Shown(std::string(kExchangeForm) + "inputFieldProvinceListObject/inputFieldProvinceList/31"));
  EXPECT_FALSE(Shown(std::string(kExchangeForm) + "inputFieldProvinceListObject/inputFieldProvinceList/32"));
  Press(std::string(kExchangeForm) + "inputFieldProvinceListObject/inputFieldProvinceList/31");
  ASSERT_TRUE(RunUntil([&] { return !Received("get_city").empty(); }));
  EXPECT_EQ(Received("get_city")[0], (Json{{"provinceCode", 31}}));
  // The server having received get_city does not mean that its answer is back, so a short time is
  // left for the cities to arrive before the search.
  rt->RunFor(0.3);
  Type(std::string(kExchangeForm) + "inputFormCity", "selatan");
  Press(std::string(kExchangeForm) + "cityList/cityListObjPos/3171");
  for (const auto& [field, text] : std::vector<std::pair<const char*, const char*>>{
           {"inputFullNameFormRewardPoint", "Budi Santoso"},
           {"inputEmailFormRewardPoint", "budi@zarn.id"},
           {"inputTeleponFormRewardPoint", "0812"},
           {"inputAddressFormRewardPoint", "Jl. Melati 1"},
           {"inputFormZipCode", "12130"}})
    Type(std::string(kExchangeForm) + field, text);
  Press(std::string(kExchangeForm) + "btnSendFormPointExchange");
  ASSERT_TRUE(WaitShown("popup_shop/popupSuccessPurchaseItem")) << LogText();

  const auto sent = Received("purchase_item");
  ASSERT_EQ(sent.size(), 1u);
  // Compared as JSON objects, so the values count and the order of the keys does not.
  EXPECT_EQ(sent[0], (Json{{"itemId", 31}, {"fullname", "Budi Santoso"}, {"email", "budi@zarn.id"}, {"qty", 1},
                           {"phone", "0812"}, {"address", "Jl. Melati 1"}, {"zipCode", "12130"},
                           {"provinceCode", 31}, {"regionId", 3171}}));
  EXPECT_EQ(ZarnUserData::point, platform::Decimal(20));
  EXPECT_FALSE(Shown(kExchangeForm));
  EXPECT_TRUE(Shown("popup_shop/PanelShop/notifRewardHistory"));
  EXPECT_EQ(TextOf("popup_shop/PanelShop/notifRewardHistory/txtNotifRewardHistory"), "1");
  EXPECT_EQ(TextOf("popup_shop/popupSuccessPurchaseItem/txtsuccessfullBuyGoods"), "Berhasil menukar VOUCHER PULSA");
  // The first item_point filled the tab; the second is the reload after the exchange.
  ASSERT_TRUE(RunUntil([&] { return Received("item_point").size() == 2; }));

  // The goods history, then the chip history.
  Press("popup_shop/popupSuccessPurchaseItem/btnSuccessPurchaseItem");
  // The success popup is closed first, as it was opened over the panel that holds this button.
  Press("popup_shop/PanelShop/btnHistory");
  const std::string table = "popup_shop/panel_history_transaksi/scrollTable/contentTable";
  ASSERT_TRUE(RunUntil([&] { return rt->Find(table)->ChildCount() == 2; })) << LogText();
  EXPECT_FALSE(Shown("popup_shop/PanelShop/notifRewardHistory"));
  EXPECT_EQ(settings->GetInt(SettingKeys::reward_history), 0);
  // Looks the table up again on each call, so the same helper reads the goods rows now and the
  // chip rows later.
  auto cell = [&](size_t row, const char* name) {
    return rt->Find(table)->Child(row)->FindChild(name)->Get<ui::Text>()->text;
  };
  EXPECT_EQ(cell(1, "status"), "Diproses");
  EXPECT_EQ(cell(0, "name"), "Voucher Pulsa");
  Press("popup_shop/panel_history_transaksi/btnChipTH");
  ASSERT_TRUE(RunUntil([&] { return !Received("chip_history").empty(); }));
  // The request reaching the server says nothing about the table, which may still hold the two
  // goods rows. One row named listItemTable shows that the chip list has taken their place.
  ASSERT_TRUE(RunUntil([&] {
    const auto* t = rt->Find(table);
    return t->ChildCount() == 1 && t->Child(0)->Name() == "listItemTable";
  })) << LogText();
  EXPECT_EQ(cell(0, "name"), "Paket Hemat");
  EXPECT_EQ(cell(0, "price"), "5 Gold");
  EXPECT_EQ(cell(0, "status"), "sukses");
  EXPECT_EQ(cell(0, "dateTime"), "2026-12-03 12:00");
}

// Sends three reports in a row: one that is accepted, then one answered with status 500 and one
// with 400.
TEST_F(ShopGoodsIntegrationTest, AReportWithAPictureReachesTheWebServerAndAFailedOneKeepsTheForm) {
  const std::string panel = "popup_shop/panelTP/";
  // Serves the first report and the repeats. Its assertions leave only the lambda, so each call is
  // wrapped in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  auto fill = [&] {
    // A failed report keeps its form open to send again.
    if (!Shown("popup_shop/panelTP")) Press("popup_shop/PanelShop/btnTransactionProblem");
    Type(panel + "inputJumlahTP", "5");
    Type(panel + "inputPenjelasanTP", "Gold belum masuk");
    Press(panel + "btnUploadSs");
    // The picture loads over several frames. The label going away marks that it is there, and only
    // then can the preview's sprite be read and the report be sent with it.
    ASSERT_TRUE(RunUntil([&] { return !Shown(panel + "textSs"); })) << LogText();
    EXPECT_EQ(rt->Find(panel + "previewImage")->Get<ui::Image>()->sprite->width, 500);
    Press(panel + "btnSubmitTP");
  };
  ASSERT_NO_FATAL_FAILURE(fill());
  ASSERT_TRUE(RunUntil([&] { return Notice() == "Laporan terkirim"; })) << LogText();
  EXPECT_FALSE(Shown("popup_shop/panelTP"));
  const auto posts = Received(kReportPost, "report");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["user_id"], std::to_string(ZarnUserData::userId));
  EXPECT_EQ(posts[0]["item"], "koin");
  EXPECT_EQ(posts[0]["jlh"], "5");

  // Counts the posts the server has recorded, starting with the accepted one. Reports it answers
  // with an error are recorded too, so the loop waits for 2 and then for 3.
  size_t sent = 1;
  for (int status : {500, 400}) {
    SCOPED_TRACE(status);
    ASSERT_FALSE(server.Command({{"cmd", "set"}, {"server", "report"}, {"state", {{"reportStatus", status}}}}).is_null());
    ASSERT_NO_FATAL_FAILURE(fill());
    ++sent;
    ASSERT_TRUE(RunUntil([&] { return Received(kReportPost, "report").size() == sent; })) << LogText();
    // The post being recorded is only half the way: the answer still has to come back and end the
    // upload before the screen can be checked.
    ASSERT_TRUE(RunUntil([&] { return !Report().Uploading(); })) << LogText();
    // (Behind the success notice, which the bar shows first.)
    ASSERT_TRUE(RunUntil([&] { return Notice() == "Pengiriman laporan dihentikan"; })) << LogText();
    // A failure takes the loading cover away but keeps the panel and its text, so the user can
    // send again without typing it anew.
    EXPECT_FALSE(Shown("LoadingCanvas/LoadingScene"));
    EXPECT_TRUE(Shown("popup_shop/panelTP"));
    EXPECT_EQ(rt->Find(panel + "inputPenjelasanTP")->Get<ui::InputField>()->GetText(), "Gold belum masuk");
  }
  // The picture must not end up in the log. The first 40 characters of its base64 text are enough
  // to search for, and npos means that they were not found.
  EXPECT_EQ(LogText().find(posts[0]["base64Image"].get<std::string>().substr(0, 40)), std::string::npos);
}

}  // namespace
}  // namespace shop::test
