#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/Step.h"

namespace foundation {

// The app's one downloader: keeps the content packages ("LobbyScene", "TPK",
// "BGT", "DMQ", "DMS") up to date through platform::Services::
// GetContentPackages(), and saves small files (server list, language files)
// into the data folder. The welcome scene adds it; it tags its object
// "AssetDownload" and moves it to the objects that survive scene loads.
//
// Every operation but SaveAsset starts a timed step and returns at once; the
// answer comes through the callback. Widgets handed in may be null and may be
// destroyed meanwhile: the steps stop touching a widget once it is gone.
class ZarnAssetDownload : public platform::Component {
 public:
  static constexpr const char* kTag = "AssetDownload";

  using SizeUpdateDelegate = std::function<void(float totalUpdate, std::vector<std::string> listUpdate)>;
  using AfterDownloadAddressableAsset = std::function<void(bool isDownloadingError)>;
  using SizeDownloadDelegate = std::function<void(float totalDownload, platform::ui::Button* btnGame,
                                                  platform::ui::Image* progressMeter, std::string assetReference)>;
  using AfterDownloadAddressableAssetLobby = std::function<void(
      std::string assetReference, platform::ui::Button* btnGame, platform::ui::Image* progressMeter)>;
  using DownloadAddressableAssetCallback = std::function<void(std::string gamecode)>;
  // path: the saved file, nullopt on failure.
  using DownloadXMLDelegate = std::function<void(std::optional<std::string> path, bool isSuccess)>;

  // Outcome of the last package download of a list download; cleared when
  // a list download starts.
  bool isDownloadingError = false;
  // Number (from 1) of the key the list download works on, and the key count.
  float progress = 0;
  float countData = 0;
  // Keys the last update check found to need a download.
  std::vector<std::string> listForUpdate;
  // Bytes the last size check found.
  float total = 0;
  // A size query of the last size check failed: the check answered with
  // what it had found before it stopped, and that answer is not to be used.
  bool isSizeCheckError = false;
  bool CheckSizeDownloadInLobbyIsRunning = false;

  void Awake() override;
  void Start() override;

  // sizeUpdate(total bytes, keys with something to download), one key at a
  // time; a failed query stops the check (isSizeCheckError).
  void CheckUpdate(std::vector<std::string> assetReference, SizeUpdateDelegate sizeUpdate);
  // Adds the key's download size to `total` (and, when isWelcomeScene and the
  // size is above 0, the key to `listForUpdate`); a failed query adds
  // nothing and sets isSizeCheckError.
  platform::Step GetSize(std::string assetReference, bool isWelcomeScene);

  // List form (welcome scene): downloads the keys in order with progress;
  // stops at the first failure. afterDownload(isDownloadingError).
  void DownloadAddressableAsset(std::vector<std::string> assetReference, platform::ui::Text* txtProgressUpdate,
                                platform::ui::Text* txtCountUpdate, platform::ui::Image* progressMeter,
                                AfterDownloadAddressableAsset afterDownload, platform::ui::Text* streamSize,
                                platform::ui::Text* fileSize);
  // Lobby size check: sizeDownload(bytes, btnGame, progressMeter, key); no
  // answer while another lobby size check runs.
  void CheckSizeDownload(std::string assetReference, platform::ui::Button* btnGame,
                         platform::ui::Image* progressMeter, SizeDownloadDelegate sizeDownload);
  // Lobby form: fills progressMeter while the user stays in the lobby; on
  // success stores the installed flag. When it ends, whatever its outcome,
  // and the user is still in the lobby: re-enables the button two levels
  // above progressMeter, hides its holder and calls afterDownload. A failed
  // download stores nothing (the flag tells the lobby it failed).
  void DownloadAddressableAsset(std::string assetReference, platform::ui::Button* btnGame,
                                platform::ui::Image* progressMeter, AfterDownloadAddressableAssetLobby afterDownload);
  // Code form: calls callback(gamecode) once the download has ended,
  // whatever its outcome; stores the flag only on success (a failure is
  // logged).
  void DownloadAddressableAsset(std::string gamecode, DownloadAddressableAssetCallback callback);

  // GET url, save as <data folder>/XML/<saveFileName>.xml. The callback gets
  // (path, true) only when the file was written; (nullopt, false) on a
  // network or HTTP error, a failed write, or a name that is not a plain file
  // name.
  void DownloadXmlFile(std::string url, std::string saveFileName, DownloadXMLDelegate afterDownloadXML);
  // Creates the directory, then replaces the file with `data`. False (and two
  // log lines) when the file could not be written.
  bool SaveAsset(std::string_view data, const std::string& path);

  // The stored installed flag of a key: its lower-case name + "_asset".
  static std::string InstalledFlagName(std::string_view assetReference);

 private:
  // A widget handed in by a caller, dropped once its node is gone.
  template <class T>
  struct Ref {
    T* ptr = nullptr;
    std::weak_ptr<const void> life;
    Ref() = default;
    explicit Ref(T* p);
    T* get() const { return ptr && !life.expired() ? ptr : nullptr; }
  };
  using TextRef = Ref<platform::ui::Text>;
  using ImageRef = Ref<platform::ui::Image>;
  using ButtonRef = Ref<platform::ui::Button>;

  platform::Step CheckUpdateStep(std::vector<std::string> keys, SizeUpdateDelegate sizeUpdate);
  platform::Step DownloadListStep(std::vector<std::string> keys, TextRef txtProgressUpdate, ImageRef progressMeter,
                                  AfterDownloadAddressableAsset afterDownload, TextRef streamSize, TextRef fileSize);
  platform::Step DownloadPackageStep(std::string key, ImageRef progressMeter, TextRef streamSize, TextRef fileSize);
  platform::Step CheckSizeDownloadStep(std::string key, ButtonRef btnGame, ImageRef progressMeter,
                                       SizeDownloadDelegate sizeDownload);
  platform::Step DownloadLobbyStep(std::string key, ButtonRef btnGame, ImageRef progressMeter,
                                   AfterDownloadAddressableAssetLobby afterDownload);
  platform::Step DownloadXmlStep(std::string url, std::string saveFileName, DownloadXMLDelegate afterDownloadXML);
};

}  // namespace foundation
