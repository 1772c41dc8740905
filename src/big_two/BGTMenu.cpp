/*
 * Connects the side menu's slots to requests on the table and applies the stored switches to the
 * action bar and the sounds. AddHooks fills the slots, CallStart fetches the bar and the menu and
 * applies the settings once, and the settings slot applies them again whenever it is called.
 * Stand, Table and Exit set the shared flags before they make their request.
 */
#include "big_two/BGTMenu.h"

#include <exception>

#include "big_two/BGTAudioManager.h"
#include "big_two/BGTSystemSettings.h"
#include "big_two/BGTUIBottom.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Node.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Menu.h"
#include "table_common/TableComponents.h"

namespace big_two {

using foundation::GlobalVariable;
using platform::Log;

namespace {

// `node` straight after its sibling `anchor`.
void PlaceAfter(platform::ui::Node& node, const platform::ui::Node& anchor) {
  // The target index counts with the node already taken out. Moving node 1 behind anchor 4 shifts
  // the anchor to 3, so the target is 4; moving node 5 behind anchor 2 leaves the anchor in place,
  // so the target is 3.
  const int a = anchor.SiblingIndex();
  const int n = node.SiblingIndex();
  node.SetSiblingIndex(static_cast<size_t>(n < a ? a : a + 1));
}

}  // namespace

void BGTMenu::AddHooks(table_common::TableComponents::Hooks& hooks) {
  auto& m = hooks.menu;
  m.StandFunction = Guard([this] { Stand(); });
  m.CancelStandFunction = Guard([this] { CancelStand(); });
  m.NewTableFunction = Guard([this] { Table(); });
  m.ExitFunction = Guard([this] { Exit(); });
  m.CancelExitFunction = Guard([this] { CancelLeave(); });
  m.InSettingFunction = Guard([this] { InSettingFunction(); });
}

void BGTMenu::CallStart() {
  BGTComponent::CallStart();
  // The bar must be fetched before InSettingFunction runs, since FeatureAutoPlay returns at once
  // without it.
  ScriptUIBottom = Peers().ScriptUIBottom;
  ScriptMenu = Peers().ScriptMenu;
  InSettingFunction();
  if (ScriptMenu) ScriptMenu->Standing();
}

void BGTMenu::Stand() {
  if (!ScriptSystem) return;
  GlobalVariable::isAutoJoin = false;
  ScriptSystem->GoToShop = false;
  ScriptSystem->Standing();
}

void BGTMenu::CancelStand() {
  if (ScriptSystem) ScriptSystem->SocketEmit("get_cancel_stand", platform::OrderedJson::object());
}

// Makes the same request as Exit but clears GoToShop first, so an earlier wish to visit the shop
// does not carry over.
void BGTMenu::Table() {
  if (!ScriptSystem) return;
  GlobalVariable::isAutoJoin = false;
  ScriptSystem->GoToShop = false;
  ScriptSystem->Leaving();
}

// Keeps GoToShop: the road to the shop presses Exit itself.
void BGTMenu::Exit() {
  if (!ScriptSystem) return;
  GlobalVariable::isAutoJoin = false;
  ScriptSystem->Leaving();
}

void BGTMenu::CancelLeave() {
  if (!ScriptSystem) return;
  // The shop trip is dropped with the cancelled exit, so it cannot decide where a later one leads.
  ScriptSystem->GoToShop = false;
  ScriptSystem->SocketEmit("get_cancel_leave", platform::OrderedJson::object());
}

void BGTMenu::InSettingFunction() {
  // An exception skips the remaining settings but stays in here, so CallStart still reaches
  // Standing.
  try {
    FeatureAutoPlay();
    FeatureAudio();
    if (table_common::GameAssetLoad* gifts = Peers().ScriptGameAssetLoad) gifts->VolumeUpdate();
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("InSettingFunction: ") + error.what());
  }
}

void BGTMenu::FeatureAutoPlay() {
  BGTUIBottom* bar = ScriptUIBottom;
  if (!bar || !bar->UIButtonAuto || !bar->UIButtonChat || !bar->UIButtonClear) return;
  const bool on = platform::Services::Prefs().GetInt(foundation::SettingKeys::auto_play) != 0;
  if (on) {
    bar->OperateAuto(true);
  } else {
    // RequestAuto is called only when the bar is in auto at the moment the switch is found off;
    // OperateAuto(false) follows in both cases.
    if (bar->IsAuto) bar->RequestAuto(false);
    bar->OperateAuto(false);
  }
  // The bar is a row that places its shown buttons in order: Chat and Clear
  // follow the Auto button, so with it hidden Chat takes its place.
  PlaceAfter(bar->UIButtonChat->GetNode(), bar->UIButtonAuto->GetNode());
  // Chat has to be placed first, because Clear takes its position from it; the order becomes Auto,
  // Chat, Clear.
  PlaceAfter(bar->UIButtonClear->GetNode(), bar->UIButtonChat->GetNode());
}

void BGTMenu::FeatureAudio() {
  if (BGTAudioManager* audio = Peers().ScriptAudio) audio->VolumeUpdate(BGTAudioManager::kAll);
}

void BGTMenu::DeleteReference() {
  // The temporary set names only the menu, and it is built before the base class call at the end,
  // while Peers() is still in use.
  table_common::TableComponents{.menu = Peers().ScriptMenu}.ReleaseHooks();
  ScriptUIBottom = nullptr;
  ScriptMenu = nullptr;
  BGTComponent::DeleteReference();
}

}  // namespace big_two
