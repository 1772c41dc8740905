/*
 * Turns a tile index into two pip values and a sprite name, and swaps the image between that face
 * and its back. Awake copies the name of the picture the image carries, so the back must be set by
 * then; InitDomino must come before FaceUp, which does nothing while no face name is set.
 */
#include "domino_qiuqiu/DMQDominoDisplay.h"

#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace qiuqiu {

namespace ui = platform::ui;

DMQDominoDisplay& DMQDominoDisplay::Create(ui::Node& parent, std::string name, ui::Vec2 size) {
  ui::Image& picture = ui::AddImage(parent, std::move(name), kFaceDownSprite);
  picture.GetNode().rect.size = size;
  auto& tile = picture.GetNode().AddComponent<DMQDominoDisplay>();
  // Pushed in tile-index order, because InitDomino uses the index directly as the position in
  // cards.
  for (int32_t i = 0; i < Domino::kTileCount; ++i) tile.cards.push_back(FaceUpSprite(i));
  return tile;
}

void DMQDominoDisplay::Awake() {
  image = GetNode().Get<ui::Image>();
  facedownSprite_ = image ? image->SpriteName() : std::string();
  faceupSprite_.clear();
}

void DMQDominoDisplay::InitDomino(int32_t index) {
  if (index >= Domino::kTileCount) return;
  if (index < 0) {
    value1_ = value2_ = -1;
    return;
  }
  const Tile tile = Domino::TileOf(index);
  value1_ = tile.Value1;
  value2_ = tile.Value2;
  if (static_cast<size_t>(index) < cards.size()) faceupSprite_ = cards[static_cast<size_t>(index)];
}

void DMQDominoDisplay::FaceUp() {
  if (image && !faceupSprite_.empty()) image->SetSprite(faceupSprite_);
}

void DMQDominoDisplay::FaceDown() {
  if (image && !facedownSprite_.empty()) image->SetSprite(facedownSprite_);
}

void DMQDominoDisplay::Darken() {
  if (image) image->color = ui::Color{0.5f, 0.5f, 0.5f, 1};
}

// Undoes Darken and hides the face; the pips and the face-up name stay, so FaceUp can show the
// same tile again.
void DMQDominoDisplay::Reset() {
  if (image) image->color = ui::Color{};
  FaceDown();
}

void DMQDominoDisplay::DestroySelf() {
  ClearReference();
  GetRuntime().Destroy(GetNode());
}

void DMQDominoDisplay::ClearReference() {
  image = nullptr;
  facedownSprite_.clear();
  faceupSprite_.clear();
  cards.clear();
}

}  // namespace qiuqiu
