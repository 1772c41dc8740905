#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/SocketIOEvent.h"
#include "platform/Component.h"
#include "platform/Step.h"
#include "platform/data/Json.h"

namespace platform {
struct Picture;
}
namespace platform::ui {
class Image;
struct Sprite;
}  // namespace platform::ui

namespace foundation {

// Turns an avatar id into a picture in an image: the catalogue replies
// (ZarnUserData::AvatarsDictionary, shared by every scene), the picture
// downloads and the images that wait for the catalogue. One per scene that
// shows avatars; AvatarLoad::Instance() is the one that woke last.
//
// Addresses: a catalogue picture is the cloud file store's address +
// "avatar/" + path; a social-network picture is the profile-picture service's
// address + id + "/picture?type=large". Path and id are encoded as URL path
// segments.
class AvatarLoad : public platform::Component, public platform::SharedInstance<AvatarLoad> {
 public:
  using SpritePtr = std::shared_ptr<const platform::ui::Sprite>;
  using LoadAvatarPathDelegate = std::function<void()>;
  using PassingSprite = std::function<void(SpritePtr returnSprite)>;

  // Settings naming the two services; a missing cloud address falls back on
  // the stored "server_url", a missing picture service on Facebook's graph.
  static constexpr const char* kCloudUrlSetting = "cloud_url";
  static constexpr const char* kSocialPictureUrlSetting = "social_picture_url";
  static constexpr const char* kDefaultSocialPictureUrl = "https://graph.facebook.com/";
  // Both with a trailing slash.
  static std::string CloudStoreUrl();
  static std::string SocialPictureUrl();
  static SpritePtr DefaultAvatarSprite();

  struct Waiting {
    int avatarId = 0;
    std::weak_ptr<const void> life;  // the image's node
  };

  // The content's default avatar, unless the scene sets another: an image
  // whose picture does not load shows it, never a blank shape.
  static constexpr const char* kDefaultAvatarSprite = "avatar_default";
  SpritePtr AvatarDefault = DefaultAvatarSprite();
  // Images that wait for the catalogue; a second request for the same image
  // replaces its entry.
  std::map<platform::ui::Image*, Waiting> AvatarMissing;
  // Asks the server for the catalogue; set by the owner of the scene's socket.
  LoadAvatarPathDelegate LoadAvatarPathFunction;

  // Merges a catalogue reply (an array of {"id", "path"}) and loads every
  // waiting image again; ids the reply lacks are entered with "0.jpg".
  void GotAvatars(const SocketIOEvent& socketIOEvent);
  // The default picture at once, then the player's picture once known.
  void LoadAvatar(bool isMe, int avatarId, platform::ui::Image* AvatarImage, std::string oauthId);

  // Timed steps, run with StartStep on the component that owns the widgets.
  platform::Step DownloadAvatar(int avatarId, platform::ui::Image* AvatarImage, std::string oauthId);
  platform::Step DownloadAvatar(int avatarId, PassingSprite PassingSpriteFunction, std::string oauthId);
  // For the avatar chooser: one catalogue picture into `avatar` and into
  // `avatars` under `id` (the default picture on failure). `avatars` must
  // outlive the step: run it on the component that owns the map.
  platform::Step DownloadListAvatarProfile(int id, std::string avatarName, platform::ui::Image* avatar,
                                           std::map<int, SpritePtr>* avatars, SpritePtr defaultAvatar);

  void DeleteReference();

  // One catalogue entry {"id", "path"}: the id cut toward zero (an integer
  // exactly), a null or missing path as "". nullopt when it is neither.
  static std::optional<std::pair<int, std::string>> ReadCatalogueEntry(const platform::Json& entry);
  // A sprite of the whole picture.
  static SpritePtr MakeSprite(const platform::Picture& picture, std::string name);
  // The address of a catalogue path, or of the social-network picture when the
  // path is "facebook.jpg" and oauthId is not "".
  static std::string PictureAddress(const std::string& path, const std::string& oauthId);

 private:
  platform::Step DownloadIntoImage(int avatarId, platform::ui::Image* image, std::weak_ptr<const void> life,
                                   std::string oauthId);
  platform::Step DownloadListStep(int id, std::string avatarName, platform::ui::Image* avatar,
                                  std::weak_ptr<const void> life, std::map<int, SpritePtr>* avatars,
                                  SpritePtr defaultAvatar);
};

}  // namespace foundation
