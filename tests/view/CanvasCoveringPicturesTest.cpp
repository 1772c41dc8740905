// The pictures the screens stretch over the whole canvas: the veils under a
// popup and the panels that fill it. Whatever lies under them must not show
// at the canvas's corners or along its edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/device/PictureBundle.h"
#include "platform/ui/Sprite.h"

namespace {
namespace fs = std::filesystem;

struct CoveringPicture {
  const char* bundle;  // "app" (beside the client) or a content package's folder
  const char* name;
};

void PrintTo(const CoveringPicture& p, std::ostream* os) { *os << p.bundle << "/" << p.name; }

class CanvasCoveringPictures : public testing::TestWithParam<CoveringPicture> {};

TEST_P(CanvasCoveringPictures, AreAsOpaqueAtTheirCornersAndEdgesAsInTheirMiddle) {
  const auto& [bundleName, name] = GetParam();
  const fs::path folder = std::string(bundleName) == "app"
                              ? fs::path(ZARN_CLIENT).parent_path() / "pictures"
                              : fs::path(ZARN_SERVER_DIR) / "www" / "content" / bundleName;
  std::string error;
  const auto bundle = platform::PictureBundle::Open(folder.string(), error);
  ASSERT_TRUE(bundle) << error;
  const auto sprite = bundle->LoadSprite(name, error);
  ASSERT_TRUE(sprite && sprite->pixels) << error;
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

}  // namespace
