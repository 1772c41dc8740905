#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"

namespace table_common {

// A few tutorial pages for a player who has not played a round in any of
// the four games: next steps through them, skip leaves them, and the shown
// caption bobs up and down. Acts when its scene starts and through its two
// buttons only.
class TutorialGameController : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TutorialGameController";

  // The scene object "TutorialGameController" with one page per caption
  // (or `pages` pages with empty captions), under the tutorial's root
  // "tutorial".
  static TutorialGameController& Create(platform::Scene& scene, std::vector<std::string> captions);
  static TutorialGameController& Create(platform::Scene& scene, int pages);
  explicit TutorialGameController(std::vector<std::string> captions = {}) : captions_(std::move(captions)) {}

  platform::ui::Node* root = nullptr;
  platform::ui::Node* buttonObjects = nullptr;
  std::vector<platform::ui::Node*> tutorialsObject;
  std::vector<platform::ui::Node*> tutorialsTextObject;
  platform::ui::Button* skip = nullptr;
  platform::ui::Button* next = nullptr;
  int startCount = 0;
  // The caption moves 1 / seconds units a second, from topEdge above to
  // botEdge below where it started. `seconds` must be above 0: a bobbing
  // with 0 or less is refused (logged) and the caption stays still.
  float seconds = 0.05f;
  float topEdge = 10;
  float botEdge = 10;

  void runAnimation(int idx);
  void Skip();
  void Next();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  platform::Step Bobbing(int idx);
  void ShowPage(int idx, bool on);
  std::vector<std::string> captions_;
  uint64_t skipListener_ = 0;
  uint64_t nextListener_ = 0;
};

}  // namespace table_common
