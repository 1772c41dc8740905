/*
 * Checks the download of content packages: a catalogue on the server maps keys to files with
 * sizes, and the client stores these files under the data folder. Most behaviour is run against a
 * local web server with real files, so that sizes, partial files and refused paths show on disk.
 * Where the exact frame matters, a fake client takes over that delivers only when polled. Across
 * the tests a size request means the bytes still missing, so it doubles as the check of what a
 * download left behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/net/ContentPackages.h"
#include "platform/net/Http.h"
#include "support/FakeHttp.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(size_t n, char fill = 'z') { return std::string(n, fill); }

// mkdtemp writes the unique name over the six X characters in place and creates the folder. It
// therefore needs the string's own writable buffer and not a constant one.
fs::path MakeTempDir(const char* prefix) {
  std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  return fs::path(mkdtemp(tmpl.data()));
}

// A data folder per test, and the package system pointed at a server.
class ContentPackagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEnabled(false);
    data_ = MakeTempDir("zarn-content-data-");
  }
  void TearDown() override {
    Log::SetEnabled(true);
    // A test may have set a sink that refers to its local variables, so it is taken out before a
    // later log line could reach it.
    Log::SetSink(nullptr);
    // With an error code the removal reports trouble instead of throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(data_, ec);
    if (!www_.empty()) fs::remove_all(www_, ec);
  }

  // Serves the folder MakeWww made, or the stand-in servers' own www.
  void StartServer() {
    test::StandInServer::Options o;
    // The folder is read when the server is built, so a test that wants its own files must call
    // MakeWww before StartServer.
    if (!www_.empty()) o.wwwDir = www_.string();
    server_ = std::make_unique<test::StandInServer>(o);
    ASSERT_NO_FATAL_FAILURE(test::StartServer(*server_));
    // A skip or a failed assertion inside a helper only leaves that helper. This check and the one
    // after each StartServer call carry it on, or the test would go on without a client.
    if (IsSkipped()) return;
    http_ = MakeHttp();
    content_ = Make(*http_, server_->WebUrl() + "content/");
  }

  // The options take functions, not values. The client is captured by reference and must outlive
  // the packages made here.
  std::unique_ptr<ContentPackages> Make(Http& http, std::string base) {
    ContentPackagesOptions o;
    o.http = [&http]() -> Http& { return http; };
    o.baseUrl = [base] { return base; };
    o.dataPath = [this] { return data_.string(); };
    return MakeContentPackages(std::move(o));
  }

  // A www folder with content/catalog.json and the given files under content/.
  void MakeWww(const json& catalog, const std::map<std::string, std::string>& files) {
    // Setting www_ does two things: StartServer serves this folder instead of the default one, and
    // TearDown removes it.
    www_ = MakeTempDir("zarn-content-www-");
    WriteFile(www_ / "content" / "catalog.json", catalog.dump());
    for (const auto& [path, bytes] : files) WriteFile(www_ / "content" / path, bytes);
  }

  // Three keys whose packages share one file.
  void MakeSharingWww() {
    // The shared file counts in each key's size: 2048 + 1024 = 3072 for LobbyScene, 3000 + 1024 =
    // 4024 for TPK and 1500 + 1024 = 2524 for BGT. A key whose sum didn't match its files would be
    // dropped.
    const json shared = {{"path", "shared/common.bin"}, {"size", 1024}};
    MakeWww({{"keys",
              {{"LobbyScene", {{"size", 3072}, {"files", {{{"path", "lobby/lobby_art.bin"}, {"size", 2048}}, shared}}}},
               {"TPK", {{"size", 4024}, {"files", {{{"path", "tpk/tpk_table.bin"}, {"size", 3000}}, shared}}}},
               {"BGT", {{"size", 2524}, {"files", {{{"path", "bgt/bgt_table.bin"}, {"size", 1500}}, shared}}}}}}},
            {{"lobby/lobby_art.bin", Bytes(2048, 'l')},
             {"shared/common.bin", Bytes(1024, 's')},
             {"tpk/tpk_table.bin", Bytes(3000, 't')},
             {"bgt/bgt_table.bin", Bytes(1500, 'b')}});
  }

  // Waits up to 15 seconds. It returns a value, so it can't use a fatal assertion; after a timeout
  // the unfinished operation still comes back and the caller's checks go on.
  std::shared_ptr<const ContentOperation> Await(std::shared_ptr<const ContentOperation> op) {
    EXPECT_TRUE(test::WaitFor([&] { return op->IsDone(); }, 15)) << "operation did not end";
    return op;
  }
  // Gives the bytes still to fetch, not the key's full size: files already in place with the right
  // size count as 0.
  int64_t SizeOf(const std::string& key) {
    auto op = Await(content_->GetDownloadSize(key));
    EXPECT_FALSE(op->Failed()) << key << ": " << op->Error();
    return op->Size();
  }

  fs::path Stored(const std::string& path) const { return data_ / "content" / path; }

  // The order matters: members are destroyed from the last to the first, so the packages go before
  // the client they refer to, and the client before the server.
  fs::path data_, www_;
  std::unique_ptr<test::StandInServer> server_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<ContentPackages> content_;
};

TEST_F(ContentPackagesTest, FreshFolderDownloadsWithProgressThenNeedsNothing) {
  MakeSharingWww();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  if (IsSkipped()) return;
  ASSERT_EQ(SizeOf("LobbyScene"), 3072);
  // Taken before the download as the value to compare with: once the shared file is stored, the
  // same key needs 1024 bytes less.
  ASSERT_EQ(SizeOf("TPK"), 4024);

  auto download = content_->DownloadDependencies("LobbyScene");
  bool completed = false;
  download->OnCompleted([&](const ContentOperation& op) { completed = !op.Failed(); });
  // The first sample is taken before any frame has run, so it must be 0.
  std::vector<float> seen = {download->PercentComplete()};
  ASSERT_TRUE(test::WaitFor(
      [&] {
        // Records the fraction only when it changes, so the list holds the distinct steps and not
        // one entry per frame.
        if (seen.back() != download->PercentComplete()) seen.push_back(download->PercentComplete());
        return download->IsDone();
      },
      15));
  ASSERT_FALSE(download->Failed()) << download->Error();
  EXPECT_TRUE(completed);
  EXPECT_EQ(download->Size(), 3072);
  EXPECT_EQ(download->DownloadedBytes(), 3072);
  // Two files on their way together: the fraction rises through the share
  // of whichever landed first (or both at once) to 1.
  EXPECT_EQ(seen.front(), 0.f);
  EXPECT_EQ(seen.back(), 1.f);
  // Progress moves by whole files. With two files there can be at most 0, one value between and 1;
  // bytes of a file still on its way must not show.
  EXPECT_LE(seen.size(), 3u);
  if (seen.size() == 3) {
    // Either file may land first: 2/3 if it is the lobby art, 1/3 if it is the shared file.
    EXPECT_TRUE(seen[1] == 2048.f / 3072.f || seen[1] == 1024.f / 3072.f) << seen[1];
  }

  const fs::path served = www_ / "content";
  EXPECT_EQ(::test::ReadFile(Stored("lobby/lobby_art.bin")), ::test::ReadFile(served / "lobby/lobby_art.bin"));
  EXPECT_EQ(::test::ReadFile(Stored("shared/common.bin")), ::test::ReadFile(served / "shared/common.bin"));
  // Files on their way are kept under a .part name, and none of these may remain after a success.
  for (const auto& e : fs::recursive_directory_iterator(data_))
    EXPECT_NE(e.path().extension(), ".part") << e.path();

  EXPECT_EQ(SizeOf("LobbyScene"), 0);
  // The shared file is in place already: only the table's own file is left.
  EXPECT_EQ(SizeOf("TPK"), 3000);

  // Nothing to fetch: the download ends at once and succeeds.
  auto again = Await(content_->DownloadDependencies("LobbyScene"));
  EXPECT_FALSE(again->Failed());
  EXPECT_EQ(again->Size(), 0);
  EXPECT_EQ(again->PercentComplete(), 1.f);
}

// The welcome road asks first on mobile data above 100 KB (102400 bytes):
// the sizes it gets must be the exact byte counts.
TEST_F(ContentPackagesTest, SizesJustAtAndJustAboveTheMobileDataLimitAreExact) {
  // AT is a single file of exactly 102400 bytes. ABOVE reaches 102401 through two files, 102000 +
  // 401, so its size also shows that the sum over files isn't rounded.
  MakeWww({{"keys",
            {{"AT", {{"size", 102400}, {"files", {{{"path", "at/at.bin"}, {"size", 102400}}}}}},
             {"ABOVE",
              {{"size", 102401},
               {"files", {{{"path", "above/a.bin"}, {"size", 102000}}, {{"path", "above/b.bin"}, {"size", 401}}}}}}}}},
          {{"at/at.bin", Bytes(102400)}, {"above/a.bin", Bytes(102000)}, {"above/b.bin", Bytes(401)}});
  ASSERT_NO_FATAL_FAILURE(StartServer());
  if (IsSkipped()) return;
  EXPECT_EQ(SizeOf("AT"), 102400);
  EXPECT_EQ(SizeOf("ABOVE"), 102401);

  auto download = Await(content_->DownloadDependencies("ABOVE"));
  ASSERT_FALSE(download->Failed()) << download->Error();
  EXPECT_EQ(fs::file_size(Stored("above/a.bin")), 102000u);
  EXPECT_EQ(fs::file_size(Stored("above/b.bin")), 401u);
  EXPECT_EQ(SizeOf("ABOVE"), 0);
  // Fetching one key must not change what another, with no file in common, still needs.
  EXPECT_EQ(SizeOf("AT"), 102400);
}

TEST_F(ContentPackagesTest, FailedDownloadsFailAndLeaveTheKeyToDownload) {
  // MISSING lists a good file and one the server lacks. SHORT is served with 499 of its 500 bytes
  // and LONG with 6 instead of 5, so a body that differs from the catalogue by one byte either way
  // has to fail.
  MakeWww({{"keys",
            {{"GOOD", {{"size", 10}, {"files", {{{"path", "good.bin"}, {"size", 10}}}}}},
             {"MISSING",
              {{"size", 20},
               {"files", {{{"path", "good.bin"}, {"size", 10}}, {{"path", "missing.bin"}, {"size", 10}}}}}},
             {"SHORT", {{"size", 500}, {"files", {{{"path", "short.bin"}, {"size", 500}}}}}},
             {"LONG", {{"size", 5}, {"files", {{{"path", "long.bin"}, {"size", 5}}}}}}}}},
          {{"good.bin", Bytes(10)}, {"short.bin", Bytes(499)}, {"long.bin", Bytes(6)}});
  ASSERT_NO_FATAL_FAILURE(StartServer());
  if (IsSkipped()) return;

  struct Case {
    const char* key;
    const char* absent;  // must not be stored
    int64_t sizeAfter;
  };
  // After the failure MISSING needs 10 of its 20 bytes, since good.bin has arrived and stays. The
  // other two have a single file each and still need all of it.
  for (const Case& c : {Case{"MISSING", "missing.bin", 10}, Case{"SHORT", "short.bin", 500},
                        Case{"LONG", "long.bin", 5}}) {
    SCOPED_TRACE(c.key);
    auto download = Await(content_->DownloadDependencies(c.key));
    EXPECT_TRUE(download->Failed());
    EXPECT_FALSE(download->Error().empty());
    EXPECT_FALSE(fs::exists(Stored(c.absent)));
    // The partial file has to go as well, not only the final one.
    EXPECT_FALSE(fs::exists(Stored(std::string(c.absent) + ".part")));
    EXPECT_EQ(SizeOf(c.key), c.sizeAfter);
  }
  // What arrived whole before the failure stays.
  EXPECT_EQ(SizeOf("GOOD"), 0);
}

TEST_F(ContentPackagesTest, UnknownKeysAndCatalogEntriesThatLeaveTheFolderFail) {
  // Lies beside the data folder and carries its unique name, so finding it can only mean that this
  // test wrote there.
  const fs::path outside = data_.parent_path() / (data_.filename().string() + "-escape.bin");
  // Files are stored under data_/content, so the first step up reaches the data folder and the
  // second its parent, which is where the outside path lies.
  const std::string escape = "../../" + outside.filename().string();
  // Each bad key breaks one rule. UP and ABSOLUTE name a path outside the folder, and WRONGSUM
  // claims 3 bytes for a file of 4. NEGATIVE has sizes 8 and -4, whose sum 4 equals the key's
  // size, so only a check of each file's sign catches it. NEGATIVEKEY has no files and a size
  // below 0.
  MakeWww({{"keys",
            {{"UP", {{"size", 4}, {"files", {{{"path", escape}, {"size", 4}}}}}},
             {"ABSOLUTE", {{"size", 4}, {"files", {{{"path", outside.string()}, {"size", 4}}}}}},
             {"WRONGSUM", {{"size", 3}, {"files", {{{"path", "ok.bin"}, {"size", 4}}}}}},
             // Four files of 2^62 bytes: a signed sum wraps to 0, the key's size.
             {"WRAPS", {{"size", 0}, {"files", {{{"path", "a.bin"}, {"size", int64_t{1} << 62}},
                                               {{"path", "b.bin"}, {"size", int64_t{1} << 62}},
                                               {{"path", "c.bin"}, {"size", int64_t{1} << 62}},
                                               {{"path", "d.bin"}, {"size", int64_t{1} << 62}}}}}},
             {"NEGATIVE", {{"size", 4}, {"files", {{{"path", "ok.bin"}, {"size", 8}}, {{"path", "x.bin"}, {"size", -4}}}}}},
             {"NEGATIVEKEY", {{"size", -1}, {"files", json::array()}}},
             {"OK", {{"size", 4}, {"files", {{{"path", "ok.bin"}, {"size", 4}}}}}}}}},
          {{"ok.bin", "abcd"}});
  // The web server refuses paths above its folder; the point is that the
  // client never asks, and never writes above its own.
  ASSERT_NO_FATAL_FAILURE(StartServer());
  if (IsSkipped()) return;
  std::vector<std::string> errors;
  Log::SetEnabled(true);
  // Logging was turned off in SetUp and is turned on here to collect the lines. The sink refers to
  // the local list, and TearDown removes it.
  Log::SetSink([&](Log::Mark m, const std::string& line) {
    if (m == Log::Mark::Error) errors.push_back(line);
  });

  // NOPE isn't in the catalogue at all. It must fail like the dropped keys, but it has no entry
  // and so isn't among the keys whose "dropped" line is counted below.
  for (const char* key : {"UP", "ABSOLUTE", "WRONGSUM", "WRAPS", "NEGATIVE", "NEGATIVEKEY", "NOPE"}) {
    SCOPED_TRACE(key);
    auto size = Await(content_->GetDownloadSize(key));
    EXPECT_TRUE(size->Failed());
    EXPECT_EQ(size->Size(), 0);
    auto download = Await(content_->DownloadDependencies(key));
    EXPECT_TRUE(download->Failed());
  }
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(SizeOf("OK"), 4);  // the good key of the same catalogue still works
  // One clear line per refused key.
  for (const char* key : {"UP", "ABSOLUTE", "WRONGSUM", "WRAPS", "NEGATIVE", "NEGATIVEKEY"})
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& l) { return l.find(std::string("\"") + key + "\" dropped") != l.npos; }),
              1)
        << key;
}

TEST_F(ContentPackagesTest, IncompleteLocalFileCountsAsMissingAndIsReplaced) {
  MakeSharingWww();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  if (IsSkipped()) return;
  ASSERT_FALSE(Await(content_->DownloadDependencies("BGT"))->Failed());
  ASSERT_EQ(SizeOf("BGT"), 0);
  // Nine bytes where the catalogue says 1500: the stored file's size decides whether it counts as
  // present, not its mere existence.
  WriteFile(Stored("bgt/bgt_table.bin"), "cut short");
  // Only the damaged file is asked for again; the shared 1024 bytes are still good.
  EXPECT_EQ(SizeOf("BGT"), 1500);
  ASSERT_FALSE(Await(content_->DownloadDependencies("BGT"))->Failed());
  EXPECT_EQ(fs::file_size(Stored("bgt/bgt_table.bin")), 1500u);
  EXPECT_EQ(SizeOf("BGT"), 0);
}

TEST_F(ContentPackagesTest, NoCatalogOnTheServerFailsBothRequests) {
  // Called for the folder alone, so that the server doesn't fall back to its own files. The
  // catalogue it writes is removed again right after.
  MakeWww({}, {});
  fs::remove(www_ / "content" / "catalog.json");
  WriteFile(www_ / "other.txt", "x");
  ASSERT_NO_FATAL_FAILURE(StartServer());
  if (IsSkipped()) return;
  auto size = Await(content_->GetDownloadSize("LobbyScene"));
  EXPECT_TRUE(size->Failed());
  EXPECT_EQ(size->Size(), 0);
  // A failed operation is finished too, so its fraction reads 1. Success has to be asked for with
  // Failed.
  EXPECT_EQ(size->PercentComplete(), 1.f);
  EXPECT_TRUE(Await(content_->DownloadDependencies("LobbyScene"))->Failed());
  // Without a catalogue nothing may be written, not even an empty folder.
  EXPECT_FALSE(fs::exists(data_ / "content"));
}

TEST(ContentPackagesCatalog, FetchedOnceSharedByWaitersAndAgainAfterAFailure) {
  Log::SetEnabled(false);
  FakeHttp http;
  const fs::path data = MakeTempDir("zarn-content-data-");
  ContentPackagesOptions o;
  o.http = [&http]() -> Http& { return http; };
  o.baseUrl = [] { return std::string("http://web/content/"); };
  o.dataPath = [data] { return data.string(); };
  auto content = MakeContentPackages(std::move(o));
  const std::string catalogUrl = "http://web/content/catalog.json";

  http.Map(catalogUrl, FakeHttp::Answer::Text("not json"));
  auto bad = content->GetDownloadSize("TPK");
  // The fake client answers only when polled, so each poll stands for one frame.
  http.Poll();
  ASSERT_TRUE(bad->IsDone());
  EXPECT_TRUE(bad->Failed());

  // Replaces the answer at the same address. The failed attempt must not be remembered, or the
  // next request would fail without asking again.
  http.Map(catalogUrl, FakeHttp::Answer::Text(R"({"keys": {"TPK": {"size": 3, "files": [{"path": "a/t.bin", "size": 3}]},
                                                         "BGT": {"size": 0, "files": []}}})"));
  auto first = content->GetDownloadSize("TPK");
  // Asked while the catalogue is still on its way for the first key, so it must join that request
  // and not start another.
  auto second = content->GetDownloadSize("BGT");
  http.Poll();
  ASSERT_TRUE(first->IsDone() && second->IsDone());
  EXPECT_EQ(http.CountRequests(catalogUrl), 2u);  // the failure, then one for both
  EXPECT_FALSE(first->Failed());
  EXPECT_EQ(first->Size(), 3);
  EXPECT_FALSE(second->Failed());
  EXPECT_EQ(second->Size(), 0);

  // Known from now on: answered at once, no new request.
  auto third = content->GetDownloadSize("BGT");
  EXPECT_TRUE(third->IsDone());
  EXPECT_EQ(http.CountRequests(catalogUrl), 2u);
  fs::remove_all(data);
  Log::SetEnabled(true);
}

// Eight files of 100 bytes, three slots: each frame delivers what was asked
// before it and the freed slots are filled at once.
class ContentPackagesSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEnabled(false);
    data_ = MakeTempDir("zarn-content-data-");
    json files = json::array();
    for (int i = 0; i < 8; ++i) {
      const std::string path = "k/f" + std::to_string(i) + ".bin";
      files.push_back({{"path", path}, {"size", 100}});
      http_.Map(Url(i), FakeHttp::Answer::Text(Bytes(100)));
    }
    http_.Map("http://web/content/catalog.json",
              FakeHttp::Answer::Text(json{{"keys", {{"K", {{"size", 800}, {"files", files}}}}}}.dump()));
    ContentPackagesOptions o;
    o.http = [this]() -> Http& { return http_; };
    o.baseUrl = [] { return std::string("http://web/content/"); };
    o.dataPath = [this] { return data_.string(); };
    // With three slots and eight files the last round is only partly filled: 3 + 3 + 2.
    o.parallelFiles = 3;
    content_ = MakeContentPackages(std::move(o));
    // Loads the catalogue ahead of the tests, so that every later poll delivers nothing but
    // content files and the frames can be counted.
    auto size = content_->GetDownloadSize("K");
    http_.Poll();  // the catalogue
    ASSERT_TRUE(size->IsDone());
    ASSERT_EQ(size->Size(), 800);
  }
  void TearDown() override {
    // Closed before its folder is removed, and while the fake client it refers to still exists.
    content_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
    Log::SetEnabled(true);
  }
  static std::string Url(int i) { return "http://web/content/k/f" + std::to_string(i) + ".bin"; }
  // The catalogue is known: the size is answered at once.
  int64_t StillNeeded() {
    auto size = content_->GetDownloadSize("K");
    EXPECT_TRUE(size->IsDone());
    return size->Size();
  }
  // Counts the file requests made so far, finished ones included. PendingCount gives only those on
  // their way.
  size_t Asked() const {
    size_t n = 0;
    for (int i = 0; i < 8; ++i) n += http_.CountRequests(Url(i));
    return n;
  }

  FakeHttp http_;
  fs::path data_;
  std::unique_ptr<ContentPackages> content_;
};

TEST_F(ContentPackagesSlots, AFewFilesAtATimeWithTheProgressOfTheLandedOnes) {
  auto download = content_->DownloadDependencies("K");
  struct Frame {
    size_t asked;
    float fraction;
  };
  // Asked so far after each frame, and the fraction of the files in place.
  const Frame frames[] = {{6, 3 / 8.f}, {8, 6 / 8.f}, {8, 1.f}};
  EXPECT_EQ(Asked(), 3u);
  EXPECT_EQ(http_.PendingCount(), 3u);
  for (const Frame& f : frames) {
    http_.Poll();
    EXPECT_EQ(Asked(), f.asked);
    EXPECT_EQ(download->PercentComplete(), f.fraction);
  }
  ASSERT_TRUE(download->IsDone());
  EXPECT_FALSE(download->Failed()) << download->Error();
  EXPECT_EQ(download->DownloadedBytes(), 800);
  EXPECT_EQ(StillNeeded(), 0);
}

TEST_F(ContentPackagesSlots, AFailureEndsTheDownloadOnceItsFilesOnTheWayHaveLanded) {
  // Replaces the good answer set up for the first file; the other seven stay as they were.
  http_.Map(Url(0), FakeHttp::Answer::Text("gone", 404));
  auto download = content_->DownloadDependencies("K");
  // f1 and f2 were already asked for and are let land, so the operation ends in the same frame
  // with nothing pending.
  http_.Poll();  // f0 fails, then f1 and f2 land: nothing more is asked
  ASSERT_TRUE(download->IsDone());
  EXPECT_TRUE(download->Failed());
  EXPECT_NE(download->Error().find(Url(0)), std::string::npos) << download->Error();
  EXPECT_EQ(Asked(), 3u);
  EXPECT_EQ(http_.PendingCount(), 0u);
  // The two whole files stay; the rest is still to download.
  EXPECT_EQ(StillNeeded(), 600);
}

TEST_F(ContentPackagesSlots, ClosingFailsTheDownloadsWaitingForASlot) {
  auto download = content_->DownloadDependencies("K");
  // The operation is shared, so the test can still ask it after the package system is gone.
  content_.reset();
  // Three files were on their way; the five waiting are never asked for.
  EXPECT_FALSE(download->IsDone());
  // Delivers the three files on their way; only then does the operation end, as failed.
  http_.Poll();
  ASSERT_TRUE(download->IsDone());
  EXPECT_TRUE(download->Failed());
  EXPECT_EQ(Asked(), 3u);
}

TEST(ContentPackagesPath, OnlyPlainRelativeSegmentsAreSafe) {
  // A path passes only if each segment between slashes is non-empty, isn't "." or ".." and has no
  // character such as a backslash, space, percent sign or colon. "a/b/" fails for the empty
  // segment at its end, while "..." passes because three dots are an ordinary name.
  const std::pair<const char*, bool> cases[] = {
      {"a.bin", true},         {"tpk/table_1-b.bin", true}, {"", false},        {"/abs.bin", false},
      {"../up.bin", false},    {"a/../b.bin", false},       {"a/./b.bin", false}, {"a//b.bin", false},
      {"a/b/", false},         {"a\\b.bin", false},         {"a b.bin", false},   {"%2e%2e/x", false},
      {"..", false},           {"a/..", false},             {"C:x.bin", false},   {"...", true},
  };
  for (const auto& [path, safe] : cases) EXPECT_EQ(IsSafeContentPath(path), safe) << path;
}

}  // namespace
}  // namespace platform
