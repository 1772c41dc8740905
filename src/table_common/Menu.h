#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/SettingKeys.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "table_common/MenuActions.h"

namespace table_common {

// The side menu every game table embeds: Stand, New Table and Exit, each of
// which the player can arm and cancel; a card-model help tab for the current
// game; five switches kept in the stored settings; the version. It talks to
// no server and calls no game: it changes its own look and calls the
// callbacks the game has set. Whether an armed action waits for the end of a
// hand is the game's decision inside those callbacks.
class Menu : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using Text = platform::ui::Text;
  using StandDelegate = std::function<void()>;
  using NewTableDelegate = std::function<void()>;
  using ExitDelegate = std::function<void()>;
  using CancelStandDelegate = std::function<void()>;
  using CancelExitDelegate = std::function<void()>;
  using InSettingDelegate = std::function<void()>;

  static constexpr const char* kObjectName = "Menu";
  static constexpr const char* kTag = "Menu";
  static constexpr int kSwitchCount = 5;
  // The stored setting of each switch, in the order of `setting`.
  static constexpr std::array<std::string_view, kSwitchCount> kSettingKeys = {
      foundation::SettingKeys::fx, foundation::SettingKeys::music, foundation::SettingKeys::vibrate,
      foundation::SettingKeys::chat_sound, foundation::SettingKeys::auto_play};
  static constexpr platform::ui::Vec2 thumbOnPosition{-37, 0};
  static constexpr platform::ui::Vec2 thumbOffPosition{37, 0};
  static constexpr float kThumbStep = 8;  // units per frame
  static constexpr double kActionLockSeconds = 1;
  static constexpr double kSwitchLockSeconds = 0.2;
  static constexpr double kRestoreDelaySeconds = 0.5;

  // The scene object "Menu", tagged "Menu" (the buy-in panel's way to it).
  static Menu& Create(platform::Scene& scene);

  struct Switch {
    Text* title = nullptr;
    Button* background = nullptr;
    Button* thumb = nullptr;
    platform::ui::Image* thumbImage = nullptr;
    Node* onLabel = nullptr;
    Node* offLabel = nullptr;
  };
  // The widgets, built under the menu's node by Awake. The pending twins sit
  // inside the menu panel, so a closed panel hides them from OnClickAutoJoin
  // while GetAutoStand and its siblings still report them.
  struct Layout {
    Button* menuBtn_ = nullptr;
    Button* menuBtn2_ = nullptr;
    Node* menuPanel_ = nullptr;
    Button* menuPanelBackground_ = nullptr;
    platform::ui::Image* panelPicture_ = nullptr;
    Button* standBtn_ = nullptr;
    Button* standBtnPressed_ = nullptr;
    Button* newTableBtn_ = nullptr;
    Button* newTableBtnPressed_ = nullptr;
    Button* exitBtn_ = nullptr;
    Button* exitBtnPressed_ = nullptr;
    Button* cardBtn_ = nullptr;
    Button* cardBtnPressed_ = nullptr;
    Button* settingBtn_ = nullptr;
    Button* settingBtnPressed_ = nullptr;
    std::array<Node*, 4> cardPanels_{};  // in the order of foundation::kGameCodes
    Node* settingPanel_ = nullptr;
    platform::ui::Image* settingPicture_ = nullptr;
    Text* settingTitle_ = nullptr;
    Text* versionCaptionText_ = nullptr;
    Text* versionValueText_ = nullptr;
    std::array<Switch, kSwitchCount> switches_{};
  };
  Layout layout;

  // Set by the game when its scene starts.
  StandDelegate StandFunction;
  NewTableDelegate NewTableFunction;
  ExitDelegate ExitFunction;
  CancelStandDelegate CancelStandFunction;
  CancelExitDelegate CancelExitFunction;  // also cancels an armed new table
  InSettingDelegate InSettingFunction;    // a switch was flipped

  // 0 off, 1 on: sound effects, music, vibration, chat sound, auto play.
  std::array<int, kSwitchCount> setting{};
  bool isStanding_ = false;
  bool isOnDelay_ = false;
  bool settingClicked = false;
  int settingIndex = 0;
  bool settingClickedReversed = false;
  int settingIndexReversed = 0;

  void SetVersion(const std::string& version);
  void CloseMenu();
  // Whether that pending twin is shown, panel open or not.
  bool GetAutoStand() const;
  bool GetAutoTable() const;
  bool GetAutoExit() const;
  void Standing();
  void Sitting();
  // As a press on Exit (leaving for the shop) and on New Table.
  void OnClickStore();
  void OnClickChooseTable();
  // Readies the menu for leaving to join a friend: armed stand and new table
  // are cancelled when seen, and the exit is armed in look only.
  void OnClickAutoJoin();
  // Flips switch i (0 to 4) as a press on it.
  void OnSettingSliderClick(int i);
  // The 1 s lock of the six action controls.
  void DelayReenableButton();
  // Drops the controls; the menu is not used afterwards.
  void DeleteReference();
  void AssignDevice() {}

  // Button handlers: "Stand", "New Table", "Card", "Setting", "Exit"; the
  // plain buttons call the first, the pending and pressed twins the second.
  void OnButtonClick(const std::string& name);
  void OnButtonPressedClick(const std::string& name);
  void OnMenuButtonClick();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Bind();
  void ApplyGameLook();
  void AssignTexts();
  void Apply(MenuActions::Press press);
  void ShowLook(const MenuActions::Look& look);
  void Run(MenuActions::Callback callback);
  void SetActionsInteractable(bool on);
  void ShowSwitch(int i, bool on);
  bool Released() const { return layout.menuPanel_ == nullptr; }
  platform::Step ActionLock();
  platform::Step SwitchLock();
  platform::Step CheckLobbySetting();
};

}  // namespace table_common
