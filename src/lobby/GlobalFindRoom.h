#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lobby {

// The filter tables of the find-room carousels and the mappings from a
// pressed option to a filter value. 2 under "All" means no filtering by that
// property; Susun has no player-count table.
struct GlobalFindRoom {
  // Keys and values in their insertion order.
  template <class V>
  using Table = std::vector<std::pair<std::string, V>>;

  static const Table<std::string> Difficult;
  static const Table<int> Speed;
  static const Table<int> TPKPlayer;
  static const Table<int> DMQPlayer;
  static const Table<int> BGTPlayer;

  // The value under `key`; the "All" value for a key the table lacks.
  static int Value(const Table<int>& table, const std::string& key);

  // Each calls its callback once with the value of option `input` (0 the
  // first, 1 the second, anything else "All").
  static void ChoosedSpeed(int speedInput, const std::function<void(int)>& speed);
  static void ChoosedTPKPlayer(int playerInput, const std::function<void(int)>& player);
  static void ChoosedDMQPlayer(int playerInput, const std::function<void(int)>& player);
  static void ChoosedBGTPlayer(int playerInput, const std::function<void(int)>& player);
};

}  // namespace lobby
