#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenCheck.h"
#include "app/ClientApp.h"
#include "foundation/ContentPictures.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

// Every screen the demo and test roads reach, in both languages, read as the
// window draws it: the roads in tests/view/screens/ name each screen with a
// `shot`, where the check reads the running client. Findings that
// screen-check-allowed.txt lists with a reason pass; any other fails.

namespace {
namespace fs = std::filesystem;

const fs::path kScreensDir = fs::path(ZARN_SOURCE_DIR) / "tests" / "view";

// The window the roads run in: it draws nothing, and each shot checks the
// screen it would have taken.
class CheckingWindow : public app::Window {
 public:
  CheckingWindow(test::ScreenCheck& check, std::string lang, std::vector<test::ScreenFinding>& out)
      : check_(check), lang_(std::move(lang)), out_(out) {}
  void HandleInput(platform::Runtime&) override {}
  void Draw(platform::Runtime&) override {}
  bool Screenshot(platform::Runtime& rt, const std::string& screen) override {
    shots.push_back(screen);
    for (auto& f : check_.Check(rt, screen + "@" + lang_)) out_.push_back(std::move(f));
    return true;
  }
  std::vector<std::string> shots;

 private:
  test::ScreenCheck& check_;
  std::string lang_;
  std::vector<test::ScreenFinding>& out_;
};

struct CheckRoad {
  std::string name;      // tests/view/screens/NAME.script
  std::string scenario;  // the stand-in servers'
  double seconds;
  std::vector<std::string> args = {};       // more for the client; "{socket NAME}": that server's address
  std::vector<std::string> installed = {};  // content packages put into the data folder first
};

void PrintTo(const CheckRoad& road, std::ostream* os) { *os << road.name; }

const CheckRoad kCheckRoads[] = {
    {"welcome", "signin.js", 30},
    {"lobby", "lobby_friends.js", 40},
    {"table_list", "table_list.js", 25},
    {"findroom", "findroom.js", 25},
    {"shop", "shop_goods.js", 40},
    {"poker", "poker_hand.js", 45},
    {"qiuqiu", "qiuqiu_table.js", 40},
    {"susun", "susun_table.js", 40},
    {"bigtwo", "bgt_table.js", 40},
    {"qiuqiu_replay", "qiuqiu_replay.js", 25, {"--developer", "DMQReplay", "--replay-server", "{socket replay}"}, {"dmq"}},
    {"susun_replay", "susun_replay.js", 25, {"--developer", "DMSReplay", "--replay-server", "{socket replay}"}, {"dms"}},
};

// One allowed finding: "screen | kind | subject | reason"; a screen without
// "@lang" stands for both languages.
struct AllowedFinding {
  std::string screen, kind, subject;
  int line = 0;
};

std::string TrimSpaces(std::string s) {
  const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<AllowedFinding> ReadAllowed(const fs::path& file, std::vector<std::string>& errors) {
  std::vector<AllowedFinding> out;
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (TrimSpaces(line).empty() || TrimSpaces(line)[0] == '#') continue;
    std::vector<std::string> cols;
    std::istringstream s(line);
    for (std::string col; std::getline(s, col, '|');) cols.push_back(TrimSpaces(col));
    if (cols.size() != 4 || cols[3].empty()) {
      errors.push_back(file.filename().string() + ":" + std::to_string(number) +
                       ": needs screen | kind | subject | reason");
      continue;
    }
    out.push_back({cols[0], cols[1], cols[2], number});
  }
  return out;
}

bool Matches(const AllowedFinding& a, const test::ScreenFinding& f) {
  const std::string screen = f.screen.substr(0, f.screen.find('@'));
  return (a.screen == f.screen || a.screen == screen) && a.kind == f.kind && a.subject == f.subject;
}

// A form with two buttons, a picture of its own over the first, and a popup
// (a panel holding its own button) opened over the second.
TEST(ScreenCheckCovered, APopupOverAnotherScreenIsMeantAPictureOfTheSameScreenOverAButtonIsNot) {
  namespace ui = platform::ui;
  platform::Log::SetEnabled(false);
  platform::Runtime rt;
  auto place = [](ui::Node& n, float x, float y, float w, float h) {
    n.rect.position = {x, y};
    n.rect.size = {w, h};
  };
  auto button = [&](ui::Node& parent, const char* name, float x, float y) -> ui::Node& {
    ui::Node& b = parent.AddChild(name);
    b.Add<ui::Image>("button_ok");
    b.Add<ui::Button>();
    place(b, x, y, 200, 80);
    return b;
  };
  rt.RegisterScene("S", [&](platform::Scene& s) {
    ui::Node& form = s.AddObject("Screen").AddChild("form");
    form.rect.anchorMin = {0, 0};
    form.rect.anchorMax = {1, 1};
    form.rect.size = {0, 0};
    button(form, "btnCovered", -300, 0);
    place(form.AddChild("badge").Add<ui::Image>("badge").GetNode(), -300, 0, 60, 60);
    button(form, "btnUnderPopup", 300, 0);
    ui::Node& panel = s.AddObject("Popup").AddChild("panel");
    panel.Add<ui::Image>("popup_confirmation");
    place(panel, 300, 0, 400, 300);
    button(panel, "btnOk", 0, -100);
  });
  rt.LoadScene("S");
  rt.Tick(0.016);
  test::ScreenCheck check({});
  std::set<std::string> covered;
  for (const auto& f : check.Check(rt, "fixture"))
    if (f.kind == "covered") covered.insert(f.subject);
  platform::Log::SetEnabled(true);
  EXPECT_EQ(covered, (std::set<std::string>{"Screen/form/btnCovered"}));
}

class ScreenCheckRoads : public testing::TestWithParam<std::tuple<CheckRoad, std::string>> {};

TEST_P(ScreenCheckRoads, ShowNothingAPlayerWouldSeeWrongButWhatTheAllowFileLists) {
  const auto& [road, lang] = GetParam();
  test::TempDir dir{"zarn-screens-"};
  ASSERT_FALSE(dir.Path().empty());
  const fs::path captions = dir.Path() / "captions.tsv";
  ASSERT_EQ(std::system((std::string(ZARN_PYTHON3) + " " + test::ShellQuote(ZARN_SOURCE_DIR "/tools/content/generate.py") +
                         " --captions " + test::ShellQuote(captions.string()))
                            .c_str()),
            0);
  test::ScreenCheck check(test::ScreenCheck::ReadCaptions(captions.string()));

  test::StandInServer server(road.scenario);
  ASSERT_TRUE(server.Start()) << server.Error();
  const fs::path data = dir.Path() / "data";
  for (const std::string& key : road.installed) {
    std::error_code ec;
    fs::create_directories(data / "content" / key, ec);
    fs::copy(fs::path(ZARN_SERVER_DIR) / "www" / "content" / key, data / "content" / key, fs::copy_options::recursive,
             ec);
    ASSERT_FALSE(ec) << key << ": " << ec.message();
  }
  if (lang == "en") {
    fs::create_directories(data);
    platform::SqliteSettings((data / "settings.db").string()).SetString("lang_code", "US_en");
  }

  std::vector<std::string> args = {"--server-url", server.WebUrl(), "--web-address", server.WebUrl(), "--data-dir",
                                   data.string(), "--seconds", std::to_string(road.seconds), "--script",
                                   (kScreensDir / "screens" / (road.name + ".script")).string()};
  for (std::string arg : road.args) {
    if (arg.rfind("{socket ", 0) == 0 && arg.back() == '}') arg = server.SocketUrl(arg.substr(8, arg.size() - 9));
    args.push_back(arg);
  }
  std::string error;
  auto options = app::ParseOptions(args, error);
  ASSERT_TRUE(options) << error;
  // The client's own pictures lie beside the client, not beside the test.
  foundation::ContentPictures::AddBundle("app", (fs::path(ZARN_CLIENT).parent_path() / "pictures").string());

  // What the road could not do is a finding of its own (its log line says which node took the pointer).
  std::vector<test::ScreenFinding> found;
  std::vector<std::pair<std::string, std::string>> failedActions;  // the action, why (the pointer's word)
  std::string pointerSaid;
  platform::Log::SetEnabled(std::getenv("ZARN_TEST_LOG") != nullptr);
  const int listener = platform::Log::Subscribe([&](platform::Log::Mark, const std::string& line) {
    if (line.rfind("[ Pointer ] ", 0) == 0) pointerSaid = line.substr(12);
    if (line.rfind("[ Script ] ", 0) != 0) return;
    const auto failed = line.find(" failed: ");
    if (failed == std::string::npos) return;
    std::string action = line.substr(11, failed - 11);
    if (auto colon = action.find(": "); colon != std::string::npos && action.rfind("line", 0) == 0)
      action = action.substr(colon + 2);  // the script's line number moves as roads grow
    failedActions.push_back({action, line.substr(failed + 9) + (pointerSaid.empty() ? "" : " (" + pointerSaid + ")")});
  });
  auto window = std::make_unique<CheckingWindow>(check, lang, found);
  CheckingWindow& w = *window;
  app::ClientApp client(std::move(*options), std::move(window));
  client.Run();
  platform::Log::Unsubscribe(listener);
  for (const auto& [action, why] : failedActions) found.push_back({road.name + "@" + lang, "road", action, why});

  // Every screen the road names was reached.
  std::set<std::string> wanted, reached(w.shots.begin(), w.shots.end());
  {
    std::ifstream script(kScreensDir / "screens" / (road.name + ".script"));
    for (std::string line; std::getline(script, line);) {
      std::istringstream s(line);
      std::string at, verb, name;
      if (s >> at >> verb >> name && verb == "shot") wanted.insert(name);
    }
  }
  for (const std::string& name : wanted)
    if (!reached.count(name)) found.push_back({name + "@" + lang, "unreached", name, "the road never reached it"});

  // A guest's name is new each run.
  static const std::regex guest("Guest[0-9a-f]{6}");
  for (auto& f : found) {
    f.subject = std::regex_replace(f.subject, guest, "GUEST");
    f.detail = std::regex_replace(f.detail, guest, "GUEST");
  }

  std::vector<std::string> errors;
  const auto allowed = ReadAllowed(kScreensDir / "screen-check-allowed.txt", errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  std::string fresh;
  std::set<int> used;
  for (const auto& f : found) {
    bool ok = false;
    for (const AllowedFinding& a : allowed)
      if (Matches(a, f)) {
        ok = true;
        used.insert(a.line);
      }
    if (!ok) fresh += "  " + f.Line() + "\n";
  }
  EXPECT_TRUE(fresh.empty()) << "findings that screen-check-allowed.txt does not list (add the mend, or the line "
                                "with its reason):\n"
                             << fresh;
  // Lines for this road's screens that found nothing can go.
  std::string gone;
  for (const AllowedFinding& a : allowed) {
    const std::string screen = a.screen.substr(0, a.screen.find('@'));
    // A road's own lines are its failed presses; a screen of the same name may be another road's shot.
    const bool ours = (wanted.count(screen) || (screen == road.name && a.kind == "road")) &&
                      (a.screen == screen || a.screen == screen + "@" + lang);
    if (ours && !used.count(a.line)) gone += "  line " + std::to_string(a.line) + ": " + a.screen + " | " + a.kind + " | " + a.subject + "\n";
  }
  // A line for both languages can go once neither run finds it.
  if (!gone.empty()) std::cout << "allowed findings no longer found in " << lang << " (the lines can go):\n" << gone;
}

std::string RoadName(const testing::TestParamInfo<std::tuple<CheckRoad, std::string>>& info) {
  return std::get<0>(info.param).name + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckRoads,
                         testing::Combine(testing::ValuesIn(kCheckRoads), testing::Values(std::string("id"), std::string("en"))),
                         RoadName);

}  // namespace
