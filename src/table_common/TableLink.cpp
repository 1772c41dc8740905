/*
 * Ties a table to its connection and to the retry cycle: the popup's retry only sets
 * TestConnection, the loop started here is handed that flag, and an attempt that opens reloads the
 * scene.
 */
#include "table_common/TableLink.h"

#include <utility>

#include "table_common/LatencyProbe.h"
#include "table_common/StoredRoom.h"

namespace table_common {

int32_t TableLink::EnterStoredRoom(int32_t seats) {
  StoredRoom stored = StoredRoom::Read(seats);
  findRoomSeatId = stored.seatId;
  guid = std::move(stored.guid);
  return stored.roomId;
}

void TableLink::StartRetryLoop(std::function<void()> connect) {
  StartStep(connection_.RetryLoop(TestConnection, std::move(connect), kRetrySeconds));
}

void TableLink::WirePopups(foundation::LoadingManager* loading, foundation::PopupConflict* conflict) {
  connection_.WirePopups(
      loading, conflict, [this] { OnRetryConnect(); }, [this](bool logout) { ClickExit(logout); });
}

bool TableLink::ReloadedByRetry(const std::string& scene) {
  if (!TestConnection) return false;
  // The steps stop first, the retry loop among them, so no new attempt begins while the socket
  // closes and the scene changes.
  StopAllSteps();
  connection_.Close(true);
  ChangeTableScene(scene);
  return true;
}

void TableLink::Disconnect(LatencyProbe* probe) {
  if (probe) probe->socketConnected = false;
  connection_.Disconnect();
}

}  // namespace table_common
