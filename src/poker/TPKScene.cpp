/*
 * Assembles the poker scene in one pass and links its parts to each other. Parts that need each
 * other are made in stages: the game manager comes first without its collaborators, the view and
 * controllers take its pointer, the network manager takes most of those, and the game manager
 * receives the full set near the end. A few links back to the network manager are set by hand once
 * it exists. The shared components then get their callbacks, the popups are raised, and the layout
 * places the finished tree.
 */
#include "poker/TPKScene.h"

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
#include "table_common/ScenePopups.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKAutoPlay.h"
#include "poker/TPKBetController.h"
#include "poker/TPKCardTable.h"
#include "poker/TPKCardValue.h"
#include "poker/TPKChatAndLogController.h"
#include "poker/TPKEmotGifController.h"
#include "poker/TPKGameLogController.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKPanelHelp.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKPing.h"
#include "poker/TPKSceneLayout.h"
#include "poker/TPKSeatPosition.h"
#include "poker/TPKUIManager.h"
#include "poker/TpkBet.h"
#include "table_common/Levelup.h"
#include "table_common/TableComponents.h"

namespace poker {

namespace ui = platform::ui;

// The order of creation matters, since each part is handed pointers to parts made above it. The
// returned Objects holds plain pointers into the scene and is a directory of the parts, not their
// owner.
TPKScene::Objects TPKScene::BuildScene(platform::Scene& scene) {
  Objects o;
  // The table is drawn on this canvas; popups and the loading screen go over it.
  o.canvas = &scene.AddObject(kCanvasName);
  // The felt under everything the table draws; it takes no press.
  ui::AddImage(*o.canvas, "tableBg", "tpk_table").raycastTarget = false;
  // Kept as a local because the pinger, made further down, takes this image to work with.
  ui::Image& connectionImg = ui::AddImage(*o.canvas, "connectionImg", TPKPing::kSprites[0]);

  // Assigns just the popup base of Objects, leaving the other members untouched. It has to come
  // before the first use of o.report below.
  static_cast<table_common::ScenePopups&>(o) = table_common::ScenePopups::Build(scene);

  // Created bare, because nearly every part below wants its pointer. It has no collaborators until
  // SetCollaborators near the end.
  o.gameManager = &scene.AddObject(TPKGameManager::kObjectName).AddComponent<TPKGameManager>();
  o.BuildShared(scene, {.report = o.report, .tutorialCaptions = TutorialCaptions()});
  o.audio = &TPKAudioManager::Create(scene);
  o.view = &TPKUIManager::Create(
      scene, {.game = o.gameManager, .audio = o.audio, .profile = o.profile, .gifts = o.gifts, .giftSeats = o.giftSeats});
  // The view calls this when a seat is chosen. The guard ties the call to the life of the game
  // manager, whose raw pointer the lambda holds.
  o.view->sitFunction = o.gameManager->Guard([game = o.gameManager](int32_t seat) { game->BtnSit(seat); });
  o.seatPosition = &TPKSeatPosition::Create(scene, o.gameManager, o.view, o.giftSeats);
  o.gameLog = &TPKGameLogController::Create(scene);
  o.betController = &TPKBetController::Create(scene, o.gameManager, o.view);
  // The auto-play node belongs to the view and is dereferenced here, so the view must have been
  // created first.
  o.autoPlay = &TPKAutoPlay::Create(*o.view->autoPlay, o.gameManager);
  o.animation = &TPKAnimation::Create(scene, {.gameManager = o.gameManager, .uiManager = o.view});
  o.cardValue = &scene.AddObject("TPKCardValue").AddComponent<TPKCardValue>();
  o.jackpot = &TPKJackpotController::Create(*o.canvas, {.gameManager = o.gameManager, .uiManager = o.view});
  // The null argument stands in for the network manager, which isn't built yet; _nwk is set once
  // it is.
  o.ping = &scene.AddObject(TPKPing::kObjectName).AddComponent<TPKPing>(nullptr, &connectionImg);

  o.panelHelp = &TPKPanelHelp::Create(scene, {.uiManager = o.view,
                                              .gameManager = o.gameManager,
                                              .audio = o.audio,
                                              .buyin = o.buyin,
                                              .menu = o.menu,
                                              .profile = o.profile,
                                              .gameAssetLoad = o.gifts});
  o.chatAndLog = &TPKChatAndLogController::Create(scene, {.gameManager = o.gameManager,
                                                          .uiManager = o.view,
                                                          .chatReceive = o.chat,
                                                          .profile = o.profile});
  o.emotGif = &TPKEmotGifController::Create(scene, {.uiManager = o.view,
                                                    .gameManager = o.gameManager,
                                                    .gameAssetLoad = o.gifts,
                                                    .giftEmoticon = o.giftSeats,
                                                    .chatReceive = o.chat,
                                                    .profile = o.profile});

  // Collects what the network manager works with. It is built after these parts and before the
  // betting panel and table cards, which need its pointer.
  TPKNetworkManager::Collaborators network;
  network.loading = o.loading;
  network.popupConflict = o.conflict;
  network.gameManager = o.gameManager;
  network.ping = o.ping;
  network.avatarLoad = o.avatarLoad;
  network.audio = o.audio;
  o.levelUp = &table_common::Levelup::Create(scene);
  network.levelUp = o.levelUp;
  network.uiManager = o.view;
  network.autoPlay = o.autoPlay;
  network.jackpot = o.jackpot;
  network.cardValue = o.cardValue;
  network.popupRedirect = o.redirect;
  network.chatReceive = o.chat;
  network.emotGif = o.emotGif;
  // Lets the network manager stop the sound through a guarded callback tied to the audio manager's
  // life.
  network.stopMusic = o.audio->Guard([audio = o.audio] { audio->StopAudio(); });
  network.parentCanvas = {o.canvas};
  o.network = &scene.AddObject(TPKNetworkManager::kObjectName).AddComponent<TPKNetworkManager>(network);
  // Closes the circle: the network manager was given the pinger and auto-play button, and both now
  // get it in return.
  o.ping->_nwk = o.network;
  o.autoPlay->_nwk = o.network;
  o.autoPlay->SetMenu(*o.menu);
  o.bet = &TpkBet::Create(scene, {.tpk = o.gameManager, .tpkUI = o.view, .nwk = o.network});
  // The table cards go under the view's own "Table" node. If that node is not found, tableCards
  // stays null and the view is given that null.
  if (ui::Node* table = o.view->GetNode().Find("Table"))
    o.tableCards = &TPKCardTable::Create(
        *table, {.uiManager = o.view, .gameManager = o.gameManager, .network = o.network, .audio = o.audio});
  o.view->scriptTableCard = o.tableCards;

  // The second half of the game manager's construction. It waits until here because the network
  // manager, betting panel, help panel and chat controllers all had to exist first.
  TPKGameManager::Collaborators game;
  game.network = o.network;
  game.uiManager = o.view;
  game.tpkBet = o.bet;
  game.audio = o.audio;
  game.seatPosition = o.seatPosition;
  game.betController = o.betController;
  game.animation = o.animation;
  game.report = o.report;
  game.notices = o.notices;
  game.loading = o.loading;
  game.avatarLoad = o.avatarLoad;
  game.popupRedirect = o.redirect;
  game.menu = o.menu;
  game.buyin = o.buyin;
  game.profile = o.profile;
  game.chatReceive = o.chat;
  game.friendList = o.friends;
  game.gameAssetLoad = o.gifts;
  game.giftEmoticon = o.giftSeats;
  game.panelHelp = o.panelHelp;
  game.chatAndLog = o.chatAndLog;
  game.emotGif = o.emotGif;
  o.gameManager->SetCollaborators(game);
  // Hooks uses its handlers without null checks, so this must follow the creation of the help
  // panel, chat and emoticon controllers.
  o.HandOver(Hooks(o));

  o.RaiseOverTable();
  // Each node moves to the end in turn, so the list runs from lowest to highest among siblings:
  // the loading screen ends above the notices, and the notices above the confirmation. Reordering
  // the list changes which popup covers which.
  for (ui::Node* top : {&o.report->GetNode(), &o.redirect->GetNode(), &o.confirmation->GetNode(),
                        &o.notices->GetNode(), &o.loading->GetNode()})
    top->SetAsLastSibling();
  // The layout finds nodes by path, so it runs after all parts have been built. A part added to
  // the scene later than this would not get its place.
  ApplyTPKLayout(scene.Root());
  return o;
}

std::vector<std::string> TPKScene::TutorialCaptions() {
  return {"Tap an empty seat to sit down and choose your buy-in.",
          "On your turn, check, call, raise or fold with the betting panel.",
          "Open the menu to stand up, choose another table or leave."};
}

// What the shared components call back into the poker table, each guarded
// by the life of the part that does it.
table_common::TableComponents::Hooks TPKScene::Hooks(const Objects& o) {
  // The lambdas capture the component pointers by value, never the Objects reference, so the hooks
  // remain usable after the builder's result is gone.
  table_common::TableComponents::Hooks h;
  TPKPanelHelp* help = o.panelHelp;
  h.menu.StandFunction = help->Guard([help] { help->StandClickEvent(); });
  h.menu.NewTableFunction = help->Guard([help] { help->NewTableClickEvent(); });
  h.menu.ExitFunction = help->Guard([help] { help->ExitClickEvent(); });
  h.menu.CancelStandFunction = help->Guard([help] { help->CancelStand(); });
  h.menu.CancelExitFunction = help->Guard([help] { help->CancelExit(); });
  h.menu.InSettingFunction = help->Guard([help] { help->SettingClickEvent(); });
  h.buyin.BuyinFunction = help->Guard([help] { help->BuyIn(); });
  // The buy-in window and the profile both lead to the store through the help panel, so leaving
  // the table for it takes a single path.
  h.buyin.ExitToStoreFunction = help->Guard([help] { help->ExitToStore(); });
  h.profile.ExitToStoreFunction = help->Guard([help] { help->ExitToStore(); });

  TPKChatAndLogController* chatAndLog = o.chatAndLog;
  // The pressed button is passed on, so one handler can serve all presets and tell them apart.
  h.chat.PresetFunction = chatAndLog->Guard([chatAndLog](ui::Button& button) { chatAndLog->OnClickPreset(button); });
  h.chat.SendChatFunction = chatAndLog->Guard([chatAndLog] { chatAndLog->OnClickSendChat(); });
  table_common::ChatReceive* chat = o.chat;
  h.profile.ChatSelfFunction = chat->Guard([chat] { chat->OpenChatCanvas(); });
  // Own and other players' profiles open the same chat, so the guarded callback is simply copied;
  // the gift callbacks below do likewise.
  h.profile.ChatOtherFunction = h.profile.ChatSelfFunction;

  TPKEmotGifController* emotGif = o.emotGif;
  h.gifts.SendEmoticonFunction = emotGif->Guard([emotGif] { emotGif->onEmoticonSend(); });
  h.gifts.SendGiftOneFunction = emotGif->Guard([emotGif] { emotGif->onGiveThisPlayer(); });
  h.gifts.SendGiftAllFunction = emotGif->Guard([emotGif] { emotGif->onGiveEveryone(); });
  table_common::GameAssetLoad* gifts = o.gifts;
  h.profile.giftSelfFunction = gifts->Guard([gifts] { gifts->OpenGift(); });
  h.profile.giftOtherFunction = h.profile.giftSelfFunction;

  TPKGameManager* game = o.gameManager;
  h.friends.AutoJoinFunction = game->Guard([game] { game->CheckAutoJoin(); });
  // The invitation's response code goes to the game manager unchanged, as a 64-bit value.
  h.friends.ResponseInviteFunction = game->Guard([game](int64_t code) { game->ResponseInvite(code); });
  return h;
}

// Stores the builder under the scene key without building anything here. The Objects result is
// dropped when the scene is built, so from then on the parts reach each other through the links
// made in BuildScene.
void TPKScene::Register(platform::Runtime& rt) {
  rt.RegisterScene(kSceneKey, [](platform::Scene& scene) { BuildScene(scene); });
}

}  // namespace poker
