#pragma once
#include <string>

#include "big_two/BGTMessageReader.h"
#include "big_two/BGTSystemSettings.h"
#include "platform/Component.h"

namespace big_two {

// A Big Two component that the table controller starts in its fixed order
// (CallStart) and tells to drop its references when the table is left
// (DeleteReference). It reaches the table's other parts through the
// controller. The components of the table's later parts start as these and
// grow their own work.
class BGTComponent : public platform::Component {
 public:
  explicit BGTComponent(std::string name) : name_(std::move(name)) {}

  // The controller, set by the scene's builder once it exists.
  void SetSystem(BGTSystemSettings* system) { ScriptSystem = system; }
  virtual void CallStart();
  virtual void DeleteReference();
  const std::string& Name() const { return name_; }

  void OnDestroy() override { DeleteReference(); }

 protected:
  // The controller's parts; none once the table is being left.
  const BGTSystemSettings::Collaborators& Peers() const;

  // A received body read with `read` unless its "code" is a warning (shown
  // as a notice); nullopt then, and for a refused body (logged).
  template <class Read>
  auto ReadReceived(const foundation::SocketIOEvent& e, Read read) -> decltype(BGTMessageReader::ReadOrDrop(e, read)) {
    if (!ScriptSystem || ScriptSystem->HasWarning(BGTSystemSettings::CodeOf(e.data))) return std::nullopt;
    return BGTMessageReader::ReadOrDrop(e, read);
  }

  BGTSystemSettings* ScriptSystem = nullptr;

 private:
  std::string name_;
};

}  // namespace big_two
