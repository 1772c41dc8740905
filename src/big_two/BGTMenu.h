#pragma once
#include "big_two/BGTComponent.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableComponents.h"

namespace big_two {

class BGTUIBottom;

// The side menu's actions at the Big Two table: stand, new table and exit
// become the table's requests, and the flags that decide where a confirmed
// exit leads are kept here. The switches take effect on the action bar and
// the sounds.
class BGTMenu : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTMenu";
  BGTMenu() : BGTComponent(kObjectName) {}

  // The six side-menu slots.
  void AddHooks(table_common::TableComponents::Hooks& hooks);
  void CallStart() override;
  void DeleteReference() override;

  void Stand();
  void CancelStand();
  void Table();
  void Exit();
  void CancelLeave();
  void InSettingFunction();
  // Auto, Chat and Clear in a row with the Auto button only while the
  // stored "auto_play" is on.
  void FeatureAutoPlay();
  void FeatureAudio();

 private:
  BGTUIBottom* ScriptUIBottom = nullptr;
  table_common::Menu* ScriptMenu = nullptr;
};

}  // namespace big_two
