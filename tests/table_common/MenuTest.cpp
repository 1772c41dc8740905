/*
 * Drives the menu through a loaded scene: buttons are pressed by path, the clock is run forward,
 * and the outcome is read from the shown nodes, the stored preferences and the menu's own getters.
 * The table's callbacks are replaced by ones that append to a shared list, so the order of calls
 * can be compared. Two separate locks shape the tests: one after an entry of the menu is used, one
 * after a settings switch is flipped. Preferences and dictionary texts have to be in place before
 * the menu is loaded.
 */
#include "table_common/Menu.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestTable.h"
#include "foundation/GameCodes.h"
#include "foundation/GlobalVariable.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/DrawnText.h"

namespace table_common {
namespace {

using foundation::GlobalVariable;
// Ends in a slash because PressIn and TwinShown append the child's name directly.
constexpr const char* kPanel = "Menu/menuPanel_/panel/";

// Loads a fresh menu for each test and offers short helpers over its paths. A test that needs
// other stored values calls Restart, sets them, and then calls LoadMenu itself, which also points
// the callbacks at the new menu.
class MenuTest : public test::TestTable {
 protected:
  void SetUp() override {
    TestTable::SetUp();
    LoadMenu();
  }
  void LoadMenu(double fps = 60) {
    Load([this](platform::Scene& s) { menu = &Menu::Create(s); }, fps);
    // The getter is read inside the callback, so "Stand(armed)" is recorded only if the look has
    // changed by the time the table is called.
    menu->StandFunction = [this] { calls.push_back(menu->GetAutoStand() ? "Stand(armed)" : "Stand"); };
    menu->NewTableFunction = [this] { calls.push_back(menu->GetAutoTable() ? "NewTable(armed)" : "NewTable"); };
    menu->ExitFunction = [this] { calls.push_back(menu->GetAutoExit() ? "Exit(armed)" : "Exit"); };
    menu->CancelStandFunction = [this] { calls.push_back("CancelStand"); };
    menu->CancelExitFunction = [this] { calls.push_back("CancelExit"); };
    menu->InSettingFunction = [this] { calls.push_back("InSetting"); };
  }
  bool OpenPanel() {
    // Pressed only when the panel is closed, so calling this with an open panel leaves it as it
    // is.
    if (!PanelShown()) Press("Menu/menuBtn_");
    return PanelShown();
  }
  bool PanelShown() { return Shown("Menu/menuPanel_"); }
  bool PressIn(const std::string& path) { return Press(kPanel + path); }
  bool TwinShown(const std::string& twin) { return Shown(kPanel + twin); }
  void AfterLock() { rt->RunFor(Menu::kActionLockSeconds); }

  Menu* menu = nullptr;
  std::vector<std::string> calls;
};

TEST_F(MenuTest, ArmingClosesThePanelLocksAndReplacesWithoutCancelling) {
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(PressIn("standBtn_"));
  EXPECT_EQ(calls, (std::vector<std::string>{"Stand(armed)"})) << "the look changes before the callback";
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(menu->GetAutoStand()) << "reported while the panel is closed";

  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(TwinShown("standBtnPressed_"));
  EXPECT_FALSE(TwinShown("standBtn_"));
  EXPECT_FALSE(PressIn("exitBtn_")) << "within the 1 s lock";
  AfterLock();
  ASSERT_TRUE(PressIn("exitBtn_"));
  // There is no CancelStand between the two entries: arming the exit drops the armed stand without
  // telling the table.
  EXPECT_EQ(calls, (std::vector<std::string>{"Stand(armed)", "Exit(armed)"}));
  EXPECT_FALSE(menu->GetAutoStand());
  EXPECT_TRUE(menu->GetAutoExit());

  // The buy-in panel's choose-table acts during the lock, as a press of its own.
  menu->OnClickChooseTable();
  EXPECT_EQ(calls.back(), "NewTable(armed)");
  EXPECT_FALSE(menu->GetAutoExit());
  // The store way out ends as an exit press, and it too is accepted while the lock from the
  // earlier press is running.
  menu->OnClickStore();
  EXPECT_EQ(calls.back(), "Exit(armed)");
}

TEST_F(MenuTest, CancellingCallsTheCancelCallbackAndKeepsThePanelOpen) {
  struct Case {
    const char* arm;
    // The button that takes the entry's place while it is armed; pressing it cancels.
    const char* twin;
    // New table has no cancel callback of its own: cancelling it calls CancelExit, just as
    // cancelling an exit does.
    const char* cancelCall;
    bool clearsAutoJoin;
  };
  const Case cases[] = {
      {"standBtn_", "standBtnPressed_", "CancelStand", false},
      {"newTableBtn_", "newTableBtnPressed_", "CancelExit", false},
      {"exitBtn_", "exitBtnPressed_", "CancelExit", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arm);
    // The cancel at the end of the case before has started the lock, which would refuse this
    // case's first press.
    AfterLock();
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(PressIn(c.arm));
    // Arming has closed the panel and started the lock, so both must be undone before the twin can
    // be pressed.
    AfterLock();
    ASSERT_TRUE(OpenPanel());
    // Set after arming, so that a cleared flag can only come from the cancel below.
    GlobalVariable::isAutoJoin = true;
    calls.clear();
    ASSERT_TRUE(PressIn(c.twin));
    EXPECT_EQ(calls, (std::vector<std::string>{c.cancelCall}));
    EXPECT_FALSE(TwinShown(c.twin));
    EXPECT_TRUE(TwinShown(c.arm));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(GlobalVariable::isAutoJoin, !c.clearsAutoJoin);
    EXPECT_FALSE(PressIn(c.arm)) << "the cancel starts the lock too";
  }
}

TEST_F(MenuTest, AutoJoinSeesOnlyTwinsInAnOpenPanel) {
  // Nothing armed: the exit is armed in look, without the game's exit.
  menu->OnClickAutoJoin();
  EXPECT_TRUE(menu->GetAutoExit());
  EXPECT_TRUE(calls.empty());

  // The exit armed and seen: the game hears a cancel, the look stays.
  ASSERT_TRUE(OpenPanel());
  menu->OnClickAutoJoin();
  EXPECT_EQ(calls, (std::vector<std::string>{"CancelExit"}));
  EXPECT_TRUE(menu->GetAutoExit());

  // A stand armed behind a closed panel is not seen: both twins stay shown.
  ASSERT_TRUE(PressIn("standBtn_"));
  // Removes the entry made by arming the stand, so that the empty list below speaks for auto-join
  // alone.
  calls.clear();
  menu->OnClickAutoJoin();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(menu->GetAutoStand());
  EXPECT_TRUE(menu->GetAutoExit());

  // With the panel open it is cancelled first.
  ASSERT_TRUE(OpenPanel());
  menu->OnClickAutoJoin();
  // The visible look is stand and exit together. The stand is cancelled first, and the exit that
  // remains is then a visible armed exit, for which the table hears a cancel.
  EXPECT_EQ(calls, (std::vector<std::string>{"CancelStand", "CancelExit"}));
  EXPECT_FALSE(menu->GetAutoStand());
}

TEST_F(MenuTest, StandingOutlastsTheActionLock) {
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(PressIn("standBtn_"));
  menu->Standing();
  EXPECT_FALSE(menu->GetAutoStand());
  const auto* label = platform::ui::Caption(menu->layout.standBtn_);
  // The caption is faded through its alpha alone; its red stays at full.
  EXPECT_EQ(label->color.a, 0.5f);
  EXPECT_EQ(label->color.r, 1.0f);
  AfterLock();
  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(TwinShown("standBtn_"));
  EXPECT_FALSE(PressIn("standBtn_")) << "the lock's end leaves it unpressable";
  // The exit works again after the lock, so what still blocks stand is the standing state and not
  // the lock.
  EXPECT_TRUE(PressIn("exitBtn_"));

  menu->Sitting();
  EXPECT_EQ(label->color.a, 1.0f);
  ASSERT_TRUE(OpenPanel());
  // The exit press just above started a new lock and no time has been run since, so this press
  // passes only because Sitting frees stand.
  EXPECT_TRUE(PressIn("standBtn_")) << "Sitting lifts the lock on stand at once";
}

TEST_F(MenuTest, ASwitchFlipsStoresAndSlidesAndIgnoresASecondPressWithinItsLock) {
  rt->RunFor(1);  // past the restoring step (nothing stored)
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(PressIn("settingBtn_"));
  // Press takes a full path, so the panel's prefix is put in here instead of going through
  // PressIn.
  const std::string sw = std::string(kPanel) + "settingPanel_/";
  ASSERT_TRUE(Press(sw + "switch0/background"));
  EXPECT_EQ(prefs->GetInt("fx"), 1);
  EXPECT_EQ(menu->setting[0], 1);
  EXPECT_TRUE(Shown(sw + "switch0/textOn"));
  EXPECT_FALSE(Shown(sw + "switch0/textOff"));
  EXPECT_EQ(menu->layout.switches_[0].thumbImage->SpriteName(), "switch_on");
  EXPECT_EQ(calls.back(), "InSetting");

  ASSERT_TRUE(Press(sw + "switch1/thumb"));
  // Switch 0 was pressed and switch 1 is refused, so the lock is shared between switches and not
  // kept for each one.
  EXPECT_EQ(prefs->GetInt("music"), 0) << "within 0.2 s: ignored";
  EXPECT_EQ(menu->setting[1], 0);

  // A reference to the live position, so the checks below see each frame's movement without
  // fetching it again.
  const auto& thumb = menu->layout.switches_[0].thumb->GetNode().rect.position;
  Frames(1);
  EXPECT_EQ(thumb.x, Menu::thumbOffPosition.x - Menu::kThumbStep);
  Frames(9);
  // One frame and then nine more make ten steps, and the thumb has to land exactly on the end
  // position, not merely near it.
  EXPECT_EQ(thumb, Menu::thumbOnPosition);
  Frames(1);
  EXPECT_FALSE(menu->settingClicked);
  // Eleven frames at 60 fps are about 0.18 s, just short of the 0.2 s lock, so more time is run
  // before the next press.
  rt->RunFor(Menu::kSwitchLockSeconds);

  ASSERT_TRUE(Press(sw + "switch0/thumb"));
  EXPECT_EQ(prefs->GetInt("fx"), 0);
  EXPECT_TRUE(Shown(sw + "switch0/textOff"));
  Frames(12);
  EXPECT_EQ(thumb, Menu::thumbOffPosition);
}

// 0.5 s after the scene starts, each switch stored on is turned on in order,
// the next once the thumb before it has stopped. At a high frame rate the
// thumb stops before the 0.2 s switch lock ends; the next switch still turns
// on (it used to stay off while its stored value stayed 1).
TEST_F(MenuTest, RestoringShowsEverySwitchAsStoredAtAnyFrameRate) {
  // The slide takes ten frames, about 0.33 s at 30 fps and 0.04 s at 240 fps, so the rates fall on
  // both sides of the 0.2 s lock.
  for (const double fps : {30.0, 60.0, 120.0, 240.0}) {
    SCOPED_TRACE(fps);
    Restart();
    calls.clear();
    prefs->SetInt("fx", 1);
    prefs->SetInt("music", 0);
    prefs->SetInt("vibrate", 1);
    prefs->SetInt("chat_sound", 1);
    prefs->SetInt("auto_play", 1);
    LoadMenu(fps);
    std::vector<int> order;
    std::vector<bool> previousStopped;
    // Replaces the recorder before the 0.5 s wait is over, so no restored switch is missed. It
    // refers to locals of this round, so restoring must have finished before the round ends.
    menu->InSettingFunction = [&] {
      // The first switch has no predecessor, which is why four restored switches leave three
      // entries in previousStopped.
      if (!order.empty())
        previousStopped.push_back(menu->layout.switches_[order.back()].thumb->GetNode().rect.position ==
                                  Menu::thumbOnPosition);
      order.push_back(menu->settingIndex);
    };
    rt->RunFor(0.45, fps);
    EXPECT_TRUE(order.empty());
    rt->RunFor(3, fps);
    // Index 1 is absent because music is stored as 0, and a switch stored off needs no turn.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(previousStopped, (std::vector<bool>{true, true, true}));
    for (int i = 0; i < Menu::kSwitchCount; ++i) {
      // The key list, the setting values and the layout's switches share one index.
      const int stored = static_cast<int>(prefs->GetInt(Menu::kSettingKeys[i]));
      EXPECT_EQ(menu->setting[i], stored) << i;
      EXPECT_EQ(menu->layout.switches_[i].onLabel->ActiveSelf(), stored == 1) << i;
      EXPECT_EQ(menu->layout.switches_[i].thumb->GetNode().rect.position,
                stored == 1 ? Menu::thumbOnPosition : Menu::thumbOffPosition)
          << i;
    }
  }
}

TEST_F(MenuTest, TabsShowTheStoredGamesHelpAndTheLabelsComeFromTheDictionary) {
  Restart();
  prefs->SetString("GameCode", "DMQ");
  // Mixed case in the first entry lets the test see the case being changed, and the empty third
  // entry separates "present but empty" from a filled one.
  GlobalVariable::dictionaryLanguage = {{"L_SOUND_FX", "efek SUARA"}, {"L_STAND", "berdiri"}, {"L_MUSIC", ""}};
  LoadMenu();
  const Menu::Layout& l = menu->layout;
  EXPECT_EQ(l.switches_[0].title->text, "Efek suara") << "sentence case on the dictionary's text";
  EXPECT_EQ(l.switches_[1].title->text, "Music") << "an empty entry gives the default as it stands";
  // The caption keeps its small first letter: unlike the switch titles, it is not put into
  // sentence case.
  EXPECT_EQ(platform::ui::Caption(l.standBtn_)->text, "berdiri");
  EXPECT_EQ(platform::ui::Caption(l.exitBtn_)->text, "Exit to Lobby");
  EXPECT_EQ(l.menuBtn_->GetNode().Get<platform::ui::Image>()->SpriteName(), "menu_button_DMQ");

  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(PressIn("cardBtn_"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "cardModelDMQ"));
  EXPECT_TRUE(TwinShown("cardBtnPressed_"));
  // Help panels are stored by game index, so the code kept in the preferences picks the panel.
  const platform::ui::Node& qiuqiuHelp = *l.cardPanels_[static_cast<size_t>(foundation::GameIndex("DMQ"))];
  EXPECT_EQ(qiuqiuHelp.FindChild("sixDevilName")->Get<platform::ui::Text>()->text, "Six Devil");
  ASSERT_TRUE(PressIn("settingBtn_"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "cardModelDMQ"));
  EXPECT_FALSE(TwinShown("cardBtnPressed_"));
  EXPECT_TRUE(Shown(std::string(kPanel) + "settingPanel_"));
  // Pressing the twin of the open tab closes that tab and leaves the panel itself open.
  ASSERT_TRUE(PressIn("settingBtnPressed_"));
  EXPECT_FALSE(Shown(std::string(kPanel) + "settingPanel_"));

  ASSERT_TRUE(PressIn("settingBtn_"));
  ASSERT_TRUE(Press("Menu/menuPanel_/background"));
  EXPECT_FALSE(PanelShown());
  ASSERT_TRUE(OpenPanel());
  EXPECT_FALSE(Shown(std::string(kPanel) + "settingPanel_")) << "a toggle resets the tabs";
}

TEST_F(MenuTest, EachEntrysCaptionStandsCentredInItsEntry) {
  ASSERT_TRUE(OpenPanel());
  const Menu::Layout& l = menu->layout;
  for (const platform::ui::Button* entry :
       {l.standBtn_, l.newTableBtn_, l.exitBtn_, l.cardBtn_, l.settingBtn_, l.standBtnPressed_, l.exitBtnPressed_}) {
    const platform::ui::Text& caption = *platform::ui::Caption(entry);
    const platform::ui::Rect box = entry->GetNode().WorldRect();
    // Compares the middle of the drawn line with the middle of the button: a box at x 100 with
    // width 200 needs its text centred at 200, give or take 1.5. The leading colons are needed
    // because a plain "test" would find table_common::test here.
    EXPECT_NEAR(::test::DrawnLine(caption).Centre(), box.x + box.width / 2, 1.5f) << caption.text;
  }
}

TEST_F(MenuTest, AnUnsetCallbackIsLoggedAndAReleasedMenuDoesNothing) {
  menu->StandFunction = nullptr;
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(PressIn("standBtn_"));
  EXPECT_TRUE(Logged("Menu.StandFunction is not set by the table"));
  // The missing callback stops only the call to the table; the entry is armed all the same.
  EXPECT_TRUE(menu->GetAutoStand());

  menu->DeleteReference();
  // Either half may fail: the press may find nothing, or it may go through without opening the
  // panel.
  EXPECT_FALSE(Press("Menu/menuBtn_") && PanelShown());
  menu->OnClickAutoJoin();
  menu->OnSettingSliderClick(0);
  // 0 is an ordinary switch, while 9 is beyond the indexes 0 to 4 used when restoring; a released
  // menu has to withstand both.
  menu->OnSettingSliderClick(9);
  // Longer than the 0.5 s before restoring, so a step still waiting from the start would have
  // shown itself.
  rt->RunFor(2);
  EXPECT_FALSE(menu->GetAutoStand());
  // No clearing is needed before this check, since the stand press above met an unset callback and
  // recorded nothing.
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace table_common
