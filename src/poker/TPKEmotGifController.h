#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "table_common/TableCommonFwd.h"

namespace poker {

class TPKGameManager;
class TPKNetworkManager;
class TPKPlayer;
class TPKUIManager;

// Binds the gift and emoticon panel to the poker table: sends the chosen
// emoticon or gift (at most one a frame) and plays the ones the server
// reports at the seats they concern.
class TPKEmotGifController : public platform::Component {
 public:
  static constexpr const char* kObjectName = "TPKEmotGifController";
  static constexpr int32_t kSeats = 9;

  struct Collaborators {
    TPKUIManager* uiManager = nullptr;
    TPKGameManager* gameManager = nullptr;
    table_common::GameAssetLoad* gameAssetLoad = nullptr;
    table_common::GiftEmoticonController* giftEmoticon = nullptr;
    table_common::ChatReceive* chatReceive = nullptr;
    table_common::LoadProfile* profile = nullptr;
  };

  static TPKEmotGifController& Create(platform::Scene& scene, const Collaborators& with);
  explicit TPKEmotGifController(Collaborators with);

  // The emoticon button, shown while the local player sits.
  platform::ui::Button* btnEmot = nullptr;
  // By seat: the receiving user id, -1 elsewhere; all -1 between sends.
  std::array<int32_t, kSeats> receiver{};

  void onEmoticonSend();
  void sendPlayerEmoticon(int32_t id);
  void onGiveThisPlayer();
  void onGiveEveryone();
  void openCanvasEmot();

  void PlayerGetEmoticon(int32_t userid, const std::string& emotID);
  void PlayerGift(int32_t sender, const std::string& giftId, int32_t ctgr_id, const std::vector<int32_t>& receive);

  void DeleteReference();

  void Awake() override;
  void Start() override;
  void OnDestroy() override { DeleteReference(); }

 private:
  // The network manager, reached through the game manager that holds it.
  TPKNetworkManager* Network() const;
  // The shown seat whose view's user is `userid`; -1 for none.
  int32_t SeatOf(int32_t userid) const;
  TPKPlayer* View(int32_t seat) const;
  void SendGift();
  Collaborators with_;
};

}  // namespace poker
