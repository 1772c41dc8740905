#pragma once
#include <string>

namespace shop {

class ZarnUIShop;

// A part of the shop that plugs into the screen beside its tabs: the point
// exchange, the histories, the problem report, the bank transfer. The shop
// owns it, calls Build once at set-up (where it adds its widgets, registers
// its replies with ZarnUIShop::OnReply, its tab content with SetTabContent
// and its overlays with AddOverlay) and the hooks below at their moments.
class ShopSection {
 public:
  virtual ~ShopSection() = default;
  virtual void Build(ZarnUIShop& shop) = 0;
  // Every opening of the shop (also when the panel history returns to it).
  virtual void OnOpen() {}
  // clickMenu, after the tab pictures and before the old cards go.
  virtual void OnTab(const std::string& /*menuActive*/) {}
  // The shop closes (onCloseShop).
  virtual void OnClose() {}
  // The back key has just closed one of the shop's overlays.
  virtual void AfterOverlayClosed() {}
  // Once a frame while the shop's object is active.
  virtual void Update() {}
  // The lobby scene ends.
  virtual void clearReference() {}
};

}  // namespace shop
