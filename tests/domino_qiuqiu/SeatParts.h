#pragma once
// What a QiuQiu seat shows on the table, and which of those parts overlap:
// the layout tests of the live table and of the replay viewer read them.
#include <algorithm>
#include <string>
#include <vector>

#include "domino_qiuqiu/DMQDominoDisplay.h"
#include "domino_qiuqiu/DMQHand.h"
#include "domino_qiuqiu/DMQPlayerTemplate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"

namespace qiuqiu::test {

struct SeatPart {
  int seat;
  std::string what;
  const platform::ui::Node* node;
};

// The parts the seat shows now; `openHand` is the seat's open hand, if any.
inline std::vector<SeatPart> PartsOf(const DMQPlayerTemplate& p, const platform::ui::Node* openHand) {
  std::vector<SeatPart> parts;
  const int seat = p.SeatID();
  auto add = [&](const std::string& what, const platform::ui::Node* n) {
    if (n && n->ActiveInHierarchy() && n->rect.size.x > 0 && n->rect.size.y > 0) parts.push_back({seat, what, n});
  };
  add("avatar", &p.profileFrame_->GetNode());
  // The name's text fills its plate: the plate is what shows.
  add("name", p.playerNameTxt_->GetNode().Parent());
  add("chips", p.playerChipObj_);
  add("hand value", p.cardValue_);
  add("left Q mark", p.hand_->leftValueQ_);
  add("right Q mark", p.hand_->rightValueQ_);
  add("gift button", p.giftBtn_);
  for (size_t i = 0; i < p.hand_->facedownCards_.size(); ++i)
    add("face-down tile " + std::to_string(i), &p.hand_->facedownCards_[i]->GetNode());
  for (size_t i = 0; i < p.hand_->facedownCardsLocal_.size(); ++i)
    add("own face-down tile " + std::to_string(i), &p.hand_->facedownCardsLocal_[i]->GetNode());
  for (size_t i = 0; i < p.hand_->dominos_.size(); ++i)
    add("hand tile " + std::to_string(i), &p.hand_->dominos_[i]->GetNode());
  if (openHand)
    for (size_t i = 0; i < openHand->ChildCount(); ++i) add("open tile " + std::to_string(i), openHand->Child(i));
  return parts;
}

// Tiles of one hand may touch each other, the Q marks their value panel,
// the gift button the edge of its avatar, the chips of one pile each other
// and their label; everything else lies apart.
inline bool MayMeet(const SeatPart& a, const SeatPart& b) {
  auto has = [](const SeatPart& p, const char* w) { return p.what.find(w) != std::string::npos; };
  auto pair = [&](const char* x, const char* y) { return (has(a, x) && has(b, y)) || (has(a, y) && has(b, x)); };
  return a.seat == b.seat &&
         (pair("tile", "tile") || pair("Q mark", "hand value") || pair("Q mark", "Q mark") || pair("avatar", "gift") || pair("chip", "chip") ||
          pair("bet chip", "bet label"));
}

// A tile keeps this far from the canvas's sides and top; the own hand's
// large tiles may stand on the bottom edge.
constexpr float kTileEdgeMargin = 8;

// Adds to `found`, once each, the parts past the canvas or tiles at its
// edge, and the pairs that overlap.
inline void AddOverlaps(const std::vector<SeatPart>& parts, std::vector<std::string>& found) {
  auto note = [&](const std::string& what) {
    if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
  };
  auto apart = [](const platform::ui::Rect& a, const platform::ui::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  auto name = [](const SeatPart& p) { return "seat " + std::to_string(p.seat) + " " + p.what; };
  for (size_t i = 0; i < parts.size(); ++i) {
    const platform::ui::Rect r = parts[i].node->WorldRect();
    if (r.x < -640 || r.y < -360 || r.x + r.width > 640 || r.y + r.height > 360) {
      note(name(parts[i]) + " past the canvas");
    } else if (parts[i].what.find("tile") != std::string::npos &&
               (r.x < -640 + kTileEdgeMargin || r.x + r.width > 640 - kTileEdgeMargin ||
                r.y + r.height > 360 - kTileEdgeMargin)) {
      note(name(parts[i]) + " at the canvas edge");
    }
    for (size_t j = i + 1; j < parts.size(); ++j)
      if (!MayMeet(parts[i], parts[j]) && !apart(r, parts[j].node->WorldRect()))
        note(name(parts[i]) + " ~ " + name(parts[j]));
  }
}

}  // namespace qiuqiu::test
