/*
 * Builds the replay table in code and registers it under the scene's key. Each view object is
 * created on the canvas and its pointer collected in the collaborators, which the manager receives
 * last, when all of them exist. The order of creation is also the drawing order, so moving a line
 * can put one element over another.
 */
#include "domino_qiuqiu/replay/DMQReplayScene.h"

#include <string>
#include <utility>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQBetController.h"
#include "domino_qiuqiu/DMQDealerAnimation.h"
#include "domino_qiuqiu/DMQGameLogController.h"
#include "domino_qiuqiu/DMQOpenHand.h"
#include "domino_qiuqiu/DMQScene.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "domino/Domino.h"
#include "foundation/AvatarLoad.h"
#include "foundation/ContentPictures.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

namespace ui = platform::ui;

DMQReplayScene::Objects DMQReplayScene::BuildScene(platform::Scene& scene, const DMQReplayManager::Settings& settings) {
  // The table's pictures are the live table's content.
  foundation::ContentPictures::UseContent(DMQScene::kSceneKey);
  ui::Node& canvas = scene.AddObject(DMQScene::kCanvasName);
  Objects o;
  DMQReplayManager::Collaborators& with = o.with;
  with.avatarLoad = &scene.AddObject("AvatarLoad").AddComponent<foundation::AvatarLoad>();

  // Drawn in the live table's order: the felt, the dealer, the chips, the
  // seats and panels, the open hands, the jackpot's flying chips.
  ui::AddImage(canvas, "tableBg", "dmq_table").raycastTarget = false;
  with.dealer = &DMQDealerAnimation::Create(canvas);
  // The dealer's own node is where the tiles come from, so the dealer has to exist before the bets
  // are created with this position.
  with.dealerPosition = &with.dealer->GetNode();
  with.audio = &DMQAudioManager::Create(scene);
  with.bets = &DMQBetController::Create(canvas, with.audio, with.dealerPosition);
  with.view = &DMQUIManager::Create(canvas);
  for (size_t seat = 0; seat < with.openHands.size(); ++seat)
    with.openHands[seat] =
        &DMQOpenHand::Create(canvas, "openHand_" + std::to_string(seat), {domino::Domino::WIDTH, domino::Domino::HEIGHT});
  DMQGameLogController::Create(canvas);
  with.chipFlightParent = &canvas.AddChild("jackpotChips");
  with.chipFlightParent->rect.size = {0, 0};
  // Without a jackpot label the spawn stays null, and the chips then start from the zero position.
  if (with.view->jackpotQtyTxt_) with.jackpotSpawn = &with.view->jackpotQtyTxt_->GetNode();
  // Applied after the table's nodes have been added, so that it finds them.
  DMQScene::ApplyLayout(scene.Root());

  o.manager = &scene.AddObject(DMQReplayManager::kObjectName).AddComponent<DMQReplayManager>(settings, with);
  return o;
}

void DMQReplayScene::Register(platform::Runtime& rt, DMQReplayManager::Settings settings) {
  // The settings are copied into the builder, which may run long after this call has returned.
  rt.RegisterScene(kSceneKey, [settings](platform::Scene& scene) { BuildScene(scene, settings); });
}

}  // namespace qiuqiu
