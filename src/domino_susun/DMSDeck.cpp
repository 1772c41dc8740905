/*
 * Converts between tile indexes and pip pairs by reading the shared domino table, so both
 * directions follow the same order.
 */
#include "domino_susun/DMSDeck.h"

#include "domino/Domino.h"

namespace susun {

const std::array<std::array<int32_t, 2>, DMSDeck::kTileCount>& DMSDeck::dominos() { return domino::Domino::Values; }

TilePair DMSDeck::GetDominoByIndex(int32_t index) {
  if (!ValidIndex(index)) return kHiddenTile;
  return dominos()[static_cast<size_t>(index)];
}

// Searches the rows in turn: {1, 1} gives 7, after the seven rows that start with 0. The hidden
// pair matches no row and gives -1.
int32_t DMSDeck::GetIndexByValue(const TilePair& pair) {
  const auto& rows = dominos();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][0] == pair[0] && rows[i][1] == pair[1]) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace susun
