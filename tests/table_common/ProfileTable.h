/*
 * Provides the scene and the canned server reply shared by tests that open a player's profile.
 * LoadProfileTable stores the session, builds the popups and the profile over them, records the
 * hooks as words in one string and connects the socket. Answer then plays the server's part by
 * delivering a reply and running frames, so a test opens a profile first and answers afterwards.
 */
#pragma once
// The test table with the profile popup and the scene services it uses.
#include <string>

#include "TestTable.h"
#include "foundation/GlobalVariable.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/ReportUser.h"
#include "platform/data/Json.h"
#include "table_common/LoadProfile.h"

namespace table_common::test {

// A poker server's in-table reply about `id`.
inline platform::Json ProfileReply(int id, int friendStatus = -1) {
  // Chip, gold and point are sent as text while the ids and counts are numbers. The big win of
  // 2500000000 is above 2147483647, so it does not fit a 32-bit int.
  return {{"username", "budi"}, {"gender", 1},      {"userId", id},       {"chip", "1500000"},
          {"gold", "2500"},     {"point", "999"},   {"exp", 50},          {"min_exp", 0},
          {"max_exp", 100},     {"level_name", "Pro"}, {"level", 12},     {"joinDate", "2020-01-31"},
          {"tpk_round", 16},    {"bgt_round", 1},   {"dms_round", 2},     {"dmq_round", 3},
          {"dmb_round", 4},     {"tpk_big_win", 2500000000.0}, {"tpk_win", 1}, {"tpk_fullhouse", 5},
          {"tpk_four_kind", 4}, {"tpk_straight_flush", 3}, {"tpk_royal_flush", 2},
          {"friendStatus", friendStatus}};
}

// Holds plain pointers that are filled while the scene is being built, so they are null until
// LoadProfileTable has run.
class ProfileTable : public TestTable {
 protected:
  static constexpr int kOtherId = 40001;  // above 32767 on purpose
  static constexpr int kMyId = 7;

  // The game code and session are stored before loading, so they are there when the components are
  // created.
  void LoadProfileTable(const std::function<void(platform::Scene&)>& more = {}) {
    foundation::GlobalVariable::gameCode = "TPK";
    prefs->SetString("GameCode", "TPK");
    prefs->SetString("session_id", "s1");
    prefs->SetString("user_key", "k1");
    Load([this, more](platform::Scene& s) {
      notices = &foundation::PopupNotification::Create(s);
      confirm = &foundation::PopupConfirmation::Create(s);
      report = &foundation::ReportUser::Create(s, notices);
      profile = &LoadProfile::Create(s, {.report = report});
      // Runs before the popups are raised, so whatever it adds ends up below them. The notices are
      // raised last and lie on top.
      if (more) more(s);
      // Over the table's components, as every table's scene raises them.
      for (platform::Component* top : {static_cast<platform::Component*>(report), static_cast<platform::Component*>(confirm),
                                       static_cast<platform::Component*>(notices)})
        top->GetNode().SetAsLastSibling();
    });
    // Each hook adds a word and a space, so a single string comparison checks both which hooks ran
    // and in what order.
    profile->ChatSelfFunction = [this] { calls += "chatSelf "; };
    profile->ChatOtherFunction = [this] { calls += "chatOther "; };
    profile->giftSelfFunction = [this] { calls += "giftSelf "; };
    profile->giftOtherFunction = [this] { calls += "giftOther "; };
    profile->ExitToStoreFunction = [this] { calls += "toStore "; };
    HandSocket(*profile);
    HandSocket(*report);
  }

  static platform::Json Reply(int id, int friendStatus = -1) { return ProfileReply(id, friendStatus); }
  void Answer(const platform::Json& body) {
    socket->Deliver("request_profile_ok", body);
    Frames();
  }

  foundation::PopupNotification* notices = nullptr;
  foundation::PopupConfirmation* confirm = nullptr;
  foundation::ReportUser* report = nullptr;
  LoadProfile* profile = nullptr;
  std::string calls;
};

}  // namespace table_common::test
