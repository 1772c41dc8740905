// The four sub-lobbies' places, one design: the panel over the whole canvas,
// the game's picture on the left, the ways on (table list, find room, play
// now) in a column on the right, back and the player's avatar and chips at
// the top left.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameCodes.h"
#include "lobby/Layouts.h"
#include "platform/Runtime.h"

namespace lobby::layouts {
namespace {
namespace ui = platform::ui;
constexpr float kSubKeep = Place::kKeep;

struct SubLobbyRow {
  const char* path;  // below the panel
  ui::Vec2 anchor;   // also the pivot
  float x, y, w, h;
};
constexpr ui::Vec2 kSubMiddle{0.5f, 0.5f}, kSubTopLeft{0, 1};

const SubLobbyRow kRows[] = {
    {"background", kSubMiddle, 0, 0, 1280, 720},
    {"spriteSheet", kSubMiddle, -300, 10, 300, 450},
    {"btnTournament", kSubMiddle, -430, -285, 240, 72},
    {"btnSeason", kSubMiddle, -170, -285, 240, 72},
    {"btnLobby", kSubTopLeft, 14, -14, 80, 80},
    {"TopLeftProfile", kSubTopLeft, 104, -14, 380, 80},
    {"TopLeftProfile/btnAvatar", kSubMiddle, -150, 0, 72, 72},
    {"TopLeftProfile/btnAddChip", kSubMiddle, 108, 0, 40, 40},  // just after the chip plate
    {"chipHolder", kSubTopLeft, 190, -34, kSubKeep, 40},
    {"btnPilihMeja", kSubMiddle, 360, 92, 380, 92},
    {"btnCariMeja", kSubMiddle, 360, -14, 380, 92},
    {"btnMainSekarang", kSubMiddle, 360, -128, 380, 104},
    {"btnRequestMainSekarang", kSubMiddle, 360, -128, 380, 104},
};
// Where a panel plays now by its request button, the other one (QiuQiu's
// direct entry) stands under it.
const SubLobbyRow kSecondPlayButton = {"btnMainSekarang", kSubMiddle, 360, -240, 300, 80};
// The game's logo above the ways on, under the top-right bar (which ends 102
// under the canvas's top); its name differs per game.
const SubLobbyRow kLogo = {"", kSubMiddle, 360, 198, 340, 100};
const char* LogoName(std::string_view code) {
  return code == "BGT" ? "iconBigTwo" : code == "DMQ" ? "iconDMQ" : code == "DMS" ? "iconDMS" : "iconTPK";
}
bool PlaysByRequest(std::string_view code) { return code == "DMQ" || code == "DMS"; }

}  // namespace

void SubLobbies(platform::Scene& scene) {
  // The same rows for each game's panel; the texts of the paths live here.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    for (const char* code : foundation::kGameCodes) {
      const std::string object = std::string("Lobby") + code + "Script";
      const std::string panel = object + "/PopUp" + code;
      out.push_back(object);
      out.push_back(panel);
      out.push_back(panel + "/chipHolder/txtChip");
      for (const SubLobbyRow& r : kRows) out.push_back(panel + "/" + r.path);
      out.push_back(panel + "/" + LogoName(code));
      out.push_back(panel + "/TopLeftProfile/btnAvatar/imgAvatar");
    }
    return out;
  }();
  std::vector<Place> table;
  size_t i = 0;
  auto row = [](const std::string& path, const SubLobbyRow& r) {
    Place p = ui::At(path, r.x, r.y, r.w, r.h);
    p.anchorMin = p.anchorMax = p.pivot = r.anchor;
    return p;
  };
  for (const char* code : foundation::kGameCodes) {
    table.push_back(ui::Fill(paths[i++]));  // the sub-lobby's object
    table.push_back(ui::Fill(paths[i++]));  // its panel
    Place chip = ui::At(paths[i++], 0, 0, kSubKeep, 36);
    table.push_back(chip);
    for (const SubLobbyRow& r : kRows) {
      const bool second = PlaysByRequest(code) && std::string_view(r.path) == "btnMainSekarang";
      Place p = row(paths[i++], second ? kSecondPlayButton : r);
      // Only the games that have it: the QiuQiu and Susun panels ask first.
      p.optional = std::string_view(r.path) == "btnRequestMainSekarang";
      table.push_back(p);
    }
    table.push_back(row(paths[i++], kLogo));
    table.push_back(ui::Fill(paths[i++], 10));  // the avatar inside the strip's frame
  }
  ui::Apply(scene.Root(), table, "LobbyScene");
}

}  // namespace lobby::layouts
