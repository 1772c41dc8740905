#include "lobby/ZarnTopRightButtonGroup.h"

#include <string>

#include "foundation/GameCodes.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/LobbyPanel.h"
#include "lobby/LobbyScene.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ShopPort.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;

void ShowFriendRequestCount(ui::Node& bubble, ui::Text& requestedFriend) {
  const size_t n = foundation::ZarnUserData::requestedFriend.size();
  bubble.SetActive(n != 0);
  if (n != 0) requestedFriend.text = std::to_string(n);
}

void ZarnTopRightButtonGroup::Awake() {
  Layout& l = layout;
  ui::Node& root = GetNode();
  l.btnFriend = &ui::AddCaptionButton(root, "btnFriend", "txtFriend", "button_friend");
  l.btnShop = &ui::AddCaptionButton(root, "btnShop", "txtShop", "button_shop");
  l.btnSetting = &ui::AddCaptionButton(root, "btnSetting", "txtSetting", "button_setting");
  l.btnLobby = &ui::AddCaptionButton(root, "btnLobby", "txtLobby", "button_lobby");
  l.notifBubble = &ui::AddImage(l.btnFriend->GetNode(), "notifBubble", "notif_bubble").GetNode();
  l.RequestedFriend = &ui::AddText(*l.notifBubble, "RequestedFriend");
  // The names under the round buttons and the count on its round badge read
  // from their middles.
  for (ui::Button* b : {l.btnFriend, l.btnShop, l.btnSetting, l.btnLobby}) ui::Caption(b)->align = ui::TextAlign::Center;
  l.RequestedFriend->align = ui::TextAlign::Center;
}

void ZarnTopRightButtonGroup::OnEnable() {
  showNotifFiendRequest();
  if (panels_.zarnLobbyNetworkManager)
    friendNotif_ =
        panels_.zarnLobbyNetworkManager->onGetNewFriendNotif.Add(LifeToken(), [this] { showNotifFiendRequest(); });
}

void ZarnTopRightButtonGroup::OnDisable() {
  if (panels_.zarnLobbyNetworkManager) panels_.zarnLobbyNetworkManager->onGetNewFriendNotif.Remove(friendNotif_);
}

void ZarnTopRightButtonGroup::Start() {
  Layout& l = layout;
  auto lockAnd = [](auto open) {
    return [open] {
      ZarnHelperFunction::buttonClicked = true;
      open();
    };
  };
  l.btnFriend->onClick.Add(LifeToken(), lockAnd([this] {
                             if (panels_.FriendUI) panels_.FriendUI->onSceneActive();
                           }));
  l.btnShop->onClick.Add(LifeToken(), lockAnd([this] {
                           auto& prefs = platform::Services::Prefs();
                           prefs.SetString(SettingKeys::last_scene, LobbyScene::kSceneKey);
                           prefs.SetString(SettingKeys::shop_open, "item_gold");
                           if (panels_.ShopUI) panels_.ShopUI->onSceneActive();
                         }));
  l.btnSetting->onClick.Add(LifeToken(), lockAnd([this] {
                              if (panels_.SettingUI) panels_.SettingUI->onSceneActive();
                            }));
  l.btnLobby->onClick.Add(LifeToken(), [] {});
  const std::pair<ui::Button*, const char*> captions[] = {
      {l.btnFriend, "L_FRIEND"}, {l.btnShop, "L_SHOP"}, {l.btnSetting, "L_SETTING"}, {l.btnLobby, "L_LOBBY"}};
  for (const auto& [button, key] : captions)
    ui::Caption(button)->text = ZarnHelperFunction::DictionaryTextOrKey(key, "ZarnTopRightButtonGroup");
}

void ZarnTopRightButtonGroup::Update() {
  const bool open = !ZarnHelperFunction::buttonClicked;
  for (ui::Button* b : {layout.btnFriend, layout.btnShop, layout.btnSetting, layout.btnLobby}) b->interactable = open;
}

void ZarnTopRightButtonGroup::LateUpdate() {
  ui::Node& bar = GetNode();
  ui::Node* scene = bar.Parent();
  if (!scene) return;
  const auto& history = ZarnHelperFunction::lastSceneList;
  const ui::Node* over = nullptr;
  if (!history.empty())
    for (const char* code : foundation::kGameCodes)
      if (history.back() == LobbyScene::SubLobbyName(code)) over = scene->Find(history.back());
  const int at = bar.SiblingIndex();
  if (!over) {
    if (at != 0) bar.SetAsFirstSibling();
    return;
  }
  const int panel = over->SiblingIndex();
  if (at != panel + 1) bar.SetSiblingIndex(static_cast<size_t>(at < panel ? panel : panel + 1));
}

void ZarnTopRightButtonGroup::showNotifFiendRequest() { ShowFriendRequestCount(*layout.notifBubble, *layout.RequestedFriend); }

}  // namespace lobby
