/*
 * Checks the registry of reset callbacks and what a full reset does to the engine's global state.
 * Add files a named callback under a stage, and ResetAll runs them stage by stage: Records,
 * Services, Engine, Log. The first test reads the order through Ran(); the others call ResetAll
 * while objects are alive and look at what remains registered.
 */
#include "platform/Reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pollable.h"
#include "platform/Runtime.h"

namespace platform {
namespace {

std::vector<std::string>& Ran() {
  // Static, because nothing here removes the callbacks added below, and they may run in a later
  // test's ResetAll.
  static std::vector<std::string> ran;
  return ran;
}

TEST(ResetRegistryTest, EntriesRunStageByStageInTheOrderTheyWereAdded) {
  auto add = [](const std::string& name, ResetStage stage) {
    ResetRegistry::Add(
        name, [name] { Ran().push_back(name); }, stage);
  };
  add("test log", ResetStage::Log);
  add("test records 1", ResetStage::Records);
  add("test engine", ResetStage::Engine);
  add("test records 2", ResetStage::Records);
  add("test services", ResetStage::Services);
  Ran().clear();
  ResetAll();
  const std::vector<std::string> order = {"test records 1", "test records 2", "test services", "test engine",
                                          "test log"};
  EXPECT_EQ(Ran(), order);

  std::vector<std::string> names = ResetRegistry::Names();
  // Names() lists engine entries as well, so only those beginning with "test " are compared.
  std::erase_if(names, [](const std::string& n) { return n.rfind("test ", 0) != 0; });
  EXPECT_EQ(names, order);
  // The engine's own globals are on the list, the log after everything else.
  const auto all = ResetRegistry::Names();
  for (const char* own : {"Pollable registry", "Runtime::Current", "Text measurer"})
    EXPECT_NE(std::find(all.begin(), all.end(), own), all.end()) << own;
  EXPECT_EQ(std::find(all.begin(), all.end(), "Log") + 1, std::find(all.begin(), all.end(), "test log"));
}

TEST(ResetRegistryTest, AResetDuringAPollPassPollsEveryoneLeft) {
  struct Counter : Pollable {
    std::function<void()> onPoll;
    int polls = 0;
    void Poll() override {
      ++polls;
      if (onPoll) onPoll();
    }
  };
  auto gone = std::make_unique<Counter>();
  Counter first, last;
  gone.reset();  // an empty slot before the one that resets
  first.onPoll = [] { ResetAll(); };
  Pollable::PollAll();
  EXPECT_EQ(first.polls, 1);
  // A reset that closed up the empty slot in mid-pass could move last out of the loop's path; it
  // must still be polled exactly once.
  EXPECT_EQ(last.polls, 1);
  EXPECT_EQ(Pollable::Count(), 2u);
}

TEST(ResetRegistryTest, ARuntimeLeftAliveIsNoLongerCurrent) {
  Runtime rt;
  ASSERT_EQ(Runtime::Current(), &rt);
  ResetAll();
  EXPECT_EQ(Runtime::Current(), nullptr);
}

}  // namespace
}  // namespace platform
