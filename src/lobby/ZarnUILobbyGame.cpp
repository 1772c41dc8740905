/*
 * Builds and runs the panel between the lobby and one of four games. AddSubLobby picks the class
 * for a game code, then HandArt passes the widgets made by Awake to an art loader on the same
 * node, so Awake must have run by then. Start wires the buttons, which lead to a table view, quick
 * play, direct entry or back. Opening and hiding keep the shared panel history in step, and each
 * opening restarts the model animation.
 */
#include "lobby/ZarnUILobbyGame.h"

#include <stdexcept>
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
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;

// Any code but DMQ, DMS and BGT falls through to TPK's variant without an error; AddSubLobby is
// the place that refuses unknown codes.
ZarnUILobbyGame::Variant ZarnUILobbyGame::VariantOf(const std::string& gameCode) {
  using M = Variant::MainButton;
  // The values follow the field order of Variant. DMQ and DMS play now through a button of their
  // own, which leaves btnMainSekarang for direct entry in DMQ and without an action in DMS.
  if (gameCode == "DMQ") return {"DMQ", "PopUpDMQ", "btnRequestMainSekarang", M::DirectEntry, false, "iconDMQ", kDMQArt};
  if (gameCode == "DMS") return {"DMS", "PopUpDMS", "btnRequestMainSekarang", M::Nothing, false, "iconDMS", kDMSArt};
  if (gameCode == "BGT") return {"BGT", "PopUpBGT", "btnMainSekarang", M::PlayNow, true, "iconBigTwo", kBGTArt};
  return {"TPK", "PopUpTPK", "btnMainSekarang", M::PlayNow, false, "iconTPK", kTPKArt};
}

ZarnUILobbyGame::ZarnUILobbyGame(Variant v, const LobbyScene::Context& context)
    : variant(std::move(v)), context_(context) {}

// The click handlers read these pointers at the click, not when they are wired, so the views can
// be handed over after Start. Null is allowed and skips the view.
void ZarnUILobbyGame::HandTableViews(SelectTableBrowser* selectTable, FindRoomCarousel* findRoom) {
  selectTable_ = selectTable;
  findRoom_ = findRoom;
}

void ZarnUILobbyGame::Awake() {
  Layout& l = layout;
  l.panel = &ui::AddImage(GetNode(), variant.panelName, "sub_lobby_panel").GetNode();
  l.background = &ui::AddImage(*l.panel, "background");
  l.icon = &ui::AddImage(*l.panel, variant.iconName);
  l.spriteSheet = &ui::AddImage(*l.panel, "spriteSheet");
  ui::Node& chipHolder = ui::AddImage(*l.panel, "chipHolder", "chip_holder").GetNode();
  l.txtChip = &ui::AddText(chipHolder, "txtChip");
  l.btnPilihMeja = &ui::AddButton(*l.panel, "btnPilihMeja", "button_choose_table");
  l.btnCariMeja = &ui::AddButton(*l.panel, "btnCariMeja", "button_find_room");
  l.btnMainSekarang = &ui::AddButton(*l.panel, "btnMainSekarang", "button_play_now");
  // TPK and BGT name btnMainSekarang here, so both pointers share one button. DMQ and DMS get a
  // fourth button, and ApplySubLobbyLayout looks for btnRequestMainSekarang to choose its
  // four-button table, so the name must stay the same in both places.
  l.btnPlayNow = variant.playNowButton == "btnMainSekarang"
                     ? l.btnMainSekarang
                     : &ui::AddButton(*l.panel, variant.playNowButton, "button_play_now");
  l.btnLobby = &ui::AddButton(*l.panel, "btnLobby", "button_back");
  l.btnTournament = &ui::AddImage(*l.panel, "btnTournament");
  l.btnSeason = &ui::AddImage(*l.panel, "btnSeason");
  l.panel->SetActive(false);
}

void ZarnUILobbyGame::Start() {
  Layout& l = layout;
  // The label grows with the balance, and its holder with it.
  l.txtChip->text = ZarnHelperFunction::convertChip(foundation::ZarnUserData::chip);
  // Thirteen units a character plus 30: four characters give 82 and a holder of 182, the sizes the
  // layout table starts from.
  l.txtChip->GetNode().rect.size.x = 13.f * static_cast<float>(l.txtChip->text.size()) + 30.f;
  if (ui::Node* holder = l.txtChip->GetNode().Parent()) holder->rect.size.x = l.txtChip->GetNode().rect.size.x + 100.f;

  // The panel is switched off directly, not through Hide, so its history entry stays for the way
  // back and onClosed is not raised.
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
  // In the PlayNow variants btnMainSekarang is btnPlayNow and already has the quick-play handler;
  // a second handler there would start both ways in at once.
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

// A return by back passes false for push, as the panel's history entry is still there and must not
// be doubled.
void ZarnUILobbyGame::Open(bool push) {
  layout.panel->SetActive(true);
  if (zarnTopLeftProfile) zarnTopLeftProfile->lobbyGameName = variant.gameCode;
  if (push) ZarnHelperFunction::lastScene(PanelName());
  RestartModel();
}

void ZarnUILobbyGame::onSceneActive() { Open(true); }

void ZarnUILobbyGame::onFromBackScene() { Open(false); }

// onClosed comes last, so its listeners find the panel off and its history entry gone.
void ZarnUILobbyGame::Hide() {
  layout.panel->SetActive(false);
  ZarnHelperFunction::removeLastScene();
  onClosed.Invoke();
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
  if (instantiateAsset) instantiateAsset->DeleteReference();
  instantiateAsset = nullptr;
  // Empty frames also end LoopingLady, which tests for them each time it wakes.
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
  // Set before the start: if LoopingLady finds no frames as soon as it runs, its clearing of the
  // flag must not be overwritten.
  modelRunning_ = true;
  onLoopingLadyCoroutine = StartStep(LoopingLady());
}

platform::Step ZarnUILobbyGame::LoopingLady() {
  size_t frame = 0;
  while (!setGirlSpriteSheet.empty()) {
    // The sheet can change during the wait, so an index worked out from the old size is checked
    // again before use.
    if (frame >= setGirlSpriteSheet.size()) frame = 0;
    layout.spriteSheet->sprite = setGirlSpriteSheet[frame];
    frame = (frame + 1) % setGirlSpriteSheet.size();
    co_await platform::WaitSeconds(TimePerFrame);
  }
  modelRunning_ = false;
}

namespace {

constexpr int kModelFrames = 12;

// What the scene sets for a sub-lobby's art: the loader's images are the
// panel's, its pictures those its game's bundle names in each language.
void HandArt(ZarnUILobbyGame& sub, InstantiateLobbyArt& art) {
  const auto& l = sub.layout;
  auto imageOf = [](ui::Button* b) { return b ? b->GetNode().Get<ui::Image>() : nullptr; };
  art.background = l.background;
  art.icon = l.icon;
  // The play-now picture goes on the button that plays now.
  art.btnMainSekarang = imageOf(l.btnPlayNow);
  art.btnPilihMeja = imageOf(l.btnPilihMeja);
  art.btnCariMeja = imageOf(l.btnCariMeja);
  art.btnTournament = l.btnTournament;
  art.btnSeason = l.btnSeason;
  const std::string& code = sub.variant.gameCode;
  const auto id = LobbyArtSpriteNames(sub.variant.art, code, "ID_id");
  const auto en = LobbyArtSpriteNames(sub.variant.art, code, "US_en");
  // Entries 0 and 1, background and icon, come from the ID_id names alone. Entries 2 to 6 are the
  // five pictures, one for each language, and the arrays below must keep their order: i = 0 puts
  // id[2] in btnMainSekarangID.
  art.backgroundImg = ui::NamedSprite(id[0]);
  art.iconImg = ui::NamedSprite(id[1]);
  InstantiateLobbyArt::SpritePtr* ids[] = {&art.btnMainSekarangID, &art.btnPilihMejaID, &art.btnCariMejaID,
                                           &art.btnTournamentID, &art.btnSeasonID};
  InstantiateLobbyArt::SpritePtr* ens[] = {&art.btnMainSekarangENG, &art.btnPilihMejaENG, &art.btnCariMejaENG,
                                           &art.btnTournamentENG, &art.btnSeasonENG};
  for (size_t i = 0; i < 5; ++i) {
    *ids[i] = ui::NamedSprite(id[i + 2]);
    *ens[i] = ui::NamedSprite(en[i + 2]);
  }
  sub.instantiateAsset = &art;
  // This appends, so a sub-lobby should pass through here only once; TPK gets TPK_lobby_model_0 to
  // TPK_lobby_model_11.
  for (int i = 0; i < kModelFrames; ++i)
    sub.setGirlSpriteSheet.push_back(ui::NamedSprite(code + "_lobby_model_" + std::to_string(i)));
}

template <class Sub, class Art>
SubLobby& WithArt(ui::Node& object, const LobbyScene::Context& context) {
  // The sub-lobby comes first because HandArt takes its widgets from it.
  auto& sub = object.AddComponent<Sub>(context);
  HandArt(sub, object.AddComponent<Art>());
  return sub;
}

}  // namespace

SubLobby& AddSubLobby(ui::Node& object, const LobbyScene::Context& context, const std::string& gameCode) {
  if (gameCode == "TPK") return WithArt<ZarnUILobbyTPK, InstantiateTPKLobby>(object, context);
  if (gameCode == "DMQ") return WithArt<ZarnUILobbyDMQ, InstantiateDMQLobby>(object, context);
  if (gameCode == "DMS") return WithArt<ZarnUILobbyDMS, InstantiateDMSLobby>(object, context);
  if (gameCode == "BGT") return WithArt<ZarnUILobbyBGT, InstantiateBGTLobby>(object, context);
  throw std::invalid_argument("no sub-lobby for game " + gameCode);
}

}  // namespace lobby
