#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/data/Json.h"
#include "platform/data/JsonRecord.h"
#include "table_common/TableCommonFwd.h"
#include "table_common/TableLink.h"
#include "table_common/TableRequests.h"

namespace susun {

class DMSAudioManager;
class DMSGameManager;
class DMSPing;
class DMSUIManager;

// The Susun table's link to its game server, one per "DMS" scene: it
// connects to the Susun address of the server list, registers the one
// listener table of the 45 server events at once, sends "join_room" once when
// the connection first opens, and turns each message, read whole and checked
// first, into one call of the controller. It owns the error notices, the
// fatal events, the own exit's routing and the retry loop after a lost
// connection: a successful retry never resumes a scene, it loads "DMS" again.
class DMSNetworkManager : public table_common::TableLink {
 public:
  static constexpr const char* kObjectName = "DMSNetworkManager";
  static constexpr const char* kGameCode = "DMS";
  static constexpr float kNoticeSeconds = 5;

  // ---- Records sent, fields in the order they travel --------------------------

  struct DMSJoinRoomJSON {
    int32_t uid = 0;
    std::string username;
    int32_t roomid = 0;
    std::string userKey;
    std::string sessionId;
    std::string guid;
    std::string deviceId;
    std::string lang_code;  // "en" or "id"
    static auto JsonFields() {
      using R = DMSJoinRoomJSON;
      using platform::Field;
      return std::tuple{Field("uid", &R::uid),           Field("username", &R::username),   Field("roomid", &R::roomid),
                        Field("userKey", &R::userKey),   Field("sessionId", &R::sessionId), Field("guid", &R::guid),
                        Field("deviceId", &R::deviceId), Field("lang_code", &R::lang_code)};
    }
  };
  struct DMSPlayerJoinJSON {
    int32_t uid = 0;
    std::string username;
    int32_t seatid = -1;
    platform::Decimal chip;
    bool autoBuy = false;  // "auto"
    static auto JsonFields() {
      using R = DMSPlayerJoinJSON;
      using platform::Field;
      return std::tuple{Field("uid", &R::uid), Field("username", &R::username), Field("seatid", &R::seatid),
                        Field("chip", &R::chip), Field("auto", &R::autoBuy)};
    }
  };
  struct DMSPlayerActionJSON {
    int32_t side = 0;
    std::vector<int32_t> card;  // the pip pair
    bool isauto = false;
    static auto JsonFields() {
      using R = DMSPlayerActionJSON;
      using platform::Field;
      return std::tuple{Field("side", &R::side), Field("card", &R::card), Field("isauto", &R::isauto)};
    }
  };
  struct DMSPlayerPassJSON {
    bool isauto = false;
    static auto JsonFields() { return std::tuple{platform::Field("isauto", &DMSPlayerPassJSON::isauto)}; }
  };
  using DMSPlayerChatJSON = table_common::ChatRequest;
  using DMSPlayerEmoticonJSON = table_common::EmoticonRequest;
  // Receivers by user id.
  using DMSPlayerGiftJSON = table_common::GiftRequest;
  // The change-table request: the play-now table list as the lobby got it.
  struct DataTableJSON {
    std::vector<platform::Json> dataTable;
    static auto JsonFields() { return std::tuple{platform::Field("dataTable", &DataTableJSON::dataTable)}; }
  };

  // ---- Records received ----------------------------------------------------------
  // Ids are exact integers and every amount is an exact decimal.

  // "join_room": the room.
  struct DMSFromServerUserConnectRoomJSON {
    int32_t gameId = 0;
    int32_t roomid = 0;
    int64_t roundId = 0;
    std::string roomname;
    std::string category;
    platform::Decimal stake;
    platform::Decimal stakePass;
    platform::Decimal minBuy;  // decimal text
    platform::Decimal maxBuy;  // decimal text
    int32_t timer = 0;         // the turn time in seconds; 7 is the fast table
    int32_t currentState = 0;
    int32_t currentTurnSeatid = -1;
    int32_t turnDuration = 0;          // seconds
    float currentTimerRemaining = 0;   // seconds; negative: the whole turn
    platform::Decimal currentBetPool;  // the prize pool
    int32_t firstTurnSeatid = -1;
    static auto JsonFields() {
      using R = DMSFromServerUserConnectRoomJSON;
      using platform::Field;
      return std::tuple{Field("gameId", &R::gameId),
                        Field("roomid", &R::roomid),
                        Field("roundId", &R::roundId),
                        Field("roomname", &R::roomname),
                        Field("category", &R::category),
                        Field("stake", &R::stake),
                        Field("stakePass", &R::stakePass),
                        Field("minBuy", &R::minBuy),
                        Field("maxBuy", &R::maxBuy),
                        Field("timer", &R::timer),
                        Field("currentState", &R::currentState),
                        Field("currentTurnSeatid", &R::currentTurnSeatid),
                        Field("turnDuration", &R::turnDuration),
                        Field("currentTimerRemaining", &R::currentTimerRemaining),
                        Field("currentBetPool", &R::currentBetPool),
                        Field("firstTurnSeatid", &R::firstTurnSeatid)};
    }
  };
  struct DMSFromServerPlayerJoinJSON {
    int32_t uid = 0;
    std::string username;
    int32_t avatar = 0;
    std::string oauthid;
    int32_t seatid = -1;
    platform::Decimal chip;  // decimal text
    static auto JsonFields() {
      using R = DMSFromServerPlayerJoinJSON;
      using platform::Field;
      return std::tuple{Field("uid", &R::uid),         Field("username", &R::username), Field("avatar", &R::avatar),
                        Field("oauthid", &R::oauthid), Field("seatid", &R::seatid),     Field("chip", &R::chip)};
    }
  };
  struct DMSFromServerUserReconnectJSON {
    int32_t seatid = -1;
    std::vector<int32_t> cardsIndex;  // deck indexes
    bool isAuto = false;
    static auto JsonFields() {
      using R = DMSFromServerUserReconnectJSON;
      using platform::Field;
      return std::tuple{Field("seatid", &R::seatid), Field("cardsIndex", &R::cardsIndex), Field("isAuto", &R::isAuto)};
    }
  };
  struct DMSFromServerPlayerTurnJSON {
    int32_t currentTurnSeatID = -1;
    int32_t side = 0;           // -2 pass, -1 turn start, 0 first tile, 1 left, 2 right
    std::vector<int32_t> card;  // the pip pair of a played tile
    int32_t index = 0;          // the tile's place in the laying order
    int32_t nextTurnSeatID = -1;
    bool randomDomino = false;
    int32_t payToSeatid = -1;
    static auto JsonFields() {
      using R = DMSFromServerPlayerTurnJSON;
      using platform::Field;
      return std::tuple{Field("currentTurnSeatID", &R::currentTurnSeatID),
                        Field("side", &R::side),
                        Field("card", &R::card),
                        Field("index", &R::index),
                        Field("nextTurnSeatID", &R::nextTurnSeatID),
                        Field("randomDomino", &R::randomDomino),
                        Field("payToSeatid", &R::payToSeatid)};
    }
  };
  struct FromServerPlayerWinJSON {
    int32_t seatid = -1;
    platform::Decimal betwin;
    platform::Decimal fee;
    platform::Decimal currentChip;
    static auto JsonFields() {
      using R = FromServerPlayerWinJSON;
      using platform::Field;
      return std::tuple{Field("seatid", &R::seatid), Field("betwin", &R::betwin), Field("fee", &R::fee),
                        Field("currentChip", &R::currentChip)};
    }
  };
  struct DMSFromServerPlayerCardJSON {
    int32_t seatid = -1;
    std::vector<int32_t> cards;  // deck indexes
    static auto JsonFields() {
      using R = DMSFromServerPlayerCardJSON;
      return std::tuple{platform::Field("seatid", &R::seatid), platform::Field("cards", &R::cards)};
    }
  };
  struct DMSFromServerPlayerStandJSON {
    int32_t uid = 0;
    int32_t seatid = -1;
    static auto JsonFields() {
      using R = DMSFromServerPlayerStandJSON;
      return std::tuple{platform::Field("uid", &R::uid), platform::Field("seatid", &R::seatid)};
    }
  };
  struct DMSFromServerGameResultJSON {
    std::vector<int32_t> seatids;
    std::vector<int32_t> handTotals;
    std::vector<int32_t> passCounts;
    int32_t winType = 0;  // 1 to 5: each loser pays the stake that many times
    std::vector<platform::Decimal> profits;
    int32_t winnerUid = 0;
    int32_t winnerSeatid = -1;
    static auto JsonFields() {
      using R = DMSFromServerGameResultJSON;
      using platform::Field;
      return std::tuple{Field("seatids", &R::seatids),          Field("handTotals", &R::handTotals),
                        Field("passCounts", &R::passCounts),    Field("winType", &R::winType),
                        Field("profits", &R::profits),          Field("winnerUid", &R::winnerUid),
                        Field("winnerSeatid", &R::winnerSeatid)};
    }
  };
  struct DMSFromServerNewroundJSON {
    int64_t roundId = 0;
    platform::Decimal totalbet;
    int32_t firstTurnSeatid = -1;
    std::vector<int32_t> seatids;
    static auto JsonFields() {
      using R = DMSFromServerNewroundJSON;
      using platform::Field;
      return std::tuple{Field("roundId", &R::roundId), Field("totalbet", &R::totalbet),
                        Field("firstTurnSeatid", &R::firstTurnSeatid), Field("seatids", &R::seatids)};
    }
  };
  struct DMSFromServerPlayerChatJSON {
    int32_t uid = 0;
    std::string msg;
    static auto JsonFields() {
      using R = DMSFromServerPlayerChatJSON;
      return std::tuple{platform::Field("uid", &R::uid), platform::Field("msg", &R::msg)};
    }
  };
  struct DMSFromServerPlayerEmoticonJSON {
    int32_t uid = 0;
    int32_t emotId = 0;
    static auto JsonFields() {
      using R = DMSFromServerPlayerEmoticonJSON;
      return std::tuple{platform::Field("uid", &R::uid), platform::Field("emotId", &R::emotId)};
    }
  };
  struct DMSFromServerPlayerGiftJSON {
    int32_t sender = 0;
    int32_t giftId = 0;
    std::vector<int32_t> receiver;  // user ids
    platform::Decimal price;
    int32_t category = 0;
    platform::Decimal currentChip;  // decimal text: the sender's balance
    bool hasCurrentChip = false;
    static auto JsonFields() {
      using R = DMSFromServerPlayerGiftJSON;
      using platform::Field;
      return std::tuple{Field("sender", &R::sender), Field("giftId", &R::giftId), Field("receiver", &R::receiver),
                        Field("price", &R::price), Field("category", &R::category)};
    }
  };

  // ---- The component -------------------------------------------------------------

  struct Collaborators {
    DMSUIManager* uiManager_ = nullptr;
    DMSGameManager* gameManager_ = nullptr;
    DMSAudioManager* audioManager_ = nullptr;
    DMSPing* dMSPing_ = nullptr;
    foundation::LoadingManager* loadingManager = nullptr;
    table_common::Levelup* levelup_ = nullptr;
    foundation::PopupConflict* popupConflict_ = nullptr;
    foundation::PopupRedirect* popupRedirect_ = nullptr;
  };

  explicit DMSNetworkManager(Collaborators collaborators);
  ~DMSNetworkManager() override;

  // "join_room" has gone out on this scene.
  bool profileRequested = false;
  // Set only by the scene: every opening then marks the exit for the sub-lobby.
  bool gameDisconnect = false;
  int32_t roomId = 0;

  // The events of the listener table, in registration order.
  static std::vector<std::string> ListenedEvents();

  void ConnectSocket();
  // "client_disconnect", the listeners off, the connection closed; the ping
  // monitor hears that the socket is gone.
  void DisconnectSocket();
  void DeleteReference();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using Listener = table_common::ListenerRow<DMSNetworkManager>;
  static const std::vector<Listener>& Table();
  enum class Fatal;

  void EnterProfile();
  void ChangeTableScene(const std::string& scene) override;
  void OnSocketOpen();
  void OnSocketTimeout();
  void OnSocketError();
  void OnSocketConnectError();

  // An error reply: true when the body carried "code" (its notice then shown,
  // or a code that does not read logged). `fallback` replaces the code in the
  // text the dictionary lacks.
  bool Notice(const foundation::SocketIOEvent& e, const std::string& fallback = {});
  void Conflict(const std::string& text, bool signOut);
  void FatalEvent(const foundation::SocketIOEvent& e, Fatal kind);
  void ShowNotice(float seconds, const std::string& text);

  // The listener table's handlers.
  void OnUserChip(const foundation::SocketIOEvent& e);
  void OnJoinRoom(const foundation::SocketIOEvent& e);
  void OnClientJoin(const foundation::SocketIOEvent& e);
  void OnPlayerJoin(const foundation::SocketIOEvent& e);
  void OnPlayerReconnect(const foundation::SocketIOEvent& e);
  void OnAuthFail(const foundation::SocketIOEvent& e);
  void OnLoginTimeout(const foundation::SocketIOEvent& e);
  void OnAccountBanned(const foundation::SocketIOEvent& e);
  void OnRoomError(const foundation::SocketIOEvent& e);
  void OnNotValid(const foundation::SocketIOEvent& e);
  void OnKickPlayer(const foundation::SocketIOEvent& e);
  void OnClearRoom(const foundation::SocketIOEvent& e);
  void OnAccountConflict(const foundation::SocketIOEvent& e);
  void OnPlayNow(const foundation::SocketIOEvent& e);
  void OnRoomFull(const foundation::SocketIOEvent& e);
  void OnGameStateNone(const foundation::SocketIOEvent& e);
  void OnGameStateDrawCard(const foundation::SocketIOEvent& e);
  void OnPlayerTurn(const foundation::SocketIOEvent& e);
  void OnGameStateShowCard(const foundation::SocketIOEvent& e);
  void OnGamestateDiscard(const foundation::SocketIOEvent& e);
  void OnNewround(const foundation::SocketIOEvent& e);
  void OnPlayerCard(const foundation::SocketIOEvent& e);
  void OnPlayerStatus(const foundation::SocketIOEvent& e);
  void OnPlayerWin(const foundation::SocketIOEvent& e);
  void OnGameResult(const foundation::SocketIOEvent& e);
  void OnStartTimer(const foundation::SocketIOEvent& e);
  void OnAutoplay(const foundation::SocketIOEvent& e);
  void OnPlayerGift(const foundation::SocketIOEvent& e);
  void OnPlayerEmoticon(const foundation::SocketIOEvent& e);
  void OnPlayerChat(const foundation::SocketIOEvent& e);
  void OnSpamChat(const foundation::SocketIOEvent& e);
  void OnBlockSpam(const foundation::SocketIOEvent& e);
  void OnPing(const foundation::SocketIOEvent& e);
  void OnLevelup(const foundation::SocketIOEvent& e);
  void OnPlayerStand(const foundation::SocketIOEvent& e);
  void OnPlayerStandPending(const foundation::SocketIOEvent& e);
  void OnCancelPlayerStand(const foundation::SocketIOEvent& e);
  void OnExitRoom(const foundation::SocketIOEvent& e);
  void OnPlayerExit(const foundation::SocketIOEvent& e);
  void OnExitRoomPending(const foundation::SocketIOEvent& e);
  void OnCancelPlayerExit(const foundation::SocketIOEvent& e);
  void OnRoomUnavailable(const foundation::SocketIOEvent& e);
  void OnGetAvatar(const foundation::SocketIOEvent& e);

  Collaborators with_;
};

}  // namespace susun
