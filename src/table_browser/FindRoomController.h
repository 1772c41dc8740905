#pragma once
#include <array>
#include <string>
#include <vector>

#include "lobby/FindRoomCarousel.h"
#include "lobby/LobbyScene.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "table_browser/FindRoomRules.h"
#include "table_browser/FindRoomSkin.h"
#include "table_browser/TableCard.h"
#include "table_browser/TableRecord.h"

namespace table_browser {

class InstantiateFindRoomArt;
class InstantiateGeneralLobbyImage;

// A game's find-room carousel: its tables as a track of cards, narrowed by
// stake category and stake, availability, table size and speed; a free seat
// or quick play on a card, once confirmed, enters the table. One design for
// the four games (ScrollTPKController and its siblings); the variant holds
// what differs.
class FindRoomController : public lobby::FindRoomCarousel {
 public:
  FindRoomController(const FindRoomVariant& variant, const lobby::LobbyScene::Context& context);

  // The sliders in the order All, Novice, Intermediate, Pro.
  static constexpr int kAll = 0;
  static constexpr std::array<const char*, 4> kRanges = {"All", "Novice", "Intermediate", "Pro"};

  struct Layout {
    platform::ui::Node* panelRoot = nullptr;  // FindroomTPK and its siblings
    platform::ui::Image* findroomTitle = nullptr;
    platform::ui::Button* btnBack = nullptr;
    platform::ui::Button* refreshBtn = nullptr;
    // btnNovice, btnIntermediate, btnPro.
    std::array<platform::ui::Button*, 3> categoryButtons{};
    // allSlider, noviceSlider, intermediateSlider, proSlider and their labels.
    std::array<platform::ui::Slider*, 4> sliders{};
    std::array<platform::ui::Text*, 4> sliderTexts{};
    platform::ui::Button* btnAvailableTable = nullptr;
    platform::ui::Button* btnAllTable = nullptr;
    platform::ui::Image* imgAvailableTableToggleSwitch = nullptr;
    platform::ui::Image* imgAllTableToggleSwitch = nullptr;
    platform::ui::Text* availableText = nullptr;
    platform::ui::Text* allTableText = nullptr;
    platform::ui::Dropdown* playerDropdown = nullptr;  // none for Susun
    platform::ui::Dropdown* speedDropdown = nullptr;
    platform::ui::Button* leftClickBtn = nullptr;
    platform::ui::Button* rightClickBtn = nullptr;
    platform::ui::CanvasGroup* hideTable = nullptr;
    platform::ui::Node* imgPrevent = nullptr;  // Big Two only
    // The track: its scrolled content (every card a child) and the marker
    // at its middle.
    platform::ui::Node* panel = nullptr;
    platform::ui::Node* center = nullptr;
  };
  Layout layout;
  const FindRoomVariant& variant;

  // Table data.
  std::vector<TableRecord> listTable;
  std::vector<TableRecord> filteredTable;
  std::vector<TableRecord> copiedData;

  // Filter state (tempRange, tempFixStake, tempStake, tempToggle,
  // tempPlayer, tempSpeed).
  FindRoomFilter filterState;
  bool isAvailableTable = false;
  bool checkCategory = false;
  bool clickedCategory = false;

  // Entry state.
  int64_t tableId = 0;
  int seatId = 0;
  bool quickPlayClick = false;

  bool preventBackBtnDevice = true;
  bool isSpamClick = false;

  // Stake sliders.
  int sliderIndex = 0;
  int previousSliderValueIdx = 0;
  bool onceClick = false;
  std::array<std::vector<platform::Decimal>, 4> distinctStake;

  // Track.
  std::vector<TableCard> btn;
  int countLoadTable = 0;
  std::vector<float> distRepos, distance;
  int buttonDistance = 0;
  TrackTarget target;
  bool dragging = false;
  bool swipeAnimRun = false;
  bool loadMoreTable = true;
  float snapStrength_;
  float positionGapTable_;

  void Awake() override;
  void Start() override;

  void onSceneActive() override;
  void onFromBackScene() override;
  void escapeButtonHandler() override;
  void clearReference() override;
  platform::ui::Node& Screen() override { return *layout.panelRoot; }
  void requestTable() override;
  void onTable(std::vector<platform::Json> listTable) override;

  void ResetDefault();
  void preventSpamClickLoading(bool waitForData);
  void waitData();
  void switchTableAvailibility();
  void onPlayerClicked(int input);
  void onSpeedClicked(int input);
  void filter();
  void FilteredTable();
  void validateBeforePlay(int64_t id, int inGamePlayer, int limitPlayer, const platform::Decimal& stake,
                          const platform::Decimal& minBuy, int idSeat);
  void btnConfirmGetInTable();
  void LoadGameScene();
  void onSceneClose();

  // Stake categories and sliders.
  void onClickDifficultHandler(const std::string& difficult);
  void rangeClicked();
  void isDistinctAllChip();
  // False when Big Two finds no table of the category.
  bool isDistinctCategoryChip(int slider);
  void onChangeSlider(int slider);
  void onClickSliderValue();
  void onSliderMoved(const platform::Decimal& value, size_t idxCount);

  // The card track.
  void instantiateItemTable(bool loadMore);
  void instantiateFilteredTable();
  void deleteOldObject();
  void tableCarousel();
  void LerptoBtn(float pos);
  void StartDrag();
  void EndDrag();
  void leftClick();
  void rightClick();
  void toIndex(int buttonIndex);

  void AssignText();
  void AssignImageFromAsset();

  bool Shown() const;
  // The cover is down: the cards show.
  bool Revealed() const;
  // The slider that shows: All's while the category is All.
  int VisibleSlider() const;

 private:
  void Open(bool push);
  void Close();
  void ResetTrack();
  // -1 hides all four.
  void ShowSlider(int slider);
  void rangeClickedBigTwo(bool sameRange);
  void RefreshAvailabilityPictures();
  void SetCategoryPictures(int pressed);
  void Reveal(double after);
  void StartSwipe(bool reloadTable);
  void StopSwipe();
  void StartLoadMore();
  void StopLoadMore();
  void Notice(const char* key);
  platform::Step RevealLater(double seconds);
  platform::Step processData(bool availableData);
  platform::Step swipeTableAnimation(bool reloadTable);
  platform::Step waitForDataTable(int serial);
  void SwipeFrame(bool& reloadTable);

  void BuildArtViews();

  lobby::LobbyScene::Context context_;
  TableCardBuilder cards_;
  FindRoomArtViews artViews_;
  FindRoomOwnPictures ownPictures_;
  InstantiateGeneralLobbyImage* art_ = nullptr;
  InstantiateFindRoomArt* findRoomArt_ = nullptr;  // poker and QiuQiu
  // A table list has been asked for and has not come yet.
  bool awaitingTable_ = false;
  platform::StepHandle swipe_;
  platform::StepHandle loadDataTable_;
  // The load-more waits still running (overlapping presses start several).
  std::vector<platform::StepHandle> loadWaits_;
  int loadSerial_ = 0;
};

// The four games' carousels.
class ScrollTPKController : public FindRoomController {
 public:
  explicit ScrollTPKController(const lobby::LobbyScene::Context& c)
      : FindRoomController(FindRoomVariantOf(Game::TPK), c) {}
};
class ScrollDMQController : public FindRoomController {
 public:
  explicit ScrollDMQController(const lobby::LobbyScene::Context& c)
      : FindRoomController(FindRoomVariantOf(Game::DMQ), c) {}
};
class ScrollDMSController : public FindRoomController {
 public:
  explicit ScrollDMSController(const lobby::LobbyScene::Context& c)
      : FindRoomController(FindRoomVariantOf(Game::DMS), c) {}
};
class ScrollController : public FindRoomController {
 public:
  explicit ScrollController(const lobby::LobbyScene::Context& c)
      : FindRoomController(FindRoomVariantOf(Game::BGT), c) {}
};

// The carousel of a game code on `object`: the lobby's find-room factory.
// Any other code gets the lobby's placeholder.
lobby::FindRoomCarousel& AddFindRoom(platform::ui::Node& object, const lobby::LobbyScene::Context& context,
                                     const std::string& gameCode);

}  // namespace table_browser
