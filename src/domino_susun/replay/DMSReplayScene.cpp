#include "domino_susun/replay/DMSReplayScene.h"

#include "domino_susun/DMSAudioManager.h"
#include "domino_susun/DMSGameLogController.h"
#include "domino_susun/DMSPileController.h"
#include "domino_susun/DMSScene.h"
#include "domino_susun/DMSScoreBoardController.h"
#include "domino_susun/DMSUIManager.h"
#include "foundation/AvatarLoad.h"
#include "foundation/ContentPictures.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace susun {

namespace ui = platform::ui;

DMSReplayScene::Objects DMSReplayScene::BuildScene(platform::Scene& scene, const DMSReplayManager::Settings& settings) {
  // The table's pictures are the live table's content.
  foundation::ContentPictures::UseContent(DMSScene::kSceneKey);
  DMSScene::Objects o;
  o.canvas = &scene.AddObject(DMSScene::kCanvasName);
  o.avatarLoad = &scene.AddObject("AvatarLoad").AddComponent<foundation::AvatarLoad>();
  ui::AddImage(*o.canvas, "tableBg", "dms_table").raycastTarget = false;
  o.view = &DMSUIManager::Create(*o.canvas);
  o.line = &DMSPileController::Create(*o.canvas);
  // The viewer takes no input: no seat is offered to take or to invite to,
  // and no avatar opens a profile or takes a gift.
  for (int32_t seat = 0; seat < DMSUIManager::kSeats; ++seat) {
    o.view->seatBtnInactive(seat);
    o.view->invBtnInactive(seat);
    ui::SetShown(o.view->giftPos_[static_cast<size_t>(seat)], false);
    ui::SetShown(o.view->profileButton_[static_cast<size_t>(seat)], false);
  }
  // The table's layout places a signal icon; the viewer measures no
  // connection, so it stays hidden.
  o.signal = &ui::AddImage(*o.canvas, "ImageSignal");
  o.signal->GetNode().SetActive(false);
  o.gameLog = &DMSGameLogController::Create(*o.canvas);
  o.audio = &DMSAudioManager::Create(scene);
  DMSScene::BuildMotion(o);
  DMSScene::ApplyLayout(scene.Root());

  Objects out;
  DMSReplayManager::Collaborators& with = out.with;
  with.view = o.view;
  with.audio = o.audio;
  with.line = o.line;
  with.countdown = o.countdown;
  with.scoreBoard = o.scoreBoard;
  with.pipCounter = o.pipCounter;
  with.cards = o.cards;
  with.avatarLoad = o.avatarLoad;
  with.chipMoveParent_ = o.motion->Find("chipMoveParent");
  with.chipContainer_ = o.motion->Find("chipContainer");
  with.stakePassTxt_ = o.motion->Find("stakePassTxt");
  with.winChipStart_ = o.motion->Find("winChipStart");
  with.roundIdTxt = &ui::AddText(*o.canvas, "roundIdTxt");
  // Over the table, under the board: the viewer takes no input.
  ui::Image& blocker = ui::AddImage(*o.canvas, "preventClick");
  blocker.color = ui::Color{0, 0, 0, 0};
  blocker.GetNode().SetActive(false);
  with.preventClick = &blocker.GetNode();
  o.scoreBoard->GetNode().SetAsLastSibling();
  ApplyLayout(scene.Root());

  out.manager = &scene.AddObject(DMSReplayManager::kObjectName).AddComponent<DMSReplayManager>(settings, with);
  return out;
}

void DMSReplayScene::Register(platform::Runtime& rt, DMSReplayManager::Settings settings) {
  rt.RegisterScene(kSceneKey, [settings](platform::Scene& scene) { BuildScene(scene, settings); });
}

}  // namespace susun
