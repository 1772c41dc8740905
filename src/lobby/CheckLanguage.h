#pragma once
#include "platform/Component.h"

namespace lobby {

class ZarnPanelSetting;
class ZarnUIFriend;
class ZarnUILobby;
class ZarnUIProfile;

// Re-applies the language-dependent texts and pictures of the lobby's
// screens once a language change has replaced the dictionary and the stored
// language; it listens to the settings panel, which announces the change.
class CheckLanguage : public platform::Component {
 public:
  static constexpr const char* kObjectName = "CheckLanguage";

  struct Collaborators {
    ZarnUILobby* zarnUiLobby = nullptr;
    ZarnUIProfile* zarnUiProfile = nullptr;
    ZarnPanelSetting* zarnPanelSetting = nullptr;
    ZarnUIFriend* zarnUiFriend = nullptr;
  };
  CheckLanguage(Collaborators collaborators, bool reloadMainLobbyLanguage)
      : reloadMainLobbyLanguage(reloadMainLobbyLanguage), with_(collaborators) {}

  // Whether the main lobby's button pictures follow too.
  bool reloadMainLobbyLanguage;

  void Awake() override;
  void onLanguageChanged();

 private:
  Collaborators with_;
};

}  // namespace lobby
