#pragma once
#include <string>
#include <vector>

#include "foundation/FoundationFwd.h"
#include "platform/PlatformFwd.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"

namespace table_common {

class GiftEmoticonController;
class Levelup;
class TutorialGameController;

// The shared components every game table embeds, built the same way for
// each table, and the one road by which a table hands over what they call
// back into it. A table's scene builds them with Build, fills a Hooks with
// its own actions and calls HandOver while it is still being built, so a
// hook the table forgot is named in the log then, not found later by a
// press that does nothing.
class TableComponents {
 public:
  // What the table's scene built before and hands to the components.
  struct Setup {
    // The scene's report popup, which the profile's report buttons open.
    foundation::ReportUser* report = nullptr;
    // The first-play tutorial's captions, one page each.
    std::vector<std::string> tutorialCaptions;
  };

  // Every hook the components call, named as the component's field. The
  // ones marked optional may stay unset: the component checks them, and a
  // table without that feature leaves them.
  struct Hooks {
    struct MenuHooks {
      Menu::StandDelegate StandFunction;
      Menu::NewTableDelegate NewTableFunction;
      Menu::ExitDelegate ExitFunction;
      Menu::CancelStandDelegate CancelStandFunction;
      Menu::CancelExitDelegate CancelExitFunction;
      Menu::InSettingDelegate InSettingFunction;
    } menu;
    struct BuyinHooks {
      Buyin::BuyinDelegate BuyinFunction;
      Buyin::ExitToStoreDelegate ExitToStoreFunction;
    } buyin;
    struct ChatHooks {
      ChatReceive::PresetDelegate PresetFunction;
      ChatReceive::SendChatDelegate SendChatFunction;
    } chat;
    struct FriendHooks {
      FriendList::AutoJoinDelegate AutoJoinFunction;  // optional: the list never calls it
      FriendList::ResponseInviteDelegate ResponseInviteFunction;
    } friends;
    struct GiftHooks {
      GameAssetLoad::SendEmoticonDelegate SendEmoticonFunction;
      GameAssetLoad::SendGiftOneDelegate SendGiftOneFunction;
      GameAssetLoad::SendGiftAllDelegate SendGiftAllFunction;
    } gifts;
    struct ProfileHooks {
      LoadProfile::ChatDelegate ChatSelfFunction;
      LoadProfile::ChatDelegate ChatOtherFunction;
      LoadProfile::GiftDelegate giftSelfFunction;
      LoadProfile::GiftDelegate giftOtherFunction;
      LoadProfile::ExitToStoreDelegate ExitToStoreFunction;
      LoadProfile::ReportDelegate reportOtherFuction;                // optional
      LoadProfile::CancelExitToStoreDelegate CancelExitToStoreFunction;  // optional
    } profile;
  };

  Menu* menu = nullptr;
  Buyin* buyin = nullptr;
  ChatReceive* chat = nullptr;
  FriendList* friends = nullptr;
  GameAssetLoad* gifts = nullptr;
  GiftEmoticonController* giftSeats = nullptr;
  LoadProfile* profile = nullptr;
  TutorialGameController* tutorial = nullptr;

  // Adds the components to `scene`, each with the others it works with.
  static TableComponents Build(platform::Scene& scene, const Setup& setup);

  // Gives every component its hooks, then checks them: false, with the first
  // hook (or collaborator) left unset named in the log as an error.
  bool HandOver(Hooks hooks) const;

  // What a table must hand over and has not: components missing altogether
  // by their own name, then hooks as "Component.Field" in the order of
  // Hooks, then "LoadProfile.report".
  std::vector<std::string> Unset() const;

  // Takes back every hook the table handed to the components named here, so
  // none calls into a table that is going; a table releasing only some of
  // them names those alone: TableComponents{.menu = menu}.ReleaseHooks().
  void ReleaseHooks() const;

  // Brings the components' layers over the table drawn before them, the
  // tutorial lowest; the scene's own popups go over these afterwards.
  void RaiseOverTable() const;
};

// What a table scene's builder hands back of the shared components: the
// components, with the table's level-up banner.
struct SharedParts : TableComponents {
  Levelup* levelUp = nullptr;

  // The components added to `scene`.
  void BuildShared(platform::Scene& scene, const TableComponents::Setup& setup);
};

}  // namespace table_common
