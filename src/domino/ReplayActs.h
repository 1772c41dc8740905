#pragma once
#include <exception>
#include <string>

#include "platform/Log.h"

// How both replay viewers play one act of a log: a failing act is logged and
// the replay plays on, as a log from the server may hold anything.
namespace domino {

// "what: reason" under `title`.
inline void ActFailed(const char* title, const char* what, const std::exception& e) {
  platform::Log::Error(title, std::string(what) + ": " + e.what());
}

// `act(*player)` for the player at a seat; an act for an empty seat (null)
// shows nothing, and one that throws is logged as ActFailed.
template <class Player, class Act>
void ActAtSeat(const char* title, const char* what, Player* player, Act&& act) {
  try {
    if (player) act(*player);
  } catch (const std::exception& e) {
    ActFailed(title, what, e);
  }
}

}  // namespace domino
