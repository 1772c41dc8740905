#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "platform/ui/Geometry.h"
#include "poker/TPKNetworkManager.h"

namespace poker {

class TPKGameManager;
class TPKUIManager;

// The jackpot counter with its drop-down of prizes, and the prize chips that
// fly from the counter to each winner with the win written to the logs.
class TPKJackpotController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Vec2 = platform::ui::Vec2;
  using Text = platform::ui::Text;
  using WinRecord = TPKNetworkManager::FromServerWinJackpotJSON;
  static constexpr const char* kObjectName = "Jackpot";
  static constexpr float kShortWidth = 155;
  static constexpr float kWidthPad = 60;
  static constexpr float kBoxHeight = 108;
  static constexpr Vec2 kDropdownOpen{248, 320};
  static constexpr Vec2 kDropdownClosed{248, 0};
  static constexpr float kDropdownSpeed = 800;  // units a second
  static constexpr float kDropdownLinger = 3;
  static constexpr float kChipSpeed = 1.1f;

  struct Collaborators {
    TPKGameManager* gameManager = nullptr;
    TPKUIManager* uiManager = nullptr;
  };

  // The counter, its drop-down and the prize chips' holder under `parent`.
  static TPKJackpotController& Create(Node& parent, const Collaborators& with);

  platform::ui::Button* jackpot = nullptr;
  Text* jackpotQtyTxt = nullptr;
  Text* jackpotInfo = nullptr;
  Node* jackpotSpawn = nullptr;
  Node* jackpotPanel = nullptr;
  Node* jackpotQty = nullptr;
  Node* dropdownJackpot = nullptr;
  Node* parentPos = nullptr;
  Node* dropdownTypeTxt = nullptr;
  Node* dropdownQtyTxt = nullptr;
  Node* dropdownInfoTxt = nullptr;
  std::vector<Node*> chips;
  TPKGameManager* gm = nullptr;
  TPKUIManager* ui = nullptr;
  bool jackpotDropdownShown = false;
  bool animatingJackpotDropdown = false;
  float length = 0;

  void UpdateJackpotText(const platform::Decimal& jackpotValue);
  void PlayerJackpot(const std::vector<WinRecord>& winJackpotJSON, const platform::Decimal& currentJackpot);
  void WinJackpot(const platform::Decimal& jackpot, const platform::Decimal& credit, int32_t seatid);
  void JackpotDropdown();
  void DeleteReference();

  void Start() override;
  void OnDestroy() override { DropReferences(); }

 private:
  platform::Step JackpotWinAnimation(std::vector<Node*> flying, platform::Decimal prize, platform::Decimal credit,
                                     int32_t seat);
  platform::Step BezierCurveRoute(std::array<Vec2, 4> _points, Node* _gobj, float _spd);
  platform::Step OpenDropdown();
  platform::Step CloseDropdown();
  // Moves the drop-down's size to `target` at kDropdownSpeed, a frame a step.
  platform::Step ResizeDropdown(Vec2 target);
  void ShowDropdownTexts(bool on);
  void DropReferences();
};

}  // namespace poker
