/*
 * Keeps each seat's gift, emoticon and action slots in vectors indexed by seat and shares the
 * slots with the gift panel. Awake makes the containers, and InitGiftEmoticon, which needs them
 * and the panel, fills the vectors once; until then ValidSeat refuses every seat. PlayerSit shows
 * and places a seat, PlayerMove shifts it and PlayerStand clears it for the next player.
 */
#include "table_common/GiftEmoticonController.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "table_common/AnimationCustom.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using platform::Log;

namespace {
constexpr const char* kGiftEmoticonControllerTitle = "GiftEmoticonController";
}  // namespace

GiftEmoticonController& GiftEmoticonController::Create(platform::Scene& scene, GameAssetLoad& panel) {
  GiftEmoticonController& c = scene.AddObject(kObjectName).AddComponent<GiftEmoticonController>();
  // Set only after the component is added, so Awake cannot count on the panel.
  c.gameAssetLoad = &panel;
  return c;
}

void GiftEmoticonController::Awake() {
  giftContainer = &GetNode().AddChild("giftContainer");
  emoticonContainer = &GetNode().AddChild("emoticonContainer");
  actionContainer = &GetNode().AddChild("actionContainer");
  // The layout finds the three containers by name, so they are added first.
  ApplyGiftSeatsLayout(GetNode());
}

bool GiftEmoticonController::ValidSeat(int32_t seat, const char* what) const {
  // The size of giftObj stands for all six seat vectors, which InitGiftEmoticon gives the same
  // length.
  if (seat >= 0 && static_cast<size_t>(seat) < giftObj.size()) return true;
  Log::Error(kGiftEmoticonControllerTitle, std::string(what) + ": seat " + std::to_string(seat) + " outside the " +
                                               std::to_string(giftObj.size()) + " seats");
  return false;
}

void GiftEmoticonController::InitGiftEmoticon(int32_t maxPlayer) {
  // A second run would add another set of buttons and handlers. After a call with 0 seats the
  // vector is still empty, so a later call may make them.
  if (!giftObj.empty()) {
    Log::Error(kGiftEmoticonControllerTitle, "InitGiftEmoticon: the seats are made already");
    return;
  }
  if (maxPlayer < 0 || maxPlayer > kMaxSeats || !gameAssetLoad) {
    Log::Error(kGiftEmoticonControllerTitle,
               "InitGiftEmoticon: " + std::to_string(maxPlayer) + " seats" + (gameAssetLoad ? "" : " without a panel"));
    return;
  }
  const auto n = static_cast<size_t>(maxPlayer);
  giftObj.assign(n, nullptr);
  giftAnim.assign(n, nullptr);
  emoticonAnim.assign(n, nullptr);
  actionAnim.assign(n, nullptr);
  username.assign(n, "");
  isLocal.assign(n, false);
  for (int32_t i = 0; i < maxPlayer; ++i) {
    const std::string seat = std::to_string(i);
    ui::Button& button = ui::AddButton(*giftContainer, "GiftButton" + seat, "gift_button");
    Node& node = button.GetNode();
    // HideGiftButton switches on the button's first two children, so the order in which children
    // are added here matters.
    AnimationCustom& slot = AnimationCustom::Create(node, "Gift", true);
    // The open mark is only a picture on the button: the button takes the press.
    ui::AddImage(node, "Open", "gift_open").raycastTarget = false;
    node.SetActive(false);
    // The seat number is captured by value, while name and local flag are looked up at the press,
    // so the handler sees whoever sits there then.
    button.onClick.Add(LifeToken(), [this, i] { OpenGiftPanel(i); });
    giftObj[i] = &node;
    giftAnim[i] = &slot;
    emoticonAnim[i] = &AnimationCustom::Create(*emoticonContainer, "Emoticon" + seat, false);
    actionAnim[i] = &AnimationCustom::Create(*actionContainer, "Action" + seat, false);
  }
  gameAssetLoad->AcPlayerGift = giftAnim;
  gameAssetLoad->AcPlayerEmoticon = emoticonAnim;
  gameAssetLoad->AcPlayerAction = actionAnim;
}

void GiftEmoticonController::OpenGiftPanel(int32_t x) {
  if (!ValidSeat(x, "OpenGiftPanel")) return;
  // The receiver is handed over before the picker opens. A valid seat implies InitGiftEmoticon
  // ran, and it refuses to run without a panel.
  gameAssetLoad->AssignReceiver(x, username[x], isLocal[x]);
  gameAssetLoad->OpenGift();
}

void GiftEmoticonController::PlayerSit(const std::vector<Vec2>& giftPos, const std::vector<Vec2>& emoticonPos,
                                       const std::vector<std::string>& _username, const std::vector<int32_t>& seatid,
                                       const std::vector<bool>& local) {
  const size_t n = seatid.size();
  // Checked before any seat is touched, so a short array changes nothing. Longer arrays pass and
  // their extra items are ignored.
  if (giftPos.size() < n || emoticonPos.size() < n || _username.size() < n || local.size() < n) {
    Log::Error(kGiftEmoticonControllerTitle, "PlayerSit: fewer positions, names or flags than seats; dropped");
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const int32_t s = seatid[i];
    if (!ValidSeat(s, "PlayerSit")) continue;
    username[s] = _username[i];
    isLocal[s] = local[i];
    Node& button = *giftObj[s];
    // An active button marks a seat already shown: its name and flag are refreshed above, but its
    // places and slots stay as they are. Use PlayerMove to shift it.
    if (button.ActiveSelf()) continue;
    button.SetActive(true);
    button.SetWorldPosition(giftPos[i]);
    AnimationCustom& slot = *giftAnim[s];
    slot.GetNode().rect.position = kGiftSlotPosition;
    slot.Reset();
    // The button's own background shows only while the slot's picture is disabled.
    if (ui::Image* bg = button.Get<ui::Image>()) bg->color = {1, 1, 1, slot.Picture().enabled ? 0.0f : 1.0f};
    for (AnimationCustom* above : {emoticonAnim[s], actionAnim[s]}) {
      above->GetNode().SetWorldPosition(emoticonPos[i]);
      above->GetNode().SetActive(true);
    }
  }
  // The count is replaced, not added to, so pass the full list: five entries set 5, and one
  // PlayerStand then leaves 4.
  if (gameAssetLoad) gameAssetLoad->playerCount = static_cast<int32_t>(n);
}

void GiftEmoticonController::PlayerMove(Vec2 giftPos, Vec2 emoticonPos, int32_t seatid) {
  if (!ValidSeat(seatid, "PlayerMove")) return;
  giftObj[seatid]->SetWorldPosition(giftPos);
  emoticonAnim[seatid]->GetNode().SetWorldPosition(emoticonPos);
  actionAnim[seatid]->GetNode().SetWorldPosition(emoticonPos);
}

// Call once per leaving player, since each accepted call lowers the panel's count by one. Hiding
// the button is what lets the next PlayerSit place the seat afresh.
void GiftEmoticonController::PlayerStand(int32_t seat) {
  if (!ValidSeat(seat, "PlayerStand")) return;
  giftAnim[seat]->Reset();
  username[seat] = "";
  isLocal[seat] = false;
  giftObj[seat]->SetActive(false);
  for (AnimationCustom* above : {emoticonAnim[seat], actionAnim[seat]}) {
    above->Reset();
    above->GetNode().SetActive(false);
    above->GetNode().SetWorldPosition({0, 0});
  }
  if (gameAssetLoad) --gameAssetLoad->playerCount;
}

void GiftEmoticonController::HideGiftButton(int32_t seat) {
  Log::Game(kGiftEmoticonControllerTitle, "to uid: " + std::to_string(seat));
  if (!ValidSeat(seat, "HideGiftButton")) return;
  Node& button = *giftObj[seat];
  // Only the background turns transparent; the node stays active, so PlayerSit still treats the
  // seat as shown.
  if (ui::Image* bg = button.Get<ui::Image>()) bg->color = {1, 1, 1, 0};
  for (size_t c = 0; c < 2 && c < button.ChildCount(); ++c) button.Child(c)->SetActive(true);
}

}  // namespace table_common
