#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "big_two/BGTComponent.h"
#include "big_two/CardRules.h"
#include "platform/PlatformFwd.h"
#include "platform/device/PictureBundle.h"

namespace big_two {

// Dresses the table from its two picture bundles in the data folder (the
// table's own pictures and card faces, and the pictures all tables share),
// and holds the login gate: the join request waits until this step has
// finished and succeeded. The bundles are offered to the window's sprite
// library for as long as the table runs, so pictures named later draw too.
class BGTInitiationScript : public BGTComponent {
 public:
  static constexpr const char* kObjectName = "BGTInitiationScript";
  // Below the data folder.
  static constexpr const char* kTableBundle = "AssetBundle/BGT/bgt_game_img";
  static constexpr const char* kSharedBundle = "AssetBundle/general/general_game_img";
  // Where neither file is there: the content package the lobby downloads for the game.
  static constexpr const char* kContentKey = "BGT";

  using Image = platform::ui::Image;
  using SpritePtr = platform::PictureBundle::SpritePtr;
  using Images = std::vector<Image*>;

  // The widgets dressed from the table's own bundle; those a part of the
  // table does not build stay null.
  struct TablePictures {
    Image* Bg = nullptr;
    Images BgGroup;
    Image* BtnGroup = nullptr;
    Image* BtnUngroup = nullptr;
    Image* GroupButtonModel = nullptr;
    Image* BgCardGroupPanel = nullptr;
    Image* BtnClear = nullptr;
    Image* BtnHint = nullptr;
    Image* BtnPlay = nullptr;
    Image* BtnChat = nullptr;
    Image* BtnPass = nullptr;
    Image* BgEmoticon = nullptr;
    Images P_PopChatRight, P_PopChatLeft, GiftTab, GiftSend;
    Image* ResultPanel = nullptr;
    Image* ResultLight = nullptr;
    Image* ResultWinnerCrown = nullptr;
    Image* ResultCrown2 = nullptr;
    Image* ResultCrown3 = nullptr;
    Image* ResultCrown4 = nullptr;
    Image* ResultButton = nullptr;
  };
  // The widgets dressed from the shared bundle.
  struct SharedPictures {
    Image* ImgChip = nullptr;
    Image* ImgTime = nullptr;
    Image* ImgDifficulty = nullptr;
    Image* BtnEmoticon = nullptr;
    Image* ChatBubble = nullptr;
    Images P_TurnTimeCircle, P_Sit, P_Invite, P_Avatar, P_Mask, P_Name, P_Balance, P_Text, P_Chip;
    Images ResultPlayerMask, ResultPlayerBorder, ResultPlayerChip, ResultPlayerChipIcon;
  };
  // A picture with a translation per language: first Indonesian, second English.
  struct Phrase {
    SpritePtr first, second;
  };

  BGTInitiationScript(TablePictures table, SharedPictures shared)
      : BGTComponent(kObjectName), table(std::move(table)), shared(std::move(shared)) {}

  bool MustLoadAsset = true;
  bool LoadImageFromBundle = true;
  bool LoadCardFromBundle = true;
  unsigned AssetVersion = 0;

  // The gate.
  bool LoadFinish = false;
  bool LoadSuccess = false;

  TablePictures table;
  SharedPictures shared;
  Phrase ResultTitle, WinnerLabel;
  SpritePtr CardBack;
  // Index i is the card id i + 1.
  std::array<SpritePtr, kCardCount> Cards{};
  // A parent whose children are face-down card pictures.
  platform::ui::Node* CardsCover = nullptr;

  // The whole step: false when a bundle does not open (logged with its
  // file); the gate then stays shut.
  bool LoadAssetBundle();
  void AssignImage();
  void AssignImageGeneral();
  void AssignCards();
  // A named picture of the table's own or the shared bundle; empty when it
  // is missing or unreadable (logged).
  SpritePtr DownloadSprite(const std::string& imageName);
  SpritePtr DownloadSpriteGeneral(const std::string& imageName);
  void AssignArrayImage(const Images& images, const std::string& imageName);
  void AssignArrayImageGeneral(const Images& images, const std::string& imageName);
  void DeleteReference() override;

 private:
  using Bundle = std::shared_ptr<const platform::PictureBundle>;
  Bundle Open(const char* relative);
  static SpritePtr Take(const Bundle& bundle, const char* relative, const std::string& imageName);
  static void Dress(Image* image, SpritePtr sprite);

  Bundle AssetsGUI, AssetsGeneral;
};

}  // namespace big_two
