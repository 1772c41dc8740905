#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class MailSender;
class Runtime;
class Scene;
}  // namespace platform

namespace foundation {

// The developers' scenes, registered only when the client runs in developer
// mode: the socket test ("TestSocket"), the log mailing ("TestScene") and
// the list-filling test with a frame-rate label it moves on to ("TestScene2").
struct DeveloperScenes {
  static const std::vector<std::string>& Keys();
  // `mail` outlives the scenes: a mail still on its way when the log-mailing
  // scene moves on is finished.
  static void Register(platform::Runtime& rt, std::shared_ptr<platform::MailSender> mail);
  static void BuildListScene(platform::Scene& scene);
};

}  // namespace foundation
