#pragma once
// The foundation's shared components that other headers name only by
// pointer or reference: the loading screens, the popups, the avatar and
// asset loaders. A header that uses one whole includes its own header.

namespace foundation {
class AvatarLoad;
class InstantiateMainAsset;
class Joining;
class LoadingManager;
class LoadingManagerLobby;
class PopupConfirmation;
class PopupConflict;
class PopupNotification;
class PopupRedirect;
class ReportUser;
class ZarnAssetDownload;
}  // namespace foundation
