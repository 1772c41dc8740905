/*
 * Follows the conflict popup from Operate to the press that leaves the game. Operate shows its
 * message through PopupConfirmation, so both are created in one scene, and with logout set it
 * first wipes the three stored session keys. The single button passes the logout flag to the
 * game's BackDelegateMethod, or goes to the login scene when no method is set.
 */
#include "foundation/PopupConflict.h"

#include <optional>

#include "PopupFixture.h"
#include "foundation/PopupConfirmation.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

class PopupConflictTest : public test::PopupFixture {
 protected:
  // The session keys are stored before the scene loads, so each test starts with a session that
  // can be wiped or kept. LoginScene is registered empty because only its key is read.
  void SetUp() override {
    PopupFixture::SetUp();
    prefs->SetString("session_id", "s-1");
    prefs->SetString("user_key", "k-1");
    prefs->SetString("guid", "g-1");
    rt->RegisterScene("LoginScene", [](platform::Scene&) {});
    Load([this](platform::Scene& s) {
      conflict = &PopupConflict::Create(s);
      confirmation = &PopupConfirmation::Create(s);
    });
  }
  bool PressLeave() { return rt->Press("PopupConfirmation/Panel/buttonConfirm"); }
  bool SessionKept() {
    return prefs->GetString("session_id") == "s-1" && prefs->GetString("user_key") == "k-1" &&
           prefs->GetString("guid") == "g-1";
  }

  PopupConflict* conflict = nullptr;
  PopupConfirmation* confirmation = nullptr;
};

TEST_F(PopupConflictTest, LogoutWipesTheSessionBeforeAnyPressAndTellsTheGame) {
  // An optional tells three outcomes apart: not called, called with true and called with false. A
  // plain bool would hide a missing call in the test without logout.
  std::optional<bool> back;
  conflict->BackDelegateMethod = [&](bool logout) { back = logout; };
  conflict->Operate("Akun dipakai di tempat lain", true);

  // Read before the button is pressed, so the wipe has to come from Operate itself and does not
  // depend on the player confirming.
  EXPECT_EQ(prefs->GetString("session_id"), "");
  EXPECT_EQ(prefs->GetString("user_key"), "");
  EXPECT_EQ(prefs->GetString("guid"), "");
  EXPECT_TRUE(Active("PopupConfirmation/Panel"));
  EXPECT_FALSE(Active("PopupConfirmation/Panel/gameObjectCancel"));
  EXPECT_EQ(confirmation->textDescription->text, "Akun dipakai di tempat lain");
  EXPECT_EQ(confirmation->textConfirm->text, "Keluar");

  EXPECT_TRUE(PressLeave());
  EXPECT_EQ(back, true);
}

TEST_F(PopupConflictTest, WithoutLogoutTheSessionStaysAndTheCaptionComesFromTheDictionary) {
  GlobalVariable::dictionaryLanguage = {{"L_USER_CONFLICT_BTN", "leave"}};
  std::optional<bool> back;
  conflict->BackDelegateMethod = [&](bool logout) { back = logout; };
  conflict->Operate("Meja ditutup", false);
  EXPECT_TRUE(SessionKept());
  // The dictionary holds "leave", so the first letter is raised before the caption is shown.
  EXPECT_EQ(confirmation->textConfirm->text, "Leave");
  PressLeave();
  EXPECT_EQ(back, false);
}

TEST_F(PopupConflictTest, WithoutTheGamesActionTheButtonGoesToTheLoginScene) {
  // If the method were still called, FAIL would mark the test as failed. It returns from the
  // enclosing function, which works here because the lambda returns nothing.
  conflict->BackDelegateMethod = [](bool) { FAIL() << "dropped with DeleteReference"; };
  conflict->DeleteReference();
  conflict->Operate("Banned", false);
  PressLeave();
  // A frame is run before the scene key is read, so that the requested change can take place.
  rt->Tick(1.0 / 60);
  EXPECT_EQ(rt->CurrentScene().Key(), "LoginScene");
}

}  // namespace
}  // namespace foundation
