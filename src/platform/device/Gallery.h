#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The device's picture gallery, as the shop's problem report uses it: the
// permission to read it, and a picker for one image whose answer (a file
// path, or nothing when the user cancels) comes through a callback on the
// main thread.
class Gallery {
 public:
  using Answer = std::function<void(const std::optional<std::string>& path)>;
  virtual ~Gallery() = default;

  virtual bool HasPermission() const = 0;
  virtual void RequestPermission() = 0;
  virtual bool IsBusy() const = 0;
  virtual void PickImage(const std::string& title, const std::string& mimeType, Answer answer) = 0;
};

}  // namespace platform
