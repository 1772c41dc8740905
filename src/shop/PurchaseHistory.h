#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "shop/ShopSection.h"

namespace shop {

// The text a goods history row shows for its "status"; nullptr leaves the
// row's own text.
const char* GoodsStatusKey(int status);
// The rows of a "point_history" or "chip_history" reply: nullopt when
// "history" is missing or not a list of objects.
std::optional<std::vector<platform::Json>> ReadHistory(const platform::Json& reply);

// The history panel: the goods exchanged for points on opening, the chip
// purchases on their tab, and tabs for promotions and gold that show an
// empty table.
class PurchaseHistory : public ShopSection {
 public:
  using Event = foundation::SocketIOEvent;

  void Build(ZarnUIShop& shop) override;

  struct Layout {
    platform::ui::Node* panel_history_transaksi = nullptr;
    platform::ui::Text* titleTransactionHistory = nullptr;
    platform::ui::Image* imgTransactionHistory = nullptr;
    platform::ui::Button* btnPromoTH = nullptr;
    platform::ui::Button* btnKoinTH = nullptr;
    platform::ui::Button* btnChipTH = nullptr;
    platform::ui::Button* btnBarangTH = nullptr;
    platform::ui::Text* txtGoodsBtnTransactionHistory = nullptr;
    platform::ui::Node* arrow = nullptr;
    platform::ui::Button* btnClosePopupHistory = nullptr;
    platform::ui::Text* column[5] = {};
    platform::ui::Node* contentTable = nullptr;
    platform::ui::Text* txtEmptyHistory = nullptr;
    platform::ui::Text* emptyData = nullptr;
  };
  Layout layout;

  std::string transactionHistoryName;  // "promo", "koin", "chip", "barang"
  std::vector<platform::Json> transactionHistoryData;

  void onClickBtnHistory();
  void setTransactionHistoryColumn();
  void onListTransactionHistory();
  void onPointHistory(const Event& e);
  void onChipHistory(const Event& e);
  void onGoldHistory(const Event& e);
  void transactionHistoryPointList();
  void transactionHistoryChipList();

 private:
  // From the setting of the tab's name on: headers, request, highlight, rows.
  void ShowTab(const char* name, const char* request);
  void Close();
  platform::ui::Node& AddRow();
  // The history reply, or nullopt once logged (and `emptyData` shown with
  // its "msg") when it cannot be read or belongs to another tab.
  std::optional<std::vector<platform::Json>> Accept(const Event& e, const char* title, const char* tab);

  ZarnUIShop* shop_ = nullptr;
};

}  // namespace shop
