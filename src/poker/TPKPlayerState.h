#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/data/Decimal.h"
#include "platform/data/JsonRecord.h"

namespace poker {

// One seated player of the table state ("sync_sender", one per "playerN"
// key). The bank and the bets are money: exact decimals, never 32-bit floats.
struct TPKPlayerState {
  int32_t userid = 0;
  int32_t seatid = 0;
  int32_t isfold = 0;
  int32_t isplay = 0;
  int32_t isaction = 0;
  int32_t action = 0;
  int32_t itemgift = 0;
  bool isautoplay = false;
  platform::Decimal credit;
  platform::Decimal bet;
  platform::Decimal raise;
  std::string name;
  int32_t avatar = 0;
  std::string oauthid;

  static auto JsonFields() {
    using R = TPKPlayerState;
    using platform::Field;
    return std::tuple{Field("userid", &R::userid),     Field("seatid", &R::seatid),
                      Field("isfold", &R::isfold),     Field("isplay", &R::isplay),
                      Field("isaction", &R::isaction), Field("action", &R::action),
                      Field("itemgift", &R::itemgift), Field("isautoplay", &R::isautoplay),
                      Field("credit", &R::credit),     Field("bet", &R::bet),
                      Field("raise", &R::raise),       Field("name", &R::name),
                      Field("avatar", &R::avatar),     Field("oauthid", &R::oauthid)};
  }
};

}  // namespace poker
