/*
 * Drives the transaction history panel, from the tab buttons to the drawn rows. A tab's click goes
 * through ShowTab, which records the tab's name, sends its request if it has one and empties the
 * table. The reply comes back later through a handler set in Build, where Accept checks its form
 * and its tab before the rows are stored and drawn. The recorded tab name ties these halves
 * together: it picks the headers and the highlight, and it decides whether a reply still belongs
 * on screen. Build must run first, as the other methods use the pointers it fills.
 */
#include "shop/PurchaseHistory.h"

#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ShopLayout.h"
#include "shop/ZarnUIShop.h"

namespace shop {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Json;
using platform::Log;
using platform::Services;

namespace {
// A row's cells in the order the chip history fills them by position; the
// layout puts each under its column's header by its name, where the goods
// history finds them.
constexpr const char* kCells[] = {"name", "quantity", "price", "status", "dateTime"};
}  // namespace

// Gives a dictionary key, not display text: status 3 gives the PROCESS key, which the caller still
// has to look up.
const char* GoodsStatusKey(int status) {
  switch (status) {
    case 0: return "L_SHOP_TRANSACTION_HISTORY_STATUS_PENDING";
    case 1: return "L_SHOP_TRANSACTION_HISTORY_STATUS_SUCCESS";
    case 2: return "L_SHOP_TRANSACTION_HISTORY_STATUS_REJECTED";
    case 3: return "L_SHOP_TRANSACTION_HISTORY_STATUS_PROCESS";
    default: return nullptr;
  }
}

// One row that is not an object rejects the whole reply, so a partly readable history is not
// shown. An empty list is a success with no rows, which callers can tell apart from nullopt.
std::optional<std::vector<Json>> ReadHistory(const Json& reply) {
  const Json* history = json::GetArray(reply, "history");
  if (!history) return std::nullopt;
  std::vector<Json> rows;
  for (const Json& row : *history) {
    if (!row.is_object()) return std::nullopt;
    rows.push_back(row);
  }
  return rows;
}

void PurchaseHistory::Build(ZarnUIShop& shop) {
  shop_ = &shop;
  const auto life = shop.LifeToken();
  ui::Node& panel = ui::AddImage(shop.GetNode(), "panel_history_transaksi", "panel_history").GetNode();
  layout.panel_history_transaksi = &panel;
  layout.titleTransactionHistory = &ui::AddText(panel, "titleTransactionHistory");
  const bool indonesian = ZarnUIShop::IndonesianPictures();
  layout.imgTransactionHistory = &ui::AddImage(
      panel, "imgTransactionHistory", indonesian ? "transaction_history_title_id" : "transaction_history_title_en");
  layout.btnPromoTH = &ui::AddCaptionButton(panel, "btnPromoTH", "txtPromoBtnTransactionHistory", ZarnUIShop::tabClick);
  // The same word in both languages, as the shop's chip tab has it.
  ui::Caption(layout.btnPromoTH)->text = "Promo";
  layout.btnKoinTH = &ui::AddCaptionButton(panel, "btnKoinTH", "txtGoldBtnTransactionHistory", ZarnUIShop::tabClick);
  layout.btnChipTH = &ui::AddCaptionButton(panel, "btnChipTH", "txtChipBtnTransactionHistory", ZarnUIShop::tabClick);
  layout.btnBarangTH =
      &ui::AddCaptionButton(panel, "btnBarangTH", "txtGoodsBtnTransactionHistory", ZarnUIShop::tabClick);
  layout.txtGoodsBtnTransactionHistory = ui::Caption(layout.btnBarangTH);
  layout.arrow = &ui::AddImage(panel, "arrow", "tab_arrow").GetNode();
  layout.btnClosePopupHistory = &ui::AddButton(panel, "btnClosePopupHistory", "button_close_panel");
  // The names run from "column1" to "column5", one above the index, and must match those
  // AddHistory places.
  for (int i = 0; i < 5; ++i) layout.column[i] = &ui::AddText(panel, "column" + std::to_string(i + 1));
  // The rows scroll in their view under the headers.
  layout.contentTable = &panel.AddChild("scrollTable").AddChild("contentTable");
  layout.txtEmptyHistory = &ui::AddText(panel, "txtEmptyHistory");
  layout.emptyData = &ui::AddText(panel, "emptyData");
  layout.txtEmptyHistory->GetNode().SetActive(false);
  layout.emptyData->GetNode().SetActive(false);
  // The panel stays hidden until onClickBtnHistory shows it.
  panel.SetActive(false);
  const std::pair<ui::Text*, const char*> texts[] = {
      {layout.titleTransactionHistory, "L_SHOP_TRANSACTION_HISTORY_TITLE"},
      {layout.txtGoodsBtnTransactionHistory, "L_GOODS"},
      {ui::Caption(layout.btnKoinTH), "L_GOLD"},
      {ui::Caption(layout.btnChipTH), "L_CHIP"},
  };
  foundation::ZarnHelperFunction::AssignTexts(texts, "PurchaseHistory");

  shop.layout.btnHistory->onClick.Add(life, [this] { onClickBtnHistory(); });
  // There is no request for promotions, so this tab only switches the view and leaves the table
  // empty.
  layout.btnPromoTH->onClick.Add(life, [this] { ShowTab("promo", nullptr); });
  // The tab's name and its request differ: "koin" is what the highlight compares, "gold_history"
  // is what goes to the server.
  layout.btnKoinTH->onClick.Add(life, [this] { ShowTab("koin", "gold_history"); });
  layout.btnChipTH->onClick.Add(life, [this] { ShowTab("chip", "chip_history"); });
  layout.btnClosePopupHistory->onClick.Add(life, [this] { Close(); });
  shop.OnReply("point_history", [this](const Event& e) { onPointHistory(e); });
  shop.OnReply("chip_history", [this](const Event& e) { onChipHistory(e); });
  shop.OnReply("gold_history", [this](const Event& e) { onGoldHistory(e); });
  shop.AddOverlay(ZarnUIShop::kHistory, [this] { return layout.panel_history_transaksi->ActiveSelf(); },
                  [this] { Close(); });
}

// Only swaps the two panels. The tab name and the rows stay as they are, and the next opening
// starts again from the goods tab.
void PurchaseHistory::Close() {
  layout.panel_history_transaksi->SetActive(false);
  shop_->layout.panel->SetActive(true);
}

void PurchaseHistory::onClickBtnHistory() {
  layout.panel_history_transaksi->SetActive(true);
  shop_->layout.panel->SetActive(false);
  layout.txtEmptyHistory->GetNode().SetActive(false);
  shop_->layout.notifRewardHistory->SetActive(false);
  // The stored value is zeroed together with hiding the badge, so that the two agree.
  Services::Prefs().SetInt(SettingKeys::reward_history, 0);
  ShowTab("barang", "point_history");
}

// The name must be set before anything else, since the headers, the highlight and Accept all read
// it. The table is emptied after the request goes out, which relies on the reply being handled
// after this call returns: rows drawn from inside Emit would be deleted again.
void PurchaseHistory::ShowTab(const char* name, const char* request) {
  transactionHistoryName = name;
  setTransactionHistoryColumn();
  if (request) {
    // Without a socket the failure is only logged; the tab still switches and shows an empty
    // table.
    if (const auto socket = ZarnUserData::socket)
      socket->Emit(request);
    else
      Log::Error("PurchaseHistory", std::string("no lobby socket for \"") + request + "\"");
  }
  onListTransactionHistory();
  ZarnUIShop::deleteOldObject(*layout.contentTable);
}

void PurchaseHistory::setTransactionHistoryColumn() {
  const std::pair<ui::Text*, const char*> texts[] = {
      {layout.column[0], "L_SHOP_TRANSACTION_HISTORY_DATE_LABEL"},
      {layout.column[1], "L_SHOP_TRANSACTION_HISTORY_ITEM_NAME_LABEL"},
      {layout.column[2], "L_SHOP_TRANSACTION_HISTORY_AMOUNT_LABEL"},
      // Goods cost points; the chip history's price is in gold.
      {layout.column[3], transactionHistoryName == "chip" ? "L_DETAIL_PURCHASE_PRICE" : "L_POINT"},
      {layout.column[4], "L_SHOP_TRANSACTION_HISTORY_STATUS_LABEL"},
  };
  foundation::ZarnHelperFunction::AssignTexts(texts, "PurchaseHistory");
}

// Resets all four buttons before marking one, so no earlier choice stays highlighted. A name that
// matches none leaves every tab unmarked and the arrow where it was.
void PurchaseHistory::onListTransactionHistory() {
  const std::pair<const char*, ui::Button*> tabs[] = {
      {"promo", layout.btnPromoTH}, {"koin", layout.btnKoinTH}, {"chip", layout.btnChipTH}, {"barang", layout.btnBarangTH}};
  // Paired with `tabs` by index: "chip" is entry 2, so the arrow goes to 195. The same numbers
  // stand in ShopLayout.cpp as kHistoryTabX, and both must change together.
  const float x[] = {-597, -195, 195, 597};
  for (const auto& [name, button] : tabs) button->GetNode().Get<ui::Image>()->SetSprite(ZarnUIShop::tabClick);
  for (size_t i = 0; i < 4; ++i) {
    if (transactionHistoryName != tabs[i].first) continue;
    tabs[i].second->GetNode().Get<ui::Image>()->SetSprite(ZarnUIShop::tabClicked);
    layout.arrow->rect.position.x = x[i];
  }
}

ui::Node& PurchaseHistory::AddRow() {
  ui::Node& row = layout.contentTable->AddChild("listItemTable");
  for (const char* cell : kCells) ui::AddText(row, cell);
  // The cells must exist by now, because the layout places them by name.
  ApplyHistoryRowLayout(row);
  return row;
}

// `title` is only the log's tag; `tab` is the tab the reply belongs to. An empty history passes,
// so each caller decides what to show for it.
std::optional<std::vector<Json>> PurchaseHistory::Accept(const Event& e, const char* title, const char* tab) {
  auto rows = ReadHistory(e.data);
  if (!rows) {
    Log::Error(title, "\"history\" missing or not a list of rows");
    // A reply without "history" may explain itself in "msg"; without that text the failure is seen
    // in the log alone.
    if (const auto msg = json::GetText(e.data, "msg")) {
      layout.emptyData->text = *msg;
      layout.emptyData->GetNode().SetActive(true);
    }
    return std::nullopt;
  }
  // The table shows one history at a time.
  if (transactionHistoryName != tab) {
    Log::Info(title, std::string("the \"") + tab + "\" tab is no longer shown; rows dropped");
    return std::nullopt;
  }
  return rows;
}

void PurchaseHistory::onPointHistory(const Event& e) {
  auto rows = Accept(e, "Socket IO On Point History", "barang");
  if (!rows) return;
  if (rows->empty()) {
    // If the dictionary has no such text, the line keeps its present text but is shown all the
    // same.
    if (auto t = ZarnUIShop::Text("L_NO_TRANSACTION_RECORD_YET")) layout.txtEmptyHistory->text = *t;
    layout.txtEmptyHistory->GetNode().SetActive(true);
    return;
  }
  transactionHistoryData = std::move(*rows);
  transactionHistoryPointList();
}

void PurchaseHistory::onChipHistory(const Event& e) {
  // Hidden before Accept, which may show it again with this reply's own message; the other way
  // round, that message would be lost.
  layout.emptyData->GetNode().SetActive(false);
  auto rows = Accept(e, "Socket IO On Chip History", "chip");
  if (!rows) return;
  transactionHistoryData = std::move(*rows);
  transactionHistoryChipList();
}

// The shop has written the reply to the log; the gold history shows nothing.
void PurchaseHistory::onGoldHistory(const Event&) {}

namespace {
std::string Field(const Json& row, const char* key) { return json::GetText(row, key).value_or(""); }
// Writes the value in its JSON form: the number 3 gives 3, while a string would keep its quotes.
// The row is const, so the key is checked before it is indexed.
std::string JsonText(const Json& row, const char* key) { return row.contains(key) ? row[key].dump() : ""; }
}  // namespace

// Only appends rows; clearing the table is left to ShowTab. Cells are found by name, so the order
// of kCells does not matter here.
void PurchaseHistory::transactionHistoryPointList() {
  for (const Json& record : transactionHistoryData) {
    ui::Node& row = AddRow();
    auto cell = [&row](const char* name) { return row.FindChild(name)->Get<ui::Text>(); };
    cell("dateTime")->text = Field(record, "datetime");
    cell("name")->text = Field(record, "item_name");
    cell("quantity")->text = JsonText(record, "quantity");
    cell("price")->text = Field(record, "item_price");
    // A missing status, an unknown code and a key without text all end the same way: the cell is
    // left untouched.
    if (const auto status = json::GetInt32(record, "status"))
      if (const char* key = GoodsStatusKey(*status))
        if (auto t = ZarnUIShop::Text(key)) cell("status")->text = *t;
  }
}

void PurchaseHistory::transactionHistoryChipList() {
  const std::string gold = ZarnUIShop::Text("L_GOLD").value_or("");
  for (const Json& record : transactionHistoryData) {
    ui::Node& row = AddRow();
    // These texts follow the order of kCells, since they are assigned by position: a new or moved
    // cell must change in both places. A price of 500 becomes "500 " and the gold word. A missing
    // status compares unequal to 1 and so reads "gagal".
    const std::string texts[] = {Field(record, "item_name"), JsonText(record, "quantity"),
                                 JsonText(record, "item_price") + " " + gold,
                                 json::GetInt32(record, "status") == 1 ? "sukses" : "gagal", Field(record, "datetime")};
    for (size_t i = 0; i < 5; ++i) ui::ChildText(&row, i)->text = texts[i];
  }
}

}  // namespace shop
