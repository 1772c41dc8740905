// The shared table components' places: every row of their tables finds its
// node, and each window, opened as a game opens it, lies on the canvas with
// all its controls inside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestTable.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Node.h"
#include "platform/ui/RectModel.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/Levelup.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/TutorialGameController.h"

namespace table_common {
namespace {

namespace ui = platform::ui;

// Builds all the shared components into one scene, so the windows are tested side by side as in a
// game. The pointers stay null until the callback given to Load has run, and the scene owns what
// they point to.
class TableLayoutTest : public test::TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    // Load also loads the scene and runs a first frame, so each pointer is set by the time it
    // returns. GameAssetLoad has to be created before GiftEmoticonController, which takes a
    // reference to it.
    Load([this](platform::Scene& s) {
      menu = &Menu::Create(s);
      buyin = &Buyin::Create(s);
      chat = &ChatReceive::Create(s);
      friends = &FriendList::Create(s);
      gifts = &GameAssetLoad::Create(s);
      GiftEmoticonController::Create(s, *gifts);
      profile = &LoadProfile::Create(s);
      levelup = &Levelup::Create(s);
      TutorialGameController::Create(s, 3);
    });
    HandSocket(*friends);
    // The player has never played: the tutorial comes first, and is skipped.
    EXPECT_TRUE(Press("TutorialGameController/tutorial/buttonObjects/skip"));
  }

  Menu* menu = nullptr;
  Buyin* buyin = nullptr;
  ChatReceive* chat = nullptr;
  FriendList* friends = nullptr;
  GameAssetLoad* gifts = nullptr;
  LoadProfile* profile = nullptr;
  Levelup* levelup = nullptr;
};

// Touching edges count as inside, and slack widens the outer rectangle on all four sides. With an
// outer span of 0 to 100, a control from 90 to 130 fails at slack 0 but passes at slack 40, where
// the limit is 140.
bool Inside(const ui::Rect& r, const ui::Rect& outer, float slack = 0) {
  return r.x >= outer.x - slack && r.y >= outer.y - slack && r.x + r.width <= outer.x + outer.width + slack &&
         r.y + r.height <= outer.y + outer.height + slack;
}

// The shown node called `name` at or below `holder`.
const ui::Node* ShownNamed(const ui::Node& holder, const std::string& name) {
  // The holder is matched without asking whether it is active; only its descendants are tested for
  // that. The search is depth first, so with duplicate names the first shown one in child order
  // wins.
  if (holder.Name() == name) return &holder;
  for (const auto& c : holder.Children())
    if (c->ActiveSelf())
      if (const ui::Node* n = ShownNamed(*c, name)) return n;
  return nullptr;
}

// Every shown node below `holder` (but `skip`) that draws or takes a press.
void EachShown(const ui::Node& holder, const std::string& skip, const std::function<void(const ui::Node&)>& f) {
  for (const auto& c : holder.Children()) {
    // Leaving a node out leaves out its whole subtree, so nothing under a hidden node or under the
    // skipped backdrop reaches the callback.
    if (!c->ActiveSelf() || c->Name() == skip) continue;
    // A bare grouping node is not reported itself, since it has nothing to see or press, but its
    // children are still visited below.
    if (c->Has(ui::kImagePart) || c->Has(ui::kTextPart) || c->Has(ui::kButtonPart) || c->Has(ui::kSliderPart))
      f(*c);
    EachShown(*c, skip, f);
  }
}

TEST_F(TableLayoutTest, EachWindowOpenedLiesOnTheCanvasWithItsControlsInsideIt) {
  // Checked before any window opens, so these lines come from building and loading the scene. Only
  // lines containing "no node at" fail here; other logged errors are let through.
  for (const std::string& line : errors) EXPECT_EQ(line.find("no node at"), std::string::npos) << line;

  // World coordinates have their origin at the canvas's centre, so a 1280 x 720 canvas runs from
  // -640 to 640 across and from -360 to 360 up.
  const ui::Rect canvas{-ui::kCanvasSize.x / 2, -ui::kCanvasSize.y / 2, ui::kCanvasSize.x, ui::kCanvasSize.y};
  const struct {
    const char* name;
    std::function<void()> open;
    const char* holder;  // what the window shows
    const char* window;  // its picture, which holds the rest
    const char* backdrop;
    const char* close;  // may sit over the window's corner; closes it
  } windows[] = {
      {"buy-in",
       [this] {
         // The player's chips are global state and choose the panel: 50'000 opens the buy-in,
         // while the next row's 10 opens the other one. They must be set before the click.
         foundation::GlobalVariable::playerChip = 50'000;
         buyin->SetTableChip(1'000, 100'000, 10);
         buyin->OnClickBuyinPanel(true);
       },
       "Buyin/buyinCanvas", "Buyin/buyinCanvas/buyinPanel", "background", "closeBtn"},
      {"not enough chips",
       [this] {
         // SetTableChip is not called again, so this row relies on the buy-in row having run
         // first: 10 chips fall short of the 1'000 passed there.
         foundation::GlobalVariable::playerChip = 10;
         buyin->OnClickBuyinPanel(true);
       },
       "Buyin/buyinCanvas", "Buyin/buyinCanvas/notEnoughChipPanel", "background", "closeBtn"},
      {"chat", [this] { chat->OpenChatCanvas(); }, "ChatReceive/chatBox", "ChatReceive/chatBox/background",
       "btnBackground", "btnClose"},
      {"friends", [this] { friends->OpenFriendList(); }, "FriendList/popup", "FriendList/popup/background", "", "closeBtn"},
      {"profile", [this] { profile->OpenPlayerProfile(false, nullptr, 7); }, "LoadProfile/popup",
       "LoadProfile/popup/background", "", "closeBtn"},
      {"gifts",
       [this] {
         gifts->IsSeated = true;
         gifts->OpenGift();
       }, "GameAssetLoad/GiftCanvas", "GameAssetLoad/GiftCanvas/GiftPanelBg", "",
       "GiftExitButton"},
      {"emoticons", [this] { gifts->OpenEmoticon(); }, "GameAssetLoad/EmoticonCanvas",
       "GameAssetLoad/EmoticonCanvas/EmoticonPanelBg", "", "EmoticonExitButton"},
      {"menu",
       [this] {
         // A failed ASSERT inside this lambda leaves only the lambda. The loop goes on to its own
         // check that the window is shown, which then ends the test.
         ASSERT_TRUE(Press("Menu/menuBtn_"));
         ASSERT_TRUE(Press("Menu/menuPanel_/panel/settingBtn_"));
       },
       "Menu/menuPanel_/panel/settingPanel_", "Menu/menuPanel_/panel/settingPanel_", "", "menuBtn2_"},
      {"level up", [this] { levelup->Operative(true); }, "Levelup/LevelupCanvas", "Levelup/LevelupCanvas", "", ""},
  };
  // All rows share one scene, so each window must be closed before the next opens. The level-up
  // row names no close button and can stay open because it is last.
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.open();
    // Rectangles are read only after 40 frames, so that a window still moving or growing into
    // place is not measured halfway.
    Frames(40);
    ASSERT_TRUE(Shown(w.window));
    const ui::Rect window = rt->Find(w.window)->WorldRect();
    EXPECT_TRUE(Inside(window, canvas));
    EachShown(*rt->Find(w.holder), w.backdrop, [&](const ui::Node& n) {
      EXPECT_TRUE(Inside(n.WorldRect(), canvas)) << n.Path();
      // Only the close button may overhang the window, by up to 40 units; the check above still
      // keeps it on the canvas.
      EXPECT_TRUE(Inside(n.WorldRect(), window, n.Name() == w.close ? 40 : 0)) << n.Path();
    });
    // Closed as a player closes it before opening the next.
    if (*w.close) {
      const std::string holder = w.holder;
      // The search starts at the component's top node, the part of the path before the first
      // slash, because the button may lie outside the holder.
      // "Menu/menuPanel_/panel/settingPanel_" is thus searched from "Menu".
      const ui::Node* close = ShownNamed(*rt->Find(holder.substr(0, holder.find('/'))), w.close);
      ASSERT_TRUE(close);
      EXPECT_TRUE(rt->Press(*const_cast<ui::Node*>(close))) << close->Path();
      Frames(40);
      EXPECT_FALSE(Shown(w.window));
    }
  }
}

}  // namespace
}  // namespace table_common
