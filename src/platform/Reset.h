#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

// When an entry runs in ResetAll(): the app's records first (they may hold
// sockets and other services), then the service locator, then the engine's
// own registries, and the log last so that it still captures what the
// others write on the way.
enum class ResetStage { Records, Services, Engine, Log };

// The process-wide state in one list. Every facility that keeps state for the
// whole process (a record of statics, a locator, a registry, a shared
// instance) registers how to return it to its start-up values with one line
// beside its definition:
//
//   [[maybe_unused]] const bool kGlobalVariableReset =
//       platform::ResetRegistry::Add("GlobalVariable", &GlobalVariable::Reset);
//
// (named after its file: a library's files compile together in batches).
// Main thread only.
class ResetRegistry {
 public:
  // Always true, so that it can initialise a namespace-scope constant.
  static bool Add(std::string name, std::function<void()> reset, ResetStage stage = ResetStage::Records);
  // The registered entries in the order ResetAll runs them.
  static std::vector<std::string> Names();
  // Runs the entries of one stage only (a test that keeps its services
  // between the cases of a table resets the records alone).
  static void Run(ResetStage stage);
};

// Returns the process to a fresh start: every registered entry, stage by
// stage, each stage in the order of registration. Meant for when no Runtime
// is alive (between tests, at the end of the app): a live one's components
// would go on over reset state.
void ResetAll();

}  // namespace platform
