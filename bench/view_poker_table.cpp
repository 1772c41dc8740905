// The window's own work for one frame (laying out and painting the widget
// tree into Dear ImGui's draw lists, without the GL driver) at a full
// nine-seat poker table in the middle of a hand: every seat taken, the hole
// cards dealt, the flop on the table, the bets in the pot and a turn timer
// running. The canvas (what --window draws) beside the tree view
// (--window=tree). Exits non-zero when the canvas takes 150 us or more.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Services.h"
#include "poker/TPKScene.h"
#include "support/FakeHttp.h"
#include "support/FakeSocketIO.h"
#include "view/Canvas.h"
#include "view/Layout.h"
#include "view/Painter.h"
#include "view/Textures.h"

namespace {

using platform::Json;
constexpr int kUser = 1001;
constexpr double kBudgetMicros = 150;

class NoTextures : public view::TextureSource {
 public:
  unsigned Texture(const platform::ui::Sprite&) override { return 0; }
};

Json Player(int seat, int userid, const std::string& name, int credit) {
  return {{"userid", userid}, {"seatid", seat}, {"isfold", 0},         {"isplay", 0},      {"isaction", 0},
          {"action", -1},     {"itemgift", 0},  {"isautoplay", false}, {"credit", credit}, {"bet", 0},
          {"raise", 0},       {"name", name},   {"avatar", 3},         {"oauthid", ""}};
}

// A nine-seat table on the fake socket, played to the flop.
class Table {
 public:
  Table() {
    platform::ResetAll();
    platform::Log::SetEnabled(false);
    using platform::Services;
    auto prefs = std::make_shared<platform::MemorySettings>();
    Services::SetSettings(prefs);
    Services::SetHttp(std::make_shared<platform::FakeHttp>());
    Services::SetSocketFactory([this] {
      auto s = std::make_shared<platform::FakeSocketIO>();
      s->SetAutoConnect(true);
      sockets_.push_back(s);
      return s;
    });
    dir_ = std::filesystem::temp_directory_path() / ("zarn-bench-view-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    platform::DesktopDeviceOptions dev;
    dev.dataPath = dir_.string();
    Services::SetDevice(std::make_shared<platform::DesktopDevice>(dev));
    foundation::ZarnSocket::TPKSocketIP = "http://poker.test";
    foundation::ZarnSocket::TPKSocketPORT = "3100";
    foundation::ZarnUserData::userId = kUser;
    foundation::ZarnUserData::lang_code = "ID_id";
    prefs->SetString("session_id", "sess-1");
    prefs->SetString("user_key", "key-1");
    prefs->SetInt("table_id", 12);

    rt_ = std::make_unique<platform::Runtime>();
    poker::TPKScene::Register(*rt_);
    for (const char* key : {"LobbyScene", "LoginScene"}) rt_->RegisterScene(key, [](platform::Scene&) {});
    rt_->LoadScene(poker::TPKScene::kSceneKey);
    Frames(2);

    // Nine players; the local one at seat 4, the bottom centre.
    const char* names[] = {"Rina", "Tono", "Budi Santoso", "Ayu", "Saya", "Dewi Lestari", "Joko", "Sari", "Agus"};
    Json sync = {{"version", "1.0.0"},
                 {"dataTable",
                  {{"timer", 15}, {"currentTimerRemaining", 0}, {"minbuy", "1000"}, {"maxbuy", "100000"}, {"sb", 50},
                   {"bb", 100}, {"pot", 0}, {"bet", 0}, {"raise", 0}, {"mraise", 100}, {"maxraise", 0},
                   {"jackpot", "2500000"}, {"maxplayer", 9}, {"dealer", 0}, {"playersb", 1}, {"playerbb", 2},
                   {"hand", 0}, {"turn", -1}, {"nametable", "Meja 12"}, {"playersit", 9}, {"currentchip", "50000"}}}};
    for (int s = 0; s < 9; ++s) sync["player" + std::to_string(s)] = Player(s, s == 4 ? kUser : 5000 + s, names[s], 25000 + 1000 * s);
    Send("sync_sender", sync, 30);

    auto each = [](auto fn) {
      Json body = Json::object();
      for (int s = 0; s < 9; ++s) body["player" + std::to_string(s)] = fn(s);
      return body;
    };
    Send("prepare_game", Json::object());
    Send("roundstart_sender", {{"dataTable", {{"hand", 1}, {"actplayer", 9}, {"roundid", 4294967301LL}}}});
    Json start = each([](int s) {
      return Json{{"userid", s == 4 ? kUser : 5000 + s}, {"seatid", s}, {"credit", 25000 + 1000 * s}, {"isplay", 1},
                  {"isfold", 0}, {"isaction", s < 3 ? 1 : 0}, {"raise", s == 1 ? 50 : s == 2 ? 100 : 0},
                  {"action", s == 1 ? 7 : s == 2 ? 6 : -1}};
    });
    start["dataTable"] = {{"hand", 2}, {"dealer", 0}};
    Send("roundstart_sender", start);
    Send("roundstart_sender", {{"dataTable", {{"hand", 3}}}});
    Send("player_card", {{"player", {{"userid", kUser}, {"card", {13, 26}}}}}, 240);  // the deal
    for (int s = 0; s < 9; ++s) {
      Send("turnaction_sender", {{"dataTable", {{"hand", 4}, {"turn", s}, {"bet", 100}, {"pot", 150}, {"raise", 100},
                                                {"mraise", 200}, {"maxraise", 100000}, {"actplayer", 9}}}});
      Send("player_action_sender",
           {{"playerdata", {{"userid", s == 4 ? kUser : 5000 + s}, {"seatid", s}, {"action", 1}, {"raise", 100},
                            {"credit", 24900 + 1000 * s}}}});
    }
    Send("OnChipTable", {{"dataTable", {{"hand", 5}, {"pot", 900}, {"spreadPot", {900}}}}}, 120);
    Send("OnCardTable", {{"dataTable", {{"hand", 5}, {"cardtable", {39, 52, 11}}}}}, 120);
    Send("turnaction_sender", {{"dataTable", {{"hand", 6}, {"turn", 3}, {"bet", 0}, {"pot", 900}, {"raise", 0},
                                              {"mraise", 100}, {"maxraise", 100000}, {"actplayer", 9}}}},
         60);  // a second into seat 3's turn
  }
  ~Table() {
    rt_.reset();
    platform::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  platform::Runtime& Rt() { return *rt_; }

 private:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick(1.0 / 60);
  }
  void Send(const std::string& event, Json body, int frames = 6) {
    sockets_.back()->Deliver(event, std::move(body));
    Frames(frames);
  }
  std::unique_ptr<platform::Runtime> rt_;
  std::vector<std::shared_ptr<platform::FakeSocketIO>> sockets_;
  std::filesystem::path dir_;
};

// Dear ImGui without a renderer: the font atlas built on the CPU.
struct ImGuiCpu {
  ImGuiCpu() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    const char* file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (float size : {14.f, 20.f, 28.f, 40.f, 56.f, 80.f})
      if (ImFont* f = std::filesystem::exists(file) ? io.Fonts->AddFontFromFileTTF(file, size) : nullptr)
        fonts.fonts.push_back(f);
    if (fonts.fonts.empty()) fonts.fonts.push_back(io.Fonts->AddFontDefault());
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.f / 60;
  }
  ~ImGuiCpu() { ImGui::DestroyContext(); }
  view::CanvasFonts fonts;
};

size_t CountShown(const platform::ui::Node& n) {
  if (!n.ActiveSelf()) return 0;
  size_t c = 1;
  for (const auto& ch : n.Children()) c += CountShown(*ch);
  return c;
}

double g_canvasMicros = 0;

void BM_CanvasAtANineSeatTableMidHand(benchmark::State& state) {
  Table table;
  ImGuiCpu imgui;
  NoTextures textures;
  view::CanvasPainter painter(textures, imgui.fonts);
  const view::CanvasFit fit = view::CanvasFit::Of(1280, 720);
  const auto roots = view::CanvasRoots(table.Rt());
  size_t vertices = 0;
  for (auto _ : state) {
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    painter.Paint(dl, roots, fit, {});
    vertices = static_cast<size_t>(dl.VtxBuffer.Size);
    ImGui::EndFrame();
  }
  size_t shown = 0;
  for (const auto* r : roots) shown += CountShown(*r);
  state.counters["shown_nodes"] = static_cast<double>(shown);
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_CanvasAtANineSeatTableMidHand)->Unit(benchmark::kMicrosecond);

void BM_TreeViewAtANineSeatTableMidHand(benchmark::State& state) {
  Table table;
  ImGuiCpu imgui;
  NoTextures textures;
  view::Metrics metrics;
  ImFont* font = imgui.fonts.fonts.front();
  metrics.lineHeight = font->FontSize;
  metrics.measure = [font](std::string_view text, float wrap) {
    const ImVec2 s = font->CalcTextSizeA(font->FontSize, FLT_MAX, wrap, text.data(), text.data() + text.size());
    return platform::ui::Vec2{s.x, std::max(s.y, font->FontSize)};
  };
  view::Painter painter(metrics, textures);
  for (auto _ : state) {
    ImGui::NewFrame();
    const view::Layout layout = view::Layout::Build(table.Rt(), 1280, 720, metrics);
    painter.Paint(layout, {}, nullptr, nullptr);
    ImGui::EndFrame();
  }
}
BENCHMARK(BM_TreeViewAtANineSeatTableMidHand)->Unit(benchmark::kMicrosecond);

// Keeps the canvas's time per frame to check it against the budget.
class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.benchmark_name().find("Canvas") != std::string::npos && r.iterations > 0)
        g_canvasMicros = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BudgetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (g_canvasMicros >= kBudgetMicros) {
    std::fprintf(stderr, "view_poker_table: the canvas took %.1f us a frame, over the %.0f us budget\n", g_canvasMicros,
                 kBudgetMicros);
    return 1;
  }
  return 0;
}
