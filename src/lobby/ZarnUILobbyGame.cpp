#include "lobby/ZarnUILobbyGame.h"

#include <utility>

#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/FindRoomCarousel.h"
#include "lobby/GlobalLobby.h"
#include "lobby/SelectTableBrowser.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ZarnPopupPlayNow.h"
#include "lobby/ZarnTopLeftProfile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;
using platform::Log;

ZarnUILobbyGame::Variant ZarnUILobbyGame::VariantOf(const std::string& gameCode) {
  using M = Variant::MainButton;
  if (gameCode == "DMQ") return {"DMQ", "PopUpDMQ", "btnRequestMainSekarang", M::DirectEntry, false};
  if (gameCode == "DMS") return {"DMS", "PopUpDMS", "btnRequestMainSekarang", M::Nothing, false};
  if (gameCode == "BGT") return {"BGT", "PopUpBGT", "btnMainSekarang", M::PlayNow, true};
  return {"TPK", "PopUpTPK", "btnMainSekarang", M::PlayNow, false};
}

ZarnUILobbyGame::ZarnUILobbyGame(Variant v, const LobbyScene::Context& context)
    : variant(std::move(v)), context_(context) {}

void ZarnUILobbyGame::HandTableViews(SelectTableBrowser* selectTable, FindRoomCarousel* findRoom) {
  selectTable_ = selectTable;
  findRoom_ = findRoom;
}

void ZarnUILobbyGame::Awake() {
  Layout& l = layout;
  l.panel = &ui::AddImage(GetNode(), variant.panelName, "sub_lobby_panel").GetNode();
  l.spriteSheet = &ui::AddImage(*l.panel, "spriteSheet");
  ui::Node& chipHolder = ui::AddImage(*l.panel, "chipHolder", "chip_holder").GetNode();
  l.txtChip = &ui::AddText(chipHolder, "txtChip");
  l.btnPilihMeja = &ui::AddButton(*l.panel, "btnPilihMeja", "button_choose_table");
  l.btnCariMeja = &ui::AddButton(*l.panel, "btnCariMeja", "button_find_room");
  l.btnMainSekarang = &ui::AddButton(*l.panel, "btnMainSekarang", "button_play_now");
  l.btnPlayNow = variant.playNowButton == "btnMainSekarang"
                     ? l.btnMainSekarang
                     : &ui::AddButton(*l.panel, variant.playNowButton, "button_play_now");
  l.btnLobby = &ui::AddButton(*l.panel, "btnLobby", "button_back");
  l.panel->SetActive(false);
}

void ZarnUILobbyGame::Start() {
  Layout& l = layout;
  // The label grows with the balance, and its holder with it.
  l.txtChip->text = ZarnHelperFunction::convertChip(foundation::ZarnUserData::chip);
  l.txtChip->GetNode().rect.size.x = 13.f * static_cast<float>(l.txtChip->text.size()) + 30.f;
  if (ui::Node* holder = l.txtChip->GetNode().Parent()) holder->rect.size.x = l.txtChip->GetNode().rect.size.x + 100.f;

  l.btnPilihMeja->onClick.Add(LifeToken(), [this] {
    if (selectTable_) selectTable_->onSceneActive();
    layout.panel->SetActive(false);
  });
  l.btnCariMeja->onClick.Add(LifeToken(), [this] {
    if (findRoom_) findRoom_->onSceneActive();
    layout.panel->SetActive(false);
    if (context_.lobbyPopups && context_.lobbyPopups->LoadingDataTable)
      context_.lobbyPopups->LoadingDataTable->rect.position = {0, 0};
  });
  l.btnLobby->onClick.Add(LifeToken(), [this] { Hide(); });
  l.btnPlayNow->onClick.Add(LifeToken(), [this] {
    if (context_.loading) context_.loading->StartLoadingScene(true);
    if (context_.network) context_.network->quickPlayHandler(variant.gameCode);
  });
  if (variant.mainButton == Variant::MainButton::DirectEntry)
    l.btnMainSekarang->onClick.Add(LifeToken(), [this] {
      // Straight in, with the stored table and buy-in as they are.
      if (context_.globalLobby) context_.globalLobby->ChangeScene(variant.gameCode);
    });
  RestartModel();
}

void ZarnUILobbyGame::Update() {
  const bool locked = ZarnHelperFunction::buttonClicked;
  for (ui::Button* b : {layout.btnPilihMeja, layout.btnCariMeja, layout.btnMainSekarang})
    if (b) b->interactable = !locked;
}

void ZarnUILobbyGame::Open(bool push) {
  layout.panel->SetActive(true);
  if (zarnTopLeftProfile) zarnTopLeftProfile->lobbyGameName = variant.gameCode;
  if (push) ZarnHelperFunction::lastScene(PanelName());
  RestartModel();
}

void ZarnUILobbyGame::onSceneActive() { Open(true); }

void ZarnUILobbyGame::onFromBackScene() { Open(false); }

void ZarnUILobbyGame::Hide() {
  layout.panel->SetActive(false);
  ZarnHelperFunction::removeLastScene();
}

void ZarnUILobbyGame::escapeButtonHandler() {
  if (ZarnPopupPlayNow::HoldsBackKey()) return;
  Hide();
  if (variant.backKeyStopsModel && modelRunning_) {
    StopStep(onLoopingLadyCoroutine);
    modelRunning_ = false;
  }
}

void ZarnUILobbyGame::clearReference() {
  // The art loader's references go with the lobby's art.
  setGirlSpriteSheet.clear();
  selectTable_ = nullptr;
  findRoom_ = nullptr;
  zarnTopLeftProfile = nullptr;
}

bool ZarnUILobbyGame::Shown() const { return layout.panel && layout.panel->ActiveSelf(); }

bool ZarnUILobbyGame::ModelRunning() const { return modelRunning_ && IsStepRunning(onLoopingLadyCoroutine); }

void ZarnUILobbyGame::RestartModel() {
  // One animation at a time.
  if (modelRunning_) StopStep(onLoopingLadyCoroutine);
  modelRunning_ = true;
  onLoopingLadyCoroutine = StartStep(LoopingLady());
}

platform::Step ZarnUILobbyGame::LoopingLady() {
  size_t frame = 0;
  while (!setGirlSpriteSheet.empty()) {
    if (frame >= setGirlSpriteSheet.size()) frame = 0;
    layout.spriteSheet->sprite = setGirlSpriteSheet[frame];
    frame = (frame + 1) % setGirlSpriteSheet.size();
    co_await platform::WaitSeconds(TimePerFrame);
  }
  modelRunning_ = false;
}

SubLobby* AddSubLobby(ui::Node& object, const LobbyScene::Context& context, const std::string& gameCode) {
  if (gameCode == "TPK") return &object.AddComponent<ZarnUILobbyTPK>(context);
  if (gameCode == "DMQ") return &object.AddComponent<ZarnUILobbyDMQ>(context);
  if (gameCode == "DMS") return &object.AddComponent<ZarnUILobbyDMS>(context);
  if (gameCode == "BGT") return &object.AddComponent<ZarnUILobbyBGT>(context);
  Log::Error("ZarnUILobbyGame", "no sub-lobby for game " + gameCode);
  return nullptr;
}

}  // namespace lobby
