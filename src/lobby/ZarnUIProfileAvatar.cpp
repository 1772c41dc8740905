// The profile's avatar and gender chooser: an endless strip of the avatar
// catalogue that snaps the avatar nearest the centre marker into place, and
// the gender choice for players who may still set it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/AvatarHandler.h"
#include "foundation/AvatarLoad.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/ZarnUserData.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyLayout.h"
#include "lobby/ZarnUIProfile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::SocketIOEvent;
using foundation::ZarnUserData;
using platform::Log;

namespace {

constexpr const char* kGenderTitle = " SocketIO ON GENDER CHANGED ";
constexpr const char* kAvatarTitle = " SocketIO ON UPDATE AVATAR RESPONSE ";
// A catalogue without any shown avatar has no strip to measure: the layout's spacing.
constexpr float kSpacing = 150;

// Relies on the child order set in MakeAvatarButton, where the fill is added first and the frame
// second. Returns null for a null button, a missing child or a node without an image, so callers
// test the result.
ui::Image* FrameOf(ui::Button* b) {
  ui::Node* frame = b ? b->GetNode().Child(1) : nullptr;
  return frame ? frame->Get<ui::Image>() : nullptr;
}

// The picture sits one level deeper than the frame, as the first child of the fill. Each step down
// is checked, so a partly built button gives null.
ui::Image* PictureOf(ui::Button* b) {
  ui::Node* fill = b ? b->GetNode().Child(0) : nullptr;
  ui::Node* picture = fill ? fill->Child(0) : nullptr;
  return picture ? picture->Get<ui::Image>() : nullptr;
}

}  // namespace

// Builds the chooser under the screen node and leaves it hidden until btnAvatarClicked opens it.
// The node names must match the paths in the profile's layout tables, and BindAvatarButtons needs
// the pointers stored here.
void ZarnUIProfile::BuildAvatarLayout() {
  Layout& l = layout;
  l.avatarAndUsernamePanel = &ui::AddImage(*l.screen, "avatarAndUsernamePanel", "popup_avatar").GetNode();
  ui::Node& p = *l.avatarAndUsernamePanel;
  l.avatarList = &p.AddChild("avatarList");
  l.center = &ui::AddImage(*l.avatarList, "center", "avatar_center").GetNode();
  l.panel = &l.avatarList->AddChild("panel");
  l.genderGroup = &p.AddChild("genderGroup");
  l.togglePria = &ui::AddToggle(*l.genderGroup, "Pria");
  l.toggleWanita = &ui::AddToggle(*l.genderGroup, "Wanita");
  // Matches the initial gender of 1. The toggle listeners are added later, in BindAvatarButtons.
  l.togglePria->SetIsOnWithoutNotify(true);
  l.txtMale = l.togglePria->GetNode().Find("Background/Label")->Get<ui::Text>();
  l.txtFemale = l.toggleWanita->GetNode().Find("Background/Label")->Get<ui::Text>();
  l.btnClosePanelAvatar = &ui::AddButton(p, "btnClosePanelAvatar", "button_close");
  l.btnCancelPanelAvatar = &ui::AddCaptionButton(p, "btnCancelPanelAvatar", "txtCancel", "button_cancel");
  l.btnSaveAvatar = &ui::AddCaptionButton(p, "btnSaveAvatar", "txtSave", "button_ok");
  p.SetActive(false);
  defaultAvatar = std::make_shared<ui::Sprite>(ui::Sprite{"avatar_default", 0, 0, {}});
}

void ZarnUIProfile::BindAvatarButtons() {
  Layout& l = layout;
  l.btnAvatar->onClick.Add(LifeToken(), [this] { btnAvatarClicked(); });
  l.btnClosePanelAvatar->onClick.Add(LifeToken(), [this] { CloseAvatarPanel(); });
  l.btnCancelPanelAvatar->onClick.Add(LifeToken(), [this] { CloseAvatarPanel(); });
  l.btnSaveAvatar->onClick.Add(LifeToken(), [this] { SaveAvatar(); });
  // The two toggles act as one group: turning one on turns the other off.
  for (const auto& pair : {std::pair{l.togglePria, l.toggleWanita}, std::pair{l.toggleWanita, l.togglePria}})
    pair.first->onValueChanged.Add(LifeToken(), [this, other = pair.second](bool on) {
      // The other toggle goes off before chooseGender runs, because chooseGender takes the first
      // one that is on and looks at Pria first: with both on, picking Wanita would still give 1.
      // Switching it without notifying keeps its own listener from running chooseGender a second
      // time.
      if (on) other->SetIsOnWithoutNotify(false);
      chooseGender();
    });
}

// Rebuilds the strip from nothing each time the chooser opens. The old carousel is stopped before
// the buttons go, since CarouselFrame follows the raw pointers in btn, and btn is emptied before
// chooseAvatar fills it again.
void ZarnUIProfile::btnAvatarClicked() {
  gender = 1;
  // prevId is a place in the strip counted from 1, with 0 for no choice yet, while currentId holds
  // an avatar's id.
  prevId = 0;
  currentId = 0;
  StopStep(carousel_);
  // Outside a frame a destroyed node leaves its parent at once: collect first.
  std::vector<platform::ui::Node*> old;
  for (const auto& child : layout.panel->Children()) old.push_back(child.get());
  for (platform::ui::Node* child : old) child->Destroy();
  btn.clear();
  popUpCheck(layout.avatarAndUsernamePanel);
  // The choice is hidden once the gender has been set, and also for players whose userType and
  // provider are both 1. A userType of 1 with a provider of 2 still sees it. SaveAvatar reads the
  // stored flag to decide whether to send the gender.
  genderShown_ = ZarnUserData::isChangeGenderAvailable && (ZarnUserData::userType != 1 || ZarnUserData::provider != 1);
  layout.genderGroup->SetActive(genderShown_);
  if (!genderShown_) layout.avatarList->rect.position = {0, 35};
  chooseAvatar();
  // Save stays disabled until OnAvatarClick, so currentId has been taken from a clicked slot
  // before SaveAvatar sends it.
  layout.btnSaveAvatar->interactable = false;
}

ui::Button& ZarnUIProfile::MakeAvatarButton(const AvatarSlot& slot) {
  // The node is named after the avatar's id, which is how onUpdateAvatarResponse finds the button
  // again.
  ui::Button& b = ui::AddButton(*layout.panel, std::to_string(slot.id));
  // Only the pressable area: its round fill and frame are what shows.
  b.GetNode().Get<ui::Image>()->color.a = 0;
  // Keep the fill ahead of the frame: FrameOf and PictureOf find them by index. A skin sprite
  // replaces the named default only when it is set.
  ui::Image& fill = ui::AddImage(b.GetNode(), "fill", "profile_fill_avatar");
  ui::AddImage(fill.GetNode(), "picture");
  ui::Image& frame = ui::AddImage(b.GetNode(), "frame", "profile_border_avatar");
  if (with_.skin) {
    if (with_.skin->profileFillAvatar) fill.sprite = with_.skin->profileFillAvatar;
    if (with_.skin->profileBorderAvatar) frame.sprite = with_.skin->profileBorderAvatar;
  }
  // Runs after the children exist, since the slot's layout addresses them by path.
  ApplyAvatarSlotLayout(b.GetNode());
  return b;
}

// Makes one button per catalogue slot, then takes the strip's measurements from the placed
// buttons. The carousel starts last because it reads btn, its length and the spacing on each
// frame.
void ZarnUIProfile::chooseAvatar() {
  for (const AvatarSlot& slot : AvatarStrip(ZarnUserData::AvatarsDictionary, ZarnUserData::provider, kSpacing)) {
    ui::Button& b = MakeAvatarButton(slot);
    ui::Image* picture = PictureOf(&b);
    // The cache is keyed by the slot's position, not by the avatar's id. A hit fills the picture
    // at once, so reopening the chooser needs no new download for it; otherwise the loader is
    // handed the picture, the cache and the default sprite.
    if (auto cached = avatars.find(slot.position); cached != avatars.end())
      picture->sprite = cached->second;
    else if (with_.avatarLoad)
      StartStep(with_.avatarLoad->DownloadListAvatarProfile(slot.position, slot.path, picture, &avatars, defaultAvatar));
    auto& handler = b.GetNode().AddComponent<foundation::AvatarHandler>();
    handler.countAvatar = slot.position;
    handler.avatarId = slot.id;
    b.onClick.Add(LifeToken(), [this, button = &b] { OnAvatarClick(button); });
    b.GetNode().rect.position = {slot.x, 0};
    btn.push_back(&b);
  }
  btnLength = static_cast<int>(btn.size());
  distance.assign(btn.size(), 0);
  distRepos.assign(btn.size(), 0);
  // The spacing is measured from the first two buttons and cut to a whole number: 0 and 150 give
  // 150. With fewer than two buttons it is 0, which also makes the wrap length 0, so a lone button
  // is never moved round.
  buttonDistance =
      btn.size() < 2 ? 0
                     : static_cast<int>(std::fabs(btn[1]->GetNode().rect.position.x - btn[0]->GetNode().rect.position.x));
  // With startButton 1 and a spacing of 150 the strip starts at -149, one unit short of centring a
  // button at x 150. The snap then closes the rest.
  layout.panel->rect.position = {static_cast<float>(startButton - buttonDistance), 0};
  carousel_ = StartStep(Carousel());
}

// Moves the highlight to the clicked button and enables Save. The earlier button gets its plain
// frame back before the new one is marked, so clicking the same avatar twice leaves it
// highlighted.
void ZarnUIProfile::OnAvatarClick(ui::Button* clicked) {
  layout.btnSaveAvatar->interactable = true;
  if (auto* handler = clicked->GetNode().GetComponent<foundation::AvatarHandler>()) currentId = handler->avatarId;
  const SpritePtr plain = with_.skin ? with_.skin->profileBorderAvatar : nullptr;
  const SpritePtr chosen = with_.skin ? with_.skin->profileBorderListAvatarClick : nullptr;
  if (prevId >= 1 && prevId <= static_cast<int>(btn.size()))
    if (ui::Image* frame = FrameOf(btn[static_cast<size_t>(prevId - 1)])) {
      if (plain) frame->sprite = plain;
      else frame->SetSprite("profile_border_avatar");
    }
  if (ui::Image* frame = FrameOf(clicked)) {
    if (chosen) frame->sprite = chosen;
    else frame->SetSprite("profile_border_list_avatar_click");
  }
  const auto at = std::find(btn.begin(), btn.end(), clicked);
  // Stored counting from 1: the third button gives 3, and the next click restores btn[2]. A button
  // not in the strip gives 0, which the range check above skips.
  prevId = at == btn.end() ? 0 : static_cast<int>(at - btn.begin()) + 1;
}

// Never ends by itself; btnAvatarClicked stops it through carousel_ before replacing the strip.
platform::Step ZarnUIProfile::Carousel() {
  // From the next frame on: the strip is laid out first.
  for (;;) {
    co_await platform::NextFrame();
    CarouselFrame();
  }
}

void ZarnUIProfile::CarouselFrame() {
  // An empty strip has no smallest distance to read and no button to index below.
  if (btn.empty()) return;
  const float centerX = layout.center->WorldPosition().x;
  // The strip's full length. Five buttons at 150 give 750 and a half of 375: a button 400 left of
  // the centre has d = 400 and its x grows by 750, so it comes back in on the right. This also
  // runs during a drag, which keeps the strip endless under the finger.
  const int wrap = btnLength * buttonDistance;
  const float half = static_cast<float>(wrap / 2);
  for (size_t i = 0; i < btn.size(); ++i) {
    ui::Node& b = btn[i]->GetNode();
    const float d = centerX - b.WorldPosition().x;
    distRepos[i] = d;
    distance[i] = std::fabs(d);
    if (d > half) b.rect.position.x += static_cast<float>(wrap);
    if (d < -half) b.rect.position.x -= static_cast<float>(wrap);
  }
  const float nearest = *std::min_element(distance.begin(), distance.end());
  // The exact comparison works because nearest is copied from this same array. On a tie the later
  // button wins.
  for (size_t i = 0; i < distance.size(); ++i)
    if (distance[i] == nearest) minButtonNum = static_cast<int>(i);
  if (dragging) return;
  ui::Vec2& strip = layout.panel->rect.position;
  // A button's x is relative to the strip, so moving the strip to the negative of it brings the
  // button to the centre: a button at 300 needs the strip at -300.
  const float target = -btn[static_cast<size_t>(minButtonNum)]->GetNode().rect.position.x;
  // Covers a share of the remaining gap each frame: at strength 5, a 0.02 second frame moves a
  // tenth of it. The cap of 1 keeps a frame longer than 0.2 seconds from overshooting.
  const float k = std::min(1.f, static_cast<float>(GetRuntime().GetClock().DeltaTime()) * snapStrength_);
  strip.x += (target - strip.x) * k;
}

// Takes the first toggle that is on. If both are off, gender keeps its last value.
void ZarnUIProfile::chooseGender() {
  for (ui::Toggle* t : {layout.togglePria, layout.toggleWanita}) {
    if (!t->IsOn()) continue;
    const std::string& name = t->GetNode().Name();
    if (name == "Pria")
      gender = 1;
    else if (name == "Wanita")
      gender = 2;
    else
      Log::Info("ZarnUIProfile", "a gender toggle without a gender: " + name);
    return;
  }
}

void ZarnUIProfile::CloseAvatarPanel() {
  // popUpCheck without an argument closes the newest popup, whichever it is, so it is called only
  // when this panel is on top. The panel is hidden either way.
  if (!popUpList.empty() && popUpList.back() == layout.avatarAndUsernamePanel->Name()) popUpCheck();
  layout.avatarAndUsernamePanel->SetActive(false);
}

// Sends up to two separate events, each answered in its own handler. Closing leaves currentId and
// the strip in place, because onUpdateAvatarResponse still needs both.
void ZarnUIProfile::SaveAvatar() {
  CloseAvatarPanel();
  if (genderShown_) {
    platform::OrderedJson body;
    body["gender"] = gender;
    EmitOnLobbySocket("change_gender", body);
  }
  Log::Info("saved");
  Log::Info("CURRENT ID: " + std::to_string(currentId));
  platform::OrderedJson body;
  body["avatarId"] = currentId;
  EmitOnLobbySocket("update_user_avatar", body);
}

void ZarnUIProfile::onGenderChanged(const SocketIOEvent& e) {
  Log::Info("change_gender", Log::Dump(e.data));
  const platform::Json* isError = e.data.is_object() && e.data.contains("isError") ? &e.data["isError"] : nullptr;
  if (!isError || !isError->is_boolean()) {
    Log::Error(kGenderTitle, "the reply has no boolean \"isError\"; dropped");
    return;
  }
  if (isError->get<bool>()) {
    // Nothing changed on the server: the choice stays open and the icon as it was.
    const auto code = platform::json::GetInt32(e.data, "errCode");
    // 1800 is the one refusal that is not logged. A missing code differs from 1800 too, so it is
    // logged as "missing".
    if (code != 1800)
      Log::Error(kGenderTitle, "the server refused the change (errCode " + (code ? std::to_string(*code) : "missing") + ")");
    return;
  }
  const auto stored = platform::json::GetInt32(e.data, "gender");
  if (!stored || (*stored != 1 && *stored != 2)) {
    Log::Error(kGenderTitle, "the reply's \"gender\" is not 1 or 2; dropped");
    return;
  }
  // Only a confirmed change gets here. Clearing the flag hides the gender choice the next time the
  // chooser opens.
  ZarnUserData::isChangeGenderAvailable = false;
  ZarnUserData::gender = *stored;
  ShowGenderIcon(*stored);
}

void ZarnUIProfile::onUpdateAvatarResponse(const SocketIOEvent& e) {
  Log::Info("update_user_avatar", Log::Dump(e.data));
  const auto newAvatar = platform::json::GetInt32(e.data, "newAvatar");
  if (!newAvatar) {
    Log::Error(kAvatarTitle, "the reply has no whole \"newAvatar\"; dropped");
    return;
  }
  // The id is stored before the picture is looked up, so it is kept even when no strip button is
  // found and the shown pictures stay as they were.
  ZarnUserData::avatar = *newAvatar;
  ui::Node* chosen = layout.panel->FindChild(std::to_string(currentId));
  ui::Image* picture = chosen ? PictureOf(chosen->Get<ui::Button>()) : nullptr;
  if (!picture || !with_.globalLobby) {
    Log::Error(kAvatarTitle, "no strip button for avatar " + std::to_string(currentId) + "; the pictures stay");
    return;
  }
  // Reuses the sprite already on the strip button, so no download is needed before the lobby
  // passes it to the menus.
  with_.globalLobby->avatarProfile = picture->sprite;
  with_.globalLobby->passingImageThroughAllMenu();
}

}  // namespace lobby
