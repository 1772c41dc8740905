/*
 * Picks one of two notice texts by the server's response code: only 200 gives the success text, so
 * 0 or 201 gives the failure one.
 */
#include "table_common/InviteNotice.h"

#include "foundation/StringShortcut.h"

namespace table_common {

namespace {
constexpr int64_t kInviteSent = 200;
}  // namespace

std::string InviteNotice(int64_t responseCode) {
  using foundation::StringShortcut;
  return responseCode == kInviteSent
             ? StringShortcut::GetText("L_SEND_INVITATION_SUCCESS", "Undangan berhasil dikirim", StringShortcut::kSentence)
             : StringShortcut::GetText("L_SEND_INVITATION_FAILED", "Undangan gagal dikirim", StringShortcut::kSentence);
}

}  // namespace table_common
