// The table lists against the stand-in lobby over real sockets, from a cold
// start's sign-in: pages, choosing a table within the chips or taking the
// shop shortcut, entering the game, and the lobby's one repeat of a request.
#include <gtest/gtest.h>

#include <map>

#include <memory>
#include <string>
#include <vector>

#include "ListPointer.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "lobby/LobbyServersFixture.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeUI.h"
#include "lobby/ClearLobbyReference.h"
#include "lobby/LobbyScene.h"
#include "lobby/SubLobby.h"
#include "platform/data/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/StandInServer.h"
#include "table_browser/ZarnSelectTable.h"

namespace table_browser {
namespace {

using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Decimal;
using platform::Json;

class TableListIntegrationTest : public lobby::test::LobbyServersTest {
 protected:
  TableListIntegrationTest() : LobbyServersTest("table_list.js") {}

  void SignInToLobby() {
    lobby::LobbyScene::Factories factories = ::test::LobbyPlaceholders();
    factories.selectTable = AddSelectTable;
    LobbyServersTest::SignInToLobby(std::move(factories));
  }

  // The sub-lobby of `code`, then its choose-table button.
  void OpenList(const char* code) {
    auto* panels = rt->FindComponent<lobby::ClearLobbyReference>();
    panels->zarnUILobbyGame[static_cast<size_t>(foundation::GameIndex(code))]->onSceneActive();
    ASSERT_TRUE(rt->Press(lobby::LobbyScene::SubLobbyName(code) + "/PopUp" + code + "/btnPilihMeja"));
  }
  ZarnSelectTable& List(const char* code) {
    auto* panels = rt->FindComponent<lobby::ClearLobbyReference>();
    return *dynamic_cast<ZarnSelectTable*>(panels->FindPanel(lobby::LobbyScene::SelectTableName(code)));
  }
  size_t Requests(const char* code) {
    size_t n = 0;
    for (const auto& r : server.Received("lobby"))
      if (r["event"] == "table_list" && r["body"] == Json{{"gameCode", code}}) ++n;
    return n;
  }
  std::string RowPath(const char* code, int64_t id) {
    return lobby::LobbyScene::SelectTableName(code) + "/" + List(code).layout.panel->Name() +
           "/backgroundTable/scrollContentTable/contentTable/" + std::to_string(id);
  }
  // Game time moves on by `seconds` in frames of the manual clock; the
  // sockets go on meanwhile.
  void Skip(double seconds) { rt->RunFor(seconds, 10); }
};

TEST_F(TableListIntegrationTest, PagesThenAChoiceWithinTheChipsLandsInTheGame) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenList("TPK"));
  ZarnSelectTable& l = List("TPK");
  ASSERT_TRUE(RunUntil([&] { return !l.Rows().empty(); })) << LogText();
  EXPECT_EQ(l.listTable.size(), 250u) << "the malformed record is dropped";
  EXPECT_TRUE(Logged("table record")) << LogText();
  // Each column's header reads from the language file, and a row's class
  // in the same language as the class buttons.
  const std::pair<platform::ui::Text*, const char*> headers[] = {
      {l.layout.txtTableName, "Nama Meja"}, {l.layout.txtPlayer, "Pemain"}, {l.layout.txtSpeed, "Kecepatan"},
      {l.layout.txtBet, "Taruhan"},         {l.layout.txtMin, "Minimum"},  {l.layout.txtMax, "Maksimum"}};
  for (const auto& [header, text] : headers) EXPECT_EQ(header->text, text);
  std::map<std::string, std::string> shownAs;  // a class as sent, as shown
  for (const auto* row : l.Rows()) shownAs[l.listTable[row->record].category] = row->category->text;
  EXPECT_EQ(shownAs, (std::map<std::string, std::string>{{"Intermediate", "Menengah"}, {"Novice", "Pemula"}, {"Pro", "Pro"}}));
  for (size_t expected : {100u, 200u, 250u, 250u}) {
    EXPECT_EQ(l.Rows().size(), expected);
    ASSERT_TRUE(table_browser::test::ScrollToBottom(*rt, l));
    Skip(0.6);
  }
  EXPECT_NE(rt->Find(RowPath("TPK", 16777217)), nullptr) << "ids stay exact";
  // The player scrolls to each row before pressing it.
  auto scrollTo = [&](int64_t id) { return table_browser::test::ScrollTo(*rt, l, *rt->Find(RowPath("TPK", id))); };

  // One unit short: the shop shortcut, on the chip tab.
  ASSERT_TRUE(scrollTo(1002));
  ASSERT_TRUE(rt->Press(RowPath("TPK", 1002)));
  EXPECT_EQ(settings->GetInt(SettingKeys::table_id), 1002);
  EXPECT_TRUE(l.layout.btnNotEnoughChip->GetNode().ActiveInHierarchy());
  ASSERT_TRUE(rt->Press("SelectTableTPKScript/SelectTableTPK/backgroundTableFooter/groupFooter/btnNotEnoughChip"));
  EXPECT_EQ(settings->GetString(SettingKeys::shop_open), "item_gold");
  settings->SetString(SettingKeys::shop_open, "");

  // Chips equal to the minimum: the footer, a step up the slider, and play.
  ASSERT_TRUE(scrollTo(1001));
  ASSERT_TRUE(rt->Press(RowPath("TPK", 1001)));
  EXPECT_TRUE(l.layout.groupBuyIn->ActiveInHierarchy());
  ASSERT_TRUE(
      rt->Press("SelectTableTPKScript/SelectTableTPK/backgroundTableFooter/groupFooter/groupBuyIn/btnIncreaseChip"));
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(25000)) << "the chips are the limit";
  ASSERT_TRUE(
      rt->Press("SelectTableTPKScript/SelectTableTPK/backgroundTableFooter/groupFooter/groupBuyIn/btnMainSekarang"));
  ASSERT_TRUE(RunUntil([&] { return InScene("TPK"); })) << LogText();
  EXPECT_EQ(settings->GetInt(SettingKeys::table_id), 1001);
  EXPECT_EQ(settings->GetInt(SettingKeys::seat_id), -1);
  EXPECT_EQ(GlobalVariable::buyIn, Decimal(25000));
}

TEST_F(TableListIntegrationTest, AnUnansweredRequestIsAskedOnceMore) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(OpenList("DMS"));
  ASSERT_TRUE(RunUntil([&] { return Requests("DMS") == 1; }));
  Skip(29);
  EXPECT_EQ(Requests("DMS"), 1u);
  Skip(1.5);
  ASSERT_TRUE(RunUntil([&] { return List("DMS").Rows().size() == 100; })) << LogText();
  EXPECT_EQ(Requests("DMS"), 2u);
  Skip(60);
  EXPECT_EQ(Requests("DMS"), 2u);
}

TEST_F(TableListIntegrationTest, AnUnreadableReplyGetsTheRepeatForTheViewThatAskedLast) {
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  // Susun asks and gets no answer; Big Two asks over it and gets an unreadable one.
  ASSERT_NO_FATAL_FAILURE(OpenList("DMS"));
  ASSERT_TRUE(RunUntil([&] { return Requests("DMS") == 1; }));
  ASSERT_TRUE(rt->Press("SelectTableDMSScript/selectTableDMS/btnBack"));
  ASSERT_TRUE(rt->Press(lobby::LobbyScene::SubLobbyName("DMS") + "/PopUpDMS/btnLobby"));
  ASSERT_NO_FATAL_FAILURE(OpenList("BGT"));
  ASSERT_TRUE(RunUntil([&] { return Logged("ON TABLE LIST RESPONSE ERROR"); })) << LogText();
  Skip(31);
  ASSERT_TRUE(RunUntil([&] { return List("BGT").Rows().size() == 100; })) << LogText();
  EXPECT_EQ(Requests("BGT"), 2u);
  EXPECT_EQ(Requests("DMS"), 1u);
  EXPECT_TRUE(List("DMS").Rows().empty());
}

}  // namespace
}  // namespace table_browser
