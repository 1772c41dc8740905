/*
 * Exercises the in-memory HTTP fake that stands in for a real client. Answers are registered by
 * exact address or by prefix, each request is recorded and queued, and Pollable::PollAll() then
 * hands the answers to the callbacks. Each test builds its own FakeHttp, so mappings and recorded
 * requests do not leak between tests.
 */
#include <gtest/gtest.h>

#include "support/FakeHttp.h"

namespace platform {
namespace {

TEST(HttpFakeTest, AnswersArriveOnTheNextPollAndRequestsAreRecorded) {
  FakeHttp http;
  http.Map("http://web/server_port/socket.xml", FakeHttp::Answer::Text("<socket/>"));
  http.MapPrefix("http://web/status/", FakeHttp::Answer::Text("busy", 503));
  // A failure has no HTTP status: the callback sees status 0 and this text in `error`, unlike the
  // 503 above.
  http.Map("http://web/down", FakeHttp::Answer::Failure("could not connect"));

  std::vector<HttpResponse> got(4);
  http.Get("http://web/server_port/socket.xml", [&](const HttpResponse& r) { got[0] = r; });
  http.Get("http://web/status/x", [&](const HttpResponse& r) { got[1] = r; });
  http.Get("http://web/down", [&](const HttpResponse& r) { got[2] = r; });
  // Nothing is mapped for this address, which gives a 404 rather than a connection failure.
  http.PostForm("http://web/missing", {{"user", "a"}, {"pass", "b"}}, [&](const HttpResponse& r) { got[3] = r; });
  EXPECT_EQ(http.PendingCount(), 4u);
  EXPECT_EQ(got[0].status, 0);  // nothing before the frame

  Pollable::PollAll();
  EXPECT_TRUE(got[0].ok);
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "<socket/>");
  EXPECT_FALSE(got[1].ok);
  EXPECT_EQ(got[1].status, 503);
  EXPECT_EQ(got[1].body, "busy");
  EXPECT_FALSE(got[2].ok);
  EXPECT_EQ(got[2].status, 0);
  EXPECT_EQ(got[2].error, "could not connect");
  EXPECT_FALSE(got[3].ok);
  EXPECT_EQ(got[3].status, 404);

  ASSERT_EQ(http.Requests().size(), 4u);
  EXPECT_EQ(http.LastRequest()->method, "POST");
  EXPECT_EQ(http.LastRequest()->Field("pass"), "b");
  EXPECT_EQ(http.CountRequests("http://web/down"), 1u);
}

TEST(HttpFakeTest, PicturesFromAPictureOrFromBytes) {
  FakeHttp http;
  auto picture = std::make_shared<Picture>();
  picture->width = 1;
  picture->height = 1;
  picture->rgba = {1, 2, 3, 4};
  http.Map("http://web/a.png", FakeHttp::Answer::Of(picture));
  http.Map("http://web/b.png", FakeHttp::Answer::Text("not a picture"));
  HttpResponse a, b;
  http.GetPicture("http://web/a.png", [&](const HttpResponse& r) { a = r; });
  http.GetPicture("http://web/b.png", [&](const HttpResponse& r) { b = r; });
  Pollable::PollAll();
  ASSERT_TRUE(a.ok);
  // Compares shared pointers, so the mapped picture itself must come back, not an equal copy.
  EXPECT_EQ(a.picture, picture);
  EXPECT_FALSE(b.ok);
  EXPECT_EQ(b.picture, nullptr);
  EXPECT_FALSE(b.error.empty());
}

TEST(HttpFakeTest, CancelAndCallbacksThatAskAgain) {
  FakeHttp http;
  http.Map("http://web/a", FakeHttp::Answer::Text("a"));
  std::vector<std::string> seen;
  Http::RequestId second = 0;
  http.Get("http://web/a", [&](const HttpResponse&) {
    seen.push_back("first");
    // `second` is captured by reference and gets its id before the poll, so this cancels the real
    // request and not id 0.
    http.Cancel(second);
    // A request made inside a callback waits for the next poll, so the first PollAll ends with
    // only "first".
    http.Get("http://web/a", [&](const HttpResponse&) { seen.push_back("again"); });
  });
  second = http.Get("http://web/a", [&](const HttpResponse&) { seen.push_back("second"); });
  Pollable::PollAll();
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
  EXPECT_TRUE(http.Requests()[1].cancelled);
  Pollable::PollAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "again"}));
}

TEST(HttpFakeTest, HoldKeepsRequestsInFlight) {
  FakeHttp http;
  int calls = 0;
  http.SetHold(true);
  // No answer is mapped, since only the number of calls matters here.
  http.Get("http://web/a", [&](const HttpResponse&) { ++calls; });
  Pollable::PollAll();
  EXPECT_EQ(calls, 0);
  http.SetHold(false);
  Pollable::PollAll();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
