/*
 * Checks that a component's step can suspend on an HTTP request and resume with the response. The
 * fixture's scene holds one Fetcher, whose step awaits the fake client and then sets `done`;
 * running frames drives both the fake's delivery and the step.
 */
#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/net/HttpWait.h"
#include "support/FakeHttp.h"

using namespace platform;

namespace {

struct Fetcher : Component {
  HttpResponse response;
  bool done = false;
  Step Fetch(Http& http, std::string url) {
    co_await AwaitGet(http, url, &response);
    done = true;
  }
};

struct HttpWaitTest : ::testing::Test {
  Runtime rt;
  FakeHttp http;
  Fetcher* fetcher = nullptr;
  void SetUp() override {
    rt.RegisterScene("S", [this](Scene& s) { fetcher = &s.AddObject("F").AddComponent<Fetcher>(); });
    rt.LoadScene("S");
  }
};

TEST_F(HttpWaitTest, TheStepGoesOnWithTheAnswer) {
  http.Map("http://files/a.txt", FakeHttp::Answer::Text("hello"));
  fetcher->StartStep(fetcher->Fetch(http, "http://files/a.txt"));
  EXPECT_FALSE(fetcher->done);
  rt.RunFrames(3);
  ASSERT_TRUE(fetcher->done);
  EXPECT_TRUE(fetcher->response.ok);
  EXPECT_EQ(fetcher->response.body, "hello");
}

TEST_F(HttpWaitTest, AnAnswerAfterTheStepStoppedGoesNowhere) {
  http.Map("http://files/a.txt", FakeHttp::Answer::Text("hello"));
  // Holding the answer keeps the step suspended while its node is destroyed. Releasing it
  // afterwards makes the answer arrive when the Fetcher holding `response` is gone, so nothing may
  // be written there.
  http.SetHold(true);
  fetcher->StartStep(fetcher->Fetch(http, "http://files/a.txt"));
  rt.RunFrames(2);
  fetcher->GetNode().Destroy();
  rt.Tick(1.0 / 60);
  http.SetHold(false);
  rt.RunFrames(3);  // the answer arrives for a step that no longer exists
  EXPECT_EQ(rt.Find("F"), nullptr);
}

}  // namespace
