/*
 * Slides the seat views round so that the table is seen from the local player's seat. CallStart
 * copies each view's layout into a slot; MaxPlayer and DiffSeat then start Rotate, which picks a
 * slot for each view through SlotOf, starts the move, copies the slot's shapes onto the view's
 * parts and last applies the sizes and sides from LookOf. PlayersTemplateOriginal is indexed by
 * seat, PlayersTemplateBase by slot. Rotate waits for isInitiateDone, and isAnimationSeat makes a
 * second rotation wait for the first.
 */
#include "big_two/BGTSeatPosition.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "big_two/BGTExtra.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTTable.h"
#include "big_two/BGTTimeCircle.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "table_common/ChatBubblePlayer.h"

namespace big_two {

namespace ui = platform::ui;
using platform::Log;

namespace {

// The seat view's parts that take their slot's shape.
std::vector<std::pair<ui::Node*, const ui::Node*>> ShapedParts(BGTPlayerTemplate& V, const BGTPlayerTemplate& L) {
  // A missing part turns into a null node here. GetCopyOf logs such a pair and returns, so one
  // absent part does not keep the others from being shaped.
  const auto node = [](auto* part) -> ui::Node* { return part ? &part->GetNode() : nullptr; };
  const auto cnode = [](const auto* part) -> const ui::Node* { return part ? &part->GetNode() : nullptr; };
  return {{&V.GetNode(), &L.GetNode()},
          {V.RectAvatarParent, L.RectAvatarParent},
          {node(V.RectFrame), cnode(L.RectFrame)},
          {V.ObjectCardCount, L.ObjectCardCount},
          {V.Hand, L.Hand},
          {node(V.ChatBubble), cnode(L.ChatBubble)},
          {node(V.ChatBubbleInverse), cnode(L.ChatBubbleInverse)},
          {V.PlayField, L.PlayField}};
}

// A slot copy's parts take the seat view's places, name by name.
void CopyShapes(const ui::Node& from, ui::Node& to) {
  // Rectangles and font sizes are all that is taken. A child without a twin of the same name is
  // skipped together with everything below it.
  to.rect = from.rect;
  const ui::Text* text = from.Get<ui::Text>();
  if (ui::Text* copy = to.Get<ui::Text>(); copy && text) copy->fontSize = text->fontSize;
  for (const auto& child : from.Children())
    if (ui::Node* twin = to.FindChild(child->Name())) CopyShapes(*child, *twin);
}

void SetSize(ui::Node* node, ui::Vec2 size) {
  if (node) node->rect.size = size;
}
void SetPosition(ui::Node* node, ui::Vec2 position) {
  if (node) node->rect.position = position;
}
void SetFont(ui::Text* text, float size) {
  if (text) text->fontSize = size;
}

}  // namespace

// Counts seats onward from the local player's, so that seat gets slot 0. At a table of four with
// mySeat 2, seat 3 gives (3 + 4 - 2) % 4 = 1 and seat 0 gives 2. A maxPlayer of 0, which TableSize
// returns without a table, counts as four.
int BGTSeatPosition::SlotOf(int seat, int mySeat, int maxPlayer) {
  const int n = maxPlayer == 3 ? 3 : 4;
  const int m = mySeat < 0 ? 0 : mySeat;
  // The second modulo keeps the result in 0 to n - 1 even if mySeat is larger than seat + n: seat
  // 0 with mySeat 5 of four gives -1 first, then 3.
  return ((seat + n - m) % n + n) % n;
}

BGTSeatPosition::SlotLook BGTSeatPosition::LookOf(int slot, bool seated, int maxPlayer) {
  switch (slot) {
    case 0:
      // The own seat stands in the bottom left corner: its gift button goes on
      // the table's side of the avatar, as every seat's does, clear of the
      // big avatar, never at the canvas edge.
      return seated ? SlotLook{true, 105, true} : SlotLook{false, 85, true};
    case 1:
      return {false, -85, true};
    case 2:
      // At a table of three, MaxPlayer puts slot 3's place into slot 2, so slot 2 takes the gift
      // side of slot 3 (85) instead of its own (-85).
      return {false, maxPlayer == 3 ? 85.f : -85.f, false};
    default:
      return {false, 85, false};
  }
}

int BGTSeatPosition::TableSize() const {
  const BGTTable* table = Peers().ScriptTable;
  return table ? table->MaxPlayer : 0;
}

void BGTSeatPosition::CallStart() {
  BGTComponent::CallStart();
  PlayersTemplateOriginal.clear();
  PlayersTemplateBase.clear();
  for (BGTPlayerTemplate* view : Peers().PlayersTemplate) {
    // Leaving here keeps isInitiateDone unset, and a rotation asked for goes on waiting instead of
    // using half-built slots.
    if (!view || !Parent || !ParentPlayField) {
      Log::Error(kObjectName, "CallStart: a seat view or a slot parent is missing");
      return;
    }
    PlayersTemplateOriginal.push_back(view);
    BGTPlayerTemplate& slot = BGTPlayerTemplate::Create(*Parent, "Slot" + std::to_string(PlayersTemplateBase.size()),
                                                        ParentPlayField);
    CopyShapes(view->GetNode(), slot.GetNode());
    // The play field hangs under ParentPlayField and not under the view's own node, so the walk
    // above does not reach it.
    if (view->PlayField && slot.PlayField) CopyShapes(*view->PlayField, *slot.PlayField);
    PlayersTemplateBase.push_back(&slot);
  }
  // MaxPlayer overwrites entry 2 for a table of three; this pointer lets it put the layout's own
  // slot back for a table of four.
  slotTwo_ = PlayersTemplateBase.size() > 2 ? PlayersTemplateBase[2] : nullptr;
  isInitiateDone = true;
}

void BGTSeatPosition::MaxPlayer() {
  try {
    // With three seats the third player is drawn in the fourth place. Entries 2 and 3 then point
    // to the same slot, and SlotOf returns no more than 2.
    if (PlayersTemplateBase.size() == 4)
      PlayersTemplateBase[2] = TableSize() == 3 ? PlayersTemplateBase[3] : slotTwo_;
    DiffSeat();
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("MaxPlayer: ") + error.what());
  }
}

int BGTSeatPosition::GetSeatPosition(int SeatId) const {
  return SlotOf(SeatId, ScriptSystem ? ScriptSystem->mySeatID : -1, TableSize());
}

void BGTSeatPosition::DiffSeat() {
  if (ScriptSystem) StartStep(Rotate());
}

// Starts the moves for all views in one go, then holds isAnimationSeat until they are over. With
// TimeMove at 0.7 the slide ends at about 0.7 s, EnsureMove sets the final place at 0.8 s and the
// flag falls at 0.9 s, so the next rotation does not overlap with either.
platform::Step BGTSeatPosition::Rotate() {
  while (!isInitiateDone) co_await platform::NextFrame();
  // Rotations asked for meanwhile run one after the other.
  while (isAnimationSeat) co_await platform::NextFrame();
  // Frames may have passed in the waits above, so the system is tested again, and the seat and
  // table size are read only now.
  if (!ScriptSystem) co_return;
  isAnimationSeat = true;
  const int m = ScriptSystem->mySeatID;
  const int size = TableSize();
  for (size_t s = 0; s < PlayersTemplateBase.size() && s < PlayersTemplateOriginal.size(); ++s) {
    const int p = GetSeatPosition(static_cast<int>(s));
    BGTPlayerTemplate* V = PlayersTemplateOriginal[s];
    const BGTPlayerTemplate* L = PlayersTemplateBase[static_cast<size_t>(p)];
    if (!V || !L) continue;
    StartStep(MovePlayer(V, L, p));
    StartStep(EnsureMove(V, L, p));
    // The first pair is the view's root, whose position is written at once. The slide is visible
    // only if MovePlayer has read its starting position before this.
    for (const auto& [part, shape] : ShapedParts(*V, *L)) GetCopyOf(part, shape);
    const SlotLook look = LookOf(p, m >= 0, size);
    // Has to follow the copying: GetCopyOf gives RectAvatarParent the slot's size, which the look
    // then replaces. The hand's pivot below overrides the copied one in the same way.
    ApplyLook(static_cast<int>(s), look.big);
    if (V->TransformGift) V->TransformGift->rect.position = {look.giftX, 0};
    V->HandFromLeft = look.handFromLeft;
    if (V->Hand) V->Hand->rect.pivot = {look.handFromLeft ? 1.f : 0.f, 0.5f};
  }
  co_await platform::WaitSeconds(TimeMove + 0.2);
  isAnimationSeat = false;
}

// Moves the view in a straight line over TimeMove seconds: 0.35 s into a 0.7 s move, t is 0.5 and
// the view is halfway. Scale and rotation change at once. A TimeMove of 0 skips the loop and goes
// straight to the final place.
platform::Step BGTSeatPosition::MovePlayer(BGTPlayerTemplate* V, const BGTPlayerTemplate* L, int slot) {
  ui::Node& v = V->GetNode();
  const ui::Node& l = L->GetNode();
  v.rect.scale = l.rect.scale;
  v.rect.rotation = l.rect.rotation;
  const ui::Vec2 from = v.rect.position;
  const platform::Clock& clock = GetRuntime().GetClock();
  float elapsed = 0;
  while (elapsed < TimeMove) {
    elapsed += static_cast<float>(clock.DeltaTime());
    // Capped at 1, so a long last frame cannot carry the view past its slot.
    const float t = std::min(1.f, elapsed / TimeMove);
    v.rect.position = from + (l.rect.position - from) * t;
    FollowGift(*V);
    co_await platform::NextFrame();
  }
  ForceMovePlayer(*V, *L, slot);
}

// Works from world positions, so it has to be called again after each change of the view's place.
// Without a system, an extra or either transform it does nothing.
void BGTSeatPosition::FollowGift(BGTPlayerTemplate& V) {
  if (BGTExtra* extra = ScriptSystem ? ScriptSystem->Extra() : nullptr)
    if (V.TransformGift && V.TransformEmoticon)
      extra->MoveGift(V.TransformGift->WorldPosition(), V.TransformEmoticon->WorldPosition(), V.SeatId);
}

// Sets the final place once more, 0.1 s after the slide is due to end, independently of how far
// MovePlayer got.
platform::Step BGTSeatPosition::EnsureMove(BGTPlayerTemplate* V, const BGTPlayerTemplate* L, int slot) {
  co_await platform::WaitSeconds(TimeMove + 0.1);
  ForceMovePlayer(*V, *L, slot);
}

void BGTSeatPosition::ForceMovePlayer(BGTPlayerTemplate& V, const BGTPlayerTemplate& L, int /*slot*/, bool) {
  ui::Node& v = V.GetNode();
  const ui::Node& l = L.GetNode();
  v.rect.anchorMin = l.rect.anchorMin;
  v.rect.anchorMax = l.rect.anchorMax;
  v.rect.position = l.rect.position;
  FollowGift(V);
}

void BGTSeatPosition::GetCopyOf(Node* V, const Node* L) {
  try {
    if (!V || !L) throw std::invalid_argument("a part is missing");
    ui::RectTransform& v = V->rect;
    const ui::RectTransform& l = L->rect;
    v.scale = l.scale;
    v.rotation = l.rotation;
    v.pivot = l.pivot;
    v.anchorMax = l.anchorMax;
    v.anchorMin = l.anchorMin;
    v.size = l.size;
    // A part stretched both ways keeps its position.
    if (v.anchorMax.x == v.anchorMin.x || v.anchorMax.y == v.anchorMin.y) v.position = l.position;
    // GetCopyText dereferences both texts without a test, so this check is its precondition.
    if (V->Get<ui::Text>() && L->Get<ui::Text>()) GetCopyText(*V, *L);
  } catch (const std::exception& error) {
    Log::Error(kObjectName, std::string("GetCopyOf: ") + error.what());
  }
}

void BGTSeatPosition::GetCopyText(Node& V, const Node& L) {
  ui::Text& v = *V.Get<ui::Text>();
  const ui::Text& l = *L.Get<ui::Text>();
  v.text = l.text;
  v.fontSize = l.fontSize;
}

void BGTSeatPosition::PlayerBig(int seat) { ApplyLook(seat, true); }
void BGTSeatPosition::PlayerSmall(int seat) { ApplyLook(seat, false); }

// Takes a seat, not a slot: the index goes into PlayersTemplateOriginal. A seat out of range or
// without a view is ignored, and so is each missing part. Every size has a value for both looks,
// so switching back leaves nothing behind from the other one.
void BGTSeatPosition::ApplyLook(int seat, bool big) {
  if (seat < 0 || static_cast<size_t>(seat) >= PlayersTemplateOriginal.size() ||
      !PlayersTemplateOriginal[static_cast<size_t>(seat)])
    return;
  BGTPlayerTemplate& v = *PlayersTemplateOriginal[static_cast<size_t>(seat)];
  const auto node = [](auto* part) -> ui::Node* { return part ? &part->GetNode() : nullptr; };
  SetSize(v.RectAvatarParent, big ? ui::Vec2{195, 199} : ui::Vec2{155, 158});
  SetSize(node(v.AvatarRect), big ? ui::Vec2{195, 199} : ui::Vec2{155, 158});
  SetSize(node(v.TimeCircle), big ? ui::Vec2{199, 198} : ui::Vec2{158, 160});
  if (v.Circle) SetPosition(v.Circle->LightPoint, big ? ui::Vec2{0, 94} : ui::Vec2{0, 75});
  SetSize(node(v.RectName), big ? ui::Vec2{211, 37} : ui::Vec2{170, 30});
  SetPosition(node(v.RectName), big ? ui::Vec2{0, -73} : ui::Vec2{0, -60});
  SetFont(v.TextName, big ? 24 : 20);
  // The own seat's balance stays clear of the canvas edge; the chip sits at
  // the plate's left end and the amount starts after it.
  SetSize(v.ObjectBalance, big ? ui::Vec2{230, 51} : ui::Vec2{212.5f, 40});
  SetPosition(v.ObjectBalance, big ? ui::Vec2{0, -115} : ui::Vec2{0, -93});
  SetSize(node(v.RectIconChip), big ? ui::Vec2{51, 49} : ui::Vec2{40, 40});
  // With centred pivots the big chip's left edge is at -89.5 - 51 / 2 = -115, which is the left
  // end of the 230 wide plate.
  SetPosition(node(v.RectIconChip), big ? ui::Vec2{-89.5f, 0} : ui::Vec2{-85, 0});
  SetPosition(node(v.TextBalance), big ? ui::Vec2{26, 0} : ui::Vec2{20, 0});
  SetSize(node(v.TextBalance), big ? ui::Vec2{-52, 0} : ui::Vec2{-40, 0});
  SetFont(v.TextBalance, big ? 35 : 24);
  // The waiting mark is as wide as the name over it: the own seat's stays
  // clear of the canvas edge.
  SetSize(v.ObjectWait, big ? ui::Vec2{211, 37} : ui::Vec2{170, 30});
  SetPosition(v.ObjectWait, big ? ui::Vec2{0, -115} : ui::Vec2{0, -93});
  SetFont(v.TextWait, big ? 24 : 20);
  SetPosition(v.ObjectPass, big ? ui::Vec2{0, 42} : ui::Vec2{0, 58});
}

void BGTSeatPosition::DeleteReference() {
  Log::Game(kObjectName, "DeleteReference");
  BGTComponent::DeleteReference();
  Parent = ParentPlayField = nullptr;
  PlayersTemplateOriginal.clear();
  PlayersTemplateBase.clear();
  slotTwo_ = nullptr;
  // A rotation cut off during its final wait would leave this set, and later ones would wait on
  // it.
  isAnimationSeat = false;
}

}  // namespace big_two
