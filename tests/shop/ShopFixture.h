/*
 * Gives the shop tests a running lobby and short calls to act on it. SetUp puts the shop's parts,
 * texts and store file in place, signs in and enters the lobby. A test then opens the shop with
 * OpenShop, builds list entries with ChipItem or GoldItem, and plays the server with Reply.
 */
#pragma once
// The lobby scene with the real shop on fake sockets, a signed-in user, the
// shop's dictionary texts and the desktop store on a store file of the test.
#include <fstream>
#include <string>

#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "lobby/LobbySceneFixture.h"
#include "platform/device/DesktopAppStore.h"
#include "platform/ui/Text.h"
#include "shop/PendingPurchasing.h"
#include "shop/ShopScene.h"
#include "shop/ZarnIAPManager.h"
#include "shop/ZarnUIShop.h"

namespace shop::test {

using foundation::GlobalVariable;
using foundation::ZarnHelperFunction;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Json;

// The entries under products are the keys a GoldItem can carry as its googleKey to be bought with
// success.
inline constexpr const char* kStoreFile = R"({
  "signingKey": "k", "initialize": "ok",
  "products": {"gold.100": {"outcome": "success"}, "gold.200": {"outcome": "success"}}
})";

class ShopTest : public lobby::test::LobbySceneTest {
 protected:
  // The factories, texts and store file are set before EnterLobby, so they are there when the
  // scene starts. Each listed key is its own text, which lets tests compare keys instead of
  // translations. A failed sign-in ends SetUp before the lobby is entered.
  void SetUp() override {
    LobbySceneTest::SetUp();
    PlugInto(factories);
    for (const char* key :
         {"L_GOLD", "L_POINT", "L_GOODS", "L_CHIP", "L_PLEASE_WAIT", "L_CONGRATULATION", "L_BUY_CHIP_DONE",
          "L_BUY_CHIP_SUCCESSFULLY", "L_BUY_GOLD_SUCCESSFULLY", "L_BUY_GOLD_DONE", "L_POPUP_BUY_CHIP",
          "L_POPUP_BUY_CONFIRM_OK", "L_POPUP_BUY_CONFIRM_CANCEL", "L_POPUP_BUY_CHIP_FAIL",
          "L_POPUP_BUY_FAIL_CONFIRMATION_BTN", "L_BUTTON_BANNED", "E_1029", "L_TRANSACTION_PRODUCT_ID_NOT_AVAILABLE",
          "L_DUPLICATE_TRANSACTION", "L_CHANGE_ACCOUNT", "L_UPDATE_LATER_TEXT", "L_SIDEBAR_SHOP_DESCRIPTION_GOLD",
          "L_SIDEBAR_SHOP_DESCRIPTION_POINT", "L_SIDEBAR_SHOP_TITLE_POINT"})
      GlobalVariable::dictionaryLanguage[key] = key;
    WriteStoreFile(kStoreFile);
    ASSERT_NO_FATAL_FAILURE(SignedIn());
    EnterLobby();
  }
  // The temporary stream closes at the end of its statement, so the file is complete before its
  // path is stored.
  void WriteStoreFile(const char* text) {
    const std::string path = dataDir + "/store.json";
    std::ofstream(path) << text;
    prefs->SetString(platform::DesktopAppStore::kStoreFileSetting, path);
  }

  // These accessors can be used only once the lobby is entered, as they dereference what the scene
  // has put in place.
  ZarnUIShop& Shop() { return *ZarnUIShop::zarnUIShop; }
  ZarnIAPManager& Store() { return *dynamic_cast<ZarnIAPManager*>(lobby::StorePurchasePort::Instance()); }
  PendingPurchasing& Result() { return *dynamic_cast<PendingPurchasing*>(lobby::PurchaseResultPort::Instance()); }
  foundation::PopupConfirmation& Popup() { return *Shop().Collaborators().confirmation; }
  std::string PopupText() { return Popup().textDescription->text; }
  std::string Notice() const {
    const auto* text = foundation::PopupNotification::Instance()->NoticeText();
    return text ? text->text : "";
  }

  // Opens the shop as the lobby's shop button does.
  void OpenShop(const char* tab = "item_gold") {
    // The tab is passed through a setting, so it has to be stored before the shop becomes active.
    prefs->SetString(SettingKeys::shop_open, tab);
    Shop().onSceneActive();
    Frames(1);
  }
  static Json ChipItem(int id, int bonusType) {
    return {{"itemId", id}, {"name", "Paket " + std::to_string(id)}, {"price", "5"},
            {"itemGet", "1000"}, {"bonusType", bonusType}, {"bonusGet", "0"}};
  }
  static Json GoldItem(int id, const char* key) {
    return {{"itemId", id}, {"googleKey", key}, {"name", "Gold"}, {"price", "15000"},
            {"itemGet", "100"}, {"bonusType", 0}, {"bonusGet", "0"}};
  }
  // Delivers an event as if the server had sent it, then runs one frame so the scene can act on it
  // before the test looks.
  void Reply(const std::string& event, Json body) {
    lobbySocket->Deliver(event, std::move(body));
    Frames(1);
  }
  // Cards are named by item id, so Card(31) ends in list_item/31. Two entries with one id share a
  // path.
  std::string Card(int id) { return "popup_shop/PanelShop/scrollItem/list_item/" + std::to_string(id); }
};

}  // namespace shop::test
