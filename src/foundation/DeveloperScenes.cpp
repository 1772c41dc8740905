/*
 * Names the developers' scenes and registers a builder for each with the runtime.
 */
#include "foundation/DeveloperScenes.h"

#include "foundation/Fps.h"
#include "foundation/ScriptTestSocket.h"
#include "foundation/TestObjectPooling.h"
#include "foundation/TestSceneScript.h"
#include "platform/Runtime.h"
#include "platform/net/Mail.h"

namespace foundation {

// Holds the same three keys that Register uses, so a scene added to one belongs in the other. The
// list is built on the first call and then shared.
const std::vector<std::string>& DeveloperScenes::Keys() {
  static const std::vector<std::string> keys = {ScriptTestSocket::kSceneKey, TestSceneScript::kSceneKey,
                                                TestSceneScript::kNextScene};
  return keys;
}

void DeveloperScenes::BuildListScene(platform::Scene& scene) {
  scene.AddObject("TestObjectPooling").AddComponent<TestObjectPooling>();
  scene.AddObject("Fps").AddComponent<Fps>();
}

void DeveloperScenes::Register(platform::Runtime& rt, std::shared_ptr<platform::MailSender> mail) {
  rt.RegisterScene(ScriptTestSocket::kSceneKey, &ScriptTestSocket::BuildScene);
  // The builder keeps its own share of the mail sender, so it can be run again after Register has
  // returned.
  rt.RegisterScene(TestSceneScript::kSceneKey,
                   [mail](platform::Scene& scene) { TestSceneScript::BuildScene(scene, mail); });
  rt.RegisterScene(TestSceneScript::kNextScene, &DeveloperScenes::BuildListScene);
}

}  // namespace foundation
