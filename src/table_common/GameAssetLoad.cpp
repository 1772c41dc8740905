/*
 * Runs the table's gift and emoticon panels and plays what players send each other over the seats.
 * StartSocket requests the catalogues, the reply handlers turn them into clickable items, a click
 * sets SelectedGift, and a send button calls the hook that the table supplied. Reported sends come
 * in separately: gifts fly as pooled elements, while emoticons play in the sender's own slot. Both
 * panels share SelectedGift, so opening one closes the other. For each tab, isEmpty tells whether
 * its category has still to arrive and hasLoad whether its items have been given pictures.
 */
#include "table_common/GameAssetLoad.h"

#include <algorithm>

#include "foundation/ContentPictures.h"
#include "foundation/GameCodes.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/StringShortcut.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Localization.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "table_common/ActionGift.h"
#include "table_common/AnimationCustom.h"
#include "table_common/GiftSendCheck.h"
#include "table_common/Hook.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::StringShortcut;
using platform::Json;
using platform::Log;

namespace {

constexpr const char* kGameAssetLoadTitle = "GameAssetLoad";

// The index of an entry is the tab number used throughout: for the buttons, the panels, the item
// lists and the isEmpty and hasLoad flags.
struct TabInfo {
  const char* field;
  const char* text;  // the category text GetGift takes
  const char* labelKey;
  const char* labelDefault;
  // Drawing position of each tab (gift, food, animal, action) when this one is chosen.
  std::array<int, GiftCatalogue::kTabCount> order;
};
// The chosen tab has the highest position, 3, in its own row and is therefore drawn over its
// neighbours. For "food", {0, 3, 2, 1} puts gift at the bottom, then action, then drink, with food
// on top.
constexpr TabInfo kTabs[GiftCatalogue::kTabCount] = {
    {"GiftTabGift", "gift", "L_GIFT", "Gift", {3, 2, 1, 0}},
    {"GiftTabFood", "food", "L_FOOD", "Food", {0, 3, 2, 1}},
    {"GiftTabDrink", "drink", "L_ANIMAL", "Animal", {0, 1, 3, 2}},
    {"GiftTabAction", "action", "L_ACTION", "Action", {0, 1, 2, 3}},
};

// Chooses between the two wordings of the "nothing available" messages, which are written out here
// and not looked up by key.
bool Indonesian() { return platform::Services::GetLocalization().CurrentLanguage() == "Bahasa Indonesia"; }

// A null button is ignored here and in SetClickable, and SetPicture likewise skips a null node or
// one without an image.
void SetShown(ui::Button* b, bool on) {
  if (b) b->GetNode().SetActive(on);
}
void SetClickable(ui::Button* b, bool on) {
  if (b) b->interactable = on;
}
void SetPicture(ui::Node* node, const Picture& p) {
  if (ui::Image* image = node ? node->Get<ui::Image>() : nullptr) image->sprite = p;
}

}  // namespace

GameAssetLoad& GameAssetLoad::Create(platform::Scene& scene) {
  ui::Node& node = scene.AddObject(kObjectName);
  node.SetTag(kTag);
  auto& panel = node.AddComponent<GameAssetLoad>();
  // The sheets come with the scene's content, which also draws the table.
  if (const auto bundle = foundation::ContentPictures::UseContent(scene.Key())) {
    // The bundle's names are split into gift and emoticon sheets. Without a bundle both sprite
    // lists stay as they were constructed.
    GiftCatalogue::Sheets sheets = GiftCatalogue::SheetsOf(bundle->Names());
    panel.GiftList.spriteList = std::move(sheets.gifts);
    panel.EmoticonList.spriteList = std::move(sheets.emoticons);
  }
  return panel;
}

void GameAssetLoad::Awake() {
  Build();
  // Prepares a skin for each known game, with the code appended to the sprite names: a code "XYZ"
  // would give "EmoticonPanelXYZ". ApplySkin later picks one by the current game code.
  for (const char* code : foundation::kGameCodes) {
    const std::string c = code;
    skins[c] = Skin{ui::NamedSprite("EmoticonPanel" + c), ui::NamedSprite("ButtonSend" + c),
                    ui::NamedSprite("ButtonTab" + c), ui::NamedSprite("GiftPanel" + c)};
  }
  SpriteGift = ui::NamedSprite("gift_empty");
  // The sounds of the action gifts that have them.
  for (int32_t id : {12, 13, 19, 20, 21})
    GiftAudioList.audioList.push_back(
        {id, "gift_" + std::to_string(id) + "_move", "gift_" + std::to_string(id) + "_action"});
}

void GameAssetLoad::Build() {
  ui::Node& root = GetNode();
  Layout& l = layout;
  l.GiftCanvas = &root.AddChild("GiftCanvas");
  Node& gift = *l.GiftCanvas;
  l.GiftPanelBg = &ui::AddImage(gift, "GiftPanelBg", "gift_panel");
  Node& tabs = gift.AddChild("Tabs");
  for (int t = 0; t < kTabCount; ++t) l.GiftTabs[t] = &ui::AddCaptionButton(tabs, kTabs[t].field, "Label", "gift_tab");
  Node& scroll = gift.AddChild("GiftPanelParent");
  l.GiftPanelParent = &scroll.Add<ui::ScrollView>();
  for (int t = 0; t < kTabCount; ++t) l.GiftPanel[t] = &scroll.AddChild("GiftPanel" + std::to_string(t));
  // One scroll view serves all the tabs: SwitchGiftPanel points its content at the panel being
  // shown, and the first is only the starting value.
  l.GiftPanelParent->content = l.GiftPanel[0];
  l.GiftMessage = &ui::AddText(gift, "GiftMessage");
  l.GiftButtonSendSelf = &ui::AddCaptionButton(gift, "GiftButtonSendSelf", "ButtonSendGift", "gift_send");
  // This caption carries the receiver's name, which AssignReceiver writes.
  l.ButtonSendGift = ui::Caption(l.GiftButtonSendSelf);
  l.GiftButtonSendAll = &ui::AddCaptionButton(gift, "GiftButtonSendAll", "Label", "gift_send");
  l.GiftExitButton = &ui::AddButton(gift, "GiftExitButton", "gift_exit");
  gift.SetActive(false);

  l.EmoticonCanvas = &root.AddChild("EmoticonCanvas");
  Node& emo = *l.EmoticonCanvas;
  l.EmoticonPanelBg = &ui::AddImage(emo, "EmoticonPanelBg", "emoticon_panel");
  l.EmoticonTab = &ui::AddImage(emo, "EmoticonTab", "gift_tab");
  ui::AddText(l.EmoticonTab->GetNode(), "Label");
  l.EmoticonPanel = &emo.AddChild("EmoticonPanel");
  l.EmoticonMessage = &ui::AddText(emo, "EmoticonMessage");
  l.EmoticonButtonSend = &ui::AddCaptionButton(emo, "EmoticonButtonSend", "Label", "gift_send");
  l.EmoticonExitButton = &ui::AddButton(emo, "EmoticonExitButton", "gift_exit");
  emo.SetActive(false);

  EmoticonButton = &ui::AddButton(root, "EmoticonButton", "emoticon_button");
  // A button of the table: under the panels, which may open over it.
  EmoticonButton->GetNode().SetAsFirstSibling();
  objPoolParent_ = &root.AddChild("ObjPool");
  // One source is enough to begin with, since PlayGlobal adds another when all are busy.
  SFXAudioSource.push_back(&root.AddChild("SFXAudioSource").Add<ui::AudioSource>());
  // Applied last, when the nodes to be placed exist.
  ApplyGiftPanelLayout(root);
}

void GameAssetLoad::Start() {
  if (Released()) return;
  // True means that the tab's category has not arrived, and RequestGifts asks only for such tabs.
  isEmpty.fill(true);
  hasLoad.fill(false);
  for (auto& g : gecList) g.clear();
  for (auto& i : icList) i.clear();
  objPool.clear();
  ApplySkin();

  const auto token = LifeToken();
  const Layout& l = layout;
  l.EmoticonExitButton->onClick.Add(token, [this] { CloseEmoticon(); });
  l.GiftExitButton->onClick.Add(token, [this] { CloseGift(); });
  if (EmoticonButton) EmoticonButton->onClick.Add(token, [this] { OpenEmoticon(); });
  // The tab number is captured by value, so each button keeps its own and not the loop's final
  // one.
  for (int t = 0; t < kTabCount; ++t) l.GiftTabs[t]->onClick.Add(token, [this, t] { GetGift(kTabs[t].text); });
  l.EmoticonButtonSend->onClick.Add(token, [this] { OnSendEmoticon(); });
  l.GiftButtonSendSelf->onClick.Add(token, [this] { OnSendGift(false); });
  l.GiftButtonSendAll->onClick.Add(token, [this] { OnSendGift(true); });
  AssignTexts();

  // Elements are made ahead so that a throw can usually reuse one. While idle in the pool they are
  // inactive.
  for (size_t i = 0; i < kPoolSize; ++i) {
    AnimationCustom& e = NewThrownElement();
    e.GetNode().SetActive(false);
    objPool.push_back(&e);
  }
  VolumeUpdate();
}

void GameAssetLoad::OnDestroy() { DeleteReference(); }

void GameAssetLoad::ApplySkin() {
  const auto it = skins.find(GlobalVariable::gameCode);
  // A game without a skin keeps the pictures Build gave the panels.
  if (it == skins.end()) return;
  const Skin& s = it->second;
  const Layout& l = layout;
  l.GiftPanelBg->sprite = s.GiftPanel;
  l.EmoticonPanelBg->sprite = s.EmoticonPanel;
  for (Button* tab : l.GiftTabs) SetPicture(&tab->GetNode(), s.ButtonTab);
  l.EmoticonTab->sprite = s.ButtonTab;
  SetPicture(&l.EmoticonButtonSend->GetNode(), s.ButtonSend);
  SetPicture(&l.GiftButtonSendSelf->GetNode(), s.ButtonSend);
  SetPicture(&l.GiftButtonSendAll->GetNode(), s.ButtonSend);
}

// The single-send button is left out because its caption is the receiver's name, not a fixed text.
void GameAssetLoad::AssignTexts() {
  const Layout& l = layout;
  for (int t = 0; t < kTabCount; ++t)
    ui::Caption(l.GiftTabs[t])->text = StringShortcut::GetText(kTabs[t].labelKey, kTabs[t].labelDefault, 0);
  ui::Caption(l.GiftButtonSendAll)->text = StringShortcut::GetText("L_EVERYONE", "Everyone", 0);
  ui::Caption(l.EmoticonButtonSend)->text = StringShortcut::GetText("L_SEND", "Send", 0);
  if (ui::Text* t = ui::ChildText(&l.EmoticonTab->GetNode())) t->text = StringShortcut::GetText("L_EMOTICON", "Emoticon", 0);
}

// --- catalogues

void GameAssetLoad::StartSocket(std::shared_ptr<platform::SocketIO> socketGame) {
  if (Released()) return;
  SocketIO = std::move(socketGame);
  // A wait begun by an earlier call is stopped, or its requests would be sent in addition to the
  // ones made here.
  if (connectWait_) StopStep(connectWait_);
  connectWait_ = {};
  SocketListen = false;
  if (!listeners_.Attach(SocketIO, kGameAssetLoadTitle)) return;
  listeners_.On("get_gift_ok", [this](const Json& body) { GotGift(body); });
  listeners_.On("get_emoticon_ok", [this](const Json& body) { GotEmoticon(body); });
  SocketListen = true;
  // A table hands its socket over again on every table state: what has
  // arrived already is not asked for again.
  EmitEmoticon();
  // Gift requests are held back until the socket is connected. The emoticon request has already
  // gone out above and is repeated by WaitConnected if nothing has arrived by then.
  if (SocketIO->IsConnected())
    RequestGifts();
  else
    connectWait_ = StartStep(WaitConnected());
}

platform::Step GameAssetLoad::WaitConnected() {
  // The socket is read afresh at each check, so the wait follows the current one and tolerates
  // null.
  co_await platform::WaitUntil([this] { return SocketIO && SocketIO->IsConnected(); });
  // Forgotten before the requests go out, so that a later StartSocket does not try to stop a wait
  // that is over.
  connectWait_ = {};
  EmitEmoticon();
  RequestGifts();
}

void GameAssetLoad::EmitEmoticon() {
  // HasEmoticon becomes true only when a catalogue with data has been taken in. After a "no data"
  // reply the next opening of the panel therefore asks again.
  if (!SocketIO || HasEmoticon) return;
  SocketIO->Emit("get_emoticon");
  Log::Game("SocketIO", "get_emoticon Emitted: ");
}

void GameAssetLoad::RequestGifts() {
  if (!SocketIO) return;
  for (int t = 0; t < kTabCount; ++t) {
    // A tab whose reply held no data stays empty and is asked for again the next time.
    if (!isEmpty[t]) continue;
    const Json body = {{"category", GiftCatalogue::RequestCategory(t)}};
    SocketIO->Emit("get_gift", body);
    Log::Game("SocketIO", "get_gift Emitted: " + body.dump());
  }
}

void GameAssetLoad::GotGift(const Json& body) {
  Log::Game("SocketIO", "GotGift received: GotGift," + Log::Dump(body));
  if (Released()) return;
  std::string error;
  const auto reply = GiftCatalogue::Read(body, GiftCatalogue::Kind::Gift, &error);
  if (!reply) {
    Log::Error("get_gift_ok", error + "; dropped");
    return;
  }
  if (reply->noData) {
    // Only the text is set here; whether it is visible is decided by SwitchGiftPanel from isEmpty.
    layout.GiftMessage->text = Indonesian() ? "Tidak ada hadiah yang tersedia" : "There is no gift available";
    return;
  }
  Log::Game(kGameAssetLoadTitle, "Category " + std::to_string(reply->category));
  // The reply names its own tab, so the answers may arrive in any order.
  const int tab = reply->tab;
  isEmpty[tab] = false;
  // The old items go first, so a repeated reply replaces the tab's contents instead of doubling
  // them.
  ClearItems(giftItems_[tab]);
  for (const GiftEmoticonCustom& entry : reply->entries) {
    AnimationCustom& item = AnimationCustom::Create(*layout.GiftPanel[tab], entry.id, false, true);
    item.GetNode().Add<ui::Button>().onClick.Add(LifeToken(), [this, &item] { OnGiftItemClick(item); });
    // The price is stored with the item, because OnGiftItemClick needs it for the send check.
    item.Assign("gift", entry.id, entry.price, true, false, false, AnimationCustom::kGiftFrameTime, nullptr);
    giftItems_[tab].push_back(&item);
  }
  // Kept in step with the items just made: LoadGift pairs picture keys and items by index.
  gecList[tab] = reply->entries;
  icList[tab] = reply->images;
  // The new items have no pictures yet: the tab gets them when next shown.
  hasLoad[tab] = false;
}

void GameAssetLoad::GotEmoticon(const Json& body) {
  Log::Game("SocketIO", "GotEmoticon received: GotEmoticon " + Log::Dump(body));
  if (Released()) return;
  std::string error;
  const auto reply = GiftCatalogue::Read(body, GiftCatalogue::Kind::Emoticon, &error);
  if (!reply) {
    Log::Info("get_emoticon_ok", error + "; dropped");
    return;
  }
  if (reply->noData) {
    layout.EmoticonMessage->text =
        Indonesian() ? "Tidak ada emotikon yang tersedia" : "There is no emoticon available";
    return;
  }
  layout.EmoticonMessage->text.clear();
  // As with gifts, a repeated reply replaces the items. Emoticons get their pictures straight
  // away, whereas gift pictures wait until the tab is shown.
  ClearItems(emoticonItems_);
  for (const GiftEmoticonCustom& entry : reply->entries) {
    AnimationCustom& item = AnimationCustom::Create(*layout.EmoticonPanel, entry.id, false, false);
    item.GetNode().Add<ui::Button>().onClick.Add(LifeToken(), [this, &item] { OnEmoticonItemClick(item); });
    item.Assign("emoticon", entry.id, -1, true, false, false, AnimationCustom::kEmoticonFrameTime, nullptr);
    item.SetSprite(GetSprites(false, *GiftCatalogue::IdOf(entry.id)), false);
    emoticonItems_.push_back(&item);
  }
  HasEmoticon = true;
}

// The click listeners capture a reference to the item, so they are removed before its node is
// destroyed. Emptying the list afterwards leaves no pointer to a destroyed item.
void GameAssetLoad::ClearItems(std::vector<AnimationCustom*>& items) {
  for (AnimationCustom* item : items) {
    item->DeleteReference();
    ui::RemoveClickListeners(item->GetNode());
    item->GetNode().Destroy();
  }
  items.clear();
}

const SpriteSheet& GameAssetLoad::GetSprites(bool isGift, int64_t animationId) const {
  return (isGift ? GiftList : EmoticonList).Find(animationId);
}

// --- the gift panel

void GameAssetLoad::AssignReceiver(int32_t receiverSeat, const std::string& receiverName, bool local) {
  // Belongs before OpenGift, which reads isLocal to decide on the action tab. Any selection made
  // for the previous receiver is dropped.
  if (Released()) return;
  SelectedPlayer = receiverSeat;
  layout.ButtonSendGift->text = receiverName;
  SelectedGift = 0;
  isLocal = local;
}

void GameAssetLoad::OpenGift() {
  if (Released() || !IsSeated) return;
  // Items of tabs that have not been given pictures yet are skipped; they are set up when their
  // tab is first shown.
  for (int t = 0; t < kTabCount; ++t)
    if (hasLoad[t])
      for (AnimationCustom* item : giftItems_[t]) item->SlightReset(true);
  // Tab 3 is the action tab, which is hidden when the receiver is the local player.
  layout.GiftTabs[3]->GetNode().SetActive(!isLocal);
  GetGift("gift");
  // Closing the emoticon panel also resets SelectedGift, which GetGift has already set to 0.
  CloseEmoticon();
}

// Each change of tab starts without a selection and without send buttons. A category that matches
// no tab still opens the canvas, but leaves the tabs dimmed and the shown panel as it was.
void GameAssetLoad::GetGift(const std::string& category) {
  if (Released()) return;
  const Layout& l = layout;
  l.GiftCanvas->SetActive(true);
  SetShown(l.GiftButtonSendAll, false);
  SetShown(l.GiftButtonSendSelf, false);
  SelectedGift = 0;
  for (Button* tab : l.GiftTabs) ui::Caption(tab)->color = {1, 1, 1, 0.5f};
  for (int t = 0; t < kTabCount; ++t) {
    if (category != kTabs[t].text) continue;
    ui::Caption(l.GiftTabs[t])->color = {1, 1, 1, 1};
    // Each pass moves the tab for the next position to the end of the siblings, so the last one
    // moved is drawn on top. For "drink", {0, 1, 3, 2} moves gift, food, action and then drink.
    for (int position = 0; position < kTabCount; ++position)
      for (int other = 0; other < kTabCount; ++other)
        if (kTabs[t].order[other] == position) l.GiftTabs[other]->GetNode().SetAsLastSibling();
    // The step goes on over later frames, while the selected category is recorded at once.
    StartStep(SwitchGiftPanel(t));
    SelectedCategory = GiftCatalogue::CategoryOfTab(t);
    return;
  }
}

void GameAssetLoad::SetTabsClickable(bool on) {
  for (Button* tab : layout.GiftTabs) SetClickable(tab, on);
}

// The panel is swapped before the first wait, so the player sees the change immediately and the
// pictures follow. Tabs are locked only when pictures are being set for the first time.
platform::Step GameAssetLoad::SwitchGiftPanel(int x) {
  for (Node* panel : layout.GiftPanel) panel->SetActive(false);
  layout.GiftPanel[x]->SetActive(true);
  layout.GiftMessage->GetNode().SetActive(isEmpty[x]);
  layout.GiftPanelParent->content = layout.GiftPanel[x];
  co_await platform::WaitSeconds(kTabSwitchSeconds);
  if (!hasLoad[x]) {
    // Nothing has arrived for this tab, and the message shown above stands in for the items.
    if (isEmpty[x]) co_return;
    LoadGift(x);
    SetTabsClickable(false);
  }
  // Matches the items to the cleared SelectedGift, so none looks chosen after a change of tab.
  for (AnimationCustom* item : giftItems_[x]) {
    item->Selected = false;
    item->Picture().color = AnimationCustom::kGrey;
  }
  co_await platform::WaitUntil([this, x] { return hasLoad[x]; });
  co_await platform::WaitSeconds(kTabUnlockSeconds);
  SetTabsClickable(true);
}

void GameAssetLoad::LoadGift(int x) {
  const auto& keys = icList[x];
  const auto& items = giftItems_[x];
  // Stops at the shorter list: five items and four keys set four pictures. A key that is not a
  // whole number leaves its item without one.
  for (size_t j = 0; j < items.size() && j < keys.size(); ++j)
    if (const auto id = GiftCatalogue::IdOf(keys[j].id)) items[j]->SetSprite(GetSprites(true, *id), false);
  // Set even when some pictures were left out, so the tab is not loaded again until GotGift
  // replaces its items.
  hasLoad[x] = true;
}

void GameAssetLoad::OnGiftItemClick(AnimationCustom& item) {
  SelectedGift = GiftCatalogue::IdOf(item.ImageId).value_or(0);
  // Asks for the opposite of the current state. The state is read again below, and an item that
  // ends up unselected resets SelectedGift.
  item.OnSelect(!item.Selected, true);
  if (!item.Selected) SelectedGift = 0;
  Log::Game(kGameAssetLoadTitle,
            GlobalVariable::playerChip.ToString() + " " + std::to_string(static_cast<int64_t>(item.Price)));
  // Runs after the selection is settled, so the check sees 0 when nothing is chosen. Its answer
  // decides for each send button both whether it shows and whether it can be clicked.
  const GiftSendCheck::Buttons b =
      GiftSendCheck::Check(SelectedGift, SelectedCategory, GlobalVariable::playerChip, item.Price, playerCount);
  SetShown(layout.GiftButtonSendSelf, b.oneShown);
  SetShown(layout.GiftButtonSendAll, b.allShown);
  SetClickable(layout.GiftButtonSendSelf, b.oneClickable);
  SetClickable(layout.GiftButtonSendAll, b.allClickable);
}

void GameAssetLoad::OnEmoticonItemClick(AnimationCustom& item) {
  SelectedGift = GiftCatalogue::IdOf(item.ImageId).value_or(0);
  item.OnSelect(!item.Selected, false);
  if (!item.Selected) SelectedGift = 0;
  // There is no price or chip check for emoticons: a positive id is enough to enable sending.
  SetClickable(layout.EmoticonButtonSend, SelectedGift > 0);
}

void GameAssetLoad::OnSendGift(bool sendAll) {
  if (Released() || SelectedGift == 0) return;
  // The hook has to run before CloseGift, which sets SelectedGift to 0; called the other way
  // round, the table would find no gift selected.
  if (sendAll) CallHook(SendGiftAllFunction, "GameAssetLoad.SendGiftAllFunction");
  else
    CallHook(SendGiftOneFunction, "GameAssetLoad.SendGiftOneFunction");
  CloseGift();
}

void GameAssetLoad::OnSendEmoticon() {
  if (Released() || SelectedGift == 0) return;
  // As with gifts, the hook comes before closing, because CloseEmoticon clears the selection.
  CallHook(SendEmoticonFunction, "GameAssetLoad.SendEmoticonFunction");
  CloseEmoticon();
}

void GameAssetLoad::CloseGift() {
  if (Released()) return;
  // Cleared along with the send buttons, so the next opening cannot send an earlier choice.
  SelectedGift = 0;
  SetShown(layout.GiftButtonSendAll, false);
  SetShown(layout.GiftButtonSendSelf, false);
  layout.GiftCanvas->SetActive(false);
}

void GameAssetLoad::OpenEmoticon() {
  if (Released()) return;
  // Sends nothing if the catalogue is already here; otherwise this is another chance to get it.
  EmitEmoticon();
  for (AnimationCustom* item : emoticonItems_) item->SlightReset(false);
  layout.EmoticonCanvas->SetActive(true);
  CloseGift();
}

void GameAssetLoad::CloseEmoticon() {
  if (Released()) return;
  SelectedGift = 0;
  // Stays unclickable until an emoticon is chosen in the reopened panel.
  SetClickable(layout.EmoticonButtonSend, false);
  layout.EmoticonCanvas->SetActive(false);
}

// --- playing what the server reports

bool GameAssetLoad::ValidSeat(int32_t seat, size_t slots, const char* what) const {
  // The sign is tested before the cast, because -1 as size_t would be a huge number. With five
  // slots, seats 0 to 4 pass and 5 is logged and refused.
  if (seat >= 0 && static_cast<size_t>(seat) < slots) return true;
  Log::Info(kGameAssetLoadTitle, std::string(what) + ": seat " + std::to_string(seat) + " outside the " +
                                     std::to_string(slots) + " seats; dropped");
  return false;
}

void GameAssetLoad::GotSendGift(int32_t MySeat, const GiftEmoticonCustom& gec, bool isAction) {
  Log::Game(kGameAssetLoadTitle, "GotSendGift received: " + gec.id);
  Log::Game(kGameAssetLoadTitle, std::to_string(gec.receiver.size()));
  if (Released()) return;
  bool local = false;
  // The player's own gift closes the panel, and this happens before the receiver and id checks, so
  // it holds even when nothing is thrown.
  if (MySeat == gec.sender) {
    layout.GiftCanvas->SetActive(false);
    local = true;
  }
  if (gec.receiver.empty()) return;
  const auto id = GiftCatalogue::IdOf(gec.id);
  if (!id) {
    Log::Info(kGameAssetLoadTitle, "GotSendGift: id \"" + gec.id + "\" is not a whole number; dropped");
    return;
  }
  if (!ValidSeat(gec.sender, AcPlayerEmoticon.size(), "GotSendGift sender")) return;
  const Node& from = AcPlayerEmoticon[gec.sender]->GetNode();
  for (const int32_t r : gec.receiver) {
    // Gifts index one list and actions the other, so the seat has to fit the shorter of the two. A
    // seat that does not fit ends the loop; receivers before it have already had their throw.
    if (!ValidSeat(r, std::min(AcPlayerGift.size(), AcPlayerAction.size()), "GotSendGift receiver")) return;
    if (!isAction) {
      AnimationCustom& thrown = TakeFromPool();
      thrown.Assign("gift", gec.id, -1, true, true, true, AnimationCustom::kGiftFrameTime, AcPlayerGift[r]);
      // A pooled element may still carry the sounds of an earlier action, so they are emptied for
      // a plain gift.
      thrown.AssignAudio({}, {});
      thrown.Move(from.WorldPosition(), AcPlayerGift[r]->GetNode().WorldPosition());
      thrown.SetSprite(GetSprites(true, *id), local);
      continue;
    }
    const int32_t frameHit = ActionGift::FrameHit(gec.id);
    const AnimationSound* sound = nullptr;
    if (ActionGift::HasSound(gec.id)) {
      // Looked up before an element is taken, so dropping the action here does not cost the pool
      // an element.
      sound = GiftAudioList.Find(*id);
      if (!sound) {
        Log::Info(kGameAssetLoadTitle, "GotSendGift: no sounds for action gift " + gec.id + "; dropped");
        return;
      }
    }
    // An action is assigned to the receiver's action slot but flies towards the emoticon slot, so
    // the seat must fit that list as well.
    if (!ValidSeat(r, AcPlayerEmoticon.size(), "GotSendGift receiver")) return;
    AnimationCustom& thrown = TakeFromPool();
    thrown.Assign("gift", gec.id, -1, true, true, true, AnimationCustom::kGiftFrameTime, AcPlayerAction[r]);
    thrown.AssignAudio(sound ? sound->AudioMove : std::string(), sound ? sound->AudioAction : std::string());
    thrown.MoveAction(from.WorldPosition(), AcPlayerEmoticon[r]->GetNode(), frameHit);
    thrown.SetSprite(GetSprites(true, *id), local);
  }
}

void GameAssetLoad::GotSendEmoticon(int32_t MySeat, const GiftEmoticonCustom& gec) {
  if (Released()) return;
  bool local = false;
  if (MySeat == gec.sender) {
    layout.EmoticonCanvas->SetActive(false);
    local = true;
  }
  const auto id = GiftCatalogue::IdOf(gec.id);
  if (!id) {
    Log::Info(kGameAssetLoadTitle, "GotSendEmoticon: id \"" + gec.id + "\" is not a whole number; dropped");
    return;
  }
  if (!ValidSeat(gec.sender, AcPlayerEmoticon.size(), "GotSendEmoticon")) return;
  // Emoticons are not thrown: the sender's own slot is assigned again, and no pool element is
  // used.
  AnimationCustom& slot = *AcPlayerEmoticon[gec.sender];
  slot.Assign("emoticon", gec.id, -1, false, true, true, AnimationCustom::kEmoticonFrameTime, nullptr);
  slot.SetSprite(GetSprites(false, *id), local);
}

void GameAssetLoad::EmptySeat(int32_t SeatId) {
  // Both lists are indexed below, so the shorter one sets the limit.
  if (!ValidSeat(SeatId, std::min(AcPlayerGift.size(), AcPlayerEmoticon.size()), "EmptySeat")) return;
  AcPlayerGift[SeatId]->Reset();
  AcPlayerEmoticon[SeatId]->Reset();
}

// --- pool and sound

AnimationCustom& GameAssetLoad::NewThrownElement() {
  // Numbered by how many have been made so far: "Action0", "Action1" and so on. thrown_ keeps
  // every element, in use or idle, while objPool holds only the idle ones.
  AnimationCustom& e = AnimationCustom::Create(*objPoolParent_, "Action" + std::to_string(thrown_.size()), true);
  e.gameAssetLoad = this;
  thrown_.push_back(&e);
  return e;
}

AnimationCustom& GameAssetLoad::TakeFromPool() {
  AnimationCustom* e = nullptr;
  // An empty pool makes a new element instead of refusing, so the pool grows to the largest number
  // of throws in flight at once.
  if (objPool.empty()) {
    e = &NewThrownElement();
  } else {
    e = objPool.front();
    objPool.pop_front();
  }
  e->GetNode().SetActive(true);
  return *e;
}

void GameAssetLoad::ReturnObjToPool(AnimationCustom& obj) {
  if (!objPoolParent_) return;
  Node& node = obj.GetNode();
  // The element may have been attached elsewhere during its flight, so it is brought back under
  // the pool's node before its position is reset.
  if (node.Parent() != objPoolParent_) node.SetParent(*objPoolParent_);
  node.rect.position = {0, 0};
  node.SetActive(false);
  // An element returned twice is queued once; otherwise two later throws could be given the same
  // one.
  if (std::find(objPool.begin(), objPool.end(), &obj) == objPool.end()) objPool.push_back(&obj);
}

void GameAssetLoad::PlayGlobal(const std::string& audio) {
  if (audio.empty() || Released()) return;
  // Uses the first idle source, so that sounds overlap instead of cutting each other off.
  for (ui::AudioSource* source : SFXAudioSource) {
    if (source->IsPlaying()) continue;
    source->clip = audio;
    source->Play();
    return;
  }
  // The first source has no number, so with one present the next is called "SFXAudioSource1".
  const std::string name = "SFXAudioSource" + std::to_string(SFXAudioSource.size());
  ui::AudioSource& added = GetNode().AddChild(name).Add<ui::AudioSource>();
  SFXAudioSource.push_back(&added);
  added.clip = audio;
  added.Play();
  // Gives the added source the same volume as the others.
  VolumeUpdate();
}

void GameAssetLoad::VolumeUpdate() {
  // The stored setting multiplies the global volume, so 0 silences every source.
  const float fx = static_cast<float>(platform::Services::Prefs().GetInt(foundation::SettingKeys::fx));
  for (ui::AudioSource* source : SFXAudioSource) source->volume = GlobalVariable::audioVolume * fx;
}

// --- teardown

void GameAssetLoad::DeleteReference() {
  // Comes before the Released() test, so the listeners are removed even if the panel itself is
  // already gone.
  if (SocketListen) {
    listeners_.Clear();
    SocketListen = false;
  }
  if (Released()) return;
  // Items are cleared while their panels are still there. The explicit call and OnDestroy may both
  // come this way, and the test above stops the second.
  for (auto& items : giftItems_) ClearItems(items);
  ClearItems(emoticonItems_);
  ui::RemoveClickListeners(GetNode());
  EmoticonButton = nullptr;
  SFXAudioSource.clear();
  SpriteGift.reset();
  skins.clear();
  // Left to the end, because the steps before it still work with the nodes.
  layout = {};
}

}  // namespace table_common
