#pragma once
#include <cstdint>
#include <optional>

#include "platform/data/Decimal.h"

namespace poker {

// The betting panel's arithmetic as values: which turn the local player has,
// which buttons it offers, which pre-selection acts, and the amounts of the
// slider and the quick raises. Amounts are exact money and comparisons are
// exact; the panel applies the results to its widgets.
struct BetRules {
  // The betting values of the game manager the rules read.
  struct Situation {
    platform::Decimal myPot;      // the local stack, not yet bet
    platform::Decimal tableBet;   // the round's table bet
    platform::Decimal playerBet;  // what the local player put in this round
    platform::Decimal raise;
    platform::Decimal mraise;  // 0: nobody has bet, the turn is a bet
    platform::Decimal maxraise;
    platform::Decimal bigBlind;
  };

  // What the player must add to stay in; never below nothing.
  static platform::Decimal Call(const Situation& s) {
    return s.tableBet > s.playerBet ? s.tableBet - s.playerBet : platform::Decimal(0);
  }

  enum class TurnKind { None, Allin, Bet, Raise };
  static TurnKind TurnKindOf(const Situation& s);

  // The six own-turn layouts: all-in only, call only, call or all-in, check
  // or all-in, call or raise, check or bet.
  enum class Layout { A1, A2, R1, R2, R3, R4 };
  // `active`: seats of the hand that still have chips, the local one
  // included. nullopt for the kind None, which shows no layout.
  static std::optional<Layout> LayoutOf(TurnKind kind, const Situation& s, int32_t active);

  enum class BetType { Unchanged, Raise, Bet, Allin };
  // The buttons a layout shows. The all-in panel carries fold, call and
  // all-in; the action panel fold and the five groups. With nothing to call
  // the check takes the call's place, on the action panel.
  struct Buttons {
    bool allinPanel = false;
    bool check = false;
    bool call = false;
    bool raise = false;
    bool bet = false;
    bool allin = false;
    BetType betAction = BetType::Unchanged;
    bool setsAllin = false;  // a pre-selected call goes all-in
    friend bool operator==(const Buttons&, const Buttons&) = default;
  };
  static Buttons ButtonsOf(Layout layout, const Situation& s);

  // What the turn allows, for the pre-selection: a check rather than a call
  // when there is nothing to call.
  struct TurnFlags {
    bool fold = false;
    bool check = false;
    bool call = false;
    bool raise = false;
  };
  static TurnFlags FlagsOf(TurnKind kind, const Situation& s);

  enum class Preselection { None, CheckFold, Check, Call, CallAny };
  enum class AutoAction { None, Call, Check, Fold };
  // The action a pre-selection sends at once on the own turn; None leaves
  // it selected for the player to act by hand.
  static AutoAction PreselectedAction(Preselection selected, TurnFlags flags);

  // The pre-selection row between own turns.
  struct WaitingRow {
    bool showCall = false;         // the call button, else the check button
    platform::Decimal call;        // the amount to call, the call button's own
    platform::Decimal callAmount;  // the call shown: the stack when it is all of it
  };
  static WaitingRow WaitingRowOf(const Situation& s);

  // The slider's amount at position `v` (0 to 1): the minimum at 0 with finer
  // steps near it, rounded to `roundTo` within the slider's range; the
  // all-in amount at 1 or when there is nothing to choose. The range ends at
  // the smaller of the maximum raise and the own bank, so the whole track
  // leads up to what can be put in.
  struct SliderPick {
    platform::Decimal amount;
    bool allin = false;
    float position = 0;  // where the slider stands afterwards
  };
  static SliderPick SliderAmount(float v, const Situation& s, int32_t roundTo);

  // The quick raises' unit: the raise when one was made, else the big blind.
  static platform::Decimal QuickUnit(const Situation& s);
  // The multiple `k` may be pressed only when below the maximum raise.
  static bool QuickPressable(int32_t k, const Situation& s);
  // Not above the own bank either: the bank then goes all in.
  struct QuickPick {
    platform::Decimal amount;  // not rounded to the slider's step
    float position = 0;
    bool allin = false;
  };
  static QuickPick QuickRaise(int32_t k, const Situation& s);

  // The top of the slider's range: the maximum raise, or the bank below it.
  static platform::Decimal SliderTop(const Situation& s);
};

}  // namespace poker
