// The table view's jackpot panel with its breakdown, the five settings
// switches as the table applies them, the moves of the chat-and-log group
// and the emoticon button that follow auto play, the safe-area shift and
// the side menu's exit and new-table actions.
#include <algorithm>

#include "domino_qiuqiu/DMQAudioManager.h"
#include "domino_qiuqiu/DMQGameManager.h"
#include "domino_qiuqiu/DMQUIManager.h"
#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/Runtime.h"
#include "platform/data/Settings.h"
#include "platform/device/Device.h"
#include "platform/device/Services.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qiuqiu {

namespace ui = platform::ui;
using foundation::SettingKeys;
using platform::Services;

namespace {

constexpr float kBreakdownClose = 0.1f;
constexpr float kGroupClose = 0.0001f;
constexpr float kJackpotBgHeight = 73;
constexpr float kJackpotPanelHeight = 60;
constexpr float kResultFontSize = 21;
constexpr float kResultLineHeight = 26;
constexpr float kResultPadding = 6;
// As wide as the room between the side seats' shown tiles.
constexpr float kResultMaxWidth = 620;
constexpr float kResultColumnGap = 12;
// Over the own hand's Q marks and under the top seats' shown tiles (their
// lowest edge at -21), so that a wide panel of many lines meets none.
constexpr float kResultBottom = -118;
constexpr float kResultMaxHeight = 93;
// Up to this many lines stand in one column, more in two.
constexpr size_t kResultOneColumnLines = 3;
// Where the chat-and-log group and the emoticon button stand with the
// auto-play area shown, and where they close up to without it: side by
// side right of the own avatar, over the chat preview and left of the own
// tiles, so that neither covers the own name or chips. The emoticon button
// is placed by its bottom left corner from the canvas's.
constexpr ui::Vec2 kChatResetTarget{-370, -190};
constexpr ui::Vec2 kChatMoveTarget{-370, -140};
constexpr ui::Vec2 kEmotResetTarget{318, 138};
constexpr ui::Vec2 kEmotMoveTarget{318, 188};

bool StoredOn(std::string_view key) { return Services::Prefs().GetInt(std::string(key)) != 0; }
void Store(std::string_view key, bool on) { Services::Prefs().SetInt(std::string(key), on ? 1 : 0); }

float FrameSeconds(platform::Runtime& rt) { return static_cast<float>(rt.GetClock().DeltaTime()); }

}  // namespace

void DMQUIManager::BuildJackpot(Node& root) {
  jackpotPanel_ = &ui::AddButton(root, "jackpotPanel", "dmq_jackpot_panel").GetNode();
  jackpotBg_ = &ui::AddImage(*jackpotPanel_, "jackpotBg", "dmq_jackpot_bg").GetNode();
  jackpotQtyTxt_ = &ui::AddText(*jackpotPanel_, "jackpotQtyTxt");
  jackpotQtyTxt_->align = ui::TextAlign::Center;
  jackpotSpawnPos_ = &jackpotPanel_->AddChild("jackpotSpawnPos");
  jackpotSpawnPos_->rect.size = {0, 0};
  jackpotBreakdown_ = &ui::AddImage(root, "jackpotBreakdown", "dmq_jackpot_breakdown").GetNode();
  jackpotBreakdown_->rect.size = kBreakdownClosedSize;
  breakdownTypeTxt_ = &ui::AddText(*jackpotBreakdown_, "breakdownTypeTxt").GetNode();
  breakdownQtyTxt_ = &ui::AddText(*jackpotBreakdown_, "breakdownQtyTxt").GetNode();
  jackpotExplaination_ = &ui::AddText(*jackpotBreakdown_, "jackpotExplaination").GetNode();
  ShowBreakdownContents(false);
  if (auto* press = jackpotPanel_->Get<Button>()) press->onClick.Add(LifeToken(), [this] { JackpotBreakdown(); });
}

void DMQUIManager::BuildGroups(Node& root) {
  jackpotChipParent_ = &root.AddChild("jackpotChipParent");
  jackpotChipParent_->rect.size = {0, 0};
  chatAndLogBtn_ = &ui::AddButton(root, "chatAndLogObj", "dmq_button_chat");
  chatAndLogObj_ = &chatAndLogBtn_->GetNode();
  WireButton(chatAndLogBtn_, &DMQUIManager::OnChatAndLogButtonEvent);
  chatResetTargetPos = kChatResetTarget;
  chatMoveTargetPos = kChatMoveTarget;
  emotResetTargetPos = kEmotResetTarget;
  emotMoveTargetPos = kEmotMoveTarget;
  autoplayObj_ = autoPlayBtn_ ? &autoPlayBtn_->GetNode() : nullptr;
  if (autoplayObj_) {
    autoPlayTxt_ = &ui::AddText(*autoplayObj_, "autoPlayTxt");
    autoPlayTxt_->raycastTarget = false;
  }
}

void DMQUIManager::Start() {
  Services::GetDevice().SetKeepAwake(true);
  ShowSeatedControls(false);
  AutoPlayOff();
  // The stored switches, not the scene's, so that entering a table neither
  // overwrites the player's choice nor plays sounds it switched off.
  InitSetting();
}

// ---- Jackpot --------------------------------------------------------------------------

void DMQUIManager::UpdateJackpotText(const platform::Decimal& total) {
  if (!jackpotQtyTxt_) return;
  jackpotQtyTxt_->text = foundation::ZarnHelperFunction::WholeWithCommas(total);
  const float width = jackpotQtyTxt_->PreferredWidth() + kJackpotTextPadding;
  if (jackpotBg_) jackpotBg_->rect.size = {width, kJackpotBgHeight};
  if (jackpotPanel_) jackpotPanel_->rect.size = {width, kJackpotPanelHeight};
}

void DMQUIManager::ShowResults(const std::vector<std::string>& lines) {
  if (!resultPanel_ || !resultText_ || lines.empty()) return HideResults();
  // Many pots' lines stand in two columns, the first half on the left, so
  // the panel keeps its height and its letters stay readable.
  const bool twoColumns = resultTextRight_ && lines.size() > kResultOneColumnLines;
  const size_t leftLines = twoColumns ? (lines.size() + 1) / 2 : lines.size();
  std::string left, right;
  float widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& text = i < leftLines ? left : right;
    text += (text.empty() ? "" : "\n") + lines[i];
    widest = std::max(widest, Text::Measure(lines[i], kResultFontSize));
  }
  // A long name shrinks the letters rather than leave the panel, and so do
  // more lines than its height holds.
  const float columns = twoColumns ? 2 : 1;
  const float columnWidth = (kResultMaxWidth - 2 * kResultPadding - (columns - 1) * kResultColumnGap) / columns;
  const auto rows = static_cast<float>(leftLines);
  const float lineHeight = std::min(kResultLineHeight, (kResultMaxHeight - 2 * kResultPadding) / rows);
  const float fontSize =
      std::min({kResultFontSize, kResultFontSize * columnWidth / widest, kResultFontSize * lineHeight / kResultLineHeight});
  const float textWidth = std::min(columnWidth, widest * fontSize / kResultFontSize);
  const Vec2 size{columns * textWidth + (columns - 1) * kResultColumnGap + 2 * kResultPadding,
                  rows * lineHeight + 2 * kResultPadding};
  auto place = [&](Text& t, const std::string& text, float left) {
    Node& n = t.GetNode();
    n.rect.anchorMin = n.rect.anchorMax = {0.5f, 0.5f};
    n.rect.size = {textWidth, size.y};
    n.rect.position = {left + textWidth / 2 - size.x / 2, 0};
    t.fontSize = fontSize;
    t.text = text;
  };
  place(*resultText_, left, kResultPadding);
  if (resultTextRight_) {
    resultTextRight_->GetNode().SetActive(twoColumns);
    if (twoColumns) place(*resultTextRight_, right, kResultPadding + textWidth + kResultColumnGap);
  }
  resultPanel_->rect.size = size;
  // Grown upwards from just over the own hand's value plates.
  resultPanel_->rect.position = {0, kResultBottom + size.y / 2};
  resultPanel_->SetActive(true);
}

void DMQUIManager::HideResults() { ui::SetShown(resultPanel_, false); }

void DMQUIManager::JackpotBreakdown() {
  if (jackpotBreakdownShown) {
    StartStep(FoldBreakdown());
  } else {
    StartStep(UnfoldBreakdown());
  }
}

void DMQUIManager::ShowBreakdownContents(bool shown) {
  for (Node* n : {breakdownTypeTxt_, breakdownQtyTxt_, jackpotExplaination_}) ui::SetShown(n, shown);
}

platform::Step DMQUIManager::UnfoldBreakdown() {
  if (animatingJackpotBreakdown || !jackpotBreakdown_) co_return;
  jackpotBreakdownShown = true;
  animatingJackpotBreakdown = true;
  Node* panel = jackpotBreakdown_;
  while (ui::Distance(panel->rect.size, kBreakdownOpenSize) > kBreakdownClose) {
    panel->rect.size = ui::MoveTowards(panel->rect.size, kBreakdownOpenSize, kBreakdownSpeed * FrameSeconds(GetRuntime()));
    co_await platform::NextFrame();
  }
  panel->rect.size = kBreakdownOpenSize;
  ShowBreakdownContents(true);
  animatingJackpotBreakdown = false;
  for (double elapsed = 0;;) {
    elapsed += GetRuntime().GetClock().DeltaTime();
    if (!jackpotBreakdownShown) co_return;
    if (elapsed > kBreakdownOpenSeconds) {
      StartStep(FoldBreakdown());
      co_return;
    }
    co_await platform::NextFrame();
  }
}

platform::Step DMQUIManager::FoldBreakdown() {
  while (animatingJackpotBreakdown) {
    co_await platform::NextFrame();
    if (!jackpotBreakdownShown) co_return;
  }
  if (!jackpotBreakdown_) co_return;
  jackpotBreakdownShown = false;
  animatingJackpotBreakdown = true;
  ShowBreakdownContents(false);
  Node* panel = jackpotBreakdown_;
  while (ui::Distance(panel->rect.size, kBreakdownClosedSize) > kBreakdownClose) {
    panel->rect.size =
        ui::MoveTowards(panel->rect.size, kBreakdownClosedSize, kBreakdownSpeed * FrameSeconds(GetRuntime()));
    co_await platform::NextFrame();
  }
  panel->rect.size = kBreakdownClosedSize;
  animatingJackpotBreakdown = false;
}

// ---- Settings switches ------------------------------------------------------------------

void DMQUIManager::InitSetting() {
  sfxOn_ = StoredOn(SettingKeys::fx);
  musicOn_ = StoredOn(SettingKeys::music);
  vibrateOn_ = StoredOn(SettingKeys::vibrate);
  chatSoundOn_ = StoredOn(SettingKeys::chat_sound);
  autoplayOptOn_ = StoredOn(SettingKeys::auto_play);
  InitOptions();
}

void DMQUIManager::InitOptions() {
  SFXOption();
  MusicOption();
  VibrateOption();
  ChatSoundOption();
  AutoplayOption();
}

void DMQUIManager::SFXOption() {
  Store(SettingKeys::fx, sfxOn_);
  if (!audioManager) return;
  audioManager->IsAudioDisabled(!sfxOn_);
  if (!sfxOn_) audioManager->StopAllSFX();
}

void DMQUIManager::MusicOption() {
  Store(SettingKeys::music, musicOn_);
  if (audioManager) audioManager->ToogleBgMusic(musicOn_);
}

void DMQUIManager::VibrateOption() { Store(SettingKeys::vibrate, vibrateOn_); }

void DMQUIManager::ChatSoundOption() {
  Store(SettingKeys::chat_sound, chatSoundOn_);
  if (audioManager) audioManager->IsChatSoundDisabled(!chatSoundOn_);
}

void DMQUIManager::AutoplayOption() {
  if (autoplayOptOn_) {
    ui::SetShown(autoplayObj_, gameManager_ && gameManager_->LocalPlayerSeatID != -1);
    StartStep(MoveGroup(Group::ResetChat));
    StartStep(MoveGroup(Group::ResetEmoticon));
  } else {
    ui::SetShown(autoplayObj_, false);
    StartStep(MoveGroup(Group::MoveChat));
    StartStep(MoveGroup(Group::MoveEmoticon));
    AutoPlayOff();
  }
}

platform::Step DMQUIManager::MoveGroup(Group group) {
  const bool chat = group == Group::MoveChat || group == Group::ResetChat;
  const bool moving = group == Group::MoveChat || group == Group::MoveEmoticon;
  Node* element = chat ? chatAndLogObj_ : emoticonObj_;
  const Vec2 target = chat ? (moving ? chatMoveTargetPos : chatResetTargetPos)
                           : (moving ? emotMoveTargetPos : emotResetTargetPos);
  bool& flag = chat ? (moving ? movingChat : resetingChat) : (moving ? movingEmoticon : resetingEmoticon);
  // A move waits while both opposing moves run.
  const bool& opposeA = moving ? resetingChat : movingChat;
  const bool& opposeB = moving ? resetingEmoticon : movingEmoticon;
  while (opposeA && opposeB) co_await platform::NextFrame();
  if (!element) co_return;
  flag = true;
  double elapsed = 0;
  while (ui::Distance(element->rect.position, target) > kGroupClose) {
    element->rect.position =
        ui::MoveTowards(element->rect.position, target, kGroupMoveSpeed * FrameSeconds(GetRuntime()));
    elapsed += GetRuntime().GetClock().DeltaTime();
    co_await platform::NextFrame();
    if (elapsed > kGroupMoveSeconds) element->rect.position = target;
  }
  element->rect.position = target;
  flag = false;
}

void DMQUIManager::AdjustSafeArea(float adjustLength) {
  const Vec2 down{0, adjustLength};
  auto shift = [down](Node* n) {
    if (n) n->rect.position = n->rect.position - down;
  };
  shift(commandPanel_);
  shift(autoCommandPanel_);
  shift(chatAndLogObj_);
  chatMoveTargetPos = chatMoveTargetPos - down;
  chatResetTargetPos = chatResetTargetPos - down;
  shift(emoticonObj_);
  emotMoveTargetPos = emotMoveTargetPos - down;
  emotResetTargetPos = emotResetTargetPos - down;
  shift(autoplayObj_);
}

void DMQUIManager::ShowSeatedControls(bool seated) {
  ui::SetShown(chatAndLogObj_, seated);
  ui::SetShown(autoplayObj_, seated && StoredOn(SettingKeys::auto_play));
}

// ---- The side menu's leaving actions -------------------------------------------------------

void DMQUIManager::OnExitLobbyEvent() {
  isExitLobby = true;
  isChooseTable = false;
  foundation::GlobalVariable::isAutoJoin = false;
  if (gameManager_) gameManager_->LocalPlayerExit();
}

void DMQUIManager::OnNewTableClickEvent() {
  isExitLobby = false;
  isChooseTable = true;
  if (gameManager_) gameManager_->isExitRoom = false;
  foundation::GlobalVariable::isAutoJoin = false;
  if (gameManager_) gameManager_->LocalPlayerExit();
}

}  // namespace qiuqiu
