#pragma once
// A test table with the gift and emoticon panel and four seats' slots, and
// sprite sheets for a few ids: each frame a picture named "<id>_<frame>".
#include <string>
#include <vector>

#include "TestTable.h"
#include "platform/ui/Image.h"
#include "table_common/AnimationCustom.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"

namespace table_common::test {

inline SpriteSheet Sheet(int id, int frames) {
  SpriteSheet sheet;
  for (int f = 0; f < frames; ++f)
    sheet.push_back(std::make_shared<const platform::ui::Sprite>(
        platform::ui::Sprite{std::to_string(id) + "_" + std::to_string(f), 0, 0, {}}));
  return sheet;
}

// The frame an element shows ("" when its picture is not drawn).
inline std::string Showing(const AnimationCustom& e) {
  const platform::ui::Image& image = e.Picture();
  return image.enabled && image.sprite ? image.sprite->name : std::string();
}

inline platform::Json GiftEntry(int64_t id, int category, int price) {
  return {{"id", id}, {"category_id", category}, {"frame", 8},          {"width", 64},
          {"height", 64}, {"image_version", 1},  {"price", price}};
}
inline platform::Json EmoticonEntry(int64_t id) {
  return {{"id", id}, {"frame", 4}, {"width", 64}, {"height", 64}, {"image_version", 1}, {"price", 0}};
}

class GiftTable : public TestTable {
 protected:
  static constexpr int kSeats = 4;

  void LoadGifts() {
    Load([this](platform::Scene& s) {
      panel = &GameAssetLoad::Create(s);
      seats = &GiftEmoticonController::Create(s, *panel);
      panel->GiftList.spriteList = {{5, Sheet(5, 4)}, {6, Sheet(6, 4)}, {12, Sheet(12, 20)},
                                    {99, Sheet(99, 20)}, {40000, Sheet(40000, 3)}};
      panel->EmoticonList.spriteList = {{1, Sheet(1, 3)}, {40001, Sheet(40001, 3)}};
      panel->SendGiftOneFunction = [this] { sent.push_back("one " + std::to_string(panel->SelectedGift)); };
      panel->SendGiftAllFunction = [this] { sent.push_back("all " + std::to_string(panel->SelectedGift)); };
      panel->SendEmoticonFunction = [this] { sent.push_back("emoticon " + std::to_string(panel->SelectedGift)); };
      seats->InitGiftEmoticon(kSeats);
    });
  }
  // Every seat taken: seat i's gift button at (100 i, 0), its emoticon at
  // (100 i, 200); seat 0 is the local player's.
  void SitAll() {
    std::vector<platform::ui::Vec2> gift, emoticon;
    std::vector<std::string> names;
    std::vector<int32_t> ids;
    std::vector<bool> local;
    for (int i = 0; i < kSeats; ++i) {
      gift.push_back({100.0f * static_cast<float>(i), 0});
      emoticon.push_back({100.0f * static_cast<float>(i), 200});
      names.push_back("p" + std::to_string(i));
      ids.push_back(i);
      local.push_back(i == 0);
    }
    seats->PlayerSit(gift, emoticon, names, ids, local);
  }
  // The catalogue of tab `category` arrives.
  void DeliverGifts(std::vector<platform::Json> entries) {
    socket->Deliver("get_gift_ok", {{"response", entries}});
    Frames();
  }
  // Presses the tab of `category` ("gift", "food", "drink", "action").
  void OpenTab(const std::string& category) {
    std::string field = category;
    field[0] = static_cast<char>(field[0] - 'a' + 'A');
    EXPECT_TRUE(rt->Press("GameAssetLoad/GiftCanvas/Tabs/GiftTab" + field)) << category;
    Frames(30);
  }

  GameAssetLoad* panel = nullptr;
  GiftEmoticonController* seats = nullptr;
  std::vector<std::string> sent;
};

}  // namespace table_common::test
