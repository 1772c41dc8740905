/*
 * Sends "get_ping" for the inherited latency watch and turns the watch's findings into one of
 * three signal pictures. A send raises OnPingSend and an answer lowers it. When the watch gives
 * up, the loading manager is told first, then the socket closes and the signal turns bad.
 */
#include "big_two/BGTPing.h"

#include "big_two/BGTNetwork.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/LoadingManager.h"
#include "platform/Log.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

namespace big_two {

BGTPing::BGTPing(platform::ui::Image* signal)
    : BGTComponent(kObjectName),
      LatencyWatch(*this, {kSignalNames[0], kSignalNames[1], kSignalNames[2]}),
      ImageSignal(signal) {
  for (size_t i = 0; i < SignalPictures.size(); ++i) SignalPictures[i] = platform::ui::NamedSprite(kSignalNames[i]);
  CheckInterval = PingInterval / 1000;
}

void BGTPing::CallStart() { StartSocket(ScriptSystem ? ScriptSystem->SocketIO : nullptr); }

void BGTPing::SendPing() {
  if (ScriptSystem) ScriptSystem->SocketEmit("get_ping", platform::OrderedJson::object());
  OnPingSend = true;
}

void BGTPing::GiveUp() {
  platform::Log::Game(kObjectName, "no answer for 60 s: the connection is given up");
  if (Peers().ScriptLoading) Peers().ScriptLoading->isGameDisconnect();
  if (Peers().ScriptNetwork) Peers().ScriptNetwork->SocketClose();
  StopPing();
}

void BGTPing::GotPing(const foundation::SocketIOEvent&) { LatencyWatch::GotPing(); }

// The entry indexes SignalPictures unchecked, so it must be 0, 1 or 2.
void BGTPing::ShowSignal(size_t entry) {
  if (ImageSignal) ImageSignal->sprite = SignalPictures[entry];
}

void BGTPing::StopPing() {
  Halt();
  // The steps are halted first, so none of them can paint over the bad picture afterwards.
  ShowSignal(kSignalBad);
}

void BGTPing::SetSignalPictures(std::array<SpritePtr, 3> pictures) {
  SignalPictures = std::move(pictures);
  // The icon shows the new good picture until the next ShowSignal, whatever the latency was
  // before.
  ShowSignal(kSignalGood);
}

void BGTPing::DeleteReference() {
  BGTComponent::DeleteReference();
  ImageSignal = nullptr;
}

}  // namespace big_two
