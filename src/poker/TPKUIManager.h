#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/NodePool.h"
#include "poker/ChipStacks.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKAudioManager;
class TPKBetContainer;
class TPKCardTable;
class TPKGameManager;
class TPKPlayer;
class TPKPlayerCard;

// The poker table's view: for each of the nine server seats its panel and
// seat view, bet display, icon anchors, chat bubbles and card view, listed
// by seat; the sit buttons; the header (name, stakes, speed); the chip pool;
// the card sprites; and the objects several table parts share (dealer
// point, pot area, hand-type banner, chat and auto-play buttons).
class TPKUIManager : public platform::Component {
 public:
  using Node = platform::ui::Node;
  static constexpr const char* kObjectName = "TPKUIManager";
  static constexpr int32_t kSeats = 9;
  // The table log line beside the emoticon button: the rows and width it is
  // wrapped to, so that a join line reads whole.
  static constexpr int kTableLogRows = 3;
  static constexpr int kTableLogWidth = 236;
  static constexpr float kTableLogFontSize = 18;
  static constexpr int32_t kCards = 52;
  // The shortest wait a step can take: it goes on in the next frame.
  static constexpr double kFrameWait = 0.00001;
  static constexpr int32_t kChipPoolStart = 50;
  template <class T>
  using PerSeat = std::array<T, kSeats>;

  // The table parts the view works with, handed over once by the scene.
  struct Collaborators {
    TPKGameManager* game = nullptr;
    TPKAudioManager* audio = nullptr;
    table_common::LoadProfile* profile = nullptr;
    table_common::GameAssetLoad* gifts = nullptr;
    table_common::GiftEmoticonController* giftSeats = nullptr;
  };

  // The scene object "TPKUIManager" with its table, nine seats and header.
  static TPKUIManager& Create(platform::Scene& scene, const Collaborators& with);

  // Sit button k pressed: the game manager's seat request.
  using SitDelegate = std::function<void(int32_t seat)>;

  TPKGameManager* _tpk = nullptr;
  SitDelegate sitFunction;
  table_common::LoadProfile* _ProfileLoadScript = nullptr;
  Node* pnlChat = nullptr;
  Node* winStake = nullptr;
  platform::ui::Text* categoryTable = nullptr;
  platform::ui::Text* stakeValue = nullptr;
  platform::ui::Text* fastTable = nullptr;
  Node* spreadDealerPot = nullptr;
  Node* ActDealer = nullptr;
  Node* bgStatusCard = nullptr;
  platform::ui::Text* txtStatusCard = nullptr;
  platform::ui::Button* btnChat = nullptr;
  platform::ui::Button* autoPlay = nullptr;
  PerSeat<Node*> posPlayer{}, BubbleChatPos{}, posCardPlayer{};
  PerSeat<platform::ui::Button*> buttonSit{};
  PerSeat<platform::ui::Image*> imgButtonSit{};
  PerSeat<Node*> RectButtonSit{};
  std::string imgButtonSeat = "sit_take_seat";
  std::string imgButtonInvite = "sit_invite";
  std::vector<std::string> card;  // entry 0 the back
  std::vector<std::string> chipSprite_;
  TPKCardTable* scriptTableCard = nullptr;

  PerSeat<Node*> playerPanel{};
  PerSeat<TPKPlayer*> scriptPlayerPanel{};
  // The view of `seat` when its panel is shown and it holds `userid`.
  TPKPlayer* ShownViewOf(int32_t seat, int32_t userid) const;
  PerSeat<Node*> playerAction{};
  PerSeat<TPKBetContainer*> scriptPlayerAction{};
  PerSeat<Node*> pPosIconIn{}, pPosIconOut{};
  PerSeat<Node*> Bubble{};
  PerSeat<Node*> pCard{};
  PerSeat<TPKPlayerCard*> pCardScript{};
  PerSeat<Node*> playerPosGift{}, playerPosEmoticon{};
  PerSeat<platform::ui::Image*> imgPlayerAvatar{};
  PerSeat<Node*> playerTimer{}, dCard{};
  platform::ui::NodePool chipPool;
  // The chip denominations, largest first, and their scale to the stakes.
  platform::Decimal multiplier = 1;
  ChipTable chipValue = BaseChipTable();

  void TopSetting(const std::string& _nametable, const platform::Decimal& _sb, const platform::Decimal& _bb,
                  float _turntime);
  // The denominations for a table whose big blind is `stake`, from the base
  // table each time; a stake too large for them is logged and changes nothing.
  void AdjustChip(const platform::Decimal& stake);
  void AddChipPool(int32_t quantity);
  Node* GetChipFromPool();
  void ReturnChipToPool(Node& chip);
  void resetChipWinner();
  // A copy of the win label template under `holder` showing "+" and the
  // amount, which rises and then removes itself.
  void ShowWinStake(Node& holder, const platform::Decimal& amount);
  // The sprite of card `number` (0 the back); out of range, the back, logged.
  const std::string& CardSprite(int32_t number) const;
  void DeleteReference();

  void Start() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  std::weak_ptr<const void> profileLife_;
  void MakeSeat(int32_t seat, const Collaborators& with);
};

}  // namespace poker
