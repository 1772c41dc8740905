// The settings panel's language change: the question, "change_language", the
// new language file, the dictionary rebuilt from it and the lobby reloaded.
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyScene.h"
#include "lobby/SettingRules.h"
#include "lobby/ZarnPanelSetting.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/ui/Dropdown.h"

namespace lobby {
namespace json = platform::json;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;

namespace {
constexpr const char* kReplyTitle = "SocketIO ON CHANGE LANGUAGE RESPONSE] ";
constexpr const char* kZarnPanelSettingLanguageTitle = "ZarnPanelSetting language";

// Missing counts as Indonesian, as everywhere in the app.
std::string StoredLanguage() { return SettingKeys::LanguageCode(); }
}  // namespace

// Runs when an entry is picked and also from SelectStoredLanguage. It only records the pick in
// langVal and langCode and raises the question. Nothing is sent or stored until the player
// confirms.
void ZarnPanelSetting::onLanguage(int input) {
  readXMLLanguage = false;
  langVal = input;
  langCode = LanguageOfEntry(input).langCode;
  // Picking the language already in use asks nothing. SelectStoredLanguage relies on this return:
  // without it, putting the old entry back after a cancel or a failure would open the question
  // again.
  if (langCode == StoredLanguage()) return;
  if (!with_.confirmation)
    return Log::Error(kZarnPanelSettingLanguageTitle, "no confirmation popup to ask about the language change");
  auto text = [](const char* key) {
    return ZarnHelperFunction::DictionaryTextOrKey(key, kZarnPanelSettingLanguageTitle);
  };
  with_.confirmation->openPopup(foundation::PopupConfirmation::kConfirmClose, text("L_CHANGE_LANGUAGE_TEXT"),
                                text("L_CHANGE_LANGUAGE_BUTON"), Guard([this] { confirmChangeLanguage(); }), "",
                                Guard([this] { cancelChangeLanguage(); }));
}

// Goes through onLanguage first so that langVal and langCode fall back to the stored language
// together with the drop-down. The drop-down is then moved without notifying, so that the move
// does not count as another pick.
void ZarnPanelSetting::SelectStoredLanguage() {
  const int entry = EntryOfLanguage(StoredLanguage());
  onLanguage(entry);
  layout.dropdownLanguage->SetValueWithoutNotify(entry);
}

void ZarnPanelSetting::cancelChangeLanguage() {
  // Also a change still waiting is given up: its reply and file then change nothing.
  if (pending_) Log::Info(kZarnPanelSettingLanguageTitle, "the language change waiting for the server is given up");
  EndLanguageChange();
  SelectStoredLanguage();
}

void ZarnPanelSetting::confirmChangeLanguage() {
  if (pending_) {
    // The popup stays up under the indicator: a second press sends nothing.
    Log::Info(kZarnPanelSettingLanguageTitle, "a language change is already waiting for the server");
    return;
  }
  if (with_.loading) with_.loading->StartLoading();
  // langVal follows later picks in the drop-down, so the confirmed entry is copied into pending_.
  // The reply and the file are handled from that copy.
  const LanguageChoice& choice = LanguageOfEntry(langVal);
  // Set before the request goes out, because onUpdateLanguage drops a reply that finds no pending
  // change.
  pending_ = PendingLanguage{langVal, std::nullopt};
  // Nothing is stored yet: the language changes once the server and the
  // file have both confirmed it.
  const platform::OrderedJson body = {{"userId", ZarnUserData::userId},
                                      {"language", choice.sent},
                                      {"level", ZarnUserData::level},
                                      {"lang_code", choice.sent}};
  EmitOnLobbySocket("change_language", body);
  StopStep(languageDeadline_);
  // One deadline covers both waits. It is not restarted when the reply arrives, so a reply after
  // 15 s leaves 5 s for the file.
  languageDeadline_ = StartStep(LanguageChangeDeadline());
}

platform::Step ZarnPanelSetting::LanguageChangeDeadline() {
  co_await platform::WaitRealSeconds(kLanguageChangeSeconds);
  // The handle is emptied first because LanguageChangeFailed ends in EndLanguageChange, which
  // stops whatever languageDeadline_ holds. Here that would be this very step, while it is still
  // running.
  languageDeadline_ = {};
  LanguageChangeFailed("no answer within " + std::to_string(static_cast<int>(kLanguageChangeSeconds)) + " s");
}

// Second stage of the change. It accepts one reply per pending change: levelName is empty until
// the first usable reply, and once filled it makes a repeated reply drop out instead of starting a
// second download.
void ZarnPanelSetting::onUpdateLanguage(const SocketIOEvent& responseData) {
  Log::Info(kReplyTitle, Log::Dump(responseData.data));
  if (!pending_) return Log::Error(kReplyTitle, "no language change is waiting for this reply; dropped");
  if (pending_->levelName) return Log::Error(kReplyTitle, "the language file is already on its way; dropped");
  const auto levelName = json::GetString(responseData.data, "level_name");
  if (!levelName) return LanguageChangeFailed("the reply has no readable \"level_name\"");
  auto* holder = GetRuntime().FindWithTag(foundation::ZarnAssetDownload::kTag);
  auto* downloader = holder ? holder->GetComponent<foundation::ZarnAssetDownload>() : nullptr;
  if (!downloader) return LanguageChangeFailed("there is no downloader for the language file");
  // Stored before the download starts, since AfterDownloadXMLLanguage ignores a file that arrives
  // while levelName is empty.
  pending_->levelName = *levelName;
  const LanguageChoice& choice = LanguageOfEntry(pending_->entry);
  // The address is the stored server_url with the entry's file name appended directly; no
  // separator is added between them.
  downloader->DownloadXmlFile(Services::Prefs().GetString(SettingKeys::server_url) + choice.file, choice.langCode,
                              Guard([this](std::optional<std::string> path, bool isSuccess) {
                                AfterDownloadXMLLanguage(path, isSuccess);
                              }));
}

void ZarnPanelSetting::AfterDownloadXMLLanguage(const std::optional<std::string>& XMLpath, bool isSuccess) {
  if (!pending_ || !pending_->levelName)
    return Log::Error(kZarnPanelSettingLanguageTitle, "a language file arrived for no change; ignored");
  if (!isSuccess || !XMLpath) return LanguageChangeFailed("the language file could not be downloaded");
  Log::Info(kZarnPanelSettingLanguageTitle, *XMLpath);
  const LanguageChoice& choice = LanguageOfEntry(pending_->entry);
  std::string error;
  // The old dictionary stays when the file cannot be read.
  if (!ZarnHelperFunction::AssignDictionaryLanguage(*XMLpath, choice.langCode, &error))
    return LanguageChangeFailed("the language file cannot be read: " + error);
  Log::Info(kZarnPanelSettingLanguageTitle, "language file loaded");
  // Reached only after the dictionary has been replaced, the last step that can fail, so the
  // stored language and the dictionary change together. The setting keeps langCode, while
  // ZarnUserData keeps the form sent to the server.
  Services::Prefs().SetString(SettingKeys::lang_code, choice.langCode);
  ZarnUserData::lang_code = choice.sent;
  // Must be read before EndLanguageChange, which resets pending_ and the level name with it.
  ZarnUserData::rank = *pending_->levelName;
  lang_code = StoredLanguage();
  readXMLLanguage = true;
  // Ends the wait before the scene loads, so the deadline cannot fire afterwards and report a
  // finished change as failed. Listeners of languageChanged then run with the new dictionary and
  // setting in place.
  EndLanguageChange();
  languageChanged.Invoke();
  GetRuntime().LoadScene(LobbyScene::kSceneKey);
}

void ZarnPanelSetting::LanguageChangeFailed(const std::string& reason) {
  Log::Error(kZarnPanelSettingLanguageTitle, "the language stays " + StoredLanguage() + ": " + reason);
  EndLanguageChange();
  SelectStoredLanguage();
}

// Shared end of a cancel, a failure and a success. The popup is closed even with nothing pending,
// since the player may cancel before confirming. The indicator is stopped only for a pending
// change, because confirmChangeLanguage is what started it.
void ZarnPanelSetting::EndLanguageChange() {
  if (with_.confirmation) with_.confirmation->operate(false);
  if (!pending_) return;
  pending_.reset();
  StopStep(languageDeadline_);
  if (with_.loading) with_.loading->StopLoading();
}

}  // namespace lobby
