#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/SocketIOEvent.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "shop/ShopSection.h"

namespace shop {

// One goods entry of the "item_point" reply.
struct RewardItem {
  int itemId = 0;
  std::string name;
  platform::Decimal price;
  int qty = 0;
  std::string itemGet;
};
struct Province {
  std::string province_name;
  int province_code = 0;
};
struct City {
  int id = 0;
  std::string city;
};

// The reply's list, each entry read whole; nullopt with the reason in
// `error` when the list or any member is missing or mistyped.
std::optional<std::vector<RewardItem>> ReadRewardItems(const platform::Json& reply, std::string& error);
std::optional<std::vector<Province>> ReadProvinces(const platform::Json& reply, std::string& error);
std::optional<std::vector<City>> ReadCities(const platform::Json& reply, std::string& error);

// What a goods card's price button leads to, by the first rule that holds.
enum class PointGate { NotEnoughPoints, Guest, Confirm, OutOfStock };
PointGate GateExchange(const platform::Decimal& points, int userType, const platform::Decimal& price, int qty);

// The longest text each field of the delivery form takes, in characters,
// as the exchange's server stores it; an e-mail address is at most 254.
inline constexpr int kFullNameLength = 100;
inline constexpr int kEmailLength = 254;
inline constexpr int kPhoneLength = 20;
inline constexpr int kAddressLength = 255;
inline constexpr int kPlaceNameLength = 100;  // the province and city searches
inline constexpr int kZipCodeLength = 10;

// The delivery form as typed, with the chosen province and city codes.
struct AddressForm {
  std::string fullname, email, phone, address;
  int provinceCode = 0;
  int cityCode = 0;
  std::string zipCode;
};
// The dictionary key of the first failed check; nullopt when all pass.
std::optional<const char*> CheckAddressForm(const AddressForm& form);
// The whole text is one e-mail address (lower-case domain) of at most
// kEmailLength characters.
bool IsEmailAddress(const std::string& text);
// The names of `all` whose lower-cased text contains the lower-cased `part`.
bool ContainsNoCase(const std::string& text, const std::string& part);

// The point tab: goods cards, their gates, the delivery form with its
// province and city lists, the exchange request and its replies, the success
// popup and the history badge.
class PointExchange : public ShopSection {
 public:
  using Event = foundation::SocketIOEvent;

  void Build(ZarnUIShop& shop) override;
  void OnClose() override;
  void OnTab(const std::string& menuActive) override;
  void Update() override;

  struct Layout {
    platform::ui::Node* formUserPointExchange = nullptr;
    platform::ui::InputField* inputFullNameFormRewardPoint = nullptr;
    platform::ui::InputField* inputEmailFormRewardPoint = nullptr;
    platform::ui::InputField* inputTeleponFormRewardPoint = nullptr;
    platform::ui::InputField* inputAddressFormRewardPoint = nullptr;
    platform::ui::InputField* inputFieldProvince = nullptr;
    platform::ui::Node* inputFieldProvinceListObject = nullptr;
    platform::ui::Node* inputFieldProvinceList = nullptr;
    platform::ui::Dropdown* dropdownProvince = nullptr;
    platform::ui::InputField* inputFormCity = nullptr;
    platform::ui::Node* cityList = nullptr;
    platform::ui::Node* cityListObjPos = nullptr;
    platform::ui::InputField* inputFormZipCode = nullptr;
    platform::ui::Text* txtErrorRewardPoint = nullptr;
    platform::ui::Button* btnSendFormPointExchange = nullptr;
    platform::ui::Button* btnBackFormPointExchange = nullptr;
    platform::ui::Button* btnDropdownProvinceList = nullptr;
    platform::ui::Button* btnDropdownCityList = nullptr;
    std::vector<platform::ui::InputField*> exchangePointForms;
    platform::ui::Image* imgUserPointExchange = nullptr;
    platform::ui::Node* popupSuccessPurchaseItem = nullptr;
    platform::ui::Text* txtsuccessfullBuyGoods = nullptr;
    platform::ui::Text* txtsuccessfullBuyGoodsCongratulation = nullptr;
    platform::ui::Text* txtsuccessfullBuyGoodsDone = nullptr;
    platform::ui::Text* txtSuccessPurchaseItemValue = nullptr;
    platform::ui::Image* imgSuccessPurchaseItem = nullptr;
    platform::ui::Button* btnSuccessPurchaseItem = nullptr;
    platform::ui::Text* txtBtnDoneExchangePoint = nullptr;
    platform::ui::Text* txtNotifRewardHistory = nullptr;
  };
  Layout layout;

  // --- state ---
  std::vector<RewardItem> listRewardItem;
  int rewardPointId = 0;
  int responseImageItemId = 0;
  bool updateQty = false;
  std::vector<Province> provinceList;
  std::vector<int> provinceCodeList;
  int provinceCode = 0;
  std::vector<City> cityCodeList;
  int cityCode = 0;

  void InstantiateListItemReward();
  void AddItemToviewReward(const RewardItem& item);
  void countRewardHistory();
  void RequestItemReward();
  void btnChangeGuestToAccount();
  void btnConfirmationExchangePoint();
  void provinceValueChangeCheck(const std::string& type);
  void cityValueChangeCheck();
  void onDropdownProvinceValueChanged(int value);
  void SendExchange();
  void refreshItemWhenQtyZero();

  void onItemReward(const Event& e);
  void onGetProvinceData(const Event& e);
  void onGetCityData(const Event& e);
  void onPurchaseSuccessItem(const Event& e);
  void onPurchaseFailItem(const Event& e);

 private:
  void BuildForm();
  void BuildSuccessPopup();
  void OnPriceButton(const RewardItem& item);
  void ChooseProvince(const Province& province);
  void ChooseCity(const City& city);
  void AddProvinceRow(const Province& province);
  void ErrorLine(const char* key);

  ZarnUIShop* shop_ = nullptr;
};

}  // namespace shop
