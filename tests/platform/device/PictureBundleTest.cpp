/*
 * Checks how a picture bundle, a folder with an index.json that maps sprite names to picture files
 * or to rectangles of them, is opened and read. Every test writes its folder first, since Open
 * reads the index once and settles there which names exist. Sprites are then taken either decoded
 * at once or with the decoding put off until their pixels are read. Problems come back in the
 * caller's error string or, where no caller is waiting for one, as lines in the fixture's errors
 * list.
 */
#include "platform/device/PictureBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

// Reads in binary so that picture bytes arrive unchanged. A file that can't be opened gives an
// empty string, which shows up later as a failed decode and not here.
std::string ServedFile(const char* name) {
  std::ifstream in(std::string(ZARN_SERVER_DIR) + "/www/test/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Bundles are written into the test's data folder.
class PictureBundleTest : public test::TestWorld {
 protected:
  // The relative path may hold folders or lead upwards, so the parents are made first. The stream
  // is a temporary that closes at the end of its statement, so the bytes are on disk before a
  // bundle is opened.
  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Folder(const std::string& name = "bundle") const { return dataDir + "/" + name; }
};

TEST_F(PictureBundleTest, NamedSpritesComeFromTheIndexedFiles) {
  // Four entries name a file inside the bundle and are kept. The other three must go: one climbs
  // out, one is an absolute path and one is a number where a string belongs.
  Write("bundle/index.json", R"({"Main_Login_background": "login/background.png",
                                     "Main_Profile_coin": "coin.png",
                                     "Main_Setting_broken": "broken.png",
                                     "Main_Setting_gone": "gone.png",
                                     "up": "../outside.png", "absolute": "/etc/passwd", "number": 5})");
  Write("bundle/login/background.png", ServedFile("pixel.png"));
  Write("bundle/coin.png", ServedFile("pixel.png"));
  Write("bundle/broken.png", ServedFile("broken.png"));
  // This file really exists, so "up" is dropped for where its path leads and not because nothing
  // is there.
  Write("outside.png", ServedFile("pixel.png"));

  std::string error;
  auto bundle = PictureBundle::Open(Folder(), error);
  ASSERT_NE(bundle, nullptr) << error;
  // Entries pointing outside the bundle, or at no file name, are dropped.
  EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"Main_Login_background", "Main_Profile_coin",
                                                       "Main_Setting_broken", "Main_Setting_gone"}));
  // One error for each of "up", "absolute" and "number". The undecodable broken.png and the
  // missing gone.png raise none here: Open keeps their names, and they fail when loaded.
  EXPECT_EQ(errors.size(), 3u);

  auto sprite = bundle->LoadSprite("Main_Login_background", error);
  ASSERT_NE(sprite, nullptr) << error;
  EXPECT_EQ(sprite->name, "Main_Login_background");
  EXPECT_EQ(sprite->width, 2);
  EXPECT_EQ(sprite->height, 2);
  // Four bytes a pixel in the order red, green, blue, alpha, row by row from the top: red, green,
  // then blue and white with alpha 128.
  const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  ASSERT_NE(sprite->pixels, nullptr);
  EXPECT_EQ(*sprite->pixels, pixels);
  // Compares the pointers, not the contents: a second load must hand out the very same sprite
  // while the first is still held.
  EXPECT_EQ(bundle->LoadSprite("Main_Login_background", error), sprite);

  // A name the index lacks is no failure; a listed file that is missing or
  // does not decode is.
  EXPECT_EQ(bundle->LoadSprite("Main_Login_logo", error), nullptr);
  // Has to be checked before the failing loads below, which leave their reason in the same string.
  EXPECT_EQ(error, "");
  EXPECT_EQ(bundle->LoadSprite("Main_Setting_gone", error), nullptr);
  EXPECT_NE(error.find("gone.png"), std::string::npos) << error;
  EXPECT_EQ(bundle->LoadSprite("Main_Setting_broken", error), nullptr);
  EXPECT_NE(error.find("does not decode"), std::string::npos) << error;

  // Sprites taken stay when the bundle is closed.
  bundle.reset();
  EXPECT_EQ(*sprite->pixels, pixels);
}

TEST_F(PictureBundleTest, SpritesCutFromASheetTakeTheirRectangle) {
  // pixel.png is 2 x 2: red, green / blue, white at half alpha.
  Write("bundle/index.json", R"({"left": {"file": "sheet.png", "rect": [0, 0, 1, 2]},
                                     "corner": {"file": "sheet.png", "rect": [1, 1, 1, 1]},
                                     "whole": "sheet.png",
                                     "outside": {"file": "sheet.png", "rect": [1, 1, 2, 1]},
                                     "empty": {"file": "sheet.png", "rect": [0, 0, 0, 1]},
                                     "short": {"file": "sheet.png", "rect": [0, 0, 1]},
                                     "negative": {"file": "sheet.png", "rect": [-1, 0, 1, 1]},
                                     "escape": {"file": "../sheet.png", "rect": [0, 0, 1, 1]},
                                     "no rect": {"file": "sheet.png"}})");
  // Written under the one name that the index entries share, so a single picture serves several
  // sprites.
  Write("bundle/sheet.png", ServedFile("pixel.png"));

  std::string error;
  auto bundle = PictureBundle::Open(Folder(), error);
  ASSERT_NE(bundle, nullptr) << error;
  // "outside" survives opening although its rectangle spans x from 1 to 3 on a picture 2 wide: the
  // rectangle is well formed by itself, and only the picture's size shows it to be wrong. The
  // names come sorted, not in index order.
  EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"corner", "left", "outside", "whole"}));
  // The five are "empty" (width 0), "short" (three numbers), "negative" (x is -1), "escape" (path
  // leaves the bundle) and "no rect" (an object without a rectangle).
  EXPECT_EQ(errors.size(), 5u) << "one line per entry left out";

  // Rectangles are x, y, width, height from the top left. "left" at [0, 0, 1, 2] takes the first
  // pixel of both rows, red and blue; "corner" at [1, 1, 1, 1] takes only the half transparent
  // white.
  const struct {
    const char* name;
    int width, height;
    std::vector<uint8_t> pixels;
  } cases[] = {
      {"left", 1, 2, {255, 0, 0, 255, 0, 0, 255, 255}},
      {"corner", 1, 1, {255, 255, 255, 128}},
      {"whole", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sprite = bundle->LoadSprite(c.name, error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->name, c.name);
    EXPECT_EQ(sprite->width, c.width);
    EXPECT_EQ(sprite->height, c.height);
    EXPECT_EQ(*sprite->pixels, c.pixels);
  }
  // Here the sheet's real size is known, so the rectangle that passed Open fails with a reason.
  EXPECT_EQ(bundle->LoadSprite("outside", error), nullptr);
  EXPECT_NE(error.find("outside the picture"), std::string::npos) << error;
}

TEST_F(PictureBundleTest, LaterSpritesDecodeTheirSheetOnceWhenTheirPixelsAreFirstRead) {
  Write("bundle/index.json", R"({"left": {"file": "sheet.png", "rect": [0, 0, 1, 2]},
                                     "corner": {"file": "sheet.png", "rect": [1, 1, 1, 1]},
                                     "outside": {"file": "sheet.png", "rect": [1, 1, 2, 1]},
                                     "broken": "broken.png", "gone": "gone.png"})");
  Write("bundle/sheet.png", ServedFile("pixel.png"));
  Write("bundle/broken.png", ServedFile("broken.png"));
  std::string error;
  auto bundle = PictureBundle::Open(Folder(), error);
  ASSERT_NE(bundle, nullptr) << error;

  auto left = bundle->LaterSprite("left", error);
  ASSERT_NE(left, nullptr) << error;
  // The size must be known before any decoding, so that a sprite can be laid out without paying
  // for its pixels.
  EXPECT_EQ(left->width, 1);
  EXPECT_EQ(left->height, 2);
  EXPECT_FALSE(left->pixels.Decoded()) << "nothing is decoded before the pixels are read";
  // Asking again before the first read must give the same sprite, still undecoded.
  EXPECT_EQ(bundle->LaterSprite("left", error), left);
  auto corner = bundle->LaterSprite("corner", error);
  ASSERT_NE(corner, nullptr) << error;

  // Dereferencing the pixels is what sets off the decoding of the whole sheet.
  EXPECT_EQ(*left->pixels, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
  // The sheet's one decoding gave every sprite cut from it.
  EXPECT_EQ(bundle->LoadSprite("corner", error)->pixels, corner->pixels);
  EXPECT_EQ(*corner->pixels, (std::vector<uint8_t>{255, 255, 255, 128}));

  // What can be checked without decoding fails at once; a file whose header
  // reads but whose data does not shows nothing and says why when read.
  EXPECT_EQ(bundle->LaterSprite("outside", error), nullptr);
  EXPECT_NE(error.find("outside the picture"), std::string::npos) << error;
  EXPECT_EQ(bundle->LaterSprite("gone", error), nullptr);
  EXPECT_NE(error.find("gone.png"), std::string::npos) << error;
  auto broken = bundle->LaterSprite("broken", error);
  ASSERT_NE(broken, nullptr) << error;
  // Emptied so that the single line counted below can only come from reading the broken sprite's
  // pixels.
  errors.clear();
  // The comparison itself reads the pixels. The failed decode gives null and, with no error string
  // at hand, goes to the log.
  EXPECT_EQ(broken->pixels, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("does not decode"), std::string::npos) << errors[0];
}

TEST_F(PictureBundleTest, WhatIsNotABundleDoesNotOpen) {
  struct Case {
    const char* name;
    const char* index;  // nullptr: no index file
    const char* reason;
  };
  const Case cases[] = {
      {"no index", nullptr, "no file"},
      {"not json", "{\"a\": ", "not an object"},
      {"an array", "[\"a.png\"]", "not an object"},
  };
  std::string error;
  // A folder that doesn't exist has its own reason, apart from a folder that lacks an index.
  EXPECT_EQ(PictureBundle::Open(Folder("missing"), error), nullptr);
  EXPECT_NE(error.find("no picture bundle"), std::string::npos) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made even for the case without an index, so that Open gets past the folder check and fails
    // on the missing file.
    std::filesystem::create_directories(Folder(c.name));
    if (c.index) Write(std::string(c.name) + "/index.json", c.index);
    EXPECT_EQ(PictureBundle::Open(Folder(c.name), error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace platform
