#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"
#include "table_common/AnimationExtra.h"
#include "table_common/GiftCatalogue.h"
#include "table_common/GiftEmoticonCustom.h"

namespace table_common {

class AnimationCustom;

// The gift and emoticon panel of a game table. Given the game's socket it
// loads the emoticon catalogue and the four gift catalogues into its
// pickers; a seated player picks a gift for one player or everyone, or an
// emoticon, and the panel calls the game's send callback, which reads the
// choice from SelectedGift, SelectedPlayer and SelectedCategory. Gifts and
// emoticons the game reports as sent are played on the seats' slots that
// GiftEmoticonController handed over. It never calls a game otherwise.
class GameAssetLoad : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;
  using SendEmoticonDelegate = std::function<void()>;
  using SendGiftOneDelegate = std::function<void()>;
  using SendGiftAllDelegate = std::function<void()>;
  struct SpriteListClass : AnimationExtraGroup {};
  struct AnimationSoundClass : AnimationSoundGroup {};

  static constexpr const char* kObjectName = "GameAssetLoad";
  static constexpr const char* kTag = "GameAssetLoad";
  static constexpr int kTabCount = GiftCatalogue::kTabCount;
  static constexpr size_t kPoolSize = 10;
  static constexpr double kTabSwitchSeconds = 0.1;
  static constexpr double kTabUnlockSeconds = 0.25;

  // The scene object "GameAssetLoad", tagged "GameAssetLoad"; the gift and
  // emoticon sheets are the ones the scene's installed content holds.
  static GameAssetLoad& Create(platform::Scene& scene);

  std::shared_ptr<platform::SocketIO> SocketIO;
  bool SocketListen = false;
  // The scene's tables: sheets by item id, and the action gifts' sounds.
  SpriteListClass GiftList;
  SpriteListClass EmoticonList;
  AnimationSoundClass GiftAudioList;
  std::vector<platform::ui::AudioSource*> SFXAudioSource;
  bool IsSeated = false;
  // The table's emoticon button; a game may put its own here before Start.
  Button* EmoticonButton = nullptr;
  std::vector<AnimationCustom*> AcPlayerGift;
  std::vector<AnimationCustom*> AcPlayerEmoticon;
  std::vector<AnimationCustom*> AcPlayerAction;
  Picture SpriteGift;  // what an emptied gift slot shows
  int32_t SelectedGift = 0;
  int32_t SelectedPlayer = 0;
  int32_t SelectedCategory = 0;

  struct Layout {
    Node* GiftCanvas = nullptr;
    Image* GiftPanelBg = nullptr;
    platform::ui::ScrollView* GiftPanelParent = nullptr;
    std::array<Node*, kTabCount> GiftPanel{};
    // Tabs in tab order: gift, food, animal ("drink"), action.
    std::array<Button*, kTabCount> GiftTabs{};
    Text* ButtonSendGift = nullptr;
    Button* GiftButtonSendSelf = nullptr;
    Button* GiftButtonSendAll = nullptr;
    Button* GiftExitButton = nullptr;
    Text* GiftMessage = nullptr;
    Node* EmoticonCanvas = nullptr;
    Image* EmoticonPanelBg = nullptr;
    Node* EmoticonPanel = nullptr;
    Button* EmoticonButtonSend = nullptr;
    Image* EmoticonTab = nullptr;
    Button* EmoticonExitButton = nullptr;
    Text* EmoticonMessage = nullptr;
  };
  Layout layout;

  // The skin pictures of one game code.
  struct Skin {
    Picture EmoticonPanel, ButtonSend, ButtonTab, GiftPanel;
  };
  std::map<std::string, Skin> skins;  // "DMQ", "DMS", "BGT", "TPK"

  std::array<std::vector<GiftEmoticonCustom>, kTabCount> gecList;
  std::array<std::vector<ImageCustom>, kTabCount> icList;
  std::array<bool, kTabCount> hasLoad{};
  std::array<bool, kTabCount> isEmpty{};
  int32_t playerCount = 0;
  bool isLocal = false;
  bool HasEmoticon = false;

  SendEmoticonDelegate SendEmoticonFunction;
  SendGiftOneDelegate SendGiftOneFunction;
  SendGiftAllDelegate SendGiftAllFunction;

  Node* objPoolParent_ = nullptr;
  std::deque<AnimationCustom*> objPool;

  // --- operations for the games
  void StartSocket(std::shared_ptr<platform::SocketIO> socketGame);
  void OpenGift();
  void AssignReceiver(int32_t receiverSeat, const std::string& receiverName, bool local);
  void CloseGift();
  void CloseEmoticon();
  void GotSendGift(int32_t MySeat, const GiftEmoticonCustom& gec, bool isAction);
  void GotSendEmoticon(int32_t MySeat, const GiftEmoticonCustom& gec);
  void EmptySeat(int32_t SeatId);
  void VolumeUpdate();
  void DeleteReference();

  // --- for the seat slots and the tests
  void GetGift(const std::string& category);
  void OpenEmoticon();
  void OnSendGift(bool sendAll);
  void OnSendEmoticon();
  const SpriteSheet& GetSprites(bool isGift, int64_t animationId) const;
  void PlayGlobal(const std::string& audio);
  void ReturnObjToPool(AnimationCustom& obj);
  // The items of a tab's container and of the emoticon panel, in order.
  const std::vector<AnimationCustom*>& GiftItems(int tab) const { return giftItems_.at(tab); }
  const std::vector<AnimationCustom*>& EmoticonItems() const { return emoticonItems_; }

  // Reply handlers of "get_gift_ok" and "get_emoticon_ok".
  void GotGift(const platform::Json& body);
  void GotEmoticon(const platform::Json& body);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void ApplySkin();
  void AssignTexts();
  void EmitEmoticon();
  void RequestGifts();
  platform::Step WaitConnected();
  platform::Step SwitchGiftPanel(int x);
  void LoadGift(int x);
  void SetTabsClickable(bool on);
  void OnGiftItemClick(AnimationCustom& item);
  void OnEmoticonItemClick(AnimationCustom& item);
  void ClearItems(std::vector<AnimationCustom*>& items);
  AnimationCustom& TakeFromPool();
  AnimationCustom& NewThrownElement();
  bool ValidSeat(int32_t seat, size_t slots, const char* what) const;
  bool Released() const { return layout.GiftCanvas == nullptr; }

  platform::SocketListeners listeners_{*this};
  platform::StepHandle connectWait_;
  std::array<std::vector<AnimationCustom*>, kTabCount> giftItems_;
  std::vector<AnimationCustom*> emoticonItems_;
  std::vector<AnimationCustom*> thrown_;  // every thrown element made
};

}  // namespace table_common
