/*
 * Pings the server over the poker table's socket and, once the probe gives up, stops the music and
 * raises the disconnect notice.
 */
#include "poker/TPKPing.h"

#include <string>

#include "foundation/LoadingManager.h"
#include "platform/ui/Image.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"

namespace poker {

// The base takes the sprites good first, the reverse of kSprites.
TPKPing::TPKPing(TPKNetworkManager* nwk, platform::ui::Image* img)
    : LatencyProbe({kSprites[2], kSprites[1], kSprites[0]}), _nwk(nwk), connectionImg(img) {
  CheckInterval = PingInterval / 1000;
}

void TPKPing::SendPing() {
  // Nothing goes out while a retry is replacing the connection.
  if (socketConnected && _nwk && !_nwk->TestConnection && _nwk->socket) _nwk->SendBody("ping", nullptr);
}

void TPKPing::GiveUp() {
  TPKLog::TextLog("no ping answer for 60 s: connection given up");
  if (!_nwk) return;
  if (_nwk->socket) _nwk->Send("get_disconnect");
  if (_nwk->With().stopMusic) _nwk->With().stopMusic();
  if (_nwk->With().loading) _nwk->With().loading->isGameDisconnect();
}

void TPKPing::OnAnswered() { TPKLog::TextLog("pingtime : " + std::to_string(PingTime)); }

void TPKPing::DeleteReference() {
  // The probe stops and the bad signal is shown while connectionImg is still set, since
  // SignalImage() hands out that pointer.
  StopProbe();
  ShowSignal(kSignalBad);
  _nwk = nullptr;
  connectionImg = nullptr;
}

}  // namespace poker
