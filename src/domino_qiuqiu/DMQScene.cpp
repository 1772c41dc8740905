/*
 * Builds the whole table in one pass and returns pointers to its parts. The canvas and its widgets
 * come first, then the layout, then the game manager, the connection and the ping, which receive
 * those widgets as collaborators. Objects that need each other are joined afterwards through
 * setters and public fields, so the order of the steps matters. The stacking of the popups is
 * settled last.
 */
#include "domino_qiuqiu/DMQScene.h"

#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQGameLogController.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQPing.h"
#include "domino_qiuqiu/DMQTranslateText.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino/Domino.h"
#include "foundation/AvatarLoad.h"
#include "foundation/ContentPictures.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "table_common/Buyin.h"
#include "table_common/ScenePopups.h"
#include "table_common/GameAssetLoad.h"
#include "platform/ui/Button.h"
#include "table_common/Levelup.h"
#include "table_common/Menu.h"

namespace qiuqiu {

namespace ui = platform::ui;

DMQScene::Objects DMQScene::BuildScene(platform::Scene& scene) {
  Objects o;
  // The table's pictures (tiles, chips, seats, badges) come with its content.
  foundation::ContentPictures::UseContent(scene.Key());
  // The table is drawn on this canvas; popups and the loading screen go over it.
  o.canvas = &scene.AddObject(kCanvasName);
  // The cast assigns only the ScenePopups part of the result, so the canvas pointer set above is
  // kept.
  static_cast<table_common::ScenePopups&>(o) = table_common::ScenePopups::Build(scene);

  // Drawn in this order: the table, the dealer, the chips, the seats and
  // panels, the open hands.
  ui::AddImage(*o.canvas, "tableBg", "dmq_table").raycastTarget = false;
  o.dealer = &DMQDealerAnimation::Create(*o.canvas);
  o.audio = &DMQAudioManager::Create(scene);
  // Takes the sound player and the dealer's node, so both have to exist by now.
  o.bets = &DMQBetController::Create(*o.canvas, o.audio, &o.dealer->GetNode());
  o.view = &DMQUIManager::Create(*o.canvas);
  for (size_t seat = 0; seat < o.openHands.size(); ++seat)
    o.openHands[seat] =
        &DMQOpenHand::Create(*o.canvas, "openHand_" + std::to_string(seat), {domino::Domino::WIDTH, domino::Domino::HEIGHT});
  o.gameLog = &DMQGameLogController::Create(*o.canvas);
  // No connection measured yet.
  o.signal = &ui::AddImage(*o.canvas, "ImageSignal", DMQPing::kSignalSprites[2]);
  o.signal->raycastTarget = false;
  // Comes after the popups are built, because it is handed the report popup.
  o.BuildShared(scene, {.report = o.report, .tutorialCaptions = {}});
  o.levelUp = &table_common::Levelup::Create(scene);
  o.view->audioManager = o.audio;
  if (o.gifts && o.gifts->EmoticonButton) o.view->emoticonObj_ = &o.gifts->EmoticonButton->GetNode();
  // The layout finds nodes by their path below the root, so it runs once the canvas widgets and
  // shared parts are in place.
  ApplyLayout(scene.Root());

  DMQGameManager::Collaborators game;
  game.uiManager = o.view;
  game.audio = o.audio;
  game.dealer = o.dealer;
  game.betController = o.bets;
  game.dealerPosition = &o.dealer->GetNode();
  game.openHand_ = o.openHands;
  game.loading = o.loading;
  game.notices = o.notices;
  game.avatarLoad = o.avatarLoad;
  game.popupRedirect = o.redirect;
  game.menu = o.menu;
  game.buyin = o.buyin;
  game.gameAssetLoad = o.gifts;
  game.giftEmoticon = o.giftSeats;
  game.chatReceive = o.chat;
  game.ParentCanvas = {o.canvas};
  // The game manager and the connection refer to each other. The manager is created first with its
  // network still unset, the connection then takes the manager, and SetCollaborators hands over
  // the same set again with the network filled in.
  o.gameManager = &scene.AddObject(DMQGameManager::kObjectName).AddComponent<DMQGameManager>(game);

  DMQNetworkManager::Collaborators network;
  network.loadingManager = o.loading;
  network.gameManager = o.gameManager;
  network.audioManager = o.audio;
  network.uiManager = o.view;
  network.levelup_ = o.levelUp;
  network.popupConflict_ = o.conflict;
  network.popupRedirect = o.redirect;
  o.network = &scene.AddObject(DMQNetworkManager::kObjectName).AddComponent<DMQNetworkManager>(network);
  game.network = o.network;
  o.gameManager->SetCollaborators(game);
  // The view was created before the manager, so it gets its pointer back to it only here.
  o.view->gameManager_ = o.gameManager;
  o.view->giftEmoticonController = o.giftSeats;
  o.ping = &scene.AddObject(DMQPing::kObjectName).AddComponent<DMQPing>();
  // The ping works with both the manager and the connection, so it is made after them and then
  // handed to each.
  o.ping->SetCollaborators({o.gameManager, o.network, o.loading, o.signal});
  o.network->SetPing(*o.ping);
  o.gameManager->SetTableServices(
      {.friends = o.friends, .profile = o.profile, .report = o.report, .ping = o.ping});
  o.gameManager->BindTableComponents(o);
  scene.AddObject(DMQTranslateText::kObjectName).AddComponent<DMQTranslateText>().Wire(*o.view);

  o.RaiseOverTable();
  // Each call moves its node behind its siblings in the order, so among nodes with one parent the
  // later ones are drawn on top and the loading screen ends up above the notices. Reordering this
  // list changes which popup covers which.
  for (platform::ui::Node* top : {&o.report->GetNode(), &o.redirect->GetNode(), &o.confirmation->GetNode(),
                                  &o.notices->GetNode(), &o.loading->GetNode()})
    top->SetAsLastSibling();
  return o;
}

void DMQScene::Register(platform::Runtime& rt) {
  // The returned Objects are dropped here; the parts go on working through the pointers they were
  // handed during the build.
  rt.RegisterScene(kSceneKey, [](platform::Scene& scene) { BuildScene(scene); });
}

}  // namespace qiuqiu
