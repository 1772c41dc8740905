// The profile reply and the session body.
#include "foundation/ZarnHelperFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "foundation/JsonMembers.h"
#include "foundation/SettingKeys.h"
#include "foundation/SocketIOEvent.h"
#include "foundation/ZarnUserData.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace foundation {
namespace {

using platform::Decimal;
using platform::Json;

using ProfileMember = JsonMember;

// The reply's members in reading order.
const std::vector<ProfileMember>& ProfileMembers() {
  using U = ZarnUserData;
  // Built once on the first call and kept for the rest of the run, so pointers into it stay valid.
  // Each row pairs a reply key with the ZarnUserData field it fills; some names differ, as "exp"
  // fills experience and "joinDate" fills startedPlaying. Both reading methods below use this
  // table, so a new row can be refreshed by key and also becomes required in the full reply.
  static const std::vector<ProfileMember> members = {
      {"userId", &U::userId},
      {"username", &U::username},
      {"avatar", &U::avatar},
      {"lang_code", &U::lang_code},
      {"gender", &U::gender},
      {"chip", &U::chip},
      {"point", &U::point},
      {"gold", &U::gold},
      {"userType", &U::userType},
      {"provider", &U::provider},
      {"providerId", &U::providerId},
      {"exp", &U::experience},
      {"min", &U::minExp},
      {"max", &U::maxExp},
      {"level", &U::level},
      {"rank_name", &U::rank},
      {"tpk_round", &U::tpk_round},
      {"bgt_round", &U::bgt_round},
      {"dmq_round", &U::dmq_round},
      {"dms_round", &U::dms_round},
      {"dmb_round", &U::dmb_round},
      {"tpk_win", &U::tpk_win},
      {"bgt_win", &U::bgt_win},
      {"dmq_win", &U::dmq_win},
      {"dms_win", &U::dms_win},
      {"dmb_win", &U::dmb_win},
      {"tpk_big_win", &U::tpk_big_win},
      {"bgt_big_win", &U::bgt_big_win},
      {"dmq_big_win", &U::dmq_big_win},
      {"dms_big_win", &U::dms_big_win},
      {"dmb_big_win", &U::dmb_big_win},
      {"tpk_fullhouse", &U::tpk_fullhouse},
      {"tpk_four_kind", &U::tpk_four_kind},
      {"tpk_straight_flush", &U::tpk_straight_flush},
      {"tpk_royal_flush", &U::tpk_royal_flush},
      {"dmq_qq", &U::dmq_qq},
      {"dmq_big", &U::dmq_big},
      {"dmq_small", &U::dmq_small},
      {"dmq_twin", &U::dmq_twin},
      {"dmq_six", &U::dmq_six},
      {"dms_triple", &U::dms_triple},
      {"dms_quartet", &U::dms_quartet},
      {"dms_quintet", &U::dms_quintet},
      {"bgt_boom", &U::bgt_boom},
      {"bgt_dragon", &U::bgt_dragon},
      {"isChangeGenderAvailable", &U::isChangeGenderAvailable},
      {"isChangeUsernameAvailable", &U::isChangeUsernameAvailable},
      {"joinDate", &U::startedPlaying},
  };
  return members;
}

}  // namespace

bool ZarnHelperFunction::SaveProfileData(const SocketIOEvent& socketIOEvent, std::string* error) {
  std::string why;
  // The whole table is read in one call. Fields written before a failure are not rolled back, so a
  // caller must treat false as a profile that may be half updated.
  if (!ReadJsonMembers(socketIOEvent.data, ProfileMembers(), &why)) return Fail("SaveProfileData", std::move(why), error);
  return true;
}

// Keys are handled one at a time: those before a failing key keep their new values, and an unknown
// one is noticed at its turn, not up front. With no keys it returns true and reads nothing.
bool ZarnHelperFunction::SaveUserDataMembers(const Json& data, std::span<const char* const> keys, std::string* error) {
  const auto& members = ProfileMembers();
  for (const char* key : keys) {
    // The string_view makes this a comparison of characters; two plain const char pointers would
    // compare addresses.
    const auto it = std::find_if(members.begin(), members.end(),
                                 [key](const ProfileMember& m) { return std::string_view(m.key) == key; });
    if (it == members.end()) return Fail("SaveUserDataMembers", std::string("missing member \"") + key + "\"", error);
    // A span of one row limits ReadJsonMembers to this key, so the reply may lack the other
    // profile members.
    if (std::string why; !ReadJsonMembers(data, std::span(&*it, 1), &why))
      return Fail("SaveUserDataMembers", std::move(why), error);
  }
  return true;
}

// Both values are read from the settings at each call, so build the body after a new session is
// stored instead of keeping an older one.
platform::OrderedJson ZarnHelperFunction::SessionBody() {
  auto& prefs = platform::Services::Prefs();
  platform::OrderedJson body = platform::OrderedJson::object();
  body["sessionId"] = prefs.GetString(SettingKeys::session_id);
  body["userKey"] = prefs.GetString(SettingKeys::user_key);
  return body;
}

}  // namespace foundation
