#pragma once
// A scene per test for the popups and loading screens: fresh services
// (memory settings, desktop device), clean static records, the log kept in
// memory, and a runtime driven by hand (the manual clock).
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

namespace foundation::test {

class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services::Reset();
    prefs = std::make_shared<platform::MemorySettings>();
    device = std::make_shared<platform::DesktopDevice>();
    platform::Services::SetSettings(prefs);
    platform::Services::SetDevice(device);
    GlobalVariable::Reset();
    ZarnUserData::Reset();
    platform::Log::SetEnabled(false);
    platform::Log::SetSink([this](platform::Log::Mark mark, const std::string& line) {
      (mark == platform::Log::Mark::Error ? errors : infos).push_back(line);
    });
  }
  void TearDown() override {
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    GlobalVariable::Reset();
    ZarnUserData::Reset();
    platform::Services::Reset();
  }

  // Registers "S" with `build`, loads it and runs the first frame (Start).
  void Load(std::function<void(platform::Scene&)> build, double fps = 60) {
    rt.RegisterScene("S", std::move(build));
    rt.LoadScene("S");
    rt.Tick(1.0 / fps);
  }
  bool Active(const std::string& path) {
    platform::ui::Node* n = rt.Find(path);
    return n && n->ActiveInHierarchy();
  }
  bool Logged(const std::vector<std::string>& lines, const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  platform::Runtime rt;
  std::shared_ptr<platform::MemorySettings> prefs;
  std::shared_ptr<platform::DesktopDevice> device;
  std::vector<std::string> errors, infos;
};

}  // namespace foundation::test
