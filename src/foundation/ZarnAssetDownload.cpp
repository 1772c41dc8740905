/*
 * Measures and downloads content packages and saves fetched XML files, reporting through
 * callbacks. The public methods mostly wrap the caller's widgets in Ref and start a coroutine step
 * that waits frame by frame; the code form relies on the download's completion callback instead.
 * Size checks share total and isSizeCheckError, and the list download shares progress and
 * isDownloadingError, so overlapping runs of the same kind would mix their results. A successful
 * package download stores an installed flag in the preferences, under the name InstalledFlagName
 * builds.
 */
#include "foundation/ZarnAssetDownload.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <utility>

#include "foundation/ZarnHelperFunction.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/data/WholeFile.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/ContentPackages.h"
#include "platform/net/Http.h"
#include "platform/net/HttpWait.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace foundation {

using platform::ContentOperation;
using platform::Log;
using platform::Services;

namespace {

// Save names come from code; anything that could leave the XML folder is refused.
bool IsPlainFileName(const std::string& name) {
  // The two dot names are refused here because the loop below accepts dots.
  if (name.empty() || name == "." || name == "..") return false;
  // The unsigned type matters: isalnum is undefined for negative char values. "server_list-2"
  // passes, "a/b" does not.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

void SetText(platform::ui::Text* t, std::string value) {
  if (t) t->text = std::move(value);
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3".
std::string Whole(double v) { return std::to_string(std::llround(v)); }

}  // namespace

template <class T>
ZarnAssetDownload::Ref<T>::Ref(T* p) : ptr(p) {
  // The token comes from the widget's own node, so get() turns null when that node goes. A null
  // widget leaves life empty, which also counts as expired.
  if (p) life = p->GetNode().LifeToken();
}

// "TPK" gives "tpk_asset". Lowering the case lets differently cased spellings of a key share one
// flag.
std::string ZarnAssetDownload::InstalledFlagName(std::string_view assetReference) {
  return platform::AsciiLower(assetReference) + "_asset";
}

void ZarnAssetDownload::Awake() { GetNode().SetTag(kTag); }

void ZarnAssetDownload::Start() { GetRuntime().DontDestroyOnLoad(GetNode()); }

// ---- sizes ----

platform::Step ZarnAssetDownload::GetSize(std::string assetReference, bool isWelcomeScene) {
  auto query = Services::GetContentPackages().GetDownloadSize(assetReference);
  // The predicate takes a plain pointer (the local keeps the object alive):
  // g++ 12 destroys a capturing lambda inside a co_await expression twice.
  co_await platform::WaitUntil([q = query.get()] { return q->IsDone(); });
  // A failed query answers 0, which would read as nothing to fetch.
  if (query->Failed()) {
    Log::Error("Download Size", assetReference + ": " + query->Error());
    isSizeCheckError = true;
    co_return;
  }
  const auto size = static_cast<float>(query->Size());
  if (isWelcomeScene && size > 0) listForUpdate.push_back(assetReference);
  total += size;
}

void ZarnAssetDownload::CheckUpdate(std::vector<std::string> assetReference, SizeUpdateDelegate sizeUpdate) {
  StartStep(CheckUpdateStep(std::move(assetReference), std::move(sizeUpdate)));
}

platform::Step ZarnAssetDownload::CheckUpdateStep(std::vector<std::string> keys, SizeUpdateDelegate sizeUpdate) {
  // GetSize only adds to these members, so they are cleared first. Sizes of 0, 300 and 200 bytes
  // end with a total of 500 and the second and third keys listed.
  total = 0;
  listForUpdate.clear();
  isSizeCheckError = false;
  for (const auto& key : keys) {
    co_await GetSize(key, true);
    if (isSizeCheckError) break;
  }
  // This also runs after a failed query, with the partial result, so the receiver has to look at
  // isSizeCheckError before using it.
  if (sizeUpdate) sizeUpdate(total, listForUpdate);
}

// ---- list download (welcome scene) ----

void ZarnAssetDownload::DownloadAddressableAsset(std::vector<std::string> assetReference,
                                                 platform::ui::Text* txtProgressUpdate,
                                                 platform::ui::Text* txtCountUpdate,
                                                 platform::ui::Image* progressMeter,
                                                 AfterDownloadAddressableAsset afterDownload,
                                                 platform::ui::Text* streamSize, platform::ui::Text* fileSize) {
  // This download's outcome only: an earlier failure must not stop it.
  isDownloadingError = false;
  progress = 0;
  countData = static_cast<float>(assetReference.size());
  SetText(txtCountUpdate, Whole(countData));
  // The raw pointers become Refs before the step starts, since the step can span many frames in
  // which the widgets may be destroyed.
  StartStep(DownloadListStep(std::move(assetReference), TextRef(txtProgressUpdate), ImageRef(progressMeter),
                             std::move(afterDownload), TextRef(streamSize), TextRef(fileSize)));
}

platform::Step ZarnAssetDownload::DownloadListStep(std::vector<std::string> keys, TextRef txtProgressUpdate,
                                                   ImageRef progressMeter, AfterDownloadAddressableAsset afterDownload,
                                                   TextRef streamSize, TextRef fileSize) {
  for (const auto& key : keys) {
    // Looks at the outcome of the previous key before counting the next one. If the second of
    // three keys fails, progress stays at 2 and the third is never requested. A failure of the
    // last key is reported by the call after the loop.
    if (isDownloadingError) {
      if (afterDownload) afterDownload(true);
      co_return;
    }
    progress += 1;
    SetText(txtProgressUpdate.get(), Whole(progress));
    co_await DownloadPackageStep(key, progressMeter, streamSize, fileSize);
  }
  if (afterDownload) afterDownload(isDownloadingError);
}

platform::Step ZarnAssetDownload::DownloadPackageStep(std::string key, ImageRef progressMeter, TextRef streamSize,
                                                      TextRef fileSize) {
  auto& content = Services::GetContentPackages();
  auto query = content.GetDownloadSize(key);
  co_await platform::WaitUntil([q = query.get()] { return q->IsDone(); });
  // Whole kilobytes, rounded down: 1536 bytes show as 1 KB and anything under 1024 as 0 KB.
  const int64_t kilobytes = query->Size() / 1024;
  SetText(fileSize.get(), std::to_string(kilobytes) + " KB");

  auto download = content.DownloadDependencies(key);
  // Polled once a frame so the meter and text can follow the download. At a fraction of 0.25 of
  // 2000 KB the text shows "500".
  while (!download->IsDone()) {
    const float fraction = download->PercentComplete();
    if (auto* meter = progressMeter.get()) meter->SetFill(fraction);
    SetText(streamSize.get(), Whole(static_cast<double>(fraction) * static_cast<double>(kilobytes)));
    co_await platform::NextFrame();
  }
  if (download->Failed()) {
    isDownloadingError = true;
    Log::Error("Download Asset", key + " failed: " + download->Error());
    co_return;
  }
  isDownloadingError = false;
  Services::Prefs().SetInt(InstalledFlagName(key), 1);
  // The loop ends without drawing the finished state, so the full amount and the full meter are
  // set here.
  SetText(streamSize.get(), std::to_string(kilobytes));
  if (auto* meter = progressMeter.get()) meter->SetFill(1);
}

// ---- lobby ----

void ZarnAssetDownload::CheckSizeDownload(std::string assetReference, platform::ui::Button* btnGame,
                                          platform::ui::Image* progressMeter, SizeDownloadDelegate sizeDownload) {
  StartStep(
      CheckSizeDownloadStep(std::move(assetReference), ButtonRef(btnGame), ImageRef(progressMeter), std::move(sizeDownload)));
}

platform::Step ZarnAssetDownload::CheckSizeDownloadStep(std::string key, ButtonRef btnGame, ImageRef progressMeter,
                                                        SizeDownloadDelegate sizeDownload) {
  total = 0;
  // A second check leaves without calling its callback, so a caller must not count on an answer.
  if (CheckSizeDownloadInLobbyIsRunning) co_return;
  CheckSizeDownloadInLobbyIsRunning = true;
  isSizeCheckError = false;
  co_await GetSize(key, false);
  // Cleared before the callback, so that the callback can itself start another size check.
  CheckSizeDownloadInLobbyIsRunning = false;
  // After a failed query the callback still runs, with nothing added to the total;
  // isSizeCheckError tells this apart from a package that needs no download.
  if (sizeDownload) sizeDownload(total, btnGame.get(), progressMeter.get(), key);
}

void ZarnAssetDownload::DownloadAddressableAsset(std::string assetReference, platform::ui::Button* btnGame,
                                                 platform::ui::Image* progressMeter,
                                                 AfterDownloadAddressableAssetLobby afterDownload) {
  StartStep(DownloadLobbyStep(std::move(assetReference), ButtonRef(btnGame), ImageRef(progressMeter),
                              std::move(afterDownload)));
}

platform::Step ZarnAssetDownload::DownloadLobbyStep(std::string key, ButtonRef btnGame, ImageRef progressMeter,
                                                    AfterDownloadAddressableAssetLobby afterDownload) {
  auto download = Services::GetContentPackages().DownloadDependencies(key);
  // The flag follows the download's real outcome, also when the player has
  // left the lobby and nothing follows the progress any more.
  download->OnCompleted([key](const ContentOperation& op) {
    if (op.Failed()) {
      Log::Error("Download Asset", key + " failed: " + op.Error());
      return;
    }
    Services::Prefs().SetInt(InstalledFlagName(key), 1);
  });

  // The meter shows progress made since this point, not since the package's beginning. With a
  // start of 0.4, reaching 0.7 fills it to 0.3 / 0.6, or half. A start of 1 would divide by zero,
  // so the meter is simply set full.
  const float start = download->PercentComplete();
  while (!download->IsDone() && ZarnHelperFunction::isUserInLobby) {
    if (auto* meter = progressMeter.get())
      meter->SetFill(start < 1 ? (download->PercentComplete() - start) / (1 - start) : 1);
    co_await platform::NextFrame();
  }
  // Outside the lobby neither the widgets nor the callback are touched; the completion handler
  // above still stores the flag.
  if (!ZarnHelperFunction::isUserInLobby) co_return;

  const bool ok = !download->Failed();
  platform::ui::Image* meter = progressMeter.get();
  if (meter) {
    if (ok) meter->SetFill(1);
    // Expects the meter inside a holder, and the holder inside the node that carries the button.
    // Each level is checked, so a different layout skips the missing part. If the meter is already
    // gone, this block is skipped and the callback gets null for it.
    platform::ui::Node* holder = meter->GetNode().Parent();
    if (holder) {
      if (platform::ui::Node* owner = holder->Parent())
        if (auto* button = owner->Get<platform::ui::Button>()) button->interactable = true;
      holder->SetActive(false);
    }
  }
  // Called whatever the outcome; the installed flag tells which it was.
  if (afterDownload) afterDownload(key, btnGame.get(), meter);
}

void ZarnAssetDownload::DownloadAddressableAsset(std::string gamecode, DownloadAddressableAssetCallback callback) {
  auto download = Services::GetContentPackages().DownloadDependencies(gamecode);
  // The handler holds its own copies and a weak life token instead of this. If the component is
  // gone when the download ends, the flag or the error is still recorded, but the callback is not
  // called.
  download->OnCompleted([gamecode, alive = LifeToken(), callback = std::move(callback)](const ContentOperation& op) {
    if (op.Failed())
      Log::Error("Download Asset", gamecode + " failed: " + op.Error());
    else
      Services::Prefs().SetInt(InstalledFlagName(gamecode), 1);
    if (callback && !alive.expired()) callback(gamecode);
  });
}

// ---- files ----

void ZarnAssetDownload::DownloadXmlFile(std::string url, std::string saveFileName,
                                        DownloadXMLDelegate afterDownloadXML) {
  StartStep(DownloadXmlStep(std::move(url), std::move(saveFileName), std::move(afterDownloadXML)));
}

platform::Step ZarnAssetDownload::DownloadXmlStep(std::string url, std::string saveFileName,
                                                  DownloadXMLDelegate afterDownloadXML) {
  // Capturing by reference works across the waits because the parameters are taken by value and
  // live in the coroutine frame. Every exit below goes through this helper once.
  auto answer = [&](std::optional<std::string> path, bool ok) {
    if (afterDownloadXML) afterDownloadXML(std::move(path), ok);
  };
  // Checked before the request, so a refused name costs no network traffic.
  if (!IsPlainFileName(saveFileName)) {
    Log::Error("DownloadXmlFile", "refused save name \"" + saveFileName + "\" for " + url);
    answer(std::nullopt, false);
    co_return;
  }
  // No limit on the transfer here (only the connect time-out): the callers
  // retry, and the loading watchdog covers a server that stalls.
  platform::HttpResponse r;
  co_await platform::AwaitGet(Services::GetHttp(), url, &r, 0);

  if (!r.ok) {
    // Prefers the transport's error text; without one it reports the status, such as "HTTP 404".
    Log::Error("DownloadXmlFile", (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error) + " " + url);
    answer(std::nullopt, false);
    co_return;
  }
  // The extension is added here, so callers pass the name without it: "lang_en" is saved as
  // "lang_en.xml".
  const std::string path = Services::GetDevice().PersistentDataPath() + "/XML/" + saveFileName + ".xml";
  if (!SaveAsset(r.body, path)) {
    answer(std::nullopt, false);
    co_return;
  }
  answer(path, true);
}

// Runs synchronously and answers by return value, unlike the downloads.
bool ZarnAssetDownload::SaveAsset(std::string_view data, const std::string& path) {
  std::string error;
  if (platform::WriteWholeFile(path, data, error)) return true;
  // Only this copy for the log gets backslashes; the path used for writing keeps its slashes.
  std::string shown = path;
  for (char& c : shown)
    if (c == '/') c = '\\';
  Log::Error("Failed To Save Data to: " + shown);
  Log::Error("Error: " + error);
  return false;
}

}  // namespace foundation
