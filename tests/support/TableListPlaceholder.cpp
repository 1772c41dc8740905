/*
 * Shows a placeholder panel and asks the network manager for a game's tables, either at once or
 * after sign-in, then keeps the latest list for inspection. Awake must run before the panel is
 * opened, and opening and returning differ only in the history push.
 */
#include "support/TableListPlaceholder.h"

#include "foundation/LoadingManager.h"
#include "foundation/ZarnUserData.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "platform/Log.h"

namespace lobby {

template <class Panel>
TableListPlaceholder<Panel>::TableListPlaceholder(std::string code, const LobbyScene::Context& context,
                                                  bool waitForSignIn)
    : gameCode(std::move(code)), context_(context), waitForSignIn_(waitForSignIn) {}

template <class Panel>
void TableListPlaceholder<Panel>::Awake() {
  panel_ = std::make_unique<PanelPlaceholder>(this->GetNode(), gameCode + " tables");
}

template <class Panel>
void TableListPlaceholder<Panel>::onSceneActive() {
  Open(true);
}

template <class Panel>
void TableListPlaceholder<Panel>::onFromBackScene() {
  Open(false);
}

template <class Panel>
void TableListPlaceholder<Panel>::Open(bool push) {
  panel_->Show(push);
  // Ends a wait left from an earlier opening, so that reopening before sign-in does not lead to
  // two requests.
  this->StopStep(waiting_);
  waiting_ = {};
  if (waitForSignIn_)
    waiting_ = this->StartStep(RequestWhenSignedIn());
  else
    requestTable();
}

// After a game the lobby socket is new: the tables are asked for once the
// "login_from_game" reply has signed the user in again.
template <class Panel>
platform::Step TableListPlaceholder<Panel>::RequestWhenSignedIn() {
  co_await platform::WaitUntil([] { return foundation::ZarnUserData::isLoggedIn; });
  // The wait is over, so the handle is cleared before the request and a later open or close has no
  // old step to stop.
  waiting_ = {};
  requestTable();
}

template <class Panel>
void TableListPlaceholder<Panel>::requestTable() {
  if (!context_.network) {
    platform::Log::Error(this->PanelName(), "no lobby network manager to ask for tables");
    return;
  }
  // The second callback sends the same request again, with no limit on the number of tries.
  context_.network->loadTableList(gameCode,
                                  this->Guard([this](std::vector<platform::Json> list) { onTable(std::move(list)); }),
                                  this->Guard([this] { requestTable(); }));
}

template <class Panel>
void TableListPlaceholder<Panel>::onTable(std::vector<platform::Json> listTable) {
  tables = std::move(listTable);
  // Counts replies even when the list is empty, so an empty answer can be told from no answer. The
  // list itself is replaced, not extended.
  ++tableReplies;
}

template <class Panel>
void TableListPlaceholder<Panel>::escapeButtonHandler() {
  // With a loading manager present, the back key does nothing when preventBackIfLoading returns
  // false.
  if (context_.loading && !context_.loading->preventBackIfLoading()) return;
  // Keeps a closed panel from asking for tables when the user signs in later.
  this->StopStep(waiting_);
  waiting_ = {};
  panel_->Close(context_.globalLobby);
}

template <class Panel>
bool TableListPlaceholder<Panel>::Shown() const {
  return panel_->Shown();
}

// The member templates are defined in this source file, so each panel type used elsewhere needs an
// instantiation here to link.
template class TableListPlaceholder<SelectTableBrowser>;
template class TableListPlaceholder<FindRoomCarousel>;

}  // namespace lobby
