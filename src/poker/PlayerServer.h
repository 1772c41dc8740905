/*
 * Carries one seat's texts and amounts as plain values, zero or empty by default, with no check
 * between the fields.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace poker {

// A seated player as the gift and emoticon seat layout is told of it.
struct PlayerServer {
  int32_t sid = 0;
  std::string userid;
  std::string name;
  std::string hands;
  std::string action;
  std::string typewin;
  std::string typecard;
  float credit = 0;
  float bet = 0;
  float raise = 0;
  float win = 0;

  PlayerServer() = default;
  // The strings are taken by value and moved in, so a caller's temporaries are not copied. Six
  // strings and four floats stand side by side, so a swapped pair still compiles.
  PlayerServer(int32_t sid_, std::string userid_, std::string name_, std::string hands_, std::string action_,
               std::string typewin_, std::string typecard_, float credit_, float bet_, float raise_, float win_)
      : sid(sid_), userid(std::move(userid_)), name(std::move(name_)), hands(std::move(hands_)),
        action(std::move(action_)), typewin(std::move(typewin_)), typecard(std::move(typecard_)), credit(credit_),
        bet(bet_), raise(raise_), win(win_) {}
};

}  // namespace poker
