#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRecord.h"
#include "table_common/GameConnection.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableRequests.h"

namespace poker {

class TPKAudioManager;
class TPKAutoPlay;
class TPKCardValue;
class TPKEmotGifController;
class TPKGameManager;
class TPKJackpotController;
class TPKPing;
class TPKUIManager;

// The poker scene's network component: for the life of one scene instance it
// owns the one socket to the poker server. It connects when the scene starts,
// registers the listener table, opens the conversation ("room_sync" through
// the game manager), runs the pinger, turns every loss of the connection into
// the retry popup, and closes the connection when the scene is left. A
// successful retry never resumes a scene: it loads "TPK" again.
//
// Money inside the records is an exact decimal, never a 32-bit float; user
// ids are exact 32-bit integers (the user record's type).
class TPKNetworkManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKNetworkManager";
  // The connection watch's wait between two retry attempts.
  static constexpr double kRetrySeconds = 10;
  static constexpr double kConnectTimeoutSeconds = 40;

  // ---- Requests ---------------------------------------------------------

  // "room_sync": the session keys are spelt in lower case here only.
  struct DataSyncJSON {
    std::string sessionid;
    std::string userkey;
    int32_t tableid = 0;
    int32_t userid = 0;
    std::string guid;
    std::string deviceId;
    std::string deviceName;
    std::string langCode;
    static auto JsonFields() {
      using R = DataSyncJSON;
      using platform::Field;
      return std::tuple{Field("sessionid", &R::sessionid), Field("userkey", &R::userkey),
                        Field("tableid", &R::tableid),     Field("userid", &R::userid),
                        Field("guid", &R::guid),           Field("deviceId", &R::deviceId),
                        Field("deviceName", &R::deviceName), Field("langCode", &R::langCode)};
    }
  };

  // "user_chip" (uid 0) and "user_autoplay" (uid the own id).
  struct DataStartJSON {
    std::string sessionId;
    std::string userKey;
    int32_t uid = 0;
    int32_t tableId = 0;
    static auto JsonFields() {
      using R = DataStartJSON;
      using platform::Field;
      return std::tuple{Field("sessionId", &R::sessionId), Field("userKey", &R::userKey), Field("uid", &R::uid),
                        Field("tableId", &R::tableId)};
    }
  };

  // "playerjoin_listener": both amounts go as decimal text.
  struct JoinGameJSON {
    int32_t seat = -1;
    platform::Decimal autoBuyin;
    platform::Decimal buyin;
    static auto JsonFields() {
      using R = JoinGameJSON;
      using platform::Field;
      return std::tuple{Field("seat", &R::seat), Field("autoBuyin", &R::autoBuyin), Field("buyin", &R::buyin)};
    }
  };

  // "player_stand" and "exit_game": the local seat, -1 while watching.
  struct LeaveGameJSON {
    int32_t sit = -1;
    static auto JsonFields() { return std::tuple{platform::Field("sit", &LeaveGameJSON::sit)}; }
  };

  // "turnaction_listener". The amounts travel as JSON numbers; a double keeps
  // every whole chip amount exact where a 32-bit float would not.
  struct BetActionJSON {
    std::string action;      // "CHECK", "CALL", "FOLD" or "BET"
    std::string typeAction;  // with "BET": "BET", "RAISE" or "ALLIN"; else ""
    double betAmount = 0;
    double amount = 0;
    static auto JsonFields() {
      using R = BetActionJSON;
      using platform::Field;
      return std::tuple{Field("action", &R::action), Field("typeAction", &R::typeAction),
                        Field("betAmount", &R::betAmount), Field("amount", &R::amount)};
    }
  };

  using DataChatJSON = table_common::ChatRequest;
  using DataEmotJSON = table_common::EmoticonRequest;
  // "player_gift": `receiver` holds, by seat, the receiving user id or -1.
  using DataGiftJSON = table_common::GiftRequest;
  // "request_profile" from a seat.
  using OpenProfile = table_common::ProfileRequest;

  // ---- Replies ----------------------------------------------------------

  // "sync_sender" dataTable.
  struct FromServerDataTableSyncJSON {
    float timer = 0;
    float currentTimerRemaining = 0;
    platform::Decimal minbuy;
    platform::Decimal maxbuy;
    platform::Decimal sb;
    platform::Decimal bb;
    platform::Decimal pot;
    platform::Decimal bet;
    platform::Decimal raise;
    platform::Decimal mraise;
    platform::Decimal maxraise;
    platform::Decimal jackpot;
    int32_t maxplayer = 0;
    int32_t dealer = 0;
    int32_t playersb = 0;
    int32_t playerbb = 0;
    int32_t hand = 0;
    int32_t turn = 0;
    std::string nametable;
    int32_t playersit = 0;
    platform::Decimal currentchip;
    static auto JsonFields() {
      using R = FromServerDataTableSyncJSON;
      using platform::Field;
      return std::tuple{Field("timer", &R::timer),         Field("currentTimerRemaining", &R::currentTimerRemaining),
                        Field("minbuy", &R::minbuy),       Field("maxbuy", &R::maxbuy),
                        Field("sb", &R::sb),               Field("bb", &R::bb),
                        Field("pot", &R::pot),             Field("bet", &R::bet),
                        Field("raise", &R::raise),         Field("mraise", &R::mraise),
                        Field("maxraise", &R::maxraise),   Field("jackpot", &R::jackpot),
                        Field("maxplayer", &R::maxplayer), Field("dealer", &R::dealer),
                        Field("playersb", &R::playersb),   Field("playerbb", &R::playerbb),
                        Field("hand", &R::hand),           Field("turn", &R::turn),
                        Field("nametable", &R::nametable), Field("playersit", &R::playersit),
                        Field("currentchip", &R::currentchip)};
    }
  };

  // "roundstart_sender" dataTable of phase 1. Round ids may outgrow 32 bits.
  struct FromServerStartGameSyncJSON {
    int32_t hand = 0;
    int32_t actplayer = 0;
    int64_t roundid = 0;
    static auto JsonFields() {
      using R = FromServerStartGameSyncJSON;
      using platform::Field;
      return std::tuple{Field("hand", &R::hand), Field("actplayer", &R::actplayer), Field("roundid", &R::roundid)};
    }
  };

  // "roundstart_sender" phase 2, one per "playerN".
  struct FromServerPlayerBetSyncJSON {
    int32_t userid = 0;
    int32_t seatid = 0;
    platform::Decimal credit;
    int32_t isplay = 0;
    int32_t isfold = 0;
    int32_t isaction = 0;
    platform::Decimal raise;
    int32_t action = 0;
    static auto JsonFields() {
      using R = FromServerPlayerBetSyncJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("seatid", &R::seatid),     Field("credit", &R::credit),
                        Field("isplay", &R::isplay), Field("isfold", &R::isfold),     Field("isaction", &R::isaction),
                        Field("raise", &R::raise),   Field("action", &R::action)};
    }
  };

  // "turnaction_sender" dataTable of phases 4, 6, 8, 10 and 11.
  struct FromServerGameStateSyncJSON {
    int32_t hand = 0;
    int32_t turn = 0;
    platform::Decimal bet;
    platform::Decimal pot;
    platform::Decimal raise;
    platform::Decimal mraise;
    platform::Decimal maxraise;
    int32_t actplayer = 0;
    static auto JsonFields() {
      using R = FromServerGameStateSyncJSON;
      using platform::Field;
      return std::tuple{Field("hand", &R::hand),         Field("turn", &R::turn),         Field("bet", &R::bet),
                        Field("pot", &R::pot),           Field("raise", &R::raise),       Field("mraise", &R::mraise),
                        Field("maxraise", &R::maxraise), Field("actplayer", &R::actplayer)};
    }
  };

  // "turnaction_sender" phase 12 (showdown), one per "playerN".
  struct FromServerPlayerCardWinJSON {
    int32_t userid = 0;
    int32_t seatid = 0;
    std::vector<int32_t> card;
    std::vector<int32_t> hand;
    std::string typecard;
    platform::Decimal win;
    static auto JsonFields() {
      using R = FromServerPlayerCardWinJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("seatid", &R::seatid),     Field("card", &R::card),
                        Field("hand", &R::hand),     Field("typecard", &R::typecard), Field("win", &R::win)};
    }
  };

  // "turnaction_sender" phase 13 (payout), one per "playerN".
  struct FromServerPlayerWinChipJSON {
    int32_t userid = 0;
    int32_t seatid = 0;
    std::string typewin;
    platform::Decimal win;
    static auto JsonFields() {
      using R = FromServerPlayerWinChipJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("seatid", &R::seatid), Field("typewin", &R::typewin),
                        Field("win", &R::win)};
    }
  };

  // One pot of phase 13's dataTable.winbetarray, the main pot first.
  struct PlayerBetWin {
    std::vector<int32_t> uids;
    platform::Decimal totalBet;
    platform::Decimal totalFee;
    static auto JsonFields() {
      using R = PlayerBetWin;
      using platform::Field;
      return std::tuple{Field("uids", &R::uids), Field("totalBet", &R::totalBet), Field("totalFee", &R::totalFee)};
    }
  };

  // "turnaction_sender" phase 14, one per "playerN".
  struct FromServerFinalPlayerJSON {
    int32_t userid = 0;
    int32_t seatid = 0;
    platform::Decimal credit;
    static auto JsonFields() {
      using R = FromServerFinalPlayerJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("seatid", &R::seatid), Field("credit", &R::credit)};
    }
  };

  // "OnCardTable" dataTable.
  struct FromServerTableCardJSON {
    int32_t hand = 0;
    std::vector<int32_t> cardtable;
    static auto JsonFields() {
      using R = FromServerTableCardJSON;
      using platform::Field;
      return std::tuple{Field("hand", &R::hand), Field("cardtable", &R::cardtable)};
    }
  };

  // "OnChipTable" dataTable.
  struct FromServerTableChipJSON {
    int32_t hand = 0;
    platform::Decimal pot;
    std::vector<platform::Decimal> spreadPot;
    static auto JsonFields() {
      using R = FromServerTableChipJSON;
      using platform::Field;
      return std::tuple{Field("hand", &R::hand), Field("pot", &R::pot), Field("spreadPot", &R::spreadPot)};
    }
  };

  // "player_card" player.
  struct FromServerPlayerCardSyncJSON {
    int32_t userid = 0;
    std::vector<int32_t> card;
    static auto JsonFields() {
      using R = FromServerPlayerCardSyncJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("card", &R::card)};
    }
  };

  // "player_action_sender" playerdata.
  struct FromServerPlayerActionJSON {
    int32_t userid = 0;
    int32_t seatid = 0;
    int32_t action = 0;
    platform::Decimal raise;
    platform::Decimal credit;
    static auto JsonFields() {
      using R = FromServerPlayerActionJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("seatid", &R::seatid), Field("action", &R::action),
                        Field("raise", &R::raise), Field("credit", &R::credit)};
    }
  };

  // "player_chat", the whole payload.
  struct FromServerPlayerChatJSON {
    int32_t userid = 0;
    std::string msg;
    int32_t tableid = 0;
    static auto JsonFields() {
      using R = FromServerPlayerChatJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("msg", &R::msg), Field("tableid", &R::tableid)};
    }
  };

  // "player_emoticon", the whole payload.
  struct FromServerEmotikonJSON {
    int32_t userid = 0;
    std::string emotId;
    static auto JsonFields() {
      using R = FromServerEmotikonJSON;
      using platform::Field;
      return std::tuple{Field("userid", &R::userid), Field("emotId", &R::emotId)};
    }
  };

  // "player_send_gift", the whole payload; `receive` holds seats.
  struct FromServerGiftJSON {
    int32_t sender = 0;
    std::string giftId;
    int32_t ctgr_id = 0;
    std::vector<int32_t> receive;
    platform::Decimal currentchip;
    static auto JsonFields() {
      using R = FromServerGiftJSON;
      using platform::Field;
      return std::tuple{Field("sender", &R::sender),   Field("giftId", &R::giftId),
                        Field("ctgr_id", &R::ctgr_id), Field("receive", &R::receive),
                        Field("currentchip", &R::currentchip)};
    }
  };

  // "win_jackpot", one per "playerN".
  struct FromServerWinJackpotJSON {
    int32_t uid = 0;
    int32_t seatid = 0;
    platform::Decimal winjackpot;
    platform::Decimal credit;
    static auto JsonFields() {
      using R = FromServerWinJackpotJSON;
      using platform::Field;
      return std::tuple{Field("uid", &R::uid), Field("seatid", &R::seatid), Field("winjackpot", &R::winjackpot),
                        Field("credit", &R::credit)};
    }
  };

  // ---- The component ----------------------------------------------------

  // What the scene hands over; any of them may be absent (a test table).
  struct Collaborators {
    foundation::LoadingManager* loading = nullptr;
    foundation::PopupConflict* popupConflict = nullptr;
    TPKGameManager* gameManager = nullptr;
    TPKUIManager* uiManager = nullptr;
    TPKJackpotController* jackpot = nullptr;
    TPKAutoPlay* autoPlay = nullptr;
    table_common::Levelup* levelUp = nullptr;
    TPKCardValue* cardValue = nullptr;
    TPKPing* ping = nullptr;
    foundation::AvatarLoad* avatarLoad = nullptr;
    foundation::PopupRedirect* popupRedirect = nullptr;
    table_common::ChatReceive* chatReceive = nullptr;
    TPKEmotGifController* emotGif = nullptr;
    TPKAudioManager* audio = nullptr;
    // The scene's top canvases, destroyed before a scene change.
    std::vector<platform::ui::Node*> parentCanvas;
    // Stops the table's background music when the connection is lost.
    std::function<void()> stopMusic;
  };

  explicit TPKNetworkManager(Collaborators collaborators);
  ~TPKNetworkManager() override;

  // The connection to the poker server; a new one on every retry attempt.
  std::shared_ptr<platform::SocketIO> socket;
  bool TestConnection = false;
  int32_t getTableId = 0;
  int32_t activePlayer = 0;
  std::string session_id;
  std::string user_key;
  bool isToDeler = false;
  bool isReturnReconnect = true;
  bool isPlayerKicked = false;
  bool isAppQuit = false;
  bool isAutoplay = false;
  bool isLoadScene = false;
  std::vector<int32_t> listCardTable;
  std::string getGuid;
  std::string getDeviceId;
  std::string getDeviceName;
  // Reachable for the table's parts that send the few requests of their own.
  TPKAutoPlay* _autoPlay = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Sends `record` as the body of `event` with one log line, its secrets
  // masked; false, logged, without a connection.
  template <class Record>
  bool SendRecord(const std::string& event, const Record& record) {
    return SendBody(event, platform::JsonRecord::ToJson(record));
  }
  bool SendBody(const std::string& event, const platform::OrderedJson& body);
  // An event without a body.
  bool Send(const std::string& event) { return connection_.Send(event); }

  // A new socket to the poker server with every listener registered.
  void SocketConnect();
  // "get_disconnect", the listeners off, the connection closed.
  void SocketClose();
  // Timed step: leaves for the scene `target` after `t` seconds, once per
  // scene instance.
  platform::Step ChangeScene(std::string target, float t);
  // The conflict popup's leave action.
  void OnClickQuit(bool logout);
  // The retry popup's action: the connection watch tries again.
  void OnRetryConnect() { TryReconnect(); }
  void TryReconnect();
  // The error check of received messages: true when `code` is an error
  // (notice shown); GetErrorCode also ends a join attempt.
  bool GetErrorCode(const platform::Json& message);
  bool GetWarningCode(const platform::Json& message);
  void ClearReference();
  void DeleteReference();

  // Connection notifications.
  void OnSocketOpen();
  void OnSocketClose();
  void OnSocketTimeout();
  void OnSocketConnectError(const std::string& error);

  // The events the listener table registers, in registration order.
  static std::vector<std::string> ListenedEvents();

  // The handlers of the listener table (event in the comment).
  void OnPing(const foundation::SocketIOEvent& e);              // "ping"
  void OnGetAuthFail(const foundation::SocketIOEvent& e);       // "get_auth_fail"
  void OnGetProblem(const foundation::SocketIOEvent& e);        // "get_problem_server"
  void OnGetUserChip(const foundation::SocketIOEvent& e);       // "get_user_chip"
  void OnSyncUser(const foundation::SocketIOEvent& e);          // "sync_sender"
  void OnJoinedGame(const foundation::SocketIOEvent& e);        // "playerjoin_sender"
  void OnGetTableFull(const foundation::SocketIOEvent& e);      // "get_table_full"
  void OnGetNotValid(const foundation::SocketIOEvent& e);       // "get_not_valid"
  void OnPlayerAutoBuyIn(const foundation::SocketIOEvent& e);   // "player_autobuyin"
  void OnRoomUnavailable(const foundation::SocketIOEvent& e);   // "room_unavailable"
  void OnRoundStart(const foundation::SocketIOEvent& e);        // "roundstart_sender"
  void OnTurnAction(const foundation::SocketIOEvent& e);        // "turnaction_sender"
  void OnPrepareGame(const foundation::SocketIOEvent& e);       // "prepare_game"
  void OnPlayerAction(const foundation::SocketIOEvent& e);      // "player_action_sender"
  void OnCardTable(const foundation::SocketIOEvent& e);         // "OnCardTable"
  void OnChipTable(const foundation::SocketIOEvent& e);         // "OnChipTable"
  void OnPlayerCard(const foundation::SocketIOEvent& e);        // "player_card"
  void OnPlayerStand(const foundation::SocketIOEvent& e);       // "player_stand"
  void OnCancelPlayerStand(const foundation::SocketIOEvent& e); // "cancel_player_stand"
  void OnExitRoom(const foundation::SocketIOEvent& e);          // "exit_room"
  void OnCancelExitRoom(const foundation::SocketIOEvent& e);    // "cancel_exit_room"
  void OnPlayerChat(const foundation::SocketIOEvent& e);        // "player_chat"
  void OnSpamChat(const foundation::SocketIOEvent& e);          // "spam_chat"
  void OnBlockSpam(const foundation::SocketIOEvent& e);         // "block_spam"
  void OnWinJackpot(const foundation::SocketIOEvent& e);        // "win_jackpot"
  void OnAutoplay(const foundation::SocketIOEvent& e);          // "set_autoplay"
  void OnLevelUp(const foundation::SocketIOEvent& e);           // "level_up"
  void OnPlayerBanned(const foundation::SocketIOEvent& e);      // "player_banned"
  void PopupFail(const foundation::SocketIOEvent& e);           // "kick_player_fail"
  void OnPlayerEmoticon(const foundation::SocketIOEvent& e);    // "player_emoticon"
  void OnPlayerGift(const foundation::SocketIOEvent& e);        // "player_send_gift"
  void OnGetUserConflict(const foundation::SocketIOEvent& e);   // "got_user_conflict"
  void OnGetPlayNow(const foundation::SocketIOEvent& e);        // "get_play_now_ok"
  void OnGetAvatar(const foundation::SocketIOEvent& e);         // "get_list_avatar"

  const Collaborators& With() const { return with_; }

 private:
  using Listener = table_common::ListenerRow<TPKNetworkManager>;
  static const std::vector<Listener>& Table();
  void ConnectionLost(std::string_view line, bool stopMusic);
  void Leave(const std::string& target);
  // The game manager while hand messages apply: synchronised, table present.
  TPKGameManager* HandTable() const;
  // The forced leaves: pings stopped, later losses show no retry popup.
  void StopPings();
  void Conflict(const std::string& text, bool signOut);
  void SignedOutLeave(const foundation::SocketIOEvent& e, bool numberOnly);
  void LeaveForFriendTable();

  Collaborators with_;
  table_common::GameConnection connection_{*this, socket, "TPK", table_common::GameConnection::Lines::ByHandler};
};

}  // namespace poker
