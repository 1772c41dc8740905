/*
 * Keeps the lobby's panels reachable from one place, to release them together or to look one up by
 * its object's name. GlobalLobby uses both: ClearReference while it leaves the scene, FindPanel
 * when it goes back through the history. Pointers left null are passed over in both.
 */
#include "lobby/ClearLobbyReference.h"

#include <initializer_list>

#include "lobby/FindRoomCarousel.h"
#include "lobby/LobbyPanel.h"
#include "lobby/LobbyScene.h"
#include "lobby/SelectTableBrowser.h"
#include "lobby/SubLobby.h"
#include "lobby/ZarnUIFriend.h"
#include "lobby/ZarnUILobby.h"
#include "lobby/ZarnUIProfile.h"
#include "lobby/ShopPort.h"
#include "platform/Runtime.h"

namespace lobby {

namespace {

// The panel stored at the code's position in kGameCodes, or null when the code is unknown or that
// game has no panel.
template <class P>
P* Of(const std::array<P*, 4>& panels, const char* code) {
  const int i = foundation::GameIndex(code);
  return i < 0 ? nullptr : panels[static_cast<size_t>(i)];
}

}  // namespace

void ClearLobbyReference::ClearReference() {
  if (zarnUILobby) zarnUILobby->clearReference();
  if (settingUI) settingUI->clearReference();
  if (zarnUIFriend) zarnUIFriend->clearReference();
  if (zarnUIShop) zarnUIShop->clearReference();
  if (zarnUIProfile) zarnUIProfile->clearReference();
  for (const char* code : foundation::kGameCodes)
    if (SubLobby* p = Of(zarnUILobbyGame, code)) p->clearReference();
  for (const char* code : foundation::kGameCodes)
    if (SelectTableBrowser* p = Of(zarnSelectTable, code)) p->clearReference();
  for (const char* code : foundation::kGameCodes)
    if (FindRoomCarousel* p = Of(scrollController, code)) p->clearReference();
  // This goes last, so that every clearReference call above runs before the lobby controller's
  // object is given up for destruction.
  if (zarnUILobby) GetRuntime().Destroy(zarnUILobby->GetNode());
}

LobbyPanel* ClearLobbyReference::FindPanel(std::string_view name) const {
  if (zarnUIShop && zarnUIShop->PanelName() == name) return zarnUIShop;
  if (dailyGift && dailyGift->PanelName() == name) return dailyGift;
  if (settingUI && settingUI->PanelName() == name) return settingUI;
  if (zarnUIFriend && zarnUIFriend->PanelName() == name) return zarnUIFriend;
  if (zarnUIProfile && zarnUIProfile->PanelName() == name) return zarnUIProfile;
  // The per-game panels are searched after the single ones, and the first matching name wins.
  for (size_t i = 0; i < 4; ++i)
    for (LobbyPanel* p :
         std::initializer_list<LobbyPanel*>{zarnUILobbyGame[i], zarnSelectTable[i], scrollController[i]})
      if (p && p->PanelName() == name) return p;
  return nullptr;
}

}  // namespace lobby
