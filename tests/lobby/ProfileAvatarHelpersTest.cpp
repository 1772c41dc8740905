// The profile's two avatar helpers: the upload to the administration server
// and the stored avatar that shows a placeholder until its file is there.
#include <gtest/gtest.h>

#include <filesystem>

#include "lobby/LoadDefaultAvatar.h"
#include "lobby/UploadAvatar.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "support/FakeHttp.h"
#include "support/TestWorld.h"

namespace lobby::test {
namespace {

using platform::FakeHttp;

// Loads a small scene with the two helpers and one image, in a test world with faked HTTP. Uploads
// are answered through the fake server's map, and avatar files are copied into the data directory
// by hand, so a test decides when a file appears.
class ProfileAvatarHelpersTest : public ::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The builder runs when the scene is loaded, not here. The three pointers stay null until then
    // and point to components the scene owns.
    rt->RegisterScene("S", [this](platform::Scene& s) {
      upload = &s.AddObject("UploadAvatar").AddComponent<UploadAvatar>();
      loader = &s.AddObject("LoadDefaultAvatar").AddComponent<LoadDefaultAvatar>();
      image = &platform::ui::AddImage(s.AddObject("avatar"), "picture");
    });
    rt->LoadScene("S");
    Frames(1);
  }
  UploadAvatar* upload = nullptr;
  LoadDefaultAvatar* loader = nullptr;
  platform::ui::Image* image = nullptr;
};

TEST_F(ProfileAvatarHelpersTest, TheUploadPostsTheFormAndReportsOnlyASuccess) {
  int completed = 0;
  upload->uploadAvatar(1001, "aGVsbG8=", [&] { ++completed; });
  // Without an address setting the call ends with a log line, before any request is made, and the
  // callback stays uncalled.
  EXPECT_TRUE(http->Requests().empty()) << "no server address set";
  EXPECT_TRUE(Logged("no administration server address"));

  // The address ends with a slash and the expected one has a single slash at the joint, so joining
  // must not double it.
  prefs->SetString(UploadAvatar::kAdminUrlSetting, "https://admin.zarn.test/");
  const std::string url = "https://admin.zarn.test/api/avatars/file";
  struct Case {
    FakeHttp::Answer answer;
    int completed;
  };
  // A failed connection, an answer with status 500 and a success, in that order. Only the last may
  // call back; a body alone is not enough.
  for (const Case& c : {Case{FakeHttp::Answer::Failure("refused"), 0}, Case{FakeHttp::Answer::Text("no", 500), 0},
                        Case{FakeHttp::Answer::Text("ok"), 1}}) {
    http->Map(url, c.answer);
    completed = 0;
    upload->uploadAvatar(1001, "aGVsbG8=", [&] { ++completed; });
    // The answer arrives during the frames, so the callback must not be expected straight after
    // the call. It writes to the local counter, which lives until the test ends.
    Frames(2);
    ASSERT_NE(http->LastRequest(), nullptr);
    EXPECT_EQ(http->LastRequest()->url, url);
    EXPECT_EQ(http->LastRequest()->Field("userId"), "1001");
    EXPECT_EQ(http->LastRequest()->Field("base64Image"), "aGVsbG8=");
    EXPECT_EQ(completed, c.completed);
  }
  EXPECT_TRUE(Logged("Image upload complete!"));
}

TEST_F(ProfileAvatarHelpersTest, TheStoredAvatarReplacesThePlaceholderOnceItsFileIsThere) {
  loader->loadDefaultAvatar(3, image);
  EXPECT_EQ(image->SpriteName(), LoadDefaultAvatar::kPlaceholder);
  // Several frames without the file show that the loader keeps waiting and neither gives up nor
  // sets an empty picture.
  Frames(3);
  EXPECT_EQ(image->SpriteName(), LoadDefaultAvatar::kPlaceholder);

  // copy_file does not create missing directories and would throw, so the avatar directory has to
  // exist first.
  std::filesystem::create_directories(dataDir + "/avatars");
  std::filesystem::copy_file(ZARN_SERVER_DIR "/www/test/pixel.png", LoadDefaultAvatar::PathOf(3));
  Frames(1);
  EXPECT_EQ(image->SpriteName(), LoadDefaultAvatar::PathOf(3));
  // The copied picture is a PNG, though stored avatars carry a .jpg name. A decoded width above
  // zero shows that the content counts and not the ending.
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_GT(image->sprite->width, 0);

  // A file already there shows at once; one that does not decode is logged.
  platform::ui::Image& other = platform::ui::AddImage(image->GetNode(), "other");
  std::filesystem::copy_file(ZARN_SERVER_DIR "/www/test/broken.png", LoadDefaultAvatar::PathOf(4));
  // No frame runs between this call and the check, which is what proves that an existing file is
  // shown immediately.
  loader->loadDefaultAvatar(3, &other);
  EXPECT_EQ(other.SpriteName(), LoadDefaultAvatar::PathOf(3));
  loader->loadDefaultAvatar(4, &other);
  EXPECT_TRUE(Logged("avatar4.jpg"));
}

}  // namespace
}  // namespace lobby::test
