/*
 * Tests the problem report from its parts up to the whole panel: first the check of the entries on
 * plain values, then the halving and encoding of a picture file, then the form itself, driven by
 * presses. In the panel tests a preset gallery answer stands for the user's pick and a fake HTTP
 * service takes the post, so a test steers the outcome by setting either one before the press that
 * uses it. Success, failure and abort are told apart by the notice, the panel, the loading scene
 * and the request.
 */
#include <memory>
#include <string>

#include "foundation/LoadingManager.h"
#include "platform/device/DesktopGallery.h"
#include "platform/device/PictureFile.h"
#include "platform/device/Services.h"
#include "platform/net/HttpPicture.h"
#include "platform/ui/Image.h"
#include "shop/ShopSectionsFixture.h"
#include "shop/TransactionProblem.h"

namespace shop::test {
namespace {

using platform::PictureFile;

const std::string kFixture = std::string(ZARN_SOURCE_DIR) + "/tests/server/www/test/report_1000x801.png";

// A zero amount combined with a missing picture or a missing description already gives the
// ALL_FAILED text; it does not take all three. The texts for a single fault appear when the other
// entries are good.
TEST(ReportCheckTest, TheFirstFailedCheckNamesItsTextAndTheDateIsAnchored) {
  struct Case {
    const char* date;
    const char* jumlah;
    const char* picture;
    const char* description;
    const char* key;  // nullptr: sent
  };
  // 1/5/2019 shows that month and day may have one digit. The bad dates vary the separator, the
  // length of the year, the day (32) and the month (13); the leading x and the trailing blank
  // would slip through a pattern that is not anchored at both ends. An amount of 05 is refused
  // like 0.
  const Case cases[] = {
      {"12/31/2024", "5", "jpeg", "late", nullptr},
      {"1/5/2019", "5", "jpeg", "late", nullptr},
      {"12-31-2024", "5", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT"},
      {"12/31/24", "5", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT"},
      {"12/32/2024", "5", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT"},
      {"13/01/2024", "5", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT"},
      {"x12/31/2024", "5", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT"},
      {"12/31/2024 ", "5", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT"},
      {"12/31/2024", "0", "", "", "L_SHOP_TRANSACTION_PROBLEM_ALL_FAILED"},
      {"12/31/2024", "0", "", "late", "L_SHOP_TRANSACTION_PROBLEM_ALL_FAILED"},
      {"12/31/2024", "0", "jpeg", "", "L_SHOP_TRANSACTION_PROBLEM_ALL_FAILED"},
      {"12/31/2024", "5", "", "late", "L_SHOP_TRANSACTION_PROBLEM_EMPTY_SCREENSHOT"},
      {"12/31/2024", "0", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_ZERO_AMOUNT"},
      {"12/31/2024", "05", "jpeg", "late", "L_SHOP_TRANSACTION_PROBLEM_ZERO_AMOUNT"},
      {"12/31/2024", "5", "jpeg", "", "L_SHOP_TRANSACTION_PROBLEM_EMPTY_DESCRIPTION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.jumlah + " " + c.picture + " " + c.description);
    const auto failed = CheckReport({c.date, c.jumlah, c.picture, c.description});
    // Both sides fall back to the word "sent", so a null key matches a check that found no fault.
    EXPECT_EQ(failed ? std::string(*failed) : "sent", c.key ? c.key : "sent");
  }
}

TEST(ReportPictureTest, APickedPictureIsHalvedToAJpegAndItsBase64SizeIsKnown) {
  // Four characters carry three bytes and each = takes one off: TWFuTQ== has 8 characters, so 8 /
  // 4 * 3 - 2 = 4.
  const std::pair<const char*, size_t> sizes[] = {{"", 0}, {"TWFu", 3}, {"TWE=", 2}, {"TQ==", 1}, {"TWFuTQ==", 4}};
  for (const auto& [text, bytes] : sizes) EXPECT_EQ(GetOriginalLengthInBytes(text), bytes) << text;
  EXPECT_EQ(PictureFile::Base64("Man"), "TWFu");
  EXPECT_EQ(PictureFile::Base64("M"), "TQ==");

  std::string error;
  const auto bytes = PictureFile::Read(kFixture, error);
  ASSERT_TRUE(bytes) << error;
  const auto half = PictureFile::HalveToJpeg(*bytes, 75, error);
  ASSERT_TRUE(half) << error;
  EXPECT_EQ(half->picture->width, 500);
  // Halving rounds down: a height of 801 becomes 400, not 401.
  EXPECT_EQ(half->picture->height, 400);
  // Decoding the JPEG again proves the size of the written bytes, not just that of the picture
  // kept in memory.
  const auto decoded = platform::HttpPicture::Decode(half->jpeg, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->width, 500);
  EXPECT_EQ(decoded->height, 400);
  // A JPEG stream starts with FF D8. Where char is signed, 0xFF would read as -1, hence the cast.
  EXPECT_EQ(static_cast<unsigned char>(half->jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(half->jpeg[1]), 0xD8);

  EXPECT_FALSE(PictureFile::HalveToJpeg("not a picture", 75, error));
  EXPECT_FALSE(PictureFile::Read(kFixture + ".missing", error));
}

// Ends in a slash so that a control's name can follow; checks of the panel itself spell its path
// without it.
constexpr const char* kProblemPanel = "popup_shop/panelTP/";

class TransactionProblemTest : public ShopSectionsTest {
 protected:
  // The form is open when a test body starts. A test may still replace the address or the gallery
  // answer, since they take effect at the later presses of submit and upload.
  void SetUp() override {
    ShopSectionsTest::SetUp();
    prefs->SetString(TransactionProblem::kServerSetting, "https://report.test/");
    PickAnswers(kFixture);
    OpenShop();
    Press("popup_shop/PanelShop/btnTransactionProblem");
  }
  // Replaces the gallery shared through Services, so the next press of btnUploadSs gets this
  // answer without a dialog.
  void PickAnswers(const std::string& pick) {
    platform::Services::SetGallery(std::make_shared<platform::DesktopGallery>(pick));
  }
  TransactionProblem& Report() { return Section<TransactionProblem>(); }
  // Leaves the date and the item kind as the form has them. The two frames let the picked picture
  // arrive before the caller looks at it or submits.
  void Fill() {
    Field(std::string(kProblemPanel) + "inputJumlahTP").Type("5");
    Field(std::string(kProblemPanel) + "inputPenjelasanTP").Type("Gold belum masuk");
    Press(std::string(kProblemPanel) + "btnUploadSs");
    Frames(2);
  }
  bool LoadingShown() const { return Shown("LoadingCanvas/LoadingScene"); }
  // The address stored in SetUp followed by the upload path; the two have to change together.
  static constexpr const char* kUrl = "https://report.test/upload/insertreportproblem.php";
};

TEST_F(TransactionProblemTest, TheFormResetsOnOpeningAndSendsItsSixFieldsInOrder) {
  const std::string date = Field(std::string(kProblemPanel) + "inputWaktuTP").GetText();
  EXPECT_TRUE(IsReportDate(date)) << date;
  EXPECT_EQ(Report().transactionProblemItem, "koin");
  // The kind is chosen one way, by the toggles: the drop-down, whose value is never sent, stays out of sight.
  EXPECT_FALSE(Shown(std::string(kProblemPanel) + "inputItemTP"));
  Press(std::string(kProblemPanel) + "itemKinds/0");
  EXPECT_EQ(Report().transactionProblemItem, "emas");
  Press(std::string(kProblemPanel) + "itemKinds/2");
  EXPECT_EQ(Report().transactionProblemItem, "barang");

  ASSERT_NO_FATAL_FAILURE(Fill());
  EXPECT_FALSE(LoadingShown());
  EXPECT_FALSE(Shown(std::string(kProblemPanel) + "textSs"));
  EXPECT_EQ(rt->Find(std::string(kProblemPanel) + "previewImage")->Get<platform::ui::Image>()->sprite->width, 500);
  // The status decides, not the body: "whatever" with 200 closes the form and shows the success
  // notice.
  http->Map(kUrl, platform::FakeHttp::Answer::Text("whatever", 200));
  Press(std::string(kProblemPanel) + "btnSubmitTP");
  const auto* post = http->LastRequest();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->url, kUrl);
  std::vector<std::string> names;
  for (const auto& [name, value] : post->fields) names.push_back(name);
  // Comparing the whole list checks the order too, which the lookups by name below would not
  // notice.
  EXPECT_EQ(names, (std::vector<std::string>{"user_id", "time", "base64Image", "item", "jlh", "description"}));
  EXPECT_EQ(post->Field("user_id"), "1001");
  EXPECT_EQ(post->Field("item"), "barang");
  EXPECT_EQ(post->Field("base64Image"), Report().imageScreenshot);
  // The picture must stay out of the log; its first 40 characters are enough to find it there.
  EXPECT_FALSE(Logged(Report().imageScreenshot.substr(0, 40)));
  Frames(2);
  EXPECT_FALSE(Shown("popup_shop/panelTP"));
  EXPECT_EQ(Notice(), "L_SUCCESSFULLY_SEND_TRANSACTION_PROBLEM");

  // The next opening starts over.
  Press("popup_shop/PanelShop/btnTransactionProblem");
  EXPECT_EQ(Report().imageScreenshot, "");
  EXPECT_EQ(Report().transactionProblemItem, "koin");
  EXPECT_EQ(Field(std::string(kProblemPanel) + "inputJumlahTP").GetText(), "");
}

TEST_F(TransactionProblemTest, ACancelledPickOrARefusedPermissionLeavesTheFormAndPicksNothing) {
  // Both answers must leave the same form: no loading scene, no picture and the placeholder still
  // in sight.
  for (const char* answer : {"", platform::DesktopGallery::kDenied}) {
    SCOPED_TRACE(answer);
    PickAnswers(answer);
    Press(std::string(kProblemPanel) + "btnUploadSs");
    Frames(2);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Report().imageScreenshot, "");
    EXPECT_TRUE(Shown(std::string(kProblemPanel) + "textSs"));
  }
  EXPECT_TRUE(Logged("permission to read the gallery refused"));
}

TEST_F(TransactionProblemTest, AFailedUploadAndAnAbortKeepTheFormAfterTheirNotice) {
  ASSERT_NO_FATAL_FAILURE(Fill());
  http->Map(kUrl, platform::FakeHttp::Answer::Text("busy", 503));
  Press(std::string(kProblemPanel) + "btnSubmitTP");
  Frames(2);
  EXPECT_TRUE(Shown("popup_shop/panelTP"));
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Notice(), "L_SHOP_TRANSACTION_PROBLEM_ABORT_UPLOAD_FORM");
  EXPECT_FALSE(Report().Uploading());

  // The back key closes the panel and aborts the upload still running.
  http->SetHold(true);
  Press(std::string(kProblemPanel) + "btnSubmitTP");
  ASSERT_TRUE(Report().Uploading());
  BackKey();
  EXPECT_FALSE(Shown("popup_shop/panelTP"));
  EXPECT_FALSE(Report().Uploading());
  EXPECT_TRUE(http->LastRequest()->cancelled);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Field(std::string(kProblemPanel) + "inputPenjelasanTP").GetText(), "Gold belum masuk");
}

TEST_F(TransactionProblemTest, WithoutAReportServerSetNothingIsSentAndTheFormStays) {
  prefs->SetString(TransactionProblem::kServerSetting, "");
  ASSERT_NO_FATAL_FAILURE(Fill());
  // Counted first because opening the shop may have sent requests of its own.
  const size_t before = http->Requests().size();
  Press(std::string(kProblemPanel) + "btnSubmitTP");
  Frames(2);
  EXPECT_EQ(http->Requests().size(), before) << "no address is built in";
  EXPECT_TRUE(Logged("no report server is set (report_server_url)"));
  EXPECT_TRUE(Shown("popup_shop/panelTP"));
  EXPECT_EQ(Notice(), "L_SHOP_TRANSACTION_PROBLEM_ABORT_UPLOAD_FORM");
}

}  // namespace
}  // namespace shop::test
