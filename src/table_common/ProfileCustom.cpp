/*
 * Builds a player's profile from a server reply, choosing the running game's statistics by its
 * code. Read looks the code up in kGames, then pulls every member through one Reader, which
 * remembers the first failure and hands out defaults after it. The single check at the end decides
 * between the whole profile and nullopt, so no half-read profile gets out.
 */
#include "table_common/ProfileCustom.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace table_common {
namespace json = platform::json;

// Stores the values as given, with none of the checks that Read makes; the strings are taken by
// value and moved in.
ProfileCustom::ProfileCustom(std::string username_, int gender_, int uid_, float chip_, float koin_, float point_,
                             int gamePlayed_, std::string startPlaying_, float exp_, float minExp_, float maxExp_,
                             std::string levelName_, int level_, float biggestWin_, int winGame_, int totalGame_,
                             int achievement1_, int achievement2_, int achievement3_, int achievement4_,
                             int achievement5_)
    : username(std::move(username_)),
      gender(gender_),
      uid(uid_),
      chip(chip_),
      koin(koin_),
      point(point_),
      gamePlayed(gamePlayed_),
      startPlaying(std::move(startPlaying_)),
      exp(exp_),
      minExp(minExp_),
      maxExp(maxExp_),
      levelName(std::move(levelName_)),
      level(level_),
      biggestWin(biggestWin_),
      winGame(winGame_),
      totalGame(totalGame_),
      achievement1(achievement1_),
      achievement2(achievement2_),
      achievement3(achievement3_),
      achievement4(achievement4_),
      achievement5(achievement5_) {}

namespace {

// The running game's keys: biggest win, wins, rounds and the achievement
// slots in order ("" for an unused slot).
struct GameKeys {
  const char* code;
  const char* bigWin;
  const char* win;
  const char* round;
  std::array<const char*, 5> achievements;
};

constexpr GameKeys kGames[] = {
    {"TPK", "tpk_big_win", "tpk_win", "tpk_round",
     {"tpk_fullhouse", "tpk_four_kind", "tpk_straight_flush", "tpk_royal_flush", ""}},
    {"DMQ", "dmq_big_win", "dmq_win", "dmq_round", {"dmq_qq", "dmq_big", "dmq_small", "dmq_twin", "dmq_six"}},
    {"DMS", "dms_big_win", "dms_win", "dms_round", {"dms_triple", "dms_quartet", "dms_quintet", "", ""}},
    {"BGT", "bgt_big_win", "bgt_win", "bgt_round", {"bgt_dragon", "bgt_boom", "", "", ""}},
};

// Summed into gamePlayed whichever game is running, so all five must read as counters or the whole
// profile fails.
constexpr const char* kRounds[] = {"tpk_round", "bgt_round", "dms_round", "dmq_round", "dmb_round"};

// Reads members one by one; the first failure is kept and every later read
// gives a default, so the caller checks once at the end.
class Reader {
 public:
  Reader(const platform::Json& body, std::string* error) : body_(body), error_(error) {}
  bool ok() const { return ok_; }

  std::string Text(const char* key) {
    if (auto v = json::GetString(body_, key)) return *v;
    return Fail(key, "is not a string"), std::string();
  }
  float Float(const char* key) {
    if (auto v = json::GetFloat(body_, key); v && std::isfinite(*v)) return *v;
    return Fail(key, "is not a number"), 0.f;
  }
  // A counter: a number cut toward zero, inside 32 bits.
  int Count(const char* key) {
    const std::optional<float> v = json::GetFloat(body_, key);
    if (!v || !std::isfinite(*v)) return Fail(key, "is not a number"), 0;
    // The range is tested in double because a float cannot hold 2147483647: it would round to
    // 2147483648, let that value through and make the cast undefined. Cutting toward zero turns
    // 2.9 into 2 and -3.7 into -3.
    const double t = std::trunc(static_cast<double>(*v));
    if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max())
      return Fail(key, "is outside 32 bits"), 0;
    return static_cast<int>(t);
  }
  // An id, exactly.
  int Id(const char* key) {
    // Not read through Count, since a float holds every whole number only up to 16777216 and a
    // larger id could come back changed.
    if (auto v = json::GetInt32(body_, key)) return *v;
    return Fail(key, "is not a 32-bit integer"), 0;
  }
  // A balance sent as decimal text.
  float Balance(const char* key) {
    const std::optional<std::string> text = json::GetString(body_, key);
    if (!text) return Fail(key, "is not text"), 0.f;
    float value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character it cannot use, so `ptr` must reach the end: "12.5"
    // passes, while "12.5k" and "1,000" are refused. It also accepts "inf" and "nan", hence the
    // finite check.
    if (text->empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
      return Fail(key, "is not a number"), 0.f;
    return value;
  }
  void Fail(const std::string& key, const std::string& what) {
    // Later failures return here, so the message names the first bad key in reading order.
    // `error_` may be null, and then only the flag is set.
    if (!ok_) return;
    ok_ = false;
    if (error_) *error_ = "\"" + key + "\" " + what;
  }

 private:
  // Held by reference, so the body must outlive the Reader.
  const platform::Json& body_;
  std::string* error_;
  bool ok_ = true;
};

// Turns "2020-01-31" into "2020 / 01 / 31". Other characters pass unchanged and nothing checks
// that the text is a date.
std::string SlashedDate(const std::string& date) {
  std::string out;
  for (char c : date) {
    if (c == '-') out += " / ";
    else out += c;
  }
  return out;
}

}  // namespace

std::optional<ProfileCustom> ProfileCustom::Read(const platform::Json& body, const std::string& gameCode,
                                                 std::string* error) {
  if (!body.is_object()) {
    if (error) *error = "the reply is not an object";
    return std::nullopt;
  }
  const GameKeys* game = nullptr;
  // The match is exact, case included; an unknown code is refused before any member is read.
  for (const GameKeys& g : kGames)
    if (gameCode == g.code) game = &g;
  if (!game) {
    if (error) *error = "ProfileCustom Null! GameCode: " + gameCode;
    return std::nullopt;
  }
  Reader r(body, error);
  // Five 32-bit counters cannot overflow 64 bits, so the sum is exact and can be tested
  // afterwards: two counts of 2000000000 give 4000000000, which is refused.
  int64_t played = 0;
  for (const char* key : kRounds) played += r.Count(key);
  if (played > std::numeric_limits<int32_t>::max() || played < std::numeric_limits<int32_t>::min())
    r.Fail("gamePlayed", "is outside 32 bits");

  ProfileCustom p;
  p.startPlaying = SlashedDate(r.Text("joinDate"));
  // An out-of-range sum may be cut here, but the failure is already recorded and the profile is
  // dropped below.
  p.gamePlayed = static_cast<int>(played);
  p.username = r.Text("username");
  p.gender = r.Count("gender");
  p.uid = r.Id("userId");
  p.chip = r.Balance("chip");
  p.koin = r.Balance("gold");
  p.point = r.Balance("point");
  p.exp = r.Float("exp");
  p.minExp = r.Float("min_exp");
  p.maxExp = r.Float("max_exp");
  p.levelName = r.Text("level_name");
  p.level = r.Count("level");
  p.biggestWin = r.Float(game->bigWin);
  p.winGame = r.Count(game->win);
  p.totalGame = r.Count(game->round);
  // Pointers let the loop pair key i with field i. An empty key is skipped and its field keeps its
  // initial value: DMS fills the first three slots only.
  int* slots[] = {&p.achievement1, &p.achievement2, &p.achievement3, &p.achievement4, &p.achievement5};
  for (size_t i = 0; i < game->achievements.size(); ++i)
    if (*game->achievements[i]) *slots[i] = r.Count(game->achievements[i]);
  if (!r.ok()) return std::nullopt;
  return p;
}

}  // namespace table_common
