#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace platform {

struct DesktopDeviceOptions {
  std::string appVersion = "1.0.0";
  std::string productName = "Zarn";
  std::string dataPath = ".";  // the app passes --data-dir
  Reachability reachability = Reachability::LocalNetwork;
  std::set<std::string> installedApps;  // package names IsAppInstalled answers true for
  std::string model;                    // empty: "Desktop " + the machine's architecture
};

// The device on a desktop: every answer is configured, every request to the
// device is logged and kept so tests can read it. The unique id lives in
// Services::Prefs() so it survives restarts with the settings store.
class DesktopDevice final : public Device {
 public:
  static constexpr const char* kDeviceIdKey = "device_unique_id";

  explicit DesktopDevice(DesktopDeviceOptions options = {});

  std::string UniqueId() override;
  std::string Model() override;
  std::string AppVersion() override { return options_.appVersion; }
  std::string ProductName() override { return options_.productName; }
  std::string PersistentDataPath() override { return options_.dataPath; }
  Reachability GetReachability() override { return options_.reachability; }
  bool IsAppInstalled(const std::string& packageName) override;
  void OpenUrl(const std::string& url) override;
  void Vibrate() override;
  void SetKeepAwake(bool on) override;
  void SetTargetFrameRate(int fps) override;
  void Quit() override;
  bool QuitRequested() const override { return quitRequested_; }

  void SetReachability(Reachability r) { options_.reachability = r; }
  void SetInstalled(const std::string& packageName, bool installed);
  void SetAppVersion(const std::string& version) { options_.appVersion = version; }
  void SetPersistentDataPath(const std::string& path);

  // What the app asked of the device.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  int VibrateCount() const { return vibrateCount_; }
  bool KeepAwake() const { return keepAwake_; }
  int TargetFrameRate() const { return targetFrameRate_; }  // 0 until set

  static const char* ToString(Reachability r);

 private:
  DesktopDeviceOptions options_;
  std::vector<std::string> openedUrls_;
  int vibrateCount_ = 0;
  bool keepAwake_ = false;
  int targetFrameRate_ = 0;
  bool quitRequested_ = false;
};

}  // namespace platform
