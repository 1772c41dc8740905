/*
 * Maps the option pressed in a find-room filter to the number that filter stands for and passes it
 * to the caller's callback. The public Choosed methods differ only in their table; Choose does the
 * work and uses Value for the "All" case.
 */
#include "lobby/GlobalFindRoom.h"

namespace lobby {

const GlobalFindRoom::Table<std::string> GlobalFindRoom::Difficult = {
    {"All", "All"}, {"Novice", "Novice"}, {"Intermediate", "Intermediate"}, {"Pro", "Pro"}};
// The order of entries matters in the int tables: Choose takes options 0 and 1 by position, so
// "All" has to stay behind two real choices.
const GlobalFindRoom::Table<int> GlobalFindRoom::Speed = {{"Normal", 0}, {"Fast", 1}, {"All", 2}};
const GlobalFindRoom::Table<int> GlobalFindRoom::TPKPlayer = {{"Five", 5}, {"Nine", 9}, {"All", 2}};
const GlobalFindRoom::Table<int> GlobalFindRoom::DMQPlayer = {{"Four", 4}, {"Seven", 7}, {"All", 2}};
const GlobalFindRoom::Table<int> GlobalFindRoom::BGTPlayer = {{"Three", 3}, {"Four", 4}, {"All", 2}};

namespace {
// Keep this equal to the "All" entries, as Value falls back on it.
constexpr int kAll = 2;

// Options 0 and 1 are the table's first two entries; the rest mean "All".
void Choose(const GlobalFindRoom::Table<int>& table, int input, const std::function<void(int)>& callback) {
  // With TPKPlayer, input 1 gives 9, while 2 or -1 gives the "All" value, 2.
  const int value = input == 0 || input == 1 ? table[static_cast<size_t>(input)].second
                                             : GlobalFindRoom::Value(table, "All");
  if (callback) callback(value);
}
}  // namespace

int GlobalFindRoom::Value(const Table<int>& table, const std::string& key) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return kAll;
}

void GlobalFindRoom::ChoosedSpeed(int speedInput, const std::function<void(int)>& speed) {
  Choose(Speed, speedInput, speed);
}
void GlobalFindRoom::ChoosedTPKPlayer(int playerInput, const std::function<void(int)>& player) {
  Choose(TPKPlayer, playerInput, player);
}
void GlobalFindRoom::ChoosedDMQPlayer(int playerInput, const std::function<void(int)>& player) {
  Choose(DMQPlayer, playerInput, player);
}
void GlobalFindRoom::ChoosedBGTPlayer(int playerInput, const std::function<void(int)>& player) {
  Choose(BGTPlayer, playerInput, player);
}

}  // namespace lobby
