#include "domino_qiuqiu/DMQScene.h"

#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQGameLogController.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQNetworkManager.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino_qiuqiu/Domino.h"
#include "foundation/AvatarLoad.h"
#include "foundation/ContentPictures.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "table_common/Buyin.h"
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
  foundation::LoadingManager::SceneFlags flags;
  flags.isGameScene = true;
  o.loading = &foundation::LoadingManager::Create(scene, flags);
  o.confirmation = &foundation::PopupConfirmation::Create(scene);
  o.conflict = &foundation::PopupConflict::Create(scene);
  o.notices = &foundation::PopupNotification::Create(scene);
  o.redirect = &foundation::PopupRedirect::Create(scene);
  o.avatarLoad = &scene.AddObject("AvatarLoad").AddComponent<foundation::AvatarLoad>();

  // Drawn in this order: the table, the dealer, the chips, the seats and
  // panels, the open hands.
  ui::AddImage(*o.canvas, "tableBg", "dmq_table").raycastTarget = false;
  o.dealer = &DMQDealerAnimation::Create(*o.canvas);
  o.audio = &DMQAudioManager::Create(scene);
  o.bets = &DMQBetController::Create(*o.canvas, o.audio, &o.dealer->GetNode());
  o.view = &DMQUIManager::Create(*o.canvas);
  for (size_t seat = 0; seat < o.openHands.size(); ++seat)
    o.openHands[seat] =
        &DMQOpenHand::Create(*o.canvas, "openHand_" + std::to_string(seat), {Domino::WIDTH, Domino::HEIGHT});
  o.gameLog = &DMQGameLogController::Create(*o.canvas);
  o.menu = &table_common::Menu::Create(scene);
  o.buyin = &table_common::Buyin::Create(scene);
  o.buyin->SetMenu(*o.menu);
  o.levelUp = &table_common::Levelup::Create(scene);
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
  game.ParentCanvas = {o.canvas};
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
  o.view->gameManager_ = o.gameManager;

  for (platform::ui::Node* top : {&o.menu->GetNode(), &o.buyin->GetNode(), &o.redirect->GetNode(),
                                  &o.confirmation->GetNode(), &o.notices->GetNode(), &o.loading->GetNode()})
    top->SetAsLastSibling();
  return o;
}

void DMQScene::Register(platform::Runtime& rt) {
  rt.RegisterScene(kSceneKey, [](platform::Scene& scene) { BuildScene(scene); });
}

}  // namespace qiuqiu
