/*
 * Drives the welcome scene as a chain of callbacks, each download or socket reply starting the
 * next stage, while coroutine steps wait on flags those callbacks set. The chain runs from the
 * server list through the version check, lobby socket and language file to the content download;
 * ResourceWait runs beside it from Start and calls CheckUser once language and content are ready.
 * Sign-in replies then fill a second group of flags, which CheckDataForLobby polls before handing
 * over to the next scene. Flags are raised and never lowered here, so another attempt needs a
 * freshly loaded scene, which UserReconnect provides.
 */
#include "foundation/ZarnWelcomeUI.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "foundation/GlobalVariable.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/LobbySocketObject.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/SettingKeys.h"
#include "foundation/SignInProtocol.h"
#include "foundation/SocketIOEvent.h"
#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnSocket.h"
#include "foundation/ZarnSocketReader.h"
#include "foundation/ZarnUILogin.h"
#include "foundation/ZarnUserData.h"
#include "foundation/ZarnWelcomeNetworkManager.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Localization.h"
#include "platform/device/Services.h"
#include "platform/device/SocialGooglePlayClient.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "foundation/Layouts.h"

namespace foundation {
namespace ui = platform::ui;
using platform::Log;
using platform::Services;

namespace {

// Measured by adding up frame times in InternetCheck, so the number of frames allowed varies: at
// 0.02 s a frame it is about 1500.
constexpr double kInternetWaitSeconds = 30;
// Counts one-second waits in ConnectionWait: with the first look at once and one after each wait,
// the network is looked at 32 times before the step gives up.
constexpr int kConnectionWaits = 31;
// The comparison is strict: a download of 102400 bytes is exactly 100 KB and starts without a
// question, even on mobile data.
constexpr float kMobileAskAboveKB = 100;
// An empty meter needs about five frames to fill at this rate.
constexpr float kResourceFillPerFrame = 0.2f;
constexpr const char* kIndonesianFile = "Language/Indonesia/language.xml";
constexpr const char* kEnglishFile = "Language/English/language.xml";

// Texts shown before the dictionary exists.
constexpr const char* kTitleUpdateOffered = "Perbarui permainan";
constexpr const char* kMessageUpdateOffered = "Harap perbarui aplikasi game kamu ke versi terbaru";
constexpr const char* kTitleUpdateRequired = "Tidak bisa bermain";
constexpr const char* kMessageUpdateRequired = "Harap perbarui aplikasi game kamu untuk terus bermain";
// The trailing space parts the phrase from the name CheckRetryDownload appends, giving "Gagal
// Mengunduh XML Server Port".
constexpr const char* kRetryFailedDownload = "Gagal Mengunduh ";
constexpr const char* kRetryCancel = "Batal";
constexpr const char* kRetryTryAgain = "Coba lagi";

constexpr const char* kZarnWelcomeUITitle = "WelcomeScene";

// A direct dictionary lookup; a missing key fails the operation that asked.
std::optional<std::string> Lookup(const char* key) {
  // The optional is passed on unchanged, so callers can check every text they need before they
  // open a popup with some of them.
  return ZarnHelperFunction::DictionaryText(key, kZarnWelcomeUITitle);
}

// True for mobile data as well as other connections. It tells nothing about the server, whose
// failures show up in the download callbacks.
bool HasNetwork() { return Services::GetDevice().GetReachability() != platform::Reachability::None; }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// The controller needs the listener component in its constructor, and the listener component needs
// the controller for its replies. The circle is broken by creating the listener first and giving
// it the controller last, through HandRepliesTo, which has to happen before ConnectLobby registers
// handlers.
ZarnWelcomeUI& ZarnWelcomeUI::BuildScene(platform::Scene& scene, Settings settings) {
  LoadingManager::SceneFlags flags;
  flags.isWelcomeScene = true;
  Collaborators with;
  with.loading = &LoadingManager::Create(scene, flags);
  with.lobbyPopups = &LoadingManagerLobby::Create(scene);
  with.confirmation = &PopupConfirmation::Create(scene);
  with.downloader = &scene.AddObject(ZarnAssetDownload::kTag).AddComponent<ZarnAssetDownload>();
  with.network = &scene.AddObject(ZarnWelcomeNetworkManager::kObjectName)
                      .AddComponent<ZarnWelcomeNetworkManager>(with.lobbyPopups);
  auto& welcome = scene.AddObject(kObjectName).AddComponent<ZarnWelcomeUI>(std::move(settings), with);
  layouts::Welcome(welcome.GetNode());
  with.network->HandRepliesTo(welcome);
  return welcome;
}

// The collaborators are plain pointers which this class does not own, and any of them may be null
// here; Start checks all five before the road begins.
ZarnWelcomeUI::ZarnWelcomeUI(Settings s, Collaborators with)
    : settings(std::move(s)),
      loading_(with.loading),
      lobbyPopups_(with.lobbyPopups),
      confirmation_(with.confirmation),
      downloader_(with.downloader),
      network_(with.network) {}

// Must run before anything uses the layout, whose pointers are null until then. The popups and the
// progress group start hidden, while the checking group stays visible.
void ZarnWelcomeUI::BuildLayout() {
  ui::Node& root = GetNode();

  layout.checkingGroup = &root.AddChild("checkingGroup");
  layout.txtWaitingServer = &ui::AddText(*layout.checkingGroup, "txtWaitingServer");

  layout.progressGroup = &root.AddChild("progressGroup");
  layout.txtProgressUpdate = &ui::AddText(*layout.progressGroup, "txtProgressUpdate", "0");
  layout.txtCountUpdate = &ui::AddText(*layout.progressGroup, "txtCountUpdate", "0");
  layout.streamSize = &ui::AddText(*layout.progressGroup, "streamSize", "0");
  layout.fileSize = &ui::AddText(*layout.progressGroup, "fileSize", "0");
  layout.progressGroup->SetActive(false);
  // The meter hangs under the root, not under progressGroup, because ResourceWait fills it even
  // when nothing was downloaded and that group was never shown.
  layout.progressMeter = &ui::AddImage(root, "progressMeter", "progress_bar");
  layout.progressMeter->SetFill(0);

  layout.popupVersion = &ui::AddImage(root, "popupVersion", "popup_version").GetNode();
  layout.txtVersionTitle = &ui::AddText(*layout.popupVersion, "txtVersionTitle");
  layout.txtVersionMessage = &ui::AddText(*layout.popupVersion, "txtVersionMessage");
  layout.btnUpdate = &ui::AddCaptionButton(*layout.popupVersion, "btnUpdate", "txtUpdate", "button_update");
  layout.txtUpdate = ui::Caption(layout.btnUpdate);
  // The version popup can open before a language file has been loaded, so both buttons need
  // built-in captions; AssignSceneTexts replaces them later.
  layout.txtUpdate->text = "Update";
  layout.btnUpdateLater =
      &ui::AddCaptionButton(*layout.popupVersion, "btnUpdateLater", "txtUpdateLater", "button_update_later");
  layout.txtUpdateLater = ui::Caption(layout.btnUpdateLater);
  layout.txtUpdateLater->text = "Later";
  // The buttons sit side by side, 150 to each side of the centre. ShowVersionPopup moves the
  // update button to x 0 when it stands alone.
  layout.btnUpdate->GetNode().rect.position = {-150, -120};
  layout.btnUpdateLater->GetNode().rect.position = {150, -120};
  layout.popupVersion->SetActive(false);

  layout.popupUserBanned = &ui::AddImage(root, "popupUserBanned", "popup_user_banned").GetNode();
  layout.txtPopUpUserBanned = &ui::AddText(*layout.popupUserBanned, "txtPopUpUserBanned");
  layout.btnCustomerCare =
      &ui::AddCaptionButton(*layout.popupUserBanned, "btnCustomerCare", "txtBtnCustomerCare", "button_customer_care");
  layout.txtBtnCustomerCare = ui::Caption(layout.btnCustomerCare);
  layout.btnClosePopUpUserBanned = &ui::AddCaptionButton(*layout.popupUserBanned, "btnClosePopUpUserBanned",
                                                         "txtBtnClosePopUpUserBanned", "button_cancel");
  layout.txtBtnClosePopUpUserBanned = ui::Caption(layout.btnClosePopUpUserBanned);
  layout.popupUserBanned->SetActive(false);

  // The banned popup's close button gets its handler in Start; the other three are connected here.
  layout.btnCustomerCare->onClick.Add(LifeToken(), [this] { userProblem(); });
  layout.btnUpdate->onClick.Add(LifeToken(), [this] { ClickButtonUpdatePopupVersion(); });
  layout.btnUpdateLater->onClick.Add(LifeToken(), [this] { ClickButtonUpdateLaterPopupVersion(); });
}

void ZarnWelcomeUI::Awake() {
  BuildLayout();
  // Socket objects left from earlier scenes must not outlive a fresh start.
  for (ui::Node* old : GetRuntime().FindAllWithTag(LobbySocketObject::kTag)) GetRuntime().Destroy(*old);
  // The chosen address travels through the stored settings: ServerUrl reads it back for each
  // download, so it has to be written before Start launches InternetCheck.
  auto& prefs = Services::Prefs();
  if (settings.isLocalTest) {
    prefs.SetString(SettingKeys::server_url, settings.localServer);
    ZarnUserData::isLocalServer = true;
  } else {
    prefs.SetString(SettingKeys::server_url, settings.cloudServer);
    ZarnUserData::isLocalServer = false;
  }
}

void ZarnWelcomeUI::Start() {
  Log::Info("WELCOME====================");
  // Nothing after this point in Start tests the pointers again, so a single missing object stops
  // the road before any step is started.
  if (!loading_ || !lobbyPopups_ || !confirmation_ || !network_ || !downloader_) {
    Log::Error(kZarnWelcomeUITitle, "the scene lacks one of its objects; the road cannot start");
    return;
  }

  loading_->StartLoadingScene(false);
  // Earlier handlers are cleared first, so that one request to reconnect runs UserReconnect once.
  loading_->ConnectSocketMethod.RemoveAll();
  loading_->ConnectSocketMethod.Add(LifeToken(), [this] { UserReconnect(); });
  loading_->SetBackgroundWelcome();

  // The tables are assigned whole instead of being added to, so loading the scene again leaves the
  // same entries.
  ZarnHelperFunction::platform = {{"Android", 1}, {"IPhonePlayer", 2}};
  ZarnHelperFunction::TableSpeed = {{"Normal", 0}, {"Fast", 1}};
  ZarnHelperFunction::ProviderType = {{"Facebook", 2}, {"GooglePlayService", 3}, {"Apple", 4}};

  Services::GetDevice().SetKeepAwake(true);
  StartStep(InternetCheck());

  if (SettingKeys::ApplySwitchDefaults()) Log::Info("INITIAL SET UP SETTING ");
  auto& prefs = Services::Prefs();
  prefs.SetString(SettingKeys::lobby_version, settings.version);
  prefs.SetString(SettingKeys::shop_open, "");

  loading_->startLoadingWelcome();
  layout.btnClosePopUpUserBanned->onClick.Add(LifeToken(), [this] { GetRuntime().LoadScene("LoginScene"); });
  // Started at once although its work comes last: it sleeps until the chain begun by InternetCheck
  // has raised both resource flags.
  StartStep(ResourceWait());
}

// File paths are appended directly to this value, so the stored address must end with a slash.
std::string ZarnWelcomeUI::ServerUrl() const { return Services::Prefs().GetString(SettingKeys::server_url); }

// ---------------------------------------------------------------- internet and server list

platform::Step ZarnWelcomeUI::InternetCheck() {
  // The network is tested before the time is added, so a connection found in the last frame still
  // wins over the timeout. With a network already present the download starts without any waiting.
  double waited = 0;
  for (;;) {
    if (HasNetwork()) {
      DownloadServerList();
      co_return;
    }
    waited += GetRuntime().GetClock().DeltaTime();
    if (waited >= kInternetWaitSeconds) {
      Log::Error(kZarnWelcomeUITitle, "no network; the app cannot start");
      lobbyPopups_->popupExit->SetActive(true);
      co_return;
    }
    co_await platform::NextFrame();
  }
}

// Also the retry entry point: OnServerList calls it again after a failure, with tryDownload
// already raised, so the log shows 0 for the first attempt and 3 for the fourth.
void ZarnWelcomeUI::DownloadServerList() {
  Log::Info("TRY DOWNLOAD " + std::to_string(tryDownload));
  const char* list = settings.isLocalTest ? "local_server_port/socket.xml" : "server_port/socket.xml";
  downloader_->DownloadXmlFile(ServerUrl() + list, "socket",
                               Guard([this](std::optional<std::string> path, bool ok) { OnServerList(path, ok); }));
}

void ZarnWelcomeUI::OnServerList(const std::optional<std::string>& path, bool isSuccess) {
  // A reported success without a path counts as a failure too, since there would be no file to
  // read.
  if (!isSuccess || !path) {
    if (CheckRetryDownload("XML Server Port")) DownloadServerList();
    return;
  }
  // The counter is shared with the language downloads. Clearing it here gives them their full
  // three retries, whatever the server list used up.
  tryDownload = 0;
  std::string error;
  const std::optional<ZarnSocketReader::Versions> versions = ZarnSocketReader::ReadFile(*path, &error);
  if (!versions) {
    Log::Error(kZarnWelcomeUITitle, "the server list cannot be read, start-up stops: " + error);
    return;
  }
  const std::optional<int> status = ZarnHelperFunction::CheckVersion(
      {{"minimum_version", versions->minimum},
       {"current_version", versions->current},
       {"user_version", Services::GetDevice().AppVersion()}},
      &error);
  if (!status) {
    Log::Error(kZarnWelcomeUITitle, "the version check failed, start-up stops: " + error);
    return;
  }
  // Stored before the branch, so the status is recorded whether or not the popup opens.
  ZarnUserData::CurrenVersionStatus = *status;
  // Status 0 goes straight on. Any other value halts the chain at the popup, and from there
  // ConnectLobby is reached through the later button alone.
  if (*status == 0) {
    ConnectLobby();
    return;
  }
  ShowVersionPopup(*status);
}

void ZarnWelcomeUI::ShowVersionPopup(int status) {
  // Status 2 hides the later button, which leaves no way past the popup. Every other status
  // reaching this method is presented as an optional update.
  if (status == 2) {
    layout.txtVersionTitle->text = kTitleUpdateRequired;
    layout.txtVersionMessage->text = kMessageUpdateRequired;
    layout.btnUpdateLater->GetNode().SetActive(false);
    layout.btnUpdate->GetNode().rect.position.x = 0;
  } else {
    layout.txtVersionTitle->text = kTitleUpdateOffered;
    layout.txtVersionMessage->text = kMessageUpdateOffered;
    layout.btnUpdateLater->GetNode().SetActive(true);
  }
  layout.popupVersion->SetActive(true);
  // The overlay is stopped while the popup waits for the user; choosing later starts it again.
  loading_->StopLoadingScene();
}

// The popup is left open, so a user who comes back from the store page still faces the same
// choice.
void ZarnWelcomeUI::ClickButtonUpdatePopupVersion() { Services::GetDevice().OpenUrl(settings.storePageUrl); }

void ZarnWelcomeUI::ClickButtonUpdateLaterPopupVersion() {
  layout.popupVersion->SetActive(false);
  loading_->StartLoadingScene(false);
  ConnectLobby();
}

bool ZarnWelcomeUI::CheckRetryDownload(const std::string& name) {
  // Three failures each permit another try, raising the counter from 0 to 3; the next one opens
  // the popup. The counter is not cleared here: a successful download or a reloaded scene does
  // that.
  if (tryDownload < 3) {
    ++tryDownload;
    return true;
  }
  // The words are constants and not dictionary entries because this popup may report that the
  // language file itself could not be fetched.
  loading_->txtRetryConnecting->text = kRetryFailedDownload + name;
  loading_->txtRetryConnectingCancel->text = kRetryCancel;
  loading_->txtRetryConnectingTryAgain->text = kRetryTryAgain;
  loading_->popupRetry->SetActive(true);
  return false;
}

// ---------------------------------------------------------------- lobby socket

void ZarnWelcomeUI::ConnectLobby() {
  // Replaces the lobby address before the socket is made. With useLocal7 set, the address already
  // held by ZarnSocket is kept.
  if (settings.isLocalTest && !settings.useLocal7) {
    ZarnSocket::LobbySocketIP = settings.localLobbyIP;
    ZarnSocket::LobbySocketPORT = settings.localLobbyPORT;
  }
  if (!ZarnHelperFunction::ConnectSocketLobby()) {
    Log::Error(kZarnWelcomeUITitle, "no lobby socket, start-up stops");
    return;
  }
  if (LobbySocketObject* holder = LobbySocketObject::Instance()) holder->AttachConnectionCheckWhenConnected();
  auto& device = Services::GetDevice();
  // Kept for SendAutoLogin, which puts both values into its message much later.
  ZarnUserData::deviceId = device.UniqueId();
  ZarnUserData::deviceName = device.Model();
  // Both halves are registered before the wait for the open event: that event raises isOpen, and a
  // connection made without a listener would leave SocketOpenWait asleep.
  network_->ListenerBeforeLogin();
  network_->ListenerAfterLogin();
  StartStep(SocketOpenWait());
}

platform::Step ZarnWelcomeUI::SocketOpenWait() {
  // The wait has no time limit of its own and ends when onSocketOpen has set the flag.
  co_await platform::WaitUntil([this] { return isOpen; });
  CheckLanguage("");
}

// ---------------------------------------------------------------- language file

void ZarnWelcomeUI::CheckLanguage(const std::string& language) {
  // SocketOpenWait passes an empty string for the first file, whereas onProfile passes the
  // language of the profile. The two routes finish in different callbacks and raise different
  // flags.
  if (language.empty()) {
    DownloadFirstLanguage();
    return;
  }
  const char* file = nullptr;
  const char* code = nullptr;
  if (language == "en") {
    file = kEnglishFile;
    code = "US_en";
  } else if (language == "id") {
    file = kIndonesianFile;
    code = "ID_id";
  } else {
    // dataProfile stays false on this path, so CheckDataForLobby goes on waiting.
    Log::Error("PROFILE LANGUAGE", "no language file for \"" + language + "\"; the lobby stays closed");
    return;
  }
  // The pointer is null after UserReconnect or DeleteReference, and a profile reply may still
  // arrive then.
  if (!downloader_) {
    Log::Error("PROFILE LANGUAGE", "no downloader in this scene");
    return;
  }
  // Stored before the download because LoadLanguageFile reads the code back from the settings when
  // the file arrives.
  Services::Prefs().SetString(SettingKeys::lang_code, code);
  downloader_->DownloadXmlFile(ServerUrl() + file, code,
                               Guard([this](std::optional<std::string> path, bool ok) { OnProfileLanguage(path, ok); }));
}

void ZarnWelcomeUI::OnProfileLanguage(const std::optional<std::string>& path, bool isSuccess) {
  if (!isSuccess || !path) {
    if (CheckRetryDownload("XML Language")) CheckLanguage(ZarnUserData::lang_code);
    return;
  }
  if (!LoadLanguageFile(*path)) return;
  // Raised after the texts are in place, not when the profile arrives, so the lobby is not entered
  // before its language is loaded.
  dataProfile = true;
}

bool ZarnWelcomeUI::LoadLanguageFile(const std::string& path) {
  // The download itself succeeded, so the run of failures ends here even if the file turns out to
  // be unreadable.
  tryDownload = 0;
  lang_code = Services::Prefs().GetString(SettingKeys::lang_code);
  std::string error;
  if (!ZarnHelperFunction::AssignDictionaryLanguage(path, lang_code, &error)) {
    Log::Error(kZarnWelcomeUITitle, "the language file cannot be read: " + error);
    return false;
  }
  // The dictionary must be filled before these calls, which take their texts from it. They stop at
  // the first one that fails, so the later objects keep their old texts.
  if (!loading_->AssignLanguage() || !lobbyPopups_->AssignLanguage() || !AssignSceneTexts()) {
    Log::Error(kZarnWelcomeUITitle, "the language file lacks texts of this scene");
    return false;
  }
  return true;
}

void ZarnWelcomeUI::DownloadFirstLanguage() {
  auto& prefs = Services::Prefs();
  const std::string stored = prefs.GetString(SettingKeys::lang_code);
  const char* file = kEnglishFile;
  // An empty or default setting selects Indonesian and is written back as the default code. Any
  // other stored code, "US_en" for instance, is left as it is and gets the English file.
  if (stored.empty() || stored == SettingKeys::kDefaultLanguage) {
    prefs.SetString(SettingKeys::lang_code, SettingKeys::kDefaultLanguage);
    Services::GetLocalization().SetCurrentLanguage("Bahasa Indonesia");
    file = kIndonesianFile;
  }
  downloader_->DownloadXmlFile(ServerUrl() + file, prefs.GetString(SettingKeys::lang_code),
                               Guard([this](std::optional<std::string> path, bool ok) { OnFirstLanguage(path, ok); }));
}

void ZarnWelcomeUI::OnFirstLanguage(const std::optional<std::string>& path, bool isSuccess) {
  if (!isSuccess || !path) {
    if (CheckRetryDownload("XML Language")) DownloadFirstLanguage();
    return;
  }
  Log::Info("UDAH DOWNLOAD XML LANGUAGE");
  if (!LoadLanguageFile(*path)) return;  // start-up stops; the watchdog's retry follows
  // The flag satisfies half of ResourceWait. The content check follows the dictionary because
  // OnContentSize may need translated words for its question.
  readXMLLanguage = true;
  CheckContent();
}

bool ZarnWelcomeUI::AssignSceneTexts() {
  const std::pair<ui::Text*, const char*> entries[] = {
      {layout.txtBtnCustomerCare, "L_CUSTOMER_CARE"},
      {layout.txtBtnClosePopUpUserBanned, "L_CANCEL"},
      {layout.txtWaitingServer, "L_WAITING_SERVER_RESPONSE"},
      {layout.txtUpdateLater, "L_UPDATE_LATER_TEXT"},
      {layout.txtUpdate, "L_UPDATE_TEXT"},
  };
  // Fails as a whole when AssignTexts does, and LoadLanguageFile then treats the language file as
  // unusable.
  return ZarnHelperFunction::AssignTexts(entries, kZarnWelcomeUITitle);
}

// ---------------------------------------------------------------- content

void ZarnWelcomeUI::CheckContent() {
  auto& prefs = Services::Prefs();
  // The lobby's content is checked in every case. With a non-zero flag below and only DMQ marked
  // as installed, the list becomes LobbyScene and DMQ; with a zero flag and the default settings
  // it becomes LobbyScene and TPK.
  ListAddressableAssets = {"LobbyScene"};
  if (prefs.GetInt(SettingKeys::is_new_installation) != 0) {
    for (const char* game : {"BGT", "DMQ", "DMS", "TPK"})
      if (prefs.GetInt(ZarnAssetDownload::InstalledFlagName(game)) == 1) ListAddressableAssets.push_back(game);
  } else {
    // Upper case matches the form of the game keys above, so a setting of "tpk" still asks for
    // "TPK".
    ListAddressableAssets.push_back(platform::AsciiUpper(settings.startingGame));
  }
  downloader_->CheckUpdate(ListAddressableAssets, Guard([this](float total, std::vector<std::string> keys) {
                             OnContentSize(total, std::move(keys));
                           }));
}

void ZarnWelcomeUI::OnContentSize(float totalBytes, std::vector<std::string> keys) {
  // Tested before the total, since a failed check that reports 0 bytes would otherwise pass for
  // content that is up to date.
  if (downloader_->isSizeCheckError) return ContentCheckFailed();
  const float kilobytes = totalBytes / 1024.f;
  // Nothing to fetch counts as finished content, and ResourceWait can go on without a download.
  if (kilobytes <= 0) {
    readXMLAsset = true;
    return;
  }
  // Kept in a member because the download may start much later, after the user has answered the
  // question.
  listForUpdateStored = std::move(keys);
  const bool mobile = Services::GetDevice().GetReachability() == platform::Reachability::MobileData;
  if (kilobytes > kMobileAskAboveKB && mobile) {
    const auto update = Lookup("L_DOWNLOAD_GAME_WELCOME_UPDATE");
    const auto network = Lookup("L_DOWNLOAD_GAME_WELCOME_MOBILE_NETWORK");
    const auto confirm = Lookup("L_DOWNLOAD_GAME_WELCOME");
    const auto cancel = Lookup("L_CANCEL_DOWNLOAD_GAME_WELCOME");
    // All four texts are fetched before the overlay is touched, so a missing one cannot leave a
    // half-labelled popup.
    if (!update || !network || !confirm || !cancel) return;
    // The largest float needs 39 digits, a point and two decimals, so 64 characters are enough. A
    // total of 153600 bytes is shown as "150.00".
    char size[64];
    std::snprintf(size, sizeof size, "%.2f", static_cast<double>(kilobytes));
    loading_->StopLoadingScene();
    confirmation_->openPopup(PopupConfirmation::kConfirmCancel, *update + " " + size + " " + *network, *confirm,
                             Guard([this] { startDownloadUpdateGame(); }), *cancel,
                             Guard([this] { cancelDownloadUpdateGame(); }));
    return;
  }
  confirmation_->operate(false);
  StartContentDownload();
}

void ZarnWelcomeUI::startDownloadUpdateGame() {
  confirmation_->operate(false);
  // The overlay was stopped for the question and has to cover the download again.
  loading_->StartLoadingScene(false);
  StartContentDownload();
}

void ZarnWelcomeUI::cancelDownloadUpdateGame() {
  confirmation_->operate(false);
  // Refusing the content ends the app: there is no route to the lobby without it.
  Services::GetDevice().Quit();
}

void ZarnWelcomeUI::StartContentDownload() {
  layout.checkingGroup->SetActive(false);
  layout.progressGroup->SetActive(true);
  loading_->isDownloadingAsset = true;
  // The progress widgets are handed to the downloader, so this class receives no progress calls,
  // just the final result.
  downloader_->DownloadAddressableAsset(
      listForUpdateStored, layout.txtProgressUpdate, layout.txtCountUpdate, layout.progressMeter,
      Guard([this](bool failed) { OnContentDownloaded(failed); }), layout.streamSize, layout.fileSize);
}

void ZarnWelcomeUI::OnContentDownloaded(bool isDownloadingError) {
  if (!isDownloadingError) {
    loading_->isDownloadingAsset = false;
    // The second half of ResourceWait's condition; the scene moves on from there, not from this
    // callback.
    readXMLAsset = true;
    return;
  }
  ContentCheckFailed();
}

// Serves the failed size check as well as the failed download, so it puts both groups back even if
// the progress group was never shown.
void ZarnWelcomeUI::ContentCheckFailed() {
  layout.progressGroup->SetActive(false);
  layout.checkingGroup->SetActive(true);
  layout.txtProgressUpdate->text = "0";
  layout.txtCountUpdate->text = "0";
  StartStep(ConnectionWait());
}

platform::Step ZarnWelcomeUI::ConnectionWait() {
  // A returning network brings up the retry popup and does not resume the download, since trying
  // again reloads the scene. With no network, waits runs from 0 to 31, a second apart, before the
  // exit popup opens.
  for (int waits = 0;; ++waits) {
    if (HasNetwork()) {
      const auto message = Lookup("L_FAIL_DOWNLOAD_ASSET");
      const auto cancel = Lookup("L_CANCEL_CONNECTING");
      const auto again = Lookup("L_TRY_AGAIN_CONNECTING");
      if (!message || !cancel || !again) co_return;
      loading_->txtRetryConnecting->text = *message;
      loading_->txtRetryConnectingCancel->text = *cancel;
      loading_->txtRetryConnectingTryAgain->text = *again;
      loading_->popupRetry->SetActive(true);
      co_return;
    }
    if (waits >= kConnectionWaits) {
      Log::Error(kZarnWelcomeUITitle, "no network after the content download failed");
      lobbyPopups_->popupExit->SetActive(true);
      co_return;
    }
    Log::Info("LOAD TIME " + std::to_string(waits));
    co_await platform::WaitSeconds(1.0);
  }
}

// ---------------------------------------------------------------- end of the road

platform::Step ZarnWelcomeUI::ResourceWait() {
  // The flags come from separate callbacks, so both are tested together and their order does not
  // matter.
  co_await platform::WaitUntil([this] { return readXMLLanguage && readXMLAsset; });
  // Starts from whatever the download left in the meter. Without a download it fills from 0, and
  // the user check waits those few frames.
  while (layout.progressMeter->fillAmount < 1) {
    layout.progressMeter->SetFill(layout.progressMeter->fillAmount + kResourceFillPerFrame);
    co_await platform::NextFrame();
  }
  CheckUser();
}

// The order decides between providers: with both flags set to 1, Facebook is used. The guid is
// tested first, so a provider flag without a stored guid still leads to the login scene.
void ZarnWelcomeUI::CheckUser() {
  auto& prefs = Services::Prefs();
  if (prefs.GetString(SettingKeys::guid).empty()) {
    GetRuntime().LoadScene("LoginScene");
    return;
  }
  if (prefs.GetInt(SettingKeys::isFacebookUser) == 1) {
    FBLogin();
    return;
  }
  if (prefs.GetInt(SettingKeys::isGoogleUser) == 1) {
    LoginGmailss();
    return;
  }
  SendAutoLogin();
}

// The common end of all three sign-in routes. The body is the same for each and holds no provider
// token; the answer comes back through OnLogin or OnLoginFail.
void ZarnWelcomeUI::SendAutoLogin() {
  const platform::OrderedJson body = {{"guid", Services::Prefs().GetString(SettingKeys::guid)},
                                      {"deviceId", ZarnUserData::deviceId},
                                      {"deviceName", ZarnUserData::deviceName}};
  SignInProtocol::Emit("auto_login", body);
}

// ---------------------------------------------------------------- provider re-sign-in

void ZarnWelcomeUI::FBLogin() {
  auto& fb = Services::GetFacebook();
  if (!fb.IsInitialized()) {
    // The second callback's value is not used; the sign-in continues from InitCallback.
    fb.Init(Guard([this] { InitCallback(); }), [](bool) {});
    return;
  }
  FacebookLoggedInOrAsk();
}

void ZarnWelcomeUI::InitCallback() { StartStep(FacebookInitWait()); }

platform::Step ZarnWelcomeUI::FacebookInitWait() {
  // The SDK gets one more second after its callback, and its own state is then checked before any
  // login call.
  co_await platform::WaitSeconds(1.0);
  if (!Services::GetFacebook().IsInitialized()) {
    Log::Error("Facebook", "Failed to Initialize the Facebook SDK");
    co_return;
  }
  FacebookLoggedInOrAsk();
}

void ZarnWelcomeUI::FacebookLoggedInOrAsk() {
  auto& fb = Services::GetFacebook();
  // An existing Facebook session skips the permission dialog and goes straight to the lobby
  // sign-in.
  if (fb.IsLoggedIn()) {
    SendAutoLogin();
    return;
  }
  fb.LogInWithReadPermissions(SignInProtocol::FacebookReadPermissions(),
                              Guard([this](const platform::SocialFacebookClient::LoginResult& r) { AuthCallback(r); }));
}

void ZarnWelcomeUI::AuthCallback(const platform::SocialFacebookClient::LoginResult& result) {
  // The raw result carries the access token: only its redacted form is logged.
  const std::optional<platform::Json> raw = platform::ParseJson(result.rawResult);
  Log::Info("Facebook", "Got User => " + (raw ? Log::Dump(*raw) : std::string("(not JSON)")));
  // A result that is not a JSON object, or has no user_id, leaves providerId unchanged and does
  // not end the sign-in.
  if (raw && raw->is_object())
    if (const auto id = platform::json::GetText(*raw, "user_id")) ZarnUserData::providerId = *id;
  auto& fb = Services::GetFacebook();
  // The SDK's own state decides whether the login succeeded, not the result's text.
  if (!fb.IsLoggedIn()) {
    Log::Info("Facebook", "User cancelled login");
    return;
  }
  accessToken = fb.CurrentAccessToken();
  SendAutoLogin();
}

void ZarnWelcomeUI::SignInGmail() { LoginGmailss(); }

void ZarnWelcomeUI::LoginGmailss() {
  Services::GetGooglePlay().Authenticate(Guard([this](bool success) { SignInCallback(success); }));
}

void ZarnWelcomeUI::SignInCallback(bool success) {
  if (!success) {
    Log::Error("Google Play Games", "sign-in failed or refused");
    GetRuntime().LoadScene("LoginScene");
    return;
  }
  Log::Info("Google Play Games", "signed in as " + Services::GetGooglePlay().UserName());
  SendAutoLogin();
}

// ---------------------------------------------------------------- sign-in replies

void ZarnWelcomeUI::OnLogin(const SocketIOEvent& e) {
  ZarnUserData::isLoggedIn = true;
  Log::Info("LOGIN OK User data: ", SignInProtocol::Payload(e.data));
  // Only the signed-in form counts here; the verification and phone-number
  // forms carry no session and stop the road like an incomplete one.
  if (!SignInProtocol::StoreSession(e.data)) return;
  SignInProtocol::SendLobbyDataRequests();
  // A repeated login reply requests the lobby data again but must not start a second waiting step,
  // which would hand over to the next scene twice.
  if (handOverStarted_) return;
  handOverStarted_ = true;
  StartStep(CheckDataForLobby());
}

void ZarnWelcomeUI::OnLoginFail(const SocketIOEvent& e) {
  if (loading_) loading_->StopLoadingScene();
  Log::Info("LOGIN FAIL", SignInProtocol::Payload(e.data));
  const std::optional<int> code = SignInProtocol::TruncatedInt(e.data, "errCode");
  // These two codes keep the user here with the popup, for example 1029 with the text E_1029. If
  // the text is missing, the popup opens all the same, so its buttons stay reachable.
  if (code && (*code == 1029 || *code == 1030)) {
    if (const auto text = Lookup(*code == 1029 ? "E_1029" : "E_1030")) layout.txtPopUpUserBanned->text = *text;
    layout.popupUserBanned->SetActive(true);
    return;
  }
  // A reply without a readable code is a failure too: the login scene, where
  // the user can sign in again, rather than a covered scene going nowhere.
  if (!code) Log::Error("LOGIN FAIL", "no errCode; handled as a failed sign-in");
  GetRuntime().LoadScene("LoginScene");
}

void ZarnWelcomeUI::userProblem() {
  Log::Info("OPEN WEB BROWSER");
  const std::string web = Services::Prefs().GetString(ZarnUILogin::kWebAddressSetting);
  // The address is known to be non-empty in the last branch, where its final character is read.
  // "base" and "base/" both become "base/help-center/".
  if (web.empty())
    Log::Error("OPEN WEB BROWSER", std::string("no service web address in setting ") + ZarnUILogin::kWebAddressSetting);
  else
    Services::GetDevice().OpenUrl(web + (web.back() == '/' ? "" : "/") + "help-center/");
  layout.popupUserBanned->SetActive(false);
  GetRuntime().LoadScene("LoginScene");
}

void ZarnWelcomeUI::onGame(const SocketIOEvent& e) {
  Log::Info("ON GAME", SignInProtocol::Payload(e.data));
  // An unreadable list leaves the flag down, and the hand-over keeps waiting for a good one.
  if (SignInProtocol::ReadGameList(e)) dataGame = true;
}

void ZarnWelcomeUI::onDailyReward(const SocketIOEvent& e) {
  Log::Info("ON DAILY REWARD ", SignInProtocol::Payload(e.data));
  // An unreadable reward stops here, before the profile request below is sent, so neither the
  // reward flag nor the profile's language step follows from it.
  if (!SignInProtocol::ReadDailyReward(e, true)) return;
  SignInProtocol::Emit("user_profile", ZarnHelperFunction::SessionBody());
  dataDailyReward = true;
}

void ZarnWelcomeUI::onProfile(const SocketIOEvent& e) {
  Log::Info("PROFILE OK ", SignInProtocol::Payload(e.data));
  std::string error;
  if (!ZarnHelperFunction::SaveProfileData(e, &error)) {
    Log::Error("PROFILE OK ", "ERROR PROFILE " + error);
    return;
  }
  SignInProtocol::Emit("get_list_avatar");
  // The profile counts as complete once its language file has loaded, so dataProfile is raised in
  // OnProfileLanguage and not here.
  CheckLanguage(ZarnUserData::lang_code);
}

void ZarnWelcomeUI::onUserNotifResponse(const SocketIOEvent& e) {
  Log::Info("USER NOTIF RESPONSE ", SignInProtocol::Payload(e.data));
  SignInProtocol::ReadUserNotif(e, SignInProtocol::NotifMode::Append);
}

void ZarnWelcomeUI::onGetFriendRequest(const SocketIOEvent& e) {
  Log::Info("SocketIO ON GET FRIEND LIST REQUEST ", SignInProtocol::Payload(e.data));
  // Marked received before "users" is read: a bad list does not hold up the hand-over.
  friendRequest = true;
  SignInProtocol::ReadFriendRequest(e);
}

void ZarnWelcomeUI::onUserGame(const SocketIOEvent& e) {
  Log::Info("USER ON GAME", SignInProtocol::Payload(e.data));
  // Not one of the flags the hand-over waits for. It is passed to HandOver with the value it has
  // at that moment.
  if (SignInProtocol::ReadUserOnGame(e)) userOnGame = true;
}

// Releases SocketOpenWait, which then begins the first language download.
void ZarnWelcomeUI::onSocketOpen() { isOpen = true; }

platform::Step ZarnWelcomeUI::CheckDataForLobby() {
  // Polled once a frame without a time limit, so one missing reply holds the scene here, and the
  // log line below names the flags still down.
  while (!(dataGame && dataDailyReward && dataProfile && friendRequest)) {
    Log::Info(std::string("DATA GAME : ") + TrueFalse(dataGame) + ", DATA DAILY REWARD : " +
              TrueFalse(dataDailyReward) + ", DATA PROFILE : " + TrueFalse(dataProfile) +
              ", FRIEND REQUEST : " + TrueFalse(friendRequest));
    co_await platform::NextFrame();
  }
  platform::Runtime& rt = GetRuntime();
  // The callback captures the runtime and not this controller, so it does not depend on the
  // controller while scenes change.
  SignInProtocol::HandOver(rt, userOnGame, [&rt](const std::string& scene) { rt.LoadScene(scene); });
}

void ZarnWelcomeUI::UserReconnect() {
  platform::Runtime& rt = GetRuntime();
  // The local copy keeps the socket alive while its holder is destroyed and the shared pointer is
  // reset, so Close is called on a valid object.
  if (const std::shared_ptr<platform::SocketIO> socket = ZarnUserData::socket) {
    if (LobbySocketObject* holder = LobbySocketObject::Instance()) rt.Destroy(holder->GetNode());
    socket->Close();
    ZarnUserData::socket.reset();
  }
  if (ui::Node* node = rt.FindWithTag(ZarnAssetDownload::kTag)) rt.Destroy(*node);
  // Cleared because the object it pointed to has just been given up for destruction; CheckLanguage
  // tests for this.
  downloader_ = nullptr;
  // The new road asks for the notices again and appends them: one copy each.
  ZarnUserData::userNotifData.clear();
  rt.LoadScene(kSceneKey);
}

void ZarnWelcomeUI::DeleteReference() {
  // The pointers are still null if BuildLayout never ran, hence the test. Handlers are removed and
  // pointers dropped, but no widget is destroyed here.
  for (ui::Button* b :
       {layout.btnUpdate, layout.btnUpdateLater, layout.btnCustomerCare, layout.btnClosePopUpUserBanned})
    if (b) b->onClick.RemoveAll();
  layout.txtProgressUpdate = layout.txtCountUpdate = layout.streamSize = layout.fileSize = nullptr;
  layout.progressMeter = nullptr;
  downloader_ = nullptr;
}

}  // namespace foundation
