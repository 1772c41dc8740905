#include "shop/ZarnUIShop.h"

namespace shop {

// The parts that plug into the shop beside its chip and gold tabs.
void ZarnUIShop::AddSections() {}

}  // namespace shop
