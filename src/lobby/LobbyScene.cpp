/*
 * Builds the lobby scene in one pass and returns its controller. BuildScene makes the shared
 * services first, then the per-game panels, the shop, the profile, the friends and the settings.
 * It joins them through constructor arguments, through the Context given to the factories, and
 * through fields filled in later where an object is made before its partner. The links are bare
 * pointers and references to components on scene objects. Sibling order and layout come last, once
 * the nodes exist. Register puts all this off until the scene is built.
 */
#include "lobby/LobbyScene.h"

#include <stdexcept>

#include "foundation/AvatarLoad.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/CheckLanguage.h"
#include "lobby/ClearLobbyReference.h"
#include "lobby/FindRoomCarousel.h"
#include "lobby/GlobalLobby.h"
#include "lobby/Layouts.h"
#include "lobby/LevelUp.h"
#include "lobby/MessageControllers.h"
#include "lobby/PurchaseResultPort.h"
#include "lobby/SelectTableBrowser.h"
#include "lobby/SoundController.h"
#include "lobby/ZarnPopupDailyGift.h"
#include "lobby/TableBrowserPanel.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ZarnGroupChip.h"
#include "lobby/ZarnPanelSetting.h"
#include "lobby/ZarnPopupPlayNow.h"
#include "lobby/ZarnTopLeftProfile.h"
#include "lobby/ZarnTopRightButtonGroup.h"
#include "lobby/ZarnPopupProfile.h"
#include "lobby/ZarnUIFriend.h"
#include "lobby/ZarnUILobbyGame.h"
#include "lobby/ZarnUILobby.h"
#include "lobby/ZarnUIProfile.h"
#include "lobby/ShopPort.h"
#include "platform/Runtime.h"

namespace lobby {
namespace ui = platform::ui;

namespace {

// A factory the client must give: the lobby has no screen of its own for it.
template <class F>
const F& Required(const F& factory, const char* what) {
  // An empty std::function tests false. BuildScene checks the five required factories before
  // adding any object, so a missing one leaves the scene untouched.
  if (!factory) throw std::invalid_argument(std::string("LobbyScene: no factory for ") + what);
  return factory;
}

}  // namespace

ZarnUILobby& LobbyScene::BuildScene(platform::Scene& scene, const Factories& given) {
  const auto& shop = Required(given.shop, "the shop");
  const auto& iapManager = Required(given.iapManager, "the store purchase manager");
  const auto& pendingPurchasing = Required(given.pendingPurchasing, "the purchase-result popup");
  const auto& selectTable = Required(given.selectTable, "the table lists");
  const auto& findRoom = Required(given.findRoom, "the find-room carousels");
  const Factories::SubLobbyFactory subLobby = given.subLobby ? given.subLobby : AddSubLobby;

  // The controller's canvas first: panels and popups are drawn over it.
  ui::Node& canvas = scene.AddObject(ZarnUILobby::kObjectName);

  auto& loading = foundation::LoadingManager::Create(scene);
  auto& lobbyPopups = foundation::LoadingManagerLobby::Create(scene);
  auto& spamConfirmation = foundation::PopupConfirmation::Create(scene);
  // Both confirmation popups come from the same Create, so this one is renamed to tell it from the
  // general one.
  spamConfirmation.GetNode().SetName("spamConfirmation");
  auto& confirmation = foundation::PopupConfirmation::Create(scene);
  auto& notices = foundation::PopupNotification::Create(scene);
  auto& report = foundation::ReportUser::Create(scene, &notices);
  auto& avatars = scene.AddObject("AvatarLoad").AddComponent<foundation::AvatarLoad>();
  auto& skin = foundation::InstantiateMainAsset::Create(scene);

  // Its panel slots are filled step by step below. GlobalLobby gets its address while they are
  // still unfilled, so the panels must not be read from it that early.
  auto& clear = scene.AddObject(ClearLobbyReference::kObjectName).AddComponent<ClearLobbyReference>();
  auto& global = scene.AddObject(GlobalLobby::kObjectName)
                     .AddComponent<GlobalLobby>(GlobalLobby::Collaborators{&report, &clear, &avatars});
  auto& network = scene.AddObject(ZarnLobbyNetworkManager::kObjectName)
                      .AddComponent<ZarnLobbyNetworkManager>(
                          ZarnLobbyNetworkManager::Collaborators{&loading, &notices, &avatars, &global, &report});

  auto& mail = scene.AddObject(MessageControllers::kObjectName).AddComponent<MessageControllers>();
  auto& balances = scene.AddObject(BalanceLobbyController::kObjectName).AddComponent<BalanceLobbyController>();
  // The network manager is made before the objects it works with, so balances, popup_playnow,
  // profile, friends and settingPanel are assigned as each comes into being.
  network.balances = &balances;
  // The values follow the order of Context's members; pendingPurchasing and shop stay null until
  // they are set below. Context is a local, so a factory that needs it later must copy it, and the
  // copy holds just what was set by then.
  Context context{&loading, &lobbyPopups, &notices, &network, &global, &mail, &confirmation, &balances};
  context.avatars = &avatars;
  for (size_t i = 0; i < foundation::kGameCodes.size(); ++i) {
    const std::string code = foundation::kGameCodes[i];
    // Index i means the same game in all three arrays, which the later loops rely on. The
    // factories in this loop run while context.shop and context.pendingPurchasing are still null.
    clear.zarnUILobbyGame[i] = &subLobby(scene.AddObject(SubLobbyName(code)), context, code);
    clear.zarnSelectTable[i] = &selectTable(scene.AddObject(SelectTableName(code)), context, code);
    clear.scrollController[i] = &findRoom(scene.AddObject(FindRoomName(code)), context, code);
  }
  ui::Node& pendingObject = scene.AddObject("PendingPurchasing");
  // The order from here decides what the factories see: the shop's finds the purchase popup in the
  // context, and the purchase manager's finds both.
  PurchaseResultPort& pending = pendingPurchasing(pendingObject, context);
  context.pendingPurchasing = &pending;
  clear.zarnUIShop = &shop(scene.AddObject(ShopPort::kObjectName), context);
  context.shop = clear.zarnUIShop;
  iapManager(scene.AddObject("IAPManager"), context);
  // A given factory may return another kind of SubLobby. The cast then yields null and that game's
  // table views are not handed over here.
  for (size_t i = 0; i < foundation::kGameCodes.size(); ++i)
    if (auto* sub = dynamic_cast<ZarnUILobbyGame*>(clear.zarnUILobbyGame[i]))
      sub->HandTableViews(clear.zarnSelectTable[i], clear.scrollController[i]);
  auto& playNow = scene.AddObject(ZarnPopupPlayNow::kObjectName).AddComponent<ZarnPopupPlayNow>(clear.zarnUIShop);
  network.popup_playnow = &playNow;
  auto& profile = scene.AddObject(ZarnUIProfile::kObjectName)
                      .AddComponent<ZarnUIProfile>(
                          ZarnUIProfile::Collaborators{&global, &notices, &loading, &skin, &avatars, clear.zarnUIShop});
  clear.zarnUIProfile = &profile;
  network.profile = &profile;
  profile.layout.mail = &mail.GetNode();
  // Tells the profile when the mail closes. The handler holds plain references to both, so it is
  // added under the profile's life token.
  mail.onClosed.Add(profile.LifeToken(), [&profile, &mail] { profile.popUpClosed(mail.GetNode()); });
  // Each table list and carousel shows the chip widget over its own screen.
  auto chipWidgetOn = [&clear](TableBrowserPanel& panel) {
    // The panel's screen must already exist here, so this runs after the table list and carousel
    // factories. The widget's label is returned for the balance controller to fill.
    ui::Node& screen = panel.Screen();
    return screen.AddChild(ZarnGroupChip::kObjectName)
        .AddComponent<ZarnGroupChip>(ZarnGroupChip::Collaborators{clear.zarnUIShop, &screen, false})
        .layout.txtChip;
  };
  using Screen = BalanceLobbyController::GameScreen;
  // A second pass over the games, since the strips need the profile made above. A sub-lobby of
  // another kind gets no strip and no LobbyGame label, while the table list and carousel labels
  // are set for every game.
  for (size_t i = 0; i < foundation::kGameCodes.size(); ++i) {
    const std::string code = foundation::kGameCodes[i];
    if (auto* sub = dynamic_cast<ZarnUILobbyGame*>(clear.zarnUILobbyGame[i])) {
      *balances.GameChip(Screen::LobbyGame, code) = sub->layout.txtChip;
      sub->zarnTopLeftProfile =
          &sub->layout.panel->AddChild(ZarnTopLeftProfile::kObjectName)
               .AddComponent<ZarnTopLeftProfile>(ZarnTopLeftProfile::Collaborators{clear.zarnUIShop, &profile});
    }
    *balances.GameChip(Screen::SelectTable, code) = chipWidgetOn(*clear.zarnSelectTable[i]);
    *balances.GameChip(Screen::FindRoom, code) = chipWidgetOn(*clear.scrollController[i]);
  }

  auto& friends = scene.AddObject(ZarnUIFriend::kObjectName)
                      .AddComponent<ZarnUIFriend>(ZarnUIFriend::Collaborators{&loading, &lobbyPopups, &notices, &avatars,
                                                                              &skin, &network, nullptr, &mail});
  auto& profilePopup = scene.AddObject(ZarnPopupProfile::kObjectName)
                           .AddComponent<ZarnPopupProfile>(
                               ZarnPopupProfile::Collaborators{&avatars, &skin, &report, &confirmation});
  // The popup is made after the friends screen, so it is handed over here instead of through the
  // constructor.
  friends.HandProfilePopup(profilePopup);
  clear.zarnUIFriend = &friends;
  network.friends = &friends;

  ZarnUILobby::Collaborators with;
  with.globalLobby = &global;
  with.lobbyNetworkManager = &network;
  with.panels = &clear;
  with.panelLoading = &loading;
  with.lobbyPopups = &lobbyPopups;
  with.popupConfirmation = &confirmation;
  with.spamConfirmation = &spamConfirmation;
  with.popup_notif = &notices;
  with.instantiateMainAsset = &skin;
  with.pendingPurchasing = &pending;
  with.balances = &balances;
  // The node was added at the start for its drawing order, but its component had to wait until
  // these collaborators existed.
  auto& lobbyUI = canvas.AddComponent<ZarnUILobby>(with);
  clear.zarnUILobby = &lobbyUI;
  clear.dailyGift = &scene.AddObject(ZarnPopupDailyGift::kObjectName)
                         .AddComponent<ZarnPopupDailyGift>();
  global.HandLobbyTo(lobbyUI);
  global.usernameList = {lobbyUI.layout.txtUsername};
  // This replaces the whole list, so the push_back calls below must stay after it or their avatars
  // would be lost.
  global.avatarObjectList = {lobbyUI.layout.imgAvatar};
  network.HandRepliesTo(lobbyUI, clear.zarnUIShop);
  balances.labels.mainLobbyChip = lobbyUI.layout.txtChip;
  balances.labels.profileChipBalance = profile.layout.txtChip;
  balances.labels.profileGoldBalance = profile.layout.txtCoin;
  balances.labels.profilePointBalance = profile.layout.txtPoint;
  global.avatarObjectList.push_back(profile.layout.imgAvatar);
  for (SubLobby* sub : clear.zarnUILobbyGame)
    if (auto* game = dynamic_cast<ZarnUILobbyGame*>(sub); game && game->zarnTopLeftProfile)
      global.avatarObjectList.push_back(game->zarnTopLeftProfile->layout.imgAvatar);
  auto& level = scene.AddObject(LevelUp::kObjectName).AddComponent<LevelUp>(&network);
  auto& sound = scene.AddObject(SoundController::kObjectName).AddComponent<SoundController>(&lobbyUI);
  auto& setting = scene.AddObject(ZarnPanelSetting::kObjectName)
                      .AddComponent<ZarnPanelSetting>(ZarnPanelSetting::Collaborators{
                          &loading, &notices, &confirmation, &skin, &global, &sound});
  clear.settingUI = &setting;
  network.settingPanel = &setting;
  auto& topRight = scene.AddObject(ZarnTopRightButtonGroup::kObjectName)
      .AddComponent<ZarnTopRightButtonGroup>(ZarnTopRightButtonGroup::Panels{&friends, clear.zarnUIShop, &setting, &network});
  scene.AddObject(CheckLanguage::kObjectName)
      .AddComponent<CheckLanguage>(CheckLanguage::Collaborators{&lobbyUI, &profile, &setting, &friends}, true);
  // The mail moves to the end here and the popups below then move past it, so it lies over the
  // panels but under those popups.
  mail.GetNode().SetAsLastSibling();
  // The level line and the top-right bar lie under the lobby canvas's popups
  // and under every panel, so none of them draws over a popup's title.
  topRight.GetNode().SetAsFirstSibling();
  // Each call takes the first place from the one before, so the level line ends lowest, with the
  // top-right bar just above it.
  level.GetNode().SetAsFirstSibling();

  // Popups over the panels, the loading screen over everything.
  for (ui::Node* top : {&playNow.GetNode(), &pending.GetNode(), &report.GetNode(), &spamConfirmation.GetNode(), &confirmation.GetNode(),
                        &lobbyPopups.GetNode(), &notices.GetNode(), &loading.GetNode()})
    top->SetAsLastSibling();
  // Comes after all the objects are added, because the layout tables reach nodes by path, among
  // them the level line and the top-right bar.
  layouts::Apply(scene);
  return lobbyUI;
}

// The factories move into the stored callback, so a missing one throws when the scene is built and
// not at registration.
void LobbyScene::Register(platform::Runtime& rt, Factories factories) {
  rt.RegisterScene(kSceneKey,
                   [factories = std::move(factories)](platform::Scene& scene) { BuildScene(scene, factories); });
}

// The prefix alone tells a game's three panels apart. The panel history knows them by these names,
// so a change here must be matched wherever a panel is named.
std::string LobbyScene::SubLobbyName(const std::string& gameCode) { return "Lobby" + gameCode + "Script"; }
std::string LobbyScene::SelectTableName(const std::string& gameCode) { return "SelectTable" + gameCode + "Script"; }
std::string LobbyScene::FindRoomName(const std::string& gameCode) { return "UIFindroom" + gameCode + "Script"; }

}  // namespace lobby
