#include "shop/BankTransfer.h"
#include "shop/PointExchange.h"
#include "shop/PurchaseHistory.h"
#include "shop/TransactionProblem.h"
#include "shop/ZarnUIShop.h"

namespace shop {

// The parts that plug into the shop beside its chip and gold tabs.
void ZarnUIShop::AddSections() {
  AddSection(std::make_unique<PointExchange>());
  AddSection(std::make_unique<PurchaseHistory>());
  AddSection(std::make_unique<TransactionProblem>());
  AddSection(std::make_unique<BankTransfer>());
}

}  // namespace shop
