#pragma once
#include <array>
#include <string>
#include <string_view>

namespace foundation {

// Names of the stored settings the whole app shares, and the two reading
// rules that go with them.
struct SettingKeys {
  static constexpr std::string_view server_url = "server_url";
  static constexpr std::string_view lang_code = "lang_code";
  static constexpr std::string_view session_id = "session_id";
  static constexpr std::string_view user_key = "user_key";
  static constexpr std::string_view guid = "guid";
  static constexpr std::string_view isFacebookUser = "isFacebookUser";
  static constexpr std::string_view isGoogleUser = "isGoogleUser";
  static constexpr std::string_view isAppleUser = "isAppleUser";
  static constexpr std::string_view is_new_installation = "is_new_installation";
  static constexpr std::string_view open_register = "open_register";
  static constexpr std::string_view fx = "fx";
  static constexpr std::string_view music = "music";
  static constexpr std::string_view vibrate = "vibrate";
  static constexpr std::string_view auto_play = "auto_play";
  static constexpr std::string_view chat_sound = "chat_sound";
  static constexpr std::string_view invite_play = "invite_play";
  static constexpr std::string_view lobby_version = "lobby_version";
  static constexpr std::string_view GameCode = "GameCode";
  static constexpr std::string_view table_id = "table_id";
  static constexpr std::string_view seat_id = "seat_id";
  static constexpr std::string_view tpk_asset = "tpk_asset";
  static constexpr std::string_view dmq_asset = "dmq_asset";
  static constexpr std::string_view dms_asset = "dms_asset";
  static constexpr std::string_view bgt_asset = "bgt_asset";
  static constexpr std::string_view shop_open = "shop_open";
  static constexpr std::string_view last_scene = "last_scene";
  static constexpr std::string_view profile_open = "profile_open";
  static constexpr std::string_view reward_history = "reward_history";
  static constexpr std::string_view transaction_id = "transaction_id";

  // The six on/off preference switches.
  static constexpr std::array<std::string_view, 6> kSwitches = {fx, music, vibrate, auto_play, chat_sound,
                                                                invite_play};
  static constexpr std::string_view kDefaultLanguage = "ID_id";

  // When any switch is missing, stores all six as 1; true when it wrote them.
  static bool ApplySwitchDefaults();
  // The stored "lang_code"; missing or "" counts as "ID_id".
  static std::string LanguageCode();
  // The stored language is Indonesian.
  static bool Indonesian();
};

}  // namespace foundation
