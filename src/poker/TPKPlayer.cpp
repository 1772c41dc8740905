/*
 * Builds one seat's panel at a poker table and keeps it in step with the game: name, chips, action
 * badge, blind and dealer icons, turn timer, dealt cards and chat bubble. A player's action enters
 * through AnimationAction, which updates the chips and then passes to the fold, blind or plain
 * action path; these set the badge, write the log and hand bets to the seat's bet container.
 * Seat-bound nodes live in arrays of the UI manager indexed by seatid, so seatid must be set
 * before they are used, and -1 means no seat. Movements run as steps that span many frames and
 * read the game phase from go->hand, which is why DeleteReference stops them before it drops the
 * pointers.
 */
#include "poker/TPKPlayer.h"

#include <algorithm>
#include <cctype>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ShortenValue.h"
#include "foundation/StringShortcut.h"
#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/data/JsonFwd.h"
#include "platform/data/Settings.h"
#include "platform/device/Services.h"
#include "platform/net/SocketIO.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "poker/TPKAnimation.h"
#include "poker/TPKAudioManager.h"
#include "poker/TPKBetContainer.h"
#include "poker/TPKCircularTimer.h"
#include "poker/TPKGameManager.h"
#include "poker/TPKLog.h"
#include "poker/TPKNetworkManager.h"
#include "poker/TPKObjPosition.h"
#include "poker/TPKPlayerCard.h"
#include "poker/TPKUIManager.h"
#include "poker/TpkBet.h"
#include "table_common/ChatBubblePlayer.h"
#include "table_common/ChatLogLine.h"
#include "table_common/ChatReceive.h"
#include "table_common/ExitRouting.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/GiftEmoticonController.h"
#include "table_common/LoadProfile.h"
#include "table_common/SeatName.h"

namespace poker {

namespace ui = platform::ui;
using foundation::GlobalVariable;
using foundation::ShortenValue;
using foundation::StringShortcut;

namespace {

constexpr int32_t kSentence = StringShortcut::kSentence;
constexpr int32_t kUpper = StringShortcut::kUpper;
constexpr int32_t kLower = StringShortcut::kLower;

}  // namespace

// Check shares the call badge, while bet and all-in share the raise badge. The blinds have no
// entry because ShowActionBlind handles them. Any other code gets the default look, whose empty
// key makes ShowAction stop before it touches the badge.
TPKPlayer::ActionLook TPKPlayer::LookOf(int32_t code) {
  switch (code) {
    case kCheck: return {kBadgeCall, "L_CHECK", "CEK", kUpper, false, false};
    case kCall: return {kBadgeCall, "L_CALL", "IKUT", kUpper, true, false};
    case kRaise: return {kBadgeRaise, "L_RAISE", "NAIK", kUpper, true, false};
    case kFold: return {kBadgeFold, "L_FOLD", "BALIK", kUpper, false, false};
    case kBet: return {kBadgeRaise, "L_BET", "TARUH", kUpper, true, false};
    case kAllIn: return {kBadgeRaise, "L_ALL", "Semua", kSentence, true, true};
    default: return {};
  }
}

// Creates the whole node tree in code and stores pointers into it; the nodes belong to the panel,
// not to this component. Several fields point at the same node, for example playerAction and
// rectPlayerAction, so a change through one is seen through the other.
TPKPlayer& TPKPlayer::Build(Node& parent, int32_t seat) {
  Node& panel = parent.AddChild("playerPanel" + std::to_string(seat));
  auto& p = panel.AddComponent<TPKPlayer>();
  p.playerObject = &panel;
  p.RectBgProfile = &ui::AddImage(panel, "BgProfile", "seat_background").GetNode();
  p.RectPlayerMaskPictureProfile = &ui::AddImage(panel, "MaskPictureProfile", "seat_mask").GetNode();
  ui::AddImage(*p.RectPlayerMaskPictureProfile, "PictureProfile", "avatar_default");
  p.btnOpenProfile = &ui::AddButton(panel, "BtnOpenProfile");
  p.rectBtnOpenProfile = &p.btnOpenProfile->GetNode();
  // The profile button is a clear area over the avatar.
  p.rectBtnOpenProfile->Get<ui::Image>()->color = ui::Color{1, 1, 1, 0};
  p.playerAvatarFold = &ui::AddImage(panel, "AvatarFold", "seat_fold").GetNode();
  p.rectPlayerAvatarFold = p.playerAvatarFold;
  p.playerAvatarFold->SetActive(false);
  // The dimming, the turn's ring and the waiting mark lie over the avatar:
  // a press on them still opens the profile.
  p.playerAvatarFold->Get<ui::Image>()->raycastTarget = false;

  // "CircularTimer/Timer" is the panel's old timer object, kept hidden; the
  // ring is "CircularTimer/Ring".
  p.playerCircularTimer = &panel.AddChild("CircularTimer");
  p.recPlayerCircularTimer = p.playerCircularTimer;
  p.playerCircularTimer->AddChild("Timer");
  auto& timer = p.playerCircularTimer->AddComponent<TPKCircularTimer>();
  timer.parentTimer = p.playerCircularTimer;
  timer.imgLoadingBar = &ui::AddImage(*p.playerCircularTimer, "Ring", "timer_ring");
  timer.imgLoadingBar->fillAmount = 0;
  timer.imgLoadingBar->raycastTarget = false;
  timer.CenterKnob = &p.playerCircularTimer->AddChild("CenterKnob");
  timer.knob = &ui::AddImage(*timer.CenterKnob, "Knob", "timer_knob").GetNode();
  timer.knob->Get<ui::Image>()->raycastTarget = false;
  // This is the knob's rest position, and cleanPlayer puts it back to the same {0, 77} when the
  // seat empties.
  timer.knob->rect.position = {0, 77};
  timer.CenterKnob->SetActive(false);
  p.playerCircularTimer->SetActive(false);
  p.scriptCt = &timer;

  p.recPlayername = &ui::AddImage(panel, "PlayerName", "seat_name").GetNode();
  p.playerLblName = &ui::AddText(*p.recPlayername, "LblName");
  p.playerLblName->align = ui::TextAlign::Center;
  p.recPlayerLblName = &p.playerLblName->GetNode();
  p.playerBgChips = &ui::AddImage(panel, "BgChips", "seat_chips").GetNode();
  p.recPlayerBgChips = p.playerBgChips;
  p.LblChip = &ui::AddText(*p.playerBgChips, "LblChip");
  p.rectLblChip = &p.LblChip->GetNode();
  p.rectPlayerIconChip = &ui::AddImage(*p.playerBgChips, "IconChip", "chip_icon").GetNode();
  p.playerWaitNewRound = &ui::AddImage(panel, "WaitNewRound", "seat_waiting").GetNode();
  p.playerWaitNewRound->Get<ui::Image>()->raycastTarget = false;
  p.recPlayerWaitNewRound = p.playerWaitNewRound;
  p.playerLblNewRound = &ui::AddText(*p.playerWaitNewRound, "LblNewRound");
  p.playerLblNewRound->align = ui::TextAlign::Center;
  p.recPlayerLblNewRound = &p.playerLblNewRound->GetNode();
  p.imgPlayerAction = &ui::AddImage(panel, "PlayerAction");
  p.playerAction = &p.imgPlayerAction->GetNode();
  p.rectPlayerAction = p.playerAction;
  p.playerLblActionPlayer = &ui::AddText(*p.playerAction, "LblAction");
  // Centred, clear of the badge's rounded ends.
  p.playerLblActionPlayer->align = ui::TextAlign::Center;
  p.playerAction->SetActive(false);
  p.playerPosGift = &panel.AddChild("PosGift");
  panel.AddChild("PosEmoticon");
  p.posChip = &panel.AddChild("PosChip");
  p.playerDealCard = &panel.AddChild("DealCard");
  // Sizes are applied through the stored pointers, and Resize skips null ones without notice, so
  // this has to follow the creation of the nodes.
  p.Resize(false);
  // The handler captures the component by reference, so it is registered with the component's life
  // token.
  p.btnOpenProfile->onClick.Add(p.LifeToken(), [&p] { p.openProfile(); });
  return p;
}

void TPKPlayer::Start() {
  if (playerLblNewRound) playerLblNewRound->text = StringShortcut::GetText("L_WAITING", "Menunggu", kSentence);
}

// The name is fitted to a width that depends on isLocal, so isLocal has to be right before this
// call. The seat id stored here is the index that the bet, icon, bubble and profile code uses
// later.
void TPKPlayer::SetName(const std::string& namePlayer, int32_t userId, int32_t sid) {
  uid = userId;
  username = namePlayer;
  seatid = sid;
  table_common::ShowSeatName(playerLblName, namePlayer, isLocal ? kLocalNameWidth : kOtherNameWidth);
}

// Amounts below 1 count as an empty bank: 0.4 is stored and shown as 0. The label is rewritten
// only when the stored value changes, so repeated updates with the same total cost nothing.
void TPKPlayer::setBank(const platform::Decimal& newTotal) {
  const platform::Decimal value = newTotal < 1 ? platform::Decimal(0) : newTotal;
  if (value == chip) return;
  chip = value;
  if (LblChip) LblChip->text = ShortenValue::chipValue(value.ToFloat());
}

// Takes an action with the bet amount and the credit left after it. The bank is updated even when
// the code lies outside kCheck to kSmallBlind; such a code then changes nothing else, and the
// previous action stays in place.
void TPKPlayer::AnimationAction(int32_t intAction, const platform::Decimal& amount, platform::Decimal credit) {
  if (credit < 1) credit = 0;
  if (isLocal && go) go->myPot = credit;
  setBank(credit);
  if (intAction < kCheck || intAction > kSmallBlind) return;
  // Stored before the branches because ShowAction takes no code and reads this field.
  action = intAction;
  if (intAction == kFold) {
    // Returns without reaching the reset of isFold below: ShowActionFold sets that flag itself and
    // uses it to notice a repeated fold.
    ShowActionFold();
    return;
  }
  if (intAction == kBigBlind || intAction == kSmallBlind)
    ShowActionBlind(intAction, amount);
  else
    ShowAction(amount);
  // Any action other than a fold means the player is in the hand again, so the turn timer, which
  // SetTimerMillis refuses to a folded player, can start.
  isFold = false;
}

// Null while no game manager is set, so callers test the result before they use it.
TPKNetworkManager* TPKPlayer::Network() const { return go ? go->With().network : nullptr; }

void TPKPlayer::WriteLog(const std::string& line) {
  table_common::AddChatAndTableLog(go ? go->With().chatReceive : nullptr, line);
}

// The sprite number indexes imgPlayerAct without a range check; callers pass the badge constants
// that LookOf returns.
void TPKPlayer::SetBadge(int32_t sprite, const std::string& label) {
  if (!playerAction || !imgPlayerAction || !playerLblActionPlayer) return;
  playerAction->SetActive(true);
  imgPlayerAction->SetSprite(imgPlayerAct[static_cast<size_t>(sprite)]);
  playerLblActionPlayer->text = label;
}

// seatid picks the bet container, while tarPos travels along as a separate value. The two are
// equal after OtherPositionPlayer but can differ after OtherInLocalPositionPlayer.
void TPKPlayer::SendBet(const platform::Decimal& amount, bool allIn) {
  if (!ui || seatid < 0 || seatid >= TPKUIManager::kSeats) return;
  if (TPKBetContainer* bet = ui->scriptPlayerAction[static_cast<size_t>(seatid)])
    bet->SendAction(seatid, amount, tarPos, allIn);
}

// Shows the badge for the stored action, then logs it and starts the bet. A check moves no chips,
// so it plays its own clip, logs a line without an amount and leaves before SendBet.
void TPKPlayer::ShowAction(const platform::Decimal& amount) {
  const ActionLook look = LookOf(action);
  if (look.key[0] == '\0') return;
  SetBadge(look.sprite, StringShortcut::GetText(look.key, look.fallback, look.textCase));
  if (action == kCheck) {
    if (ta) ta->PlayCheckClip();
    WriteLog(username + " " + StringShortcut::GetText("L_CHECK", "Cek", kLower));
    return;
  }
  // The log reuses the label that SetBadge has just written, in lower case: a badge reading "NAIK"
  // gives the player's name, then "naik", then the shortened amount.
  WriteLog(username + " " + platform::AsciiLower(playerLblActionPlayer ? playerLblActionPlayer->text : std::string()) + " " +
           ShortenValue::chipValue(amount.ToFloat()));
  SendBet(amount, look.allIn);
}

// The visual part runs on each call: the local player's two cards are tinted and the bet controls
// hidden, while another player's dealt cards fly to the dealer. The clip, badge, log line and
// auto-join exit come after the isFold test and so happen once per fold.
void TPKPlayer::ShowActionFold() {
  if (isLocal && go) {
    go->meFold = 1;
    if (ui && go->mySeatID >= 0 && go->mySeatID < TPKUIManager::kSeats)
      if (TPKPlayerCard* cards = ui->pCardScript[static_cast<size_t>(go->mySeatID)]) {
        if (cards->imgPCard1) cards->imgPCard1->color = kFoldTint;
        if (cards->imgPCard2) cards->imgPCard2->color = kFoldTint;
      }
    if (TpkBet* panel = go->With().tpkBet) panel->InActivePanelControl();
  } else if (playerDealCard && ui && ui->ActDealer) {
    const Vec2 dealer = ui->ActDealer->WorldPosition();
    // CardFold waits one frame before it touches its card, so no card leaves this parent while the
    // loop is still counting through the children.
    for (size_t i = playerDealCard->ChildCount(); i-- > 0;)
      if (Node* card = playerDealCard->Child(i); card && card->ActiveSelf()) StartStep(CardFold(card, dealer, 1));
  }
  if (playerAvatarFold) playerAvatarFold->SetActive(true);
  if (playerBgChips) playerBgChips->SetActive(true);
  if (isFold) return;
  if (ta) ta->PlayFoldClip();
  isFold = true;
  const ActionLook look = LookOf(kFold);
  SetBadge(look.sprite, StringShortcut::GetText(look.key, look.fallback, look.textCase));
  WriteLog(username + " " + StringShortcut::GetText("L_FOLD", "Balik", kLower));

  // Only the local player who came in by auto-join and is not already leaving goes on from here;
  // for everyone else the fold ends with the log line.
  if (!GlobalVariable::isAutoJoin || !go || go->isExitRoom || !isLocal) return;
  // Decides where the auto-joined player goes next: an unknown game code leads back to the lobby,
  // an installed game leads to the friend's table, and the remaining case shows the download
  // notice.
  const table_common::FriendGame game = table_common::FriendGameOf(
      GlobalVariable::targetGameCode, [](const std::string& key) { return platform::Services::Prefs().GetInt(key); });
  if (game == table_common::FriendGame::Unknown) {
    TPKLog::TextLogError("fold: unknown game code \"" + GlobalVariable::targetGameCode + "\"");
    if (TPKNetworkManager* network = Network()) network->StartStep(network->ChangeScene("LobbyScene", 0));
    return;
  }
  if (game == table_common::FriendGame::Installed) {
    go->SendFriendTableExit();
  } else {
    // A missing text is the caller's failure to log, as the handlers do.
    go->PopUpNotif(2, GlobalVariable::dictionaryLanguage.at("L_DOWNLOAD_GAME"));
  }
}

// Moves the blind icon to this seat, then logs and sends the blind as a bet. Without an icon, game
// manager, UI manager, valid seat or anchor it returns early, and then the bet is not sent either.
void TPKPlayer::ShowActionBlind(int32_t intAction, const platform::Decimal& amount) {
  const bool big = intAction == kBigBlind;
  Node* icon = big ? playerBB : playerSB;
  if (!icon || !ui || !go || seatid < 0 || seatid >= TPKUIManager::kSeats) return;
  Node* anchor = ui->pPosIconIn[static_cast<size_t>(seatid)];
  if (!anchor) return;
  // The world position is saved before the parent changes and restored after it, so the icon stays
  // where it was on screen and iconMove can slide it from there.
  const Vec2 at = icon->WorldPosition();
  icon->SetParent(*anchor);
  icon->SetWorldPosition(at);
  icon->SetActive(true);
  icon->rect.scale = {1, 1};
  // A reference into the game manager, so setting it below marks the icon as placed for later
  // calls too. The first placement snaps the icon onto the anchor; later ones slide it over from
  // the previous place.
  bool& placed = big ? go->isNewBB : go->isNewSB;
  if (placed) {
    StartStep(iconMove(big ? 2 : 3));
  } else {
    placed = true;
    icon->rect.position = {0, 0};
  }
  WriteLog(username + (big ? " Big Blind " : " Small Blind ") + ShortenValue::chipValue(amount.ToFloat()));
  SendBet(amount, false);
}

// A visible button slides to this seat, and a hidden one appears directly on the anchor. posout
// chooses the outer anchor over the inner one, in both cases.
void TPKPlayer::ShowDealerButton(bool posout) {
  if (!playerDealer || !ui || seatid < 0 || seatid >= TPKUIManager::kSeats) return;
  if (playerDealer->ActiveSelf()) {
    StartStep(iconMove(posout ? 0 : 1));
  } else if (Node* anchor = (posout ? ui->pPosIconOut : ui->pPosIconIn)[static_cast<size_t>(seatid)]) {
    playerDealer->SetParent(*anchor);
    playerDealer->rect.position = {0, 0};
    playerDealer->SetActive(true);
  }
  playerDealer->rect.scale = {1, 1};
}

// The argument selects both the icon and its goal: 0 moves the dealer button to the outer anchor,
// 1 moves it to the inner one, 2 moves the big blind and 3 the small blind, both to the inner
// anchor.
platform::Step TPKPlayer::iconMove(int32_t isIconOut) {
  co_await platform::WaitSeconds(0.1);
  // The seat is checked after the wait because cleanPlayer may have set seatid to -1 in the
  // meantime, which would index outside the anchor arrays.
  if (!ui || seatid < 0 || seatid >= TPKUIManager::kSeats) co_return;
  const auto seat = static_cast<size_t>(seatid);
  Node* target = isIconOut <= 0 ? ui->pPosIconOut[seat] : ui->pPosIconIn[seat];
  Node* moving = isIconOut == 3 ? playerSB : isIconOut == 2 ? playerBB : playerDealer;
  auto& clock = GetRuntime().GetClock();
  while (target && moving) {
    // The goal is read again on each pass, so the icon still arrives if the layout moves the
    // anchor during the slide.
    const Vec2 to = target->WorldPosition();
    if (Distance(moving->WorldPosition(), to) > 0.1f) {
      // Once the hand is past phase 2 the slide is cut short and the icon is put straight onto its
      // anchor.
      if (go && go->hand > 2) {
        moving->SetParent(*target);
        moving->rect.position = {0, 0};
        co_return;
      }
      // Scaled by the frame time, so the speed on screen does not depend on the frame rate.
      const float step = kIconSpeed * static_cast<float>(clock.DeltaTime());
      moving->SetWorldPosition(MoveTowards(moving->WorldPosition(), to, step));
      co_await platform::WaitSeconds(TPKUIManager::kFrameWait);
    } else {
      moving->SetParent(*target);
      co_await platform::WaitSeconds(0.1);
      co_return;
    }
  }
}

// Slides a folded card to the given point while it fades, then gives it back through
// ReturnDealtCard. The color argument is the starting alpha, not a tint.
platform::Step TPKPlayer::CardFold(Node* objectCard, Vec2 toPosition, float color) {
  co_await platform::NextFrame();
  auto& clock = GetRuntime().GetClock();
  // The card can be destroyed elsewhere between two passes, for example by CleanDealCard when
  // there is no pool, so its life token is tested before each use of the raw pointer.
  const std::weak_ptr<const void> alive = objectCard ? objectCard->LifeToken() : std::weak_ptr<const void>();
  while (!alive.expired()) {
    const int32_t phase = go ? go->hand : 0;
    // The flight goes on only in phases 4 to 11. At 3 or 12 the card is returned at once, wherever
    // it is, and a missing game manager counts as phase 0 with the same result.
    if (Distance(objectCard->WorldPosition(), toPosition) <= 0.1f || phase < 4 || phase > 11) {
      ReturnDealtCard(*objectCard);
      co_return;
    }
    // Starting from 1, the alpha reaches about 0 after 20 passes, which takes at least 0.2 s with
    // the wait of 0.01 s in each.
    color -= 0.05f;
    if (auto* picture = objectCard->Get<Image>()) picture->color = {1, 1, 1, color};
    objectCard->SetWorldPosition(MoveTowards(objectCard->WorldPosition(), toPosition,
                                             kIconSpeed * static_cast<float>(clock.DeltaTime())));
    co_await platform::WaitSeconds(0.01);
  }
}

// Sends the seat's bet to the dealer after the delay and clears the action badge. The blind icons
// are hidden only when both are showing; if just one is active, it stays.
void TPKPlayer::BetToDealer(float _delay) {
  if (!ui) return;
  if (seatid >= 0 && seatid < TPKUIManager::kSeats)
    if (TPKBetContainer* bet = ui->scriptPlayerAction[static_cast<size_t>(seatid)])
      StartStep(bet->ToDealerAnimation(_delay));
  resetAction();
  if (playerBB && playerSB && playerBB->ActiveSelf() && playerSB->ActiveSelf()) CleanIcon();
}

// Hides the badge and forgets the last action, but leaves isFold alone, so a folded player stays
// folded when the bets are collected.
void TPKPlayer::resetAction() {
  action = -1;
  if (playerAction) playerAction->SetActive(false);
}

void TPKPlayer::CleanIcon() {
  if (playerBB) playerBB->SetActive(false);
  if (playerSB) playerSB->SetActive(false);
}

// True is the playing look: chips shown, dimming and waiting mark hidden. False is the exact
// reverse, used for a player who waits for the next round.
void TPKPlayer::WaitingProcess(bool activecomponent) {
  if (playerAvatarFold) playerAvatarFold->SetActive(!activecomponent);
  if (playerBgChips) playerBgChips->SetActive(activecomponent);
  if (playerWaitNewRound) playerWaitNewRound->SetActive(!activecomponent);
}

void TPKPlayer::StartTimerMove(float duration) { SetTimerMillis(duration, duration); }

// Only the second value reaches the timer; the first is ignored, and StartTimerMove passes its
// duration as both. A folded player gets no timer.
void TPKPlayer::SetTimerMillis(float /*duration*/, float valpermil) {
  if (isFold || !scriptCt) return;
  if (playerCircularTimer) playerCircularTimer->SetActive(true);
  scriptCt->InitTimer(valpermil);
}

void TPKPlayer::SetInactiveTimer() {
  if (scriptCt) scriptCt->InactiveTimer();
}

// Each seat's holder has two bubbles as children, and one of them is used according to where the
// player sits on screen. With posbubble 1, child 0 shows the text and child 1 is closed; otherwise
// the roles swap. A holder with fewer than two children shows nothing.
void TPKPlayer::AddChatBubbleOnPlayer(const std::string& _text) {
  if (!ui || seatid < 0 || seatid >= TPKUIManager::kSeats) return;
  Node* holder = ui->Bubble[static_cast<size_t>(seatid)];
  if (!holder || holder->ChildCount() < 2) return;
  // Has to run before posbubble is read on the next line, because that value is held by the class
  // and not by this player.
  TPKObjPosition::SetRelativePos(tarPos);
  const bool first = TPKObjPosition::posbubble == 1;
  auto* closing = holder->Child(first ? 1 : 0)->GetComponent<table_common::ChatBubblePlayer>();
  auto* used = holder->Child(first ? 0 : 1)->GetComponent<table_common::ChatBubblePlayer>();
  if (closing) closing->CloseChat();
  if (!used) return;
  used->GetNode().rect.position = {0, 0};
  used->NewChat(_text, 3);
}

// The panel opens at once with the avatar already on the table, and the profile request follows,
// so the player does not wait for the answer to see it open. This seat is also set as the receiver
// in the asset loader.
void TPKPlayer::openProfile() {
  if (!ui || seatid < 0 || seatid >= TPKUIManager::kSeats) return;
  if (ui->_ProfileLoadScript)
    ui->_ProfileLoadScript->OpenPlayerProfile(isLocal, ui->imgPlayerAvatar[static_cast<size_t>(seatid)], uid);
  if (TPKNetworkManager* network = Network()) {
    platform::Settings& prefs = platform::Services::Prefs();
    network->SendRecord("request_profile",
                        TPKNetworkManager::OpenProfile{prefs.GetString(foundation::SettingKeys::session_id),
                                                       prefs.GetString(foundation::SettingKeys::user_key), uid});
  }
  if (_gameAssetLoad) _gameAssetLoad->AssignReceiver(seatid, username, false);
}

// Switches between the large layout for the local player and the small one for the others.
// Background, profile button, fold dimming and timer ring share one size so that they cover each
// other, and the mask is 2 smaller in each direction: 193 by 197 inside 195 by 199.
void TPKPlayer::Resize(bool large) {
  const auto set = [](Node* n, Vec2 size) {
    if (n) n->rect.size = size;
  };
  const Vec2 avatarSize = large ? Vec2{195, 199} : Vec2{155, 158};
  for (Node* n : {RectBgProfile, rectBtnOpenProfile, rectPlayerAvatarFold, recPlayerCircularTimer}) set(n, avatarSize);
  set(RectPlayerMaskPictureProfile, large ? Vec2{193, 197} : Vec2{153, 156});
  for (Node* n : {recPlayername, recPlayerLblName}) set(n, large ? Vec2{211, 37} : Vec2{170, 30});
  for (Node* n : {recPlayerBgChips, rectLblChip, recPlayerWaitNewRound, recPlayerLblNewRound})
    set(n, large ? Vec2{270, 51} : Vec2{212.5f, 40});
  set(rectPlayerIconChip, large ? Vec2{51, 49} : Vec2{40, 40});
  if (playerLblName) playerLblName->fontSize = large ? 25 : 20;
  if (playerLblNewRound) playerLblNewRound->fontSize = large ? 25 : 20;
  if (LblChip) LblChip->fontSize = large ? 35 : 24;
}

// Applies the positions that depend on the side of the table. It ends in PlaceIcons, which looks
// up the anchors by seatid, so callers set seatid first.
void TPKPlayer::PlaceAnchors(float giftx, float icx, float icy, float ocx, float ocy, float dcardx, float dcardy,
                             float dchildx, float rotdealz) {
  if (playerPosGift) playerPosGift->rect.position = {giftx, 0};
  if (playerDealCard) {
    playerDealCard->rect.position = {dcardx, dcardy};
    playerDealCard->rect.rotation = rotdealz;
    // The second card is offset from the first only when exactly two cards are dealt.
    if (playerDealCard->ChildCount() == 2) playerDealCard->Child(1)->rect.position = {dchildx, 0};
  }
  PlaceIcons({icx, icy}, {ocx, ocy});
}

// Moves the seat's two anchors and then zeroes the icons' own offsets, so each icon sits exactly
// on whichever parent holds it at that moment.
void TPKPlayer::PlaceIcons(Vec2 inner, Vec2 outer) {
  if (ui && seatid >= 0 && seatid < TPKUIManager::kSeats) {
    if (Node* in = ui->pPosIconIn[static_cast<size_t>(seatid)]) in->rect.position = inner;
    if (Node* out = ui->pPosIconOut[static_cast<size_t>(seatid)]) out->rect.position = outer;
  }
  for (Node* icon : {playerDealer, playerBB, playerSB}) {
    if (!icon) continue;
    icon->rect.position = {0, 0};
    icon->rect.scale = {1, 1};
  }
}

// The large layout with fixed positions. Unlike the two methods for other players it takes no
// seat, so seatid and tarPos must already be set.
void TPKPlayer::LocalPositionPlayer(float rotdealz) {
  Resize(true);
  for (Node* n : {recPlayerBgChips, recPlayerWaitNewRound})
    if (n) n->rect.position = {0, -115};
  if (rectPlayerIconChip) rectPlayerIconChip->rect.position = {-108, 0};
  if (recPlayername) recPlayername->rect.position = {0, -73};
  if (rectPlayerAction) rectPlayerAction->rect.position = {0, -38};
  // The large layout keeps the second dealt card where it is.
  if (playerPosGift) playerPosGift->rect.position = {-105, 0};
  if (playerDealCard) {
    playerDealCard->rect.position = {185, 70};
    playerDealCard->rect.rotation = rotdealz;
  }
  PlaceIcons({-90, 95}, {-130, 90});
}

// The small layout, where seat number and screen position are the same value i.
void TPKPlayer::OtherPositionPlayer(float giftx, float icx, float icy, float ocx, float ocy, float dcardx,
                                    float dcardy, float dchildx, float rotdealz, int32_t i) {
  seatid = i;
  tarPos = i;
  Resize(false);
  for (Node* n : {recPlayerBgChips, recPlayerWaitNewRound})
    if (n) n->rect.position = {0, -93};
  if (rectPlayerIconChip) rectPlayerIconChip->rect.position = {-85, 0};
  if (recPlayername) recPlayername->rect.position = {0, -60};
  if (rectPlayerAction) rectPlayerAction->rect.position = {0, -28};
  PlaceAnchors(giftx, icx, icy, ocx, ocy, dcardx, dcardy, dchildx, rotdealz);
}

// Used when seat number and screen position differ: ms becomes the seat and np the position. Sizes
// and label positions are left as they are.
void TPKPlayer::OtherInLocalPositionPlayer(float giftx, float icx, float icy, float ocx, float ocy, float dcx,
                                           float dcy, float dchildx, float rdz, int32_t ms, int32_t np) {
  seatid = ms;
  tarPos = np;
  PlaceAnchors(giftx, icx, icy, ocx, ocy, dcx, dcy, dchildx, rdz);
}

// Places the local seat's panel, bubble and win anchor. With more than one active player they
// shift to the left. A lone player is centred only while hand is outside 1 to 13: at hand 5
// nothing moves, and at hand 14 the panel returns to {0, 0}.
void TPKPlayer::SetPositionPlayer() {
  TPKNetworkManager* network = Network();
  if (!go || !ui || !network || go->mySeatID < 0 || go->mySeatID >= TPKUIManager::kSeats) return;
  const auto me = static_cast<size_t>(go->mySeatID);
  Node* bubble = ui->Bubble[me];
  Node* winAnchor = ui->pCardScript[me] ? ui->pCardScript[me]->pWin : nullptr;
  const auto place = [](Node* n, Vec2 at) {
    if (n) n->rect.position = at;
  };
  if (network->activePlayer > 1) {
    place(playerObject, {-88, -22});
    place(bubble, {-90, 0});
    place(winAnchor, {-90, -70});
  } else if (go->hand < 1 || go->hand > 13) {
    place(playerObject, {0, 0});
    place(bubble, {0, 20});
    place(winAnchor, {0, -70});
  }
  // World positions are read last, so that a shift made above is included in what the gift
  // controller receives.
  if (_geController && ui->playerPosGift[me] && ui->playerPosEmoticon[me])
    _geController->PlayerMove(ui->playerPosGift[me]->WorldPosition(), ui->playerPosEmoticon[me]->WorldPosition(),
                              go->mySeatID);
}

// Chooses the same two bubble positions as SetPositionPlayer, but by the player count alone,
// without looking at the hand phase.
void TPKPlayer::SetPosBubbleChat() {
  TPKNetworkManager* network = Network();
  if (!go || !ui || !network || go->mySeatID < 0 || go->mySeatID >= TPKUIManager::kSeats) return;
  if (Node* bubble = ui->Bubble[static_cast<size_t>(go->mySeatID)])
    bubble->rect.position = network->activePlayer < 2 ? Vec2{0, 20} : Vec2{-90, 0};
}

// Clears what belongs to one hand and keeps the player seated: uid, username, seatid and chip
// stay. With fewer than two active players the seat gets the waiting look; otherwise, or without a
// network manager, it is only dimmed.
void TPKPlayer::CleanAfterGame() {
  isFold = false;
  CleanIcon();
  CleanDealCard();
  ResetValue();
  resetPosChip();
  resetAction();
  SetInactiveTimer();
  if (TPKNetworkManager* network = Network(); network && network->activePlayer < 2)
    WaitingProcess(false);
  else if (playerAvatarFold)
    playerAvatarFold->SetActive(true);
}

// Empties the seat for the next player. A seatid of -1 fails the range checks in the other
// methods, so late calls for this seat do nothing with the seat arrays.
void TPKPlayer::cleanPlayer() {
  uid = 0;
  avatar = 0;
  username.clear();
  seatid = -1;
  card1 = card2 = 0;
  tarPos = -1;
  chip = 0;
  win = 0;
  isFold = false;
  isplay = 0;
  // The local mark is dropped only once the game manager no longer holds a seat for the user, so
  // mySeatID has to be cleared before this call for it to take effect.
  if (go && go->mySeatID == -1) isLocal = false;
  if (playerLblName) playerLblName->text.clear();
  if (playerAction) playerAction->SetActive(false);
  if (scriptCt && scriptCt->knob) scriptCt->knob->rect.position = {0, 77};
}

void TPKPlayer::CleanDealCard() {
  if (!playerDealCard) return;
  // A copy: a card destroyed without a pool stays a child till the frame ends.
  std::vector<Node*> dealt;
  for (size_t i = 0; i < playerDealCard->ChildCount(); ++i) dealt.push_back(playerDealCard->Child(i));
  for (auto card = dealt.rbegin(); card != dealt.rend(); ++card) ReturnDealtCard(**card);
}

// Gives the card back to the animation's pool, or destroys it when no game manager or animation is
// set. Callers must not use the card afterwards.
void TPKPlayer::ReturnDealtCard(Node& card) {
  if (TPKAnimation* deal = go ? go->With().animation : nullptr)
    deal->ReturnDealerCardToPool(card);
  else
    card.Destroy();
}

void TPKPlayer::ResetValue() {
  card1 = card2 = 0;
  win = 0;
  hand.clear();
}

// The loop ends only because ReturnChipToPool takes the chip off posChip; a chip that stayed a
// child would be returned again without end.
void TPKPlayer::resetPosChip() {
  if (!posChip || !ui) return;
  while (posChip->ChildCount() > 0) ui->ReturnChipToPool(*posChip->Child(posChip->ChildCount() - 1));
}

// The steps stop first because iconMove and CardFold use these pointers across their waits. The
// nodes themselves are not destroyed here, only forgotten.
void TPKPlayer::DeleteReference() {
  StopAllSteps();
  btnOpenProfile = nullptr;
  playerAvatarFold = RectBgProfile = rectBtnOpenProfile = RectPlayerMaskPictureProfile = rectPlayerAvatarFold = nullptr;
  playerCircularTimer = recPlayerCircularTimer = nullptr;
  scriptCt = nullptr;
  playerLblName = LblChip = playerLblNewRound = playerLblActionPlayer = nullptr;
  playerBgChips = recPlayername = recPlayerLblName = recPlayerBgChips = rectLblChip = rectPlayerIconChip = nullptr;
  playerWaitNewRound = recPlayerWaitNewRound = recPlayerLblNewRound = nullptr;
  playerAction = rectPlayerAction = nullptr;
  imgPlayerAction = nullptr;
  playerDealer = playerBB = playerSB = playerObject = playerPosGift = posChip = playerDealCard = nullptr;
  ui = nullptr;
  go = nullptr;
  _gameAssetLoad = nullptr;
  _geController = nullptr;
  ta = nullptr;
}

}  // namespace poker
