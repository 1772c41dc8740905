#pragma once
#include "big_two/BGTComponent.h"
#include "table_common/TableComponents.h"

namespace big_two {

// The in-table profile's buttons at the Big Two table: chat opens the chat
// panel, gift aims the gift panel at the profile's seat, the shop leaves
// for the shop.
class BGTProfile : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTProfile";
  BGTProfile() : BGTComponent(kObjectName) {}

  // The profile's six slots (its report slot stays the shared one's).
  void AddHooks(table_common::TableComponents::Hooks& hooks);
  void DeleteReference() override;

  void ChatSelfFunction();
  void ChatOtherFunction() { ChatSelfFunction(); }
  void GiftSelfFunction();
  void GiftOtherFunction() { GiftSelfFunction(); }
  void ExitToStoreFunction();
  void CancelExitToStoreFunction();
};

}  // namespace big_two
