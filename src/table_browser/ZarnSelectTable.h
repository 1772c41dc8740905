#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/LobbyScene.h"
#include "lobby/SelectTableBrowser.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "table_browser/TableListLogic.h"
#include "table_browser/TableRecord.h"

namespace table_browser {

class InstantiateGeneralLobbyImage;
class InstantiateSelectTable;

// One row of a table list: the texts of one table. Its node is named with the
// table id and pressing it chooses that table.
class ZarnItemSelectTable : public platform::Component {
 public:
  int speedInNumber = 0;  // Big Two only
  platform::ui::Text* tableName = nullptr;
  platform::ui::Text* playerCount = nullptr;
  platform::ui::Text* maxPlayer = nullptr;
  platform::ui::Text* speed = nullptr;
  platform::ui::Text* bet = nullptr;
  platform::ui::Text* min = nullptr;
  platform::ui::Text* max = nullptr;
  platform::ui::Text* category = nullptr;
  platform::ui::Text* smallBlind = nullptr;
  platform::ui::Text* bigBlind = nullptr;
  // The record the row shows (an index into the screen's list).
  size_t record = 0;
};

// A game's table list (ZarnSelectTableTPK and its three siblings): pages of
// 100 rows, pull to refresh, four filters, six sort columns, and the buy-in
// footer that enters the chosen table. One design for the four games.
class ZarnSelectTable : public lobby::SelectTableBrowser {
 public:
  static constexpr size_t kPageRows = 100;
  static constexpr double kNextPageSeconds = 0.5;
  static constexpr float kPullDistance = -110;
  static constexpr int kBuyInSteps = 10;

  ZarnSelectTable(Game game, const lobby::LobbyScene::Context& context);

  struct Layout {
    platform::ui::Node* panel = nullptr;  // SelectTableTPK and its siblings
    platform::ui::Image* imgBackround = nullptr;
    platform::ui::Image* iconSelectTable = nullptr;
    platform::ui::Button* btnBack = nullptr;
    platform::ui::Button *btnNovice = nullptr, *btnIntermediate = nullptr, *btnPro = nullptr;
    // Column headers; their first child is the caption.
    platform::ui::Text *txtTableName = nullptr, *txtPlayer = nullptr, *txtSpeed = nullptr, *txtBet = nullptr,
                       *txtMin = nullptr, *txtMax = nullptr;
    // Sort buttons: name, player, speed, stake (Big Two txtSortStake), min, max.
    std::array<platform::ui::Button*, 6> sortButtons{};
    platform::ui::Slider *sliderSpeed = nullptr, *sliderPlayer = nullptr, *sliderRoomAvailable = nullptr;
    platform::ui::Slider* sliderMission = nullptr;  // Big Two only
    platform::ui::Text *lblAllSpeed = nullptr, *lblSpeedNormal = nullptr, *lblSpeedFast = nullptr;
    platform::ui::Text *lblAllPlayer = nullptr, *lblPlayer1 = nullptr, *lblPlayer2 = nullptr;
    platform::ui::Text *lblAllRoom = nullptr, *lblRoomAvailable = nullptr;
    platform::ui::Image *filterPlayer = nullptr, *filterSpeed = nullptr, *filterAvailable = nullptr;
    platform::ui::Image *backgroundTable = nullptr, *backgroundTableFooter = nullptr;
    platform::ui::ScrollView* scrollContentTable = nullptr;
    platform::ui::Node* contentTable = nullptr;
    platform::ui::Node* loadingObject = nullptr;
    platform::ui::Node *imgZarnIcon = nullptr, *imgLoadIcon = nullptr;
    platform::ui::Node* groupFooter = nullptr;
    platform::ui::Node* groupBuyIn = nullptr;
    platform::ui::Slider* sliderChip = nullptr;
    platform::ui::Text* txtSliderChip = nullptr;
    platform::ui::Image* imgSliderChipDrag = nullptr;
    platform::ui::Button *btnIncreaseChip = nullptr, *btnDecreaseChip = nullptr;
    platform::ui::Button* btnMainSekarang = nullptr;
    platform::ui::Text* txtBuyIn = nullptr;
    platform::ui::Button* btnNotEnoughChip = nullptr;
    platform::ui::Text* txtChipKurang = nullptr;
  };
  Layout layout;

  const Game game;
  const std::string gameCode;

  // The whole list of the last reply, in the lobby's order (Big Two: in the
  // order of its last sort).
  std::vector<TableRecord> listTable;
  // The records not yet shown as rows, in the order pages take them.
  std::vector<size_t> dataLoad;
  bool isLoadMoreDataStepRun = false;
  std::optional<size_t> selectedItem;
  std::string category;
  bool clickedCategory = false;
  bool checkCategory = false;
  bool isRefreshed = false;
  ListFilter filter;  // its category is `category`
  // Direction of each column's last sort, in SortKey order: 1 descending.
  std::array<int, 6> sortDirection{};
  bool isSort = true;
  std::string sortName;
  platform::Decimal chipForBuyIn;

  void Awake() override;
  void Start() override;

  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;
  void requestTable() override;
  void onTable(std::vector<platform::Json> listTable) override;
  platform::ui::Node& Screen() override { return *layout.panel; }

  // The list's drag events: during a drag, whenever it moves, on release.
  void refreshTableOnTopDrag();
  void bottomDrag();
  void onEndDrag();

  void onSliderSpeed();
  void onSliderPlayer();
  void onSliderRoomAvailable();
  void Filter();
  void AssignGroupBuyInImage(const std::string& tableCategory);
  void ClickButtonMainSekarang();

  // The list's rows, in screen order (Big Two's filter may hide some).
  std::vector<ZarnItemSelectTable*> Rows() const;
  bool Shown() const;

 private:
  void ButtonHandlers();
  void AssignImage();
  void AssignText();
  void onInitValue();
  platform::Step isUserLoggedInFromGame();
  void ReadRowTexts();
  void loadData();
  // A row for `record`: one from the pool, or a new one when the pool is used up.
  ZarnItemSelectTable& instansiateItemTable(size_t record);
  ZarnItemSelectTable& TakeRow();
  ZarnItemSelectTable& BuildRow();
  void WriteRow(ZarnItemSelectTable& row, size_t record);
  const RowTexts& TextsOf(size_t record);
  void ChooseRow(ZarnItemSelectTable& row);
  void ShopShortcut();
  void ClearHighlights();
  void RemoveRows();
  // The rows in use from `keep` up to `end` go back to the pool: hidden and
  // unnamed, to be written again by a later page, filter or sort.
  void ReturnRows(size_t keep, size_t end);
  void onDraggingScale(bool isEndDrag);
  platform::Step loadMoreData();
  void PressCategory(const char* name);
  void btnCategoryClicked();
  void PressSort(SortKey key);
  platform::Step waitSortDone();
  void SortRowsOnScreen(SortKey key, bool descending);
  void SortWholeList(SortKey key, bool descending);
  // A three-position filter slider: its value into `field`, its label chosen.
  void OnPositionSlider(platform::ui::Slider* slider, std::optional<int> (*valueAt)(float, Game), int& field,
                        std::array<platform::ui::Text*, 3> labels);
  void PaintLabels(std::initializer_list<platform::ui::Text*> labels, platform::ui::Text* chosen);
  void HideFooter();

  lobby::LobbyScene::Context context_;
  InstantiateGeneralLobbyImage* art_ = nullptr;
  InstantiateSelectTable* instantiateAsset_ = nullptr;
  platform::StepHandle loadMoreDataStep_;
  platform::StepHandle checkUserLoggedInFromGame_;
  platform::ui::Color chosenLabel_;
  // The rows' speed texts, normal and fast, and their classes' names in the
  // player's language, read for each batch of rows.
  std::array<std::string, 2> speedTexts_;
  std::array<std::string, 3> categoryTexts_;
  // Every row built, in their order under contentTable; the first
  // `rowsInUse_` are the list's rows, the rest wait hidden to be reused.
  std::vector<ZarnItemSelectTable*> rowPool_;
  size_t rowsInUse_ = 0;
  // The texts of each record of listTable, made when a row first shows it,
  // and the amount labels they are made from.
  std::vector<std::unique_ptr<RowTexts>> rowTexts_;
  AmountLabels amountLabels_;
  // Big Two: a filter has run on this list, so new pages pass it too.
  bool filterApplied_ = false;
};

class ZarnSelectTableTPK : public ZarnSelectTable {
 public:
  explicit ZarnSelectTableTPK(const lobby::LobbyScene::Context& c) : ZarnSelectTable(Game::TPK, c) {}
};
class ZarnSelectTableDMQ : public ZarnSelectTable {
 public:
  explicit ZarnSelectTableDMQ(const lobby::LobbyScene::Context& c) : ZarnSelectTable(Game::DMQ, c) {}
};
class ZarnSelectTableDMS : public ZarnSelectTable {
 public:
  explicit ZarnSelectTableDMS(const lobby::LobbyScene::Context& c) : ZarnSelectTable(Game::DMS, c) {}
};
class ZarnSelectTableBGT : public ZarnSelectTable {
 public:
  explicit ZarnSelectTableBGT(const lobby::LobbyScene::Context& c) : ZarnSelectTable(Game::BGT, c) {}
};

// The table list of a game code, for the lobby's factory; a code of no game
// is logged and gets poker's list so the lobby still has a panel.
lobby::SelectTableBrowser& AddSelectTable(platform::ui::Node& object, const lobby::LobbyScene::Context& context,
                                          const std::string& gameCode);

}  // namespace table_browser
