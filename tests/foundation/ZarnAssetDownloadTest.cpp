/*
 * Drives ZarnAssetDownload through its size checks, package downloads and XML saves, first over
 * in-memory fakes, then against a local web server with the real content-package system. The
 * fixtures install their services before loading a scene, and the scene builders hand back raw
 * pointers to the downloader and widgets. A test starts a call, steps the runtime so the work can
 * advance, then reads the callback's arguments, the widgets, the install flags in the settings and
 * the logged errors. Checks made before any frame is stepped show what the call did before
 * returning.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FakeContentPackages.h"
#include "support/FakeHttp.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using platform::FakeContentPackages;
using platform::FakeHttp;
using platform::Services;
namespace ui = platform::ui;

// mkdtemp overwrites the six X's in place with a unique suffix and creates the directory, so the
// template has to be a writable buffer, not a literal.
fs::path MakeTempDir(const char* prefix) {
  std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  return fs::path(mkdtemp(tmpl.data()));
}

// Collects the answer of a size check. The recorder captures this, so the object must stay in
// place until the check has answered; calls lets a test tell one answer from none or two.
struct SizeAnswer {
  int calls = 0;
  // Starts at -1, which no sum of sizes can give, so a check that never answered is not mistaken
  // for one that found 0 bytes to fetch.
  float total = -1;
  std::vector<std::string> keys;

  // The update check's answer, kept here.
  auto Recorder() {
    return [this](float t, std::vector<std::string> list) {
      ++calls;
      total = t;
      keys = std::move(list);
    };
  }
};

// A welcome scene with the downloader and the progress widgets, over fakes.
class ZarnAssetDownloadTest : public ::testing::Test {
 protected:
  // Services come first because the scene built at the end holds the component that uses them. The
  // services and the lobby flag are shared by the whole process, so they are set here rather than
  // inherited from the test before.
  void SetUp() override {
    Services::Reset();
    data_ = MakeTempDir("zarn-assets-");
    settings_ = std::make_shared<platform::MemorySettings>();
    Services::SetSettings(settings_);
    platform::DesktopDeviceOptions dev;
    dev.dataPath = data_.string();
    Services::SetDevice(std::make_shared<platform::DesktopDevice>(dev));
    http_ = std::make_shared<FakeHttp>();
    Services::SetHttp(http_);
    content_ = std::make_shared<FakeContentPackages>();
    Services::SetContentPackages(content_);
    ZarnHelperFunction::isUserInLobby = true;
    platform::Log::SetEnabled(false);
    // Keeps just the error lines. The failure tests count on them arriving here although logging
    // has been switched off above.
    platform::Log::SetSink([this](platform::Log::Mark m, const std::string& line) {
      if (m == platform::Log::Mark::Error) errors_.push_back(line);
    });

    // Builders run when their scene is loaded and refill the fixture's pointers. Loading
    // WelcomeScene a second time therefore points download_ at a newly added component, not at the
    // one carried over.
    rt_.RegisterScene("WelcomeScene", [this](platform::Scene& s) {
      download_ = &s.AddObject("AssetDownload").AddComponent<ZarnAssetDownload>();
      auto& group = s.AddObject("Progress");
      txtProgress_ = &group.AddChild("TxtProgress").Add<ui::Text>();
      txtCount_ = &group.AddChild("TxtCount").Add<ui::Text>();
      meter_ = &group.AddChild("Meter").Add<ui::Image>();
      stream_ = &group.AddChild("StreamSize").Add<ui::Text>();
      file_ = &group.AddChild("FileSize").Add<ui::Text>();
    });
    // The lobby's game button: button > progress holder > fill.
    rt_.RegisterScene("LobbyScene", [this](platform::Scene& s) {
      auto& game = s.AddObject("BtnTPK");
      btnGame_ = &game.Add<ui::Button>();
      // Locked and empty at the start, so a later interactable button or filled meter can be
      // credited to the downloader.
      btnGame_->interactable = false;
      holder_ = &game.AddChild("Progress");
      lobbyMeter_ = &holder_->AddChild("Fill").Add<ui::Image>();
      lobbyMeter_->SetFill(0);
    });
    rt_.LoadScene("WelcomeScene");
    rt_.RunFrames(1);  // Start: the downloader now survives scene loads
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be gone before the fixture is destroyed or a
    // later log line would reach a dead object.
    platform::Log::SetSink(nullptr);
    platform::Log::SetEnabled(true);
    Services::Reset();
    ZarnHelperFunction::isUserInLobby = true;
    // With an error_code the removal reports failure through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  void Frames(int n) { rt_.RunFrames(n); }
  // The lobby scene, with the downloader carried over.
  void EnterLobby() {
    rt_.LoadScene("LobbyScene");
    Frames(1);
  }
  // Runs a fixed number of frames rather than waiting for the answer; a caller that cares whether
  // it came looks at calls. The frames must suffice for the keys given, since the recorder points
  // at the local answer.
  SizeAnswer CheckUpdate(std::vector<std::string> keys, int frames = 30) {
    SizeAnswer a;
    download_->CheckUpdate(std::move(keys), a.Recorder());
    Frames(frames);
    return a;
  }
  // True just for the value 1. Tests of failed downloads ask HasKey instead, which also proves
  // that no 0 was written.
  bool Installed(const std::string& flag) { return settings_->GetInt(flag) == 1; }

  fs::path data_;
  std::shared_ptr<platform::MemorySettings> settings_;
  std::shared_ptr<FakeHttp> http_;
  std::shared_ptr<FakeContentPackages> content_;
  std::vector<std::string> errors_;
  // Declared after the fakes and errors_, and members are destroyed in reverse order, so the
  // runtime and its scenes go while those are still alive.
  platform::Runtime rt_;
  // The pointers from here on are borrowed from the loaded scene. The widget pointers are good
  // until their node is destroyed or another scene replaces theirs; the downloader outlasts a
  // scene change.
  ZarnAssetDownload* download_ = nullptr;
  ui::Text *txtProgress_ = nullptr, *txtCount_ = nullptr, *stream_ = nullptr, *file_ = nullptr;
  ui::Image* meter_ = nullptr;
  ui::Button* btnGame_ = nullptr;
  ui::Node* holder_ = nullptr;
  ui::Image* lobbyMeter_ = nullptr;
};

// Comparing addresses shows that the very same component reached the lobby, not a fresh one under
// the same tag. The flag name is the key in lower case followed by _asset, so TPK gives tpk_asset.
TEST_F(ZarnAssetDownloadTest, TaggedAndCarriedIntoTheNextScene) {
  EXPECT_EQ(rt_.FindWithTag(ZarnAssetDownload::kTag), &download_->GetNode());
  EnterLobby();
  ASSERT_NE(rt_.FindWithTag("AssetDownload"), nullptr);
  EXPECT_EQ(rt_.FindWithTag("AssetDownload")->GetComponent<ZarnAssetDownload>(), download_);
  EXPECT_EQ(ZarnAssetDownload::InstalledFlagName("LobbyScene"), "lobbyscene_asset");
  EXPECT_EQ(ZarnAssetDownload::InstalledFlagName("TPK"), "tpk_asset");
}

// The sizes the welcome road turns into kilobytes for its mobile-data
// question: 102400 bytes is 100 KB exactly (no question), 102401 is above.
TEST_F(ZarnAssetDownloadTest, CheckUpdateSumsExactSizesAndListsWhatNeedsDownloading) {
  // A size of 0 stands for content that needs no download: it adds nothing to the total and its
  // key is left out of the list.
  content_->Set("LobbyScene", 0);
  content_->Set("TPK", 102400);
  content_->Set("BGT", 102401);
  content_->Set("DMQ", FakeContentPackages::Package{777, true, false});  // its size query fails

  struct Case {
    std::vector<std::string> keys;
    float total;
    std::vector<std::string> listed;
    bool failed;  // a query failed: the check stops there
  };
  // The list keeps the order of the request: BGT, LobbyScene, TPK gives 102401 + 0 + 102400 =
  // 204801 and lists BGT, TPK. A failure keeps what was summed before it, so with DMQ third the
  // answer is still 102401 and BGT. The unknown key NOPE fails like DMQ, here with nothing summed
  // yet.
  const Case cases[] = {
      {{"LobbyScene"}, 0, {}, false},
      {{"LobbyScene", "TPK"}, 102400, {"TPK"}, false},
      {{"LobbyScene", "BGT"}, 102401, {"BGT"}, false},
      {{"BGT", "LobbyScene", "TPK"}, 204801, {"BGT", "TPK"}, false},
      {{"BGT", "LobbyScene", "DMQ", "TPK"}, 102401, {"BGT"}, true},
      {{"NOPE", "TPK"}, 0, {}, true},
      {{"TPK"}, 102400, {"TPK"}, false},  // the next check starts clean
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    SizeAnswer a = CheckUpdate(c.keys);
    // A failed check must answer as well, exactly once, or its caller would wait for ever; the
    // error flag is what separates it from a check that finished.
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.total, c.total);
    EXPECT_EQ(a.keys, c.listed);
    EXPECT_EQ(download_->isSizeCheckError, c.failed);
  }
  // TPK is named in five rows, but in two of them it follows a key that fails. The remaining three
  // rows account for the 3 queries.
  EXPECT_EQ(content_->Count("size", "TPK"), 3u) << "no key is asked for after a failed one";
  // Dividing a float by 1024 is exact at these sizes: 102400 gives 100, which is not above 100,
  // and 102401 gives slightly more. A total rounded to whole kilobytes would lose that difference.
  EXPECT_FALSE(CheckUpdate({"LobbyScene", "TPK"}).total / 1024 > 100);
  EXPECT_TRUE(CheckUpdate({"LobbyScene", "BGT"}).total / 1024 > 100);
}

TEST_F(ZarnAssetDownloadTest, CheckUpdateAsksOneKeyAtATimeAndAnEmptyListAnswersAtOnce) {
  content_->Set("LobbyScene", 10);
  content_->Set("TPK", 20);
  SizeAnswer a;
  download_->CheckUpdate({"LobbyScene", "TPK"}, a.Recorder());
  // No frame has run yet, so the first query goes out inside the call itself, while the second
  // waits until the first has been answered.
  EXPECT_EQ(content_->Count("size", "LobbyScene"), 1u);
  EXPECT_EQ(content_->Count("size", "TPK"), 0u);
  Frames(10);
  EXPECT_EQ(content_->Count("size", "TPK"), 1u);
  EXPECT_EQ(a.total, 30);

  SizeAnswer empty;
  download_->CheckUpdate({}, [&empty](float total, std::vector<std::string> list) {
    ++empty.calls;
    empty.total = total;
    empty.keys = std::move(list);
  });
  // Checked without stepping a frame: with no keys to ask about, the callback runs before
  // CheckUpdate returns.
  EXPECT_EQ(empty.calls, 1);
  EXPECT_EQ(empty.total, 0);
  EXPECT_TRUE(empty.keys.empty());
}

TEST_F(ZarnAssetDownloadTest, ListDownloadShowsProgressAndMarksEachKeyInstalled) {
  content_->Set("LobbyScene", 10240);  // 10 KB
  content_->Set("TPK", 2048);
  // 10240 / 2560 makes four polls for LobbyScene, enough to catch it part-way. TPK's 2048 bytes
  // fit into one poll.
  content_->bytesPerPoll = 2560;
  std::vector<bool> answers;
  download_->DownloadAddressableAsset({"LobbyScene", "TPK"}, txtProgress_, txtCount_, meter_,
                                      [&](bool error) { answers.push_back(error); }, stream_, file_);
  // Both counters are set before the first frame. The progress text is the one-based position of
  // the key in hand, and the count text is the length of the list.
  EXPECT_EQ(txtCount_->text, "2");
  EXPECT_EQ(txtProgress_->text, "1");

  // Size first, then a quarter of the package a frame.
  for (int i = 0; i < 10 && file_->text.empty(); ++i) Frames(1);
  EXPECT_EQ(file_->text, "10 KB");
  EXPECT_EQ(meter_->fillAmount, 0);
  EXPECT_EQ(stream_->text, "0");
  Frames(1);
  EXPECT_FLOAT_EQ(meter_->fillAmount, 0.25f);
  EXPECT_EQ(stream_->text, "3");  // 0.25 x 10 KB, rounded
  // The flag belongs to a finished package; setting it at a quarter would make a broken-off
  // download look installed.
  EXPECT_FALSE(Installed("lobbyscene_asset"));

  Frames(40);
  // Comparing the whole vector catches a second callback as well as a wrong value. ASSERT stops
  // here because the final widget texts mean nothing if the list has not ended.
  ASSERT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(txtProgress_->text, "2");
  EXPECT_EQ(download_->progress, 2);
  EXPECT_EQ(download_->countData, 2);
  // The size widgets are reused for each key, so they end on TPK's figures: 2048 / 1024 = 2 KB.
  EXPECT_EQ(file_->text, "2 KB");
  EXPECT_EQ(stream_->text, "2");
  EXPECT_EQ(meter_->fillAmount, 1);
  EXPECT_TRUE(Installed("lobbyscene_asset"));
  EXPECT_TRUE(Installed("tpk_asset"));
  EXPECT_FALSE(download_->isDownloadingError);
}

TEST_F(ZarnAssetDownloadTest, ListDownloadStopsAtAFailureAndNeverMarksTheFailedKey) {
  content_->Set("LobbyScene", 100);
  // The failing key sits in the middle, so one run shows all three outcomes: the key before it
  // keeps its flag, the key itself gets none, and the key after it is never requested.
  content_->Set("TPK", 100, /*failDownload=*/true);
  content_->Set("BGT", 100);
  std::vector<bool> answers;
  download_->DownloadAddressableAsset({"LobbyScene", "TPK", "BGT"}, txtProgress_, txtCount_, meter_,
                                      [&](bool error) { answers.push_back(error); }, stream_, file_);
  Frames(40);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(download_->isDownloadingError);
  EXPECT_TRUE(Installed("lobbyscene_asset"));
  EXPECT_FALSE(settings_->HasKey("tpk_asset"));
  EXPECT_FALSE(settings_->HasKey("bgt_asset"));
  EXPECT_EQ(content_->Count("download", "BGT"), 0u);
  // The position stays on the failed key, 2 of 3, rather than moving on to the end.
  EXPECT_EQ(txtProgress_->text, "2");
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("TPK"), std::string::npos);

  // The next list download starts clean: the keys are fetched and it succeeds.
  answers.clear();
  // Registers TPK again without the failure, so a second error could come only from state left
  // behind by the first list. Null widgets are accepted, and the keys are still fetched and
  // flagged.
  content_->Set("TPK", 100);
  download_->DownloadAddressableAsset({"TPK", "BGT"}, nullptr, nullptr, nullptr,
                                      [&](bool error) { answers.push_back(error); }, nullptr, nullptr);
  Frames(40);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(Installed("tpk_asset"));
  EXPECT_TRUE(Installed("bgt_asset"));

  // A failure of the last key is reported too.
  answers.clear();
  // With no further key to hold back, the failure shows just in the final answer, so an
  // end-of-list path that reported success regardless would be caught here.
  content_->Set("DMQ", 100, true);
  download_->DownloadAddressableAsset({"DMQ"}, nullptr, nullptr, nullptr, [&](bool error) { answers.push_back(error); },
                                      nullptr, nullptr);
  Frames(20);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(settings_->HasKey("dmq_asset"));
}

TEST_F(ZarnAssetDownloadTest, ListDownloadOfNothingAnswersAtOnce) {
  std::vector<bool> answers;
  download_->DownloadAddressableAsset({}, txtProgress_, txtCount_, meter_,
                                      [&](bool error) { answers.push_back(error); }, stream_, file_);
  // No frame is stepped: an empty list counts as success and answers before the call returns, with
  // the count text already set to 0.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(txtCount_->text, "0");
}

TEST_F(ZarnAssetDownloadTest, ListDownloadOutlivesItsWidgets) {
  content_->Set("LobbyScene", 4096);
  content_->bytesPerPoll = 1024;
  std::vector<bool> answers;
  download_->DownloadAddressableAsset({"LobbyScene"}, txtProgress_, txtCount_, meter_,
                                      [&](bool error) { answers.push_back(error); }, stream_, file_);
  // Four polls of 1024 bytes are needed, so after two frames the download is still under way when
  // its widgets are destroyed. It has to finish, set the flag and answer without touching them
  // again; the fixture's own pointers to them are dead from here on.
  Frames(2);
  rt_.Find("Progress")->Destroy();
  Frames(20);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(Installed("lobbyscene_asset"));
}

TEST_F(ZarnAssetDownloadTest, LobbySizeCheckAnswersOnceAndASecondOneWhileRunningNever) {
  EnterLobby();
  content_->Set("TPK", 3 * 1048576);
  // Holding the answers keeps the first check open, so the second call surely overlaps it.
  content_->SetHold(true);
  int answers = 0;
  float got = -1;
  ZarnAssetDownload::SizeDownloadDelegate cb = [&](float total, ui::Button* btn, ui::Image* meter, std::string key) {
    ++answers;
    got = total;
    EXPECT_EQ(btn, btnGame_);
    EXPECT_EQ(meter, lobbyMeter_);
    EXPECT_EQ(key, "TPK");
  };
  download_->CheckSizeDownload("TPK", btnGame_, lobbyMeter_, cb);
  EXPECT_TRUE(download_->CheckSizeDownloadInLobbyIsRunning);
  // Dropped, not queued: after the hold ends there are frames enough for a queued check to answer,
  // yet one query and one callback remain the total.
  download_->CheckSizeDownload("TPK", btnGame_, lobbyMeter_, cb);
  Frames(5);
  content_->SetHold(false);
  Frames(5);
  EXPECT_EQ(answers, 1);
  // 3 * 1048576 = 3145728 is a whole number well inside what a float holds exactly, so plain
  // equality is right.
  EXPECT_EQ(got, 3 * 1048576.f);
  EXPECT_FALSE(download_->CheckSizeDownloadInLobbyIsRunning);
  EXPECT_EQ(content_->Count("size", "TPK"), 1u);
}

TEST_F(ZarnAssetDownloadTest, LobbyDownloadFillsTheButtonThenHandsItBack) {
  EnterLobby();
  content_->Set("TPK", 4000);
  // 4000 / 1000 gives four polls, so two frames leave the meter strictly between empty and full.
  // The bounds avoid tying the check to how many polls those frames contain.
  content_->bytesPerPoll = 1000;
  std::vector<std::string> done;
  download_->DownloadAddressableAsset("TPK", btnGame_, lobbyMeter_,
                                      [&](std::string key, ui::Button* btn, ui::Image* meter) {
                                        done.push_back(key);
                                        EXPECT_EQ(btn, btnGame_);
                                        EXPECT_EQ(meter, lobbyMeter_);
                                      });
  Frames(2);
  EXPECT_GT(lobbyMeter_->fillAmount, 0);
  EXPECT_LT(lobbyMeter_->fillAmount, 1);
  EXPECT_FALSE(btnGame_->interactable);
  Frames(10);
  EXPECT_EQ(done, std::vector<std::string>{"TPK"});
  EXPECT_EQ(lobbyMeter_->fillAmount, 1);
  EXPECT_TRUE(btnGame_->interactable);
  // The holder was not passed in; the downloader reaches it through the widgets it was given and
  // hides it once the download ends.
  EXPECT_FALSE(holder_->ActiveSelf());
  EXPECT_TRUE(Installed("tpk_asset"));
}

TEST_F(ZarnAssetDownloadTest, FailedLobbyDownloadCallsBackButIsNeverMarkedInstalled) {
  EnterLobby();
  content_->Set("TPK", 4000, /*failDownload=*/true);
  std::vector<std::string> done;
  // The callback carries no error argument, so the lobby receives the same call as on success. The
  // outcome shows in the missing flag and the logged error.
  download_->DownloadAddressableAsset("TPK", btnGame_, lobbyMeter_,
                                      [&](std::string key, ui::Button*, ui::Image*) { done.push_back(key); });
  Frames(10);
  EXPECT_FALSE(settings_->HasKey("tpk_asset"));
  EXPECT_EQ(done, std::vector<std::string>{"TPK"}) << "the lobby hears of the end whatever the outcome";
  // The button is the player's again, to try once more.
  EXPECT_TRUE(btnGame_->interactable);
  EXPECT_FALSE(holder_->ActiveSelf());
  EXPECT_FALSE(errors_.empty());
}

TEST_F(ZarnAssetDownloadTest, LeavingTheLobbyStopsFollowingButTheFlagFollowsTheOutcome) {
  EnterLobby();
  content_->Set("TPK", 4000);
  content_->Set("DMQ", 4000, /*failDownload=*/true);
  // Both downloads are kept open so that the scene change is certain to happen while they run.
  content_->SetHold(true);
  int callbacks = 0;
  auto cb = [&](std::string, ui::Button*, ui::Image*) { ++callbacks; };
  download_->DownloadAddressableAsset("TPK", btnGame_, lobbyMeter_, cb);
  download_->DownloadAddressableAsset("DMQ", btnGame_, lobbyMeter_, cb);
  Frames(2);
  // Cleared before the load, so by the time the lobby's widgets go, the downloader can already
  // tell that the user has left.
  ZarnHelperFunction::isUserInLobby = false;
  rt_.LoadScene("WelcomeScene");  // the lobby's widgets are gone
  Frames(2);
  EXPECT_FALSE(settings_->HasKey("tpk_asset"));  // not before the download has ended
  content_->SetHold(false);
  Frames(5);
  // The transfers outlive the lobby and each outcome still decides its flag. The callbacks stay at
  // 0 because they would hand over a button and a meter that no longer exist.
  EXPECT_TRUE(Installed("tpk_asset"));
  EXPECT_FALSE(settings_->HasKey("dmq_asset"));
  EXPECT_EQ(callbacks, 0);
}

TEST_F(ZarnAssetDownloadTest, CodeFormCallsBackWhateverTheOutcomeAndMarksOnlySuccess) {
  content_->Set("TPK", 10);
  content_->Set("BGT", 10, true);
  std::vector<std::string> done;
  // Two downloads are started back to back without waiting, and both answer. Unlike the lobby size
  // check, this form does not turn away a second call.
  download_->DownloadAddressableAsset(std::string("TPK"), [&](std::string code) { done.push_back(code); });
  download_->DownloadAddressableAsset(std::string("BGT"), [&](std::string code) { done.push_back(code); });
  Frames(3);
  EXPECT_EQ(done, (std::vector<std::string>{"TPK", "BGT"}));
  EXPECT_TRUE(Installed("tpk_asset"));
  EXPECT_FALSE(settings_->HasKey("bgt_asset"));
}

// Collects the answer of an XML download, with the same rule as SizeAnswer: keep it in place until
// the callback has run. The optional path tells the null of a failure from a path that is merely
// empty.
struct XmlAnswer {
  int calls = 0;
  std::optional<std::string> path;
  bool ok = false;

  // The XML download's answer, kept here.
  auto Recorder() {
    return [this](std::optional<std::string> p, bool success) {
      ++calls;
      path = std::move(p);
      ok = success;
    };
  }
};

TEST_F(ZarnAssetDownloadTest, XmlFileIsSavedUnderXmlAndReplacesTheOlderOne) {
  const std::string url = "http://web/Language/English/language.xml";
  http_->Map(url, FakeHttp::Answer::Text("<xml>new</xml>"));
  fs::create_directories(data_ / "XML");
  // The older text is longer than the new one, so a write that failed to truncate would leave its
  // tail behind. The temporary stream closes at the end of the statement, before the download
  // starts.
  std::ofstream(data_ / "XML" / "US_en.xml") << "<xml>old and longer</xml>";
  XmlAnswer a;
  download_->DownloadXmlFile(url, "US_en", a.Recorder());
  Frames(3);
  ASSERT_EQ(a.calls, 1);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.path, (data_ / "XML" / "US_en.xml").string());
  EXPECT_EQ(::test::ReadFile(data_ / "XML" / "US_en.xml"), "<xml>new</xml>");

  // Into a fresh folder the directory is made first.
  fs::remove_all(data_ / "XML");
  http_->Map("http://web/server_port/socket.xml", FakeHttp::Answer::Text("<socket/>"));
  download_->DownloadXmlFile("http://web/server_port/socket.xml", "socket",
                             [&](std::optional<std::string>, bool ok) { a.ok = ok; });
  Frames(3);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(::test::ReadFile(data_ / "XML" / "socket.xml"), "<socket/>");
}

TEST_F(ZarnAssetDownloadTest, XmlDownloadFailuresAnswerNullAndFalseAndWriteNothing) {
  http_->Map("http://web/error.xml", FakeHttp::Answer::Text("oops", 500));
  http_->Map("http://web/refused.xml", FakeHttp::Answer::Failure("connection refused"));
  // Three ways to fail: a response with status 500 and a body, a connection that is refused, and
  // an address with no mapping. The body of the 500 must not end up in the file.
  for (const char* url : {"http://web/error.xml", "http://web/refused.xml", "http://web/missing.xml"}) {
    SCOPED_TRACE(url);
    XmlAnswer a;
    download_->DownloadXmlFile(url, "socket", a.Recorder());
    Frames(3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(a.path.has_value());
    EXPECT_FALSE(fs::exists(data_ / "XML" / "socket.xml"));
    ASSERT_FALSE(errors_.empty());
    // errors_ grows over the loop, so the newest line is the one to match against the current
    // address.
    EXPECT_NE(errors_.back().find(url), std::string::npos);
  }
}

// A download whose file cannot be written is a failure, not a success.
TEST_F(ZarnAssetDownloadTest, XmlFileThatCannotBeWrittenIsReportedAsAFailure) {
  http_->Map("http://web/lang.xml", FakeHttp::Answer::Text("<xml/>"));
  // A plain file named XML keeps the folder from being created, so the request succeeds and the
  // failure comes from the save alone.
  std::ofstream(data_ / "XML") << "a file where the folder should be";
  XmlAnswer a;
  download_->DownloadXmlFile("http://web/lang.xml", "ID_id", a.Recorder());
  Frames(3);
  EXPECT_EQ(a.calls, 1);
  EXPECT_FALSE(a.ok);
  EXPECT_FALSE(a.path.has_value());
  ASSERT_GE(errors_.size(), 2u);
  std::string shown = (data_ / "XML" / "ID_id.xml").string();
  // The log shows the path with backslashes, so the expected text is converted before the search.
  for (char& c : shown)
    if (c == '/') c = '\\';
  // A failed save logs two lines in this order: the target path, then the reason. Hence the
  // second-to-last entry is checked first.
  EXPECT_NE(errors_[errors_.size() - 2].find("Failed To Save Data to: " + shown), std::string::npos);
  EXPECT_NE(errors_.back().find("Error: "), std::string::npos);
}

TEST_F(ZarnAssetDownloadTest, SaveNamesThatCouldLeaveTheXmlFolderAreRefused) {
  // Any address under the prefix would answer successfully, so a failure here can come only from
  // the save name. The empty request list shows that the name is checked before anything is sent.
  http_->MapPrefix("http://web/", FakeHttp::Answer::Text("<xml/>"));
  for (const char* name : {"../settings", "a/b", "..", "", "x\\y", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    XmlAnswer a;
    download_->DownloadXmlFile("http://web/f.xml", name, a.Recorder());
    Frames(3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(a.path.has_value());
  }
  EXPECT_TRUE(http_->Requests().empty());
  // The place "../settings" would lead to from the XML folder, once the extension is added.
  EXPECT_FALSE(fs::exists(data_ / "settings.xml"));
}

// Against the stand-in web file server with the real content-package system:
// sizes, downloads and flags end to end.
class ZarnAssetDownloadServerTest : public ::testing::Test {
 protected:
  // No fake HTTP or content packages are installed after the reset, so requests really cross to
  // the local server. The catalogue and its files are complete before the server starts, and
  // server_url is set before the downloader exists.
  void SetUp() override {
    Services::Reset();
    platform::Log::SetEnabled(false);
    data_ = MakeTempDir("zarn-assets-data-");
    www_ = MakeTempDir("zarn-assets-www-");
    // The committed catalogue, plus keys at and just above 100 KB and one
    // whose file the server lacks.
    fs::copy(fs::path(ZARN_SERVER_DIR) / "www" / "content", www_ / "content", fs::copy_options::recursive);
    auto catalog = nlohmann::json::parse(::test::ReadFile(www_ / "content" / "catalog.json"));
    catalog["keys"]["AT"] = {{"size", 102400}, {"files", {{{"path", "gate/at.bin"}, {"size", 102400}}}}};
    catalog["keys"]["ABOVE"] = {{"size", 102401}, {"files", {{{"path", "gate/above.bin"}, {"size", 102401}}}}};
    catalog["keys"]["DMS"] = {{"size", 10}, {"files", {{{"path", "dms/missing.bin"}, {"size", 10}}}}};
    catalog_ = catalog;
    std::ofstream(www_ / "content" / "catalog.json") << catalog.dump();
    fs::create_directories(www_ / "content" / "gate");
    // The byte counts must equal the sizes entered in the catalogue above. The stream is closed at
    // the end of the statement, so the server finds whole files.
    std::ofstream(www_ / "content" / "gate" / "at.bin") << std::string(102400, 'a');
    std::ofstream(www_ / "content" / "gate" / "above.bin") << std::string(102401, 'b');

    ::test::StandInServer::Options o;
    o.wwwDir = www_.string();
    server_ = std::make_unique<::test::StandInServer>(o);
    // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs.
    ASSERT_TRUE(server_->Start()) << server_->Error();

    settings_ = std::make_shared<platform::MemorySettings>();
    Services::SetSettings(settings_);
    settings_->SetString("server_url", server_->WebUrl());
    platform::DesktopDeviceOptions dev;
    dev.dataPath = data_.string();
    Services::SetDevice(std::make_shared<platform::DesktopDevice>(dev));
    rt_.RegisterScene("WelcomeScene", [this](platform::Scene& s) {
      download_ = &s.AddObject("AssetDownload").AddComponent<ZarnAssetDownload>();
    });
    rt_.LoadScene("WelcomeScene");
  }
  void TearDown() override {
    Services::Reset();
    platform::Log::SetEnabled(true);
    std::error_code ec;
    fs::remove_all(data_, ec);
    fs::remove_all(www_, ec);
  }
  // Frames on the real clock until `done` holds (bounded).
  bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      // Each pass advances the runtime by a sixtieth of a second whatever the real time spent. The
      // short sleep gives the server and the network time to work between ticks.
      rt_.Tick(1.0 / 60);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  SizeAnswer CheckUpdate(std::vector<std::string> keys) {
    SizeAnswer a;
    download_->CheckUpdate(std::move(keys), a.Recorder());
    EXPECT_TRUE(RunUntil([&] { return a.calls > 0; }));
    return a;
  }
  // Returns the callback's error flag, or nothing if the time ran out. A comparison with false
  // therefore fails on a timeout instead of taking it for success.
  std::optional<bool> DownloadList(std::vector<std::string> keys) {
    std::optional<bool> error;
    download_->DownloadAddressableAsset(std::move(keys), nullptr, nullptr, nullptr,
                                        [&error](bool e) { error = e; }, nullptr, nullptr);
    EXPECT_TRUE(RunUntil([&] { return error.has_value(); }));
    return error;
  }

  // A key's size in the served catalogue.
  float Size(const char* key) const { return catalog_["keys"][key]["size"].get<float>(); }

  fs::path data_, www_;
  // The catalogue as served, additions included, so expected sizes are read from it rather than
  // repeated in the tests.
  nlohmann::json catalog_;
  std::unique_ptr<::test::StandInServer> server_;
  std::shared_ptr<platform::MemorySettings> settings_;
  platform::Runtime rt_;
  ZarnAssetDownload* download_ = nullptr;
};

TEST_F(ZarnAssetDownloadServerTest, GateSizesAreExactBytes) {
  // Same boundary as over the fakes, now with sizes that have travelled through the catalogue:
  // nothing on the way may round them.
  SizeAnswer at = CheckUpdate({"AT"});
  EXPECT_EQ(at.total, 102400.f);
  EXPECT_FALSE(at.total / 1024 > 100);
  SizeAnswer above = CheckUpdate({"ABOVE"});
  EXPECT_EQ(above.total, 102401.f);
  EXPECT_TRUE(above.total / 1024 > 100);
  EXPECT_EQ(above.keys, std::vector<std::string>{"ABOVE"});
}

TEST_F(ZarnAssetDownloadServerTest, StartUpContentIsDownloadedOnceAndFailuresMarkNothing) {
  SizeAnswer first = CheckUpdate({"LobbyScene", "TPK"});
  EXPECT_EQ(first.total, Size("LobbyScene") + Size("TPK"));
  EXPECT_EQ(first.keys, (std::vector<std::string>{"LobbyScene", "TPK"}));
  EXPECT_EQ(DownloadList(first.keys), false);
  EXPECT_EQ(settings_->GetInt("lobbyscene_asset"), 1);
  EXPECT_EQ(settings_->GetInt("tpk_asset"), 1);
  // A flag alone would not prove that data arrived, so the stored files are measured against the
  // catalogue. They lie under content in the data folder, at their catalogue paths.
  for (const auto& file : catalog_["keys"]["TPK"]["files"])
    EXPECT_EQ(fs::file_size(data_ / "content" / file["path"].get<std::string>()), file["size"].get<uintmax_t>());

  // The second check finds the files already stored, so the total drops to 0 and no key is listed.
  SizeAnswer again = CheckUpdate({"LobbyScene", "TPK"});
  EXPECT_EQ(again.total, 0);
  EXPECT_TRUE(again.keys.empty());

  // A key whose file the server does not have.
  EXPECT_EQ(DownloadList({"BGT", "DMS", "DMQ"}), true);
  // BGT was complete before the failure and keeps its flag. DMS fails on its absent file, and DMQ,
  // coming after it, gets no flag.
  EXPECT_EQ(settings_->GetInt("bgt_asset"), 1);
  EXPECT_FALSE(settings_->HasKey("dms_asset"));
  EXPECT_FALSE(settings_->HasKey("dmq_asset"));
}

}  // namespace
}  // namespace foundation
