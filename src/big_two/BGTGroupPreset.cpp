/*
 * Builds a captioned button for one combination kind and ties its click to the group panel: a
 * press hands the kind stored on the component to SelectCombination, unless OnDestroy has already
 * cleared the panel pointer.
 */
#include "big_two/BGTGroupPreset.h"

#include "big_two/BGTSystemGroup.h"
#include "big_two/CombinationCheck.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace big_two {

namespace ui = platform::ui;

BGTGroupPreset& BGTGroupPreset::Create(ui::Node& list, int combinationType, BGTSystemGroup& group) {
  ui::Button& button = ui::AddCaptionButton(list, "Preset-" + std::to_string(combinationType), "Title",
                                            "bgt_button_preset");
  auto& preset = button.GetNode().AddComponent<BGTGroupPreset>();
  preset.Title = ui::Caption(&button);
  preset.Title->text = CombinationTitle(combinationType);
  preset.Title->align = ui::TextAlign::Center;
  preset.CombinationType = combinationType;
  preset.ScriptGroup = &group;
  // The handler captures the component by reference, so it is registered under the component's
  // life token.
  button.onClick.Add(preset.LifeToken(), [&preset] { preset.OnClickPresetCombination(); });
  return preset;
}

void BGTGroupPreset::OnClickPresetCombination() {
  if (ScriptGroup) ScriptGroup->SelectCombination(CombinationType);
}

}  // namespace big_two
