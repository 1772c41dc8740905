#pragma once
#include <string>

namespace platform {

enum class Reachability { None, MobileData, LocalNetwork };

// Device services. The desktop implementation takes its answers from the
// command line and settings so every road can be driven here.
class Device {
 public:
  virtual ~Device() = default;
  virtual std::string UniqueId() = 0;      // generated once, then stored
  virtual std::string Model() = 0;
  virtual std::string AppVersion() = 0;    // "1.2.3"
  virtual std::string ProductName() = 0;
  virtual std::string PersistentDataPath() = 0;  // no trailing slash
  virtual Reachability GetReachability() = 0;
  virtual bool IsAppInstalled(const std::string& packageName) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Vibrate() = 0;
  virtual void SetKeepAwake(bool on) = 0;
  virtual void SetTargetFrameRate(int fps) = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
};

}  // namespace platform
