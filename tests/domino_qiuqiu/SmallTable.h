#pragma once
// A small QiuQiu scene on the test world and the manual clock: the sound
// player and a canvas with the dealer's point at (0, 170), for the table's
// parts that need no connection.
#include <algorithm>
#include <functional>
#include <string>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "platform/Runtime.h"
#include "platform/ui/AudioSource.h"
#include "support/TestWorld.h"

namespace qiuqiu::test {

class SmallTable : public ::test::TestWorld {
 protected:
  // Builds and loads the scene; `more` adds to the canvas.
  void Build(std::function<void(platform::ui::Node& canvas)> more = {}) {
    rt->RegisterScene("Table", [this, more](platform::Scene& scene) {
      audio = &DMQAudioManager::Create(scene);
      canvas = &scene.AddObject("DMQCanvas");
      dealer = &canvas->AddChild("dealer");
      dealer->rect.position = {0, 170};
      if (more) more(*canvas);
    });
    rt->LoadScene("Table");
    Frames();
  }
  // How often the effects have played `clip`.
  size_t Played(const std::string& clip) const {
    size_t n = 0;
    for (const platform::ui::AudioSource* s : audio->audioSourceList)
      n += static_cast<size_t>(std::count(s->Played().begin(), s->Played().end(), clip));
    return n;
  }

  DMQAudioManager* audio = nullptr;
  platform::ui::Node* canvas = nullptr;
  platform::ui::Node* dealer = nullptr;
};

}  // namespace qiuqiu::test
