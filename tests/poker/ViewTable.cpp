/*
 * Builds a poker table inside the shared test scene and gives tests short ways to seat players,
 * turn the seats and read results. LoadTable must come first: it fills the pointers to the table's
 * parts, which the other helpers follow without a null check. Sit changes a seat's data, Rotate
 * moves the seats on screen, and the remaining helpers read what the view, chat and audio hold.
 */
#include "ViewTable.h"

#include "foundation/SettingKeys.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Text.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKBetController.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKJackpotController.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKScene.h"
#include "poker/TPKSceneLayout.h"
#include "poker/TPKSeatPosition.h"
#include "poker/TPKUIManager.h"
#include "table_common/ChatReceive.h"

namespace poker::test {

void ViewTable::SetUp() {
  TestTable::SetUp();
  for (auto key : {foundation::SettingKeys::fx, foundation::SettingKeys::music, foundation::SettingKeys::vibrate,
                   foundation::SettingKeys::chat_sound})
    prefs->SetInt(key, 1);
}

void ViewTable::LoadTable(int maxplayer, float turnTime) {
  // The order follows the references: game state and audio before the view, and the view before
  // seats, pots and deal. The game is made before most of its collaborators, so it gets them at
  // the end, once they all exist.
  Load([this, maxplayer, turnTime](platform::Scene& scene) {
    chat = &table_common::ChatReceive::Create(scene);
    audio = &TPKAudioManager::Create(scene);
    // Despite the name, true goes with effects that play: tests count the clips in Effects() with
    // this set.
    audio->isAudioDisabled_ = true;
    audio->isChatSoundDisabled_ = true;
    game = &scene.AddObject(TPKGameManager::kObjectName).AddComponent<TPKGameManager>();
    game->maxplayer = maxplayer;
    game->turnTime = turnTime;
    view = &TPKUIManager::Create(scene, {.game = game, .audio = audio});
    seats = &TPKSeatPosition::Create(scene, game, view, nullptr);
    pots = &TPKBetController::Create(scene, game, view);
    deal = &TPKAnimation::Create(scene, {.gameManager = game, .uiManager = view});
    // On the table's canvas, where the scene puts it.
    jackpot = &TPKJackpotController::Create(scene.AddObject(TPKScene::kCanvasName),
                                            {.gameManager = game, .uiManager = view});
    game->SetCollaborators({.seatPosition = seats,
                            .uiManager = view,
                            .betController = pots,
                            .audio = audio,
                            .animation = deal,
                            .chatReceive = chat});
    // Placed as the scene's builder places them.
    ApplyTPKLayout(scene.Root());
  });
  seats->MovePosition(game->mySeatID);
  // Past the card views' first cleaning (0.6 s) and the glides.
  Frames(60);
}

TPKPlayer& ViewTable::Sit(int seat, const std::string& name, int uid, const platform::Decimal& bank, bool local) {
  TPKPlayer& player = Seat(seat);
  player.GetNode().SetActive(true);
  player.SetName(name, uid, seat);
  player.setBank(bank);
  player.isLocal = local;
  player.WaitingProcess(true);
  // This records the local seat but turns nothing; the seats stay where they are on screen until
  // Rotate calls MovePosition.
  if (local) game->mySeatID = seat;
  return player;
}

void ViewTable::Rotate(int seat) {
  game->mySeatID = seat;
  seats->MovePosition(seat);
  Frames(30);
}

// Works by parent: turning the seats puts each sit button under one of the posPlayer nodes, and
// the index of that node is the place.
int ViewTable::PlaceOf(int seat) const {
  const platform::ui::Node* parent = view->RectButtonSit[static_cast<size_t>(seat)]->Parent();
  for (int p = 0; p < TPKUIManager::kSeats; ++p)
    if (view->posPlayer[static_cast<size_t>(p)] == parent) return p;
  return -1;
}

// Neither this nor Cards checks its index, so seat must be from 0 to kSeats - 1.
TPKPlayer& ViewTable::Seat(int seat) const { return *view->scriptPlayerPanel[static_cast<size_t>(seat)]; }
TPKPlayerCard& ViewTable::Cards(int seat) const { return *view->pCardScript[static_cast<size_t>(seat)]; }

std::string ViewTable::GameLog() const { return chat->layout.gameLog ? chat->layout.gameLog->text : std::string(); }

const std::vector<std::string>& ViewTable::Effects() const { return audio->audioSource_->Played(); }

}  // namespace poker::test
