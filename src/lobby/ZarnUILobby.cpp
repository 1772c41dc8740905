/*
 * Runs the main lobby screen: it builds the node tree, fills it with the user's games and hands
 * control to the panels opened from it. Awake builds the layout and Start wires and fills it, so
 * Start relies on the pointers Awake stored. A card press leads to a sub-lobby if the game is
 * installed, otherwise through a download question, a size check and the download. Two pieces of
 * state tie the parts together: the static list of open scenes, where a size of 1 means just the
 * lobby is open, and the static buttonClicked lock on the main buttons. Update refreshes that
 * lock, the carousel arrows and the back key.
 */
#include "lobby/ZarnUILobby.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

#include "foundation/GlobalVariable.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/LoadingManager.h"
#include "foundation/LoadingManagerLobby.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnAssetDownload.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/BalanceLobbyController.h"
#include "lobby/ClearLobbyReference.h"
#include "lobby/GlobalLobby.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyPanel.h"
#include "lobby/LobbyScene.h"
#include "lobby/PurchaseResultPort.h"
#include "lobby/SelectTableBrowser.h"
#include "lobby/SubLobby.h"
#include "lobby/ZarnPopupPlayNow.h"
#include "lobby/ZarnTopRightButtonGroup.h"
#include "lobby/ZarnUIFriend.h"
#include "lobby/ZarnLobbyNetworkManager.h"
#include "lobby/ZarnUIProfile.h"
#include "lobby/ShopPort.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
namespace json = platform::json;
using foundation::GlobalVariable;
using foundation::SettingKeys;
using foundation::SocketIOEvent;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Log;
using platform::Services;

namespace {

constexpr const char* kZarnUILobbyTitle = "ZarnUILobby";
constexpr float kPromoY = 7.5f;
// Shared by a new card and by the reset after a failed download, so a retry starts from the same
// empty meter as the first try.
constexpr float kEmptyFill = 0;
constexpr const char* kWelcomePromo = "Welcome to Zarngame, hope u enjoy playing the game and goodluck!";

// The dictionary's text, or the key itself (logged) when the file lacks it.

bool Installed(const std::string& gameCode) {
  // The stored flag counts as set for any value but 0. It decides which picture and press action a
  // card gets, whether a finished download succeeded, and whether an unfinished game can be
  // resumed.
  return Services::Prefs().GetInt(foundation::ZarnAssetDownload::InstalledFlagName(gameCode)) != 0;
}


// These two overloads share a name with nothing but the body as the difference, so a caller
// without data sends the bare event rather than an empty object.
void Emit(const char* event) { EmitOnLobbySocket(event); }

void Emit(const char* event, const platform::OrderedJson& body) { EmitOnLobbySocket(event, body); }

// The panel names whose back key the lobby hands on.
bool HandsBackKeyTo(const std::string& name) {
  // Each game code stands for three panel names: its sub-lobby, its table list and its room
  // finder. A code added to kGameCodes is therefore covered here without a change, while a new
  // panel that is not tied to a game must be added to the second list, or checkActiveUI ignores
  // the back key on it.
  for (const char* code : foundation::kGameCodes)
    if (name == LobbyScene::SubLobbyName(code) || name == LobbyScene::SelectTableName(code) ||
        name == LobbyScene::FindRoomName(code))
      return true;
  for (const char* other : {"popup_shop", "popup_friend_menu", "ProfileUI", "SettingUI", "popup_daily_reward"})
    if (name == other) return true;
  return false;
}

}  // namespace

// The collaborators are plain pointers that may be null; the methods test them before use, and
// clearReference sets some of them back to null.
ZarnUILobby::ZarnUILobby(Collaborators collaborators) : with_(collaborators) {}

// ---------------------------------------------------------------- layout

void ZarnUILobby::BuildLayout() {
  // Creates the tree in one pass and keeps pointers to the parts used later, so it has to run
  // before anything that touches layout. Order matters among siblings: the popups are added to the
  // root after the games and buttons so that they show over them. Popups, the user strip and the
  // friend bubble start inactive, and the methods that fill them switch them on.
  ui::Node& root = GetNode();
  Layout& l = layout;

  l.showUserDetail = &ui::AddImage(root, "showUserDetail", "user_detail_strip").GetNode();
  l.imgAvatar = &ui::AddImage(*l.showUserDetail, "imgAvatar", "avatar_default");
  l.txtUsername = &ui::AddText(*l.showUserDetail, "txtUsername");
  ui::Node& chipHolder = ui::AddImage(*l.showUserDetail, "chipHolder", "chip_holder").GetNode();
  l.txtChip = &ui::AddText(chipHolder, "txtChip");
  l.btnAddChip = &ui::AddButton(*l.showUserDetail, "btnAddChip", "button_add_chip");
  l.showUserDetail->SetActive(false);

  // The games are the carousel's first child: the content it scrolls.
  l.carousel = &root.AddChild("carousel");
  l.gamePanel = &l.carousel->AddChild("gamePanel");
  l.gameSkeleton = &ui::AddImage(*l.carousel, "gameSkeleton", "game_skeleton").GetNode();
  l.btnPrevGame = &ui::AddButton(root, "btnPrevGame", "arrow_left");
  l.btnNextGame = &ui::AddButton(root, "btnNextGame", "arrow_right");

  ui::Node& bottom = root.AddChild("bottomPanels");
  // One bar per known game code, whatever the user's own game list holds. The map lets
  // onClickGameButton and ShowGames hide and show the bars together.
  for (const char* code : foundation::kGameCodes) {
    // Each game's bar in that game's own colours.
    ui::Node& panel =
        ui::AddImage(bottom, std::string("bottomPanel") + code, std::string("bottom_panel_") + code).GetNode();
    l.bottomPanels[code] = &panel;
  }

  ui::Node& buttons = root.AddChild("mainButtons");
  l.btnDailyReward = &ui::AddButton(buttons, "btnDailyReward");
  l.btnFriend = &ui::AddButton(buttons, "btnFriend");
  l.btnAvatar = &ui::AddButton(buttons, "btnAvatar", "button_avatar");
  l.btnSetting = &ui::AddButton(buttons, "btnSetting");
  l.btnShop = &ui::AddButton(buttons, "btnShop");
  l.friendRequestBubble = &ui::AddImage(l.btnFriend->GetNode(), "friendRequestBubble", "bubble").GetNode();
  l.txtFriendRequest = &ui::AddText(*l.friendRequestBubble, "RequestedFriend");
  l.txtFriendRequest->align = ui::TextAlign::Center;  // the count on its round badge
  l.friendRequestBubble->SetActive(false);

  ui::Node& promo = root.AddChild("promo");
  l.promoAnimation = &ui::AddText(promo, "promoAnimation");
  // The marquee runs in from past the strip's right end and out past its
  // left: the strip clips it as a mask, and neither scrolls nor is dragged.
  auto& mask = promo.Add<ui::ScrollView>();
  mask.content = &l.promoAnimation->GetNode();
  mask.horizontal = mask.vertical = false;

  // The question stands on its panel over a backdrop that keeps presses off
  // the lobby behind it.
  l.popup_confirm_download = &ui::AddImage(root, "popup_confirm_download", "backdrop").GetNode();
  ui::AddImage(*l.popup_confirm_download, "panel", "popup_confirm");
  l.txtInformationDownloadGame = &ui::AddText(*l.popup_confirm_download, "txtInformationDownloadGame");
  l.btnContinueDownloadGame =
      &ui::AddCaptionButton(*l.popup_confirm_download, "btnContinueDownloadGame", "txtContinue", "button_ok");
  l.btnCancelDownloadGame =
      &ui::AddCaptionButton(*l.popup_confirm_download, "btnCancelDownloadGame", "txtCancel", "button_cancel");
  l.popup_confirm_download->SetActive(false);
  for (ui::Button* b : {l.btnContinueDownloadGame, l.btnCancelDownloadGame})
    ui::Caption(b)->align = ui::TextAlign::Center;

  // afterCheckSize reaches these children by index: 0 backdrop, 1 text, 2 download, 3 cancel, 4
  // close. Inserting or reordering a child here means changing the indices there.
  l.popUpDownloadObject = &root.AddChild("popUpDownloadObject");
  ui::AddImage(*l.popUpDownloadObject, "backdrop", "backdrop");
  ui::AddText(*l.popUpDownloadObject, "txtMobileData");
  ui::AddButton(*l.popUpDownloadObject, "btnDownload", "button_ok");
  ui::AddButton(*l.popUpDownloadObject, "btnCancel", "button_cancel");
  ui::AddButton(*l.popUpDownloadObject, "btnClose", "button_close");
  l.popUpDownloadObject->SetActive(false);

  l.popup_user_on_game = &ui::AddImage(root, "popup_user_on_game", "popup_user_on_game").GetNode();
  l.txtPopupUserOnGame = &ui::AddText(*l.popup_user_on_game, "txtPopupUserOnGame");
  l.btnSubmitUserOnGame = &ui::AddCaptionButton(*l.popup_user_on_game, "btnSubmitUserOnGame", "txtSubmit", "button_ok");
  l.popup_user_on_game->SetActive(false);
  ui::Caption(l.btnSubmitUserOnGame)->align = ui::TextAlign::Center;
  BuildNoticeLayout();
}

// The loading screen goes up as soon as the tree exists. Start takes it down if the user is
// already signed in; after a return from a game, onLoginFromGame does it once the server has
// answered.
void ZarnUILobby::Awake() {
  BuildLayout();
  if (with_.panelLoading) with_.panelLoading->StartLoadingScene(true);
}

// ---------------------------------------------------------------- scene start

void ZarnUILobby::Start() {
  // One try block covers the whole setup: an exception is logged and the steps after the failing
  // one are skipped, while those before it stay in force. The order inside is therefore part of
  // the behaviour, with pictures loaded before the cards that use them and cards made before the
  // games list is collected.
  try {
    // The list is static and may still hold names from an earlier scene. Emptying it and then
    // adding the lobby leaves exactly one entry, which checkActiveUI and the sub-lobby close
    // handler read as "no panel is open".
    ZarnHelperFunction::clearSceneList();
    ZarnHelperFunction::lastScene(GetNode().Name());

    // The downloader came with the welcome scene and outlives scenes.
    if (platform::ui::Node* holder = GetRuntime().FindWithTag(foundation::ZarnAssetDownload::kTag))
      downloadAsset = holder->GetComponent<foundation::ZarnAssetDownload>();
    ZarnHelperFunction::isUserInLobby = true;

    CheckPopupPending();
    if (with_.lobbyNetworkManager)
      with_.lobbyNetworkManager->onGetNewFriendNotif.Add(LifeToken(), [this] { checkForFriendRequest(); });
    if (with_.panelLoading) {
      // The loading manager's retry hook is emptied first, so that a single handler, this lobby's,
      // answers a reconnect.
      with_.panelLoading->ConnectSocketMethod.RemoveAll();
      with_.panelLoading->ConnectSocketMethod.Add(LifeToken(), [this] { UserReconnect(); });
    }
    if (with_.lobbyNetworkManager) with_.lobbyNetworkManager->SetListener();
    if (ZarnUserData::isLoggedIn) {
      if (with_.popup_notif) with_.popup_notif->StartSocket(ZarnUserData::socket);
      Emit("get_friend_request");
      if (with_.panelLoading) with_.panelLoading->StopLoadingScene();
    }
    // The lock is static too, so a press made in an earlier scene could still hold it. Clearing it
    // before buttonCheck makes the main buttons start out enabled.
    ZarnHelperFunction::buttonClicked = false;
    buttonCheck();
    SaveImageAsset();
    if (with_.popup_notif) with_.popup_notif->AssignAutoJoin(Guard([this] { AcceptInvitePlay(); }));
    Services::Prefs().SetInt(SettingKeys::is_new_installation, 1);
    if (Services::GetDevice().GetReachability() == platform::Reachability::None && with_.popup_notif)
      with_.popup_notif->ShowPopUpNotif(
          5, ZarnHelperFunction::DictionaryTextOrKey("L_CHECK_YOUR_CONNECTION", kZarnUILobbyTitle));
    Services::GetDevice().SetKeepAwake(true);
    buttonHandler();
    layout.btnPrevGame->onClick.Add(LifeToken(), [this] { StepCarousel(-1); });
    layout.btnNextGame->onClick.Add(LifeToken(), [this] { StepCarousel(1); });
    // Undoes the hiding done in onClickGameButton. The size test matters because a sub-lobby may
    // close while another panel is still listed; the games come back when the lobby's entry is the
    // one left.
    if (with_.panels)
      for (SubLobby* sub : with_.panels->zarnUILobbyGame)
        if (sub) sub->onClosed.Add(LifeToken(), [this] {
            if (ZarnHelperFunction::lastSceneList.size() == 1) ShowGames();
          });
    checkNotification();
    afterQuitFromGame();
    onGame();
    AddBottomButtonImage();
    onProfile();
    AssignLanguage();
    // Collected after onGame, since the cards have to exist. Destroy leaves a node among the
    // children marked as pending, so those are filtered out; otherwise the scaling animation could
    // pick a dying card of the same name.
    games.clear();
    for (const auto& child : layout.gamePanel->Children())
      if (!child->PendingDestroy()) games.push_back(child.get());
    promoText.emplace_back(kWelcomePromo);
    StartStep(loopThroughPromo());
  } catch (const std::exception& error) {
    Log::Error("ERRRRRRRRRRRRRRR: ", error.what());
  }
}

// Looks up four sprites for each known code, for example "Main_Lobby_" + code + "_img_BW" for a
// card not yet installed. It must run before onGame: AddButtonGame reads these maps with
// operator[], which yields an empty sprite for a missing code instead of failing.
void ZarnUILobby::SaveImageAsset() {
  for (const char* code : foundation::kGameCodes) {
    const std::string c = code;
    listGameImageBW[c] = ui::NamedSprite("Main_Lobby_" + c + "_img_BW");
    listGameImageColor[c] = ui::NamedSprite("Main_Lobby_" + c + "_img_color");
    listFillImage[c] = ui::NamedSprite("Main_Lobby_img_fill_download_" + c);
    listBtnDownloadImage[c] = ui::NamedSprite("Main_Lobby_btn_download_" + c);
  }
}

// ---------------------------------------------------------------- game carousel

void ZarnUILobby::onGame() {
  // Rebuilds the cards from ZarnUserData::listAllGame. The old cards are destroyed and the sound
  // pointers dropped with them, because those sounds live on child nodes of the cards.
  layout.gameSkeleton->SetActive(false);
  if (with_.globalLobby) with_.globalLobby->fadeInAnim(*layout.gamePanel);
  for (const auto& child : layout.gamePanel->Children()) child->Destroy();
  clickGameAudioSource.clear();
  // Counts placed cards, not list entries, so a skipped game leaves no gap. With three games of
  // which the second is unknown, the first stands at gamePosX and the third at gamePosX + gameGap.
  int slot = 0;
  for (const platform::Json& game : ZarnUserData::listAllGame) {
    const auto code = json::GetString(game, "code");
    const auto desc = json::GetString(game, "desc");
    // A game the lobby has no pictures or panels for takes no place.
    if (!code || foundation::GameIndex(*code) < 0) {
      Log::Error(kZarnUILobbyTitle,
                 "the game list names a game this lobby does not know (" + Log::Dump(game) + "); skipped");
      continue;
    }
    AddButtonGame(*code, desc.value_or(""), gamePosX + gameGap * static_cast<float>(slot), gamePosY);
    ++slot;
  }
}

// Makes one card named after its code, the name by which scalingGameAnimation and
// afterDownloadAddresable find it again. The nesting is relied on as well: the meter sits in the
// download button, which sits in the card, and afterDownloadAddresable climbs those two parents to
// reach the card.
void ZarnUILobby::AddButtonGame(const std::string& gamecode, const std::string& gamedesc, float xPos, float yPos) {
  ui::Button& button = ui::AddButton(*layout.gamePanel, gamecode);
  ui::Node& node = button.GetNode();
  node.rect.position = {xPos, yPos};
  ui::Button& download = ui::AddButton(node, "btnDownload");
  download.GetNode().Get<ui::Image>()->sprite = listBtnDownloadImage[gamecode];
  ui::Image& fill = ui::AddImage(download.GetNode(), "fillDownload");
  fill.sprite = listFillImage[gamecode];
  fill.SetFill(kEmptyFill);
  ui::AddText(node, "txtGameDesc", gamedesc);
  ui::AddImage(node, "imgShadow", "carousel_shadow");
  auto& sound = node.AddChild("clickSound").Add<ui::AudioSource>();
  sound.clip = "click_game";
  sound.volume = GlobalVariable::audioVolume;
  clickGameAudioSource.push_back(&sound);

  ui::Image& picture = *node.Get<ui::Image>();
  if (Installed(gamecode)) {
    download.GetNode().SetActive(false);
    picture.sprite = listGameImageColor[gamecode];
    button.onClick.Add(LifeToken(), [this, gamecode] { onClickGameButton(gamecode); });
  } else {
    picture.sprite = listGameImageBW[gamecode];
    // Card and icon share this handler, and both test the card's own interactable flag. Once a
    // download has been confirmed the card is switched off, so pressing the icon cannot ask a
    // second time either.
    auto ask = [this, b = &button, gamedesc, code = platform::AsciiUpper(gamecode), f = &fill] {
      if (b->interactable) ShowPopupValidationDownload(b, gamedesc, code, f);
    };
    // The download icon over the card asks the same as the card.
    button.onClick.Add(LifeToken(), ask);
    download.onClick.Add(LifeToken(), ask);
  }
}

// Hides the carousel and the bottom bars at once, then stores the code in the preferences, from
// which scalingGameAnimation reads it. The store must come before StartStep, or the animation
// would open the game chosen previously. ShowGames brings the hidden parts back.
void ZarnUILobby::onClickGameButton(const std::string& gamecode) {
  layout.carousel->SetActive(false);
  for (auto& [code, panel] : layout.bottomPanels) panel->SetActive(false);
  if (foundation::GameIndex(gamecode) < 0) return;
  Services::Prefs().SetString(SettingKeys::GameCode, gamecode);
  StartStep(scalingGameAnimation(1, 1.1f, 0.1f));
}

// placeholder
platform::Step ZarnUILobby::scalingGameAnimation(float start, float to, float seconds) {
  // Lets one animation run at a time. The flag is cleared at the very end, after the sub-lobby has
  // been opened and the short wait is over, so a second start in between does nothing.
  if (isScalingRun) co_return;
  isScalingRun = true;
  const std::string code = Services::Prefs().GetString(SettingKeys::GameCode);
  ui::Node* node = nullptr;
  for (ui::Node* game : games)
    if (game->Name() == code && !game->PendingDestroy()) node = game;
  // Two passes, up and back down: with 1, 1.1 and 0.1 seconds the card grows from 1 to 1.1 and
  // then shrinks to 1. t rises by frame time over seconds, so a 0.016 s frame adds 0.16 and each
  // pass takes seven frames, t going from 0 to 0.96.
  for (const auto& [from, toward] : {std::pair{start, to}, std::pair{to, start}}) {
    for (float t = 0; t <= 1; t += static_cast<float>(GetRuntime().GetClock().DeltaTime()) / seconds) {
      if (node) node->rect.scale = {ui::SmoothStep(from, toward, t), ui::SmoothStep(from, toward, t)};
      co_await platform::NextFrame();
    }
  }
  const int i = foundation::GameIndex(code);
  // A null node merely skips the scaling; opening the sub-lobby depends on the code and the panels
  // alone. The index is checked before the cast, since a negative value would become a huge array
  // position.
  if (SubLobby* sub = i < 0 || !with_.panels ? nullptr : with_.panels->zarnUILobbyGame[static_cast<size_t>(i)])
    sub->onSceneActive();
  co_await platform::WaitSeconds(0.1);
  // The last step of the second pass usually stops short of t = 1, which leaves the scale slightly
  // above 1. Setting it outright keeps that remainder from staying on the card.
  if (node) node->rect.scale = {1, 1};
  isScalingRun = false;
}

// ---------------------------------------------------------------- download gate

void ZarnUILobby::ShowPopupValidationDownload(ui::Button* btnGame, const std::string& gamename,
                                              const std::string& assetReference, ui::Image* proggressMeter) {
  // Asks whether to download one game. The popup is shared by all cards, so the handlers of the
  // previous question are removed first; without that, Continue would also start the download of a
  // game asked about earlier.
  Layout& l = layout;
  l.btnContinueDownloadGame->onClick.RemoveAll();
  l.btnCancelDownloadGame->onClick.RemoveAll();
  // Closed by its own buttons, it no longer holds the back key.
  l.btnContinueDownloadGame->onClick.Add(LifeToken(), [this, btnGame, assetReference, proggressMeter] {
    layout.popup_confirm_download->SetActive(false);
    popUpShowed = false;
    // Returns before the card is switched off, so a run without a downloader leaves the card
    // usable and the question can be asked again.
    if (!downloadAsset) {
      Log::Error(kZarnUILobbyTitle, "no content downloader in this run; " + assetReference + " cannot be downloaded");
      return;
    }
    // The size comes back through the callback, which passes the same button, meter and key on to
    // afterCheckSize. That method decides between downloading at once and asking about mobile
    // data.
    downloadAsset->CheckSizeDownload(assetReference, btnGame, proggressMeter,
                                     Guard([this](float total, ui::Button* button, ui::Image* meter, std::string key) {
                                       afterCheckSize(total, button, meter, key);
                                     }));
    btnGame->interactable = false;
  });
  l.btnCancelDownloadGame->onClick.Add(LifeToken(), [this] {
    layout.popup_confirm_download->SetActive(false);
    popUpShowed = false;
  });
  l.txtInformationDownloadGame->text =
      ZarnHelperFunction::DictionaryTextOrKey("L_DOWNLOAD_GAME_CONFIRMATION_DESCRIPTION", kZarnUILobbyTitle) + gamename;
  l.popup_confirm_download->SetActive(true);
  popUpShowed = true;
}

// placeholder
void ZarnUILobby::afterCheckSize(float totalDownload, ui::Button* btnGame, ui::Image* progressMeter,
                                 const std::string& assetReference) {
  // The size arrives in bytes: 52428800 / 1024 / 1024 gives 50, shown as "50.00" in the question.
  const float megabytes = totalDownload / 1024 / 1024;
  const bool mobileData = Services::GetDevice().GetReachability() == platform::Reachability::MobileData;
  // Both conditions are needed for a question: a size strictly above kAskAboveMegabytes and a
  // mobile data connection. A size exactly at the limit, or any size on another kind of
  // connection, goes straight to the download.
  if (!(megabytes > kAskAboveMegabytes && mobileData)) {
    Download(assetReference, btnGame, progressMeter);
    return;
  }
  ui::Node& popup = *layout.popUpDownloadObject;
  char size[32];
  std::snprintf(size, sizeof size, "%.2f", static_cast<double>(megabytes));
  ui::ChildText(&popup, 1)->text = std::string("Updating requires ") + size +
                                   " Mb of mobile data because you are not connected to a WIFI network. Continue? "
                                   "(Tap cancel to exit the game)";
  // Filled again for each question, so its buttons act on this game only.
  ui::Button* download = popup.Child(2)->Get<ui::Button>();
  download->onClick.RemoveAll();
  download->onClick.Add(LifeToken(), [this, assetReference, btnGame, progressMeter] {
    Download(assetReference, btnGame, progressMeter);
    layout.popUpDownloadObject->SetActive(false);
  });
  // Cancel and close do the same thing. The card was switched off when the first question was
  // confirmed, so both must switch it on again or the game could not be chosen any more.
  for (size_t i : {3, 4}) {
    ui::Button* dismiss = popup.Child(i)->Get<ui::Button>();
    dismiss->onClick.RemoveAll();
    dismiss->onClick.Add(LifeToken(), [this, btnGame] {
      layout.popUpDownloadObject->SetActive(false);
      btnGame->interactable = true;
    });
  }
  popup.SetActive(true);
}

// Reached directly from afterCheckSize or from the mobile data question. The downloader reports
// back with the same button and meter, and afterDownloadAddresable then reads the installed flag
// to tell success from failure.
void ZarnUILobby::Download(const std::string& gamecode, ui::Button* btnGame, ui::Image* progressMeter) {
  if (!downloadAsset) {
    Log::Error(kZarnUILobbyTitle, "no content downloader in this run; " + gamecode + " cannot be downloaded");
    return;
  }
  downloadAsset->DownloadAddressableAsset(gamecode, btnGame, progressMeter,
                                          Guard([this](std::string code, ui::Button* button, ui::Image* meter) {
                                            afterDownloadAddresable(code, button, meter);
                                          }));
}

// Turns the card into a playable one, or puts its download state back. The callback carries no
// result of its own, so the installed flag is the measure of success.
void ZarnUILobby::afterDownloadAddresable(const std::string& gamecode, ui::Button* btnGame, ui::Image* progressMeter) {
  ui::Node* holder = progressMeter ? progressMeter->GetNode().Parent() : nullptr;
  ui::Node* gameNode = holder ? holder->Parent() : nullptr;
  if (!Installed(gamecode)) {
    // A failed download leaves the game to download again.
    Log::Error(kZarnUILobbyTitle, "the download of " + gamecode + " did not complete; it stays to be downloaded");
    if (holder) holder->SetActive(true);
    if (progressMeter) progressMeter->SetFill(kEmptyFill);
    return;
  }
  // The download question has to go before the play action is added; with both attached, a press
  // would open the sub-lobby and ask for a download as well.
  if (btnGame) btnGame->onClick.RemoveAll();
  // The picture is found by the card's name and the button by climbing from the meter. Either
  // lookup may come back null, for instance without a meter, and then just that part of the change
  // is left out.
  if (ui::Node* named = layout.gamePanel->FindChild(gamecode))
    if (auto* picture = named->Get<ui::Image>()) picture->sprite = listGameImageColor[gamecode];
  if (ui::Button* button = gameNode ? gameNode->Get<ui::Button>() : nullptr)
    button->onClick.Add(LifeToken(), [this, gamecode] { onClickGameButton(gamecode); });
}

// ---------------------------------------------------------------- return from a game

void ZarnUILobby::afterQuitFromGame() {
  // A game leaves its destination in three global values, and any one of them set means the lobby
  // was entered from a game. They are tested in the order shop, table list, sub-lobby, and cleared
  // once used so that the next start of the lobby does not repeat the trip.
  const bool returned =
      GlobalVariable::goToShop || !GlobalVariable::goToLobbyGame.empty() || !GlobalVariable::goToSelectTable.empty();
  if (returned) {
    // The game closed the lobby socket: a new one signs in again from the
    // game. Should it fail, the retry road signs in on its own socket.
    if (ZarnLobbyNetworkManager* network = with_.lobbyNetworkManager) {
      network->ConnectSocket();
      network->SignInWhenConnected(Guard([] {
        // The body is put together when the sign-in runs rather than here, so it carries the guid
        // and device values of that moment.
        platform::OrderedJson body;
        body["guid"] = Services::Prefs().GetString(SettingKeys::guid);
        body["deviceId"] = ZarnUserData::deviceId;
        body["deviceName"] = ZarnUserData::deviceName;
        Emit("login_from_game", body);
      }));
    }
  } else {
    // No game to come back from, so no new sign-in is sent and the user counts as signed in. On
    // the other branch onLoginFromGame sets the flag when the reply arrives.
    ZarnUserData::isLoggedIn = true;
  }

  ClearLobbyReference* panels = with_.panels;
  if (GlobalVariable::goToShop) {
    // The shop wins over the other two destinations. They are dropped here because this branch
    // returns early and would otherwise leave them for a later start.
    GlobalVariable::goToSelectTable.clear();
    GlobalVariable::goToLobbyGame.clear();
    if (panels && panels->zarnUIShop) panels->zarnUIShop->onSceneActive();
    GlobalVariable::goToShop = false;
    return;
  }
  auto subLobby = [panels](int i) { return panels ? panels->zarnUILobbyGame[static_cast<size_t>(i)] : nullptr; };
  if (!GlobalVariable::goToSelectTable.empty()) {
    const int i = foundation::GameIndex(GlobalVariable::goToSelectTable);
    if (i < 0) {
      Log::Error(kZarnUILobbyTitle, "invalid game " + GlobalVariable::goToSelectTable);
    } else {
      // The sub-lobby is opened before its table list, so the list is the last one opened. An
      // unknown game opens neither, but the destinations are still cleared below.
      if (SubLobby* sub = subLobby(i)) sub->onSceneActive();
      if (SelectTableBrowser* list = panels ? panels->zarnSelectTable[static_cast<size_t>(i)] : nullptr)
        list->onSceneActive();
    }
    GlobalVariable::goToSelectTable.clear();
    GlobalVariable::goToLobbyGame.clear();
  } else if (!GlobalVariable::goToLobbyGame.empty()) {
    const int i = foundation::GameIndex(GlobalVariable::goToLobbyGame);
    if (i < 0)
      Log::Error(kZarnUILobbyTitle, "invalid game " + GlobalVariable::goToLobbyGame);
    else if (SubLobby* sub = subLobby(i))
      sub->onSceneActive();
    GlobalVariable::goToLobbyGame.clear();
  }
}

// Finishes what afterQuitFromGame began: the loading screen goes away, the user counts as signed
// in, and the lobby asks for the data that the new socket has not delivered yet, such as the
// pending friend requests.
void ZarnUILobby::onLoginFromGame() {
  Log::Info(kZarnUILobbyTitle, "login_from_game: signed in again after the game");
  if (with_.panelLoading) with_.panelLoading->StopLoadingScene();
  ZarnUserData::isLoggedIn = true;
  for (const char* event : {"user_notif", "check_daily_reward", "get_friend_request", "update_user_profile"})
    Emit(event);
}

// Signs in again with the stored session. It does nothing while the loading manager is in its
// login scene or the account conflict popup is showing, since the user has to settle those first.
void ZarnUILobby::LobbyLogin() {
  if (with_.panelLoading && with_.panelLoading->isLoginScene) return;
  if (with_.lobbyPopups && with_.lobbyPopups->popUpUserConflict &&
      with_.lobbyPopups->popUpUserConflict->ActiveInHierarchy())
    return;
  auto& prefs = Services::Prefs();
  const std::string guid = prefs.GetString(SettingKeys::guid);
  // Without a guid there is no identity to reconnect with, so the user goes to the login scene and
  // no event is sent.
  if (guid.empty()) {
    GetRuntime().LoadScene("LoginScene");
    return;
  }
  platform::OrderedJson body;
  body["guid"] = guid;
  body["sessionId"] = prefs.GetString(SettingKeys::session_id);
  body["userKey"] = prefs.GetString(SettingKeys::user_key);
  body["deviceId"] = ZarnUserData::deviceId;
  Emit("user_reconnect", body);
}

void ZarnUILobby::UserReconnect() {
  if (with_.lobbyNetworkManager) with_.lobbyNetworkManager->TryReconnect();
}

// ---------------------------------------------------------------- buttons and back key

std::vector<ui::Button*> ZarnUILobby::MainButtons() const {
  // The set that the buttonClicked lock covers. The game cards and the carousel arrows are not in
  // it, so they stay pressable while the lock is held.
  const Layout& l = layout;
  return {l.btnAddChip, l.btnDailyReward, l.btnFriend, l.btnAvatar, l.btnSetting, l.btnShop};
}

void ZarnUILobby::buttonHandler() {
  // Only the panels this lobby has get a button; the others come with the
  // lobby's panels (a lock with no panel to clear it would hold for ever).
  if (LobbyPanel* daily = with_.panels ? with_.panels->dailyGift : nullptr) {
    // The same pattern holds for each panel button below: set the lock, apply it at once through
    // buttonCheck, then open the panel. Applying it first keeps a second main button from opening
    // another panel over this one.
    layout.btnDailyReward->onClick.Add(LifeToken(), [this, daily] {
      ZarnHelperFunction::buttonClicked = true;
      buttonCheck();
      daily->onSceneActive();
    });
  }
  if (ZarnUIFriend* friends = with_.panels ? with_.panels->zarnUIFriend : nullptr) {
    layout.btnFriend->onClick.Add(LifeToken(), [this, friends] {
      ZarnHelperFunction::buttonClicked = true;
      buttonCheck();
      friends->onSceneActive();
    });
  }
  ShopPort* shop = with_.panels ? with_.panels->zarnUIShop : nullptr;
  if (LobbyPanel* setting = with_.panels ? with_.panels->settingUI : nullptr) {
    layout.btnSetting->onClick.Add(LifeToken(), [this, setting] {
      ZarnHelperFunction::buttonClicked = true;
      buttonCheck();
      setting->onSceneActive();
    });
  }
  if (shop) {
    layout.btnShop->onClick.Add(LifeToken(), [this, shop] {
      ZarnHelperFunction::buttonClicked = true;
      buttonCheck();
      auto& prefs = Services::Prefs();
      // Both values are stored before the shop is opened, so they are already in place while its
      // onSceneActive runs.
      prefs.SetString(SettingKeys::last_scene, LobbyScene::kSceneKey);
      prefs.SetString(SettingKeys::shop_open, "item_gold");
      shop->onSceneActive();
    });
  }
  if (ZarnUIProfile* profile = with_.panels ? with_.panels->zarnUIProfile : nullptr) {
    layout.btnAvatar->onClick.Add(LifeToken(), [this, profile] {
      ZarnHelperFunction::buttonClicked = true;
      buttonCheck();
      profile->onSceneActive();
    });
  }
}

void ZarnUILobby::buttonCheck() {
  if (ZarnHelperFunction::buttonClicked)
    DisableAllButton();
  else
    EnableAllButton();
}

void ZarnUILobby::EnableAllButton() {
  for (ui::Button* b : MainButtons()) b->interactable = true;
}

void ZarnUILobby::DisableAllButton() {
  for (ui::Button* b : MainButtons()) b->interactable = false;
}

void ZarnUILobby::OnApplicationFocus(bool) { CheckConnectionOnFocus(); }

void ZarnUILobby::OnApplicationPause(bool paused) {
  // Just writes a log line when the app returns. The reaction to a lost connection is in
  // CheckConnectionOnFocus.
  if (paused) return;
  const bool connected = ZarnUserData::socket && ZarnUserData::socket->IsConnected();
  Log::Info("Lobby", std::string("back from the background, socket connected: ") + (connected ? "yes" : "no"));
}

void ZarnUILobby::CheckConnectionOnFocus() {
  try {
    // Two separate checks: a missing or disconnected socket brings up the loading screen, and a
    // device without any network also gets the exit popup. With the network up but the socket
    // down, the loading screen appears alone.
    if (!(ZarnUserData::socket && ZarnUserData::socket->IsConnected()) && with_.panelLoading)
      with_.panelLoading->StartLoadingScene(false);
    if (Services::GetDevice().GetReachability() == platform::Reachability::None && with_.lobbyPopups &&
        with_.lobbyPopups->popupExit)
      with_.lobbyPopups->popupExit->SetActive(true);
  } catch (...) {
    // The user cannot go on from here; leave them the way out, then let it surface.
    if (with_.lobbyPopups && with_.lobbyPopups->popupExit) with_.lobbyPopups->popupExit->SetActive(true);
    throw;
  }
}

void ZarnUILobby::Update() {
  // Polled each frame because the flag is static and can be cleared outside this class, for
  // example by a panel that closes. Without the poll the buttons would stay disabled after that.
  if (!ZarnHelperFunction::buttonClicked) EnableAllButton();
  ShowCarouselSteps();
  BackKey();
}

void ZarnUILobby::ShowGames() {
  layout.carousel->SetActive(true);
  for (auto& [code, panel] : layout.bottomPanels) panel->SetActive(true);
}

namespace {
// The carousel's scroll view and how far its games reach past its view.
ui::ScrollView* CarouselScroll(ui::Node& carousel, float& range) {
  auto* sv = carousel.Get<ui::ScrollView>();
  range = 0;
  if (!sv || !sv->content) return nullptr;
  // The hidden part of the content: games 1500 wide in a view of 1200 leave a range of 300. When
  // everything fits, the range is zero or less and the result is null, which also spares
  // StepCarousel a division by zero.
  range = ui::RectSize(*sv->content).x - ui::RectSize(carousel).x;
  return range > 0 ? sv : nullptr;
}
}  // namespace

// A normalized position runs from 0 to 1 over the range, so a distance in layout units is divided
// by it. With a gap of 150 and a range of 300, one step moves the position by 0.5.
void ZarnUILobby::StepCarousel(int steps) {
  float range = 0;
  if (ui::ScrollView* sv = CarouselScroll(*layout.carousel, range))
    sv->SetHorizontalNormalizedPosition(sv->HorizontalNormalizedPosition() + gameGap * static_cast<float>(steps) / range);
}

void ZarnUILobby::ShowCarouselSteps() {
  float range = 0;
  // An inactive carousel counts as having nothing to scroll, so both arrows disappear along with
  // the games. Otherwise each arrow shows while there is something left on its side: at 0 just the
  // next arrow, at 1 just the previous one.
  ui::ScrollView* sv = layout.carousel->ActiveSelf() ? CarouselScroll(*layout.carousel, range) : nullptr;
  const float at = sv ? sv->HorizontalNormalizedPosition() : 0;
  layout.btnPrevGame->GetNode().SetActive(sv && at > 0);
  layout.btnNextGame->GetNode().SetActive(sv && at < 1);
}

// placeholder
void ZarnUILobby::BackKey() {
  const bool pressed = GetRuntime().GetInput().GetKeyDown(platform::Key::Back);
  foundation::LoadingManagerLobby* popups = with_.lobbyPopups;
  // The account conflict comes before everything else and holds the key while it is showing. A
  // press wipes the stored session, key and guid before the login scene loads, so that LobbyLogin
  // has no identity left to reconnect with, and drops the pending popup names so the conflict is
  // not shown again from that list.
  if (popups && popups->popUpUserConflict && popups->popUpUserConflict->ActiveInHierarchy()) {
    if (!pressed) return;
    auto& prefs = Services::Prefs();
    prefs.SetString(SettingKeys::session_id, "");
    prefs.SetString(SettingKeys::user_key, "");
    prefs.SetString(SettingKeys::guid, "");
    ZarnHelperFunction::popupPendingName.clear();
    if (with_.globalLobby) with_.globalLobby->ChangeScene("LoginScene");
    return;
  }
  if (!pressed) return;
  // From here each test is a popup that keeps the key to itself: the press is swallowed and
  // neither the lock nor any panel changes. They must stand ahead of the unlocking below, or the
  // main buttons would become pressable behind an open popup.
  if (ZarnPopupPlayNow::HoldsBackKey()) return;
  if (with_.panelLoading && with_.panelLoading->popupRetryShowed) return;
  if (with_.spamConfirmation && with_.spamConfirmation->IsOpen()) return;
  if (layout.popup_user_on_game->ActiveInHierarchy()) return;

  ZarnHelperFunction::buttonClicked = false;
  buttonCheck();
  if (popUpShowed) {
    if (CloseRewardPopup()) return;
    if (layout.popup_confirm_download->ActiveSelf()) {
      layout.popup_confirm_download->SetActive(false);
      return;
    }
    // A pending purchase popup goes first; without one, the popup to close is the shared
    // confirmation, such as the exit question from checkActiveUI. One press closes one of them.
    if (with_.pendingPurchasing && with_.pendingPurchasing->isPopupActive())
      with_.pendingPurchasing->deactivateObject();
    else if (with_.popupConfirmation)
      with_.popupConfirmation->operate(false);
    popUpShowed = false;
    return;
  }
  checkActiveUI();
}

// With just the lobby open, asks whether to quit; otherwise passes the key to the panel whose name
// was added last. Setting popUpShowed makes the next back press close the question in BackKey
// instead of asking again.
void ZarnUILobby::checkActiveUI() {
  if (ZarnHelperFunction::lastSceneList.size() == 1) {
    if (!with_.popupConfirmation) return;
    popUpShowed = true;
    with_.popupConfirmation->openPopup(
        foundation::PopupConfirmation::kConfirmCancel,
        ZarnHelperFunction::DictionaryTextOrKey("L_EXIT_GAME", kZarnUILobbyTitle),
        ZarnHelperFunction::DictionaryTextOrKey("L_EXIT_BTN", kZarnUILobbyTitle), Guard([this] { btnExitGame(); }),
        ZarnHelperFunction::DictionaryTextOrKey("L_CANCEL_EXIT_BTN", kZarnUILobbyTitle), Guard([this] {
          popUpShowed = false;
          if (with_.popupConfirmation) with_.popupConfirmation->operate(false);
        }));
    return;
  }
  const auto top = ZarnHelperFunction::getLastScene();
  // A name outside the known set, or a panel that cannot be found, leaves the press without
  // effect.
  if (!top || !HandsBackKeyTo(*top) || !with_.panels) return;
  if (LobbyPanel* panel = with_.panels->FindPanel(*top)) panel->escapeButtonHandler();
}

void ZarnUILobby::btnExitGame() {
  if (with_.popupConfirmation) with_.popupConfirmation->operate(false);
  Services::GetDevice().Quit();
}

// Enters the table of an accepted invitation. The game code is checked first, since it is also the
// name of the scene to load; the table id must be stored before the change of scene.
void ZarnUILobby::AcceptInvitePlay() {
  if (!foundation::IsGameCode(GlobalVariable::targetGameCode)) {
    // The join is over: nothing is stored or shown, and the next one may go.
    Log::Error(kZarnUILobbyTitle, "a join into " + GlobalVariable::targetGameCode + ", a game this client cannot enter");
    GlobalVariable::joinFriend = false;
    GlobalVariable::isRequestJoinPlayer = false;
    GlobalVariable::isAutoJoin = false;
    return;
  }
  if (with_.panelLoading) with_.panelLoading->StartLoadingScene(true);
  Services::Prefs().SetInt(SettingKeys::table_id, GlobalVariable::tableId);
  // Has to read joinFriend before the next line clears it: a join to a friend stores -2, any other
  // -1.
  GlobalVariable::buyIn = GlobalVariable::joinFriend ? -2 : -1;
  GlobalVariable::joinFriend = false;
  GlobalVariable::isRequestJoinPlayer = false;
  if (with_.globalLobby) with_.globalLobby->ChangeScene(GlobalVariable::targetGameCode);
}

void ZarnUILobby::settingClickFxBtnGame() {
  // The sounds are audible for a stored value of exactly 1; any other value mutes them. The list
  // holds the sounds of the current cards, so it has to be applied again after onGame has rebuilt
  // them.
  const bool mute = Services::Prefs().GetInt(SettingKeys::fx) != 1;
  for (ui::AudioSource* sound : clickGameAudioSource) sound->mute = mute;
}

// ---------------------------------------------------------------- pictures, texts, profile strip, marquee

void ZarnUILobby::AddBottomButtonImage() {
  const std::string lang = Services::Prefs().GetString(SettingKeys::lang_code);
  // Pictures exist under names that end in one of these two language codes, for example
  // "Main_Lobby_btn_toko_US_en". For any other language the buttons keep the sprites they have.
  if (lang != "ID_id" && lang != "US_en") return;
  const std::pair<ui::Button*, const char*> buttons[] = {{layout.btnDailyReward, "hadiah_harian"},
                                                         {layout.btnFriend, "teman"},
                                                         {layout.btnShop, "toko"},
                                                         {layout.btnSetting, "setelan"}};
  for (const auto& [button, words] : buttons)
    button->GetNode().Get<ui::Image>()->sprite = ui::NamedSprite(std::string("Main_Lobby_btn_") + words + "_" + lang);
}

void ZarnUILobby::AssignImageMainLobby() {
  foundation::InstantiateMainAsset* skin = with_.instantiateMainAsset;
  if (!skin) {
    Log::Error(kZarnUILobbyTitle, "AssignImageMainLobby: no skin pictures in this scene");
    return;
  }
  // Unlike AddBottomButtonImage, this has a fallback: "US_en" takes the English pictures and every
  // other code, an empty one included, takes the ID set. The daily reward button is not among
  // those changed here.
  const bool english = Services::Prefs().GetString(SettingKeys::lang_code) == "US_en";
  layout.btnFriend->GetNode().Get<ui::Image>()->sprite = english ? skin->lobbyBtnTemanEN : skin->lobbyBtnTemanID;
  layout.btnShop->GetNode().Get<ui::Image>()->sprite = english ? skin->lobbyBtnTokoEN : skin->lobbyBtnTokoID;
  layout.btnSetting->GetNode().Get<ui::Image>()->sprite = english ? skin->lobbyBtnSetelanEN : skin->lobbyBtnSetelanID;
}

void ZarnUILobby::AssignLanguage() {
  // The purchase-result popup fills its own labels.
  const Layout& l = layout;
  const std::pair<ui::Text*, const char*> entries[] = {
      {l.txtUnavailableRewardTitle, "L_UNAVAILABLE_REWARD_TITLE"},
      {l.txtUnavailableRewardDescription, "L_UNAVAILABLE_REWARD_DESCRIPTION"},
      {l.txtRegisterRewardCongratulation, "L_CONGRATULATION"},
      {l.txtRegisterRewardTitle, "L_POPUP_REGISTER_REWARD_TITLE"},
      {l.txtRegisterRewardChip, "L_CHIP"},
      {l.txtDailyRewardCongratulation, "L_CONGRATULATION"},
      {l.txtDailyRewardTitle, "L_POPUP_DAILY_REWARD_TITLE"},
      {l.txtDailyRewardChip, "L_CHIP"},
      {l.txtDailyRewardYouGot, "L_YOU_GOT"},
      {ui::Caption(l.btnDailyRewardClaim), "L_CLAIM"},
      {ui::Caption(l.btnClaim), "L_CLAIM"},
      {ui::Caption(l.btnContinueDownloadGame), "L_BUTTON_DOWNLOAD_GAME_CONFIRMATION"},
      {ui::Caption(l.btnCancelDownloadGame), "L_BUTTON_DOWNLOAD_GAME_CANCEL"},
      {ui::Caption(l.btnSubmitUserOnGame), "L_CONTINUE_TO_GAME"},
  };
  // A text missing from the language file is logged and shows its key; the
  // labels after it are still filled.
  for (const auto& [label, key] : entries)
    if (label) label->text = ZarnHelperFunction::DictionaryTextOrKey(key, kZarnUILobbyTitle);
}

void ZarnUILobby::onProfile() {
  layout.showUserDetail->SetActive(true);
  ui::Text& chip = *layout.txtChip;
  chip.text = ZarnHelperFunction::convertChip(ZarnUserData::chip);
  // The label is ASCII: digits, a point and a unit.
  chip.GetNode().rect.size.x = 13.f * static_cast<float>(chip.text.size()) + 30.f;
  if (ui::Node* parent = chip.GetNode().Parent()) parent->rect.size.x = chip.GetNode().rect.size.x + 100.f;
}

// placeholder
platform::Step ZarnUILobby::loopThroughPromo() {
  // The loop below has no exit, so the flag stays set once the marquee runs and a second start
  // returns at once. An empty list clears it again, which lets a later call start the marquee
  // after a text has been added.
  if (waitForPromoAnimation) co_return;
  waitForPromoAnimation = true;
  if (promoText.empty()) {
    waitForPromoAnimation = false;
    co_return;
  }
  ui::Text& label = *layout.promoAnimation;
  for (;;) {
    // Read anew on each round, so a changed first entry shows up on the next run. The list must
    // not be emptied while the loop is going, since front() needs an element.
    label.text = promoText.front();
    label.GetNode().rect.position = {promoStartPositionX, kPromoY};
    // The text travels until it has passed the origin by its own width. From 1000 with a text 400
    // wide, it ends at -400 and stands at 300 halfway. The time is fixed, so a longer text moves
    // faster.
    const float end = -label.PreferredWidth();
    for (float s = 0; s <= 1; s += static_cast<float>(GetRuntime().GetClock().DeltaTime()) / promoSeconds) {
      label.GetNode().rect.position = {promoStartPositionX + (end - promoStartPositionX) * s, kPromoY};
      co_await platform::NextFrame();
    }
    // The stepping seldom lands on exactly 1, so the end position is set outright before the one
    // second pause.
    label.GetNode().rect.position = {end, kPromoY};
    co_await platform::WaitSeconds(1);
  }
}

// Lets go of what the lobby borrowed: panels and popups become null, which the null tests
// elsewhere turn into no action, and the sprite maps are emptied. Showing cards again would need
// SaveImageAsset first. The skin pictures are released last, after the click handlers are gone.
void ZarnUILobby::clearReference() {
  with_.panels = nullptr;
  with_.pendingPurchasing = nullptr;
  with_.popupConfirmation = nullptr;
  with_.spamConfirmation = nullptr;
  listGameImageColor.clear();
  listGameImageBW.clear();
  listFillImage.clear();
  listBtnDownloadImage.clear();
  clickGameAudioSource.clear();
  games.clear();
  ui::RemoveClickListeners(GetNode());
  if (with_.instantiateMainAsset) with_.instantiateMainAsset->DeleteReference();
}

// ---------------------------------------------------------------- popups

void ZarnUILobby::checkForFriendRequest() {
  ShowFriendRequestCount(*layout.friendRequestBubble, *layout.txtFriendRequest);
}

// Offers to go back to an unfinished game. The loading screen comes down first so the popup can be
// answered, and the submit button's old handler is removed so that a press acts on the latest
// record alone.
void ZarnUILobby::ShowPopupUserOnGame(const SocketIOEvent& e) {
  if (with_.panelLoading) with_.panelLoading->StopLoadingScene();
  ui::Button& submit = *layout.btnSubmitUserOnGame;
  submit.onClick.RemoveAll();
  // The event is passed by reference, so its data is copied into the handler, which runs later
  // when the user presses the button. The fields are checked at that point, and a bad record
  // closes the popup without leaving the lobby.
  submit.onClick.Add(LifeToken(), [this, data = e.data] {
    const auto gameCode = json::GetString(data, "gameCode");
    const auto id = json::GetInt32(data, "id");
    if (!gameCode || !id) {
      Log::Error(kZarnUILobbyTitle, "the unfinished game's record lacks its table or game; dropped");
      layout.popup_user_on_game->SetActive(false);
      return;
    }
    if (!Installed(*gameCode)) {
      if (with_.popup_notif)
        with_.popup_notif->ShowPopUpNotif(
            5, ZarnHelperFunction::DictionaryTextOrKey("L_DOWNLOAD_GAME", kZarnUILobbyTitle));
      layout.popup_user_on_game->SetActive(false);
      return;
    }
    if (with_.panelLoading) with_.panelLoading->StartLoadingScene(false);
    // The table id is stored and the kept reply is dropped before the scene changes, so the record
    // is used up once the user has accepted it.
    Services::Prefs().SetInt(SettingKeys::table_id, *id);
    ZarnUserData::ResponseUserOnGame.reset();
    if (with_.globalLobby) with_.globalLobby->ChangeScene(*gameCode);
  });
  const platform::Json* name = e.data.is_object() && e.data.contains("gameName") ? &e.data.at("gameName") : nullptr;
  layout.txtPopupUserOnGame->text = ZarnHelperFunction::DictionaryTextOrKey("L_USER_IN_GAME", kZarnUILobbyTitle) + " " +
                                    (name ? Log::Dump(*name) : std::string("null"));
  layout.popup_user_on_game->SetActive(true);
}

// Shows a popup that was noted before this scene existed. Just "user_conflict" is acted on, and
// the whole list is emptied afterwards even if the popup could not be shown, so a name is looked
// at by one lobby start and no more.
void ZarnUILobby::CheckPopupPending() {
  auto& pending = ZarnHelperFunction::popupPendingName;
  foundation::LoadingManagerLobby* popups = with_.lobbyPopups;
  if (std::find(pending.begin(), pending.end(), "user_conflict") != pending.end() && popups &&
      popups->btnCloseConflict && popups->popUpUserConflict) {
    popups->btnCloseConflict->onClick.Add(LifeToken(), [this] { GetRuntime().LoadScene("LoginScene"); });
    popups->popUpUserConflict->SetActive(true);
  }
  pending.clear();
}

void ZarnUILobby::onGetPromo(const SocketIOEvent& e) { Log::Info(kZarnUILobbyTitle, "get_promo " + Log::Dump(e.data)); }

}  // namespace lobby
