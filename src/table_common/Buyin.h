#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"

namespace table_common {

class Menu;

// The buy-in panel every game table embeds. The game sets the table's range
// and opens it when the player takes a seat; the player picks an amount with
// the slider or the minus and plus buttons, may tick automatic re-buy and
// confirms. A player short of the table minimum sees the not-enough-chip
// panel instead, with the way to the shop's chip tab and to another table.
// It talks to no server: it keeps the amount and calls the game's callbacks.
class Buyin : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using Text = platform::ui::Text;
  using BuyinDelegate = std::function<void()>;
  using ExitToStoreDelegate = std::function<void()>;

  static constexpr const char* kObjectName = "Buyin";

  // The scene object "Buyin"; the canvas is hidden until the game opens it.
  static Buyin& Create(platform::Scene& scene);

  struct Layout {
    Node* buyinCanvas = nullptr;
    Button* background = nullptr;
    Button* closeBtn = nullptr;
    // The buy-in panel.
    platform::ui::Image* buyinPanel = nullptr;
    platform::ui::Image* title = nullptr;
    platform::ui::Image* chipBackground = nullptr;
    Text* textYourChip = nullptr;
    Text* textPlayerChip = nullptr;
    platform::ui::Slider* slider = nullptr;
    Text* textMin = nullptr;
    Text* textMax = nullptr;
    Text* textBuyinValue = nullptr;
    Button* minusBtn = nullptr;
    Button* plusBtn = nullptr;
    platform::ui::Toggle* autoBuyToggle = nullptr;
    Button* buyinBtn = nullptr;
    // The not-enough-chip panel.
    platform::ui::Image* notEnoughChipPanel = nullptr;
    platform::ui::Image* notEnoughChipTitle = nullptr;
    Text* textNotEnoughYourChip = nullptr;
    Text* textNotEnoughPlayerChip = nullptr;
    Text* textNotEnoughChip = nullptr;
    Button* toStoreBtn = nullptr;
    Button* chooseTableBtn = nullptr;
  };
  Layout layout;

  // Read by the game inside BuyinFunction; a game may also write it to seat
  // the player without the panel.
  platform::Decimal BuyinValue;
  platform::Decimal TableMin;
  platform::Decimal TableMax;
  platform::Decimal MaxLimit;
  float Incremental = 0;

  // Set by the game when its scene starts.
  BuyinDelegate BuyinFunction;              // the player confirmed
  ExitToStoreDelegate ExitToStoreFunction;  // the player chose the shop

  // The side menu the choose-table button arms New Table on. Without one
  // handed over, the menu is the scene's object tagged "Menu" at start.
  void SetMenu(Menu& menu);

  // The table's range and the number of minus/plus steps across it; the
  // slider goes back to the minimum. A failure is logged and what was set
  // before it stays.
  void SetTableChip(const platform::Decimal& min, const platform::Decimal& max, int incremental);
  // Shows GlobalVariable::playerChip (the argument is not read: the caller
  // stores the chips there first) and recomputes the limit.
  void SetPlayerChip(const platform::Decimal& value);
  void SetMaxLimit();
  // Shows or hides the canvas; either way the inner panel follows the chips:
  // the buy-in panel from the table minimum up, else the not-enough-chip one.
  void OnClickBuyinPanel(bool active);
  bool GetAutoBuyin() const;
  void DeleteReference();
  // The slider's value-changed step; every change of the slider runs it.
  void OnValueChange(float value);

  // Button handlers.
  void OnClickMinus();
  void OnClickPlus();
  void OnClickBuyin();
  void OnClickToStore();
  void OnClickChooseTable();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void Bind();
  void ApplyGameLook();
  void AssignTexts();
  // Moves the slider as code does and runs the value-change step once.
  void MoveSlider(float value);
  bool Released() const { return layout.buyinCanvas == nullptr; }

  Menu* menu_ = nullptr;
  std::weak_ptr<const void> menuLife_;
};

}  // namespace table_common
