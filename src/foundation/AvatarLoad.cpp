/*
 * Resolves an avatar id to a picture path through the shared catalogue, downloads that picture and
 * puts it into an image, a callback or a map. LoadAvatar shows the default sprite first; a known
 * id goes straight to a download step, while an unknown one is parked in AvatarMissing and the
 * catalogue is requested. GotAvatars merges the reply and sends the parked images through
 * LoadAvatar again. Since downloads span frames, the steps that write to an image hold a weak
 * token of its node and test it before touching the pointer.
 */
#include "foundation/AvatarLoad.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "foundation/ZarnUserData.h"
#include "platform/net/HttpPicture.h"
#include "platform/Log.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/Http.h"
#include "platform/net/HttpWait.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace foundation {

using platform::Log;
using platform::Services;

namespace {

// An empty address stays empty instead of turning into a lone slash.
std::string WithSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

// The empty path comes from a null or missing "path" entry, "0.jpg" also from GotAvatars for ids
// that a reply leaves out.
bool IsNoPicture(const std::string& path) { return path.empty() || path == "0.jpg"; }

// Called once a download has been judged failed. The transport's own error text wins; without one,
// a 404 that carries no picture reads "HTTP 404 (no picture)".
std::string Failure(const platform::HttpResponse& r) {
  if (!r.error.empty()) return r.error;
  if (!r.picture) return "HTTP " + std::to_string(r.status) + " (no picture)";
  return "HTTP " + std::to_string(r.status);
}

}  // namespace

std::string AvatarLoad::CloudStoreUrl() {
  auto& prefs = Services::Prefs();
  std::string url = prefs.GetString(kCloudUrlSetting);
  if (url.empty()) url = prefs.GetString("server_url");
  return WithSlash(std::move(url));
}

AvatarLoad::SpritePtr AvatarLoad::DefaultAvatarSprite() {
  auto sprite = std::make_shared<platform::ui::Sprite>();
  sprite->name = kDefaultAvatarSprite;
  return sprite;
}

std::string AvatarLoad::SocialPictureUrl() {
  std::string url = Services::Prefs().GetString(kSocialPictureUrlSetting);
  return WithSlash(url.empty() ? std::string(kDefaultSocialPictureUrl) : std::move(url));
}

// Both conditions are needed for the social address: "facebook.jpg" with an empty oauthId becomes
// "avatar/facebook.jpg" on the cloud store.
std::string AvatarLoad::PictureAddress(const std::string& path, const std::string& oauthId) {
  if (path == "facebook.jpg" && !oauthId.empty())
    return SocialPictureUrl() + platform::Http::EscapeSegment(oauthId) + "/picture?type=large";
  return CloudStoreUrl() + "avatar/" + platform::Http::EscapeSegment(path);
}

// Integer and float ids take separate branches, so an integer is never rounded through a double.
// An id outside int, such as 3000000000, rejects the entry instead of wrapping.
std::optional<std::pair<int, std::string>> AvatarLoad::ReadCatalogueEntry(const platform::Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto idIt = entry.find("id");
  if (idIt == entry.end()) return std::nullopt;
  std::optional<int> id;
  if (idIt->is_number_integer()) {
    auto exact = platform::json::AsInt(*idIt);
    if (exact && *exact >= std::numeric_limits<int>::min() && *exact <= std::numeric_limits<int>::max())
      id = static_cast<int>(*exact);
  } else if (idIt->is_number_float()) {
    // Cutting comes before the range test: 7.9 gives 7, and 2147483647.5 still fits as 2147483647.
    // The finite test must precede the cast, which is undefined for values an int cannot hold.
    const double d = std::trunc(idIt->get<double>());
    if (std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
      id = static_cast<int>(d);
  }
  if (!id) return std::nullopt;
  auto pathIt = entry.find("path");
  if (pathIt == entry.end() || pathIt->is_null()) return std::make_pair(*id, std::string());
  if (!pathIt->is_string()) return std::nullopt;
  return std::make_pair(*id, pathIt->get<std::string>());
}

AvatarLoad::SpritePtr AvatarLoad::MakeSprite(const platform::Picture& picture, std::string name) {
  return platform::HttpPicture::ToSprite(picture, std::move(name));
}

// Entries are merged one by one, so a bad one costs only itself and the last of two equal ids
// wins. A reply that is not an array returns early and leaves the waiting images queued.
void AvatarLoad::GotAvatars(const SocketIOEvent& socketIOEvent) {
  const platform::Json& data = socketIOEvent.data;
  if (!data.is_array()) {
    Log::Error("GotAvatars", socketIOEvent.name + ": not an avatar list " + Log::Dump(data));
    return;
  }
  auto& catalogue = ZarnUserData::AvatarsDictionary;
  for (const auto& entry : data) {
    auto parsed = ReadCatalogueEntry(entry);
    if (!parsed) {
      Log::Error("GotAvatars", socketIOEvent.name + ": bad entry dropped " + Log::Dump(entry));
      continue;
    }
    catalogue[parsed->first] = parsed->second;
  }
  // Every wait ends with this reply: an id it does not name has no picture.
  auto waiting = std::move(AvatarMissing);
  // The queue is emptied before any image is loaded again, so LoadAvatar never alters the map
  // being walked.
  AvatarMissing = {};
  // This pass must finish before the next one. With id 7 waiting and a reply naming only id 3, 7
  // is entered as "0.jpg"; LoadAvatar then finds it and stops at the default sprite instead of
  // queueing and asking again.
  for (const auto& [image, w] : waiting)
    if (!catalogue.contains(w.avatarId)) catalogue[w.avatarId] = "0.jpg";
  // The key is a raw pointer, so the token decides whether the image may still be used.
  for (const auto& [image, w] : waiting)
    if (!w.life.expired()) LoadAvatar(false, w.avatarId, image, "");
}

void AvatarLoad::LoadAvatar(bool /*isMe*/, int avatarId, platform::ui::Image* AvatarImage, std::string oauthId) {
  if (Destroyed()) return;
  try {
    if (!AvatarImage) {
      Log::Info("Avatar Image ", "null");
      return;
    }
    // Set before the lookup, so the default stays visible through a wait, a "0.jpg" path or a
    // failed download.
    AvatarImage->sprite = AvatarDefault;
    if (ZarnUserData::AvatarsDictionary.contains(avatarId)) {
      StartStep(DownloadAvatar(avatarId, AvatarImage, std::move(oauthId)));
      return;
    }
    // Queued before the request goes out, so that a reply handled inside the call would already
    // find this image.
    AvatarMissing[AvatarImage] = Waiting{avatarId, AvatarImage->GetNode().LifeToken()};
    if (LoadAvatarPathFunction) LoadAvatarPathFunction();
  } catch (const std::exception& e) {
    Log::Error("ERROR", e.what());
  }
}

// A plain function, not a coroutine: the token is taken during the call, while the caller's
// pointer is still good, and not when the step's body gets to run.
platform::Step AvatarLoad::DownloadAvatar(int avatarId, platform::ui::Image* AvatarImage, std::string oauthId) {
  std::weak_ptr<const void> life;
  if (AvatarImage) life = AvatarImage->GetNode().LifeToken();
  return DownloadIntoImage(avatarId, AvatarImage, std::move(life), std::move(oauthId));
}

platform::Step AvatarLoad::DownloadIntoImage(int avatarId, platform::ui::Image* image, std::weak_ptr<const void> life,
                                             std::string oauthId) {
  auto it = ZarnUserData::AvatarsDictionary.find(avatarId);
  if (it == ZarnUserData::AvatarsDictionary.end()) co_return;
  // Copied because the catalogue can be changed or cleared during the download, which would leave
  // the iterator dangling.
  const std::string path = it->second;
  if (IsNoPicture(path)) co_return;
  const std::string address = PictureAddress(path, oauthId);
  Log::Info("Download Avatar : ", address);
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), address, &r);
  if (!r.ok || !r.picture) {
    Log::Error("Download Avatar", Failure(r) + " " + address);
    co_return;
  }
  // The image may have been destroyed during the wait. The sprite is written only if its node
  // still lives.
  if (!image || life.expired()) co_return;
  image->sprite = MakeSprite(*r.picture, path);
}

// This overload hands the sprite to a callback and touches no widget, so it carries no life token.
// A failed download passes nullptr, leaving the fallback to the receiver.
platform::Step AvatarLoad::DownloadAvatar(int avatarId, PassingSprite PassingSpriteFunction, std::string oauthId) {
  auto it = ZarnUserData::AvatarsDictionary.find(avatarId);
  if (it == ZarnUserData::AvatarsDictionary.end()) co_return;
  const std::string path = it->second;
  if (path.empty()) {
    co_await platform::NextFrame();
    co_return;
  }
  const std::string address = PictureAddress(path, oauthId);
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), address, &r);
  if (!r.ok || !r.picture) {
    Log::Error("Download Avatar", Failure(r) + " " + address);
    if (PassingSpriteFunction) PassingSpriteFunction(nullptr);
    co_return;
  }
  if (PassingSpriteFunction) PassingSpriteFunction(MakeSprite(*r.picture, path));
}

// Takes the image's token at call time, as the image overload of DownloadAvatar does, then passes
// everything on to DownloadListStep.
platform::Step AvatarLoad::DownloadListAvatarProfile(int id, std::string avatarName, platform::ui::Image* avatar,
                                                     std::map<int, SpritePtr>* avatars, SpritePtr defaultAvatar) {
  std::weak_ptr<const void> life;
  if (avatar) life = avatar->GetNode().LifeToken();
  return DownloadListStep(id, std::move(avatarName), avatar, std::move(life), avatars, std::move(defaultAvatar));
}

platform::Step AvatarLoad::DownloadListStep(int id, std::string avatarName, platform::ui::Image* avatar,
                                            std::weak_ptr<const void> life, std::map<int, SpritePtr>* avatars,
                                            SpritePtr defaultAvatar) {
  co_await platform::WaitSeconds(0.5);
  // The path arrives as avatarName, so the catalogue is not consulted. Provider 2 with
  // "facebook.jpg" and providerId "123" gives the social address followed by
  // "123/picture?type=large"; other combinations use the cloud store.
  const std::string address =
      ZarnUserData::provider == 2 && avatarName == "facebook.jpg"
          ? SocialPictureUrl() + platform::Http::EscapeSegment(ZarnUserData::providerId) + "/picture?type=large"
          : CloudStoreUrl() + "avatar/" + platform::Http::EscapeSegment(avatarName);
  Log::Info("URI : ", address);
  platform::HttpResponse r;
  co_await platform::AwaitPicture(Services::GetHttp(), address, &r);
  // Starting from the default means a failed download still fills both targets.
  SpritePtr sprite = defaultAvatar;
  if (!r.ok || !r.picture) {
    Log::Error("Download Avatar", Failure(r) + (r.status != 0 ? " (HTTP error) " : " (network error) ") + address);
  } else {
    sprite = MakeSprite(*r.picture, avatarName);
  }
  // The map is written even when the image is gone; the token guards only the image.
  if (avatars) (*avatars)[id] = sprite;
  if (avatar && !life.expired()) avatar->sprite = sprite;
}

// Releases the default sprite and whatever the function captured. A later LoadAvatar then sets an
// empty sprite, and an unknown id is queued without a request.
void AvatarLoad::DeleteReference() {
  AvatarDefault.reset();
  LoadAvatarPathFunction = nullptr;
}

}  // namespace foundation
