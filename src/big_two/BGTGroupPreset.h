#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace big_two {

class BGTSystemGroup;

// One preset button: each press picks the next combination of its kind.
class BGTGroupPreset : public platform::Component {
 public:
  // A button "Preset-<kind>" under `list`, titled with the kind's title.
  static BGTGroupPreset& Create(platform::ui::Node& list, int combinationType, BGTSystemGroup& group);

  platform::ui::Text* Title = nullptr;
  int CombinationType = 0;
  BGTSystemGroup* ScriptGroup = nullptr;

  void OnClickPresetCombination();
  void OnDestroy() override { ScriptGroup = nullptr; }
};

}  // namespace big_two
