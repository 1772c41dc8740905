#pragma once
#include <map>
#include <string>
#include <vector>

namespace lobby {

// The own profile's win rate: won / played x 100 worked out in 32-bit floats,
// widened, brought to one decimal place (halves to the even digit) and
// written in its shortest form ("28.6", "50", "0"). No games played is "0".
// Not foundation::WinRate, which rounds the float of tenths of a percent: the
// two part ways where the float product lands just below a half (47 of 80
// shows 58.7 here, 58.8 there).
std::string WinRate(int won, int played);

// A new user name is 4 to 16 characters counted as 16-bit text units (a
// character outside the basic plane counts twice).
bool UsernameLengthAllowed(const std::string& name);

// What the profile shows for a failed "change_username": a dictionary key,
// or for a code it does not know a fixed sentence in the user's language.
struct UsernameNotice {
  std::string text;
  bool dictionaryKey = true;
};
UsernameNotice UsernameChangeNotice(int errCode, const std::string& langCode);

// One avatar button of the chooser's strip.
struct AvatarSlot {
  int id = 0;
  // The entry's place in the catalogue (1 for the first), skipped entries
  // included: the picture cache is keyed by it.
  int position = 0;
  std::string path;
  float x = 0;
};
// The catalogue in its order as the strip shows it: the social network's
// picture ("facebook.jpg") only for a Facebook sign-in (provider 2), each
// button `spacing` after the one before, closing the gap a skipped entry left.
std::vector<AvatarSlot> AvatarStrip(const std::map<int, std::string>& catalogue, int provider, float spacing = 150);

}  // namespace lobby
