/*
 * Runs the table list screen of one game, from building its elements to entering the chosen table.
 * A request ends in onTable, which fills listTable and queues its indices in dataLoad; loadData
 * then writes one page of rows at a time. Rows come from a pool and hold an index into listTable,
 * so code that replaces or reorders that list must also rewrite the rows and drop the cached
 * texts. Big Two filters by hiding rows and sorts the whole list, while the other games rewrite
 * their rows for both. Awake has to run before the rest, because the handlers and resets work
 * through the layout pointers it sets.
 */
#include "table_browser/ZarnSelectTable.h"

#include <algorithm>
#include <utility>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/ClearLobbyReference.h"
#include "lobby/GlobalLobby.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ShopPort.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "table_browser/InstantiateGeneralLobbyImage.h"
#include "table_browser/InstantiateSelectTable.h"
#include "table_browser/TableBrowserLayout.h"

namespace table_browser {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;
using SpritePtr = InstantiateGeneralLobbyImage::SpritePtr;

namespace {

// Indexed by Game, so the order must stay that of the enum.
constexpr const char* kPanelNames[] = {"SelectTableTPK", "SelectTableDMQ", "selectTableDMS", "SelectTableBGT"};
// The empty pairs are null pointers, which Awake tests before it adds the labels. Big Two
// therefore gets a player slider without the two size labels.
constexpr const char* kPlayerLabels[][2] = {{"lblPlayer5", "lblPlayer9"}, {"lblPlayer4", "lblPlayer7"}, {}, {}};
constexpr const char* kCategories[] = {"Novice", "Intermediate", "Pro"};
// Shares its index with kCategories: CategoryIndex gives 1 for "Intermediate", and entry 1 here is
// its text key. The category picture arrays further down use the same order.
constexpr const char* kCategoryKeys[] = {"L_NOVICE", "L_INTERMEDIATE", "L_PRO"};
constexpr ui::Color kWhite{1, 1, 1, 1};
// A row's name while it waits in the pool, before it shows a table.
constexpr const char* kRowTemplateName = "listItemTable";

// True for Indonesian pictures, false for English, nullopt for a language
// that has none.
std::optional<bool> IndonesianPictures() {
  const std::string code = SettingKeys::LanguageCode();
  if (code == "ID_id") return true;
  if (code == "US_en") return false;
  return std::nullopt;
}

// Gives -1 for an empty or unknown class, so callers have to test the result before they index
// with it.
int CategoryIndex(const std::string& c) {
  for (int i = 0; i < 3; ++i)
    if (c == kCategories[i]) return i;
  return -1;
}

void SetPicture(ui::Button* button, const SpritePtr& sprite) {
  if (!button) return;
  if (auto* image = button->GetNode().Get<ui::Image>()) image->sprite = sprite;
}

ui::Slider& AddSlider(ui::Node& parent, std::string name, float max) {
  ui::Slider& s = ui::AddImage(parent, std::move(name)).GetNode().Add<ui::Slider>();
  s.minValue = 0;
  s.maxValue = max;
  // Whole steps make a maximum of 2 yield exactly 0, 1 and 2, the marks SpeedAt and PlayerAt
  // compare with.
  s.wholeNumbers = true;
  return s;
}

}  // namespace

ZarnSelectTable::ZarnSelectTable(Game g, const lobby::LobbyScene::Context& context)
    : game(g), gameCode(GameCode(g)), context_(context) {
  chosenLabel_ = game == Game::TPK ? ui::Color{97 / 255.f, 84 / 255.f, 123 / 255.f, 1}
                                   : ui::Color{82 / 255.f, 54 / 255.f, 95 / 255.f, 1};
}

// Builds the whole element tree and leaves it hidden. Elements a game lacks stay null in the
// layout (the player filter for Susun, the mission slider outside Big Two), and later code tests
// those pointers before use.
void ZarnSelectTable::Awake() {
  Layout& l = layout;
  const int g = static_cast<int>(game);
  l.panel = &ui::AddImage(GetNode(), kPanelNames[g], "select_table_panel").GetNode();
  ui::Node& p = *l.panel;
  l.imgBackround = &ui::AddImage(p, "imgBackround");
  l.iconSelectTable = &ui::AddImage(p, "iconSelectTable");
  l.btnBack = &ui::AddButton(p, "btnBack", "button_back");
  // The classes' names come from the language file, over pictures without words.
  l.btnNovice = &ui::AddCaptionButton(p, "btnNovice", "txtNovice");
  l.btnIntermediate = &ui::AddCaptionButton(p, "btnIntermediate", "txtIntermediate");
  l.btnPro = &ui::AddCaptionButton(p, "btnPro", "txtPro");

  ui::Node& header = ui::AddImage(p, "header").GetNode();
  // The order is that of SortKey: PressSort uses the key's number to find the button, and
  // ButtonHandlers pairs buttons and keys by index.
  const char* sortNames[] = {"txtSortName", "txtSortPlayer", "txtSortSpeed",
                             game == Game::BGT ? "txtSortStake" : "txtSortBet", "txtSortMin", "txtSortMax"};
  for (size_t i = 0; i < 6; ++i) l.sortButtons[i] = &ui::AddButton(header, sortNames[i]);
  l.txtTableName = &ui::AddText(l.sortButtons[0]->GetNode(), "txtTableName");
  l.txtPlayer = &ui::AddText(l.sortButtons[1]->GetNode(), "txtPlayer");
  l.txtSpeed = &ui::AddText(l.sortButtons[2]->GetNode(), "txtSpeed");
  l.txtBet = &ui::AddText(l.sortButtons[3]->GetNode(), "txtBet");
  l.txtMin = &ui::AddText(l.sortButtons[4]->GetNode(), "txtMin");
  l.txtMax = &ui::AddText(l.sortButtons[5]->GetNode(), "txtMax");

  ui::Node& filters = ui::AddImage(p, "groupFilter").GetNode();
  l.filterSpeed = &ui::AddImage(filters, "filterSpeed");
  l.sliderSpeed = &AddSlider(l.filterSpeed->GetNode(), "sliderSpeed", 2);
  l.lblAllSpeed = &ui::AddText(l.filterSpeed->GetNode(), "lblAllSpeed");
  l.lblSpeedNormal = &ui::AddText(l.filterSpeed->GetNode(), "lblSpeedNormal");
  l.lblSpeedFast = &ui::AddText(l.filterSpeed->GetNode(), "lblSpeedFast");
  if (HasSizeFilter(game)) {
    l.filterPlayer = &ui::AddImage(filters, "filterPlayer");
    l.sliderPlayer = &AddSlider(l.filterPlayer->GetNode(), "sliderPlayer", 2);
    l.lblAllPlayer = &ui::AddText(l.filterPlayer->GetNode(), game == Game::DMQ ? "labelAllPlayer" : "lblAllPlayer");
    if (kPlayerLabels[g][0]) {
      l.lblPlayer1 = &ui::AddText(l.filterPlayer->GetNode(), kPlayerLabels[g][0]);
      l.lblPlayer2 = &ui::AddText(l.filterPlayer->GetNode(), kPlayerLabels[g][1]);
    }
  }
  l.filterAvailable = &ui::AddImage(filters, "filterAvailable");
  l.sliderRoomAvailable = &AddSlider(l.filterAvailable->GetNode(), "sliderRoomAvailable", 1);
  l.lblAllRoom = &ui::AddText(l.filterAvailable->GetNode(), "lblAllRoom");
  l.lblRoomAvailable = &ui::AddText(l.filterAvailable->GetNode(), "lblRoomAvailable");
  if (game == Game::BGT) {
    l.sliderMission = &ui::AddImage(filters, "sliderMission").GetNode().Add<ui::Slider>();
  }

  l.backgroundTable = &ui::AddImage(p, "backgroundTable");
  l.scrollContentTable = &l.backgroundTable->GetNode().AddChild("scrollContentTable").Add<ui::ScrollView>();
  l.contentTable = &l.scrollContentTable->GetNode().AddChild("contentTable");
  l.scrollContentTable->content = l.contentTable;
  l.loadingObject = &l.backgroundTable->GetNode().AddChild("loadingObject");
  l.imgZarnIcon = &ui::AddImage(*l.loadingObject, "imgZarnIcon", "zarn_icon").GetNode();
  l.imgLoadIcon = &ui::AddImage(*l.loadingObject, "imgLoadIcon", "load_icon").GetNode();
  l.loadingObject->SetActive(false);

  l.backgroundTableFooter = &ui::AddImage(p, "backgroundTableFooter");
  l.groupFooter = &l.backgroundTableFooter->GetNode().AddChild("groupFooter");
  l.groupBuyIn = &l.groupFooter->AddChild("groupBuyIn");
  l.txtBuyIn = &ui::AddText(*l.groupBuyIn, "txtBuyIn");
  ui::Node& slider = ui::AddImage(*l.groupBuyIn, "sliderChip").GetNode();
  l.sliderChip = &slider.Add<ui::Slider>();
  l.imgSliderChipDrag = &ui::AddImage(slider, "imgSliderChipDrag");
  l.txtSliderChip = &ui::AddText(*l.groupBuyIn, "txtSliderChip");
  // The steps show the shared art's minus and plus from the layout on.
  l.btnDecreaseChip = &ui::AddButton(*l.groupBuyIn, "btnDecreaseChip", "btnDecreaseChipBuyIn");
  l.btnIncreaseChip = &ui::AddButton(*l.groupBuyIn, "btnIncreaseChip", "btnIncreaseChipBuyIn");
  l.btnMainSekarang = &ui::AddButton(*l.groupBuyIn, "btnMainSekarang");
  l.btnNotEnoughChip = &ui::AddButton(*l.groupFooter, "btnNotEnoughChip");
  l.txtChipKurang = &ui::AddText(l.btnNotEnoughChip->GetNode(), "txtChipKurang");
  // The footer stays hidden until ChooseRow has a table to offer a buy-in for.
  l.groupFooter->SetActive(false);
  // Building does not open the screen; onSceneActive or onFromBackScene shows the panel.
  l.panel->SetActive(false);

  art_ = &GetNode().AddChild("instatiateGeneralLobby").AddComponent<InstantiateGeneralLobbyImage>();
  instantiateAsset_ = &GetNode().AddChild("instantiateAsset").AddComponent<InstantiateSelectTable>(game);
  // The asset component gets pointers to images built above, so it has to be set up after them;
  // filterPlayer is null for Susun.
  instantiateAsset_->background = l.imgBackround;
  instantiateAsset_->iconSelectTable = l.iconSelectTable;
  instantiateAsset_->filterPlayer = l.filterPlayer;
  instantiateAsset_->filterSpeed = l.filterSpeed;
  instantiateAsset_->filterAvailable = l.filterAvailable;
  instantiateAsset_->backgroundTable = l.backgroundTable;
  instantiateAsset_->backgroundTableFooter = l.backgroundTableFooter;
  ApplySelectTableLayout(GetNode(), *l.panel, game);
}

void ZarnSelectTable::Start() {
  ButtonHandlers();
  AssignImage();
  AssignText();
}

// Connects the controls to their methods. The handlers capture `this`, which is why each is added
// with LifeToken(). The layout must be complete by now, since most pointers are used without a
// test.
void ZarnSelectTable::ButtonHandlers() {
  Layout& l = layout;
  const SortKey keys[] = {SortKey::Name, SortKey::Player, SortKey::Speed, SortKey::Stake, SortKey::Min, SortKey::Max};
  // The key is captured by value; a reference to the loop's variable or to the local array would
  // dangle once this method returns.
  for (size_t i = 0; i < 6; ++i) l.sortButtons[i]->onClick.Add(LifeToken(), [this, k = keys[i]] { PressSort(k); });
  l.sliderSpeed->onValueChanged.Add(LifeToken(), [this](float) { onSliderSpeed(); });
  if (l.sliderPlayer) l.sliderPlayer->onValueChanged.Add(LifeToken(), [this](float) { onSliderPlayer(); });
  l.sliderRoomAvailable->onValueChanged.Add(LifeToken(), [this](float) { onSliderRoomAvailable(); });
  if (l.sliderMission)
    l.sliderMission->onValueChanged.Add(LifeToken(), [this](float v) {
      // Makes a two-way switch of the slider: 0.5 and above jumps to 1, anything lower to 0. The
      // value is set without notice so that this handler does not call itself.
      layout.sliderMission->SetValueWithoutNotify(v >= 0.5f ? 1.f : 0.f);
    });
  l.sliderChip->onValueChanged.Add(LifeToken(), [this](float v) {
    if (context_.globalLobby) context_.globalLobby->OnValueChange(v);
  });
  l.btnMainSekarang->onClick.Add(LifeToken(), [this] { ClickButtonMainSekarang(); });
  l.btnNovice->onClick.Add(LifeToken(), [this] { PressCategory("Novice"); });
  l.btnIntermediate->onClick.Add(LifeToken(), [this] { PressCategory("Intermediate"); });
  l.btnPro->onClick.Add(LifeToken(), [this] { PressCategory("Pro"); });
  l.btnIncreaseChip->onClick.Add(LifeToken(), [this] {
    if (context_.globalLobby) context_.globalLobby->OnClickIncrease();
  });
  l.btnDecreaseChip->onClick.Add(LifeToken(), [this] {
    if (context_.globalLobby) context_.globalLobby->OnClickDecrease();
  });
  l.btnBack->onClick.Add(LifeToken(), [this] { escapeButtonHandler(); });
  l.btnNotEnoughChip->onClick.Add(LifeToken(), [this] { ShopShortcut(); });
  // Movement of the content drives paging through bottomDrag, while the two drag events below
  // drive the pull that refreshes the list.
  l.scrollContentTable->onValueChanged.Add(LifeToken(), [this](ui::Vec2) { bottomDrag(); });
  l.scrollContentTable->onDrag.Add(LifeToken(), [this] { refreshTableOnTopDrag(); });
  l.scrollContentTable->onEndDrag.Add(LifeToken(), [this] { onEndDrag(); });
}

void ZarnSelectTable::AssignImage() {
  // Set before the language test, because this background is the same in every language.
  if (game == Game::TPK) layout.imgBackround->sprite = ui::NamedSprite("spriteBackground");
  const auto id = IndonesianPictures();
  // A language without pictures keeps whatever the buttons already show.
  if (!id) return;
  const InstantiateGeneralLobbyImage& a = *art_;
  layout.iconSelectTable->sprite = ui::NamedSprite(*id ? "imageIconSelectTable_ID" : "imageIconSelectTable_EN");
  SetPicture(layout.btnNotEnoughChip, *id ? a.btnNotEnoughChip_ID : a.btnNotEnoughChip_EN);
  SetPicture(layout.btnNovice, *id ? a.btnDefaultCategoryNovice_ID : a.btnDefaultCategoryNovice_EN);
  SetPicture(layout.btnIntermediate, *id ? a.btnDefaultCategoryIntermediate_ID : a.btnDefaultCategoryIntermediate_EN);
  SetPicture(layout.btnPro, *id ? a.btnDefaultCategoryPro_ID : a.btnDefaultCategoryPro_EN);
}

void ZarnSelectTable::AssignText() {
  const Layout& l = layout;
  const std::pair<ui::Text*, const char*> texts[] = {
      {l.txtTableName, "L_TABLE_NAME"},
      {l.txtPlayer, "L_PLAYER"},
      {l.txtSpeed, "L_SPEED"},
      {l.txtBet, "L_BET_SELECT_TABLE"},
      {l.txtMax, "L_MAXIMUM"},
      {l.lblAllSpeed, "L_ALL"},
      {l.lblSpeedNormal, "L_NORMAL"},
      {l.lblSpeedFast, "L_FAST"},
      // Susun has no player filter: its label is skipped.
      {l.lblAllPlayer, l.lblAllPlayer ? "L_ALL" : nullptr},
      {l.lblAllRoom, "L_ALL_TABLE"},
      {l.lblRoomAvailable, "L_AVAILABLE"},
      {l.txtChipKurang, "L_CHIP_NOT_ENOUGH_IN_TABLE"},
      {l.txtBuyIn, "L_BUY_IN"},
      // The smallest buy-in's column, beside the largest's: last, so that a
      // file without its text keeps every text before it.
      {l.txtMin, "L_MINIMUM"},
      // The classes, in the words their rows show.
      {ui::Caption(l.btnNovice), kCategoryKeys[0]},
      {ui::Caption(l.btnIntermediate), kCategoryKeys[1]},
      {ui::Caption(l.btnPro), kCategoryKeys[2]},
  };
  // Texts are assigned one by one so that an entry with a null key can be skipped. The first one
  // that fails ends the loop, which makes the order of the array matter: labels after it keep
  // their old text.
  for (const auto& entry : texts) {
    if (!entry.second) continue;
    if (!ZarnHelperFunction::AssignTexts(std::span(&entry, 1), PanelName())) return;
  }
}

// ---------------------------------------------------------------- opening and closing

void ZarnSelectTable::onSceneActive() {
  layout.panel->SetActive(true);
  // Records this panel as the latest scene, the entry escapeButtonHandler takes off again.
  // onFromBackScene leaves this call out.
  ZarnHelperFunction::lastScene(PanelName());
  onInitValue();
}

void ZarnSelectTable::onFromBackScene() {
  layout.panel->SetActive(true);
  onInitValue();
}

// Brings the screen to its opening state, then waits for the login before it asks for tables. With
// isRefreshed cleared, the next list is shown page by page without a filter pass.
void ZarnSelectTable::onInitValue() {
  Layout& l = layout;
  l.groupFooter->SetActive(false);
  clickedCategory = checkCategory = isRefreshed = false;
  GlobalVariable::playerChip = ZarnUserData::chip;
  if (context_.globalLobby) {
    // GlobalLobby works on the slider and label it was last given, so this screen hands over its
    // own on every opening.
    context_.globalLobby->sliderChip = l.sliderChip;
    context_.globalLobby->txtSliderChip = l.txtSliderChip;
  }
  if (const auto id = IndonesianPictures()) {
    SetPicture(l.btnNovice, *id ? art_->btnDefaultCategoryNovice_ID : art_->btnDefaultCategoryNovice_EN);
    SetPicture(l.btnIntermediate,
               *id ? art_->btnDefaultCategoryIntermediate_ID : art_->btnDefaultCategoryIntermediate_EN);
    SetPicture(l.btnPro, *id ? art_->btnDefaultCategoryPro_ID : art_->btnDefaultCategoryPro_EN);
  }
  if (l.sliderPlayer) {
    // The filter field is written as well as the slider, so the reset does not depend on the
    // slider reporting a change.
    l.sliderPlayer->SetValue(0);
    filter.player = -1;
  }
  l.sliderSpeed->SetValue(0);
  filter.speed = -1;
  filter.roomAvailable = 0;
  l.sliderRoomAvailable->SetValue(0);
  checkUserLoggedInFromGame_ = StartStep(isUserLoggedInFromGame());
}

platform::Step ZarnSelectTable::isUserLoggedInFromGame() {
  // A screen opened before the login has finished sends no request until the flag turns true.
  co_await platform::WaitUntil([] { return ZarnUserData::isLoggedIn; });
  requestTable();
}

void ZarnSelectTable::escapeButtonHandler() {
  // A false answer from preventBackIfLoading keeps the screen open. Without a loading manager,
  // going back is always possible.
  if (context_.loading && !context_.loading->preventBackIfLoading()) return;
  layout.panel->SetActive(false);
  // This panel's entry is removed first; otherwise activateLastScene would still find the screen
  // being left.
  ZarnHelperFunction::removeLastScene();
  if (context_.globalLobby) context_.globalLobby->activateLastScene();
}

void ZarnSelectTable::clearReference() {
  if (instantiateAsset_) instantiateAsset_->DeleteReference();
  if (art_) art_->DeleteReference();
  // Steps are stopped before the lists are emptied, so that no waiting request or page load
  // resumes on cleared data.
  StopAllSteps();
  ui::RemoveClickListeners(GetNode());
  listTable.clear();
  dataLoad.clear();
  selectedItem.reset();
}

// False as well before Awake, when there is no panel yet.
bool ZarnSelectTable::Shown() const { return layout.panel && layout.panel->ActiveSelf(); }

// ---------------------------------------------------------------- request and pages

void ZarnSelectTable::requestTable() {
  if (context_.network) {
    // The first callback takes the list, the second starts the whole request again. Both go
    // through Guard because they capture `this` and run at a time the network manager chooses.
    context_.network->loadTableList(gameCode, Guard([this](std::vector<platform::Json> list) { onTable(std::move(list)); }),
                                    Guard([this] { requestTable(); }));
  } else {
    Log::Error(PanelName(), "no lobby network manager to ask for tables");
  }
  if (context_.lobbyPopups) context_.lobbyPopups->StartLoadingDataTable(false);
  // Only the rows go now. listTable stays until onTable replaces it, so a filter moved during the
  // wait still reads valid records.
  RemoveRows();
}

// Replaces the list and everything derived from it. Cached texts, the queue and the selection are
// all tied to indices of the old list, so they are reset before the first page is written.
void ZarnSelectTable::onTable(std::vector<platform::Json> list) {
  // Checked once here: nothing below meets a record it cannot read.
  listTable = ReadTableRecords(list, game, PanelName());
  rowTexts_.clear();
  amountLabels_.clear();
  dataLoad.resize(listTable.size());
  // The queue starts as 0, 1, 2 and so on: every record is waiting, in the server's order.
  for (size_t i = 0; i < dataLoad.size(); ++i) dataLoad[i] = i;
  selectedItem.reset();
  // Cleared before loadData, which would otherwise hide new Big Two rows by the filter of the
  // previous list.
  filterApplied_ = false;
  RemoveRows();
  loadData();
  // After a pull to refresh, the player's filters are applied to the new list at once; on a first
  // opening the plain first page stays.
  if (isRefreshed) {
    Filter();
    if (game == Game::BGT) isRefreshed = false;
  }
  if (context_.lobbyPopups) {
    context_.lobbyPopups->StopLoadingDataTable();
    // Puts the loading sign back where it was before onEndDrag moved it to -70.
    if (context_.lobbyPopups->LoadingDataTable) context_.lobbyPopups->LoadingDataTable->rect.position = {0, -165};
  }
}

// Fills the words WriteRow picks from: speed index 0 is normal and 1 is fast, and categories
// follow kCategories. It has to run before a batch of rows is written, as loadData, Filter and
// both sorts do.
void ZarnSelectTable::ReadRowTexts() {
  // Once for a whole batch of rows; a missing text leaves the labels empty
  // and the rows are still built.
  speedTexts_[0] = ZarnHelperFunction::DictionaryText("L_NORMAL", PanelName()).value_or("");
  speedTexts_[1] = ZarnHelperFunction::DictionaryText("L_FAST", PanelName()).value_or("");
  for (size_t i = 0; i < 3; ++i)
    categoryTexts_[i] = ZarnHelperFunction::DictionaryText(kCategoryKeys[i], PanelName()).value_or("");
}

// Writes the next page below the rows already shown. The last page is simply shorter: with 3
// indices left, 3 rows are added and the queue ends empty. An empty queue adds nothing.
void ZarnSelectTable::loadData() {
  ReadRowTexts();
  const size_t n = std::min(kPageRows, dataLoad.size());
  for (size_t i = 0; i < n; ++i) {
    ZarnItemSelectTable& row = instansiateItemTable(dataLoad[i]);
    // Big Two's filter hides rows; a new page passes it as the rows before did.
    if (filterApplied_ && game == Game::BGT) row.GetNode().SetActive(Passes(listTable[dataLoad[i]], filter, game));
  }
  // Erased after the loop, which reads the queue by position.
  dataLoad.erase(dataLoad.begin(), dataLoad.begin() + static_cast<std::ptrdiff_t>(n));
}

// Appends one row for listTable[record]; to rewrite from the top, callers set rowsInUse_ to 0
// first.
ZarnItemSelectTable& ZarnSelectTable::instansiateItemTable(size_t record) {
  ZarnItemSelectTable& row = TakeRow();
  WriteRow(row, record);
  return row;
}

// The first rowsInUse_ entries of rowPool_ are the rows in use, in display order, and those behind
// them wait hidden. Taking a row moves that border by one, and a new row is built only when none
// is waiting.
ZarnItemSelectTable& ZarnSelectTable::TakeRow() {
  if (rowsInUse_ < rowPool_.size()) {
    ZarnItemSelectTable& row = *rowPool_[rowsInUse_++];
    row.GetNode().SetActive(true);
    // As a new row: not chosen.
    row.GetNode().Get<ui::Image>()->color = {1, 1, 1, 0};
    return row;
  }
  ZarnItemSelectTable& row = BuildRow();
  rowPool_.push_back(&row);
  ++rowsInUse_;
  return row;
}

// Builds the elements of a row but no content. Poker rows get the two blinds and the other games
// one bet; the fields not built stay null and WriteRow tests them.
ZarnItemSelectTable& ZarnSelectTable::BuildRow() {
  ui::Button& button = ui::AddButton(*layout.contentTable, kRowTemplateName, "imgHoverTable");
  ui::Node& node = button.GetNode();
  auto& row = node.AddComponent<ZarnItemSelectTable>();
  row.tableName = &ui::AddText(node, "tableName");
  row.playerCount = &ui::AddText(node, "playerCount");
  row.maxPlayer = &ui::AddText(node, "maxPlayer");
  row.speed = &ui::AddText(node, "speed");
  if (game == Game::TPK) {
    row.smallBlind = &ui::AddText(node, "smallBlind");
    row.bigBlind = &ui::AddText(node, "bigBlind");
  } else {
    row.bet = &ui::AddText(node, "bet");
  }
  row.min = &ui::AddText(node, "min");
  row.max = &ui::AddText(node, "max");
  row.category = &ui::AddText(node, "category");
  // Alpha 0 keeps the highlight picture invisible until the row is chosen.
  node.Get<ui::Image>()->color = {1, 1, 1, 0};
  ApplyTableRowLayout(node, game);
  // The row chooses whichever table it shows when pressed.
  button.onClick.Add(LifeToken(), [this, r = &row] { ChooseRow(*r); });
  return row;
}

const RowTexts& ZarnSelectTable::TextsOf(size_t record) {
  // Made when a row first shows the record: filters and sorts write the same
  // tables into the rows again and again.
  if (rowTexts_.size() != listTable.size()) rowTexts_.resize(listTable.size());
  std::unique_ptr<RowTexts>& texts = rowTexts_[record];
  // Each entry lives behind its own pointer, so a returned reference survives a resize of the
  // vector and ends when the cache is cleared.
  if (!texts) texts = std::make_unique<RowTexts>(RowTextsOf(listTable[record], game, &amountLabels_));
  return *texts;
}

void ZarnSelectTable::WriteRow(ZarnItemSelectTable& row, size_t record) {
  const TableRecord& t = listTable[record];
  const RowTexts& texts = TextsOf(record);
  // The row remembers the index alone; ChooseRow, Filter and the sorts look the record up again
  // through it.
  row.record = record;
  row.GetNode().SetName(texts.id);
  if (game == Game::BGT) row.speedInNumber = t.timer;
  row.tableName->text = texts.tableName;
  row.playerCount->text = texts.playerCount;
  row.maxPlayer->text = texts.maxPlayer;
  // Compared as a string_view because speedKey is a plain char pointer, and == between two of
  // those would compare addresses.
  row.speed->text = texts.speedKey == std::string_view("L_FAST") ? speedTexts_[1] : speedTexts_[0];
  if (row.smallBlind) row.smallBlind->text = texts.smallBlind;
  if (row.bigBlind) row.bigBlind->text = texts.bigBlind;
  if (row.bet) row.bet->text = texts.bet;
  row.min->text = texts.min;
  row.max->text = texts.max;
  // The class in the player's language, as the class buttons name it; one
  // the dictionary does not know shows as the server sent it.
  const int c = CategoryIndex(texts.category);
  row.category->text = c >= 0 && !categoryTexts_[static_cast<size_t>(c)].empty() ? categoryTexts_[static_cast<size_t>(c)]
                                                                                 : texts.category;
}

// A copy of the pointers in use, including Big Two rows hidden by the filter. Changes to
// rowsInUse_ during a loop do not affect it.
std::vector<ZarnItemSelectTable*> ZarnSelectTable::Rows() const {
  return {rowPool_.begin(), rowPool_.begin() + static_cast<std::ptrdiff_t>(rowsInUse_)};
}

// Rows are hidden and kept for reuse, not destroyed.
void ZarnSelectTable::RemoveRows() { ReturnRows(0, rowsInUse_); }

// Hides the rows from `keep` up to `end` and makes `keep` the number in use. If 8 rows were shown
// and a filter passes 3, ReturnRows(3, 8) hides rows 3 to 7; if 9 pass, ReturnRows(9, 8) hides
// nothing.
void ZarnSelectTable::ReturnRows(size_t keep, size_t end) {
  for (size_t i = keep; i < end && i < rowPool_.size(); ++i) {
    ui::Node& node = rowPool_[i]->GetNode();
    node.SetActive(false);
    // Out of the way of the rows that take its table's name.
    node.SetName(kRowTemplateName);
  }
  rowsInUse_ = keep;
}

void ZarnSelectTable::ClearHighlights() {
  for (ZarnItemSelectTable* row : Rows())
    if (auto* image = row->GetNode().Get<ui::Image>()) image->color = {1, 1, 1, 0};
}

void ZarnSelectTable::HideFooter() { layout.groupFooter->SetActive(false); }

// ---------------------------------------------------------------- choosing a table

void ZarnSelectTable::ChooseRow(ZarnItemSelectTable& row) {
  // The row holds just an index, and clearReference can empty the list underneath it; a press then
  // does nothing.
  if (row.record >= listTable.size()) return;
  const TableRecord& t = listTable[row.record];
  Services::Prefs().SetInt(SettingKeys::table_id, t.id);
  Layout& l = layout;
  // The whole footer is switched off first, so each outcome below turns on just its own part and
  // the two never show together.
  l.groupFooter->SetActive(false);
  l.btnNotEnoughChip->GetNode().SetActive(false);
  l.groupBuyIn->SetActive(false);
  ClearHighlights();
  ui::Image* highlight = row.GetNode().Get<ui::Image>();
  // Having exactly the smallest buy-in is enough. With 500 chips, a table from 500 opens the
  // buy-in group and one from 501 the button to the shop.
  if (ZarnUserData::chip < t.minBuy) {
    if (highlight) highlight->color = kWhite;
    l.groupFooter->SetActive(true);
    l.btnNotEnoughChip->GetNode().SetActive(true);
    return;
  }
  selectedItem = row.record;
  // The buy-in range is set before the group appears, so that the slider is not shown with the
  // limits of another table.
  if (context_.globalLobby) context_.globalLobby->SetTableChip(t.minBuy, t.maxBuy, kBuyInSteps);
  if (highlight) highlight->color = kWhite;
  l.groupFooter->SetActive(true);
  l.groupBuyIn->SetActive(true);
  AssignGroupBuyInImage(t.category);
}

void ZarnSelectTable::ShopShortcut() {
  ClearHighlights();
  // Written before the shop opens, so that the shop can read it on activation.
  Services::Prefs().SetString(SettingKeys::shop_open, "item_gold");
  layout.btnNotEnoughChip->GetNode().SetActive(false);
  HideFooter();
  // Every link of this chain may be null. The row and footer are already reset by then, so without
  // a shop the press just leaves a log entry.
  lobby::ShopPort* shop = context_.globalLobby && context_.globalLobby->clearLobbyReference
                                ? context_.globalLobby->clearLobbyReference->zarnUIShop
                                : nullptr;
  if (!shop) return Log::Error(PanelName(), "no shop to open");
  shop->onSceneActive();
}

void ZarnSelectTable::ClickButtonMainSekarang() {
  if (context_.loading) context_.loading->StartLoadingScene(true);
  // ChangeScene receives nothing but the game code. The table chosen in ChooseRow and the seat
  // travel through the stored settings, which is why the seat is written before the call.
  Services::Prefs().SetInt(SettingKeys::seat_id, -1);
  if (!context_.globalLobby) return Log::Error(PanelName(), "no GlobalLobby to enter the game");
  context_.globalLobby->ChangeScene(gameCode);
}

// ---------------------------------------------------------------- dragging

void ZarnSelectTable::onDraggingScale(bool isEndDrag) {
  Layout& l = layout;
  l.loadingObject->SetActive(true);
  float s = 0;
  if (!isEndDrag) {
    // The icons grow with the pull: half of kPullDistance gives scale 0.5, and the full distance
    // or more gives 1. A position on the other side of zero makes the scale negative and hides the
    // icons.
    s = std::min(l.contentTable->rect.position.y / kPullDistance, 1.f);
    if (s < 0) l.loadingObject->SetActive(false);
  }
  // At the end of a drag the scale is still 0 here, which shrinks both icons to nothing.
  l.imgZarnIcon->rect.scale = {s, s};
  l.imgLoadIcon->rect.scale = {s, s};
}

void ZarnSelectTable::refreshTableOnTopDrag() { onDraggingScale(false); }

void ZarnSelectTable::bottomDrag() {
  // 1 is the top of the list and 0 the bottom.
  const float v = layout.scrollContentTable->VerticalNormalizedPosition();
  if (v >= 1) onDraggingScale(false);
  // The position can be reported as 0 several times in a row; loadMoreData turns the extra starts
  // away itself.
  if (v == 0 && !dataLoad.empty()) loadMoreDataStep_ = StartStep(loadMoreData());
}

void ZarnSelectTable::onEndDrag() {
  onDraggingScale(true);
  // Refreshes only if the content was pulled at least to kPullDistance while the view stood at its
  // top.
  if (layout.contentTable->rect.position.y <= kPullDistance &&
      layout.scrollContentTable->VerticalNormalizedPosition() >= 1) {
    // Set before the request, because onTable reads it to decide whether to run the filters again.
    isRefreshed = true;
    if (context_.lobbyPopups && context_.lobbyPopups->LoadingDataTable)
      context_.lobbyPopups->LoadingDataTable->rect.position = {0, -70};
    HideFooter();
    requestTable();
  }
}

platform::Step ZarnSelectTable::loadMoreData() {
  // One page load at a time: without the flag, several starts during the wait would each add a
  // page.
  if (isLoadMoreDataStepRun) co_return;
  isLoadMoreDataStepRun = true;
  if (context_.lobbyPopups) context_.lobbyPopups->StartLoadingDataTable(false);
  co_await platform::WaitSeconds(kNextPageSeconds);
  if (context_.lobbyPopups) context_.lobbyPopups->StopLoadingDataTable();
  // The queue is read after the wait, not before. If a filter emptied it in the meantime, no row
  // is added.
  loadData();
  isLoadMoreDataStepRun = false;
}

// ---------------------------------------------------------------- filters

void ZarnSelectTable::PressCategory(const char* name) {
  // Another class drops the pressed state, so the code below treats the press as a first one.
  // Novice, then Pro selects Pro; Novice twice goes from Novice to an empty category, which lets
  // every class pass.
  if (category != name) {
    clickedCategory = false;
    category = name;
  }
  HideFooter();
  // groupFilter: a second press of the chosen class clears it.
  checkCategory = !clickedCategory;
  if (clickedCategory) {
    clickedCategory = false;
    category.clear();
  } else {
    clickedCategory = true;
  }
  // Filter copies `category` into the filter, so it has to run after the choice above is settled.
  Filter();
  btnCategoryClicked();
}

// Repaints the three class buttons after a press: all are made plain first, then the chosen one
// gets its pressed picture, so the previous choice needs no tracking.
void ZarnSelectTable::btnCategoryClicked() {
  const auto id = IndonesianPictures();
  if (!id) return;
  const InstantiateGeneralLobbyImage& a = *art_;
  const SpritePtr plain[] = {*id ? a.btnDefaultCategoryNovice_ID : a.btnDefaultCategoryNovice_EN,
                             *id ? a.btnDefaultCategoryIntermediate_ID : a.btnDefaultCategoryIntermediate_EN,
                             *id ? a.btnDefaultCategoryPro_ID : a.btnDefaultCategoryPro_EN};
  const SpritePtr pressed[] = {*id ? a.btnCategoryNoviceClicked_ID : a.btnCategoryNoviceClicked_EN,
                               *id ? a.btnCategoryIntermediateClicked_ID : a.btnCategoryIntermediateClicked_EN,
                               *id ? a.btnCategoryProClicked_ID : a.btnCategoryProClicked_EN};
  const SpritePtr play[] = {*id ? a.btnMainNovice_ID : a.btnMainNovice_EN,
                            *id ? a.btnMainIntermediate_ID : a.btnMainIntermediate_EN,
                            *id ? a.btnMainPro_ID : a.btnMainPro_EN};
  ui::Button* buttons[] = {layout.btnNovice, layout.btnIntermediate, layout.btnPro};
  for (int i = 0; i < 3; ++i) SetPicture(buttons[i], plain[i]);
  const int c = CategoryIndex(category);
  // A cleared category ends here, with all three buttons plain and the play button's picture
  // unchanged.
  if (c < 0) return;
  SetPicture(layout.btnMainSekarang, play[c]);
  SetPicture(buttons[c], checkCategory ? pressed[c] : plain[c]);
}

// Matches the buy-in controls to the class of the chosen table, which can differ from the class
// filter. An unknown class leaves both pictures as they are.
void ZarnSelectTable::AssignGroupBuyInImage(const std::string& tableCategory) {
  const int c = CategoryIndex(tableCategory);
  const InstantiateGeneralLobbyImage& a = *art_;
  const SpritePtr drag[] = {a.imgSliderChipNovice, a.imgSliderChipIntermediate, a.imgSliderChipPro};
  // The slider's handle has one picture per class for all languages, so it is set before the
  // language test.
  if (c >= 0) layout.imgSliderChipDrag->sprite = drag[c];
  const auto id = IndonesianPictures();
  if (!id || c < 0) return;
  const SpritePtr play[] = {*id ? a.btnMainNovice_ID : a.btnMainNovice_EN,
                            *id ? a.btnMainIntermediate_ID : a.btnMainIntermediate_EN,
                            *id ? a.btnMainPro_ID : a.btnMainPro_EN};
  SetPicture(layout.btnMainSekarang, play[c]);
}

// Whitens the group, then colours the chosen label. Null labels are allowed, since not every game
// builds all of them; Big Two's labels are not repainted at all.
void ZarnSelectTable::PaintLabels(std::initializer_list<ui::Text*> labels, ui::Text* chosen) {
  if (game == Game::BGT) return;
  for (ui::Text* label : labels)
    if (label) label->color = kWhite;
  if (chosen) chosen->color = chosenLabel_;
}

// Shared by the speed and player sliders: converts the position, stores the value in `field`,
// marks the label and filters again. For poker's player slider at 2, PlayerAt gives 9,
// filter.player becomes 9 and the third label is marked. A position without a value leaves `field`
// alone and no label marked.
void ZarnSelectTable::OnPositionSlider(ui::Slider* slider, std::optional<int> (*valueAt)(float, Game), int& field,
                                       std::array<ui::Text*, 3> labels) {
  if (!slider) return;
  const float position = slider->Value();
  const auto value = valueAt(position, game);
  ui::Text* chosen = nullptr;
  if (value) {
    field = *value;
    chosen = labels[position == 0 ? 0 : position == 1 ? 1 : 2];
  }
  PaintLabels({labels[0], labels[1], labels[2]}, chosen);
  HideFooter();
  Filter();
}

void ZarnSelectTable::onSliderSpeed() {
  // Gives SpeedAt the two-parameter form the function pointer asks for; the lambda must stay
  // without captures to convert to it.
  OnPositionSlider(layout.sliderSpeed, [](float p, Game) { return SpeedAt(p); }, filter.speed,
                   {layout.lblAllSpeed, layout.lblSpeedNormal, layout.lblSpeedFast});
}

void ZarnSelectTable::onSliderPlayer() {
  OnPositionSlider(layout.sliderPlayer, PlayerAt, filter.player,
                   {layout.lblAllPlayer, layout.lblPlayer1, layout.lblPlayer2});
}

void ZarnSelectTable::onSliderRoomAvailable() {
  const Layout& l = layout;
  const float position = l.sliderRoomAvailable->Value();
  filter.roomAvailable = RoomAvailableAt(position);
  PaintLabels({l.lblAllRoom, l.lblRoomAvailable}, position != 0 ? l.lblRoomAvailable : l.lblAllRoom);
  HideFooter();
  Filter();
}

// Applies the filters to the list. Big Two switches its existing rows on and off and keeps its
// queue, so later pages go through the same test in loadData. The other games write every passing
// record into rows from the top, in listTable's order, which replaces an order made by
// SortRowsOnScreen.
void ZarnSelectTable::Filter() {
  ReadRowTexts();
  filter.category = category;
  filterApplied_ = true;
  if (game == Game::BGT) {
    for (ZarnItemSelectTable* row : Rows()) row->GetNode().SetActive(Passes(listTable[row->record], filter, game));
    layout.scrollContentTable->SetVerticalNormalizedPosition(1);
    return;
  }
  layout.scrollContentTable->SetVerticalNormalizedPosition(1);
  // The rows are written again in place; those left over go back to the pool.
  const size_t before = rowsInUse_;
  // Makes TakeRow start again from the first row. The old count is kept in `before`, or the
  // leftover rows could not be found and hidden.
  rowsInUse_ = 0;
  for (size_t i = 0; i < listTable.size(); ++i)
    if (Passes(listTable[i], filter, game)) instansiateItemTable(i);
  ReturnRows(rowsInUse_, before);
  // Every passing table is on screen now: a later page would only repeat
  // tables shown or bring back ones the filter hides.
  dataLoad.clear();
}

// ---------------------------------------------------------------- sorting

void ZarnSelectTable::PressSort(SortKey key) {
  // The key's number picks both the button and its remembered direction, so each column flips on
  // its own.
  const size_t k = static_cast<size_t>(key);
  if (context_.globalLobby) context_.globalLobby->CheckSpamButton(*layout.sortButtons[k]);
  sortDirection[k] = ValueSort(sortDirection[k]);
  // waitSortDone learns the column from this name, so it has to be set before the step starts.
  sortName = SortName(key, game);
  HideFooter();
  StartStep(waitSortDone());
}

platform::Step ZarnSelectTable::waitSortDone() {
  // isSort is true while sorting is free. It stays false until the next frame, so a further press
  // within the same frame starts no second sort.
  if (!isSort) co_return;
  isSort = false;
  const auto key = SortKeyNamed(sortName, game);
  if (!key) {
    // Freed again before leaving, or no later press could sort.
    isSort = true;
    co_return;
  }
  // 1 means descending and any other direction ascending, so a column at 0 turns descending on its
  // next press.
  const bool descending = sortDirection[static_cast<size_t>(*key)] == 1;
  if (game == Game::BGT)
    SortWholeList(*key, descending);
  else
    SortRowsOnScreen(*key, descending);
  co_await platform::NextFrame();
  isSort = true;
}

// Sorts just the records now in rows; listTable and the queue keep their order, so a later page is
// added below in the server's order.
void ZarnSelectTable::SortRowsOnScreen(SortKey key, bool descending) {
  ReadRowTexts();
  std::vector<const TableRecord*> shown;
  for (ZarnItemSelectTable* row : Rows()) shown.push_back(&listTable[row->record]);
  SortRecords(shown, key, descending, game, CurrentLanguageOrder());
  // The same rows, written anew in the new order.
  rowsInUse_ = 0;
  // listTable has not moved, so the distance from its start is the record's index: a pointer to
  // the fifth record gives 4. As many rows are taken as were in use, so none is left over to hide.
  for (const TableRecord* t : shown) instansiateItemTable(static_cast<size_t>(t - listTable.data()));
}

// Reorders listTable itself, so pages loaded later continue the sorted order. Every index into the
// old order becomes meaningless, which is why the texts, selection, rows and queue are all redone
// here.
void ZarnSelectTable::SortWholeList(SortKey key, bool descending) {
  ReadRowTexts();
  std::vector<const TableRecord*> order;
  order.reserve(listTable.size());
  for (const TableRecord& t : listTable) order.push_back(&t);
  SortRecords(order, key, descending, game, CurrentLanguageOrder());
  std::vector<TableRecord> sorted;
  sorted.reserve(order.size());
  // Copied into a second vector because `order` points into listTable; those pointers must not be
  // used after the move below.
  for (const TableRecord* t : order) sorted.push_back(*t);
  listTable = std::move(sorted);
  // amountLabels_ can stay, as it is keyed by amount and not by index.
  rowTexts_.clear();
  selectedItem.reset();
  const auto rows = Rows();
  // The number of rows in use is kept: with 20 rows and 50 tables, the rows take records 0 to 19
  // and the queue gets 20 to 49.
  const size_t written = std::min(rows.size(), listTable.size());
  for (size_t i = 0; i < written; ++i) WriteRow(*rows[i], i);
  // The next page goes on down the sorted list from the rows written.
  dataLoad.clear();
  for (size_t i = written; i < listTable.size(); ++i) dataLoad.push_back(i);
  // The rows hold other records now, so which of them are hidden has to be worked out again.
  Filter();
}

// Adds the browser component that belongs to a game code; an unknown code is logged and gets
// poker's, so the caller receives a browser in either case.
lobby::SelectTableBrowser& AddSelectTable(ui::Node& object, const lobby::LobbyScene::Context& context,
                                          const std::string& code) {
  const auto game = GameFromCode(code);
  if (!game) Log::Error("ZarnSelectTable", "no table list for game " + code + "; poker's stands in");
  switch (game.value_or(Game::TPK)) {
    case Game::TPK: return object.AddComponent<ZarnSelectTableTPK>(context);
    case Game::DMQ: return object.AddComponent<ZarnSelectTableDMQ>(context);
    case Game::DMS: return object.AddComponent<ZarnSelectTableDMS>(context);
    case Game::BGT: return object.AddComponent<ZarnSelectTableBGT>(context);
  }
  // None of the four games gets this far; the line covers a value outside the enum's list.
  return object.AddComponent<ZarnSelectTableTPK>(context);
}

}  // namespace table_browser
