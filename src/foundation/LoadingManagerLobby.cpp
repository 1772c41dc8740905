/*
 * Shows the lobby's list spinner and holds its exit, user-conflict and user-problem popups. Awake
 * builds the nodes hidden, and the start calls place and show the spinner and set
 * AnimatedDataTable, which makes Update turn it frame by frame. Table and shop loading share that
 * one indicator and flag, so they are two placements of the same spinner and a stop from either
 * ends both. The exit popup is opened from outside, for example by LoadingManager when a retry is
 * cancelled.
 */
#include "foundation/LoadingManagerLobby.h"

#include <cmath>

#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace ui = platform::ui;

namespace {
// Just under two full turns a second.
constexpr float kSpinDegreesPerSecond = -700;  // clockwise
}  // namespace

LoadingManagerLobby& LoadingManagerLobby::Create(platform::Scene& scene) {
  auto& popups = scene.AddObject("LoadingManagerLobby").AddComponent<LoadingManagerLobby>();
  layouts::LoadingManagerLobby(popups.GetNode());
  return popups;
}

void LoadingManagerLobby::Awake() {
  ui::Node& root = GetNode();

  popupExit = &ui::AddImage(root, "popupExit", "popup_exit").GetNode();
  btnExitGame = &ui::AddButton(*popupExit, "btnExitGame", "button_exit");
  popupExit->SetActive(false);

  popUpUserConflict = &ui::AddImage(root, "popUpUserConflict", "popup_user_conflict").GetNode();
  txtUserConflict = &ui::AddText(*popUpUserConflict, "txtUserConflict");
  btnCloseConflict =
      &ui::AddCaptionButton(*popUpUserConflict, "btnCloseConflict", "txtUserConflictBtn", "button_conflict");
  txtUserConflictBtn = ui::Caption(btnCloseConflict);
  popUpUserConflict->SetActive(false);

  // The panel is kept in a local, so outside code gets at its two texts through members but has no
  // member for the panel itself.
  ui::Node& problem = ui::AddImage(root, "popupUserProblem", "popup_user_problem").GetNode();
  txtUserProbemTitle = &ui::AddText(problem, "txtUserProbemTitle");
  txtUserProbemBtn = &ui::AddText(problem, "txtUserProbemBtn");
  problem.SetActive(false);

  LoadingDataTable = &root.AddChild("LoadingDataTable");
  // Must stay the first child: PlaceSpinner finds the spinner as Child(0). Adding the blur first
  // would move the blur instead.
  ui::Image& circle = ui::AddImage(*LoadingDataTable, "CircleImage", "loading_circle");
  circle.raycastTarget = false;
  CircleImage = &circle.GetNode();
  backgroundBlur = &ui::AddImage(*LoadingDataTable, "backgroundBlur", "loading_blur").GetNode();
  LoadingDataTable->SetActive(false);
}

void LoadingManagerLobby::Start() {
  // Quits at once on the press, with no further question; the popup itself is the question.
  if (btnExitGame) btnExitGame->onClick.Add(LifeToken(), [] { platform::Services::GetDevice().Quit(); });
}

void LoadingManagerLobby::Update() {
  // The flag alone starts and stops the turning, so the circle resumes from the angle where it
  // last stopped.
  if (!AnimatedDataTable || !CircleImage) return;
  const double dt = GetRuntime().GetClock().DeltaTime();
  // Whole turns are dropped to keep the angle small: at 60 frames a second a step is about -11.7
  // degrees, so -355 becomes -366.7 and is stored as about -6.7.
  CircleImage->rect.rotation = std::fmod(CircleImage->rect.rotation + kSpinDegreesPerSecond * static_cast<float>(dt), 360.f);
}

void LoadingManagerLobby::OnDestroy() { DeleteReference(); }

void LoadingManagerLobby::PlaceSpinner(float x, float y) {
  if (!LoadingDataTable) return;
  if (ui::Node* spinner = LoadingDataTable->Child(0)) spinner->rect.position = {x, y};
}

// The spin is the per-frame turn while AnimatedDataTable is set, so there is
// never more than one however often a start is called.
void LoadingManagerLobby::StartLoadingDataTable(bool isMenuFriend) {
  // Written on every start, because a shop load may have left the spinner at 265, 50.
  PlaceSpinner(0, isMenuFriend ? 98.f : 0.f);
  if (LoadingDataTable) LoadingDataTable->SetActive(true);
  AnimatedDataTable = true;
}

void LoadingManagerLobby::StopLoadingDataTable() {
  AnimatedDataTable = false;
  if (LoadingDataTable) LoadingDataTable->SetActive(false);
}

void LoadingManagerLobby::StartLoadingDataShop() {
  PlaceSpinner(265, 50);
  if (LoadingDataTable) LoadingDataTable->SetActive(true);
  AnimatedDataTable = true;
  // The shop's spinner shows without the blur behind it.
  if (backgroundBlur) backgroundBlur->SetActive(false);
}

void LoadingManagerLobby::StopLoadingDataShop() {
  AnimatedDataTable = false;
  if (LoadingDataTable) LoadingDataTable->SetActive(false);
}

bool LoadingManagerLobby::preventBackIfLoading() const {
  // A panel that has not been built yet counts as not shown, so a back action is let through
  // before Awake has run.
  const bool loading = LoadingDataTable && LoadingDataTable->ActiveSelf();
  const bool conflict = popUpUserConflict && popUpUserConflict->ActiveSelf();
  return !loading && !conflict;
}

// Start does not call this, so the texts stay as built until a screen asks for them.
bool LoadingManagerLobby::AssignLanguage() {
  // Order matters, as filling stops at the first missing entry: without "L_USER_PROBLEM_TITLE"
  // none of the four texts changes.
  const std::pair<ui::Text*, const char*> entries[] = {
      {txtUserProbemTitle, "L_USER_PROBLEM_TITLE"},
      {txtUserProbemBtn, "L_USER_PROBLEM_BTN"},
      {txtUserConflict, "E_2220"},
      {txtUserConflictBtn, "L_USER_CONFLICT_BTN"},
  };
  return ZarnHelperFunction::AssignTexts(entries, "LoadingManagerLobby");
}

// Forgets the pointers but leaves the handlers on the buttons.
void LoadingManagerLobby::DeleteReference() {
  btnExitGame = nullptr;
  btnCloseConflict = nullptr;
}

}  // namespace foundation
