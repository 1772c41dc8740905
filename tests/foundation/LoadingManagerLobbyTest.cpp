/*
 * Checks the lobby's loading indicator, the popups that share its object, their texts and the
 * shared instance. Starting the indicator for the table or the shop shows it, places it and spins
 * it; stopping hides it and ends the spin. A start during a spin must move the indicator without
 * adding a second spin, which the tests read from the angle turned. The indicator and the conflict
 * popup also decide whether the back button may act.
 */
#include "foundation/LoadingManagerLobby.h"

#include <cmath>

#include "PopupFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

class LoadingManagerLobbyTest : public test::PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    Load([this](platform::Scene& s) { lobby = &LoadingManagerLobby::Create(s); });
  }
  float Angle() const { return lobby->CircleImage->rect.rotation; }
  // Turn over `seconds`, in degrees (negative: clockwise).
  float TurnOver(double seconds) {
    const float before = Angle();
    rt->RunFor(seconds);
    // Brings the difference into the range -180 to 180, so an angle that wraps from 20 to 310
    // gives 290 and then -70. This holds for less than half a turn: the spin makes 700 degrees a
    // second, so a moving spinner is measured over 0.1 s.
    float d = std::fmod(Angle() - before, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
  }
  platform::ui::Vec2 SpinnerAt() const { return lobby->LoadingDataTable->Child(0)->rect.position; }

  LoadingManagerLobby* lobby = nullptr;
};

TEST_F(LoadingManagerLobbyTest, TableSpinnerSpinsClockwiseOnceAndMovesForTheFriendsScreen) {
  EXPECT_EQ(LoadingManagerLobby::Instance(), lobby);
  EXPECT_FALSE(Active("LoadingManagerLobby/LoadingDataTable"));

  lobby->StartLoadingDataTable(false);
  EXPECT_TRUE(Active("LoadingManagerLobby/LoadingDataTable/CircleImage"));
  EXPECT_EQ(SpinnerAt(), (platform::ui::Vec2{0, 0}));
  EXPECT_NEAR(TurnOver(0.1), -70, 0.01);

  // Started again while spinning: moved, still one spin.
  lobby->StartLoadingDataTable(true);
  lobby->StartLoadingDataTable(true);
  EXPECT_EQ(SpinnerAt(), (platform::ui::Vec2{0, 98}));
  // A second spin running beside the first would turn it by 140 degrees.
  EXPECT_NEAR(TurnOver(0.1), -70, 0.01);

  lobby->StopLoadingDataTable();
  EXPECT_FALSE(lobby->AnimatedDataTable);
  EXPECT_FALSE(Active("LoadingManagerLobby/LoadingDataTable"));
  // At full speed half a second would be 350 degrees, read as 10, so 0 does show that it stands
  // still.
  EXPECT_FLOAT_EQ(TurnOver(0.5), 0);
}

TEST_F(LoadingManagerLobbyTest, ShopSpinnerHidesTheBlurForTheRestOfTheScene) {
  lobby->StartLoadingDataTable(false);
  lobby->StartLoadingDataShop();  // while a spin runs: still one
  EXPECT_EQ(SpinnerAt(), (platform::ui::Vec2{265, 50}));
  EXPECT_FALSE(lobby->backgroundBlur->ActiveSelf());
  EXPECT_NEAR(TurnOver(0.1), -70, 0.01);

  lobby->StopLoadingDataShop();
  EXPECT_FALSE(Active("LoadingManagerLobby/LoadingDataTable"));
  // The table start does not bring the blur back once the shop start has hidden it.
  lobby->StartLoadingDataTable(false);
  EXPECT_FALSE(lobby->backgroundBlur->ActiveSelf());
}

TEST_F(LoadingManagerLobbyTest, BackIsHeldWhileTheIndicatorOrTheConflictPopupShows) {
  // True means that back may go ahead.
  EXPECT_TRUE(lobby->preventBackIfLoading());
  lobby->StartLoadingDataTable(false);
  EXPECT_FALSE(lobby->preventBackIfLoading());
  lobby->StopLoadingDataTable();
  lobby->popUpUserConflict->SetActive(true);
  EXPECT_FALSE(lobby->preventBackIfLoading());
  lobby->popUpUserConflict->SetActive(false);
  lobby->popupExit->SetActive(true);  // the exit popup does not hold it
  EXPECT_TRUE(lobby->preventBackIfLoading());
}

TEST_F(LoadingManagerLobbyTest, ExitButtonQuitsAndTheConflictButtonIsTheCallers) {
  int closed = 0;
  // The button has no effect of its own that the test relies on; the popup stays open until the
  // caller's code hides it, as done below.
  lobby->btnCloseConflict->onClick.Add([&] { ++closed; });
  lobby->popupExit->SetActive(true);
  lobby->popUpUserConflict->SetActive(true);

  // The conflict popup lies over the exit popup until its caller closes it.
  EXPECT_FALSE(rt->Press("LoadingManagerLobby/popupExit/btnExitGame"));
  // This press reaches its button because the conflict popup is on top; the one before it returned
  // false and did not quit.
  EXPECT_TRUE(rt->Press("LoadingManagerLobby/popUpUserConflict/btnCloseConflict"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(device->QuitRequested());
  lobby->popUpUserConflict->SetActive(false);
  EXPECT_TRUE(rt->Press("LoadingManagerLobby/popupExit/btnExitGame"));
  EXPECT_TRUE(device->QuitRequested());
}

TEST_F(LoadingManagerLobbyTest, AssignLanguageFillsTheTextsAndStopsAtAMissingEntry) {
  GlobalVariable::dictionaryLanguage = {{"L_USER_PROBLEM_TITLE", "Masalah akun"},
                                        {"L_USER_PROBLEM_BTN", "OK"},
                                        {"E_2220", "Akun dipakai di perangkat lain"},
                                        {"L_USER_CONFLICT_BTN", "Keluar"}};
  EXPECT_TRUE(lobby->AssignLanguage());
  EXPECT_EQ(lobby->txtUserProbemTitle->text, "Masalah akun");
  EXPECT_EQ(lobby->txtUserProbemBtn->text, "OK");
  EXPECT_EQ(lobby->txtUserConflict->text, "Akun dipakai di perangkat lain");
  EXPECT_EQ(lobby->txtUserConflictBtn->text, "Keluar");

  // Marker texts, so that a field left alone can be told from one that was filled or emptied.
  lobby->txtUserConflict->text = lobby->txtUserConflictBtn->text = "laid out";
  GlobalVariable::dictionaryLanguage = {{"L_USER_PROBLEM_TITLE", "Problem"}, {"L_USER_PROBLEM_BTN", "Fine"}};
  // The texts are filled in order. The first two entries exist and are written, E_2220 is missing,
  // and the two texts from there on keep their markers.
  EXPECT_FALSE(lobby->AssignLanguage());
  EXPECT_EQ(lobby->txtUserProbemTitle->text, "Problem");
  EXPECT_EQ(lobby->txtUserConflict->text, "laid out");
  EXPECT_EQ(lobby->txtUserConflictBtn->text, "laid out");
  EXPECT_TRUE(Logged(errors, "E_2220"));
}

TEST_F(LoadingManagerLobbyTest, SharedInstanceEndsWithItsScene) {
  rt->RegisterScene("Empty", [](platform::Scene&) {});
  rt->LoadScene("Empty");
  // The shared pointer is cleared with the scene, so a caller in another scene gets null and not a
  // destroyed object.
  EXPECT_EQ(LoadingManagerLobby::Instance(), nullptr);
}

}  // namespace
}  // namespace foundation
