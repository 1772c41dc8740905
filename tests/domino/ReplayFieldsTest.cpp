// What both replay viewers read alike: the replay log server's address from
// its setting.
#include <gtest/gtest.h>

#include "domino/ReplayFields.h"

namespace domino::replay_fields {
namespace {

TEST(ReplayServerAddressTest, TheSettingTakesHttpsAndTheDefaultPortUnlessItNamesThem) {
  struct Case {
    const char* setting;
    const char* address;
  };
  for (const Case& c : {Case{"", "https://localhost:2053"}, Case{"logs.example", "https://logs.example:2053"},
                        Case{"http://127.0.0.1", "http://127.0.0.1:2053"}, Case{"127.0.0.1:8443", "https://127.0.0.1:8443"},
                        Case{"http://127.0.0.1:5000/", "http://127.0.0.1:5000"}, Case{"[::1]", "https://[::1]:2053"}}) {
    EXPECT_EQ(ReplayServerAddress(c.setting, "2053"), c.address) << c.setting;
  }
}

}  // namespace
}  // namespace domino::replay_fields
