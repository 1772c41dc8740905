#include "table_common/TableComponents.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/TutorialGameController.h"

namespace table_common {

void SharedParts::BuildShared(platform::Scene& scene, const TableComponents::Setup& setup) {
  static_cast<TableComponents&>(*this) = TableComponents::Build(scene, setup);
}

TableComponents TableComponents::Build(platform::Scene& scene, const Setup& setup) {
  TableComponents c;
  c.menu = &Menu::Create(scene);
  c.buyin = &Buyin::Create(scene);
  c.buyin->SetMenu(*c.menu);
  c.chat = &ChatReceive::Create(scene);
  c.friends = &FriendList::Create(scene);
  c.gifts = &GameAssetLoad::Create(scene);
  c.giftSeats = &GiftEmoticonController::Create(scene, *c.gifts);
  c.profile = &LoadProfile::Create(scene, {.report = setup.report});
  c.friends->profile = c.profile;
  c.tutorial = &TutorialGameController::Create(scene, setup.tutorialCaptions);
  return c;
}

namespace {

constexpr bool kRequired = true;
constexpr bool kOptional = false;

// Every hook once: visit(name, the component's field, the hook handed over,
// whether a table must set it), for the components that were built.
template <class Visit>
void EachTableHook(const TableComponents& c, TableComponents::Hooks& h, Visit&& visit) {
  if (Menu* m = c.menu) {
    visit("Menu.StandFunction", m->StandFunction, h.menu.StandFunction, kRequired);
    visit("Menu.NewTableFunction", m->NewTableFunction, h.menu.NewTableFunction, kRequired);
    visit("Menu.ExitFunction", m->ExitFunction, h.menu.ExitFunction, kRequired);
    visit("Menu.CancelStandFunction", m->CancelStandFunction, h.menu.CancelStandFunction, kRequired);
    visit("Menu.CancelExitFunction", m->CancelExitFunction, h.menu.CancelExitFunction, kRequired);
    visit("Menu.InSettingFunction", m->InSettingFunction, h.menu.InSettingFunction, kRequired);
  }
  if (Buyin* b = c.buyin) {
    visit("Buyin.BuyinFunction", b->BuyinFunction, h.buyin.BuyinFunction, kRequired);
    visit("Buyin.ExitToStoreFunction", b->ExitToStoreFunction, h.buyin.ExitToStoreFunction, kRequired);
  }
  if (ChatReceive* ch = c.chat) {
    visit("ChatReceive.PresetFunction", ch->PresetFunction, h.chat.PresetFunction, kRequired);
    visit("ChatReceive.SendChatFunction", ch->SendChatFunction, h.chat.SendChatFunction, kRequired);
  }
  if (FriendList* f = c.friends) {
    visit("FriendList.AutoJoinFunction", f->AutoJoinFunction, h.friends.AutoJoinFunction, kOptional);
    visit("FriendList.ResponseInviteFunction", f->ResponseInviteFunction, h.friends.ResponseInviteFunction,
          kRequired);
  }
  if (GameAssetLoad* g = c.gifts) {
    visit("GameAssetLoad.SendEmoticonFunction", g->SendEmoticonFunction, h.gifts.SendEmoticonFunction, kRequired);
    visit("GameAssetLoad.SendGiftOneFunction", g->SendGiftOneFunction, h.gifts.SendGiftOneFunction, kRequired);
    visit("GameAssetLoad.SendGiftAllFunction", g->SendGiftAllFunction, h.gifts.SendGiftAllFunction, kRequired);
  }
  if (LoadProfile* p = c.profile) {
    visit("LoadProfile.ChatSelfFunction", p->ChatSelfFunction, h.profile.ChatSelfFunction, kRequired);
    visit("LoadProfile.ChatOtherFunction", p->ChatOtherFunction, h.profile.ChatOtherFunction, kRequired);
    visit("LoadProfile.giftSelfFunction", p->giftSelfFunction, h.profile.giftSelfFunction, kRequired);
    visit("LoadProfile.giftOtherFunction", p->giftOtherFunction, h.profile.giftOtherFunction, kRequired);
    visit("LoadProfile.ExitToStoreFunction", p->ExitToStoreFunction, h.profile.ExitToStoreFunction, kRequired);
    visit("LoadProfile.reportOtherFuction", p->reportOtherFuction, h.profile.reportOtherFuction, kOptional);
    visit("LoadProfile.CancelExitToStoreFunction", p->CancelExitToStoreFunction,
          h.profile.CancelExitToStoreFunction, kOptional);
  }
}

}  // namespace

bool TableComponents::HandOver(Hooks hooks) const {
  EachTableHook(*this, hooks, [](const char*, auto& field, auto& hook, bool) { field = std::move(hook); });
  const std::vector<std::string> unset = Unset();
  if (unset.empty()) return true;
  std::string more;
  if (unset.size() > 1) more = " (and " + std::to_string(unset.size() - 1) + " more)";
  platform::Log::Error("TableHooks", unset.front() + " is not handed over by the table" + more);
  return false;
}

std::vector<std::string> TableComponents::Unset() const {
  std::vector<std::string> unset;
  // A component missing altogether is named once, by itself.
  const std::pair<const char*, const void*> components[] = {{"Menu", menu},       {"Buyin", buyin},
                                                            {"ChatReceive", chat}, {"FriendList", friends},
                                                            {"GameAssetLoad", gifts}, {"LoadProfile", profile}};
  for (const auto& [name, component] : components)
    if (!component) unset.emplace_back(name);
  Hooks none;
  EachTableHook(*this, none, [&unset](const char* name, const auto& field, const auto&, bool required) {
    if (required && !field) unset.emplace_back(name);
  });
  if (profile && !profile->With().report) unset.emplace_back("LoadProfile.report");
  return unset;
}

void TableComponents::ReleaseHooks() const {
  Hooks none;
  EachTableHook(*this, none, [](const char*, auto& field, const auto&, bool) { field = nullptr; });
}

void TableComponents::RaiseOverTable() const {
  // The chat's badge and table log over the table but under every window;
  // the chat box over the emoticon and menu buttons, which lie on the table
  // in their windows' layers (the box's veil covers them, so neither window
  // opens while it is open).
  if (chat && chat->layout.tableParts) chat->layout.tableParts->SetAsLastSibling();
  const platform::Component* layers[] = {tutorial, gifts, menu, chat, profile, friends, buyin};
  for (const platform::Component* c : layers)
    if (c) c->GetNode().SetAsLastSibling();
}

}  // namespace table_common
