/*
 * Places the settings panel's nodes and sets the text sizes and alignments from a table keyed by
 * node path. The table is filled tab by tab, built once on the first call and then applied to each
 * panel passed in. Positions are mostly offsets from the middle of the parent node, with y growing
 * upwards, so moving a parent moves everything under it. Several numbers repeat positions that the
 * panel's own code uses for its moving handles and stars, and the two sides have to agree.
 */
#include <string>

#include "lobby/CommonLayout.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ZarnPanelSetting.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Node.h"

namespace lobby {
namespace ui = platform::ui;
using namespace lobby::layout;

namespace {

constexpr const char* kSettingScreen = "SettingUI";
// The tabs stand at the x of the tab handle's three stops, over its line.
constexpr float kSettingTabY = 200;
// With buttons 260 wide the column spans -550 to -290. Content 760 wide around kSettingPageX spans
// -220 to 540, which leaves a gap of 70 between them.
constexpr float kSettingListX = -420;  // the info and CS pages' button column
constexpr float kSettingPageX = 160;    // their content's middle

// Adds two records under one path, the box and the look of its text. x and y are the middle of the
// box, so left-aligned text starts at x - w / 2: the id line at -300 with width 520 starts at
// -560.
void SettingText(LayoutTables& t, std::string_view path, float x, float y, float w, float h, float size,
                 ui::TextAlign align = ui::TextAlign::Left) {
  t.places.push_back(Centred(path, x, y, w, h));
  t.looks.push_back({path, size, align});
}

// A column of caption buttons down the left of a page.
void AddButtonColumn(LayoutTables& t, const std::string& page, std::initializer_list<std::pair<const char*, const char*>> rows) {
  // Rows step down by 80 from here, so four buttons stand at 90, 10, -70 and -150.
  float y = 90;
  for (const auto& [button, caption] : rows) {
    const std::string b = page + button;
    t.places.push_back(Centred(t.Path(b), kSettingListX, y, 260, 64));
    t.Caption(t.Path(b + "/" + caption), 22);
    y -= 80;
  }
}

void AddOptionPage(LayoutTables& t) {
  auto& p = t.places;
  const std::string o = "ListOption/";
  p.push_back(Cover("ListOption"));
  SettingText(t, "ListOption/txtIdSetting", -300, 110, 520, 36, 22);
  // The switches down the left, each label left of its switch; the code
  // puts a switch's handle 39 right (on) or left (off) of its middle.
  const char* switches[][2] = {{"btnSwitchFx", "handleFx"},           {"btnSwitchMusic", "handleMusic"},
                               {"btnSwitchVibrate", "handleVibrate"}, {"btnSwitchAutoPlay", "handleAutoPlay"},
                               {"btnSwitchChatSound", "handleChatSound"}, {"btnPlayInv", "handlePlayInv"}};
  for (int i = 0; i < 6; ++i) {
    const std::string s = o + switches[i][0];
    // The width follows from the handle's travel: 2 * 39 + 52 = 130. A handle 52 wide whose middle
    // is at 39 reaches 65, exactly the switch's edge. Rows run from y = 60 down to 60 - 62 * 5 =
    // -250.
    p.push_back(Centred(t.Path(s), -140, 60 - 62 * static_cast<float>(i), 2 * ZarnPanelSetting::kSwitchOn + 52, 52));
    p.push_back(Centred(t.Path(s + "/" + switches[i][1]), 0, 0, 52, 52));
    // A composed path goes through t.Path instead of being viewed directly, because the temporary
    // string built here is gone after this statement while the label is still used below.
    const std::string_view label = t.Path(s + "/label");
    // Measured from the switch's left edge: the label starts 390 before it and is 370 wide, so it
    // ends 20 short of the switch.
    p.push_back(Pin(label, kLeft, -390, 0, 370, 44));
    t.looks.push_back({label, 22});
  }
  // The language, then the notice sliders, down the right.
  SettingText(t, "ListOption/languageText", 160, 110, 240, 40, 22);
  p.push_back(Centred("ListOption/dropdownLanguage", 420, 110, 260, 52));
  p.push_back(Centred("ListOption/btnChangeNow", 420, 50, 260, 52));
  t.Caption("ListOption/btnChangeNow/txtChangeNow", 22);
  const char* sliders[] = {"messageNotifSlider", "dailyGiftSlider", "newFriendSlider", "friendMessageSlider",
                           "newsSlider"};
  for (int i = 0; i < 5; ++i) {
    const std::string s = o + sliders[i];
    // The slider spans 370 to 550. Its label starts 280 left of that and is 270 wide, leaving a
    // gap of 10.
    p.push_back(Centred(t.Path(s), 460, -20 - 56 * static_cast<float>(i), 180, 36));
    const std::string_view label = t.Path(s + "/label");
    p.push_back(Pin(label, kLeft, -280, 0, 270, 36));
    t.looks.push_back({label, 20});
  }
  // A registered player's password line at the bottom right; its form over
  // the whole canvas.
  p.push_back(Centred("ListOption/passwordGroup", 300, -310, 560, 52));
  const std::string g = o + "passwordGroup/";
  p.push_back(Pin(t.Path(g + "changePasswordToggleLabel"), kLeft, 0, 0, 200, 40));
  t.looks.push_back({t.Path(g + "changePasswordToggleLabel"), 22});
  p.push_back(Pin(t.Path(g + "btnChangePassword"), kLeft, 210, 0, 160, 52));
  t.Caption(t.Path(g + "btnChangePassword/changePasswordToggle"), 22);
  // A sibling of the button, not its child, so its x counts from the group's left edge. 318 + 52 =
  // 370 is also where the button ends (210 + 160), which puts the handle at the button's right
  // end.
  p.push_back(Pin(t.Path(g + "changePasswordSwitchHandle"), kLeft, 318, 0, 52, 52));
  // The offset cancels the group's own (300, -310), which brings the form back to the middle of
  // the page. If the group moves, this has to change by the opposite amount.
  p.push_back(Centred(t.Path(g + "popUpChangePassword"), -300, 310, 1280, 720));
  const std::string f = g + "popUpChangePassword/";
  SettingText(t, t.Path(f + "txtChangePasswordTitle"), 0, 230, 700, 50, 30, ui::TextAlign::Center);
  const char* lines[][2] = {{"txtLabelCurrentPassword", "txtOldPassword"},
                            {"txtLabelNewPassword", "txtNewPassword"},
                            {"txtLabelConfirmNewPassowrd", "txtConfirmNewPassword"}};
  for (int i = 0; i < 3; ++i) {
    const float y = 130 - 90 * static_cast<float>(i);
    SettingText(t, t.Path(f + lines[i][0]), -220, y, 380, 44, 22);
    p.push_back(Centred(t.Path(f + lines[i][1]), 200, y, 420, 56));
  }
  p.push_back(Centred(t.Path(f + "btnSaveChangePassword"), 0, -200, 260, 70));
  t.Caption(t.Path(f + "btnSaveChangePassword/txtSaveChangePassword"), 24);
  p.push_back(Pin(t.Path(f + "btnCloseChangePassword"), kTopLeft, 20, 14, 64, 64));
  p.push_back(Centred("ListOption/btnLogout", -300, -310, 260, 56));
  t.Caption("ListOption/btnLogout/txtLogout", 22);
}

void AddInfoPage(LayoutTables& t) {
  t.places.push_back(Cover("ListInfo"));
  AddButtonColumn(t, "ListInfo/",
                  {{"btnTpk", "tpkText"}, {"btnBgt", "bgtText"}, {"btnDmq", "dmqText"}, {"btnDms", "dmsText"}});
  // The code puts the text back at y = 0 to show its top: its anchors hold
  // its place.
  ui::Place info = Centred("ListInfo/gameInfo", kSettingPageX, 0, 760, 400);
  // (360 - 80) / 720 is about 0.389 of the parent's height, which is 80 below the middle when the
  // parent is 720 high. The offset itself stays 0, so resetting y to 0 does not shift the text off
  // its place.
  info.anchorMin = info.anchorMax = {0.5f, (360.f - 80) / 720};
  t.places.push_back(info);
  t.looks.push_back({"ListInfo/gameInfo", 20});
}

void AddCsPage(LayoutTables& t) {
  auto& p = t.places;
  p.push_back(Cover("ListCS"));
  AddButtonColumn(t, "ListCS/",
                  {{"contactUsBtn", "contactUsText"}, {"termConditionBtn", "termConditionText"},
                   {"criticsSuggestBtn", "criticsSuggestText"}, {"versionBtn", "versionText"}});
  for (const char* page : {"ListCS/contactUsObject", "ListCS/termConditionObject", "ListCS/feedbackObject",
                           "ListCS/updateVersion", "ListCS/lobbyAPKVersion"})
    p.push_back(Cover(page));
  SettingText(t, "ListCS/contactUsObject/contactUsDesc", kSettingPageX, 60, 760, 120, 22);
  const char* contacts[] = {"btnEmail", "btnWebsite", "btnSocialPage", "btnPhotoNetwork"};
  // Four icons 160 apart, at x = -80, 80, 240 and 400, which centres the row on kSettingPageX.
  for (int i = 0; i < 4; ++i)
    p.push_back(Centred(t.Path(std::string("ListCS/contactUsObject/") + contacts[i]),
                        kSettingPageX - 240 + 160 * static_cast<float>(i), -80, 120, 120));
  // Stands beside termConditionObject under ListCS, not inside it, so hiding one does not hide the
  // other.
  p.push_back(Centred("ListCS/termsScroll", kSettingPageX, -60, 760, 400));
  p.push_back(Cover("ListCS/termsScroll/txtZarn", 8));
  t.looks.push_back({"ListCS/termsScroll/txtZarn", 18});
  // The feedback: its text, the rating's stars over their buttons (the
  // stars let the presses through to the buttons), send.
  const std::string fb = "ListCS/feedbackObject/";
  SettingText(t, t.Path(fb + "feedbackDescriptionLabel"), kSettingPageX, 110, 760, 40, 22);
  p.push_back(Centred(t.Path(fb + "inputFeedBackText"), kSettingPageX, 20, 760, 120));
  SettingText(t, t.Path(fb + "starLabel"), -80, -80, 240, 40, 22);
  constexpr ui::Vec2 stars{120, -45};  // the stars stand at (5 + 80 i, -35) from here
  p.push_back(Centred(t.Path(fb + "starPosition"), stars.x, stars.y, 0, 0));
  // The buttons are siblings of starPosition, so its offset is added by hand to match the stars.
  // For i = 2, x = 120 + 5 + 160 = 285 and y = -45 - 35 = -80, level with the rating's label.
  for (int i = 0; i < 5; ++i)
    p.push_back(Centred(t.Path(fb + "star" + std::to_string(i + 1)), stars.x + 5 + 80 * static_cast<float>(i),
                        stars.y - 35, 64, 64));
  p.push_back(Centred(t.Path(fb + "btnSendFeedback"), kSettingPageX, -190, 260, 64));
  SettingText(t, "ListCS/updateVersion/updateVersionDescription", kSettingPageX, 40, 760, 120, 22,
              ui::TextAlign::Center);
  p.push_back(Centred("ListCS/updateVersion/btnUpdateVersion", kSettingPageX, -80, 260, 64));
  t.Caption("ListCS/updateVersion/btnUpdateVersion/btnUpdateVersionText", 22);
  SettingText(t, "ListCS/lobbyAPKVersion/lobbyVersionTxt", kSettingPageX, 60, 760, 40, 22);
  SettingText(t, "ListCS/lobbyAPKVersion/apkVersionTxt", kSettingPageX, 10, 760, 40, 22);
}

LayoutTables MakeSettingTables() {
  LayoutTables t;
  auto& p = t.places;
  p.push_back(Cover("background"));
  const char* tabs[][2] = {{"optionBtn", "optionLang"}, {"infoBtn", "infoLang"}, {"CsTermsBtn", "csTermLang"}};
  // The same three values as handleOptionPosition, handleInfoPosition and handleCsTermsPosition in
  // the panel. If they differ, the handle stops beside its tab.
  const float stops[] = {-317, 0, 317};  // the tab handle's stops under the tabs
  for (int i = 0; i < 3; ++i) {
    p.push_back(Centred(tabs[i][0], stops[i], kSettingTabY, 300, 64));
    t.Caption(t.Path(std::string(tabs[i][0]) + "/" + tabs[i][1]), 24);
  }
  // Starts under the option tab, matching the panel's initial detailInfo and its currentHandlePos
  // of (-317, 145).
  p.push_back(Centred("newHandle", stops[0], 145, 300, 10));
  p.push_back(Pin("btnCloseSetting", kTopLeft, 20, 14, 64, 64));
  AddOptionPage(t);
  AddInfoPage(t);
  AddCsPage(t);
  return t;
}

}  // namespace

void ApplySettingLayout(ui::Node& panel) {
  // Nothing in the tables depends on the panel, so one set serves every call.
  static const LayoutTables tables = MakeSettingTables();
  ApplyFilling(panel, tables, kSettingScreen);
  // A missing node is skipped, and GetOrAdd reuses an existing group, so applying the layout again
  // to the same panel does not add a second one.
  if (ui::Node* stars = panel.Find("ListCS/feedbackObject/starPosition"))
    stars->GetOrAdd<ui::CanvasGroup>().blocksRaycasts = false;
  // The texts of a logout question this panel does not build.
  for (const char* holder : {"ListOption/btnExitText", "ListOption/btnCancelText"})
    if (ui::Node* n = panel.Find(holder)) n->SetActive(false);
}

}  // namespace lobby
