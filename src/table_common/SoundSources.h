#pragma once
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"

namespace table_common {

// The sound players of the game tables keep their short effects on a pool of
// sources that grows whenever all of them are busy and never shrinks.
// Plays `clip` on the first silent source of `pool`, adding a source to
// `owner` when all are busy; nothing for no clip. Returns the source used.
platform::ui::AudioSource* PlayOnPool(std::vector<platform::ui::AudioSource*>& pool, platform::ui::Node& owner,
                                      const std::string& clip, bool loop, float volume);
// The music plays only when asked and the table has music at all; otherwise
// it stops. A playing source is left as it is.
void ToggleMusic(platform::ui::AudioSource* music, bool play, bool tableHasMusic);

}  // namespace table_common
