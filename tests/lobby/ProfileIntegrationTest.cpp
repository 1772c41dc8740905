// The own profile against the stand-in lobby server: a refused and an
// accepted rename, and a gender change the server refuses left open while
// the accepted one is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyServersFixture.h"
#include "foundation/GlobalVariable.h"
#include "foundation/PopupNotification.h"
#include "foundation/ZarnUserData.h"
#include "lobby/ZarnUIProfile.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace lobby::test {
namespace {

using foundation::GlobalVariable;
using foundation::ZarnUserData;
using platform::Json;

// Plays the profile panel against a scripted server, so replies arrive at their own time. The
// tests therefore wait with RunUntil on a visible effect before comparing requests and stored user
// data.
class ProfileIntegrationTest : public LobbyServersTest {
 protected:
  ProfileIntegrationTest() : LobbyServersTest("lobby_profile.js") {}
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  void Rename(const std::string& name) {
    ASSERT_TRUE(Press("ProfileUI/ProfilePanel/info/btnShowEditUsername"));
    ZarnUIProfile::Instance()->layout.fillUsername->SetText(name);
    ASSERT_TRUE(Press("ProfileUI/ProfilePanel/popUpUsername/btnSaveUsername"));
  }
  // Opens the chooser, picks a gender and the avatar with this id, saves.
  void SaveAvatar(bool female, int avatarId) {
    ZarnUIProfile& profile = *ZarnUIProfile::Instance();
    ASSERT_TRUE(Press("ProfileUI/ProfilePanel/info/btnAvatar"));
    (female ? profile.layout.toggleWanita : profile.layout.togglePria)->SetIsOn(true);
    // The avatar buttons are named by id, so id 2 is pressed as the node "2" of the list panel.
    ASSERT_TRUE(Press("ProfileUI/ProfilePanel/avatarAndUsernamePanel/avatarList/panel/" + std::to_string(avatarId)));
    ASSERT_TRUE(Press("ProfileUI/ProfilePanel/avatarAndUsernamePanel/btnSaveAvatar"));
  }
  std::string Notice() { return foundation::PopupNotification::Instance()->NoticeText()->text; }
};

TEST_F(ProfileIntegrationTest, TheServersAnswersRenameTheUserAndOnlyAnAcceptedGenderIsStored) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(ClaimDailyReward());
  ASSERT_TRUE(Press("LobbyCanvas/mainButtons/btnAvatar"));
  ASSERT_TRUE(Shown("ProfileUI/ProfilePanel"));

  ASSERT_NO_FATAL_FAILURE(Rename("taken"));
  // The notice is compared with the dictionary's text for code 1503, so the check holds in
  // whatever language is loaded.
  const std::string refused = GlobalVariable::dictionaryLanguage.at("E_1503");
  ASSERT_TRUE(RunUntil([&] { return Notice() == refused; })) << LogText();
  // The name may change only on an accepting reply; after the refusal it is still the one from
  // sign-in.
  EXPECT_EQ(ZarnUserData::username, "budi");
  ASSERT_NO_FATAL_FAILURE(Rename("budiman"));
  ASSERT_TRUE(RunUntil([&] { return ZarnUserData::username == "budiman"; })) << LogText();
  // The server saw both names in the order they were tried, each without an item, so the refused
  // attempt did not use up the free rename.
  EXPECT_EQ(Received("change_username"),
            (std::vector<Json>{{{"newUsername", "taken"}, {"usingItem", false}},
                               {{"newUsername", "budiman"}, {"usingItem", false}}}));
  EXPECT_FALSE(ZarnUserData::isChangeUsernameAvailable);

  // As a guest who may still choose a gender.
  ZarnUserData::userType = 2;
  ZarnUserData::isChangeGenderAvailable = true;
  // The chooser can offer avatar 3 only once it is known, so the test waits for it before pressing
  // the buttons by id.
  ASSERT_TRUE(RunUntil([&] { return ZarnUserData::AvatarsDictionary.count(3) == 1; })) << LogText();
  // Saving changes two things, avatar and gender, that are judged apart: the avatar becomes 2
  // although the server turns the gender down.
  ASSERT_NO_FATAL_FAILURE(SaveAvatar(true, 2));
  ASSERT_TRUE(RunUntil([&] { return ZarnUserData::avatar == 2; })) << LogText();
  EXPECT_EQ(Received("change_gender"), (std::vector<Json>{{{"gender", 2}}}));
  EXPECT_EQ(ZarnUserData::gender, 1) << "refused with 1500";
  EXPECT_TRUE(ZarnUserData::isChangeGenderAvailable);

  ASSERT_NO_FATAL_FAILURE(SaveAvatar(false, 3));
  ASSERT_TRUE(RunUntil([&] { return ZarnUserData::avatar == 3; })) << LogText();
  // Gender was 1 before too, so this line alone cannot show an accepted change. The cleared
  // permission below does, since the refused attempt left it set.
  EXPECT_EQ(ZarnUserData::gender, 1);
  EXPECT_FALSE(ZarnUserData::isChangeGenderAvailable) << "accepted";
  EXPECT_TRUE(Shown("ProfileUI/ProfilePanel/info/genderIcon"));
}

}  // namespace
}  // namespace lobby::test
