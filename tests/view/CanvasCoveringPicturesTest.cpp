// The pictures the screens stretch over the whole canvas: the veils under a
// popup and the panels that fill it. Whatever lies under them must not show
// at the canvas's corners or along its edges; a frame stretched over a
// row keeps its rim thin.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/device/PictureBundle.h"
#include "platform/ui/Sprite.h"
#include "table_browser/TableBrowserLayout.h"

namespace {
namespace fs = std::filesystem;

struct CoveringPicture {
  const char* bundle;  // "app" (beside the client) or a content package's folder
  const char* name;
};

void PrintTo(const CoveringPicture& p, std::ostream* os) { *os << p.bundle << "/" << p.name; }

class CanvasCoveringPictures : public testing::TestWithParam<CoveringPicture> {};

// The picture as the stand-in content (or the client's own bundle) holds it.
platform::PictureBundle::SpritePtr Picture(const CoveringPicture& p) {
  const fs::path folder = std::string(p.bundle) == "app" ? fs::path(ZARN_CLIENT).parent_path() / "pictures"
                                                         : fs::path(ZARN_SERVER_DIR) / "www" / "content" / p.bundle;
  std::string error;
  const auto bundle = platform::PictureBundle::Open(folder.string(), error);
  EXPECT_TRUE(bundle) << error;
  auto sprite = bundle ? bundle->LoadSprite(p.name, error) : nullptr;
  EXPECT_TRUE(sprite && sprite->pixels) << error;
  return sprite && sprite->pixels ? sprite : nullptr;
}

TEST_P(CanvasCoveringPictures, AreAsOpaqueAtTheirCornersAndEdgesAsInTheirMiddle) {
  const auto sprite = Picture(GetParam());
  ASSERT_TRUE(sprite);
  const int w = sprite->width, h = sprite->height;
  auto alpha = [&](int x, int y) { return (*sprite->pixels)[static_cast<size_t>((y * w + x) * 4 + 3)]; };
  const int middle = alpha(w / 2, h / 2);
  EXPECT_GT(middle, 0);
  const std::pair<int, int> border[] = {{0, 0},         {w - 1, 0},     {0, h - 1},     {w - 1, h - 1},
                                        {w / 2, 0},     {w / 2, h - 1}, {0, h / 2},     {w - 1, h / 2}};
  for (const auto& [x, y] : border) EXPECT_EQ(alpha(x, y), middle) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Veils, CanvasCoveringPictures,
    testing::Values(CoveringPicture{"lobbyscene", "backdrop"}, CoveringPicture{"app", "popup_backdrop"},
                    CoveringPicture{"app", "loading_blur"}, CoveringPicture{"tpk", "table_backdrop"},
                    CoveringPicture{"dms", "table_backdrop"}, CoveringPicture{"bgt", "bgt_result_shade"}));

INSTANTIATE_TEST_SUITE_P(
    Panels, CanvasCoveringPictures,
    testing::Values(CoveringPicture{"lobbyscene", "daily_gift_panel"},
                    CoveringPicture{"lobbyscene", "daily_gift_guest_panel"},
                    CoveringPicture{"lobbyscene", "panel_history"}, CoveringPicture{"lobbyscene", "panel_report"},
                    CoveringPicture{"lobbyscene", "form_point_exchange"},
                    CoveringPicture{"lobbyscene", "popup_avatar"}, CoveringPicture{"lobbyscene", "popup_message"},
                    CoveringPicture{"lobbyscene", "popup_profile_bg"}, CoveringPicture{"lobbyscene", "popup_result"},
                    CoveringPicture{"lobbyscene", "popup_duplicate"}, CoveringPicture{"lobbyscene", "popup_pending"},
                    CoveringPicture{"lobbyscene", "popup_panel"}));

// The chosen table row's frame is stretched over the whole row: its rim
// stays a thin line on every side, not a bar over the row's first and last
// words.
TEST(TableRowFrame, KeepsAThinRimOnEverySideOfTheRow) {
  const auto sprite = Picture({"lobbyscene", "imgHoverTable"});
  ASSERT_TRUE(sprite);
  const int w = sprite->width, h = sprite->height;
  auto opaque = [&](int x, int y) { return (*sprite->pixels)[static_cast<size_t>((y * w + x) * 4 + 3)] > 40; };
  // The rim's thickness: the run of drawn pixels in from an edge.
  auto rim = [&](int along, auto at) {
    int from = 0;
    while (from < along / 2 && !at(from)) ++from;
    int run = 0;
    while (from + run < along / 2 && at(from + run)) ++run;
    return run;
  };
  const int left = rim(w, [&](int x) { return opaque(x, h / 2); });
  const int top = rim(h, [&](int y) { return opaque(w / 2, y); });
  const float across = table_browser::kTableListWidth / static_cast<float>(w);
  const float down = table_browser::kTableRowHeight / static_cast<float>(h);
  EXPECT_GT(left, 0);
  EXPECT_LE(static_cast<float>(left) * across, 6) << "the rim at the row's ends";
  EXPECT_LE(static_cast<float>(top) * down, 6) << "the rim along the row";
}

}  // namespace
