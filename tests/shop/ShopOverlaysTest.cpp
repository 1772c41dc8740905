/*
 * Stacks the shop's overlays on top of one another, presses the back key once per overlay and
 * checks which one closes. A table of names and probes holds the expected order; since an entry
 * must still be open when its turn comes, a press that closes two overlays at once fails as well.
 * A report upload is held open during the whole walk, so the same presses show when it is aborted.
 */
#include <functional>
#include <string>

#include "shop/PointExchange.h"
#include "shop/PurchaseHistory.h"
#include "shop/ShopSectionsFixture.h"
#include "shop/TransactionProblem.h"

namespace shop::test {
namespace {

TEST_F(ShopSectionsTest, TheBackKeyClosesTheSectionsOverlaysInOrderAndAbortsARunningReport) {
  prefs->SetString(TransactionProblem::kServerSetting, "https://report.test/");
  OpenShop();
  auto& l = Shop().layout;
  auto& points = Section<PointExchange>().layout;
  auto& history = Section<PurchaseHistory>().layout;
  auto& report = Section<TransactionProblem>();
  // The report goes out from the point tab; its panel then covers the
  // shop, so the other overlays are set open over it all at once.
  Press("popup_shop/PanelShop/btnPointShop");
  Press("popup_shop/PanelShop/btnTransactionProblem");
  report.imageScreenshot = "/9j/";
  Field("popup_shop/panelTP/inputJumlahTP").Type("5");
  Field("popup_shop/panelTP/inputPenjelasanTP").Type("late");
  // Holding the answer keeps the upload running; otherwise the back key would find nothing to
  // abort.
  http->SetHold(true);
  Press("popup_shop/panelTP/btnSubmitTP");
  ASSERT_TRUE(report.Uploading());
  history.panel_history_transaksi->SetActive(true);
  // Hidden here so that the check after the history closes can tell that the shop was shown again.
  l.panel->SetActive(false);
  points.formUserPointExchange->SetActive(true);
  points.popupSuccessPurchaseItem->SetActive(true);
  l.popup_result_success->SetActive(true);
  l.popupDuplicateTransaction->SetActive(true);
  Popup().openPopup(foundation::PopupConfirmation::kConfirmOnly, "m", "ok", nullptr);

  const std::pair<const char*, std::function<bool()>> order[] = {
      {"address form", [&] { return points.formUserPointExchange->ActiveSelf(); }},
      {"chip success", [&] { return l.popup_result_success->ActiveSelf(); }},
      {"confirmation", [&] { return Popup().IsOpen(); }},
      {"history", [&] { return history.panel_history_transaksi->ActiveSelf(); }},
      {"report", [&] { return report.layout.panelTP->ActiveSelf(); }},
      {"goods success", [&] { return points.popupSuccessPurchaseItem->ActiveSelf(); }},
      {"duplicate transaction", [&] { return l.popupDuplicateTransaction->ActiveSelf(); }},
      {"the shop", [&] { return l.panel->ActiveSelf(); }},
  };
  for (const auto& [name, open] : order) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(open());
    BackKey();
    EXPECT_FALSE(open());
    // Holds from the first press on, although the report's panel stays open until the fifth.
    EXPECT_FALSE(report.Uploading()) << "aborted with the first overlay closed";
    if (std::string(name) == "history") {
      EXPECT_TRUE(l.panel->ActiveSelf()) << "the shop shows again";
    }
  }
  EXPECT_TRUE(http->LastRequest()->cancelled);
}

}  // namespace
}  // namespace shop::test
