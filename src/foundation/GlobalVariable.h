#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/data/Decimal.h"
#include "platform/data/JsonFwd.h"

namespace foundation {

// Application-wide state and the hand-over between scenes. Lives for the
// whole run; main thread only.
struct GlobalVariable {
  using TextMap = std::map<std::string, std::string>;

  static std::string gameCode;
  static std::string sceneName;
  static std::string targetGameCode;
  static int currentTableId;
  static int tableId;
  // > 0: sit down with that amount; -1: open the buy-in panel; -2: watch only.
  static platform::Decimal buyIn;
  static bool isAutoJoin;
  static int reportedPlayerId;
  static float audioVolume;
  static float bgmVolume;
  static float playerTotalChip;
  static platform::Decimal playerChip;
  static bool isRequestJoinPlayer;
  static float PingInterval;
  static float PingYellow;
  static float PingRed;
  static bool joinFriend;
  static std::string itemName;
  static bool goToShop;
  static std::string goToLobbyGame;
  static std::string goToSelectTable;
  static std::string popupOpen;
  static std::string gameNameUserOnGame;
  static TextMap listInfoGameID;
  static bool isDoneDownloadlistInfoGameID;
  static TextMap listInfoGameEN;
  static bool isDoneDownloadlistInfoGameEN;
  static TextMap aboutZarngame;
  static bool isDoneDownloadAbout;
  static TextMap termOfService;
  static bool isDoneDownloadTermOfService;
  static TextMap dictionaryLanguage;
  static std::vector<platform::Json> dataTable;

  // Restores every field to its value at app start.
  static void Reset();
};

}  // namespace foundation
