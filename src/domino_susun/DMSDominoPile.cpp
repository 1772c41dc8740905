/*
 * Builds a tile of the line or a clue, and turns taps and drops on a clue into a play. A tap on
 * the hit zone looks up the nearest clue through line_, a drop plays the tile it was given to, and
 * both end in PlayClue, which reaches the game manager. InitDomino has to run first, since it sets
 * the pair, the side and the clue mark that PlayClue depends on.
 */
#include "domino_susun/DMSDominoPile.h"

#include "domino_susun/DMSGameManager.h"
#include "domino_susun/DMSPileController.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"

namespace susun {

namespace ui = platform::ui;

std::vector<std::string> DMSDominoPile::FaceSprites() {
  std::vector<std::string> faces;
  // The second value runs fastest, which gives the order LoadSprite computes: (1, 0) is entry 7,
  // right after (0, 6).
  for (int32_t a = 0; a <= DMSDeck::kMaxPips; ++a)
    for (int32_t b = 0; b <= DMSDeck::kMaxPips; ++b) faces.push_back(FaceSprite(a, b));
  return faces;
}

DMSDominoPile& DMSDominoPile::Create(Node& parent, const Node& tileTemplate, DMSGameManager* gameManager) {
  const ui::Image* picture = tileTemplate.Get<ui::Image>();
  ui::Image& image = ui::AddImage(parent, tileTemplate.Name(), picture ? picture->SpriteName() : kBackSprite);
  Node& node = image.GetNode();
  node.rect = tileTemplate.rect;
  auto& tile = node.AddComponent<DMSDominoPile>();
  tile.image = &image;
  tile.gameManager_ = gameManager;
  tile.cards = FaceSprites();

  // The zone draws nothing; it makes the picture, turned with it, a target
  // for taps. No wider: a larger zone lay over the hand and the other clue.
  ui::Image& zone = ui::AddImage(node, kHitZoneName);
  zone.color = {1, 1, 1, 0};
  tile.hitZone_ = &zone.GetNode();
  // Stretched anchors with a size of zero make the zone follow the tile's size if the tile is
  // resized later.
  tile.hitZone_->rect.anchorMin = ui::kStretchMin;
  tile.hitZone_->rect.anchorMax = ui::kStretchMax;
  tile.hitZone_->rect.size = {0, 0};
  auto& button = tile.hitZone_->Add<ui::Button>();
  button.onClick.Add(tile.LifeToken(), [&tile] { tile.OnPointerClick(); });
  return tile;
}

void DMSDominoPile::InitDomino(int32_t val1, int32_t val2, int32_t side, bool isclue) {
  value1_ = val1;
  value2_ = val2;
  pileSide_ = side;
  isClue_ = isclue;
  vector_ = {0, 0};
  const std::string face = LoadSprite(val1, val2);
  // Without a face the previous picture stays, although the pair, side and clue mark are already
  // stored.
  if (image && !face.empty()) image->SetSprite(face);
}

std::string DMSDominoPile::LoadSprite(int32_t val1, int32_t val2) const {
  if (!DMSDeck::ValidPip(val1) || !DMSDeck::ValidPip(val2)) return {};
  const size_t entry = static_cast<size_t>(val1 * 7 + val2);
  if (entry >= cards.size() || cards[entry].empty()) {
    const std::string both = std::to_string(val1) + std::to_string(val2);
    platform::Log::Error("DMSDominoPile", "LoadSprite(" + std::to_string(val1) + ", " + std::to_string(val2) +
                                              ") ERROR: LoadTexture(filename:" + both + "): texture_not_found");
    return {};
  }
  return cards[entry];
}

void DMSDominoPile::ClearHitZone() {
  // Outside a frame a node goes at once: the list is taken first.
  std::vector<Node*> children;
  for (const auto& child : GetNode().Children()) children.push_back(child.get());
  // Forgotten before the children are destroyed, so HitZone cannot hand out a node that is going
  // away.
  hitZone_ = nullptr;
  for (Node* child : children) GetRuntime().Destroy(*child);
}

const platform::ui::Node* DMSDominoPile::HitZone() const {
  return hitZone_ && !hitZone_->PendingDestroy() && hitZone_->ActiveInHierarchy() ? hitZone_ : nullptr;
}

void DMSDominoPile::ClickToPlace(int32_t side) {
  if (gameManager_) gameManager_->LocalPlayerAction(side, Value(), false);
}

void DMSDominoPile::OnPointerClick() {
  // The release point decides, so the clue played may not be the one whose zone took the tap.
  // Without a line, or with no clue at that point, this tile answers for itself.
  DMSDominoPile* nearest = line_ ? line_->ClueAt(GetRuntime().GetPointer().UpAt()) : nullptr;
  (nearest ? nearest : this)->PlayClue();
}
void DMSDominoPile::OnDrop() { PlayClue(); }

void DMSDominoPile::PlayClue() {
  if (isClue_) ClickToPlace(pileSide_);
}

}  // namespace susun
