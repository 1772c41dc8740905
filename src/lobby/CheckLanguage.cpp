/*
 * Subscribes to the settings panel's language change and has each screen it was given reload its
 * texts or pictures.
 */
#include "lobby/CheckLanguage.h"

#include "lobby/ZarnPanelSetting.h"
#include "lobby/ZarnUIFriend.h"
#include "lobby/ZarnUILobby.h"
#include "lobby/ZarnUIProfile.h"

namespace lobby {

void CheckLanguage::Awake() {
  if (with_.zarnPanelSetting) with_.zarnPanelSetting->languageChanged.Add(LifeToken(), [this] { onLanguageChanged(); });
}

void CheckLanguage::onLanguageChanged() {
  // The flag governs the main lobby alone; the other screens reload whenever they are set.
  if (reloadMainLobbyLanguage && with_.zarnUiLobby) with_.zarnUiLobby->AssignImageMainLobby();
  if (with_.zarnUiProfile) with_.zarnUiProfile->AssignText();
  if (with_.zarnPanelSetting) with_.zarnPanelSetting->AssignText();
  if (with_.zarnUiFriend) with_.zarnUiFriend->AssignImageFromAsset();
}

}  // namespace lobby
