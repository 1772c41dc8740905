// Where the replay viewer draws each seat: at every moment of a round, on a
// full table and on a four-seat one, a seat's tiles, chip label, name and
// open hand lie apart from each other and from every other seat's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/replay/ReplayLogs.h"
#include "domino_qiuqiu/replay/ReplayViewer.h"

namespace qiuqiu::test {
namespace {

namespace ui = platform::ui;

class ReplayLayoutTest : public ReplayViewer {
 protected:
  void Play(const json& reply) {
    Open();
    sockets.back()->Deliver("get_log", reply);
    Frames();
  }
  struct Part {
    int seat;
    std::string what;
    const ui::Node* node;
  };
  // What a seat shows now.
  std::vector<Part> PartsOf(int seat) {
    std::vector<Part> parts;
    DMQPlayerTemplate* p = Seat(seat);
    if (!p) return parts;
    auto add = [&](const std::string& what, const ui::Node* n) {
      if (n && n->ActiveInHierarchy() && n->rect.size.x > 0 && n->rect.size.y > 0) parts.push_back({seat, what, n});
    };
    add("avatar", &p->profileFrame_->GetNode());
    add("name", &p->playerNameTxt_->GetNode());
    add("chips", p->playerChipObj_);
    add("hand value", p->cardValue_);
    add("left Q mark", p->hand_->leftValueQ_);
    add("right Q mark", p->hand_->rightValueQ_);
    add("gift button", p->giftBtn_);
    for (size_t i = 0; i < p->hand_->facedownCards_.size(); ++i)
      add("face-down tile " + std::to_string(i), &p->hand_->facedownCards_[i]->GetNode());
    if (ui::Node* open = rt->Find("DMQCanvas/openHand_" + std::to_string(seat)))
      for (size_t i = 0; i < open->ChildCount(); ++i) add("open tile " + std::to_string(i), open->Child(i));
    return parts;
  }
  static bool Apart(const ui::Rect& a, const ui::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  }
  // Tiles of one hand may touch each other, the Q marks their value panel
  // and the gift button the edge of its avatar; everything else lies apart.
  static bool MayMeet(const Part& a, const Part& b) {
    auto has = [](const Part& p, const char* w) { return p.what.find(w) != std::string::npos; };
    if (a.seat != b.seat) return false;
    return (has(a, "tile") && has(b, "tile")) || (has(a, "Q mark") && (has(b, "hand value") || has(b, "Q mark"))) ||
           (has(b, "Q mark") && has(a, "hand value")) || (has(a, "avatar") && has(b, "gift")) ||
           (has(b, "avatar") && has(a, "gift"));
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
      std::vector<Part> parts;
      for (int seat = 0; seat < t.players; ++seat)
        for (const Part& p : PartsOf(seat)) parts.push_back(p);
      for (size_t i = 0; i < parts.size(); ++i) {
        const ui::Rect r = parts[i].node->WorldRect();
        if (r.x < -640 || r.y < -360 || r.x + r.width > 640 || r.y + r.height > 360) {
          const std::string what = "seat " + std::to_string(parts[i].seat) + " " + parts[i].what + " past the canvas";
          if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
        }
        for (size_t j = i + 1; j < parts.size(); ++j) {
          if (MayMeet(parts[i], parts[j]) || Apart(r, parts[j].node->WorldRect())) continue;
          const std::string what = "seat " + std::to_string(parts[i].seat) + " " + parts[i].what + " ~ seat " +
                                   std::to_string(parts[j].seat) + " " + parts[j].what;
          if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
        }
      }
    }
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
  }
}

}  // namespace
}  // namespace qiuqiu::test
