#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/data/Json.h"
#include "platform/net/SocketListeners.h"

namespace foundation {

// Attached to the lobby socket's object each time a lobby socket connects.
// On start it fetches the about, terms and game-information texts from the
// cloud file store into GlobalVariable, and listens on ZarnUserData::socket
// for "force_logout" (the account signed in elsewhere) and "get_list_avatar"
// (the avatar catalogue, which replaces ZarnUserData::AvatarsDictionary).
class ConnectionCheck : public platform::Component {
 public:
  static constexpr const char* kTextFolder = "brisq-asset/text_file/";

  // Language ("id", "en") to address.
  std::map<std::string, std::string> about;
  std::map<std::string, std::string> termOfService;
  // Game-information names; each is fetched from the text folder + name + ".txt".
  std::vector<std::string> listGameInfoID;
  std::vector<std::string> listGameInfoEN;

  void Awake() override;
  void Start() override;

  // "force_logout": signs this device out and shows the account-conflict popup.
  void onForceLogout(const platform::Json& dt);
  // "get_list_avatar": replaces the avatar catalogue.
  void onAvatarListRequestResponse(const platform::Json& response);
  // Stops listening for "force_logout".
  void DisconnectSocket();

 private:
  using Group = std::vector<std::pair<std::string, std::string>>;  // key, address
  void DownloadTexts(Group group, std::map<std::string, std::string>& dictionary, bool& done);

  platform::SocketListeners listeners_{*this};
};

}  // namespace foundation
