/*
 * Stands in for a phone's device services with configured answers and recorded requests. Queries
 * mostly read the options, which the setters can change at run time; requests such as OpenUrl or
 * Quit are logged and noted in a field without acting on the machine. The device id comes from the
 * settings store, where it is created on first use.
 */
#include "platform/device/DesktopDevice.h"

#include <sys/utsname.h>

#include <cstdio>
#include <random>

#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace platform {
namespace {

// "data//" becomes "data", "/" stays the root, and an empty path becomes ".".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path.empty() ? "." : path;
}

// 128 bits from the system's entropy source as 32 lower-case hex digits.
std::string NewDeviceId() {
  std::random_device source;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char chunk[9];
    // Each draw is padded to eight digits, so four draws give 32; the ninth char holds the
    // terminator.
    std::snprintf(chunk, sizeof chunk, "%08x", static_cast<unsigned>(source()));
    id += chunk;
  }
  return id;
}

}  // namespace

DesktopDevice::DesktopDevice(DesktopDeviceOptions options) : options_(std::move(options)) {
  options_.dataPath = WithoutTrailingSlash(options_.dataPath);
}

std::string DesktopDevice::UniqueId() {
  // Read through each time: the settings store may be replaced (tests, Reset).
  Settings& prefs = Services::Prefs();
  std::string id = prefs.GetString(kDeviceIdKey);
  // An empty stored value counts as no id. The new one is stored at once so that later calls
  // return the same.
  if (id.empty()) {
    id = NewDeviceId();
    prefs.SetString(kDeviceIdKey, id);
  }
  return id;
}

std::string DesktopDevice::Model() {
  if (!options_.model.empty()) return options_.model;
  utsname u{};
  if (uname(&u) != 0) return "Desktop";
  // Gives, for example, "Desktop x86_64".
  return std::string("Desktop ") + u.machine;
}

bool DesktopDevice::IsAppInstalled(const std::string& packageName) {
  return options_.installedApps.count(packageName) > 0;
}

void DesktopDevice::SetInstalled(const std::string& packageName, bool installed) {
  if (installed) {
    options_.installedApps.insert(packageName);
  } else {
    options_.installedApps.erase(packageName);
  }
}

void DesktopDevice::SetPersistentDataPath(const std::string& path) { options_.dataPath = WithoutTrailingSlash(path); }

void DesktopDevice::OpenUrl(const std::string& url) {
  Log::Info("Device", "open " + url);
  openedUrls_.push_back(url);
}

void DesktopDevice::Vibrate() {
  Log::Info("Device", "vibrate");
  ++vibrateCount_;
}

void DesktopDevice::SetKeepAwake(bool on) {
  Log::Info("Device", on ? "keep awake on" : "keep awake off");
  keepAwake_ = on;
}

void DesktopDevice::SetTargetFrameRate(int fps) {
  Log::Info("Device", "target frame rate " + std::to_string(fps));
  targetFrameRate_ = fps;
}

void DesktopDevice::Quit() {
  Log::Info("Device", "quit");
  // Only raises the flag that QuitRequested reports; ending the run is left to whoever reads it.
  quitRequested_ = true;
}

const char* DesktopDevice::ToString(Reachability r) {
  switch (r) {
    case Reachability::None: return "none";
    case Reachability::MobileData: return "mobile data";
    case Reachability::LocalNetwork: return "local network";
  }
  return "?";
}

}  // namespace platform
