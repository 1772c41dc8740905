#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "domino_qiuqiu/ChipRules.h"
#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"

namespace qiuqiu {

class DMQAudioManager;
class DMQPlayerTemplate;

// The chips of the QiuQiu table: each seat's bet pile, the pot lying loose in
// the middle (the spread area), one stack per pot when a round is paid in
// several pots, and the flights of chips between the seats, the spread area,
// the dealer and the winners. Chips come from a pool that only grows; the
// server's amounts are drawn as they come.
class DMQBetController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  using Decimal = platform::Decimal;
  static constexpr const char* kObjectName = "DMQBetController";
  static constexpr size_t kSeats = 7;
  static constexpr int kPoolStart = 50;
  // More chips than this are not drawn for one pile or loose amount.
  static constexpr size_t kMaxPileChips = 200;
  static constexpr Vec2 kChipSize{36, 24};
  static constexpr float kSeatFlightSpeed = 4;
  static constexpr float kFlightSpeed = 2;
  static constexpr double kStackPaySeconds = 1.5;
  static constexpr double kNextStackSeconds = 1.1;

  // The component "DMQBetController" under `parent`: the spread area, the
  // stacks' holder, the dealer's total label, the seven seat holders, the
  // gain texts' holder and the pool. Chips pass through `dealerGirl`.
  static DMQBetController& Create(Node& parent, DMQAudioManager* audio, Node* dealerGirl);

  DMQAudioManager* audioManager_ = nullptr;
  Node* dealerBetSpreadRT = nullptr;
  Node* dealerBetStackedRT = nullptr;
  Node* dealerGirl_ = nullptr;
  Node* betContainerText_ = nullptr;
  Node* chipWinContainer = nullptr;
  int32_t maxPlayer = 7;
  int32_t localPlayerSeatId = -1;
  float spawnMinY = 0, spawnMaxY = 0, spawnMinX = 0, spawnMaxX = 0;
  Decimal BetOnDealer;
  platform::ui::Text* dealerTotalBetTxt_ = nullptr;
  // The loose chips of a joined round lie in the spread area itself, so
  // that the round's end collects and pays them like any other.
  Node* containerRT_ = nullptr;
  std::array<Node*, kSeats> playerChipContainer{};
  std::vector<std::string> chipTexs_;
  Decimal multiplier = 1;
  ChipTable chipValue = BaseChipTable();
  Node* chipPoolParent_ = nullptr;
  std::vector<Node*> chipPool;
  int32_t moveTimes = 20;
  // The pot stacks drawn, in pot order.
  std::vector<Node*> potStacks_;

  int32_t MaxPlayer() const { return maxPlayer; }
  void MaxPlayer(int32_t seats) { maxPlayer = seats; }
  // The denominations for the room's stake, from the base table: the same
  // stake always gives the same chips. A stake too large is logged.
  void AdjustChip(const Decimal& stake);
  void InitBet(const std::vector<Decimal>& amounts);
  void InitBetText();
  void HideBetText();
  // Seat `seatid`'s holder to `chipPos`; the chips of bet - prevBet join its
  // pile (flown from `playerPos` when animated); its label shows `bet`.
  void SetBetPlayer(const Decimal& bet, const Decimal& prevBet, Vec2 chipPos, int32_t seatid, Vec2 playerPos,
                    bool animate);
  // 0.5 s, then SetBetPlayer: for the caller to run on its own component.
  platform::Step DelaySetBetPlayer(Decimal bet, Decimal prevBet, Vec2 chipPos, int32_t seatid, Vec2 playerPos,
                                   bool animate);
  void SetBetStack(const std::vector<Decimal>& pots, bool animate);
  void ToDealer(float delay);
  void ToStacks(const std::vector<Decimal>& pots);
  // `currentChip` is the winner's count after the pot (the server's count
  // plus the pot's net win): the count shown once its chips land, or at
  // once when a reset stops the flight.
  void ToWinnerSpread(DMQPlayerTemplate* player, Vec2 gainPos, const Decimal& betwin, const Decimal& fee,
                      const Decimal& currentChip);
  // Parallel lists, index 0 the main pot; paid last pot first; each
  // currentChip as for ToWinnerSpread.
  void ToWinnerStack(const std::vector<DMQPlayerTemplate*>& players, const std::vector<Vec2>& gainPos,
                     const std::vector<Decimal>& betwin, const std::vector<Decimal>& fee,
                     const std::vector<Decimal>& currentChip);
  void ResetBet();
  void ResetBetStack();
  void ResetAllPlayerBet();
  void ResetPlayerBet(int32_t seatid);
  void ResetChipPool();
  void MoveBetContainer(int32_t seatid, Vec2 pos);
  void InitBetTable(bool local);
  void AdjustChipTextPosition(float width, int32_t seatid);
  void ClearReference();
  // The jackpot's count, owed until its shower lands: the latest count the
  // server gave `player` (a pot's count still owed, else the shown one) plus
  // `amount`. PayOwed shows it and drops what was owed before it.
  uint64_t OweOnTop(DMQPlayerTemplate* player, const Decimal& amount);
  void PayOwed(uint64_t key);
  // A status reported the player's count: what was owed is counted in it.
  void Settle(DMQPlayerTemplate* player);

  void AddChipPool(int count);
  Node* GetChipFromPool();
  void ReturnChipToPool(Node& chip);
  // The chips now in a seat's pile, the spread area or a holder's chips.
  static size_t ChipsIn(const Node* holder);
  Node* PileOf(int32_t seat) const;
  void Seed(uint32_t seed) { random_.seed(seed); }

  void Start() override;
  void OnDestroy() override { ClearReference(); }

 private:
  enum class Landing { Stay, IntoSpread, ToPool };
  struct Flight {
    Node* chip = nullptr;
    Vec2 end;
    Landing landing = Landing::Stay;
    Vec2 offset;  // the chip's place in its holder once it stays
  };
  ChipRandom Random();
  bool ValidSeat(int32_t seat, const char* what) const;
  Node& MakeStack(size_t p);
  Node& TakeChip(Node& parent, size_t index);
  // A winner's count after a pot, not yet shown.
  struct Credit {
    DMQPlayerTemplate* player = nullptr;
    std::weak_ptr<const void> life;
    Decimal count;
    uint64_t key = 0;
  };
  uint64_t OweCredit(DMQPlayerTemplate* player, const Decimal& count);
  // The first count owed to `player` is shown.
  void PayCredit(DMQPlayerTemplate* player);
  // Every count owed is shown, in payout order: the flights are stopping.
  void PayAllCredits();
  void ShowGain(DMQPlayerTemplate* player, Vec2 gainPos, const Decimal& won);
  platform::Step Fly(Flight flight, float speed);
  // Lets the flights go in waves and waits until every one has ended.
  platform::Step ReleaseInWaves(std::vector<Flight> flights, float speed);
  platform::Step AllLanded(std::vector<platform::StepHandle> flying);
  void ReturnAll(Node* holder);
  // Flies every chip of the spread area to `target` and into the pool.
  platform::Step EmptySpread(Vec2 target);
  platform::Step MoveChipPlayerToStack(Node* label, std::vector<Flight> flights);
  platform::Step MoveChipToDealer(int32_t seat, float delay);
  platform::Step MoveChipToStack(std::vector<Decimal> pots);
  platform::Step MoveChipDealerToStack(Node* stack, std::vector<Flight> flights);
  platform::Step MoveChipSpreadToWinner(DMQPlayerTemplate* player, Vec2 gainPos, Decimal won);
  platform::Step StackingBetWin(std::vector<DMQPlayerTemplate*> players, std::vector<Vec2> gainPos,
                                std::vector<Decimal> betwin, std::vector<Decimal> fee);
  platform::Step MoveChipStackToWinner(size_t i, DMQPlayerTemplate* player, std::weak_ptr<const void> life,
                                       Vec2 gainPos, Decimal betwin, Decimal fee);
  std::vector<Flight> FlightsOut(Node* holder, Vec2 end, Landing landing);
  // The gathering at the dealer and its stacking run.
  bool gathering_ = false;
  std::vector<platform::StepHandle> stacking_;
  std::vector<Credit> credits_;
  uint64_t nextCreditKey_ = 0;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace qiuqiu
