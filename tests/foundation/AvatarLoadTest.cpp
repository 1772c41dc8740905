/*
 * Drives the avatar loader in a small runtime, with in-memory settings and a fake HTTP service in
 * place of the real ones. A test fills the id-to-path catalogue in
 * ZarnUserData::AvatarsDictionary, or delivers it through Reply, and then asks for a picture. It
 * runs frames so that the answer can arrive, and reads the image's sprite or the recorded
 * requests. The catalogue, the services and the log sink are shared by the whole process, so they
 * are put back after each test.
 */
#include "foundation/AvatarLoad.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AvatarHandler.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "support/FakeHttp.h"

namespace foundation {
namespace {

using platform::FakeHttp;
using platform::Services;
namespace ui = platform::ui;

// Gives every byte of the w * h * 4 buffer the same value: Picture(4, 2, 9) is 32 bytes of 9. A
// test can then recognise a picture by its size or its bytes.
std::shared_ptr<platform::Picture> Picture(int w, int h, uint8_t shade) {
  auto p = std::make_shared<platform::Picture>();
  p->width = w;
  p->height = h;
  p->rgba.assign(static_cast<size_t>(w * h * 4), shade);
  return p;
}

// A scene with the loader, a holder component for the steps other screens
// run, and a few avatar images. Cloud store "http://cloud/", pictures
// service "http://graph/".
class AvatarLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::Reset();
    ZarnUserData::Reset();
    prefs_ = std::make_shared<platform::MemorySettings>();
    Services::SetSettings(prefs_);
    // Stored without a closing slash, while the social address below has one. The addresses the
    // tests expect have exactly one slash at the join in both cases.
    prefs_->SetString(AvatarLoad::kCloudUrlSetting, "http://cloud");
    prefs_->SetString(AvatarLoad::kSocialPictureUrlSetting, "http://graph/");
    http_ = std::make_shared<FakeHttp>();
    Services::SetHttp(http_);
    platform::Log::SetEnabled(false);
    // The sink has to receive lines even though logging is switched off above: several tests count
    // the entries in errors_.
    platform::Log::SetSink([this](platform::Log::Mark m, const std::string& line) {
      if (m == platform::Log::Mark::Error) errors_.push_back(line);
    });
    rt_.RegisterScene("LobbyScene", [this](platform::Scene& s) {
      loader_ = &s.AddObject("AvatarLoad").AddComponent<AvatarLoad>();
      loader_->AvatarDefault = defaultSprite_;
      // Only counts the request. No catalogue arrives by itself, so a test that needs one calls
      // Reply.
      loader_->LoadAvatarPathFunction = [this] { ++catalogueRequests_; };
      screen_ = &s.AddObject("Screen").AddComponent<AvatarHandler>();
      for (int i = 0; i < 3; ++i) images_.push_back(&s.AddObject("Avatar" + std::to_string(i)).Add<ui::Image>());
    });
    rt_.LoadScene("LobbyScene");
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture does.
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    ZarnUserData::Reset();
    Services::Reset();
  }
  void Frames(int n = 3) { rt_.RunFrames(n); }
  // Hands the list straight to the loader's handler, with no socket in between.
  void Reply(const platform::Json& list) { loader_->GotAvatars(SocketIOEvent("get_list_avatar", list)); }
  size_t PictureRequests() const {
    size_t n = 0;
    for (const auto& r : http_->Requests()) n += r.picture;
    return n;
  }

  std::shared_ptr<platform::MemorySettings> prefs_;
  std::shared_ptr<FakeHttp> http_;
  std::vector<std::string> errors_;
  // Tests compare this by pointer, so a picture that merely looks the same would not pass for the
  // default.
  AvatarLoad::SpritePtr defaultSprite_ = std::make_shared<ui::Sprite>(ui::Sprite{"avatar_default", 0, 0, {}});
  // Declared after the services, the error list and the default sprite, so it is destroyed before
  // them and the scene never outlives what it uses.
  platform::Runtime rt_;
  AvatarLoad* loader_ = nullptr;
  AvatarHandler* screen_ = nullptr;
  std::vector<ui::Image*> images_;
  int catalogueRequests_ = 0;
};

TEST_F(AvatarLoadTest, KnownIdShowsTheDefaultThenItsPicture) {
  EXPECT_EQ(AvatarLoad::Instance(), loader_);
  ZarnUserData::AvatarsDictionary = {{5, "5.png"}};
  http_->Map("http://cloud/avatar/5.png", FakeHttp::Answer::Of(Picture(4, 2, 9)));
  loader_->LoadAvatar(true, 5, images_[0], "");
  // Checked before any frame has run: the default is set inside the LoadAvatar call itself, not
  // when the download starts or ends.
  EXPECT_EQ(images_[0]->sprite, defaultSprite_);
  Frames();
  ASSERT_NE(images_[0]->sprite, nullptr);
  EXPECT_EQ(images_[0]->sprite->width, 4);
  EXPECT_EQ(images_[0]->sprite->height, 2);
  ASSERT_NE(images_[0]->sprite->pixels, nullptr);
  EXPECT_EQ(*images_[0]->sprite->pixels, Picture(4, 2, 9)->rgba);
  // The id was in the catalogue already, so there was no reason to ask for it.
  EXPECT_EQ(catalogueRequests_, 0);
}

TEST_F(AvatarLoadTest, PathsMeaningNoPictureKeepTheDefaultWithoutARequest) {
  ZarnUserData::AvatarsDictionary = {{1, "0.jpg"}, {2, ""}};
  // The null path comes in through a reply, which merges with the two entries set above. The loop
  // therefore covers "0.jpg", an empty path and a null path. The "123" changes nothing, because
  // none of these paths is "facebook.jpg".
  Reply(platform::Json::array({{{"id", 3}, {"path", nullptr}}}));
  for (int id : {1, 2, 3}) {
    loader_->LoadAvatar(false, id, images_[0], "123");
    Frames();
    EXPECT_EQ(images_[0]->sprite, defaultSprite_) << id;
  }
  EXPECT_TRUE(http_->Requests().empty());
}

TEST_F(AvatarLoadTest, AddressesEncodeServerTextsAsPathSegments) {
  struct Case {
    std::string path, oauthId, address;
  };
  // The social service is used only for "facebook.jpg" together with a non-empty oauthId; the
  // other pairs go to the cloud store. Reserved characters are escaped so that a text stays one
  // segment: in "../../admin?x=1#y" each "/" becomes %2F, "?" %3F, "=" %3D and "#" %23, while the
  // dots stay.
  const Case cases[] = {
      {"facebook.jpg", "123", "http://graph/123/picture?type=large"},
      {"facebook.jpg", "", "http://cloud/avatar/facebook.jpg"},
      {"7.png", "123", "http://cloud/avatar/7.png"},
      {"../../admin?x=1#y", "", "http://cloud/avatar/..%2F..%2Fadmin%3Fx%3D1%23y"},
      {"a b.png", "", "http://cloud/avatar/a%20b.png"},
      {"facebook.jpg", "1/../2?type=small&", "http://graph/1%2F..%2F2%3Ftype%3Dsmall%26/picture?type=large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.oauthId);
    ZarnUserData::AvatarsDictionary = {{9, c.path}};
    http_->ClearRequests();
    loader_->LoadAvatar(false, 9, images_[0], c.oauthId);
    // No frame has run since the call, so the request must go out from within LoadAvatar. Clearing
    // the list for each case keeps the expected count at one.
    ASSERT_EQ(http_->Requests().size(), 1u);
    EXPECT_EQ(http_->Requests()[0].url, c.address);
    EXPECT_TRUE(http_->Requests()[0].picture);
    EXPECT_EQ(AvatarLoad::PictureAddress(c.path, c.oauthId), c.address);
  }
}

TEST_F(AvatarLoadTest, CloudAddressFallsBackOnTheWebFileServer) {
  prefs_->DeleteKey(AvatarLoad::kCloudUrlSetting);
  prefs_->DeleteKey(AvatarLoad::kSocialPictureUrlSetting);
  prefs_->SetString("server_url", "http://web/");
  // With its own setting gone, the cloud store takes "server_url". The social service has no such
  // stand-by setting and ends at a fixed address.
  EXPECT_EQ(AvatarLoad::CloudStoreUrl(), "http://web/");
  EXPECT_EQ(AvatarLoad::SocialPictureUrl(), "https://graph.facebook.com/");
}

TEST_F(AvatarLoadTest, ImagesWaitForTheCatalogueAndOneReplyLoadsThemAll) {
  http_->MapPrefix("http://cloud/avatar/", FakeHttp::Answer::Of(Picture(1, 1, 1)));
  loader_->LoadAvatar(false, 40, images_[0], "");
  loader_->LoadAvatar(false, 40, images_[1], "");
  loader_->LoadAvatar(false, 41, images_[2], "");
  EXPECT_EQ(catalogueRequests_, 3);  // one per request
  // Waiting entries are kept per image, not per id: two images want 40 and one wants 41, which
  // makes three.
  EXPECT_EQ(loader_->AvatarMissing.size(), 3u);
  Frames();
  EXPECT_EQ(images_[0]->sprite, defaultSprite_);
  EXPECT_TRUE(http_->Requests().empty());

  // The reply names 40 (as 40.9, cut to 40) but not 41.
  Reply(platform::Json::array({{{"id", 40.9}, {"path", "40.png"}}, {{"id", 2}, {"path", "2.png"}}}));
  EXPECT_TRUE(loader_->AvatarMissing.empty());
  EXPECT_EQ(ZarnUserData::AvatarsDictionary[40], "40.png");
  // An id the reply leaves out is entered as "0.jpg", the path that means no picture. Without that
  // entry each later request for 41 would ask for the catalogue again.
  EXPECT_EQ(ZarnUserData::AvatarsDictionary[41], "0.jpg");
  Frames();
  // Both images that wait for 40 fetch the picture on their own; the download is not shared.
  EXPECT_EQ(http_->CountRequests("http://cloud/avatar/40.png"), 2u);
  EXPECT_NE(images_[0]->sprite, defaultSprite_);
  EXPECT_NE(images_[1]->sprite, defaultSprite_);
  EXPECT_EQ(images_[2]->sprite, defaultSprite_);

  // 41 is known now: no picture, and no new catalogue request.
  loader_->LoadAvatar(false, 41, images_[2], "");
  EXPECT_EQ(catalogueRequests_, 3);
  EXPECT_EQ(loader_->AvatarMissing.size(), 0u);
}

TEST_F(AvatarLoadTest, RepliesMergeAndBadEntriesAreDropped) {
  ZarnUserData::AvatarsDictionary = {{1, "1.png"}, {2, "2.png"}};
  Reply(platform::Json::array({{{"id", 2}, {"path", "2b.png"}},
                               {{"id", "x"}, {"path", "bad.png"}},
                               {{"id", 3}, {"path", 17}},
                               {{"path", "noid.png"}},
                               "junk",
                               {{"id", 7.9}, {"path", "7.png"}},
                               {{"id", -2.5}, {"path", "m.png"}}}));
  // Id 1 is not in the reply and survives, and 2 takes the new path. Fractions are cut towards
  // zero, so 7.9 becomes 7 and -2.5 becomes -2, not -3.
  const std::map<int, std::string> expected = {{1, "1.png"}, {2, "2b.png"}, {7, "7.png"}, {-2, "m.png"}};
  EXPECT_EQ(ZarnUserData::AvatarsDictionary, expected);
  // One error for each dropped entry: the text id, the numeric path, the missing id and the bare
  // string. The good entries after them are still taken.
  EXPECT_EQ(errors_.size(), 4u);

  // An object instead of an array is refused as a whole, with a single error, and the catalogue
  // stays as it was.
  Reply(platform::Json{{"not", "a list"}});
  EXPECT_EQ(ZarnUserData::AvatarsDictionary, expected);
  EXPECT_EQ(errors_.size(), 5u);
}

TEST_F(AvatarLoadTest, LatestRequestForAWaitingImageWins) {
  http_->MapPrefix("http://cloud/avatar/", FakeHttp::Answer::Of(Picture(1, 1, 1)));
  loader_->LoadAvatar(false, 50, images_[0], "");
  loader_->LoadAvatar(false, 51, images_[0], "");
  ASSERT_EQ(loader_->AvatarMissing.size(), 1u);
  // The second call replaced 50 with 51 in the image's one waiting entry. That is why 50.png is
  // not fetched below, although the reply names it.
  EXPECT_EQ(loader_->AvatarMissing.begin()->second.avatarId, 51);
  Reply(platform::Json::array({{{"id", 50}, {"path", "50.png"}}, {{"id", 51}, {"path", "51.png"}}}));
  Frames();
  EXPECT_EQ(http_->CountRequests("http://cloud/avatar/50.png"), 0u);
  EXPECT_EQ(http_->CountRequests("http://cloud/avatar/51.png"), 1u);
}

TEST_F(AvatarLoadTest, FailedOrLatePicturesLeaveImagesAlone) {
  ZarnUserData::AvatarsDictionary = {{1, "1.png"}, {2, "2.png"}, {3, "3.png"}};
  http_->Map("http://cloud/avatar/1.png", FakeHttp::Answer::Text("nope", 404));
  http_->Map("http://cloud/avatar/3.png", FakeHttp::Answer::Of(Picture(1, 1, 3)));
  loader_->LoadAvatar(false, 1, images_[0], "");
  Frames();
  EXPECT_EQ(images_[0]->sprite, defaultSprite_);
  EXPECT_EQ(errors_.size(), 1u);

  // The image is gone before its picture arrives; so is a waiting one.
  http_->SetHold(true);
  // Two stages of waiting: 3 is in the catalogue and its answer is held back, while 99 is unknown
  // and waits for a catalogue reply.
  loader_->LoadAvatar(false, 3, images_[1], "");
  loader_->LoadAvatar(false, 99, images_[2], "");
  images_[1]->GetNode().Destroy();
  images_[2]->GetNode().Destroy();
  // Lets the destruction take effect before the held answer and the reply come in, so both find
  // their image gone.
  Frames();
  http_->SetHold(false);
  Reply(platform::Json::array());
  Frames();
  EXPECT_EQ(http_->CountRequests("http://cloud/avatar/3.png"), 1u);

  // Id 2 has a usable path, so only the null image can be what prevents the request.
  loader_->LoadAvatar(false, 2, nullptr, "");  // no image: nothing to do
  Frames();
  EXPECT_EQ(http_->CountRequests("http://cloud/avatar/2.png"), 0u);
}

TEST_F(AvatarLoadTest, WithoutADefaultFromTheSceneAFailedPictureShowsTheContentsDefaultAvatar) {
  AvatarLoad* bare = nullptr;
  ui::Image* image = nullptr;
  rt_.RegisterScene("Bare", [&](platform::Scene& s) {
    bare = &s.AddObject("AvatarLoad").AddComponent<AvatarLoad>();
    image = &s.AddObject("Avatar").Add<ui::Image>();
  });
  rt_.LoadScene("Bare");
  Frames(1);
  ASSERT_NE(bare, nullptr);
  ZarnUserData::AvatarsDictionary = {{1, "1.png"}};
  http_->Map("http://cloud/avatar/1.png", FakeHttp::Answer::Text("nope", 404));
  bare->LoadAvatar(false, 1, image, "");
  Frames();
  // Compared by name, since this loader was never given the fixture's sprite and there is no
  // pointer to compare with.
  EXPECT_EQ(image->SpriteName(), "avatar_default");
}

TEST_F(AvatarLoadTest, CallbackFormHandsTheSpriteOrNull) {
  ZarnUserData::AvatarsDictionary = {{1, "1.png"}, {2, ""}, {3, "0.jpg"}, {4, "bad.png"}};
  http_->Map("http://cloud/avatar/1.png", FakeHttp::Answer::Of(Picture(3, 3, 1)));
  http_->Map("http://cloud/avatar/0.jpg", FakeHttp::Answer::Of(Picture(2, 2, 0)));
  std::map<int, std::vector<AvatarLoad::SpritePtr>> got;
  // The screen runs the steps, not the loader. Each id collects its results in a list, so a
  // callback that ran twice would show. An address without a mapped answer fails, which is how 4
  // comes to receive null.
  for (int id : {1, 2, 3, 4, 5})
    screen_->StartStep(loader_->DownloadAvatar(id, [&got, id](AvatarLoad::SpritePtr s) { got[id].push_back(s); }, ""));
  Frames(5);
  ASSERT_EQ(got[1].size(), 1u);
  EXPECT_EQ(got[1][0]->width, 3);
  // Uses contains because got[2] would insert the key it is looking for.
  EXPECT_FALSE(got.contains(2));  // "" never calls back
  ASSERT_EQ(got[3].size(), 1u);   // "0.jpg" is asked for like any other
  EXPECT_EQ(got[3][0]->width, 2);
  ASSERT_EQ(got[4].size(), 1u);
  EXPECT_EQ(got[4][0], nullptr);
  EXPECT_FALSE(got.contains(5));  // not in the catalogue
  EXPECT_EQ(http_->CountRequests("http://cloud/avatar/0.jpg"), 1u);
}

TEST_F(AvatarLoadTest, ChooserPictureGoesIntoTheImageAndTheMapAfterHalfASecond) {
  http_->Map("http://cloud/avatar/3.png", FakeHttp::Answer::Of(Picture(5, 5, 5)));
  http_->Map("http://graph/fb%2F1/picture?type=large", FakeHttp::Answer::Of(Picture(6, 6, 6)));
  // The steps write into this map through a pointer, so it has to outlive them.
  std::map<int, AvatarLoad::SpritePtr> avatars;
  screen_->StartStep(loader_->DownloadListAvatarProfile(1, "3.png", images_[0], &avatars, defaultSprite_));
  screen_->StartStep(loader_->DownloadListAvatarProfile(2, "missing.png", images_[1], &avatars, defaultSprite_));
  rt_.RunFor(0.45);
  // At 0.45 seconds the half-second wait is still on and nothing may have been sent. The next 0.2
  // seconds take the clock to 0.65, past the wait and the download.
  EXPECT_TRUE(http_->Requests().empty());
  rt_.RunFor(0.2);
  ASSERT_EQ(avatars.size(), 2u);
  EXPECT_EQ(avatars[1]->width, 5);
  EXPECT_EQ(images_[0]->sprite, avatars[1]);
  // A failed download still gets its map entry, holding the default sprite, so the map has two
  // entries after one success and one failure.
  EXPECT_EQ(avatars[2], defaultSprite_);
  EXPECT_EQ(images_[1]->sprite, defaultSprite_);

  // A Facebook user's "facebook.jpg" is the social picture of the user's id.
  ZarnUserData::provider = 2;
  // The slash is escaped, which gives the "fb%2F1" address mapped at the top of this test.
  ZarnUserData::providerId = "fb/1";
  screen_->StartStep(loader_->DownloadListAvatarProfile(3, "facebook.jpg", images_[2], &avatars, defaultSprite_));
  rt_.RunFor(0.7);
  EXPECT_EQ(avatars[3]->width, 6);
}

TEST_F(AvatarLoadTest, DeleteReferenceDropsTheDefaultAndTheRequest) {
  loader_->DeleteReference();
  EXPECT_EQ(loader_->AvatarDefault, nullptr);
  loader_->LoadAvatar(false, 77, images_[0], "");
  EXPECT_EQ(catalogueRequests_, 0);
  // The image is still put on the waiting list, but with the request function dropped nobody asks
  // for the catalogue.
  EXPECT_EQ(loader_->AvatarMissing.size(), 1u);
}

}  // namespace
}  // namespace foundation
