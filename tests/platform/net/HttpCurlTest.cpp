/*
 * Runs the curl-based HTTP client against a local web server and checks what its callbacks
 * receive. A request only queues work; the answer arrives in a later frame on the thread that runs
 * the frames, so tests store it in an optional and pump until it is filled. One server is shared
 * by the fixture's tests, while each test gets a fresh client. The tests outside the fixture need
 * no server: they use transfers that fail at once, or the escaping function alone.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/Log.h"
#include "platform/net/HttpCurl.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"

namespace platform {
namespace {

using nlohmann::json;

// A port on which nothing listens.
int DeadPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which makes the system pick a free one on bind.
  // getsockname then tells which it was, and closing the socket leaves nobody listening there.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// One stand-in web file server for the whole binary run of this file.
class HttpCurlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new test::StandInServer();
    // A fatal failure here doesn't reach into the tests, so SetUp checks again that the server
    // runs.
    if (!server_->Start()) FAIL() << server_->Error();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_ && server_->Running());
    http_ = std::make_unique<HttpCurl>(HttpOptions{});
  }

  static std::string Url(const std::string& path) { return server_->WebUrl() + path; }

  // Runs frames until the answer arrives (bounded).
  std::optional<HttpResponse> Await(std::optional<HttpResponse>& slot, double seconds = 10) {
    // The callback fills the slot while frames run. After a timeout the slot is returned empty,
    // which is why callers wrap the call in ASSERT_TRUE before they use the answer.
    test::WaitFor([&] { return slot.has_value(); }, seconds);
    return slot;
  }

  static test::StandInServer* server_;
  std::unique_ptr<HttpCurl> http_;
};

test::StandInServer* HttpCurlTest::server_ = nullptr;

TEST_F(HttpCurlTest, GetTextArrivesOnTheMainThreadInALaterFrame) {
  std::optional<HttpResponse> got;
  std::thread::id callbackThread;
  http_->Get(Url("test/hello.txt"), [&](const HttpResponse& r) {
    got = r;
    callbackThread = std::this_thread::get_id();
  });
  EXPECT_FALSE(got.has_value());  // never inside the call
  ASSERT_TRUE(Await(got));
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, ::test::ReadFile(ZARN_SERVER_DIR "/www/test/hello.txt"));
  EXPECT_EQ(got->picture, nullptr);
  // Whatever threads the transfer uses, the callback must run on the one that pumps the frames.
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(http_->PendingCount(), 0u);
}

TEST_F(HttpCurlTest, GetPictureDecodesToRgba) {
  std::optional<HttpResponse> got;
  http_->GetPicture(Url("test/pixel.png"), [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(Await(got));
  ASSERT_TRUE(got->ok) << got->error;
  ASSERT_NE(got->picture, nullptr);
  EXPECT_EQ(got->picture->width, 2);
  EXPECT_EQ(got->picture->height, 2);
  // The 2 x 2 picture as red, green, blue, alpha for each pixel, top row first; the last alpha,
  // 128, shows that transparency is kept.
  const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  EXPECT_EQ(got->picture->rgba, expected);
}

TEST_F(HttpCurlTest, PictureThatDoesNotDecodeIsAnError) {
  std::vector<std::string> errors;
  Log::SetSink([&](Log::Mark mark, const std::string& line) {
    if (mark == Log::Mark::Error) errors.push_back(line);
  });
  // One is a damaged picture, the other plain text. Both are served with status 200, so it is the
  // decoding alone that turns the answer into a failure.
  for (const char* path : {"test/broken.png", "test/hello.txt"}) {
    SCOPED_TRACE(path);
    std::optional<HttpResponse> got;
    http_->GetPicture(Url(path), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(Await(got));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->picture, nullptr);
    EXPECT_FALSE(got->error.empty());
  }
  Log::SetSink(nullptr);
  // One error line for each of the two pictures.
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(HttpCurlTest, ErrorStatusKeepsStatusAndBody) {
  struct Case {
    std::string path;
    long status;
    std::string body;
  };
  // A status outside the success range isn't ok, yet it keeps what the server sent. The 302 too is
  // handed on with its own status and body.
  for (const Case& c : {Case{"test/missing.txt", 404, "not found"}, Case{"status?code=500&body=broken", 500, "broken"},
                        Case{"status?code=302", 302, "status 302"}}) {
    SCOPED_TRACE(c.path);
    std::optional<HttpResponse> got;
    http_->Get(Url(c.path), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(Await(got));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->body, c.body);
    EXPECT_FALSE(got->error.empty());
  }
}

TEST_F(HttpCurlTest, TimeOutAndRefusedConnectionFailWithoutStatus) {
  const auto start = std::chrono::steady_clock::now();
  std::optional<HttpResponse> slow, refused;
  // The server would take 20 seconds, the request allows 0.3. The bound of 4 seconds below shows
  // that the request's own limit ended it.
  http_->Get(Url("slow?ms=20000"), [&](const HttpResponse& r) { slow = r; }, 0.3);
  http_->Get("http://127.0.0.1:" + std::to_string(DeadPort()) + "/", [&](const HttpResponse& r) { refused = r; }, 5);
  ASSERT_TRUE(Await(slow, 5));
  ASSERT_TRUE(Await(refused, 5));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_FALSE(slow->ok);
  // Status 0 stands for no answer at all, unlike the error statuses above, which come from a
  // server that did reply.
  EXPECT_EQ(slow->status, 0);
  EXPECT_EQ(slow->error, "timed out");
  EXPECT_EQ(slow->body, "");
  EXPECT_FALSE(refused->ok);
  EXPECT_EQ(refused->status, 0);
  EXPECT_FALSE(refused->error.empty());
}

TEST_F(HttpCurlTest, FormPostIsEchoedBack) {
  // The second value holds the characters that separate and encode form fields, the third has text
  // beyond ASCII and the last is empty. Unescaped, "a b&c=d+e%" would split at the & and create a
  // field c.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"username", "budi"}, {"userpass", "a b&c=d+e%"}, {"name", "Sélamat ✓"}, {"empty", ""}};
  std::optional<HttpResponse> got;
  http_->PostForm(Url("echo?x=1"), fields, [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(Await(got));
  ASSERT_TRUE(got->ok) << got->error;
  const json echo = json::parse(got->body);
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["query"]["x"], "1");
  // Tests for a prefix, so parameters after the type are allowed.
  EXPECT_EQ(echo["contentType"].get<std::string>().rfind("application/x-www-form-urlencoded", 0), 0u);
  for (const auto& [name, value] : fields) EXPECT_EQ(echo["fields"][name], value) << name;
  // Catches extra fields that a badly escaped value would have produced.
  EXPECT_EQ(echo["fields"].size(), fields.size());
}

TEST_F(HttpCurlTest, MultipartPostIsEchoedBack) {
  // Built from single characters because a string literal would end at the zero byte. The zero and
  // the 0xff show that the part is sent by its length and not treated as text.
  const std::string bytes = {'\x89', 'P', 'N', 'G', '\0', '\xff', '\x01', ' ', 'd', 'a', 't', 'a'};
  std::optional<HttpResponse> got;
  http_->PostMultipart(Url("echo"),
                       {HttpPart{"user_id", "42", "", ""}, HttpPart{"avatar", bytes, "me.png", "image/png"}},
                       [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(Await(got));
  ASSERT_TRUE(got->ok) << got->error;
  const json echo = json::parse(got->body);
  EXPECT_EQ(echo["contentType"].get<std::string>().rfind("multipart/form-data", 0), 0u);
  EXPECT_EQ(echo["fields"]["user_id"], "42");
  const json& file = echo["files"]["avatar"];
  EXPECT_EQ(file["fileName"], "me.png");
  EXPECT_EQ(file["contentType"], "image/png");
  EXPECT_EQ(file["size"], bytes.size());
  // The same 12 bytes in base64, 16 characters without padding.
  EXPECT_EQ(file["base64"], "iVBORwD/ASBkYXRh");
}

TEST_F(HttpCurlTest, CancelledRequestNeverCallsBack) {
  int cancelledCalls = 0;
  std::optional<HttpResponse> sentinel, late;
  const auto id = http_->Get(Url("test/hello.txt"), [&](const HttpResponse&) { ++cancelledCalls; });
  const auto slow = http_->Get(Url("slow?ms=300"), [&](const HttpResponse&) { ++cancelledCalls; });
  // Cancelled before any frame has run, whereas the slow request is cancelled later, from inside
  // another callback.
  http_->Cancel(id);
  // A callback cancels a transfer in flight and starts another.
  http_->Get(Url("test/hello.txt"), [&](const HttpResponse& r) {
    sentinel = r;
    http_->Cancel(slow);
    // Takes 500 ms against the 300 ms of the cancelled one, so by the time it answers, a callback
    // that had slipped through would have been counted.
    http_->Get(Url("slow?ms=500"), [&](const HttpResponse& r2) { late = r2; });
  });
  ASSERT_TRUE(Await(sentinel));
  ASSERT_TRUE(Await(late));
  EXPECT_TRUE(late->ok);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(http_->PendingCount(), 0u);
  http_->Cancel(id);  // stale ids are ignored
}

TEST_F(HttpCurlTest, DestroyedClientNeverCallsBack) {
  int calls = 0;
  http_->Get(Url("test/hello.txt"), [&](const HttpResponse&) { ++calls; });
  http_->Get(Url("slow?ms=200"), [&](const HttpResponse&) { ++calls; });
  // Both requests are still open when the client goes away, and their callbacks must go with it.
  http_.reset();
  std::optional<HttpResponse> other;
  HttpCurl second(HttpOptions{});
  // The second client's 400 ms wait outlasts the 200 ms answer of the first, which gives a wrong
  // callback time to show.
  second.Get(Url("slow?ms=400"), [&](const HttpResponse& r) { other = r; });
  ASSERT_TRUE(Await(other));
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpCurlTest, AnswerLargerThanTheLimitFails) {
  HttpOptions options;
  // Eight bytes is less than hello.txt holds. The answer must fail as a whole, with no cut-off
  // body handed over.
  options.maxBodyBytes = 8;
  HttpCurl small(options);
  std::optional<HttpResponse> got;
  Log::SetEnabled(false);
  small.Get(Url("test/hello.txt"), [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(Await(got));
  Log::SetEnabled(true);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->body, "");
  EXPECT_NE(got->error.find("larger"), std::string::npos) << got->error;
}

// Transfers that fail at once all finish in the first frame, so their
// callbacks run in one pass: what one callback does to the others is seen.
TEST(HttpCurlFrameTest, CallbackCancellingOrDestroyingInTheSamePassIsSafe) {
  {
    HttpCurl http(HttpOptions{});
    std::vector<int> ran;
    // Captured by reference because its value is known only after the second Get. That works since
    // callbacks never run inside Get: the id is set before the first callback reads it.
    Http::RequestId second = 0;
    http.Get("ftp://127.0.0.1/a", [&](const HttpResponse& r) {
      ran.push_back(1);
      EXPECT_FALSE(r.ok);
      http.Cancel(second);
    });
    second = http.Get("file:///etc/hostname", [&](const HttpResponse&) { ran.push_back(2); });
    ASSERT_TRUE(test::WaitFor([&] { return !ran.empty(); }, 5));
    // Runs some more frames, so that a second callback that was only delayed would still be seen.
    test::PumpFor(0.05);
    EXPECT_EQ(ran, std::vector<int>{1});
  }
  {
    auto http = std::make_unique<HttpCurl>(HttpOptions{});
    std::vector<int> ran;
    http->Get("ftp://127.0.0.1/a", [&](const HttpResponse&) {
      ran.push_back(1);
      // Destroys the client from inside its own callback. The delivery loop must not touch the
      // client again, nor go on to the second request.
      http.reset();
    });
    http->Get("ftp://127.0.0.1/b", [&](const HttpResponse&) { ran.push_back(2); });
    ASSERT_TRUE(test::WaitFor([&] { return !ran.empty(); }, 5));
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(http, nullptr);
  }
}

TEST(HttpEscapeTest, PercentEncodesAllButUnreserved) {
  struct Case {
    std::string in, out;
  };
  // Escaping goes byte by byte: é is two bytes in UTF-8 and becomes %C3%A9, and a space becomes
  // %20, not a plus. The last case passes its length, because otherwise the string would end at
  // its leading zero byte.
  for (const Case& c : {Case{"", ""}, Case{"AZaz09-._~", "AZaz09-._~"}, Case{"a b", "a%20b"},
                        Case{"a/b?c=d&e#f+", "a%2Fb%3Fc%3Dd%26e%23f%2B"}, Case{"é", "%C3%A9"},
                        Case{std::string("\0x", 2), "%00x"}}) {
    EXPECT_EQ(Http::EscapeSegment(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace platform
