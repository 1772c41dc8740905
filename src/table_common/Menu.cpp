/*
 * Builds the side menu of a table and turns presses on it into looks, stored settings and calls to
 * the game's hooks. Awake creates the widgets, connects the buttons and reads the stored switches;
 * Start then picks the sprites, begins the step that restores the switches and fills in the texts.
 * Stand, New Table and Exit go through Apply, which carries out the steps MenuActions::Next
 * returns, while Card and Setting only swap tabs inside the panel. A switch flip is stored and
 * reported at once, and Update slides its thumb over the following frames. Once DeleteReference
 * has emptied the layout, Released() is true and the entry points and running steps do nothing
 * more with the widgets.
 */
#include "table_common/Menu.h"

#include <utility>

#include "foundation/GameCodes.h"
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
#include "platform/ui/Text.h"
#include "table_common/Hook.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::StringShortcut;
using platform::Log;

namespace {

// The text type of the entry captions. One key can be fetched in two ways: L_SETTING uses this
// type for the entry and kSentence for the title of the setting panel.
constexpr int kMenuAsIs = -1;
constexpr int kSentence = StringShortcut::kSentence;
constexpr int kUpper = StringShortcut::kUpper;
constexpr const char* kSwitchOn = "switch_on";
constexpr const char* kSwitchOff = "switch_off";

// One row of fixed text: the node that shows it, the lookup key, the fallback wording and the text
// type. Build creates a node under this name and AssignTexts finds the help rows by the same name,
// so both must work from the same table.
struct Label {
  const char* node;
  const char* key;
  const char* fallback;
  int type;
};

// The switches' titles, in the order of `setting`.
constexpr Label kSwitchTitles[Menu::kSwitchCount] = {
    {"title", "L_SOUND_FX", "Sound FX", kSentence},     {"title", "L_MUSIC", "Music", kSentence},
    {"title", "L_VIBRATION", "Vibration", kSentence},   {"title", "L_CHAT_SOUND", "Chat Sound", kSentence},
    {"title", "L_AUTO_PLAY", "Auto Play", kSentence},
};

// The QiuQiu help: each special card's name and what makes it.
constexpr Label kQiuQiuCards[] = {
    {"sixDevilName", "L_SIX_DEVIL", "Six Devil", kUpper},
    {"sixDevilDescription", "L_SIX_DEVIL_DESCRIPTION",
     "All card has the total value of six. The  most  valuable special card.", kSentence},
    {"twinCardName", "L_TWIN_CARD", "TWIN CARD", kUpper},
    {"twinCardDescription", "L_TWIN_CARD_DESCRIPTION", "The top value of the card has the same value as the bottom.",
     kSentence},
    {"smallCardName", "L_SMALL_CARD", "SMALL CARD", kUpper},
    {"smallCardDescription", "L_SMALL_CARD_DESCRIPTION", "Total value of all of the cards equals to nine or less.",
     kSentence},
    {"bigCardName", "L_BIG_CARD", "BIG CARD", kUpper},
    {"bigCardDescription", "L_BIG_CARD_DESCRIPTION", "Total value of all of the cards equals to 39 or more.",
     kSentence},
    {"doubleCardName", "L_DOUBLE_CARD", "DOUBLE", kUpper},
    {"doubleCardDescription", "L_DOUBLE_CARD_DESCRIPTION",
     "Total value of the right cards and left cards equals to 9.", kSentence},
    {"normalCardName", "L_NORMAL_CARD", "NORMAL CARD", kUpper},
    {"normalCardDescription", "L_NORMAL_CARD_DESCRIPTION", "Not a special card.", kSentence},
};

// The Susun help: how a win is paid.
constexpr Label kSusunPayments[] = {
    {"singleDescription", "L_SINGLE_X1_DESCRIPTION",
     "Single: If the card Dead-End, then the payment calculation is only one fold", kSentence},
    {"doubleDescription", "L_DOUBLE_X2_DESCRIPTION",
     "Double: The winner who has an regular card and can connect to the side of the head or tail, will get paid two "
     "times",
     kSentence},
    {"tripleDescription", "L_TRIPLE_X3_DESCRIPTION",
     "Triple: Winners who have a balak card and can connect to the side of the head or tail, will get paid three "
     "times",
     kSentence},
    {"quartetDescription", "L_QUARTET_X4_DESCRIPTION",
     "Quartet: Players who have a regular card and can connect on both sides of the card, will get paid four times",
     kSentence},
    {"quintetDescription", "L_QUINTET_X5_DESCRIPTION",
     "Quintet: Players who have a balak card and can connect on both sides of the card, will get paid five times",
     kSentence},
};

std::string TextOf(const Label& l) { return StringShortcut::GetText(l.key, l.fallback, l.type); }

// A button that has no caption is left as it is.
void SetCaption(ui::Button* b, const std::string& text) {
  if (ui::Text* t = ui::Caption(b)) t->text = text;
}

// Read from the stored settings at each call and not kept, so ApplyGameLook and a press on Card
// each go by the code stored at that moment.
std::string StoredGameCode() {
  return platform::Services::Prefs().GetString(foundation::SettingKeys::GameCode);
}

}  // namespace

Menu& Menu::Create(platform::Scene& scene) {
  ui::Node& node = scene.AddObject(kObjectName);
  node.SetTag(kTag);
  return node.AddComponent<Menu>();
}

// Build has to come first, because Bind dereferences the buttons it creates. The stored values
// only go into `setting` here; the switches still look off until CheckLobbySetting presses them.
void Menu::Awake() {
  Build();
  Bind();
  platform::Settings& prefs = platform::Services::Prefs();
  for (int i = 0; i < kSwitchCount; ++i) setting[i] = static_cast<int>(prefs.GetInt(kSettingKeys[i]));
  Log::Game("Menu", "playerpref fx " + std::to_string(setting[0]));
}

// Creates the widgets under the menu's node and records them in `layout`. From the moment
// menuPanel_ is set, Released() is false. The layout pass comes last, when every child it may
// place exists.
void Menu::Build() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.menuBtn_ = &ui::AddButton(root, "menuBtn_", "menu_button");
  l.menuPanel_ = &root.AddChild("menuPanel_");
  l.menuPanel_->SetActive(false);
  // A clear backdrop over the whole table: a tap beside the open panel
  // closes it, and the table stays in sight under it.
  l.menuPanelBackground_ = &ui::AddButton(*l.menuPanel_, "background");
  l.menuPanelBackground_->GetNode().Get<ui::Image>()->color.a = 0;
  l.panelPicture_ = &ui::AddImage(*l.menuPanel_, "panel", "menu_panel");
  ui::Node& panel = l.panelPicture_->GetNode();

  // Each entry's words stand centred in it, as every caption button shows them.
  const auto entry = [&panel](const char* name) -> Button& {
    Button& b = ui::AddCaptionButton(panel, name, "text");
    ui::Caption(&b)->align = ui::TextAlign::Center;
    return b;
  };
  // Makes an entry and its hidden twin and writes both into the layout fields passed by reference.
  // For Stand, New Table and Exit, the twin being active is what marks the action as armed.
  const auto pair = [&entry](const char* name, const char* twin, Button*& plain, Button*& pressed) {
    plain = &entry(name);
    pressed = &entry(twin);
    pressed->GetNode().SetActive(false);
  };
  pair("standBtn_", "standBtnPressed_", l.standBtn_, l.standBtnPressed_);
  pair("newTableBtn_", "newTableBtnPressed_", l.newTableBtn_, l.newTableBtnPressed_);
  pair("exitBtn_", "exitBtnPressed_", l.exitBtn_, l.exitBtnPressed_);
  pair("cardBtn_", "cardBtnPressed_", l.cardBtn_, l.cardBtnPressed_);
  pair("settingBtn_", "settingBtnPressed_", l.settingBtn_, l.settingBtnPressed_);

  // One hidden help panel for each game code, stored at the code's own index so that GameIndex
  // finds it later. The title is added before any other child, which is how AssignTexts can reach
  // it as child 0.
  for (size_t g = 0; g < foundation::kGameCodes.size(); ++g) {
    ui::Node& help = panel.AddChild("cardModel" + std::string(foundation::kGameCodes[g]));
    help.SetActive(false);
    ui::AddText(help, "title");
    l.cardPanels_[g] = &help;
  }
  // Both codes must be present in kGameCodes, since the result of GameIndex is used directly as an
  // array index here and again in AssignTexts.
  for (const Label& c : kQiuQiuCards) ui::AddText(*l.cardPanels_[foundation::GameIndex("DMQ")], c.node);
  for (const Label& c : kSusunPayments) ui::AddText(*l.cardPanels_[foundation::GameIndex("DMS")], c.node);

  // The panel and its picture are the same node, so hiding settingPanel_ hides the picture along
  // with everything added beneath it.
  l.settingPicture_ = &ui::AddImage(panel, "settingPanel_", "menu_setting");
  l.settingPanel_ = &l.settingPicture_->GetNode();
  l.settingPanel_->SetActive(false);
  l.settingTitle_ = &ui::AddText(*l.settingPanel_, "title");
  l.versionCaptionText_ = &ui::AddText(*l.settingPanel_, "versionCaptionText_");
  l.versionValueText_ = &ui::AddText(*l.settingPanel_, "versionValueText_");
  for (int i = 0; i < kSwitchCount; ++i) {
    ui::Node& n = l.settingPanel_->AddChild("switch" + std::to_string(i));
    Switch& s = l.switches_[i];
    s.title = &ui::AddText(n, kSwitchTitles[i].node);
    s.background = &ui::AddButton(n, "background", "switch_background");
    s.thumb = &ui::AddButton(n, "thumb", kSwitchOff);
    s.thumbImage = s.thumb->GetNode().Get<ui::Image>();
    // The thumb starts where the off slide ends, matching the off sprite, so a switch stored as
    // off needs no restoring.
    s.thumb->GetNode().rect.position = thumbOffPosition;
    s.onLabel = &ui::AddText(n, "textOn", "ON").GetNode();
    s.offLabel = &ui::AddText(n, "textOff", "OFF").GetNode();
    // Every switch looks off until the restoring step turns it on.
    s.onLabel->SetActive(false);
  }
  // The second toggle lies over the open panel where the first one was,
  // which the panel covers.
  l.menuBtn2_ = &ui::AddButton(*l.menuPanel_, "menuBtn2_", "menu_button");
  ApplyMenuLayout(root);
}

void Menu::Bind() {
  const auto token = LifeToken();
  const Layout& l = layout;
  for (Button* b : {l.menuBtn_, l.menuBtn2_, l.menuPanelBackground_})
    b->onClick.Add(token, [this] { OnMenuButtonClick(); });
  // These names are the ones OnButtonClick and OnButtonPressedClick compare against. A misspelt
  // one would not arm anything: on a plain button it would just close both tabs, and on a twin it
  // would do nothing.
  const std::pair<const char*, std::pair<Button*, Button*>> actions[] = {
      {"Stand", {l.standBtn_, l.standBtnPressed_}},     {"New Table", {l.newTableBtn_, l.newTableBtnPressed_}},
      {"Card", {l.cardBtn_, l.cardBtnPressed_}},        {"Setting", {l.settingBtn_, l.settingBtnPressed_}},
      {"Exit", {l.exitBtn_, l.exitBtnPressed_}},
  };
  for (const auto& [name, buttons] : actions) {
    const std::string n = name;
    buttons.first->onClick.Add(token, [this, n] { OnButtonClick(n); });
    buttons.second->onClick.Add(token, [this, n] { OnButtonPressedClick(n); });
  }
  // Track and thumb share one handler, so a tap on either flips the switch.
  for (int i = 0; i < kSwitchCount; ++i) {
    l.switches_[i].background->onClick.Add(token, [this, i] { OnSettingSliderClick(i); });
    l.switches_[i].thumb->onClick.Add(token, [this, i] { OnSettingSliderClick(i); });
  }
}

void Menu::Start() {
  if (Released()) return;
  ApplyGameLook();
  // This step begins with a wait of half a second, so AssignTexts below has run before the first
  // switch is pressed.
  StartStep(CheckLobbySetting());
  AssignTexts();
}

void Menu::OnDestroy() { DeleteReference(); }

// With an unknown game code the general sprites set by Build stay. With "DMQ" the panel, for
// example, gets "menu_panel_DMQ".
void Menu::ApplyGameLook() {
  const std::string code = StoredGameCode();
  if (foundation::GameIndex(code) < 0) return;
  layout.menuBtn_->GetNode().Get<ui::Image>()->SetSprite("menu_button_" + code);
  layout.panelPicture_->SetSprite("menu_panel_" + code);
  layout.settingPicture_->SetSprite("menu_setting_" + code);
}

void Menu::AssignTexts() {
  const Layout& l = layout;
  SetCaption(l.exitBtn_, StringShortcut::GetText("L_EXIT_LOBBY", "Exit to Lobby", kMenuAsIs));
  SetCaption(l.exitBtnPressed_, StringShortcut::GetText("L_CANCEL_EXIT", "Cancel Exit", kMenuAsIs));
  SetCaption(l.standBtn_, StringShortcut::GetText("L_STAND", "Stand", kMenuAsIs));
  SetCaption(l.standBtnPressed_, StringShortcut::GetText("L_CANCEL_STAND", "Cancel Stand", kMenuAsIs));
  SetCaption(l.newTableBtn_, StringShortcut::GetText("L_CHOOSE_NEW_TABLE", "Choose New Table", kMenuAsIs));
  SetCaption(l.newTableBtnPressed_, StringShortcut::GetText("L_CANCEL_TABLE", "Cancel Choose Table", kMenuAsIs));
  const std::string cardModel = StringShortcut::GetText("L_CARD_MODEL", "Card Model", kMenuAsIs);
  SetCaption(l.cardBtn_, cardModel);
  SetCaption(l.cardBtnPressed_, cardModel);
  for (Node* help : l.cardPanels_) ui::ChildText(help, 0)->text = cardModel;
  const std::string settingCaption = StringShortcut::GetText("L_SETTING", "Setting", kMenuAsIs);
  SetCaption(l.settingBtn_, settingCaption);
  SetCaption(l.settingBtnPressed_, settingCaption);
  l.settingTitle_->text = StringShortcut::GetText("L_SETTING", "Setting", kSentence);
  l.versionCaptionText_->text = StringShortcut::GetText("L_VERSION", "Version", kSentence);
  for (int i = 0; i < kSwitchCount; ++i) l.switches_[i].title->text = TextOf(kSwitchTitles[i]);
  // Looks each row's node up by name and dereferences the result unchecked, so every row needs the
  // child that Build made for it. The help of both games is filled, whichever one is being played.
  const auto fill = [](Node* help, const auto& labels) {
    for (const Label& c : labels) help->FindChild(c.node)->Get<Text>()->text = TextOf(c);
  };
  fill(l.cardPanels_[foundation::GameIndex("DMQ")], kQiuQiuCards);
  fill(l.cardPanels_[foundation::GameIndex("DMS")], kSusunPayments);
}

// --- operations for the game

void Menu::SetVersion(const std::string& version) {
  if (!Released()) layout.versionValueText_->text = version;
}

// Hides the panel only. The twins keep their own active flags, so an armed action stays armed
// while the panel is closed.
void Menu::CloseMenu() {
  if (!Released()) layout.menuPanel_->SetActive(false);
}

// No separate flag records an armed action: the twin's own active state is the record, so whatever
// shows or hides a twin also changes these answers. After release all three give false.
bool Menu::GetAutoStand() const { return !Released() && layout.standBtnPressed_->GetNode().ActiveSelf(); }
bool Menu::GetAutoTable() const { return !Released() && layout.newTableBtnPressed_->GetNode().ActiveSelf(); }
bool Menu::GetAutoExit() const { return !Released() && layout.exitBtnPressed_->GetNode().ActiveSelf(); }

// Drops an armed stand in look only: it bypasses Apply, so CancelStandFunction is not called. The
// plain button comes back disabled and half transparent, and isStanding_ keeps the end of an
// action lock from enabling it again.
void Menu::Standing() {
  if (Released()) return;
  isStanding_ = true;
  ui::SetShown(layout.standBtnPressed_, false);
  ui::SetShown(layout.standBtn_, true);
  layout.standBtn_->interactable = false;
  if (Text* t = ui::Caption(layout.standBtn_)) t->color.a = 0.5f;
}

void Menu::Sitting() {
  if (Released()) return;
  isStanding_ = false;
  layout.standBtn_->interactable = true;
  if (Text* t = ui::Caption(layout.standBtn_)) t->color.a = 1;
}

void Menu::OnClickStore() { Apply(MenuActions::Press::Exit); }
void Menu::OnClickChooseTable() { Apply(MenuActions::Press::NewTable); }
void Menu::OnClickAutoJoin() { Apply(MenuActions::Press::AutoJoin); }

// Listeners are removed while the nodes can still be reached; emptying the layout then makes
// Released() true. A second call, such as the one from OnDestroy after the table has already
// released the menu, returns at once.
void Menu::DeleteReference() {
  if (Released()) return;
  ui::RemoveClickListeners(GetNode());
  layout = {};
}

// --- buttons

void Menu::OnButtonClick(const std::string& name) {
  if (Released()) return;
  const Layout& l = layout;
  if (name == "Stand") return Apply(MenuActions::Press::Stand);
  if (name == "New Table") return Apply(MenuActions::Press::NewTable);
  if (name == "Exit") return Apply(MenuActions::Press::Exit);
  // The setting tab is closed first, so the two tabs are not open together. Unlike the armed
  // actions, cardBtn_ stays active beneath its twin. With an unknown game code the twin lights up
  // but no help panel appears.
  if (name == "Card") {
    ui::SetShown(l.settingBtnPressed_, false);
    l.settingPanel_->SetActive(false);
    ui::SetShown(l.cardBtnPressed_, true);
    if (const int g = foundation::GameIndex(StoredGameCode()); g >= 0) l.cardPanels_[g]->SetActive(true);
    return;
  }
  if (name == "Setting") {
    ui::SetShown(l.cardBtnPressed_, false);
    // Hiding every help panel avoids depending on the stored game code, which may differ from the
    // one that opened the tab.
    for (Node* help : l.cardPanels_) help->SetActive(false);
    ui::SetShown(l.settingBtnPressed_, true);
    l.settingPanel_->SetActive(true);
    return;
  }
  // A name no branch above has matched ends up here and closes both tabs. OnMenuButtonClick relies
  // on this to reset the panel.
  ui::SetShown(l.cardBtnPressed_, false);
  ui::SetShown(l.settingBtnPressed_, false);
  for (Node* help : l.cardPanels_) help->SetActive(false);
  l.settingPanel_->SetActive(false);
}

// The twins undo what the plain buttons did: three cancel through Apply, and the Card and Setting
// twins close just their own tab. An unknown name changes nothing.
void Menu::OnButtonPressedClick(const std::string& name) {
  if (Released()) return;
  const Layout& l = layout;
  if (name == "Stand") return Apply(MenuActions::Press::CancelStand);
  if (name == "New Table") return Apply(MenuActions::Press::CancelNewTable);
  if (name == "Exit") return Apply(MenuActions::Press::CancelExit);
  if (name == "Card") {
    ui::SetShown(l.cardBtnPressed_, false);
    for (Node* help : l.cardPanels_) help->SetActive(false);
  } else if (name == "Setting") {
    ui::SetShown(l.settingBtnPressed_, false);
    l.settingPanel_->SetActive(false);
  }
}

void Menu::OnMenuButtonClick() {
  if (Released()) return;
  // Closing the tabs before the toggle makes the panel open with neither tab showing. Armed twins
  // are not touched.
  OnButtonClick("");
  layout.menuPanel_->SetActive(!layout.menuPanel_->ActiveSelf());
}

// --- armed actions

void Menu::Apply(MenuActions::Press press) {
  if (Released()) return;
  const Layout& l = layout;
  // Two readings of the same twins: `shown` takes their own flags, whereas `visible` also needs
  // every parent active. With stand armed and the panel closed, shown.stand is true and
  // visible.stand is false.
  const MenuActions::Look shown{.stand = l.standBtnPressed_->GetNode().ActiveSelf(),
                                .newTable = l.newTableBtnPressed_->GetNode().ActiveSelf(),
                                .exit = l.exitBtnPressed_->GetNode().ActiveSelf()};
  const MenuActions::Look visible{.stand = l.standBtnPressed_->GetNode().ActiveInHierarchy(),
                                  .newTable = l.newTableBtnPressed_->GetNode().ActiveInHierarchy(),
                                  .exit = l.exitBtnPressed_->GetNode().ActiveInHierarchy()};
  // False during an action lock as well, because the lock switches the plain button's interactable
  // off.
  const bool standAccepts = l.standBtn_->interactable && !isStanding_;
  // The steps are worked out once, from the look before the press; what a callback changes during
  // the loop does not alter the steps that follow.
  for (const MenuActions::Step& step : MenuActions::Next(shown, visible, standAccepts, press)) {
    // A callback may have let the table release the menu.
    if (Released()) return;
    // The look and the auto-join flag change before the callback runs, so a callback that asks
    // GetAutoStand or its siblings gets the new state. The callback may release the menu, which is
    // why CloseMenu and DelayReenableButton check for that themselves.
    ShowLook(step.look);
    if (step.clearAutoJoin) foundation::GlobalVariable::isAutoJoin = false;
    if (step.callback) Run(*step.callback);
    if (step.closePanel) CloseMenu();
    if (step.lock) DelayReenableButton();
  }
}

// Sets all three pairs every time, so exactly one button of each pair is active afterwards,
// whatever was shown before.
void Menu::ShowLook(const MenuActions::Look& look) {
  const Layout& l = layout;
  ui::SetShown(l.standBtnPressed_, look.stand);
  ui::SetShown(l.standBtn_, !look.stand);
  ui::SetShown(l.newTableBtnPressed_, look.newTable);
  ui::SetShown(l.newTableBtn_, !look.newTable);
  ui::SetShown(l.exitBtnPressed_, look.exit);
  ui::SetShown(l.exitBtn_, !look.exit);
}

void Menu::Run(MenuActions::Callback callback) {
  using C = MenuActions::Callback;
  switch (callback) {
    case C::Stand: return CallHook(StandFunction, "Menu.StandFunction");
    case C::NewTable: return CallHook(NewTableFunction, "Menu.NewTableFunction");
    case C::Exit: return CallHook(ExitFunction, "Menu.ExitFunction");
    case C::CancelStand: return CallHook(CancelStandFunction, "Menu.CancelStandFunction");
    case C::CancelExit: return CallHook(CancelExitFunction, "Menu.CancelExitFunction");
  }
}

void Menu::DelayReenableButton() {
  if (!Released()) StartStep(ActionLock());
}

// Covers the action entries and their twins; the tabs, the switches and the menu toggles stay
// usable. The plain Stand button is enabled only if the player is not standing, so the end of a
// lock cannot undo Standing.
void Menu::SetActionsInteractable(bool on) {
  const Layout& l = layout;
  l.standBtn_->interactable = on && !isStanding_;
  for (Button* b : {l.standBtnPressed_, l.exitBtn_, l.exitBtnPressed_, l.newTableBtn_, l.newTableBtnPressed_})
    b->interactable = on;
}

// Locks overlap: the end of each one re-enables.
platform::Step Menu::ActionLock() {
  SetActionsInteractable(false);
  // With locks started at 0 s and 0.6 s, the first one enables the controls at 1.0 s although the
  // second runs until 1.6 s. The table may release the menu during the wait, hence the check
  // before the buttons are touched.
  co_await platform::WaitSeconds(kActionLockSeconds);
  if (!Released()) SetActionsInteractable(true);
}

// --- switches

void Menu::OnSettingSliderClick(int i) {
  if (Released()) return;
  if (i < 0 || i >= kSwitchCount) {
    Log::Error("Menu", "no switch " + std::to_string(i));
    return;
  }
  // One lock serves all five switches: for 0.2 s after a flip, a press on any of them is dropped.
  if (isOnDelay_) return;
  StartStep(SwitchLock());
  // Only 0 counts as off, so any other stored value is flipped to off.
  const bool on = setting[i] == 0;
  ShowSwitch(i, on);
  // Each direction has one flag and one index, read by Update. A new flip in the same direction
  // replaces the index, and the earlier thumb stops being moved.
  if (on) {
    settingClicked = true;
    settingIndex = i;
  } else {
    settingClickedReversed = true;
    settingIndexReversed = i;
  }
  // Both the stored setting and `setting` hold the new value before the hook runs, so the game can
  // read either one inside it.
  platform::Services::Prefs().SetInt(kSettingKeys[i], on ? 1 : 0);
  setting[i] = on ? 1 : 0;
  CallHook(InSettingFunction, "Menu.InSettingFunction");
}

// Changes the sprite and the labels at once; the thumb's position is left to Update.
void Menu::ShowSwitch(int i, bool on) {
  const Switch& s = layout.switches_[i];
  s.thumbImage->SetSprite(on ? kSwitchOn : kSwitchOff);
  s.onLabel->SetActive(on);
  s.offLabel->SetActive(!on);
}

// Touches no widget, so it needs no release check after the wait.
platform::Step Menu::SwitchLock() {
  isOnDelay_ = true;
  co_await platform::WaitSeconds(kSwitchLockSeconds);
  isOnDelay_ = false;
}

void Menu::Update() {
  if (Released()) return;
  // Takes the flag by reference in order to clear it on arrival. Turning on covers 74 units, from
  // x = 37 to -37: nine frames of 8 reach -35, the tenth lands on -37, and the eleventh finds the
  // distance zero and ends the slide.
  const auto slide = [this](bool& active, int index, ui::Vec2 target) {
    ui::Vec2& pos = layout.switches_[index].thumb->GetNode().rect.position;
    if (ui::Distance(pos, target) < 0.0001f) active = false;
    else pos = ui::MoveTowards(pos, target, kThumbStep);
  };
  // One thumb moves per frame, and a slide to on goes first; a slide to off waits until that one
  // has ended.
  if (settingClicked) slide(settingClicked, settingIndex, thumbOnPosition);
  else if (settingClickedReversed) slide(settingClickedReversed, settingIndexReversed, thumbOffPosition);
}

// Turns on, one after the other, the switches whose stored value is 1. A
// restoring press waits out a switch lock (a player's flip) rather than being
// ignored by it, so every switch ends up showing what is stored.
platform::Step Menu::CheckLobbySetting() {
  co_await platform::WaitSeconds(kRestoreDelaySeconds);
  for (int i = 0; i < kSwitchCount; ++i) {
    if (Released()) co_return;
    // Only a stored 1 is restored; a switch with any other value keeps the off look from Build.
    if (setting[i] != 1) continue;
    if (isOnDelay_) co_await platform::WaitUntil([this] { return !isOnDelay_; });
    // Checked again because, during the wait, the table may have released the menu or the player
    // may have turned this very switch off.
    if (Released() || setting[i] != 1) continue;
    // The press flips whatever it finds, so the value is put back to 0 to make it flip to 1. Left
    // at 1, the press would turn the switch off and store 0.
    setting[i] = 0;
    // Acts as a full press: it stores 1 again and calls InSettingFunction. The loop below then
    // waits for the slide to end, since settingIndex holds a single switch and moving on early
    // would leave this thumb halfway.
    OnSettingSliderClick(i);
    while (settingClicked && !Released()) co_await platform::WaitSeconds(0.1);
  }
}

}  // namespace table_common
