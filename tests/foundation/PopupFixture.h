#pragma once
// A scene per test for the popups and loading screens, in the test world:
// fresh services and records, the log kept in memory, and a runtime driven
// by hand (the manual clock).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalVariable.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "support/TestWorld.h"

namespace foundation::test {

class PopupFixture : public ::test::TestWorld {
 protected:
  // Registers "S" with `build`, loads it and runs the first frame (Start).
  void Load(std::function<void(platform::Scene&)> build, double fps = 60) {
    rt->RegisterScene("S", std::move(build));
    rt->LoadScene("S");
    rt->Tick(1.0 / fps);
  }
  bool Active(const std::string& path) { return Shown(path); }
  static bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace foundation::test
