/*
 * Gives the table's components a common start and release, and a way to reach the other parts
 * without testing the controller.
 */
#include "big_two/BGTComponent.h"

#include "platform/Log.h"

namespace big_two {

void BGTComponent::CallStart() { platform::Log::Game(name_, "CallStart"); }

void BGTComponent::DeleteReference() {
  StopAllSteps();
  ScriptSystem = nullptr;
}

const BGTSystemSettings::Collaborators& BGTComponent::Peers() const {
  // Static, so the returned reference stays valid when there is no controller.
  static const BGTSystemSettings::Collaborators kNone;
  return ScriptSystem ? ScriptSystem->With() : kNone;
}

}  // namespace big_two
