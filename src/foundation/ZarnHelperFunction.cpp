#include "foundation/ZarnHelperFunction.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "foundation/GlobalVariable.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

using platform::Decimal;
using platform::Json;
using platform::Log;

bool Fail(std::string_view title, std::string reason, std::string* error) {
  Log::Error(title, reason);
  if (error) *error = std::move(reason);
  return false;
}

// Plain money text; blanks around it are allowed so a label's number parses.
std::optional<Decimal> ParseMoney(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  return Decimal::Parse(text.substr(first, last - first + 1));
}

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
      auto d = ParseMoney(v.get_ref<const std::string&>());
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

struct Unit {
  int64_t amount;
  const char* suffix;
};
constexpr Unit kUnits[] = {
    {1'000'000'000'000, " T"}, {1'000'000'000, " B"}, {1'000'000, " M"}, {1'000, " K"}};

// The quotient's plain text with its fraction cut after two digits; a cut
// fraction of "00" is dropped.
std::string CutLabel(const Decimal& q, const char* suffix) {
  const std::string text = q.ToString();
  const auto dot = text.find('.');
  if (dot == std::string::npos) return text + suffix;
  const std::string kept = text.substr(dot + 1, 2);
  if (kept == "00") return text.substr(0, dot) + suffix;
  return text.substr(0, dot) + "." + kept + suffix;
}

}  // namespace

bool ZarnHelperFunction::SaveProfileData(const SocketIOEvent& socketIOEvent, std::string* error) {
  const Json& data = socketIOEvent.data;
  for (const ProfileMember& m : ProfileMembers()) {
    if (!data.is_object() || !data.contains(m.key))
      return Fail("SaveProfileData", std::string("missing member \"") + m.key + "\"", error);
    if (!ReadMember(data.at(m.key), m.field))
      return Fail("SaveProfileData", std::string("member \"") + m.key + "\" is not a decimal text", error);
  }
  return true;
}

std::vector<std::string> ZarnHelperFunction::popupPendingName;
bool ZarnHelperFunction::isUserInLobby = true;

Json ZarnHelperFunction::SessionBody() {
  auto& prefs = platform::Services::Prefs();
  Json body = Json::object();
  body["sessionId"] = prefs.GetString(SettingKeys::session_id);
  body["userKey"] = prefs.GetString(SettingKeys::user_key);
  return body;
}

std::unique_ptr<platform::XmlDocument> ZarnHelperFunction::ReadXML(const std::string& XMLPath, std::string* error) {
  std::ifstream in(XMLPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + XMLPath;
    return nullptr;
  }
  std::ostringstream raw;
  raw << in.rdbuf();
  const std::string bytes = raw.str();
  // Every line ending ("\r\n", "\r", "\n") becomes "\n"; no newline after the last line.
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::string why;
  auto doc = platform::XmlDocument::Parse(text, &why);
  if (!doc && error) *error = XMLPath + " is not well-formed XML: " + why;
  return doc;
}

std::optional<std::string> ZarnHelperFunction::DictionaryText(std::string_view key, std::string_view owner) {
  const auto& dictionary = GlobalVariable::dictionaryLanguage;
  const auto it = dictionary.find(std::string(key));
  if (it == dictionary.end()) {
    Log::Error(owner, "no dictionary entry " + std::string(key));
    return std::nullopt;
  }
  return it->second;
}

bool ZarnHelperFunction::AssignTexts(std::span<const std::pair<platform::ui::Text*, const char*>> entries,
                                     std::string_view owner) {
  for (const auto& [label, key] : entries) {
    const std::optional<std::string> text = DictionaryText(key, owner);
    if (!text) return false;
    if (label) label->text = *text;
  }
  return true;
}

bool ZarnHelperFunction::AssignDictionaryLanguage(const std::string& xmlPath, const std::string& lang_code,
                                                  std::string* error) {
  constexpr std::string_view kTitle = "AssignDictionaryLanguage";
  // The code names an element ("ID_id"), never a path.
  const bool nameOk = !lang_code.empty() && std::all_of(lang_code.begin(), lang_code.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  if (!nameOk) return Fail(kTitle, "bad language code \"" + lang_code + "\"", error);
  std::string why;
  auto doc = ReadXML(xmlPath, &why);
  if (!doc) return Fail(kTitle, why, error);
  const platform::XmlDocument::Node root = doc->Select(lang_code);
  if (!root.Valid()) return Fail(kTitle, xmlPath + " has no element " + lang_code, error);

  GlobalVariable::TextMap dictionary;
  size_t index = 0;
  for (const auto& child : root.Children()) {
    ++index;
    if (child.IsComment()) continue;
    if (child.IsText() && child.Text().find_first_not_of(" \t\r\n") == std::string::npos) continue;
    std::optional<std::string> val = child.IsElement() ? child.Attribute("val") : std::nullopt;
    if (!val) {
      const std::string what = child.IsElement() ? "element " + child.Name() + " has no val" : "a non-element";
      return Fail(kTitle, xmlPath + ": child " + std::to_string(index) + " is " + what, error);
    }
    dictionary.try_emplace(child.Name(), std::move(*val));  // the first of a repeated key wins
  }
  if (dictionary.empty()) return Fail(kTitle, xmlPath + " has no entries", error);
  Log::Info(kTitle, lang_code + ": " + std::to_string(dictionary.size()) + " entries");
  GlobalVariable::dictionaryLanguage = std::move(dictionary);
  return true;
}

std::string ZarnHelperFunction::convertChip(const Decimal& chip) {
  for (const Unit& u : kUnits)
    if (chip >= Decimal(u.amount)) return CutLabel(chip / Decimal(u.amount), u.suffix);
  return CutLabel(chip, "");
}

std::string ZarnHelperFunction::convertMinusChip(const Decimal& chip) {
  for (const Unit& u : kUnits)
    if (chip <= -Decimal(u.amount)) return "-" + CutLabel(-chip / Decimal(u.amount), u.suffix);
  return "-" + CutLabel(-chip, "");
}

std::optional<std::string> ZarnHelperFunction::convertStringToChip(const std::string& chip) {
  if (chip.empty()) return std::nullopt;
  int64_t unit = 0;
  switch (chip.back()) {
    case 'K': unit = 1'000; break;
    case 'M': unit = 1'000'000; break;
    case 'B': unit = 1'000'000'000; break;
    default: return chip;
  }
  const auto number = ParseMoney(std::string_view(chip).substr(0, chip.size() - 1));
  if (!number) return std::nullopt;
  try {
    return (*number * Decimal(unit)).ToString();
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

std::optional<Decimal> ZarnHelperFunction::ConvertStringToDecimal(const std::string& number) {
  return ParseMoney(number);
}

std::string ZarnHelperFunction::CurrencyFormat(const Decimal& value) {
  std::string digits = value.RoundAwayFromZero(0).ToString();
  std::string sign;
  if (!digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  digits = digits.substr(0, digits.find('.'));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return sign + out;
}

float ZarnHelperFunction::levelBarPercentage(float exp, float minExp, float maxExp) {
  const float span = maxExp - minExp;
  if (span == 0) return 0;
  return (exp - minExp) / span;
}

// ---------------------------------------------------------------- versions, socket, history

std::vector<std::string> ZarnHelperFunction::lastSceneList;
std::map<std::string, int> ZarnHelperFunction::platform;
std::map<std::string, int> ZarnHelperFunction::TableSpeed;
std::map<std::string, int> ZarnHelperFunction::ProviderType;
bool ZarnHelperFunction::buttonClicked = false;
bool ZarnHelperFunction::isDailyGiftChecked = false;
std::string ZarnHelperFunction::serverProtocol = "http";
bool ZarnHelperFunction::isUsingLocal100 = false;
std::map<std::string, std::vector<int>> ZarnHelperFunction::ListVersion;

namespace {
[[maybe_unused]] const bool kReset =
    platform::ResetRegistry::Add("ZarnHelperFunction", &ZarnHelperFunction::ResetShared);
}  // namespace

namespace {

// A whole number as the platform's integer parser reads it: blanks around
// it and one leading sign allowed.
std::optional<int> ParseVersionPiece(std::string_view piece) {
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t b = 0, e = piece.size();
  while (b < e && blank(piece[b])) ++b;
  while (e > b && blank(piece[e - 1])) --e;
  piece = piece.substr(b, e - b);
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    if (!piece.empty() && piece.front() == '-') return std::nullopt;
  }
  if (piece.empty()) return std::nullopt;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> ParseVersion(const std::string& text) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    const std::optional<int> piece =
        ParseVersionPiece(std::string_view(text).substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (!piece) return std::nullopt;
    out.push_back(*piece);
    if (dot == std::string::npos) return out;
    start = dot + 1;
  }
}

// -1, 0 or 1; a component one side lacks counts as 0, so 1.2 < 1.2.1 and
// 1.2 == 1.2.0.
int CompareVersions(const std::vector<int>& a, const std::vector<int>& b) {
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = i < a.size() ? a[i] : 0;
    const int y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::optional<int> ZarnHelperFunction::CheckVersion(const std::map<std::string, std::string>& versionString,
                                                    std::string* error) {
  constexpr std::string_view kTitle = "CHECK VERSION";
  ListVersion.clear();
  for (const auto& [name, text] : versionString) {
    std::optional<std::vector<int>> parsed = ParseVersion(text);
    if (!parsed) {
      Fail(kTitle, name + " \"" + text + "\" is not a dotted version", error);
      return std::nullopt;
    }
    ListVersion[name] = std::move(*parsed);
  }
  for (const char* name : {"minimum_version", "current_version", "user_version"}) {
    if (!ListVersion.count(name)) {
      Fail(kTitle, std::string("no ") + name, error);
      return std::nullopt;
    }
  }
  const std::vector<int>& app = ListVersion["user_version"];
  if (CompareVersions(app, ListVersion["minimum_version"]) < 0) return 2;
  if (CompareVersions(app, ListVersion["current_version"]) < 0) return 1;
  return 0;
}

bool ZarnHelperFunction::ConnectSocketLobby() {
  if (ZarnSocket::LobbySocketIP.empty() || ZarnSocket::LobbySocketPORT.empty()) {
    LogData("CONNECT SOCKET LOBBY", "no lobby address: the server list has not been read", true);
    return false;
  }
  const std::string address = ZarnSocket::LobbySocketIP + ":" + ZarnSocket::LobbySocketPORT;
  std::shared_ptr<platform::SocketIO> socket = platform::Services::NewSocket();
  if (!socket) {
    LogData("CONNECT SOCKET LOBBY", "no socket for " + address, true);
    return false;
  }
  ZarnUserData::socket = socket;
  if (platform::Runtime* rt = platform::Runtime::Current()) LobbySocketObject::Create(*rt, socket);
  socket->Connect(address);
  return true;
}

void ZarnHelperFunction::LogData(std::string_view title, std::string_view data, bool isError) {
  if (isError)
    Log::Error(title, data);
  else
    Log::Info(title, data);
}

void ZarnHelperFunction::lastScene(const std::string& last_scene) {
  if (std::find(lastSceneList.begin(), lastSceneList.end(), last_scene) == lastSceneList.end())
    lastSceneList.push_back(last_scene);
}

bool ZarnHelperFunction::removeLastScene() {
  if (lastSceneList.empty()) {
    Log::Error("PANEL HISTORY", "removeLastScene on an empty history");
    return false;
  }
  lastSceneList.pop_back();
  return true;
}

std::optional<std::string> ZarnHelperFunction::getLastScene() {
  if (lastSceneList.empty()) {
    Log::Error("PANEL HISTORY", "getLastScene on an empty history");
    return std::nullopt;
  }
  return lastSceneList.back();
}

void ZarnHelperFunction::clearSceneList() { lastSceneList.clear(); }

int ZarnHelperFunction::GetDeviceType(const std::string& platformName) {
  const auto it = platform.find(platformName);
  return it == platform.end() ? 3 : it->second;
}

std::string ZarnHelperFunction::shortenRankName(const std::string& rankName) {
  // Characters, not bytes: a UTF-8 continuation byte never starts one.
  size_t count = 0;
  for (size_t i = 0; i < rankName.size(); ++i) {
    if ((static_cast<unsigned char>(rankName[i]) & 0xC0) == 0x80) continue;
    if (++count == 8) return rankName.substr(0, i) + "..";
  }
  return rankName;
}

std::string ZarnHelperFunction::RandomString(int length) {
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 generator(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(0, kChars.size() - 1);
  std::string out;
  for (int i = 0; i < length; ++i) out += kChars[pick(generator)];
  return out;
}

void ZarnHelperFunction::ResetShared() {
  lastSceneList.clear();
  platform.clear();
  TableSpeed.clear();
  ProviderType.clear();
  popupPendingName.clear();
  buttonClicked = false;
  isDailyGiftChecked = false;
  isUserInLobby = true;
  serverProtocol = "http";
  isUsingLocal100 = false;
  ListVersion.clear();
}

}  // namespace foundation
