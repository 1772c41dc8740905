/*
 * Runs the find-room screen of a card game: a sideways track of table cards, narrowed by category,
 * stake, player count, speed and free seats. Awake builds the nodes and Start wires them, so both
 * must run before an opening. An opening resets the filters and asks the network for tables; the
 * arrival fills listTable, and FilteredTable and instantiateItemTable turn that into cards. The
 * controls edit filterState and go through those same two steps without a new request. A cover
 * hides the track during each rebuild, while a per-frame step scales the cards, snaps to one and
 * asks for further batches.
 */
#include "table_browser/FindRoomController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/GlobalFindRoom.h"
#include "lobby/GlobalLobby.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "table_browser/TableBrowserLayout.h"
#include "table_browser/InstantiateGeneralLobbyImage.h"

namespace table_browser {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using lobby::GlobalFindRoom;
using platform::Decimal;
using platform::Log;

namespace {

// Step 0 of a stake slider stands for every stake: it says so, where a "0"
// would read as a stake of nothing.
std::string EveryStakeLabel() { return ZarnHelperFunction::DictionaryTextOrKey("L_ALL", "FindRoom"); }
// The wait between asking for the reveal and lifting the cover, so the cards are built and placed
// before they show.
constexpr double kRevealSeconds = 0.5;
constexpr double kLoadMoreSeconds = 1;
// Cards built in one go. instantiateItemTable leaves the remaining records in filteredTable for
// the next batch.
constexpr size_t kBatch = 10;
// How far left of the track's middle, in world units, the last card must be before SwipeFrame
// starts another batch.
constexpr float kLoadMoreDistance = 200;
// Close parks the shared loading spinner here, and waitData puts it back at the origin.
const ui::Vec2 kSpinnerClosed{0, -165};

}  // namespace

// Only copies settings and sets starting values. The nodes do not exist until Awake, so nothing
// here may touch layout.
FindRoomController::FindRoomController(const FindRoomVariant& v, const lobby::LobbyScene::Context& context)
    : variant(v),
      snapStrength_(v.snapStrength),
      positionGapTable_(v.gap),
      context_(context),
      cards_(v.game, context.avatars) {
  // Until the first opening resets them.
  if (v.game == Game::DMQ || v.game == Game::BGT) {
    filterState.range.clear();
    filterState.player = filterState.speed = 0;
    filterState.stake = 0;
  } else {
    filterState.stake = v.openingStake;
  }
  if (v.game == Game::BGT) preventBackBtnDevice = loadMoreTable = false;
}

// ---------------------------------------------------------------- creation

void FindRoomController::Awake() {
  // Creates every node the other methods reach through layout, then leaves the panel inactive
  // until Open. The helpers near the end come last because they dereference the buttons, sliders
  // and drop-downs made above them.
  Layout& l = layout;
  l.panelRoot = &ui::AddImage(GetNode(), variant.panelName, "findroom_background").GetNode();
  ui::Node& root = *l.panelRoot;
  l.findroomTitle = &ui::AddImage(root, "findroomTitle");
  l.btnBack = &ui::AddButton(root, "btnBack", "button_back");
  l.refreshBtn = &ui::AddButton(root, "refreshBtn", "button_refresh");
  const char* categoryNames[] = {"btnNovice", "btnIntermediate", "btnPro"};
  const char* categoryTexts[] = {"textNovice", "textIntermediate", "textPro"};
  for (size_t i = 0; i < 3; ++i) {
    l.categoryButtons[i] = &ui::AddButton(root, categoryNames[i]);
    if (variant.game == Game::TPK) ui::AddText(l.categoryButtons[i]->GetNode(), categoryTexts[i]);
  }
  const char* sliderNames[] = {"allSlider", "noviceSlider", "intermediateSlider", "proSlider"};
  const char* sliderTextNames[] = {"allSliderText", "noviceSliderText", "intermediateSliderText", "proSliderText"};
  // The order All, Novice, Intermediate, Pro is an index shared by sliders, sliderTexts,
  // distinctStake and kRanges. The category buttons have no entry for All, so button i belongs to
  // slider i + 1.
  for (size_t i = 0; i < 4; ++i) {
    ui::Node& s = root.AddChild(sliderNames[i]);
    l.sliders[i] = &s.Add<ui::Slider>();
    l.sliders[i]->minValue = 0;
    // Minimum and maximum are both 0 until a table list gives the slider its steps, so it can only
    // stand at "all stakes" before that.
    l.sliders[i]->maxValue = 0;
    l.sliders[i]->wholeNumbers = true;
    l.sliderTexts[i] = &ui::AddText(s, sliderTextNames[i], EveryStakeLabel());
  }
  l.btnAvailableTable = &ui::AddButton(root, "btnAvailableTable");
  l.imgAvailableTableToggleSwitch = &ui::AddImage(l.btnAvailableTable->GetNode(), "imgAvailableTableToggleSwitch");
  l.availableText = &ui::AddText(l.btnAvailableTable->GetNode(), "availableText");
  l.btnAllTable = &ui::AddButton(root, "btnAllTable");
  l.imgAllTableToggleSwitch = &ui::AddImage(l.btnAllTable->GetNode(), "imgAllTableToggleSwitch");
  l.allTableText = &ui::AddText(l.btnAllTable->GetNode(), "allTableText");
  // Stays null for a variant without a player filter, which is why each later use tests it first.
  if (variant.players) l.playerDropdown = &root.AddChild("playerDropdown").Add<ui::Dropdown>();
  l.speedDropdown = &root.AddChild("speedDropdown").Add<ui::Dropdown>();
  l.leftClickBtn = &ui::AddButton(root, "leftClickBtn", "arrow_left");
  l.rightClickBtn = &ui::AddButton(root, "rightClickBtn", "arrow_right");
  ui::Node& cover = root.AddChild("hideTable");
  // The cover is this group's alpha: 0 hides the track and its cards together, 1 shows them.
  // Revealed reads the same value.
  l.hideTable = &cover.Add<ui::CanvasGroup>();
  ui::Node& track = cover.AddChild("track");
  auto& scroll = track.Add<ui::ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  l.panel = &track.AddChild("panel");
  scroll.content = l.panel;
  l.center = &track.AddChild("center");
  if (variant.blocker) {
    l.imgPrevent = &ui::AddImage(root, "imgPrevent").GetNode();
    l.imgPrevent->SetActive(false);
  }
  BuildArtViews();
  ApplyFindRoomLayout(GetNode(), root, variant.game);
  root.SetActive(false);
}

// The views the carousel's skin pictures at each reset.
void FindRoomController::BuildArtViews() {
  Layout& l = layout;
  ui::Node& root = *l.panelRoot;
  FindRoomArtViews& v = artViews_;
  v.imgBackground = root.Get<ui::Image>();
  v.backgroundBottom = &ui::AddImage(root, "backgroundBottom");
  const char* names[] = {"Novice", "Intermediate", "Pro"};
  // Skips slider 0, the one for All, which gets no category art here.
  for (size_t i = 0; i < 3; ++i) {
    ui::Node& slider = l.sliders[i + 1]->GetNode();
    v.sliderBackground[i] = &ui::AddImage(slider, std::string("sliderBackground") + names[i]);
    v.sliderFill[i] = &ui::AddImage(slider, std::string("sliderFill") + names[i]);
    v.handle[i] = &ui::AddImage(slider, std::string("handle") + names[i]);
    if (variant.game != Game::TPK) v.defaultBtn[i] = &ui::AddImage(root, std::string("defaultBtn") + names[i]);
    v.btnCategory[i] = &l.categoryButtons[i]->GetNode().GetOrAdd<ui::Image>();
  }
  v.backgroundAvailableTable = &ui::AddImage(root, "backgroundAvailableTable");
  auto dropdown = [](ui::Node& node, FindRoomArtViews::Dropdown& d) {
    d.face = &node.GetOrAdd<ui::Image>();
    d.list = &ui::AddImage(node, "list");
    d.checked = &ui::AddImage(node, "checked");
    d.unchecked = &ui::AddImage(node, "unchecked");
  };
  ui::Node& speed = l.speedDropdown->GetNode();
  dropdown(speed, v.speed);
  v.speedIconToggle = &ui::AddImage(speed, "speedIconToggle");
  v.arrowSpeed = &ui::AddImage(speed, "arrowSpeed");
  if (l.playerDropdown) {
    ui::Node& player = l.playerDropdown->GetNode();
    dropdown(player, v.player);
    v.playerIconToggle = &ui::AddImage(player, "playerIconToggle");
    v.arrowPlayer = &ui::AddImage(player, "arrowPlayer");
  }
  v.imgAllTableToggleSwitch = l.imgAllTableToggleSwitch;
  v.imgAvailableTableToggleSwitch = l.imgAvailableTableToggleSwitch;
  v.findroomTitle = l.findroomTitle;

  // Poker and QiuQiu have their own art holders; poker takes its title from it.
  if (variant.game == Game::TPK) findRoomArt_ = &GetNode().AddComponent<InstantiateTPKFindRoom>();
  if (variant.game == Game::DMQ) findRoomArt_ = &GetNode().AddComponent<InstantiateDMQFindRoom>();
  ownPictures_.background = ui::NamedSprite("background");
  // The title can come from the holder only once the component above has been added, so this must
  // follow the two AddComponent lines. The other games, DMQ included, look their headings up by
  // name.
  const bool titleFromHolder = variant.game == Game::TPK && findRoomArt_;
  ownPictures_.headingId = titleFromHolder ? findRoomArt_->headingId : ui::NamedSprite("headingId");
  ownPictures_.headingEn = titleFromHolder ? findRoomArt_->headingEn : ui::NamedSprite("headingEn");
  for (size_t i = 0; i < 3; ++i) {
    // Entries 0 and 1 of a category's pictures are its unpressed Indonesian and English faces.
    // SetCategoryPictures counts on the same order.
    ownPictures_.btnCategoryDefault_ID[i] = ui::NamedSprite(variant.categoryPictures[i][0]);
    ownPictures_.btnCategoryDefault_EN[i] = ui::NamedSprite(variant.categoryPictures[i][1]);
  }
  art_ = &GetNode().AddComponent<InstantiateGeneralLobbyImage>();
}

// Connects the controls to their handlers, each under this component's life token. It uses the
// pointers Awake stored in layout without testing them.
void FindRoomController::Start() {
  Layout& l = layout;
  for (size_t i = 0; i < 3; ++i)
    l.categoryButtons[i]->onClick.Add(LifeToken(), [this, i] {
      // Difficult's entries after "All": Novice, Intermediate, Pro.
      onClickDifficultHandler(GlobalFindRoom::Difficult[i + 1].second);
    });
  l.btnBack->onClick.Add(LifeToken(), [this] { Close(); });
  // A refresh leaves filterState alone, so the new list is narrowed by the choices already made.
  // Only an opening through ResetDefault clears them.
  l.refreshBtn->onClick.Add(LifeToken(), [this] {
    if (context_.globalLobby) context_.globalLobby->CheckSpamButton(*layout.refreshBtn);
    ResetTrack();
    requestTable();
  });
  // Pressing the switch that is already on returns early and so costs no rebuild. The flag must
  // change before switchTableAvailibility, which reads it for both the pictures and the filter.
  l.btnAvailableTable->onClick.Add(LifeToken(), [this] {
    if (isAvailableTable) return;
    isAvailableTable = true;
    switchTableAvailibility();
  });
  l.btnAllTable->onClick.Add(LifeToken(), [this] {
    if (!isAvailableTable) return;
    isAvailableTable = false;
    switchTableAvailibility();
  });
  auto text = [](const char* key) { return ZarnHelperFunction::DictionaryTextOrKey(key, "FindRoom"); };
  // The position in this list is the number handed to onSpeedClicked. "All" is entry 2, the one
  // ResetDefault selects, so a reordering must change both places.
  l.speedDropdown->options = {text("L_NORMAL"), text("L_FAST"), text("L_ALL")};
  l.speedDropdown->onValueChanged.Add(LifeToken(), [this](int i) { onSpeedClicked(i); });
  if (l.playerDropdown) {
    // "All" is again entry 2, matching ResetDefault.
    l.playerDropdown->options = {variant.playerOptions[0], variant.playerOptions[1], text(variant.allPlayerKey)};
    l.playerDropdown->onValueChanged.Add(LifeToken(), [this](int i) { onPlayerClicked(i); });
  }
  l.leftClickBtn->onClick.Add(LifeToken(), [this] { leftClick(); });
  l.rightClickBtn->onClick.Add(LifeToken(), [this] { rightClick(); });
  // A drag of the card track holds the snap to the nearest card until it is let go.
  if (auto* track = l.panel->Parent() ? l.panel->Parent()->Get<ui::ScrollView>() : nullptr) {
    track->onBeginDrag.Add(LifeToken(), [this] { StartDrag(); });
    track->onEndDrag.Add(LifeToken(), [this] { EndDrag(); });
  }
  // Moving a slider only updates its label and sliderIndex. The rebuild waits for the release, so
  // a drag across many steps does not build cards for each one.
  for (int i = 0; i < 4; ++i) {
    l.sliders[static_cast<size_t>(i)]->onValueChanged.Add(LifeToken(), [this, i](float) { onChangeSlider(i); });
    // Letting go of the slider applies its step.
    l.sliders[static_cast<size_t>(i)]->onRelease.Add(LifeToken(), [this] { onClickSliderValue(); });
  }
  AssignText();
}

void FindRoomController::AssignText() {
  FindRoomTexts texts{layout.availableText, layout.allTableText};
  // Awake gives only poker's category buttons a text child, so the other games leave these three
  // fields as they are.
  if (variant.game == Game::TPK) {
    texts.textNovice = ui::ChildText(&layout.categoryButtons[0]->GetNode());
    texts.textIntermediate = ui::ChildText(&layout.categoryButtons[1]->GetNode());
    texts.textPro = ui::ChildText(&layout.categoryButtons[2]->GetNode());
  }
  AssignFindRoomText(variant.game, texts, PanelName());
}

void FindRoomController::AssignImageFromAsset() {
  if (art_) AssignFindRoomImages(variant.game, artViews_, *art_, ownPictures_);
}

// ---------------------------------------------------------------- opening and closing

void FindRoomController::onSceneActive() { Open(true); }

// Coming back resets and reloads like a first opening, but does not record the panel's name with
// lastScene again.
void FindRoomController::onFromBackScene() { Open(false); }

// The reset has to come before the request, because the arriving list is filtered with whatever
// filterState holds then.
void FindRoomController::Open(bool push) {
  layout.panelRoot->SetActive(true);
  if (push) ZarnHelperFunction::lastScene(PanelName());
  ResetDefault();
  requestTable();
}

// Puts controls, flags and filter back to the opening state together, so what the screen shows
// agrees with filterState. The controls are set without notifying; otherwise their handlers would
// start filtering the previous list.
void FindRoomController::ResetDefault() {
  AssignImageFromAsset();
  ResetTrack();
  loadMoreTable = true;
  swipeAnimRun = false;
  // Holds the device's back key until waitData lifts the cover.
  preventBackBtnDevice = true;
  quickPlayClick = false;
  sliderIndex = 0;
  previousSliderValueIdx = 0;
  layout.speedDropdown->SetValueWithoutNotify(2);
  if (layout.playerDropdown) layout.playerDropdown->SetValueWithoutNotify(2);
  isAvailableTable = false;
  clickedCategory = false;
  checkCategory = false;
  filterState = FindRoomFilter{};
  // A fresh filter carries the type's own default stake, so the variant's opening stake has to be
  // written after it.
  filterState.stake = variant.openingStake;
  tableId = 0;
  for (ui::Slider* s : layout.sliders) s->SetValueWithoutNotify(0);
  ShowSlider(kAll);
  SetCategoryPictures(-1);
}

// Stops the carousel's work, takes the last entry off the scene list and asks the lobby to bring
// up the scene below. The entry goes first so that the lobby is asked with the shortened list; an
// empty list is left alone.
void FindRoomController::Close() {
  layout.panelRoot->SetActive(false);
  if (context_.lobbyPopups && context_.lobbyPopups->LoadingDataTable)
    context_.lobbyPopups->LoadingDataTable->rect.position = kSpinnerClosed;
  onSceneClose();
  if (!ZarnHelperFunction::lastSceneList.empty()) ZarnHelperFunction::removeLastScene();
  if (context_.globalLobby) context_.globalLobby->activateLastScene();
}

// The device's back key, tested in order of what lies on top: a loading screen may refuse it, an
// open confirmation uses it up as a "no", and a covered track ignores it. Only then does it close
// the panel.
void FindRoomController::escapeButtonHandler() {
  if (context_.loading && !context_.loading->preventBackIfLoading()) return;
  if (context_.confirmation && context_.confirmation->IsOpen()) {
    context_.confirmation->operate(false);
    return;
  }
  if (preventBackBtnDevice) return;
  Close();
}

// Ends the animation and any pending batch before the cards go, so neither step can wake up and
// work on a closed carousel.
void FindRoomController::onSceneClose() {
  StopSwipe();
  StopLoadMore();
  deleteOldObject();
  if (context_.lobbyPopups) context_.lobbyPopups->StopLoadingDataTable();
}

// Lets go of everything borrowed from outside. The steps stop first because they use the cards,
// art and context cleared below. With context_ empty, the null tests elsewhere turn later calls on
// the lobby, network and popups into nothing.
void FindRoomController::clearReference() {
  StopAllSteps();
  if (findRoomArt_) findRoomArt_->DeleteReference();
  if (art_) art_->DeleteReference();
  findRoomArt_ = nullptr;
  art_ = nullptr;
  artViews_ = {};
  ownPictures_ = {};
  if (layout.panelRoot) ui::RemoveClickListeners(*layout.panelRoot);
  btn.clear();
  context_ = {};
  cards_ = TableCardBuilder(variant.game, nullptr);
}

// False before Awake as well, when there is no panel yet.
bool FindRoomController::Shown() const { return layout.panelRoot && layout.panelRoot->ActiveSelf(); }

bool FindRoomController::Revealed() const { return layout.hideTable->alpha == 1; }

// ---------------------------------------------------------------- request and arrival

void FindRoomController::requestTable() {
  // Covers the track without a timed reveal, since only the arriving list may uncover it. The
  // second callback runs this whole method again, cover included.
  preventBackBtnDevice = true;
  preventSpamClickLoading(true);
  if (!context_.network) {
    Log::Error(PanelName(), "no lobby network manager to ask for tables");
    return;
  }
  // Set before the call, so that an answer arriving at once finds it set and clears it. Set
  // afterwards, it would stay true and RevealLater would never lift the cover.
  awaitingTable_ = true;
  context_.network->loadTableList(variant.gameCode,
                                  Guard([this](std::vector<platform::Json> list) { onTable(std::move(list)); }),
                                  Guard([this] { requestTable(); }));
}

// Takes in a new list. The flag is cleared first, or the reveal at the end would give up. The All
// slider's steps are worked out from listTable, so they follow the reading, and the old cards go
// before their replacements are built.
void FindRoomController::onTable(std::vector<platform::Json> tables) {
  awaitingTable_ = false;
  listTable = ReadTableRecords(tables, variant.game, PanelName());
  isDistinctAllChip();
  deleteOldObject();
  FilteredTable();
  instantiateItemTable(false);
  Reveal(kRevealSeconds);
}

// ---------------------------------------------------------------- loading cover

void FindRoomController::preventSpamClickLoading(bool waitForData) {
  // Hides the track, shows the spinner and, in variants with a blocker, switches that on. Pass
  // true when a network answer will do the reveal; with false the cover lifts by itself after
  // kRevealSeconds.
  if (context_.lobbyPopups) context_.lobbyPopups->StartLoadingDataTable(false);
  layout.hideTable->alpha = 0;
  if (layout.imgPrevent) layout.imgPrevent->SetActive(true);
  if (!waitForData) Reveal(kRevealSeconds);
}

void FindRoomController::Reveal(double after) { StartStep(RevealLater(after)); }

platform::Step FindRoomController::RevealLater(double seconds) {
  co_await platform::WaitSeconds(seconds);
  // The cover stays while a table list is on its way; its arrival reveals.
  if (awaitingTable_) co_return;
  waitData();
}

// Undoes preventSpamClickLoading, and also frees the back key and brings the spinner back from
// where Close parked it.
void FindRoomController::waitData() {
  layout.hideTable->alpha = 1;
  if (layout.imgPrevent) layout.imgPrevent->SetActive(false);
  if (context_.lobbyPopups) {
    context_.lobbyPopups->StopLoadingDataTable();
    if (context_.lobbyPopups->LoadingDataTable) context_.lobbyPopups->LoadingDataTable->rect.position = {0, 0};
  }
  preventBackBtnDevice = false;
}

// ---------------------------------------------------------------- availability, drop-downs, filtering

void FindRoomController::switchTableAvailibility() {
  // The back key stays held until the reveal that processData sets off reaches waitData.
  preventBackBtnDevice = true;
  RefreshAvailabilityPictures();
  filterState.availableOnly = isAvailableTable;
  StartStep(processData(true));
}

// Keeps the two switches opposite, so exactly one looks chosen.
void FindRoomController::RefreshAvailabilityPictures() {
  if (!art_) return;
  layout.imgAvailableTableToggleSwitch->sprite = isAvailableTable ? art_->radioBtnChecked : art_->radioBtnUnchecked;
  layout.imgAllTableToggleSwitch->sprite = isAvailableTable ? art_->radioBtnUnchecked : art_->radioBtnChecked;
}

// Each game turns the option's position into a player filter with its own helper, which hands the
// value back through the callback. The rebuild comes later in processData, so it reads the value
// stored here.
void FindRoomController::onPlayerClicked(int input) {
  if (!variant.players) return;
  if (variant.game == Game::TPK)
    GlobalFindRoom::ChoosedTPKPlayer(input, [this](int p) { filterState.player = p; });
  else if (variant.game == Game::DMQ)
    GlobalFindRoom::ChoosedDMQPlayer(input, [this](int p) { filterState.player = p; });
  else
    GlobalFindRoom::ChoosedBGTPlayer(input, [this](int p) { filterState.player = p; });
  StartStep(processData(false));
}

void FindRoomController::onSpeedClicked(int input) {
  GlobalFindRoom::ChoosedSpeed(input, [this](int s) { filterState.speed = s; });
  StartStep(processData(false));
}

// Rebuilds the cards after a drop-down or availability change. The filter is read after the wait,
// so two quick choices both build with the latest values rather than the first build keeping an
// outdated one.
platform::Step FindRoomController::processData(bool availableData) {
  if (variant.game == Game::BGT) {
    // Big Two waits first and has no guard.
    co_await platform::WaitSeconds(0.1);
    preventSpamClickLoading(false);
    // No deleteOldObject is needed on this path, because instantiateItemTable removes Big Two's
    // old cards itself on a fresh build.
    ResetTrack();
    FilteredTable();
    instantiateFilteredTable();
    instantiateItemTable(false);
    co_return;
  }
  preventSpamClickLoading(false);
  co_await platform::WaitSeconds(availableData ? 0.1 : 0.2);
  if (isSpamClick) co_return;
  isSpamClick = true;
  filter();
  isSpamClick = false;
}

// The old cards go before the new ones are built, since for games other than Big Two
// instantiateItemTable only forgets its pointers and would leave the old nodes in the panel.
void FindRoomController::filter() {
  ResetTrack();
  deleteOldObject();
  FilteredTable();
  instantiateFilteredTable();
  instantiateItemTable(false);
}

// Starts from the whole listTable each time, which brings back the records that earlier batches
// took out of filteredTable.
void FindRoomController::FilteredTable() { filteredTable = FilterFindRoom(listTable, filterState, variant.game); }

// ---------------------------------------------------------------- entering a table

void FindRoomController::Notice(const char* key) {
  // A key without a text shows nothing, rather than a notice with the raw key.
  auto text = ZarnHelperFunction::DictionaryText(key, PanelName());
  if (text && context_.notices) context_.notices->ShowPopUpNotif(1, *text);
}

// Checks a tapped table and asks for confirmation. A full table is reported before missing chips.
// Holding exactly the minimum is enough: with a minBuy of 500, 500 chips pass and 499 do not. The
// choice is kept in tableId and seatId because the popup's answer comes later and carries no
// arguments.
void FindRoomController::validateBeforePlay(int64_t id, int inGamePlayer, int limitPlayer, const Decimal& /*stake*/,
                                            const Decimal& minBuy, int idSeat) {
  if (inGamePlayer == limitPlayer) return Notice("L_FULL_TABLE");
  if (ZarnUserData::chip < minBuy) return Notice("L_FINDROOM_NOT_ENOUGH_CHIP_PLAY");
  if (!quickPlayClick) seatId = idSeat;
  tableId = id;
  auto message = ZarnHelperFunction::DictionaryText("L_FINDROOM_JOIN_ROOM_DESCRIPTION", PanelName());
  auto join = ZarnHelperFunction::DictionaryText("L_FINDROOM_JOIN_ROOM_JOIN", PanelName());
  auto cancel = ZarnHelperFunction::DictionaryText("L_FINDROOM_JOIN_ROOM_CANCEL", PanelName());
  // All three texts are required, so the popup never opens with a blank message or button.
  if (!message || !join || !cancel || !context_.confirmation) return;
  context_.confirmation->openPopup(foundation::PopupConfirmation::kConfirmCancel, *message, *join,
                                   Guard([this] { btnConfirmGetInTable(); }), *cancel, nullptr);
}

void FindRoomController::btnConfirmGetInTable() {
  if (context_.confirmation) context_.confirmation->operate(false);
  if (context_.loading) context_.loading->StartLoadingScene(true);
  LoadGameScene();
}

void FindRoomController::LoadGameScene() {
  auto& prefs = platform::Services::Prefs();
  // Quick play has no chosen seat, so the stored seat_id is left as it was. The flag is tested
  // before the next line resets it for the following attempt.
  if (!quickPlayClick) prefs.SetInt(foundation::SettingKeys::seat_id, seatId);
  quickPlayClick = false;
  prefs.SetInt(foundation::SettingKeys::table_id, tableId);
  GlobalVariable::buyIn = -1;
  if (context_.globalLobby) context_.globalLobby->ChangeScene(variant.gameCode);
}

// ---------------------------------------------------------------- categories and stake sliders

int FindRoomController::VisibleSlider() const {
  // Works from filterState.range, not from which slider node is active, so it gives the new
  // category as soon as the range is written. A range matching none of the three counts as All.
  for (size_t i = 1; i < 4; ++i)
    if (filterState.range == kRanges[i]) return static_cast<int>(i);
  return kAll;
}

// Shows one slider and hides the rest; an index outside 0 to 3, such as -1, hides them all.
void FindRoomController::ShowSlider(int slider) {
  for (size_t i = 0; i < 4; ++i) layout.sliders[i]->GetNode().SetActive(static_cast<int>(i) == slider);
}

// Takes the pressed category as 1 to 3, or -1 for none. Each has four pictures: unpressed
// Indonesian, unpressed English, then the same pair pressed. With pressed = 2 in English,
// Intermediate gets 2 + 1 = 3 and the other two get 0 + 1 = 1.
void FindRoomController::SetCategoryPictures(int pressed) {
  const bool id = foundation::SettingKeys::Indonesian();
  for (size_t i = 0; i < 3; ++i) {
    const auto& names = variant.categoryPictures[i];
    const size_t pick = (static_cast<int>(i) + 1 == pressed ? 2 : 0) + (id ? 0 : 1);
    layout.categoryButtons[i]->GetNode().GetOrAdd<ui::Image>().SetSprite(names[pick]);
  }
}

// Forgets which card to snap to. The panel itself does not move here; SwipeFrame brings it to the
// next target.
void FindRoomController::ResetTrack() { target = TrackTarget{}; }

// clickedCategory records that the current category is already pressed. Choosing another one
// clears it, so rangeClicked sees a first press; choosing the same one leaves it set, which
// rangeClicked takes as a release. Big Two compares before storing the range, as the comparison
// would otherwise always match.
void FindRoomController::onClickDifficultHandler(const std::string& difficult) {
  if (variant.game == Game::BGT) {
    const bool same = difficult == filterState.range;
    filterState.range = difficult;
    return rangeClickedBigTwo(same);
  }
  if (difficult != filterState.range) {
    clickedCategory = false;
    filterState.range = difficult;
  }
  rangeClicked();
}

// Presses or releases a category. First press of Novice: clickedCategory is false, so
// checkCategory becomes true and Novice's tables are built. Second press: checkCategory is false,
// so the code falls through to the All part below.
void FindRoomController::rangeClicked() {
  checkCategory = !clickedCategory;
  previousSliderValueIdx = 0;
  SetCategoryPictures(-1);
  ResetTrack();
  const int c = VisibleSlider();
  if (c != kAll) {
    ui::Slider& s = *layout.sliders[static_cast<size_t>(c)];
    s.SetValueWithoutNotify(0);
    ShowSlider(c);
    deleteOldObject();
    preventSpamClickLoading(false);
    if (checkCategory) {
      SetCategoryPictures(c);
      clickedCategory = true;
      // A newly pressed category starts at every stake, so a stake picked earlier must not narrow
      // it.
      filterState.fixStake = false;
      isDistinctCategoryChip(c);
      FilteredTable();
      instantiateFilteredTable();
      instantiateItemTable(false);
      return;
    }
    // The pressed category released: back to All.
    s.maxValue = 0;
    clickedCategory = false;
    filterState.range = "All";
    filterState.fixStake = true;
  }
  filterState.fixStake = true;
  layout.sliders[kAll]->SetValueWithoutNotify(0);
  ShowSlider(kAll);
  deleteOldObject();
  preventSpamClickLoading(false);
  clickedCategory = false;
  filterState.range = "All";
  // Without this, onClickSliderValue would return at once, because isDistinctAllChip has just set
  // sliderIndex to 0. That call clears fixStake again and builds the cards for All.
  onceClick = true;
  isDistinctAllChip();
  onClickSliderValue();
  // The slider was set without notifying, so its label is refreshed by hand.
  onChangeSlider(kAll);
}

// Big Two's way to the same states: the pressed flag toggles on a second
// press of the same category.
void FindRoomController::rangeClickedBigTwo(bool sameRange) {
  // Pressing Novice sets checkCategory to true; pressing it again turns it to false, which
  // releases it. A different category always counts as pressed.
  checkCategory = sameRange ? !checkCategory : true;
  previousSliderValueIdx = 0;
  SetCategoryPictures(-1);
  ShowSlider(-1);
  ResetTrack();
  const int c = VisibleSlider();
  if (c != kAll) {
    preventSpamClickLoading(false);
    layout.sliders[static_cast<size_t>(c)]->SetValueWithoutNotify(0);
    ShowSlider(c);
    if (checkCategory) {
      filterState.fixStake = false;
      SetCategoryPictures(c);
      if (isDistinctCategoryChip(c)) {
        FilteredTable();
        instantiateFilteredTable();
        instantiateItemTable(false);
      }
      return;
    }
    layout.sliders[static_cast<size_t>(c)]->maxValue = 0;
    filterState.range = "All";
    filterState.fixStake = true;
    // The range is "All" by now, so the second pass skips the category branch and the recursion
    // goes one level deep.
    return rangeClickedBigTwo(false);
  }
  deleteOldObject();
  filterState.fixStake = true;
  layout.sliders[kAll]->SetValueWithoutNotify(0);
  ShowSlider(kAll);
  filterState.range = "All";
  onceClick = true;
  isDistinctAllChip();
  onClickSliderValue();
  onChangeSlider(kAll);
}

// Fills a category's slider with the stakes its tables offer and puts sliderIndex back to 0.
// Returns false only when Big Two has no table in the category, which tells the caller not to
// rebuild.
bool FindRoomController::isDistinctCategoryChip(int c) {
  sliderIndex = 0;
  const std::string category = kRanges[static_cast<size_t>(c)];
  auto& steps = distinctStake[static_cast<size_t>(c)];
  ui::Slider& s = *layout.sliders[static_cast<size_t>(c)];
  if (variant.game == Game::BGT &&
      std::none_of(listTable.begin(), listTable.end(), [&](const TableRecord& t) { return t.category == category; })) {
    // Big Two keeps the old steps; Novice also empties the track.
    s.interactable = false;
    if (c == 1) {
      layout.sliderTexts[1]->text = EveryStakeLabel();
      StopSwipe();
      deleteOldObject();
    }
    return false;
  }
  steps = StakeSteps(listTable, &category, variant.game);
  layout.sliderTexts[static_cast<size_t>(c)]->text = EveryStakeLabel();
  if (steps.size() == 1) {
    // No table with a stake: held at 1 of 1.
    s.maxValue = 1;
    s.SetValueWithoutNotify(1);
    s.interactable = false;
  } else {
    // Entry 0 means every stake, so a list of five entries gives positions 0 to 4. StakeSteps must
    // return at least that entry, as size() - 1 would wrap round on an empty list.
    s.maxValue = static_cast<float>(steps.size() - 1);
    s.interactable = true;
  }
  return true;
}

// Rebuilds the All slider's steps from the whole list. The slider's position is kept, so after a
// refresh its label is only rewritten when it stands at 0.
void FindRoomController::isDistinctAllChip() {
  sliderIndex = 0;
  distinctStake[kAll] = StakeSteps(listTable, nullptr, variant.game);
  ui::Slider& s = *layout.sliders[kAll];
  s.maxValue = static_cast<float>(distinctStake[kAll].size() - 1);
  s.interactable = true;
  if (s.Value() == 0) layout.sliderTexts[kAll]->text = EveryStakeLabel();
}

// Follows the slider while it moves and never rebuilds cards. When the step lies outside the list
// or its stake has gone, both sliderIndex and the label stay at the last step that was accepted.
void FindRoomController::onChangeSlider(int slider) {
  const size_t i = static_cast<size_t>(slider);
  const int k = static_cast<int>(layout.sliders[i]->Value());
  const auto& steps = distinctStake[i];
  if (k == 0) {
    sliderIndex = 0;
    layout.sliderTexts[i]->text = EveryStakeLabel();
    return;
  }
  if (k >= static_cast<int>(steps.size())) return;
  const Decimal& stake = steps[static_cast<size_t>(k)];
  // Big Two takes the step as it stands; the others only a stake some table still has.
  if (variant.game != Game::BGT && !AnyTableHasStake(listTable, stake, variant.game)) return;
  sliderIndex = k;
  layout.sliderTexts[i]->text = ZarnHelperFunction::convertChip(stake);
}

void FindRoomController::onClickSliderValue() {
  ResetTrack();
  const int i = sliderIndex, p = previousSliderValueIdx;
  // Skips a release that changes nothing. Releasing at step 2 applies it and sets onceClick;
  // releasing at 0 then rebuilds for all stakes and clears it; releasing at 0 once more returns
  // here.
  if ((i == p && i != 0) || (i == 0 && !onceClick)) return;
  onceClick = false;
  previousSliderValueIdx = i;
  const int c = VisibleSlider();
  const size_t ci = static_cast<size_t>(c);
  ui::Slider& s = *layout.sliders[ci];
  const auto& steps = distinctStake[ci];
  const int k = static_cast<int>(s.Value());
  // All decides by the step last read in a drag, a category by where its slider stands.
  if (c == kAll ? i != 0 && k > 0 : k > 0) {
    // A step outside its list (a category without stakes) applies nothing.
    if (k >= static_cast<int>(steps.size())) return;
    // The step's stake applies even when no table has it any more.
    const Decimal value = steps[static_cast<size_t>(k)];
    layout.sliderTexts[ci]->text = ZarnHelperFunction::convertChip(value);
    onSliderMoved(value, steps.size());
    return;
  }
  if (c != kAll) {
    filterState.fixStake = false;
    if (variant.game != Game::BGT) {
      // Big Two filters with the steps it has.
      clickedCategory = true;
      deleteOldObject();
      preventSpamClickLoading(false);
      // Puts sliderIndex back to 0 and reads the steps again from the current list, before the
      // category's tables are built with every stake.
      isDistinctCategoryChip(c);
    }
    FilteredTable();
    instantiateFilteredTable();
    instantiateItemTable(false);
    return;
  }
  // Step 0 of All. filterState.stake keeps its last value, so fixStake is what stops that value
  // from counting.
  filterState.fixStake = false;
  layout.sliderTexts[kAll]->text = EveryStakeLabel();
  ResetTrack();
  deleteOldObject();
  preventSpamClickLoading(false);
  FilteredTable();
  instantiateItemTable(false);
}

// Applies one stake. The count includes step 0, so fewer than two entries means there is no stake
// to apply.
void FindRoomController::onSliderMoved(const Decimal& value, size_t idxCount) {
  if (idxCount < 2) return;
  // Lets a later return to step 0 get past the early return in onClickSliderValue.
  if (sliderIndex != 0) onceClick = true;
  // Big Two's fresh build removes the cards and covers them itself.
  if (variant.game != Game::BGT) {
    deleteOldObject();
    preventSpamClickLoading(false);
  }
  filterState.stake = value;
  filterState.fixStake = true;
  FilteredTable();
  instantiateFilteredTable();
  instantiateItemTable(false);
}

// ---------------------------------------------------------------- the card track

void FindRoomController::instantiateItemTable(bool loadMore) {
  // Builds the next batch from the front of filteredTable and keeps the rest there. With 25
  // records, a fresh build makes 10 cards and leaves 15; two further batches make 10 and then 5.
  // FilteredTable must run before a fresh build, or it would continue from the leftovers.
  copiedData = filteredTable;
  if (!loadMore && variant.game == Game::BGT) {
    deleteOldObject();
    preventSpamClickLoading(false);
  }
  if (!loadMore) {
    btn.clear();
    // Counts cards across batches, so the first card of a second batch is number 11 and is placed
    // after the ten already there.
    countLoadTable = 0;
  }
  StopSwipe();
  TableCardBuilder::Actions actions;
  // Seat 0 is only a filler here: quickPlayClick is set first, and validateBeforePlay then leaves
  // seatId alone.
  actions.quickPlay = [this](const TableRecord& t) {
    quickPlayClick = true;
    validateBeforePlay(t.id, t.playerCount, t.maxPlayer, CarouselStake(t, variant.game), t.minBuy, 0);
  };
  actions.seat = [this](const TableRecord& t, int seat) {
    quickPlayClick = false;
    validateBeforePlay(t.id, t.playerCount, t.maxPlayer, CarouselStake(t, variant.game), t.minBuy, seat);
  };
  const size_t n = std::min(kBatch, copiedData.size());
  for (size_t i = 0; i < n; ++i) {
    ++countLoadTable;
    btn.push_back(cards_.instanceDataTable(*layout.panel, countLoadTable, positionGapTable_, copiedData[i], actions,
                                           LifeToken()));
  }
  copiedData.erase(copiedData.begin(), copiedData.begin() + static_cast<std::ptrdiff_t>(n));
  filteredTable = copiedData;
  // A new animation also allows loading again, since the previous one clears its own permission
  // after one request.
  StartSwipe(true);
  // Sized to the cards just built, including those of earlier batches, as SwipeFrame fills both
  // lists by card index.
  distance.assign(btn.size(), 0);
  distRepos.assign(btn.size(), 0);
  if (btn.size() >= 2) tableCarousel();
}

// Each caller here goes on to instantiateItemTable, which replaces this animation with one that
// may load more.
void FindRoomController::instantiateFilteredTable() { StartSwipe(false); }

void FindRoomController::StartSwipe(bool reloadTable) {
  StopSwipe();
  swipe_ = StartStep(swipeTableAnimation(reloadTable));
}

void FindRoomController::StopSwipe() {
  // Also when a reset has cleared the flag: one swipe animation at a time.
  StopStep(swipe_);
  swipeAnimRun = false;
}

// May run more than once in a rebuild, as when a category is released: cards already on their way
// out are skipped. SwipeFrame idles while btn is empty.
void FindRoomController::deleteOldObject() {
  // Outside a frame a card goes at once, taking its place in the panel's
  // children with it: the cards are listed first.
  std::vector<ui::Node*> cards;
  cards.reserve(layout.panel->ChildCount());
  for (const auto& child : layout.panel->Children())
    if (!child->PendingDestroy()) cards.push_back(child.get());
  for (ui::Node* card : cards) card->Destroy();
  // Nothing may reach a card that is going.
  btn.clear();
  distance.clear();
  distRepos.clear();
}

// Measures the spacing that CardScale works with, from the first two cards, so the caller must
// make sure there are two. Fractions are dropped: positions 300 and 720.5 give 420.
void FindRoomController::tableCarousel() {
  buttonDistance = static_cast<int>(
      std::fabs(btn[1].node->rect.position.x - btn[0].node->rect.position.x));
}

// Loops until StopSwipe or StopAllSteps ends it. reloadTable is this step's own copy, handed to
// SwipeFrame by reference, so clearing it there lasts for the rest of this animation.
platform::Step FindRoomController::swipeTableAnimation(bool reloadTable) {
  swipeAnimRun = true;
  for (;;) {
    co_await platform::NextFrame();
    SwipeFrame(reloadTable);
  }
}

// One frame of the track: scale the cards, pick the snap target, then move the panel towards it.
void FindRoomController::SwipeFrame(bool& reloadTable) {
  if (btn.empty()) return;
  const bool lone = btn.size() == 1;
  const float centreX = layout.center->WorldPosition().x;
  for (size_t i = 0; i < btn.size(); ++i) {
    ui::Node& card = *btn[i].node;
    // Positive when the card is left of the middle. With the middle at 640 and the last card at
    // 430, r is 210, past kLoadMoreDistance, so another batch is requested.
    const float r = centreX - card.WorldPosition().x;
    const float d = std::fabs(r);
    if (i < distRepos.size()) {
      distRepos[i] = r;
      distance[i] = d;
    }
    const float s = CardScale(d, buttonDistance, variant.minScale, lone ? variant.loneScale : 1);
    card.rect.scale = {s, s};
    // The last card far enough left of the middle brings in more, once.
    if (!lone && reloadTable && i + 1 == btn.size() && r > kLoadMoreDistance && loadMoreTable && !copiedData.empty()) {
      reloadTable = false;
      StartLoadMore();
    }
    // Cards shrunk to the smallest scale do not take seat taps; only those nearer the middle do.
    btn[i].view->playerGroup->interactable = card.rect.scale.y > variant.minScale;
  }
  // While the snap follows the nearest card, the target is chosen afresh each frame, during a drag
  // too. Of two cards equally near, the later one wins. Comparing floats for equality works
  // because m is copied from this same list.
  if (target.targetNearestButton && !distance.empty()) {
    const float m = *std::min_element(distance.begin(), distance.end());
    for (size_t i = 0; i < distance.size(); ++i)
      if (distance[i] == m) target.minButtonNum = target.currentIndex = static_cast<int>(i);
  }
  // The finger moves the panel during a drag, so the snap must not pull against it.
  if (dragging) return;
  if (target.minButtonNum < 0 || target.minButtonNum >= static_cast<int>(btn.size())) return;
  // Moving the panel by minus the card's own x cancels the card's offset: a card at 840 is centred
  // with the panel at -840.
  LerptoBtn(-btn[static_cast<size_t>(target.minButtonNum)].node->rect.position.x);
}

// Moves the panel part of the way each frame. A frame of 0.02 s with strength 10 gives t = 0.2, so
// from 0 towards -100 it goes to -20, then -36. The clamp makes a very long frame land on the
// target instead of overshooting it.
void FindRoomController::LerptoBtn(float pos) {
  const float t = std::clamp(static_cast<float>(GetRuntime().GetClock().DeltaTime()) * snapStrength_, 0.f, 1.f);
  float& x = layout.panel->rect.position.x;
  x = x + (pos - x) * t;
}

void FindRoomController::StartDrag() {
  if (variant.game == Game::BGT && btn.empty()) return;
  dragging = true;
  // Stays set after the drag ends, which is how letting go settles on whichever card is nearest.
  target.targetNearestButton = true;
  if (target.minButtonNum >= 0 && target.minButtonNum < static_cast<int>(btn.size()))
    LerptoBtn(-btn[static_cast<size_t>(target.minButtonNum)].node->rect.position.x);
}

void FindRoomController::EndDrag() {
  if (variant.game == Game::BGT && btn.empty()) return;
  dragging = false;
}

void FindRoomController::leftClick() {
  if (dragging) return;
  StepLeft(target, static_cast<int>(btn.size()));
}

void FindRoomController::rightClick() {
  if (dragging) return;
  // StepRight is told whether unbuilt records remain, and its answer decides whether a batch is
  // started.
  if (StepRight(target, static_cast<int>(btn.size()), !copiedData.empty())) StartLoadMore();
}

// Fixes the snap on one card instead of the nearest. The index is not checked here; SwipeFrame
// ignores a target outside the cards.
void FindRoomController::toIndex(int buttonIndex) {
  target.targetNearestButton = false;
  target.minButtonNum = buttonIndex;
}

void FindRoomController::StartLoadMore() {
  if (context_.lobbyPopups) context_.lobbyPopups->StartLoadingDataTable(false);
  // Drops handles of waits that have ended, so the list does not grow with every batch.
  std::erase_if(loadWaits_, [this](platform::StepHandle h) { return !IsStepRunning(h); });
  // The serial lets a wait tell whether a newer one has started. With waits 1 and 2 running, wait
  // 1 ends first, finds loadSerial_ at 2 and stops wait 2, so the pair builds one batch.
  loadDataTable_ = StartStep(waitForDataTable(++loadSerial_));
  loadWaits_.push_back(loadDataTable_);
}

void FindRoomController::StopLoadMore() {
  // Every wait, not only the latest: none may build cards in a closed
  // carousel or put out the spinner another list has started.
  for (platform::StepHandle h : loadWaits_) StopStep(h);
  loadWaits_.clear();
}

// Needs no network request: the further cards come from records already held in filteredTable, and
// the delay only gives the spinner time to show.
platform::Step FindRoomController::waitForDataTable(int serial) {
  co_await platform::WaitSeconds(kLoadMoreSeconds);
  instantiateItemTable(true);
  if (context_.lobbyPopups) context_.lobbyPopups->StopLoadingDataTable();
  // Of waits that overlap, the first to end builds and stops the latest.
  if (serial != loadSerial_) StopStep(loadDataTable_);
}

// ----------------------------------------------------------------

lobby::FindRoomCarousel& AddFindRoom(ui::Node& object, const lobby::LobbyScene::Context& context,
                                     const std::string& gameCode) {
  // Picks the controller for a game code. An unknown code is logged and gets poker's, so the
  // caller always receives a carousel.
  const auto game = GameFromCode(gameCode);
  if (!game) Log::Error("FindRoom", "no find-room carousel for game " + gameCode + "; poker's stands in");
  switch (game.value_or(Game::TPK)) {
    case Game::TPK: return object.AddComponent<ScrollTPKController>(context);
    case Game::DMQ: return object.AddComponent<ScrollDMQController>(context);
    case Game::DMS: return object.AddComponent<ScrollDMSController>(context);
    case Game::BGT: return object.AddComponent<ScrollController>(context);
  }
  // Reached only by a value outside the four cases, so that every path returns a reference.
  return object.AddComponent<ScrollTPKController>(context);
}

}  // namespace table_browser
