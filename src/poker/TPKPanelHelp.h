#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKAudioManager;
class TPKGameManager;
class TPKNetworkManager;
class TPKUIManager;

// Binds the side menu, the buy-in panel and the in-table profile's shop
// button to the poker table, and sends the leave, stand and join requests
// they stand for.
class TPKPanelHelp : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKPanelHelp";

  struct Collaborators {
    TPKUIManager* uiManager = nullptr;
    TPKGameManager* gameManager = nullptr;
    TPKAudioManager* audio = nullptr;
    table_common::Buyin* buyin = nullptr;
    table_common::Menu* menu = nullptr;
    table_common::LoadProfile* profile = nullptr;
    table_common::GameAssetLoad* gameAssetLoad = nullptr;
  };

  static TPKPanelHelp& Create(platform::Scene& scene, const Collaborators& with);
  explicit TPKPanelHelp(Collaborators with) : with_(with) {}

  // The seat the next join request asks for; -1 lets the server choose.
  int32_t buyInPos = -1;

  void StandClickEvent();
  void NewTableClickEvent();
  void ExitClickEvent();
  void LeaveGame();
  void ExitToStore();
  void CancelStand();
  void CancelExit();
  // A settings switch was flipped (the menu has stored it).
  void SettingClickEvent();

  // The buy-in step for the table's limits, by the entering mode.
  void SetActiveBuyIn(const platform::Decimal& minbuy, const platform::Decimal& maxbuy);
  // The join request for `buyInPos` (also the panel's buy button).
  void BuyIn();

  void DeleteReference();

  void Awake() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  // The network manager, reached through the game manager that holds it.
  TPKNetworkManager* Network() const;
  void EmitLeave(const char* event, int32_t sit);
  // A request without a body.
  void EmitBare(const char* event);
  Collaborators with_;
};

}  // namespace poker
