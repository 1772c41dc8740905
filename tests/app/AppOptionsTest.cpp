/*
 * Checks how the command line is parsed and how a script drives the running program. The option
 * tests need no runtime: they compare parsed fields, error texts and the notice about the server
 * address. The tests that run a script parse it from a string and call Step, which does what is
 * due, with Tick after it where the clock has to move. A malformed line is refused by Parse, while
 * a command that cannot be carried out is counted in Failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AppOptions.h"
#include "app/ScriptPlayer.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

namespace {

// Puts many options on one line so that one taking its neighbour for a value would show: --dump,
// --quiet and --window take none and are each followed by another option. The developer options
// are tested further down.
TEST(AppOptions, ParsesEveryOption) {
  std::string error;
  auto o = app::ParseOptions({"--server-url", "http://127.0.0.1:9/files", "--web-address", "https://zarn.example",
                              "--data-dir", "/tmp/x", "--seconds", "2.5",
                              "--frames", "10", "--fps", "30", "--script", "s.txt", "--dump", "--reachability",
                              "mobile", "--quiet", "--window", "--screenshot", "end.png", "--missing-pictures",
                              "missing.txt"},
                             error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->serverUrl, "http://127.0.0.1:9/files/") << "a base address ends with a slash";
  EXPECT_EQ(o->webAddress, "https://zarn.example/");
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
  EXPECT_EQ(*o->frames, 10);
  EXPECT_DOUBLE_EQ(o->fps, 30);
  EXPECT_EQ(o->scriptFile, "s.txt");
  EXPECT_TRUE(o->dump);
  EXPECT_TRUE(o->quiet);
  EXPECT_EQ(o->reachability, "mobile");
  EXPECT_TRUE(o->window);
  EXPECT_EQ(o->screenshot, "end.png");
  EXPECT_EQ(o->missingPictures, "missing.txt");
}

TEST(AppOptions, RefusesBadArgumentsWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    // Part of the expected error, searched for within the whole, so the full text may go on after
    // it.
    std::string message;
  };
  // Besides missing and malformed values, the table covers options that are well formed but depend
  // on another: a screenshot without --window, or --replay-server and --dev-mail without
  // --developer.
  for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown argument '--bogus'"},
                                         {{"--seconds"}, "--seconds needs a value"},
                                         {{"--web-address"}, "--web-address needs a value"},
                                         {{"--seconds", "soon"}, "--seconds needs a number"},
                                         {{"--frames", "-3"}, "--frames needs a whole number"},
                                         {{"--fps", "0"}, "--fps needs a frame rate"},
                                         {{"--reachability", "wifi"}, "--reachability is none, mobile or local"},
                                         {{"--screenshot", "end.png"}, "--screenshot needs --window"},
                                         {{"--developer", "LobbyScene"}, "--developer is TestSocket, TestScene,"},
                                         {{"--developer", "DMQReplay", "--replay-round", "x"}, "--replay-round needs a round id"},
                                         {{"--replay-server", "http://127.0.0.1:5"}, "need --developer"},
                                         {{"--dev-mail", "mail.json"}, "--dev-mail needs --developer"}}) {
    std::string error;
    EXPECT_FALSE(app::ParseOptions(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AppOptions, TheReplayViewersTakeTheirServerAndRoundInDeveloperMode) {
  for (const char* viewer : {"DMQReplay", "DMSReplay"}) {
    std::string error;
    const auto o = app::ParseOptions(
        {"--developer", viewer, "--replay-server", "http://127.0.0.1:5", "--replay-round", "42"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->developerScene, viewer);
    // Kept as given, unlike the addresses in the first test, which gain a trailing slash.
    EXPECT_EQ(o->replayServer, "http://127.0.0.1:5");
    EXPECT_EQ(o->replayRound, 42);
    // Without --replay-round the viewer is still accepted and the round stays unset.
    EXPECT_FALSE(app::ParseOptions({"--developer", viewer}, error)->replayRound);
  }
}

TEST(AppOptions, WithoutAServerAddressItSaysOneIsNeededAndHowToRunTheStandIns) {
  std::string error;
  // Parsing succeeds without a server address; the lack only shows in the notice, which is empty
  // when there is nothing to say.
  const std::string notice = app::ServerNotice(*app::ParseOptions({"--window"}, error));
  EXPECT_NE(notice.find("no --server-url"), std::string::npos) << notice;
  EXPECT_NE(notice.find("scripts/demo.sh"), std::string::npos);
  EXPECT_NE(notice.find("tests/server/server.js"), std::string::npos);
  EXPECT_EQ(app::ServerNotice(*app::ParseOptions({"--server-url", "http://127.0.0.1:9/"}, error)), "");
  EXPECT_EQ(app::ServerNotice(*app::ParseOptions({"--developer", "TestSocket"}, error)), "") << "its scenes need none";
}

TEST(ScriptPlayer, RefusesBadLinesNamingTheLine) {
  // Among the entries are a time that is no number, an unknown command, missing arguments and a
  // number with a letter after it (5x).
  for (const char* bad : {"soon press A", "1 fly A", "1 press", "1 key escape", "when stage X", "1 shot",
                          "1 slide A", "1 slide A fast", "1 scroll", "1 pull A 5x", "1 choose A"}) {
    std::string error;
    // The comment line in front is counted too, so the bad line is number 2.
    EXPECT_FALSE(app::ScriptPlayer::Parse(std::string("# comment\n") + bad + "\n", error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(ScriptPlayer, ActsAtItsTimesAndCountsFromSceneLoads) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  int presses = 0;
  rt.RegisterScene("A", [](platform::Scene&) {});
  rt.RegisterScene("B", [&](platform::Scene& s) {
    // Apart on the canvas, as a screen shows them.
    auto& button = s.AddObject("Btn").Add<platform::ui::Button>();
    button.onClick.Add([&] { ++presses; });
    button.GetNode().rect.position = {0, 100};
    button.GetNode().rect.size = {200, 60};
    auto& name = s.AddObject("Name").Add<platform::ui::InputField>();
    name.GetNode().rect.position = {0, -100};
    name.GetNode().rect.size = {300, 50};
  });
  rt.LoadScene("A");
  std::string error;
  auto script = app::ScriptPlayer::Parse(
      "when scene B\n0.5 press Btn\n0.5 type Name \"Budi Santoso\"\n1 press Missing\n", error);
  ASSERT_TRUE(script) << error;
  // Three seconds in scene A, well past the script's 0.5 and 1, show that those times do not run
  // from the start.
  for (int i = 0; i < 30; ++i) {
    script->Step(rt);
    rt.Tick(0.1);
  }
  EXPECT_EQ(presses, 0) << "nothing happens before scene B loads";
  rt.LoadScene("B");
  const double loadedAt = rt.GetClock().RealTime();
  while (presses == 0 && rt.GetClock().RealTime() < loadedAt + 5) {
    script->Step(rt);
    rt.Tick(0.1);
  }
  // The press is due at 0.5, but the clock is read after the Tick that follows the Step, which
  // adds 0.1.
  EXPECT_NEAR(rt.GetClock().RealTime() - loadedAt, 0.6, 1e-6);
  EXPECT_EQ(rt.Find("Name")->Get<platform::ui::InputField>()->GetText(), "Budi Santoso");
  // One more second carries the script past its last line, due at 1. That line's node does not
  // exist, which makes the one failure and still lets the script finish.
  for (int i = 0; i < 10; ++i) {
    script->Step(rt);
    rt.Tick(0.1);
  }
  EXPECT_TRUE(script->Finished());
  EXPECT_EQ(script->Failures(), 1);
}

TEST(ScriptPlayer, WhenShownWaitsForTheNodeWhateverTheClockSays) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  int presses = 0;
  platform::ui::Node* seat = nullptr;
  rt.RegisterScene("T", [&](platform::Scene& s) {
    s.AddObject("Btn").Add<platform::ui::Button>().onClick.Add([&] { ++presses; });
    seat = &s.AddObject("Seat");
    seat->SetActive(false);
  });
  rt.LoadScene("T");
  std::string error;
  // The second condition restarts the count: the press is due one second after the seat shows, not
  // after the scene loads.
  auto script = app::ScriptPlayer::Parse("when scene T\nwhen shown Seat\n1 press Btn\n", error);
  ASSERT_TRUE(script) << error;
  for (int i = 0; i < 100; ++i) {
    script->Step(rt);
    rt.Tick(0.1);
  }
  EXPECT_EQ(presses, 0) << "ten seconds pass, the seat is still hidden";
  seat->SetActive(true);
  const double shownAt = rt.GetClock().RealTime();
  while (presses == 0 && rt.GetClock().RealTime() < shownAt + 5) {
    script->Step(rt);
    rt.Tick(0.1);
  }
  // One second from the seat showing, plus the 0.1 of the Tick that runs before the clock is read.
  EXPECT_NEAR(rt.GetClock().RealTime() - shownAt, 1.1, 1e-6);
  EXPECT_EQ(script->Failures(), 0);
  EXPECT_FALSE(app::ScriptPlayer::Parse("when shown\n", error));
}

TEST(ScriptPlayer, SlidesScrollsAndPullsLists) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  std::vector<float> released;  // the content's position at each release
  rt.RegisterScene("S", [&](platform::Scene& s) {
    // On the canvas, as a screen shows them: a list of twice its height.
    auto& slider = s.AddObject("Slider").Add<platform::ui::Slider>();
    // With a maximum of 2, sliding to 1 has to stop short of the end, so merely dragging as far as
    // possible would not pass.
    slider.maxValue = 2;
    slider.GetNode().rect.position = {0, 200};
    slider.GetNode().rect.size = {300, 30};
    auto& view = s.AddObject("List").Add<platform::ui::ScrollView>();
    view.GetNode().rect.position = {0, -100};
    view.GetNode().rect.size = {400, 300};
    view.content = &view.GetNode().AddChild("Content");
    view.content->rect.size = {400, 600};
    view.onEndDrag.Add([&released, &view] { released.push_back(view.content->rect.position.y); });
  });
  rt.LoadScene("S");
  rt.Tick(0.1);
  std::string error;
  auto script = app::ScriptPlayer::Parse(
      "0 slide Slider 1\n0 scroll List 0\n0 scroll List 1\n0 pull List 110\n0 slide List 1\n", error);
  ASSERT_TRUE(script) << error;
  auto& view = *rt.Find("List")->Get<platform::ui::ScrollView>();
  std::vector<float> scrolled;
  view.onValueChanged.Add([&scrolled](platform::ui::Vec2 p) { scrolled.push_back(p.y); });
  // The five lines are all due at 0, so a single Step carries them out in order.
  script->Step(rt);
  EXPECT_EQ(rt.Find("Slider")->Get<platform::ui::Slider>()->Value(), 1);
  // Dragged to the bottom, back to the top, then pulled down from the top.
  ASSERT_FALSE(scrolled.empty());
  EXPECT_NE(std::find(scrolled.begin(), scrolled.end(), 0.f), scrolled.end()) << "the bottom was reached";
  EXPECT_EQ(scrolled.back(), 1);
  // The two scrolls and the pull are the three drags; sliding the list fails and adds none.
  ASSERT_EQ(released.size(), 3u) << "each drag let go";
  EXPECT_EQ(released[0], 0);
  EXPECT_EQ(released[1], 0);
  // y grows upwards on the canvas, so pulling down by 110 leaves the content at -110 when it is
  // released.
  EXPECT_NEAR(released[2], -110, 1e-3) << "pulled down past the top";
  // No Tick has run since the release, so the content is back in place by the end of the same
  // Step.
  EXPECT_EQ(view.content->rect.position.y, 0) << "the content springs back";
  EXPECT_EQ(script->Failures(), 1) << "a list is no slider";
}

TEST(ScriptPlayer, ChoosesADropDownsOptionByItsTextOrNumber) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  std::vector<int> chosen;
  rt.RegisterScene("S", [&](platform::Scene& s) {
    auto& d = s.AddObject("Speed").Add<platform::ui::Dropdown>();
    d.options = {"Normal", "Fast", "Semua meja"};
    d.onValueChanged.Add([&chosen](int v) { chosen.push_back(v); });
  });
  rt.LoadScene("S");
  std::string error;
  // Semua meja is the option at index 2. The text 1 belongs to no option and is taken as an index.
  // Slow is neither, and 3 lies past the last index, 2.
  auto script = app::ScriptPlayer::Parse(
      "0 choose Speed Semua meja\n0 choose Speed 1\n0 choose Speed Slow\n0 choose Speed 3\n0 choose Missing 0\n", error);
  ASSERT_TRUE(script) << error;
  script->Step(rt);
  EXPECT_EQ(chosen, (std::vector<int>{2, 1})) << "by its text (spaces and all), then by its number";
  EXPECT_EQ(script->Failures(), 3) << "no such option, no such number, no such node";
}

TEST(ScriptPlayer, ShotsGoToTheWindowAndFailWithoutOne) {
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  std::string error;
  // This player is never given a shooter, so its shot has nowhere to go and counts as a failure.
  auto headless = app::ScriptPlayer::Parse("0 shot a.png\n", error);
  ASSERT_TRUE(headless) << error;
  headless->Step(rt);
  EXPECT_EQ(headless->Failures(), 1) << "no window to take a shot of";

  auto windowed = app::ScriptPlayer::Parse("0 shot a.png\n0 shot b.png\n", error);
  ASSERT_TRUE(windowed) << error;
  std::vector<std::string> files;
  // The shooter's result tells the player whether the file was written; refusing b.png gives one
  // success and one failure.
  windowed->SetShooter([&](platform::Runtime&, const std::string& file) {
    files.push_back(file);
    return file == "a.png";
  });
  windowed->Step(rt);
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(windowed->Failures(), 1) << "a shot that could not be written counts as a failure";
  platform::Log::SetEnabled(true);
}

}  // namespace
