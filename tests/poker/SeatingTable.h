#pragma once
// The poker scene on the fake socket, opened and ready for the table state:
// helpers that write the server's seat messages.
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "poker/PokerTable.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKPlayer.h"
#include "poker/TPKUIManager.h"

namespace poker::test {

class SeatingTable : public PokerTable {
 protected:
  static constexpr int kRina = 16777217;  // above 2^24: only exact reading keeps it
  static constexpr int kTono = 5002;

  // A "playerN" record of the table state.
  static platform::Json Player(int seat, int userid, const std::string& name, int credit) {
    return {{"userid", userid}, {"seatid", seat}, {"isfold", 0},       {"isplay", 0},   {"isaction", 0},
            {"action", -1},     {"itemgift", 0},  {"isautoplay", false}, {"credit", credit}, {"bet", 0},
            {"raise", 0},       {"name", name},   {"avatar", 3},       {"oauthid", ""}};
  }
  // "sync_sender" for a nine-seat table, 1,000 to 100,000, with `players`.
  static platform::Json Sync(const std::vector<platform::Json>& players, int hand = 0) {
    platform::Json body = {
        {"version", "1.0.0"},
        {"dataTable",
         {{"timer", 15}, {"currentTimerRemaining", 0}, {"minbuy", "1000"}, {"maxbuy", "100000"}, {"sb", 50},
          {"bb", 100}, {"pot", 0}, {"bet", 0}, {"raise", 0}, {"mraise", 100}, {"maxraise", 0}, {"jackpot", "0"},
          {"maxplayer", 9}, {"dealer", -1}, {"playersb", -1}, {"playerbb", -1}, {"hand", hand}, {"turn", -1},
          {"nametable", "Meja 12"}, {"playersit", static_cast<int>(players.size())}, {"currentchip", "50000"}}}};
    for (const platform::Json& p : players) body["player" + std::to_string(p["seatid"].get<int>())] = p;
    return body;
  }
  // A "playerjoin_sender" entry.
  static platform::Json Entry(int seat, int userid, const std::string& name, int credit) {
    return {{"playerseat", seat}, {"name", name}, {"avatar", 2}, {"oauthid", ""}, {"playerid", userid}, {"credit", credit}};
  }
  static platform::Json Join(const std::vector<platform::Json>& entries) {
    return {{"playersit", static_cast<int>(entries.size())}, {"playerlist", entries}};
  }

  // The usual table: Rina on seat 2, Tono on seat 7; the local user watches.
  void DeliverTable() { Deliver("sync_sender", Sync({Player(2, kRina, "Rina", 123456789), Player(7, kTono, "Tono", 25000)})); }

  TPKGameManager& Game() { return *rt->FindComponent<TPKGameManager>(); }
  TPKUIManager& View() { return *rt->FindComponent<TPKUIManager>(); }
  bool SeatShown(int seat) {
    platform::ui::Node* panel = View().playerPanel[static_cast<size_t>(seat)];
    return panel && panel->ActiveSelf();
  }
  TPKPlayer& SeatView(int seat) { return *View().scriptPlayerPanel[static_cast<size_t>(seat)]; }
  bool BuyinShown() { return Shown("Buyin/buyinCanvas"); }
  const platform::FakeSocketIO::Emitted* Last(const std::string& event) { return Socket().LastEmit(event); }
};

}  // namespace poker::test
