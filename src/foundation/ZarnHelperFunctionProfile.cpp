// The profile reply and the session body.
#include "foundation/ZarnHelperFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "foundation/SettingKeys.h"
#include "foundation/SocketIOEvent.h"
#include "foundation/ZarnUserData.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"

namespace foundation {
namespace {

using platform::Decimal;
using platform::Json;

// A JSON number as an int: exact for integers (ids stay right above 2^24),
// fractions cut toward zero, saturated at the int range; other kinds give 0.
int ToInt(const Json& v) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  if (v.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(v.get<uint64_t>(), kMax));
  if (v.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), kMin, kMax));
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    if (d >= static_cast<double>(kMax)) return static_cast<int>(kMax);
    if (d <= static_cast<double>(kMin)) return static_cast<int>(kMin);
    return static_cast<int>(d);
  }
  return 0;
}

using Field = std::variant<int*, float*, Decimal*, std::string*, bool*>;
struct ProfileMember {
  const char* key;
  Field field;
};

// The reply's members in reading order.
const std::vector<ProfileMember>& ProfileMembers() {
  using U = ZarnUserData;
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

// Writes one member into its field; false only for a money member that is
// not a decimal text.
bool ReadMember(const Json& v, const Field& field) {
  struct Visitor {
    const Json& v;
    bool operator()(int* f) const {
      *f = ToInt(v);
      return true;
    }
    bool operator()(float* f) const {
      *f = v.is_number() ? static_cast<float>(v.get<double>()) : 0.0f;
      return true;
    }
    bool operator()(Decimal* f) const {
      if (!v.is_string()) return false;
      auto d = ZarnHelperFunction::ConvertStringToDecimal(v.get_ref<const std::string&>());
      if (!d) return false;
      *f = *d;
      return true;
    }
    bool operator()(std::string* f) const {
      *f = v.is_string() ? v.get<std::string>() : std::string();
      return true;
    }
    bool operator()(bool* f) const {
      *f = v.is_boolean() && v.get<bool>();
      return true;
    }
  };
  return std::visit(Visitor{v}, field);
}

// Stores one member; why it cannot be read, or nullopt once it is stored.
std::optional<std::string> SaveMember(const Json& data, const ProfileMember& m) {
  if (!data.is_object() || !data.contains(m.key)) return std::string("missing member \"") + m.key + "\"";
  if (!ReadMember(data.at(m.key), m.field)) return std::string("member \"") + m.key + "\" is not a decimal text";
  return std::nullopt;
}

}  // namespace

bool ZarnHelperFunction::SaveProfileData(const SocketIOEvent& socketIOEvent, std::string* error) {
  for (const ProfileMember& m : ProfileMembers())
    if (auto why = SaveMember(socketIOEvent.data, m)) return Fail("SaveProfileData", std::move(*why), error);
  return true;
}

bool ZarnHelperFunction::SaveUserDataMembers(const Json& data, std::span<const char* const> keys, std::string* error) {
  const auto& members = ProfileMembers();
  for (const char* key : keys) {
    const auto it = std::find_if(members.begin(), members.end(),
                                 [key](const ProfileMember& m) { return std::string_view(m.key) == key; });
    if (it == members.end()) return Fail("SaveUserDataMembers", std::string("missing member \"") + key + "\"", error);
    if (auto why = SaveMember(data, *it)) return Fail("SaveUserDataMembers", std::move(*why), error);
  }
  return true;
}

platform::OrderedJson ZarnHelperFunction::SessionBody() {
  auto& prefs = platform::Services::Prefs();
  platform::OrderedJson body = platform::OrderedJson::object();
  body["sessionId"] = prefs.GetString(SettingKeys::session_id);
  body["userKey"] = prefs.GetString(SettingKeys::user_key);
  return body;
}

}  // namespace foundation
