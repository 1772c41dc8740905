#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"
#include "platform/data/Xml.h"

namespace foundation {

struct SocketIOEvent;

// Shared helpers of the lobby side: the profile reader, the session body,
// the language-file loader and the money labels. Failures come back as
// false / nullopt with the reason in `error` (also written to the log).
class ZarnHelperFunction {
 public:
  // Popups that arrived while a loading screen covered the lobby ("user_conflict").
  static std::vector<std::string> popupPendingName;
  // The user is in the lobby scene; lobby content downloads touch its buttons only then.
  static bool isUserInLobby;

  // Reads a "profile_ok" reply into ZarnUserData member by member; stops at
  // the first missing member or bad money text, keeping what was read.
  static bool SaveProfileData(const SocketIOEvent& socketIOEvent, std::string* error = nullptr);
  // The same reading for the profile members named by `keys`, in that order
  // (a later reply that refreshes part of the profile). An unknown key fails
  // as a missing one.
  static bool SaveUserDataMembers(const platform::Json& data, std::span<const char* const> keys,
                                  std::string* error = nullptr);

  // {"sessionId": stored "session_id", "userKey": stored "user_key"}.
  static platform::OrderedJson SessionBody();

  // Reads a file with every line ending turned into "\n" and parses it.
  static std::unique_ptr<platform::XmlDocument> ReadXML(const std::string& XMLPath, std::string* error = nullptr);
  // Loads the language file into GlobalVariable::dictionaryLanguage. The
  // previous dictionary stays when the file is unreadable, not XML, not of
  // this language, holds a bad entry or no entries.
  static bool AssignDictionaryLanguage(const std::string& xmlPath, const std::string& lang_code,
                                       std::string* error = nullptr);
  // The dictionary's text for `key`; nullopt when it has none, logged under
  // `owner` as "no dictionary entry KEY".
  static std::optional<std::string> DictionaryText(std::string_view key, std::string_view owner = "Dictionary");
  // The same, with the key itself shown where the dictionary has no entry.
  static std::string DictionaryTextOrKey(std::string_view key, std::string_view owner = "Dictionary");
  // Sets each label (a null one is skipped) to its key's dictionary entry;
  // false at the first missing key, logged under `owner`.
  static bool AssignTexts(std::span<const std::pair<platform::ui::Text*, const char*>> entries, std::string_view owner);

  // "1.5 K": the unit after a space, the fraction cut after two digits.
  static std::string convertChip(const platform::Decimal& chip);
  // For amounts of zero or less: "-" and the label of the magnitude.
  static std::string convertMinusChip(const platform::Decimal& chip);
  // "1.5K" -> "1500.0"; a last character other than K, M or B returns the
  // text unchanged. nullopt on "" or a text that is not a number.
  static std::optional<std::string> convertStringToChip(const std::string& chip);
  // Plain money text ("." separator, optional sign); nullopt when it is not one.
  static std::optional<platform::Decimal> ConvertStringToDecimal(const std::string& number);
  // Whole number (halves away from zero) with "," between groups of three.
  static std::string CurrencyFormat(const platform::Decimal& value);
  // The whole part (the fraction cut off) with "," between groups of three.
  static std::string WholeWithCommas(const platform::Decimal& value);
  // Fill of the level bar, unclamped; 0 when the level has no span.
  static float levelBarPercentage(float exp, float minExp, float maxExp);

  // ---- Server list versions, the lobby socket, the log line, the panel
  // history and the lookup tables other subsystems share.

  // Payment transfer kinds of the shop.
  enum class TransferType {
    Bank_Transfer = 1,
    Internet_Banking = 2,
    E_Money = 3,
    Merchant = 4,
    Credit_Card = 5,
    Google_Play = 8,
    Apple_Store = 9
  };

  // The panel history: names of the lobby's open panels, oldest first.
  static std::vector<std::string> lastSceneList;
  // Filled at every welcome start: device kinds, table speed codes and
  // sign-in provider codes.
  static std::map<std::string, int> platform;
  static std::map<std::string, int> TableSpeed;
  static std::map<std::string, int> ProviderType;
  static bool buttonClicked;
  static bool isDailyGiftChecked;
  static std::string serverProtocol;
  static bool isUsingLocal100;

  // The version status from "minimum_version", "current_version" and
  // "user_version": 2 the app is below the minimum, 1 below the current
  // version, else 0. Compared component by component from the left, a
  // component one side lacks counting as 0. nullopt (and logged) when an
  // entry is missing or a piece is not a whole number.
  static std::optional<int> CheckVersion(const std::map<std::string, std::string>& versionString,
                                         std::string* error = nullptr);
  // Opens a new lobby socket to ZarnSocket's lobby address on a new
  // persistent LobbySocketObject and stores it in ZarnUserData::socket (an
  // older socket is left to its owner). False, logged and nothing opened
  // while the address or the port is empty.
  static bool ConnectSocketLobby();
  // One debug log line "[ title ] data", red when isError, else blue.
  static void LogData(std::string_view title, std::string_view data, bool isError);

  // Appends a name unless the history already holds it.
  static void lastScene(const std::string& last_scene);
  // False, and nothing changes, on an empty history.
  static bool removeLastScene();
  static std::optional<std::string> getLastScene();
  static void clearSceneList();

  // The `platform` code of a device kind; 3 (other) when it is not there.
  static int GetDeviceType(const std::string& platformName);
  // More than 7 characters: the first 7 and "..".
  static std::string shortenRankName(const std::string& rankName);
  // `length` characters from A-Z, a-z and 0-9, freshly seeded per call.
  static std::string RandomString(int length);

  // Restores the shared state above to its values at app start.
  static void ResetShared();

 private:
  // Logs `reason` under `title`, hands it to `error` and returns false.
  static bool Fail(std::string_view title, std::string reason, std::string* error);

  static std::map<std::string, std::vector<int>> ListVersion;
};

}  // namespace foundation
