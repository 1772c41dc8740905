/*
 * Holds the storage of the application-wide fields and the one routine that gives them their
 * starting values. The definitions carry no initialisers; Reset() runs during static
 * initialisation, after them, and is also registered with ResetRegistry, so a start and a later
 * reset give the same state. Static initialisers in other source files may run before that and
 * must not rely on these values.
 */
#include "foundation/GlobalVariable.h"

#include "platform/Reset.h"
#include "platform/data/Json.h"

namespace foundation {

std::string GlobalVariable::gameCode;
std::string GlobalVariable::sceneName;
std::string GlobalVariable::targetGameCode;
int GlobalVariable::currentTableId;
int GlobalVariable::tableId;
platform::Decimal GlobalVariable::buyIn;
bool GlobalVariable::isAutoJoin;
int GlobalVariable::reportedPlayerId;
float GlobalVariable::audioVolume;
float GlobalVariable::bgmVolume;
float GlobalVariable::playerTotalChip;
platform::Decimal GlobalVariable::playerChip;
bool GlobalVariable::isRequestJoinPlayer;
float GlobalVariable::PingInterval;
float GlobalVariable::PingYellow;
float GlobalVariable::PingRed;
bool GlobalVariable::joinFriend;
std::string GlobalVariable::itemName;
bool GlobalVariable::goToShop;
std::string GlobalVariable::goToLobbyGame;
std::string GlobalVariable::goToSelectTable;
std::string GlobalVariable::popupOpen;
std::string GlobalVariable::gameNameUserOnGame;
GlobalVariable::TextMap GlobalVariable::listInfoGameID;
bool GlobalVariable::isDoneDownloadlistInfoGameID;
GlobalVariable::TextMap GlobalVariable::listInfoGameEN;
bool GlobalVariable::isDoneDownloadlistInfoGameEN;
GlobalVariable::TextMap GlobalVariable::aboutZarngame;
bool GlobalVariable::isDoneDownloadAbout;
GlobalVariable::TextMap GlobalVariable::termOfService;
bool GlobalVariable::isDoneDownloadTermOfService;
GlobalVariable::TextMap GlobalVariable::dictionaryLanguage;
std::vector<platform::Json> GlobalVariable::dataTable;

// A new field needs a line here as well as its definition, or it keeps its last value through a
// reset.
void GlobalVariable::Reset() {
  gameCode.clear();
  sceneName.clear();
  targetGameCode.clear();
  currentTableId = -1;
  tableId = -1;
  // -1 leaves neither an amount nor watch-only chosen.
  buyIn = -1;
  isAutoJoin = false;
  reportedPlayerId = 0;
  audioVolume = 0.3f;
  bgmVolume = 0.2f;
  playerTotalChip = 0;
  playerChip = 0;
  // This also ends a join that is waiting: Joining::Update() drops its deadline once the flag is
  // false.
  isRequestJoinPlayer = false;
  PingInterval = 200;
  PingYellow = 400;
  PingRed = 1000;
  joinFriend = false;
  itemName.clear();
  goToShop = false;
  goToLobbyGame.clear();
  goToSelectTable.clear();
  popupOpen.clear();
  gameNameUserOnGame.clear();
  listInfoGameID.clear();
  // Each done flag falls together with its map, so that none reports a finished download over
  // emptied texts.
  isDoneDownloadlistInfoGameID = false;
  listInfoGameEN.clear();
  isDoneDownloadlistInfoGameEN = false;
  aboutZarngame.clear();
  isDoneDownloadAbout = false;
  termOfService.clear();
  isDoneDownloadTermOfService = false;
  dictionaryLanguage.clear();
  dataTable.clear();
}

namespace {
// The initial values live in Reset() only; this applies them at start-up,
// after the definitions above in this file.
[[maybe_unused]] const bool kGlobalVariableInitialValues = (GlobalVariable::Reset(), true);
[[maybe_unused]] const bool kGlobalVariableReset =
    platform::ResetRegistry::Add("GlobalVariable", &GlobalVariable::Reset);
}  // namespace

}  // namespace foundation
