/*
 * Puts the pictures on the table's widgets and opens the gate that the join request waits for.
 * LoadAssetBundle opens the table bundle, hands out its pictures and lets it go, then does the
 * same with the shared bundle. The two Download methods read whichever bundle member is open at
 * that moment, so the Assign methods give pictures only between an Open and the matching reset.
 * DeleteReference takes back the sprite sources and clears the widget pointers.
 */
#include "big_two/BGTInitiationScript.h"

#include <exception>

#include "big_two/BGTPing.h"
#include "big_two/BGTSystemSettings.h"
#include "foundation/ContentPictures.h"
#include "platform/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/SpriteLibrary.h"

namespace big_two {

using platform::Log;

namespace {

constexpr const char* kSkinTitle = "BGTInitiationScript";

// Open adds a sprite source under this key and DeleteReference removes it by the same key, so both
// must build it here.
std::string SourceKey(const char* relative) { return std::string("big_two ") + relative; }

}  // namespace

// Tries the file below the data folder first and falls back to the installed content. The error
// from the file is logged only when both fail, and null is then returned. The fallback returns
// early, so it adds no sprite source here.
BGTInitiationScript::Bundle BGTInitiationScript::Open(const char* relative) {
  const std::string path = platform::Services::GetDevice().PersistentDataPath() + "/" + relative;
  std::string error;
  Bundle bundle = platform::PictureBundle::Open(path, error);
  if (!bundle) {
    // Nothing in the client writes these files; the lobby installs the game's content
    // package, which holds the table's and the shared pictures both.
    if (auto content = foundation::ContentPictures::UseContent(kContentKey)) {
      Log::Info(kSkinTitle, "no picture bundle at " + path + ", using the installed Big Two content");
      return content;
    }
    Log::Error(kSkinTitle, "cannot open the picture bundle " + path + ": " + error);
    return nullptr;
  }
  // The window draws pictures named later from the same bundle.
  platform::ui::SpriteLibrary::AddSource(SourceKey(relative), [bundle](const std::string& name) -> SpritePtr {
    // The lambda holds its own share of the bundle, which keeps it alive after LoadAssetBundle
    // resets its member. A name the bundle lacks gives null without a log line, and so does a
    // picture that fails to load.
    if (!bundle->Contains(name)) return nullptr;
    std::string ignored;
    return bundle->LoadSprite(name, ignored);
  });
  return bundle;
}

// LoadFinish is cleared first and set again only at the end, so either early return leaves the
// gate shut. With MustLoadAsset off no bundle is opened and the step counts as a success.
bool BGTInitiationScript::LoadAssetBundle() {
  LoadFinish = false;
  if (ScriptSystem) ScriptSystem->ShowProcess("Loading Asset ...");
  if (MustLoadAsset) {
    AssetsGUI = Open(kTableBundle);
    if (!AssetsGUI) return false;
    // Must run before the reset below, because DownloadSprite reads AssetsGUI and returns null
    // once it is empty.
    AssignImage();
    AssetsGUI.reset();
    AssetsGeneral = Open(kSharedBundle);
    if (!AssetsGeneral) return false;
    AssignImageGeneral();
    AssetsGeneral.reset();
  } else {
    LoadSuccess = true;
  }
  LoadFinish = true;
  if (ScriptSystem) ScriptSystem->ShowProcess("Loading Asset Complete");
  return true;
}

BGTInitiationScript::SpritePtr BGTInitiationScript::Take(const Bundle& bundle, const char* relative,
                                                         const std::string& imageName) {
  // With no bundle open the result is null and nothing is logged; only a picture missing from an
  // open bundle is reported.
  if (!bundle) return nullptr;
  std::string error;
  SpritePtr sprite = bundle->LaterSprite(imageName, error);
  // An empty error text means the name was not found, so a message is made from the bundle path
  // and the name; otherwise the bundle's own text is logged.
  if (!sprite)
    Log::Error(kSkinTitle, error.empty() ? std::string(relative) + " has no picture \"" + imageName + "\"" : error);
  return sprite;
}

BGTInitiationScript::SpritePtr BGTInitiationScript::DownloadSprite(const std::string& imageName) {
  return Take(AssetsGUI, kTableBundle, imageName);
}

BGTInitiationScript::SpritePtr BGTInitiationScript::DownloadSpriteGeneral(const std::string& imageName) {
  return Take(AssetsGeneral, kSharedBundle, imageName);
}

// A null sprite is assigned too, so a picture that could not be found replaces the one the widget
// had.
void BGTInitiationScript::Dress(Image* image, SpritePtr sprite) {
  if (image) image->sprite = std::move(sprite);
}

void BGTInitiationScript::AssignArrayImage(const Images& images, const std::string& imageName) {
  for (Image* image : images)
    if (image) image->sprite = DownloadSprite(imageName);
}

void BGTInitiationScript::AssignArrayImageGeneral(const Images& images, const std::string& imageName) {
  for (Image* image : images)
    if (image) image->sprite = DownloadSpriteGeneral(imageName);
}

void BGTInitiationScript::AssignImage() {
  if (LoadImageFromBundle) {
    const TablePictures& t = table;
    // The widget is tested before the download, so one the table did not build costs no lookup and
    // logs no missing picture.
    const auto dress = [this](Image* image, const char* name) {
      if (image) Dress(image, DownloadSprite(name));
    };
    dress(t.Bg, "bg");
    AssignArrayImage(t.BgGroup, "btn_group");
    dress(t.BtnGroup, "icon_group");
    dress(t.BtnUngroup, "icon_ungroup");
    dress(t.GroupButtonModel, "btn_type2_gray");
    dress(t.BgCardGroupPanel, "bg_border_type1");
    dress(t.BtnClear, "btn_menu");
    dress(t.BtnHint, "btn_menu");
    dress(t.BtnPlay, "btn_menu");
    dress(t.BtnChat, "btn_chat");
    dress(t.BtnPass, "btn_pass");
    dress(t.BgEmoticon, "bg_oval");
    AssignArrayImage(t.P_PopChatRight, "chat_popup_right");
    AssignArrayImage(t.P_PopChatLeft, "chat_popup_left");
    AssignArrayImage(t.GiftTab, "tab_chat");
    AssignArrayImage(t.GiftSend, "btn_send");
    dress(t.ResultPanel, "bg_score");
    dress(t.ResultLight, "bg_light");
    dress(t.ResultWinnerCrown, "ico_crown");
    dress(t.ResultCrown2, "rank_2");
    dress(t.ResultCrown3, "rank_3");
    dress(t.ResultCrown4, "rank_4");
    dress(t.ResultButton, "btn_score");
    ResultTitle = {DownloadSprite("score_result_id"), DownloadSprite("score_result_en")};
    WinnerLabel = {DownloadSprite("score_winner_id"), DownloadSprite("score_winner_en")};
  }
  // Cards have their own switch and can be loaded even when the widget pictures are turned off.
  if (LoadCardFromBundle) AssignCards();
  // Single missing pictures are logged but do not hold the gate; success here means that the pass
  // over the table bundle was completed.
  LoadSuccess = true;
}

void BGTInitiationScript::AssignImageGeneral() {
  if (LoadImageFromBundle) {
    // The ping display takes its three signal pictures as one set, in the order Connection2,
    // Connection1, Connection0.
    if (BGTPing* ping = Peers().ScriptPing)
      ping->SetSignalPictures(
          {DownloadSpriteGeneral("Connection2"), DownloadSpriteGeneral("Connection1"),
           DownloadSpriteGeneral("Connection0")});
    const SharedPictures& s = shared;
    const auto dress = [this](Image* image, const char* name) {
      if (image) Dress(image, DownloadSpriteGeneral(name));
    };
    dress(s.ImgChip, "IconStake");
    dress(s.ImgTime, "IconSpeed");
    dress(s.ImgDifficulty, "IconTableName");
    dress(s.BtnEmoticon, "IconEmoticon");
    AssignArrayImageGeneral(s.P_TurnTimeCircle, "TurnTimer");
    AssignArrayImageGeneral(s.P_Sit, "IconSeat");
    AssignArrayImageGeneral(s.P_Invite, "IconInvite");
    AssignArrayImageGeneral(s.P_Avatar, "AvatarFrame");
    AssignArrayImageGeneral(s.P_Mask, "ProfilePictureMask");
    AssignArrayImageGeneral(s.P_Name, "BgUsername");
    AssignArrayImageGeneral(s.P_Balance, "BgPlayerChip");
    AssignArrayImageGeneral(s.P_Text, "BgWaitingNewRound");
    AssignArrayImageGeneral(s.P_Chip, "IconChip");
    dress(s.ChatBubble, "NotifChat");
    AssignArrayImageGeneral(s.ResultPlayerMask, "ProfilePictureMask");
    AssignArrayImageGeneral(s.ResultPlayerBorder, "AvatarFrame");
    AssignArrayImageGeneral(s.ResultPlayerChip, "BgPlayerChip");
    AssignArrayImageGeneral(s.ResultPlayerChipIcon, "IconChip");
  }
  LoadSuccess = true;
}

void BGTInitiationScript::AssignCards() {
  // An exception is logged and ends the card loading where it stands, leaving the remaining faces
  // as they were. AssignImage still goes on to set LoadSuccess.
  try {
    CardBack = DownloadSprite("facedown");
    for (int i = 0; i < kCardCount; ++i) Cards[static_cast<size_t>(i)] = DownloadSprite(CardFaceName(i));
    // Children without an Image are passed over, and with no cover parent set the step is skipped.
    if (CardsCover)
      for (const auto& child : CardsCover->Children())
        if (Image* image = child->Get<Image>()) image->sprite = DownloadSprite("facedown");
  } catch (const std::exception& error) {
    Log::Error(kSkinTitle, std::string("AssignCards: ") + error.what());
  }
}

// Removing the sources drops the bundle shares held by their lambdas. The widget structs are
// replaced by empty ones, so a later Assign call would find only null pointers and empty lists.
void BGTInitiationScript::DeleteReference() {
  BGTComponent::DeleteReference();
  AssetsGUI.reset();
  AssetsGeneral.reset();
  platform::ui::SpriteLibrary::RemoveSource(SourceKey(kTableBundle));
  platform::ui::SpriteLibrary::RemoveSource(SourceKey(kSharedBundle));
  table = TablePictures{};
  shared = SharedPictures{};
  ResultTitle = WinnerLabel = Phrase{};
  CardBack.reset();
  Cards.fill(nullptr);
  CardsCover = nullptr;
}

}  // namespace big_two
