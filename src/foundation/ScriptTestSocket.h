#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

// The developer's socket test scene ("TestSocket"): connects to any address,
// sends any event with any JSON body and shows every connection outcome and
// reply in a debug text, each line with the milliseconds since the scene
// loaded and since the previous line.
class ScriptTestSocket : public platform::Component {
 public:
  static constexpr const char* kSceneKey = "TestSocket";

  struct Layout {
    platform::ui::InputField* InputLink = nullptr;
    platform::ui::InputField* InputPort = nullptr;
    platform::ui::Text* TextLink = nullptr;
    platform::ui::InputField* InputEvent = nullptr;
    platform::ui::InputField* InputData = nullptr;
    platform::ui::Button* btnConnect = nullptr;
    platform::ui::Button* btnEmit = nullptr;
    platform::ui::Button* btnDisconnect = nullptr;
    platform::ui::Button* btnReload = nullptr;
    platform::ui::Text* TextDebug = nullptr;
  };
  Layout layout;

  static void BuildScene(platform::Scene& scene);

  void Awake() override;
  void Start() override;

  void OnClickConnect();
  void OnClickEmit();
  void OnClickDisconnect();
  void OnClickReload();
  void AddDebug(const std::string& text);

 private:
  void ShowLink();
  std::shared_ptr<platform::SocketIO> socket_;
  platform::SocketListeners listeners_{*this};
  double startTime_ = 0;
  double lastTime_ = 0;
};

}  // namespace foundation
