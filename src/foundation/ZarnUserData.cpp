/*
 * Holds the storage for the static user and session fields and gives them their starting values
 * through one function, Reset(). That function runs once while the program's static objects are
 * being set up, and it is also handed to the reset registry under the name "ZarnUserData".
 * Start-up and a later reset therefore lead to the same state. A new field needs a definition here
 * and a line in Reset(), otherwise it keeps its old value after a reset.
 */
#include "foundation/ZarnUserData.h"

#include "foundation/SocketIOEvent.h"
#include "platform/Reset.h"
#include "platform/data/Json.h"
#include "platform/net/SocketIO.h"

namespace foundation {

bool ZarnUserData::isLocalServer;
int ZarnUserData::userId;
std::string ZarnUserData::username;
std::string ZarnUserData::lang_code;
int ZarnUserData::avatar;
int ZarnUserData::gender;
platform::Decimal ZarnUserData::chip;
platform::Decimal ZarnUserData::point;
platform::Decimal ZarnUserData::gold;
int ZarnUserData::userType;
std::string ZarnUserData::deviceId;
std::string ZarnUserData::deviceName;
int ZarnUserData::provider;
std::string ZarnUserData::providerId;
float ZarnUserData::experience;
float ZarnUserData::minExp;
float ZarnUserData::maxExp;
int ZarnUserData::level;
std::string ZarnUserData::rank;
int ZarnUserData::tpk_round, ZarnUserData::bgt_round, ZarnUserData::dmq_round, ZarnUserData::dms_round,
    ZarnUserData::dmb_round;
int ZarnUserData::tpk_win, ZarnUserData::bgt_win, ZarnUserData::dmq_win, ZarnUserData::dms_win,
    ZarnUserData::dmb_win;
platform::Decimal ZarnUserData::tpk_big_win, ZarnUserData::bgt_big_win, ZarnUserData::dmq_big_win,
    ZarnUserData::dms_big_win, ZarnUserData::dmb_big_win;
int ZarnUserData::tpk_fullhouse, ZarnUserData::tpk_four_kind, ZarnUserData::tpk_straight_flush,
    ZarnUserData::tpk_royal_flush;
int ZarnUserData::dmq_qq, ZarnUserData::dmq_big, ZarnUserData::dmq_small, ZarnUserData::dmq_twin,
    ZarnUserData::dmq_six;
int ZarnUserData::dms_triple, ZarnUserData::dms_quartet, ZarnUserData::dms_quintet;
int ZarnUserData::bgt_boom, ZarnUserData::bgt_dragon;
bool ZarnUserData::isChangeGenderAvailable;
bool ZarnUserData::isChangeUsernameAvailable;
std::string ZarnUserData::startedPlaying;
bool ZarnUserData::sTableToLobby;
bool ZarnUserData::newFriendRequest;
// The header declares these lists with nlohmann::json and only its forward declaration. The
// definitions need the complete type, which platform/data/Json.h brings in; platform::Json has to
// be that same type for the two to match.
std::vector<platform::Json> ZarnUserData::listAllGame;
std::vector<platform::Json> ZarnUserData::listDailyReward;
bool ZarnUserData::rewardIsAvailable;
bool ZarnUserData::deviceRewardIsAvailable;
bool ZarnUserData::resetDailyReward;
int ZarnUserData::currentDayReward;
std::string ZarnUserData::todayReward;
bool ZarnUserData::isNewUser;
float ZarnUserData::rewardNewUser;
std::vector<platform::Json> ZarnUserData::requestedFriend;
std::map<int, std::string> ZarnUserData::AvatarsDictionary;
std::vector<platform::Json> ZarnUserData::userNotifData;
std::vector<platform::Json> ZarnUserData::paymentMethodList;
std::vector<platform::Json> ZarnUserData::paymentList;
bool ZarnUserData::isLoggedIn;
std::shared_ptr<platform::SocketIO> ZarnUserData::socket;
int ZarnUserData::CurrenVersionStatus;
// An optional stores its value inside itself, so SocketIOEvent must be complete here; the header
// gets by with a forward declaration.
std::optional<SocketIOEvent> ZarnUserData::ResponseUserOnGame;

void ZarnUserData::Reset() {
  isLocalServer = false;
  userId = 0;
  username.clear();
  lang_code.clear();
  avatar = 0;
  gender = 0;
  chip = 0;
  point = 0;
  gold = 0;
  userType = 0;
  deviceId.clear();
  deviceName.clear();
  provider = 0;
  providerId.clear();
  experience = 0;
  minExp = 0;
  maxExp = 0;
  level = 0;
  rank.clear();
  // Going through pointers lets one loop clear the plain int counters of all the games. A counter
  // left out of this list would carry its number over a reset.
  for (int* i : {&tpk_round, &bgt_round, &dmq_round, &dms_round, &dmb_round, &tpk_win, &bgt_win, &dmq_win,
                 &dms_win, &dmb_win, &tpk_fullhouse, &tpk_four_kind, &tpk_straight_flush, &tpk_royal_flush,
                 &dmq_qq, &dmq_big, &dmq_small, &dmq_twin, &dmq_six, &dms_triple, &dms_quartet, &dms_quintet,
                 &bgt_boom, &bgt_dragon})
    *i = 0;
  // A braced list takes one element type, so the Decimal fields need a loop of their own.
  for (platform::Decimal* d : {&tpk_big_win, &bgt_big_win, &dmq_big_win, &dms_big_win, &dmb_big_win})
    *d = 0;
  isChangeGenderAvailable = false;
  isChangeUsernameAvailable = false;
  startedPlaying.clear();
  sTableToLobby = false;
  newFriendRequest = false;
  listAllGame.clear();
  listDailyReward.clear();
  rewardIsAvailable = false;
  deviceRewardIsAvailable = false;
  resetDailyReward = false;
  currentDayReward = 0;
  todayReward.clear();
  isNewUser = false;
  rewardNewUser = 0;
  requestedFriend.clear();
  AvatarsDictionary.clear();
  userNotifData.clear();
  paymentMethodList.clear();
  paymentList.clear();
  // The one field whose starting value is not zero, false or empty. Static storage alone would
  // leave it false, so it depends on Reset() having run.
  isLoggedIn = true;
  // Gives up this reference only; the socket object lives on while another shared_ptr holds it.
  socket.reset();
  CurrenVersionStatus = 0;
  ResponseUserOnGame.reset();
}

namespace {
// The initial values live in Reset() only; this applies them at start-up,
// after the definitions above in this file.
[[maybe_unused]] const bool kZarnUserDataInitialValues = (ZarnUserData::Reset(), true);
// The constant exists so that its initialiser runs at start-up and registers the function.
[[maybe_unused]] const bool kZarnUserDataReset = platform::ResetRegistry::Add("ZarnUserData", &ZarnUserData::Reset);
}  // namespace

}  // namespace foundation
