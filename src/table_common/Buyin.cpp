/*
 * Builds and runs the buy-in dialog, with one panel for choosing an amount and another for players
 * who can't afford the table's minimum. SetTableChip sets the range and step, and SetPlayerChip
 * refreshes the limit from GlobalVariable::playerChip. Slider drags and the plus and minus buttons
 * all end in OnValueChange, where BuyinLimits::Choose turns the position into BuyinValue, the
 * amount on display. The game is told of a purchase or a trip to the store through hooks.
 * DeleteReference empties the layout, so the operations for the game check Released() before
 * touching a widget.
 */
#include "table_common/Buyin.h"

#include <exception>
#include <string>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "table_common/BuyinLimits.h"
#include "table_common/Menu.h"
#include "table_common/Hook.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::StringShortcut;
using platform::Decimal;
using platform::Log;

namespace {

constexpr int kAsIs = -1;

// Channels run from 0 to 255 here; ApplyGameLook divides them by 255 for the label.
struct GameColour {
  const char* code;
  int r, g, b;
};
// The choose-table label in each game's colour.
constexpr GameColour kChooseTableColours[] = {
    {"BGT", 60, 75, 85}, {"TPK", 155, 75, 10}, {"DMS", 115, 0, 35}, {"DMQ", 70, 25, 70}};

std::string Money(const Decimal& d) { return StringShortcut::SimplifiedCurrency(d); }

}  // namespace

Buyin& Buyin::Create(platform::Scene& scene) { return scene.AddObject(kObjectName).AddComponent<Buyin>(); }

void Buyin::Awake() {
  Build();
  Bind();
}

void Buyin::Build() {
  Layout& l = layout;
  l.buyinCanvas = &GetNode().AddChild("buyinCanvas");
  // The dialog starts hidden and appears through OnClickBuyinPanel(true).
  l.buyinCanvas->SetActive(false);
  Node& canvas = *l.buyinCanvas;
  // A veil that dims the table: the table stays in sight under the panel.
  l.background = &ui::AddButton(canvas, "background", "table_backdrop");

  l.buyinPanel = &ui::AddImage(canvas, "buyinPanel", "buyin_panel");
  Node& panel = l.buyinPanel->GetNode();
  l.title = &ui::AddImage(panel, "title", "buyin_title");
  l.chipBackground = &ui::AddImage(panel, "chipBackground", "buyin_chip");
  l.textYourChip = &ui::AddText(l.chipBackground->GetNode(), "textYourChip");
  l.textPlayerChip = &ui::AddText(l.chipBackground->GetNode(), "textPlayerChip");
  l.slider = &panel.AddChild("slider").Add<ui::Slider>();
  l.textMin = &ui::AddText(panel, "textMin");
  l.textMax = &ui::AddText(panel, "textMax");
  l.textBuyinValue = &ui::AddText(panel, "textBuyinValue");
  l.minusBtn = &ui::AddButton(panel, "minusBtn", "buyin_minus");
  l.plusBtn = &ui::AddButton(panel, "plusBtn", "buyin_plus");
  l.autoBuyToggle = &ui::AddToggle(panel, "autoBuyToggle");
  l.buyinBtn = &ui::AddButton(panel, "buyinBtn", "buyin_button");

  l.notEnoughChipPanel = &ui::AddImage(canvas, "notEnoughChipPanel", "buyin_not_enough");
  Node& lacking = l.notEnoughChipPanel->GetNode();
  // Hidden by default; OnClickBuyinPanel shows either this panel or the buy-in panel, never both.
  lacking.SetActive(false);
  l.notEnoughChipTitle = &ui::AddImage(lacking, "title", "buyin_not_enough_title");
  l.textNotEnoughYourChip = &ui::AddText(lacking, "textYourChip");
  l.textNotEnoughPlayerChip = &ui::AddText(lacking, "textPlayerChip");
  l.textNotEnoughChip = &ui::AddText(lacking, "textNotEnoughChip");
  l.toStoreBtn = &ui::AddCaptionButton(lacking, "toStoreBtn", "text");
  l.chooseTableBtn = &ui::AddCaptionButton(lacking, "chooseTableBtn", "text");

  // Last, so it lies over both panels.
  l.closeBtn = &ui::AddButton(canvas, "closeBtn", "buyin_close");
  // Runs last, when the nodes of both panels and the close button exist.
  ApplyBuyinLayout(GetNode());
}

void Buyin::Bind() {
  // The handlers capture this, so they are registered with the component's life token. The
  // auto-buy toggle has no handler, as GetAutoBuyin reads its state on demand.
  const auto token = LifeToken();
  const Layout& l = layout;
  l.slider->onValueChanged.Add(token, [this](float v) { OnValueChange(v); });
  l.minusBtn->onClick.Add(token, [this] { OnClickMinus(); });
  l.plusBtn->onClick.Add(token, [this] { OnClickPlus(); });
  l.buyinBtn->onClick.Add(token, [this] { OnClickBuyin(); });
  l.background->onClick.Add(token, [this] { OnClickBuyinPanel(false); });
  l.closeBtn->onClick.Add(token, [this] { OnClickBuyinPanel(false); });
  l.toStoreBtn->onClick.Add(token, [this] { OnClickToStore(); });
  l.chooseTableBtn->onClick.Add(token, [this] { OnClickChooseTable(); });
}

void Buyin::Start() {
  if (Released()) return;
  // A menu given earlier through SetMenu wins; the tag search is only the fallback. If it finds
  // nothing, the choose-table button just logs an error.
  if (!menu_) {
    ui::Node* tagged = GetRuntime().FindWithTag("Menu");
    if (Menu* found = tagged ? tagged->GetComponent<Menu>() : nullptr) SetMenu(*found);
  }
  BuyinValue = TableMin;
  layout.textBuyinValue->text = Money(TableMin);
  ApplyGameLook();
  AssignTexts();
}

void Buyin::OnDestroy() { DeleteReference(); }

void Buyin::SetMenu(Menu& menu) {
  menu_ = &menu;
  // The token is kept beside the pointer so that OnClickChooseTable can tell whether the menu
  // still exists.
  menuLife_ = menu.LifeToken();
}

void Buyin::ApplyGameLook() {
  const std::string code = platform::Services::Prefs().GetString(foundation::SettingKeys::GameCode);
  const GameColour* colour = nullptr;
  for (const GameColour& c : kChooseTableColours)
    if (code == c.code) colour = &c;
  // An unlisted game code keeps the default pictures that Build chose.
  if (!colour) return;
  // Only pictures with words in them get a language suffix: for "TPK" in Indonesian the title is
  // "buyin_title_TPK_ID", while the panel is plain "buyin_panel_TPK". Any other language uses
  // "_EN".
  const std::string lang = foundation::SettingKeys::LanguageCode() == "ID_id" ? "_ID" : "_EN";
  const Layout& l = layout;
  l.buyinPanel->SetSprite("buyin_panel_" + code);
  l.chipBackground->SetSprite("buyin_chip_" + code);
  l.notEnoughChipPanel->SetSprite("buyin_not_enough_" + code);
  l.title->SetSprite("buyin_title_" + code + lang);
  l.buyinBtn->GetNode().Get<ui::Image>()->SetSprite("buyin_button_" + code + lang);
  l.notEnoughChipTitle->SetSprite("buyin_not_enough_title_" + code + lang);
  if (Text* label = ui::Caption(l.chooseTableBtn))
    label->color = {colour->r / 255.0f, colour->g / 255.0f, colour->b / 255.0f, 1};
}

void Buyin::AssignTexts() {
  const Layout& l = layout;
  // One text serves both panels, which each show the player's chips.
  const std::string yourChip = StringShortcut::GetText("L_YOUR_CHIP", "Your Chip", kAsIs);
  l.textYourChip->text = yourChip;
  l.textNotEnoughYourChip->text = yourChip;
  if (Text* t = l.autoBuyToggle->GetNode().Find("Background/Label")->Get<Text>())
    t->text = StringShortcut::GetText("L_OTOMATIC_BUY", "If not enough chip, automatically buy more",
                                      StringShortcut::kSentence);
  l.textNotEnoughChip->text = StringShortcut::GetText(
      "L_NOT_ENOUGH_CHIP_BUY_IN",
      "You do not have enough chip to play in this room. Please choose another room or buy more chip",
      StringShortcut::kSentence);
  ui::Caption(l.chooseTableBtn)->text = StringShortcut::GetText("L_CHOOSE_TABLE", "Choose Table", kAsIs);
  ui::Caption(l.toStoreBtn)->text = StringShortcut::GetText("L_BUY_CHIP", "Buy Chip", kAsIs);
}

// --- operations for the game

void Buyin::SetTableChip(const Decimal& min, const Decimal& max, int incremental) {
  if (Released()) return;
  Log::Game("Buyin", "SetTableChip");
  Log::Game("Buyin", "min: " + min.ToString() + " max: " + max.ToString());
  const Layout& l = layout;
  try {
    // The exact amounts are kept as Decimal for limits and comparisons; the slider only gets float
    // versions of them.
    TableMin = min;
    TableMax = max;
    l.slider->minValue = min.ToFloat();
    l.textMin->text = Money(min);
    l.slider->maxValue = max.ToFloat();
    l.textMax->text = Money(max);
    const auto step = BuyinLimits::Increment(min, max, incremental);
    // Without a step the method stops here, and Incremental, MaxLimit and the chosen amount stay
    // as they were.
    if (!step) {
      Log::Error("Buyin", "SetTableChip: " + std::to_string(incremental) + " steps");
      return;
    }
    Incremental = *step;
    // Has to come before MoveSlider, because OnValueChange passes MaxLimit to BuyinLimits::Choose.
    SetMaxLimit();
    // A new range always starts from its minimum; an earlier choice isn't carried over.
    MoveSlider(l.slider->minValue);
  } catch (const std::exception& e) {
    // A range too wide for the money type.
    Log::Error("Buyin", std::string("SetTableChip: ") + e.what());
  }
}

// The argument is ignored: limit and labels come from GlobalVariable::playerChip, so the caller
// must update that first. The chosen amount isn't refitted here but at the next slider change or
// the next OnClickBuyinPanel.
void Buyin::SetPlayerChip(const Decimal& /*value*/) {
  if (Released()) return;
  Log::Game("Buyin", "SetPlayerChip");
  SetMaxLimit();
  const std::string chips = Money(GlobalVariable::playerChip);
  layout.textPlayerChip->text = chips;
  layout.textNotEnoughPlayerChip->text = chips;
}

void Buyin::SetMaxLimit() {
  // Depends on both the table's maximum and the player's chips, so SetTableChip and SetPlayerChip
  // each recompute it.
  MaxLimit = BuyinLimits::MaxLimit(TableMax, GlobalVariable::playerChip);
  Log::Game("Buyin", "max limit " + MaxLimit.ToString());
  Log::Game("Buyin", "Player Chip: " + GlobalVariable::playerChip.ToString() + " | Table Min: " + TableMin.ToString());
}

void Buyin::OnClickBuyinPanel(bool active) {
  if (Released()) return;
  const Layout& l = layout;
  // Fits the amount to the current limit before the panel is shown, since the player's chips may
  // have changed since the slider last moved.
  OnValueChange(l.slider->Value());
  l.buyinCanvas->SetActive(active);
  // Having exactly the minimum is enough: at a minimum of 200, a player with 200 chips gets the
  // buy-in panel and one with 199 gets the other.
  const bool enough = GlobalVariable::playerChip >= TableMin;
  l.buyinPanel->GetNode().SetActive(enough);
  l.notEnoughChipPanel->GetNode().SetActive(!enough);
}

bool Buyin::GetAutoBuyin() const { return !Released() && layout.autoBuyToggle->IsOn(); }

void Buyin::DeleteReference() {
  // Makes a second call harmless, for instance when the game has released the dialog before
  // OnDestroy runs.
  if (Released()) return;
  // Listeners are removed while the layout still points to the widgets; clearing it first would
  // leave no slider to reach.
  ui::RemoveClickListeners(GetNode());
  layout.slider->onValueChanged.RemoveAll();
  layout = {};
  menu_ = nullptr;
  menuLife_.reset();
}

void Buyin::OnValueChange(float value) {
  if (Released()) return;
  Log::Game("Buyin", "OnValueChange " + BuyinLimits::FromFloat(value).ToString());
  const BuyinLimits::Pick pick = BuyinLimits::Choose(value, TableMin, MaxLimit);
  // When Choose returns a slider position, it is set without notifying, or this handler would call
  // itself again.
  if (pick.slider) layout.slider->SetValueWithoutNotify(*pick.slider);
  BuyinValue = pick.value;
  Log::Game("Buyin", "BuyinValue " + BuyinValue.ToString());
  layout.textBuyinValue->text = Money(BuyinValue);
}

void Buyin::MoveSlider(float value) {
  // Setting the value silently and then calling the handler runs it exactly once, even if the
  // slider didn't move. The value is read back so that the handler works with what the slider
  // really holds.
  layout.slider->SetValueWithoutNotify(value);
  OnValueChange(layout.slider->Value());
}

// --- buttons

void Buyin::OnClickMinus() {
  // The range isn't checked here: with a step of 50, a slider at 300 is asked for 250, and Choose
  // has the last word on the amount.
  if (!Released()) MoveSlider(layout.slider->Value() - Incremental);
}

void Buyin::OnClickPlus() {
  if (!Released()) MoveSlider(layout.slider->Value() + Incremental);
}

void Buyin::OnClickBuyin() {
  if (Released()) return;
  // The hook runs while BuyinValue still holds the player's choice; the slider returns to the
  // minimum only afterwards.
  CallHook(BuyinFunction, "Buyin.BuyinFunction");
  // Checked again because the hook runs game code that may have released the dialog.
  if (!Released()) MoveSlider(layout.slider->minValue);
}

void Buyin::OnClickToStore() {
  // The flag and the shop entry are stored before the hook runs, so that whatever it opens can
  // already read them.
  GlobalVariable::goToShop = true;
  platform::Services::Prefs().SetString(foundation::SettingKeys::shop_open, "item_gold");
  CallHook(ExitToStoreFunction, "Buyin.ExitToStoreFunction");
}

void Buyin::OnClickChooseTable() {
  // The token is tested before the pointer is used, as the menu can be destroyed before this
  // dialog.
  if (menu_ && !menuLife_.expired()) menu_->OnClickChooseTable();
  else Log::Error("Buyin", "no side menu in the scene; choose table does nothing");
}

}  // namespace table_common
