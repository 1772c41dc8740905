#include "shop/ShopLayout.h"

#include <string>
#include <tuple>

#include "lobby/CommonLayout.h"
#include "platform/ui/Node.h"

namespace shop {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr const char* kShopScreen = "ZarnUIShop";

// A rect given by the fractions of its parent its corners stand at, its
// pivot at the top middle; a list whose code puts it back at (0, 0) to show
// its top keeps its place this way.
ui::Place ShopSpan(std::string_view path, ui::Vec2 min, ui::Vec2 max) {
  ui::Place p;
  p.path = path;
  p.anchorMin = min;
  p.anchorMax = max;
  p.pivot = {0.5f, 1};
  p.size = {0, 0};
  return p;
}

ui::Arrangement ShopColumn(float rowHeight, float gap) {
  return {.axis = ui::Arrangement::Axis::Vertical, .spacing = {0, gap}, .cellSize = {0, rowHeight}, .fillAcross = true};
}

ui::Arrangement ShopGrid(ui::Vec2 cell, float gap, int columns) {
  return {.axis = ui::Arrangement::Axis::Grid, .spacing = {gap, gap}, .cellSize = cell, .columns = columns};
}

void ShopLabel(LayoutTables& t, std::string_view path, float size, ui::TextAlign align = ui::TextAlign::Center) {
  t.looks.push_back({path, size, align});
}

// ---------------------------------------------------------------- the main screen

// The lobby scene's shop table places the main screen; these are its parts
// that table leaves: the history button's count, the captions' alignment and
// the gold tab's payment line.
void AddMainScreenParts(LayoutTables& t) {
  auto& p = t.places;
  p.push_back(Cover("PanelShop/notifRewardHistory/txtNotifRewardHistory"));
  t.looks.push_back({"PanelShop/notifRewardHistory/txtNotifRewardHistory", 16, ui::TextAlign::Center});
  for (const char* caption : {"PanelShop/btnChipShop/txtChipShop", "PanelShop/btnGoldShop/txtGoldShop",
                              "PanelShop/btnPointShop/txtPointShop"})
    ShopLabel(t, caption, 24);
  for (const char* caption : {"PanelShop/btnHistory/txtHistory", "PanelShop/btnTransactionProblem/txtTransactionProblem"})
    ShopLabel(t, caption, 20);
  p.push_back(Cover("PanelShop/PaymentGold/paymentGroup"));
  const CornerRow payment[] = {
      {"PanelShop/PaymentGold/paymentGroup/payTitle", kLeft, 0, 0, 260, 40},
      {"PanelShop/PaymentGold/paymentGroup/pay_icon", kLeft, 270, 0, 60, 36},
      {"PanelShop/PaymentGold/paymentGroup/pay_text", kLeft, 340, 0, 300, 40},
  };
  AddRows(t, payment);
  ShopLabel(t, "PanelShop/PaymentGold/paymentGroup/payTitle", 22, ui::TextAlign::Left);
  ShopLabel(t, "PanelShop/PaymentGold/paymentGroup/pay_text", 22, ui::TextAlign::Left);
}

// ---------------------------------------------------------------- popups

// The names of a purchase's result popup: its greeting, message, the item's
// picture, the amount with its currency, the bonus line and the done button.
struct ResultNames {
  const char* popup;
  const char* congratulation;
  const char* message;
  const char* picture;
  const char* icon;  // nullptr: none
  const char* value;
  const char* note;  // a line under the amount; nullptr: none
  const char* promo;  // the bonus line's holder, its text and icon
  const char* promoText;
  const char* promoIcon;
  const char* done;
  const char* doneCaption;
};

void AddResultPopup(LayoutTables& t, const ResultNames& n) {
  auto& p = t.places;
  const std::string popup = n.popup;
  auto path = [&](const char* child) { return t.Path(popup + "/" + child); };
  p.push_back(Cover(t.Path(popup)));
  p.push_back(Centred(path(n.congratulation), 0, 210, 700, 56));
  p.push_back(Centred(path(n.message), 0, 150, 760, 44));
  p.push_back(Centred(path(n.picture), 0, 40, 220, 160));
  if (n.icon) p.push_back(Centred(path(n.icon), -120, -70, 44, 44));  // a gap before the amount
  p.push_back(Centred(path(n.value), n.icon ? 30 : 0, -70, n.icon ? 240 : 500, 44));
  if (n.note) p.push_back(Centred(path(n.note), 0, -124, 760, 40));
  if (n.promo) {
    const std::string promo = popup + "/" + n.promo;
    p.push_back(Centred(t.Path(promo), 0, -130, 360, 48));
    p.push_back(Pin(t.Path(promo + "/" + n.promoIcon), kLeft, 8, 0, 40, 40));
    const std::string_view text = t.Path(promo + "/" + n.promoText);
    p.push_back(Pin(text, kLeft, 60, 0, 290, 44));
    ShopLabel(t, text, 24, ui::TextAlign::Left);
  }
  const std::string_view done = path(n.done);
  p.push_back(Centred(done, 0, -230, 260, 72));
  t.Caption(t.Path(popup + "/" + n.done + "/" + n.doneCaption), 26);
  ShopLabel(t, path(n.congratulation), 36);
  ShopLabel(t, path(n.message), 24);
  ShopLabel(t, path(n.value), 28, n.icon ? ui::TextAlign::Left : ui::TextAlign::Center);
  if (n.note) ShopLabel(t, path(n.note), 22);
}

void AddDuplicatePopup(LayoutTables& t) {
  t.places.push_back(Cover("popupDuplicateTransaction"));
  t.places.push_back(Centred("popupDuplicateTransaction/txtDuplicateTransaction", 0, 60, 760, 200));
  t.places.push_back(Centred("popupDuplicateTransaction/btnChangeAccountDuplicate", -160, -150, 280, 72));
  t.places.push_back(Centred("popupDuplicateTransaction/btnChangeLater", 160, -150, 280, 72));
  ShopLabel(t, "popupDuplicateTransaction/txtDuplicateTransaction", 24);
}

// The delivery-address form: a label and its field on each line, the
// province and city lists opening under their fields over the lines below.
constexpr float kChoicesPadding = 14;  // inside the lists' frame

void AddAddressForm(LayoutTables& t) {
  auto& p = t.places;
  const std::string form = "formUserPointExchange/";
  p.push_back(Cover("formUserPointExchange"));
  p.push_back(Pin(t.Path(form + "imgUserPointExchange"), kTop, 0, 16, 420, 64));
  const char* lines[][2] = {{"txtFullnameLabel", "inputFullNameFormRewardPoint"},
                            {"txtEmailLabel", "inputEmailFormRewardPoint"},
                            {"txtPhoneLabel", "inputTeleponFormRewardPoint"},
                            {"txtAddressLabel", "inputAddressFormRewardPoint"},
                            {"txtProvinceLabel", "inputFieldProvince"},
                            {"txtCityLabel", "inputFormCity"},
                            {"txtZipCodeLabel", "inputFormZipCode"}};
  constexpr float kTopLine = 110, kLine = 64, kField = 520;
  for (int i = 0; i < 7; ++i) {
    const float y = kTopLine + kLine * static_cast<float>(i);
    const std::string_view label = t.Path(form + lines[i][0]);
    p.push_back(Pin(label, kTopLeft, 120, y + 6, 390, 40));
    ShopLabel(t, label, 20, ui::TextAlign::Left);
    // The province and city fields leave room for their list buttons.
    const bool choice = i == 4 || i == 5;
    p.push_back(Pin(t.Path(form + lines[i][1]), kTopLeft, kField, y, choice ? 380 : 640, 52));
  }
  const float province = kTopLine + 4 * kLine, city = kTopLine + 5 * kLine;
  p.push_back(Pin(t.Path(form + "btnDropdownProvinceList"), kTopLeft, kField + 388, province, 52, 52));
  p.push_back(Pin(t.Path(form + "btnDropdownCityList"), kTopLeft, kField + 388, city, 52, 52));
  // The lists open over the lines under their field, four names across and
  // four lines high; more scroll in their view. They reach past the labels'
  // column on both sides, so that no first letter shows beside their rim.
  for (const auto& [list, rows, top] :
       {std::tuple{"inputFieldProvinceListObject", "inputFieldProvinceList", province + 56},
        std::tuple{"cityList", "cityListObjPos", city + 56}}) {
    const std::string l = form + list;
    ui::Place view = Pin(t.Path(l), kTopLeft, 100, top, 1080, 4 * 44 - 4 + 2 * kChoicesPadding);
    view.scroll = ui::Place::Scroll::Vertical;
    view.picture = "list_choices";
    p.push_back(view);
    ui::Place choices = TopList(t.Path(l + "/" + rows), ShopGrid({248, 40}, 4, 4));
    choices.children->padding = kChoicesPadding;
    p.push_back(choices);
  }
  const float end = kTopLine + 7 * kLine;
  p.push_back(Pin(t.Path(form + "txtErrorRewardPoint"), kTopLeft, 120, end + 4, 1040, 36));
  ShopLabel(t, t.Path(form + "txtErrorRewardPoint"), 20);
  p.push_back(Pin(t.Path(form + "btnBackFormPointExchange"), kBottom, -160, 40, 260, 70));
  p.push_back(Pin(t.Path(form + "btnSendFormPointExchange"), kBottom, 160, 40, 260, 70));
  t.Caption(t.Path(form + "btnBackFormPointExchange/txtBack"), 26);
  t.Caption(t.Path(form + "btnSendFormPointExchange/txtSend"), 26);
}

// The history panel is laid out at 1600 x 900 and shown at 0.8: its tab
// marker stands at x = -597, -195, 195 and 597 under the four tabs.
constexpr float kHistoryTabX[] = {-597, -195, 195, 597};
constexpr float kHistoryWidth = 1440;
struct HistoryColumn {
  float left, width;
};
constexpr HistoryColumn kHistoryColumns[5] = {{0, 300}, {300, 420}, {720, 220}, {940, 240}, {1180, 260}};

void AddHistory(LayoutTables& t) {
  auto& p = t.places;
  p.push_back(ScaledScreen("panel_history_transaksi"));
  const std::string h = "panel_history_transaksi/";
  p.push_back(Pin(t.Path(h + "imgTransactionHistory"), kTop, 0, 24, 560, 80));
  p.push_back(Pin(t.Path(h + "titleTransactionHistory"), kTop, 0, 104, 800, 44));
  ShopLabel(t, t.Path(h + "titleTransactionHistory"), 30);
  const char* tabs[] = {"btnPromoTH", "btnKoinTH", "btnChipTH", "btnBarangTH"};
  for (int i = 0; i < 4; ++i) p.push_back(Centred(t.Path(h + tabs[i]), kHistoryTabX[i], 250, 340, 76));
  for (const char* caption : {"btnPromoTH/txtPromoBtnTransactionHistory", "btnKoinTH/txtGoldBtnTransactionHistory",
                              "btnChipTH/txtChipBtnTransactionHistory", "btnBarangTH/txtGoodsBtnTransactionHistory"})
    t.Caption(t.Path(h + caption), 28);
  p.push_back(Centred(t.Path(h + "arrow"), kHistoryTabX[0], 196, 44, 26));
  p.push_back(Pin(t.Path(h + "btnClosePopupHistory"), kTopLeft, 24, 24, 80, 80));
  for (int i = 0; i < 5; ++i) {
    const HistoryColumn& c = kHistoryColumns[i];
    const std::string_view head = t.Path(h + "column" + std::to_string(i + 1));
    p.push_back(Centred(head, c.left + c.width / 2 - kHistoryWidth / 2, 140, c.width - 8, 48));
    ShopLabel(t, head, 26);
  }
  // The rows under the headers, across the same width.
  ui::Place view = ShopSpan(t.Path(h + "scrollTable"), {(800 - kHistoryWidth / 2) / 1600, 50.f / 900},
                            {(800 + kHistoryWidth / 2) / 1600, 560.f / 900});
  view.scroll = ui::Place::Scroll::Vertical;
  p.push_back(view);
  p.push_back(TopList(t.Path(h + "scrollTable/contentTable"), ShopColumn(56, 6)));
  p.push_back(Centred(t.Path(h + "txtEmptyHistory"), 0, -60, 900, 60));
  p.push_back(Centred(t.Path(h + "emptyData"), 0, -130, 900, 60));
  ShopLabel(t, t.Path(h + "txtEmptyHistory"), 28);
  ShopLabel(t, t.Path(h + "emptyData"), 24);
}

// The problem report: the form's lines on the left, the screenshot on the
// right, send at the bottom.
void AddReport(LayoutTables& t) {
  auto& p = t.places;
  const std::string r = "panelTP/";
  p.push_back(Cover("panelTP"));
  p.push_back(Pin(t.Path(r + "imgTransactionProblem"), kTop, 0, 14, 460, 64));
  p.push_back(Pin(t.Path(r + "titleTransactionProblem"), kTop, 0, 82, 700, 40));
  p.push_back(Pin(t.Path(r + "btnCloseTP"), kTopLeft, 20, 14, 64, 64));
  const char* lines[][2] = {{"dateTransactionProblemLabel", "inputWaktuTP"},
                            {"itemTransactionProblemLabel", "inputItemTP"},
                            {"amountTransactionProblemLabel", "inputJumlahTP"}};
  const float ys[] = {146, 210, 274};
  for (int i = 0; i < 3; ++i) {
    const std::string_view label = t.Path(r + lines[i][0]);
    p.push_back(Pin(label, kTopLeft, 80, ys[i] + 4, 210, 40));
    ShopLabel(t, label, 20, ui::TextAlign::Left);
    p.push_back(Pin(t.Path(r + lines[i][1]), kTopLeft, 300, ys[i], 320, 48));
  }
  // The three item kinds are the item line's answer, where the other lines
  // have their fields (the drop-down's place, which stays out of sight).
  p.push_back(Pin(t.Path(r + "itemKinds"), kTopLeft, 300, ys[1], 360, 48));
  const char* kinds[][2] = {{"0", "txtTransactionProblemGold"}, {"1", "txtTransactionProblemChip"},
                            {"2", "txtTransactionProblemGoods"}};
  for (int i = 0; i < 3; ++i) {
    const float x = 120 * static_cast<float>(i);
    const std::string toggle = r + "itemKinds/" + kinds[i][0];
    p.push_back(Pin(t.Path(toggle), kLeft, x, 0, 40, 40));
    p.push_back(Cover(t.Path(toggle + "/Background")));
    p.push_back(Centred(t.Path(toggle + "/Background/Checkmark"), 0, 0, 24, 24));
    p.push_back(Pin(t.Path(toggle + "/Background/Label"), kLeft, 48, 0, 0, 0));
    const std::string_view label = t.Path(r + "itemKinds/" + kinds[i][1]);
    p.push_back(Pin(label, kLeft, x + 46, 0, 74, 40));
    ShopLabel(t, label, 20, ui::TextAlign::Left);
  }
  p.push_back(Pin(t.Path(r + "inputPenjelasanTP"), kTopLeft, 80, 338, 540, 210));
  p.push_back(Cover(t.Path(r + "inputPenjelasanTP/itemTransactionProblemDescriptionPlaceholder"), 12));
  ShopLabel(t, t.Path(r + "inputPenjelasanTP/itemTransactionProblemDescriptionPlaceholder"), 20, ui::TextAlign::Left);
  p.push_back(Pin(t.Path(r + "screenshotLabel"), kTopLeft, 680, 146, 480, 40));
  ShopLabel(t, t.Path(r + "screenshotLabel"), 20, ui::TextAlign::Left);
  p.push_back(Pin(t.Path(r + "previewImage"), kTopLeft, 680, 196, 480, 270));
  p.push_back(Pin(t.Path(r + "textSs"), kTopLeft, 680, 474, 480, 36));
  p.push_back(Pin(t.Path(r + "txtImageLimitError"), kTopLeft, 680, 512, 480, 36));
  ShopLabel(t, t.Path(r + "textSs"), 20);
  ShopLabel(t, t.Path(r + "txtImageLimitError"), 20);
  p.push_back(Pin(t.Path(r + "btnUploadSs"), kTopLeft, 680, 556, 220, 60));
  p.push_back(Pin(t.Path(r + "btnSubmitTP"), kBottom, 0, 24, 260, 70));
  t.Caption(t.Path(r + "btnSubmitTP/txtSend"), 26);
  ShopLabel(t, t.Path(r + "titleTransactionProblem"), 26);
}

LayoutTables MakeShopTables() {
  LayoutTables t;
  AddMainScreenParts(t);
  AddResultPopup(t, {"popup_result_success", "txtsuccessfullBuyChipCongratulation", "txtsuccessfullBuyChip",
                     "chipOrCoinImage", "imgChipOrCointIcon", "txtPopUpSuccessValue", nullptr, "promoObject",
                     "txtPromoAmount", "imgPromo", "btnPopUpResultDone", "txtsuccessfullBuyChipDone"});
  AddResultPopup(t, {"popupSuccessPurchaseItem", "txtsuccessfullBuyGoodsCongratulation", "txtsuccessfullBuyGoods",
                     "imgSuccessPurchaseItem", nullptr, "txtSuccessPurchaseItemValue", "txtsuccessfullBuyGoodsDone",
                     nullptr, nullptr, nullptr, "btnSuccessPurchaseItem", "txtBtnDoneExchangePoint"});
  AddDuplicatePopup(t);
  AddAddressForm(t);
  AddHistory(t);
  AddReport(t);
  return t;
}

// The card parts the lobby scene's shop table leaves: the price and
// currency on the buy button, the out-of-stock mark over the picture.
LayoutTables MakeCardTables() {
  LayoutTables t;
  const CornerRow card[] = {
      {"outOfStock", kTop, 0, 60, 200, 70},
      {"btnBuy/txtPrice", kLeft, 8, 0, 120, 40},
      {"btnBuy/txtCurrency", kLeft, 134, 0, 68, 40},
  };
  AddRows(t, card);
  ShopLabel(t, "btnBuy/txtPrice", 20, ui::TextAlign::Right);
  ShopLabel(t, "btnBuy/txtCurrency", 18, ui::TextAlign::Left);
  ShopLabel(t, "txtName", 22);
  ShopLabel(t, "txtAmount", 26);
  return t;
}

LayoutTables MakeHistoryRowTables() {
  LayoutTables t;
  const char* cells[] = {"dateTime", "name", "quantity", "price", "status"};
  for (int i = 0; i < 5; ++i) {
    t.places.push_back(Pin(cells[i], kLeft, kHistoryColumns[i].left + 4, 0, kHistoryColumns[i].width - 8, 48));
    ShopLabel(t, cells[i], 24);
  }
  return t;
}

LayoutTables MakePendingTables() {
  LayoutTables t;
  t.places.push_back(Cover(""));
  AddResultPopup(t, {"popupObject", "congrats", "title", "imgIcon", "imgSmallIcon", "rewardValue", nullptr,
                     "promoObject", "txtPromo", "imgPromo", "btnDone", "btnText"});
  return t;
}

}  // namespace

void ApplyShopLayout(ui::Node& shop) {
  static const LayoutTables tables = MakeShopTables();
  ApplyFilling(shop, tables, kShopScreen);
  // The lists open over the form's lines below them.
  for (const char* list : {"formUserPointExchange/inputFieldProvinceListObject", "formUserPointExchange/cityList"})
    if (ui::Node* n = shop.Find(list)) n->SetAsLastSibling();
}

void ApplyShopCardLayout(ui::Node& card) {
  static const LayoutTables tables = MakeCardTables();
  tables.ApplyTo(card, "ZarnUIShop card");
}

void ApplyHistoryRowLayout(ui::Node& row) {
  static const LayoutTables tables = MakeHistoryRowTables();
  tables.ApplyTo(row, "PurchaseHistory row");
}

void ApplyChoiceRowLayout(ui::Node& row) {
  static const LayoutTables tables = [] {
    LayoutTables t;
    for (const char* caption : {"txtProvince", "txtCity"}) {
      ui::Place p = Cover(caption, 6, true);
      t.places.push_back(p);
      // Dark on the row's light face.
      t.looks.push_back({caption, 20, ui::TextAlign::Left, true, true, {0.16f, 0.18f, 0.32f, 1}});
    }
    return t;
  }();
  tables.ApplyTo(row, "PointExchange row");
}

void ApplyPendingPurchasingLayout(ui::Node& object) {
  static const LayoutTables tables = MakePendingTables();
  tables.ApplyTo(object, "PendingPurchasing");
}

}  // namespace shop
