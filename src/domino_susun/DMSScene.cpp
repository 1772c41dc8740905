#include "domino_susun/DMSScene.h"

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSCardController.h"
#include "domino_susun/DMSDominoCounted.h"
#include "domino_susun/DMSGameLogController.h"
#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSNotificationController.h"
#include "domino_susun/DMSNetworkManager.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSPing.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSTranslateText.h"
#include "domino_susun/DMSUIManager.h"
#include "foundation/AvatarLoad.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ScenePopups.h"
#include "table_common/Levelup.h"
#include "table_common/TableComponents.h"

namespace susun {

namespace ui = platform::ui;

DMSScene::Objects DMSScene::BuildScene(platform::Scene& scene) {
  Objects o;
  // The table is drawn on this canvas; popups and the loading screen go over it.
  o.canvas = &scene.AddObject(kCanvasName);
  static_cast<table_common::ScenePopups&>(o) = table_common::ScenePopups::Build(scene);

  ui::AddImage(*o.canvas, "tableBg", "dms_table").raycastTarget = false;
  // The line lies under the table's layer: the hand's tiles and the buttons
  // take their own presses where a clue comes near them.
  o.line = &DMSPileController::Create(*o.canvas);
  o.view = &DMSUIManager::Create(*o.canvas);
  // The avatar's press is the profile's; the gift's is the gift button's at
  // the seat: no clear gift place lies over the avatar.
  for (platform::ui::Button* place : o.view->giftPos_) ui::SetShown(place, false);
  // No connection measured yet.
  o.signal = &ui::AddImage(*o.canvas, "ImageSignal", DMSPing::kSignalSprites[2]);
  ui::Text& roundId = ui::AddText(*o.canvas, "roundIdTxt");
  o.gameLog = &DMSGameLogController::Create(*o.canvas);
  o.audio = &DMSAudioManager::Create(scene);
  // The shared components; the actions they call back come with the seats.
  o.BuildShared(scene, {.report = o.report, .tutorialCaptions = {}});
  o.levelUp = &table_common::Levelup::Create(scene);
  BuildMotion(o);
  ApplyLayout(scene.Root());

  DMSGameManager::Collaborators game;
  game.uiManager_ = o.view;
  game.audioManager_ = o.audio;
  game.pileController_ = o.line;
  game.loadingManager = o.loading;
  game.notices = o.notices;
  game.avatarLoad = o.avatarLoad;
  game.report = o.report;
  game.menu = o.menu;
  game.buyin = o.buyin;
  game.chatReceive = o.chat;
  game.friendList = o.friends;
  game.gameAssetLoad = o.gifts;
  game.profile = o.profile;
  game.notificationController_ = o.countdown;
  game.scoreBoard_ = o.scoreBoard;
  game.cardController_ = o.cards;
  game.dominoCounted_ = o.pipCounter;
  game.chipMoveParent_ = o.motion->Find("chipMoveParent");
  game.chipContainer_ = o.motion->Find("chipContainer");
  game.stakePassTxt_ = o.motion->Find("stakePassTxt");
  game.winChipStart_ = o.motion->Find("winChipStart");
  game.passBtn_ = o.view->GetNode().Find("passBtn");
  game.preventClick = o.view->GetNode().Find("preventClick");
  game.roundIdTxt = &roundId;
  game.ParentCanvas = {o.canvas};
  o.gameManager = &scene.AddObject(DMSGameManager::kObjectName).AddComponent<DMSGameManager>(game);
  o.line->SetGameManager(o.gameManager);
  o.view->gameManager_ = o.gameManager;
  o.view->geController = o.giftSeats;
  o.ping = &scene.AddObject(DMSPing::kObjectName).AddComponent<DMSPing>();

  DMSNetworkManager::Collaborators network;
  network.uiManager_ = o.view;
  network.gameManager_ = o.gameManager;
  network.audioManager_ = o.audio;
  network.dMSPing_ = o.ping;
  network.loadingManager = o.loading;
  network.levelup_ = o.levelUp;
  network.popupConflict_ = o.conflict;
  network.popupRedirect_ = o.redirect;
  o.network = &scene.AddObject(DMSNetworkManager::kObjectName).AddComponent<DMSNetworkManager>(network);
  o.ping->SetCollaborators({o.gameManager, o.network, o.loading, o.signal});
  game.networkManager_ = o.network;
  game.ping_ = o.ping;
  o.gameManager->SetCollaborators(game);
  o.HandOver(o.gameManager->SharedHooks());
  o.gameManager->BindServices(o.redirect);

  o.RaiseOverTable();
  for (ui::Node* top : {&o.report->GetNode(), &o.redirect->GetNode(), &o.confirmation->GetNode(), &o.notices->GetNode(),
                        &o.loading->GetNode()})
    top->SetAsLastSibling();
  return o;
}

void DMSScene::BuildMotion(Objects& o) {
  // The deal and the chips stand in the table's layer with the seats; the
  // board and the countdown go over the line of play.
  ui::Node& layer = o.view->GetNode();
  o.cards = &DMSCardController::Create(layer, o.audio);
  o.pipCounter = &DMSDominoCounted::Create(o.view->domCount_ ? *o.view->domCount_ : layer);
  o.motion = &layer.AddChild("DMSMotion");
  for (const char* anchor : {"winChipStart", "chipContainer", "chipMoveParent"}) o.motion->AddChild(anchor);
  // Copied for every rising amount; the template itself stays hidden.
  ui::Text& label = ui::AddText(*o.motion, "stakePassTxt");
  label.align = ui::TextAlign::Center;
  label.GetNode().SetActive(false);
  // The blocker lies just under the seats, so their sit, invite, gift and
  // profile buttons stay usable (the hands let its taps through while it
  // shows); the pass button stands over the line.
  ui::Image& blocker = ui::AddImage(layer, "preventClick");
  blocker.color = {0, 0, 0, 0};
  if (ui::Node* seats = o.view->playerSeats_[0] ? o.view->playerSeats_[0]->Parent() : nullptr)
    blocker.GetNode().SetSiblingIndex(static_cast<size_t>(seats->SiblingIndex()));
  blocker.GetNode().SetActive(false);
  ui::Button& pass = ui::AddButton(layer, "passBtn");
  ui::Image& passPicture = ui::AddImage(pass.GetNode(), "passButtonText", "dms_pass_button_ID_id");
  passPicture.raycastTarget = false;
  pass.GetNode().SetActive(false);
  o.scoreBoard = &DMSScoreBoardController::Create(*o.canvas);
  o.countdown = &DMSNotificationController::Create(*o.canvas, o.audio);
  o.captions = &o.canvas->AddComponent<DMSTranslateText>();
  const auto& headers = o.scoreBoard->headerTexts_;
  o.captions->resultPlayerText = headers[0];
  o.captions->resultLeftText = headers[1];
  o.captions->resultPassText = headers[2];
  o.captions->resultCardTypeText = headers[3];
  o.captions->resultProfitText = headers[4];
  o.captions->passButtonText = &passPicture;
}

void DMSScene::Register(platform::Runtime& rt) {
  rt.RegisterScene(kSceneKey, [](platform::Scene& scene) { BuildScene(scene); });
}

}  // namespace susun
