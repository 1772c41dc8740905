/*
 * Builds the tutorial hidden, then shows it at scene start if the player's round counts add up to
 * zero. Awake must come first, since it makes the pages and buttons the other methods use.
 * startCount is the index of the current page, shared by Start, Next and Skip. The caption's
 * movement runs as a separate step, one move a frame.
 */
#include "table_common/TutorialGameController.h"

#include <algorithm>

#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using platform::Log;

namespace {
constexpr const char* kTutorialGameControllerTitle = "TutorialGameController";

// An index outside the list gives null instead of reading past the end; runAnimation relies on
// this to refuse a missing caption.
ui::Node* At(const std::vector<ui::Node*>& nodes, int idx) {
  return idx >= 0 && static_cast<size_t>(idx) < nodes.size() ? nodes[static_cast<size_t>(idx)] : nullptr;
}

}  // namespace

TutorialGameController& TutorialGameController::Create(platform::Scene& scene, std::vector<std::string> captions) {
  return scene.AddObject(kObjectName).AddComponent<TutorialGameController>(std::move(captions));
}

TutorialGameController& TutorialGameController::Create(platform::Scene& scene, int pages) {
  // A negative count becomes 0 pages; cast to size_t as it stands, it would ask for a huge vector.
  return Create(scene, std::vector<std::string>(static_cast<size_t>(std::max(pages, 0))));
}

// Everything hidden until the scene starts and finds a player without rounds.
void TutorialGameController::Awake() {
  root = &GetNode().AddChild("tutorial");
  ui::Node& pageList = root->AddChild("pages");
  for (size_t i = 0; i < captions_.size(); ++i) {
    ui::Node& page = ui::AddImage(pageList, "page" + std::to_string(i), "tutorial_" + std::to_string(i)).GetNode();
    ui::Node& caption = ui::AddText(page, "caption", captions_[i]).GetNode();
    page.SetActive(false);
    caption.SetActive(false);
    tutorialsObject.push_back(&page);
    tutorialsTextObject.push_back(&caption);
  }
  buttonObjects = &root->AddChild("buttonObjects");
  skip = &ui::AddButton(*buttonObjects, "skip", "tutorial_skip");
  next = &ui::AddButton(*buttonObjects, "next", "tutorial_next");
  // Applied once the tree is complete, because the layout makes its page rows from the children it
  // finds. It also sets the caption position that Bobbing later starts from.
  ApplyTutorialLayout(GetNode());
  buttonObjects->SetActive(false);
  root->SetActive(false);
}

void TutorialGameController::OnEnable() {
  // The listener ids are kept so that OnDisable can remove these same listeners; enabling again
  // then does not make one press count twice.
  if (skip) skipListener_ = skip->onClick.Add(LifeToken(), [this] { Skip(); });
  if (next) nextListener_ = next->onClick.Add(LifeToken(), [this] { Next(); });
}

void TutorialGameController::OnDisable() {
  startCount = 0;
  if (skip) skip->onClick.Remove(skipListener_);
  if (next) next->onClick.Remove(nextListener_);
  skipListener_ = nextListener_ = 0;
}

void TutorialGameController::Start() {
  using foundation::ZarnUserData;
  const long rounds = static_cast<long>(ZarnUserData::tpk_round) + ZarnUserData::bgt_round + ZarnUserData::dmq_round +
                      ZarnUserData::dms_round;
  // A table with no pages has nothing to teach: no empty overlay over it.
  if (rounds != 0 || tutorialsObject.empty()) return;
  ui::SetShown(root, true);
  ui::SetShown(buttonObjects, true);
  ShowPage(0, true);
  runAnimation(startCount);
}

void TutorialGameController::ShowPage(int idx, bool on) {
  ui::SetShown(At(tutorialsObject, idx), on);
  ui::SetShown(At(tutorialsTextObject, idx), on);
}

void TutorialGameController::Skip() {
  ui::SetShown(root, false);
  ui::SetShown(buttonObjects, false);
  ShowPage(startCount, false);
  startCount = 0;
}

void TutorialGameController::Next() {
  const int pages = static_cast<int>(tutorialsObject.size());
  if (pages == 0) return;
  // With 3 pages, two presses take startCount from 0 to 2; the third finds 2 + 1 == 3 and closes
  // the tutorial, leaving startCount at 2.
  if (startCount + 1 == pages) {
    ui::SetShown(At(tutorialsTextObject, pages - 1), false);
    ui::SetShown(root, false);
    ui::SetShown(buttonObjects, false);
    return;
  }
  if (startCount < 0 || startCount >= pages) return;
  ShowPage(startCount, false);
  ++startCount;
  ShowPage(startCount, true);
}

void TutorialGameController::runAnimation(int idx) {
  // Bobbing uses the caption without a null check, so a missing one has to be turned away here.
  if (!At(tutorialsTextObject, idx)) {
    Log::Error(kTutorialGameControllerTitle, "no caption " + std::to_string(idx) + " to move");
    return;
  }
  // Written as a negation so that NaN is refused along with 0 and negative values.
  if (!(seconds > 0)) {
    Log::Error(kTutorialGameControllerTitle, "the caption's speed needs seconds above 0; the caption stays still");
    return;
  }
  StartStep(Bobbing(idx));
}

// With the defaults the speed is 1 / 0.05 = 20 units a second: a caption starting at y -250 rises
// to about -240 in half a second, then falls to about -260 in one.
platform::Step TutorialGameController::Bobbing(int idx) {
  const platform::Clock& clock = GetRuntime().GetClock();
  ui::Node* caption = At(tutorialsTextObject, idx);
  const float x = caption->rect.position.x;
  float y = caption->rect.position.y;
  const float speed = seconds;  // checked above 0 when started
  const float top = y + topEdge;
  const float bottom = y - botEdge;
  Log::Info(kTutorialGameControllerTitle, std::to_string(y) + " " + std::to_string(top) + " " + std::to_string(y));
  while (true) {
    while (y < top) {
      caption->rect.position = {x, y};
      // The edge is tested before each move, so y can pass it by up to one frame's travel before
      // the other loop turns it back.
      y += static_cast<float>(clock.DeltaTime()) / speed;
      co_await platform::NextFrame();
    }
    while (y > bottom) {
      caption->rect.position = {x, y};
      y -= static_cast<float>(clock.DeltaTime()) / speed;
      co_await platform::NextFrame();
    }
    // With both edges at 0 neither inner loop runs; without this wait the outer loop would spin
    // forever inside one frame.
    co_await platform::NextFrame();
  }
}

}  // namespace table_common
