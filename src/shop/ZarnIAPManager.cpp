#include "shop/ZarnIAPManager.h"

#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"

namespace shop {
using foundation::ZarnHelperFunction;
using platform::Log;

ZarnIAPManager::ZarnIAPManager(const Context& context)
    : context_(context), shop_(dynamic_cast<ZarnUIShop*>(context.shop)) {}

void ZarnIAPManager::Start() {}

void ZarnIAPManager::onItemGold(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO On Item Gold", Log::Dump(e.data), false);
}

void ZarnIAPManager::AfterPrePurchase(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO After Pre Purchase", Log::Dump(e.data), false);
}

void ZarnIAPManager::PurchaseResponse(const Event& e) {
  ZarnHelperFunction::LogData("Socket IO Purchase Response", Log::Dump(e.data), false);
}

void ZarnIAPManager::RequestItemGold() {}

void ZarnIAPManager::InstantiateListItemGold() {}

}  // namespace shop
