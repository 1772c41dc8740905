// The shared state, the lobby socket, the log line, the panel history and
// the small lookups; the other concerns have files of their own
// (ZarnHelperFunctionProfile, -Dictionary, -Money, -Version).
#include "foundation/ZarnHelperFunction.h"

#include <algorithm>
#include <random>

#include "foundation/LobbySocketObject.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Runtime.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"

namespace foundation {

using platform::Log;

// Shared state for the whole app. ResetShared repeats these starting values, so a changed default
// here needs the same change there.
std::vector<std::string> ZarnHelperFunction::popupPendingName;
bool ZarnHelperFunction::isUserInLobby = true;
std::vector<std::string> ZarnHelperFunction::lastSceneList;
std::map<std::string, int> ZarnHelperFunction::platform;
std::map<std::string, int> ZarnHelperFunction::TableSpeed;
std::map<std::string, int> ZarnHelperFunction::ProviderType;
bool ZarnHelperFunction::buttonClicked = false;
bool ZarnHelperFunction::isDailyGiftChecked = false;
std::string ZarnHelperFunction::serverProtocol = "http";
bool ZarnHelperFunction::isUsingLocal100 = false;

namespace {
[[maybe_unused]] const bool kZarnHelperFunctionReset =
    platform::ResetRegistry::Add("ZarnHelperFunction", &ZarnHelperFunction::ResetShared);
}  // namespace

// Returns false so that a caller can log, fill the error text and leave in one return statement.
// The reason is logged first because the move may empty it; error may be null.
bool ZarnHelperFunction::Fail(std::string_view title, std::string reason, std::string* error) {
  Log::Error(title, reason);
  if (error) *error = std::move(reason);
  return false;
}

bool ZarnHelperFunction::ConnectSocketLobby() {
  if (ZarnSocket::LobbySocketIP.empty() || ZarnSocket::LobbySocketPORT.empty()) {
    LogData("CONNECT SOCKET LOBBY", "no lobby address: the server list has not been read", true);
    return false;
  }
  const std::string address = ZarnSocket::LobbySocketIP + ":" + ZarnSocket::LobbySocketPORT;
  std::shared_ptr<platform::SocketIO> socket = platform::Services::NewSocket();
  if (!socket) {
    LogData("CONNECT SOCKET LOBBY", "no socket for " + address, true);
    return false;
  }
  // The socket is stored and given to its LobbySocketObject before Connect, so both are in place
  // when connecting begins. Without a current runtime only that object is left out.
  ZarnUserData::socket = socket;
  if (platform::Runtime* rt = platform::Runtime::Current()) LobbySocketObject::Create(*rt, socket);
  socket->Connect(address);
  // True means the attempt was started, not that the lobby answered.
  return true;
}

void ZarnHelperFunction::LogData(std::string_view title, std::string_view data, bool isError) {
  if (isError)
    Log::Error(title, data);
  else
    Log::Info(title, data);
}

void ZarnHelperFunction::lastScene(const std::string& last_scene) {
  // A name already in the history keeps its old place: with A, B stored, adding A again leaves B
  // last.
  if (std::find(lastSceneList.begin(), lastSceneList.end(), last_scene) == lastSceneList.end())
    lastSceneList.push_back(last_scene);
}

bool ZarnHelperFunction::removeLastScene() {
  if (lastSceneList.empty()) {
    Log::Error("PANEL HISTORY", "removeLastScene on an empty history");
    return false;
  }
  lastSceneList.pop_back();
  return true;
}

// Returns a copy and leaves the history alone; removeLastScene does the removing.
std::optional<std::string> ZarnHelperFunction::getLastScene() {
  if (lastSceneList.empty()) {
    Log::Error("PANEL HISTORY", "getLastScene on an empty history");
    return std::nullopt;
  }
  return lastSceneList.back();
}

void ZarnHelperFunction::clearSceneList() { lastSceneList.clear(); }

int ZarnHelperFunction::GetDeviceType(const std::string& platformName) {
  // Uses find because operator[] would insert the unknown name with 0. Names not in the map give
  // 3.
  const auto it = platform.find(platformName);
  return it == platform.end() ? 3 : it->second;
}

std::string ZarnHelperFunction::shortenRankName(const std::string& rankName) {
  // Characters, not bytes: a UTF-8 continuation byte never starts one.
  size_t count = 0;
  for (size_t i = 0; i < rankName.size(); ++i) {
    if ((static_cast<unsigned char>(rankName[i]) & 0xC0) == 0x80) continue;
    // At the eighth character the text is cut just before it, so seven remain: "Platinum" becomes
    // "Platinu..", while "Diamond" is returned whole. As i is at the first byte of a character
    // here, the cut never splits one.
    if (++count == 8) return rankName.substr(0, i) + "..";
  }
  return rankName;
}

std::string ZarnHelperFunction::RandomString(int length) {
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937 generator(std::random_device{}());
  // Both bounds are inclusive, hence the minus one: indexes run from 0 to 61 for the 62
  // characters.
  std::uniform_int_distribution<size_t> pick(0, kChars.size() - 1);
  std::string out;
  // A length of zero or less skips the loop and gives an empty string.
  for (int i = 0; i < length; ++i) out += kChars[pick(generator)];
  return out;
}

// Registered with the reset registry above, and puts the shared state back to its starting values.
void ZarnHelperFunction::ResetShared() {
  lastSceneList.clear();
  platform.clear();
  TableSpeed.clear();
  ProviderType.clear();
  popupPendingName.clear();
  buttonClicked = false;
  isDailyGiftChecked = false;
  isUserInLobby = true;
  serverProtocol = "http";
  isUsingLocal100 = false;
  ListVersion.clear();
}

}  // namespace foundation
