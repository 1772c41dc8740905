// Where the replay viewer draws each seat: at every moment of a round, on a
// full table and on a four-seat one, a seat's tiles, chip label, name and
// open hand lie apart from each other and from every other seat's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domino_qiuqiu/SeatParts.h"
#include "domino_qiuqiu/replay/ReplayLogs.h"
#include "domino_qiuqiu/replay/ReplayViewer.h"

namespace qiuqiu::test {
namespace {

class ReplayLayoutTest : public ReplayViewer {
 protected:
  void Play(const json& reply) {
    Open();
    sockets.back()->Deliver("get_log", reply);
    Frames();
  }
  std::vector<SeatPart> PartsOf(int seat) {
    const DMQPlayerTemplate* p = Seat(seat);
    return p ? qiuqiu::test::PartsOf(*p, rt->Find("DMQCanvas/openHand_" + std::to_string(seat)))
             : std::vector<SeatPart>{};
  }
};

TEST_F(ReplayLayoutTest, EverySeatsTilesChipsNameAndOpenHandLieApartThroughTheRound) {
  const struct {
    int maxPlayer;
    int players;
  } tables[] = {{7, 7}, {4, 4}};
  for (const auto& t : tables) {
    SCOPED_TRACE(std::to_string(t.maxPlayer) + " seats");
    json players = json::array();
    json end = json::array();
    for (int seat = 0; seat < t.players; ++seat) {
      players.push_back(StartPlayer(20 + seat, "Pemain" + std::to_string(seat), 5000, seat,
                                    {4 * seat, 4 * seat + 1, 4 * seat + 2, 4 * seat + 3}));
      end.push_back(EndPlayer(seat, seat == 0 ? 1 : 0, seat == 0 ? 400 : 0, seat == 0 ? 20 : 0, 4900));
    }
    json acts = json::array();
    for (int deal = 0; deal < 2; ++deal) {
      for (int i = 0; i < t.players; ++i) acts.push_back(Act(kDeal));
      for (int seat = 0; seat < t.players; ++seat) acts.push_back(Act(kCheck, seat, 4900));
    }
    Play(Reply(Start(players, 10, t.maxPlayer), acts, end));
    std::vector<std::string> found;
    for (int frame = 0; frame < 60 * 40; frame += 15) {
      Frames(15);
      // At rest: a turn runs once the deal has landed; the open hands lie
      // where they grow.
      bool open = false;
      for (int seat = 0; seat < t.players; ++seat) open = open || OpenTiles(seat) > 0;
      if (RingSeat() < 0 && !open) continue;
      std::vector<SeatPart> parts;
      for (int seat = 0; seat < t.players; ++seat)
        for (const SeatPart& p : PartsOf(seat)) parts.push_back(p);
      AddOverlaps(parts, found);
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
  }
}

}  // namespace
}  // namespace qiuqiu::test
