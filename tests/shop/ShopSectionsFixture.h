/*
 * Lets a test press through the shop's sections and read back what they show and send. It fills
 * the language dictionary after the base fixture has set itself up, then finds sections by type,
 * nodes by path and socket bodies by event name. Because a text equals its key, a test compares a
 * notice with the key and does not depend on any wording. The lookups work on the running shop, so
 * the node or section asked for has to exist by then.
 */
#pragma once
// The shop fixture with the texts of the point exchange, the histories, the
// problem report and the bank transfer (each text its own key).
#include <string>

#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "shop/ShopFixture.h"

namespace shop::test {

// A test that compares a shown text with a new key needs that key added here, unless the base
// fixture already supplies it.
inline constexpr const char* kSectionTexts[] = {
    "L_ADDRESS_POINT_EXCHANGE_EMPTY",
    "L_BUY_CHIP_DONE",
    "L_BUY_GOODS_DONE",
    "L_BUY_GOODS_SUCCESSFULLY",
    "L_CANCEL_PURCHASE_GOLD_SERVER_ERROR",
    "L_CANCEL_PURCHASE_GOLD_SUCCESS",
    "L_CHIP",
    "L_CHOOSE_PROVINCE",
    "L_CITY_POINT_EXCHANGE_EMPTY",
    "L_CONFIRM_PURCHASE",
    "L_CONGRATULATION",
    "L_DETAIL_PURCHASE",
    "L_DETAIL_PURCHASE_PAYMENT_METHOD",
    "L_DETAIL_PURCHASE_PRICE",
    "L_DETAIL_PURCHASE_USERNAME",
    "L_EMAIL_LABEL_POINT_EXCHANGE_EMPTY",
    "L_EMAIL_LABEL_POINT_EXCHANGE_INVALID_FORMAT",
    "L_FULLNAME_LABEL_POINT_EXCHANGE",
    "L_FULLNAME_LABEL_POINT_EXCHANGE_EMPTY",
    "L_GOLD",
    "L_GOODS",
    "L_NO_TRANSACTION_RECORD_YET",
    "L_PHONE_ADDRESS_POINT_EXCHANGE",
    "L_PHONE_CITY_POINT_EXCHANGE",
    "L_PHONE_LABEL_POINT_EXCHANGE",
    "L_PHONE_LABEL_POINT_EXCHANGE_EMPTY",
    "L_PHONE_ZIPCODE_POINT_EXCHANGE",
    "L_POINT",
    "L_POPUP_BUY_FAIL_CONFIRMATION_BTN",
    "L_POPUP_CHECK_GUEST_BEFORE_BUY",
    "L_POPUP_CHECK_GUEST_CANCEL_BTN",
    "L_POPUP_CHECK_GUEST_CREATE_ACCOUNT_BTN",
    "L_POPUP_GOODS_CONTINUE_BTN",
    "L_POPUP_GOODS_VALIDATION_TITLE",
    "L_POPUP_NOT_ENOUGH_POINT",
    "L_PROVINCE_POINT_EXCHANGE_EMPTY",
    "L_SEND",
    "L_SHOP_TRANSACTION_HISTORY_AMOUNT_LABEL",
    "L_SHOP_TRANSACTION_HISTORY_DATE_LABEL",
    "L_SHOP_TRANSACTION_HISTORY_ITEM_NAME_LABEL",
    "L_SHOP_TRANSACTION_HISTORY_STATUS_LABEL",
    "L_SHOP_TRANSACTION_HISTORY_STATUS_PENDING",
    "L_SHOP_TRANSACTION_HISTORY_STATUS_PROCESS",
    "L_SHOP_TRANSACTION_HISTORY_STATUS_REJECTED",
    "L_SHOP_TRANSACTION_HISTORY_STATUS_SUCCESS",
    "L_SHOP_TRANSACTION_HISTORY_TITLE",
    "L_SHOP_TRANSACTION_PROBLEM_ABORT_UPLOAD_FORM",
    "L_SHOP_TRANSACTION_PROBLEM_ALL_FAILED",
    "L_SHOP_TRANSACTION_PROBLEM_CHOOSE_ITEM_AMOUNT_LABEL",
    "L_SHOP_TRANSACTION_PROBLEM_CHOOSE_ITEM_LABEL",
    "L_SHOP_TRANSACTION_PROBLEM_EMPTY_DESCRIPTION",
    "L_SHOP_TRANSACTION_PROBLEM_EMPTY_SCREENSHOT",
    "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT",
    "L_SHOP_TRANSACTION_PROBLEM_PATH_IMAGE",
    "L_SHOP_TRANSACTION_PROBLEM_SCREENSHOOT_LABEL",
    "L_SHOP_TRANSACTION_PROBLEM_SCREENSHOOT_PLACEHOLDER",
    "L_SHOP_TRANSACTION_PROBLEM_TITLE",
    "L_SHOP_TRANSACTION_PROBLEM_ZERO_AMOUNT",
    "L_SUCCESSFULLY_SEND_TRANSACTION_PROBLEM",
    "L_TRANSACTION_PROBLEM_DESRIPTION_PLACEHOLDER",
    "L_TRANSACTION_PRODUCT_BTN_OUT_OF_STOCK",
    "L_TRANSACTION_PRODUCT_TXT_OUT_OF_STOCK",
    "L_WAIT_FOR_USER_PAY_WEBGL",
    "L_WAIT_FOR_USER_PAY_WEBGL_APPROVE_BY_ADMIN",
    "L_WAIT_FOR_USER_PAY_WEBGL_DESCRIPTION",
    "L_WAIT_FOR_USER_PAY_WEBGL_DONE",
    "L_WAIT_FOR_USER_PAY_WEBGL_HOW_TO_PAY",
    "L_WAIT_FOR_USER_PAY_WEBGL_PAYMENT_METHOD",
    "L_WAIT_FOR_USER_PAY_WEBGL_PAYMENT_NOMINAL",
    "L_WAIT_FOR_USER_PAY_WEBGL_REK_NUMBER",
    "L_WAIT_FOR_USER_PAY_WEBGL_WAIT_FOR_ADMIN_CONFIRM",
    "L_WAIT_FOR_USER_PAY_WEBGL_WAIT_FOR_ADMIN_CONFIRM_BTN",
    "L_ZIPCODE_POINT_EXCHANGE_EMPTY",
};

class ShopSectionsTest : public ShopTest {
 protected:
  // The base runs first, so these entries replace whatever it stored under the same keys. A
  // derived fixture calls this before it opens the shop, so that the texts are there when the
  // panels first show.
  void SetUp() override {
    ShopTest::SetUp();
    for (const char* key : kSectionTexts) GlobalVariable::dictionaryLanguage[key] = key;
  }
  // Gives the section the shop itself holds, not a copy: a value set through the reference, such
  // as the report's imageScreenshot, is what the shop then works with.
  template <class S>
  S& Section() {
    S* s = Shop().FindSection<S>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // The path is the full one from the root, such as popup_shop/panelTP/inputJumlahTP, and its node
  // must carry an InputField.
  platform::ui::InputField& Field(const std::string& path) {
    auto* node = rt->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node->Get<platform::ui::InputField>();
  }
  // A missing node fails the test but yields an empty text, so the checks after it still run. A
  // node that is found must carry a Text.
  std::string TextAt(const std::string& path) {
    auto* node = rt->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? node->Get<platform::ui::Text>()->text : "";
  }
  // The body text of the last emit of `event`; "none" when nothing went out.
  std::string Sent(const std::string& event) {
    // An emit with an empty body gives an empty string, which stays distinct from no emit at all.
    const auto* e = lobbySocket->LastEmit(event);
    return e ? e->text : "none";
  }
};

}  // namespace shop::test
