/*
 * Builds the round-end board once as a hidden panel, then refills the same rows for each result.
 * The row widgets sit in parallel vectors in which one index means one row, so every list must
 * grow in step. SetScore writes the rows but leaves visibility alone; setResult picks the banner
 * and opens the panel, so the scores belong before it. The close button and Popdown only hide the
 * panel, and its contents stay until the next ResetScore.
 */
#include "domino_susun/DMSScoreBoardController.h"

#include <array>

#include "foundation/SettingKeys.h"
#include "foundation/ShortenValue.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace susun {

namespace ui = platform::ui;

namespace {

// Gives null for an index past the end, so a list that is shorter than the others, or already
// cleared, is not read out of bounds.
template <class T>
T* RowAt(const std::vector<T*>& list, size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

void SetRowText(const std::vector<ui::Text*>& list, size_t i, const std::string& text) {
  if (ui::Text* label = RowAt(list, i)) label->text = text;
}

}  // namespace

// Shortens the magnitude and puts the sign back afterwards: -2500 goes to chipValue as 2500 and
// the result gets a leading "-". Zero and gains carry no sign.
std::string DMSScoreBoardController::ProfitText(const platform::Decimal& profit) {
  const std::string shortened = foundation::ShortenValue::chipValue(profit.Abs().ToFloat());
  return profit.IsNegative() ? "-" + shortened : shortened;
}

// A negative total stands for no value and shows as a dash; 0 is a real total and shows as "0".
std::string DMSScoreBoardController::HandTotalText(int32_t total) {
  return total < 0 ? "-" : std::to_string(total);
}

// Win types count from 1 while the array counts from 0, so 3 reads index 2, "Triple x3". Anything
// outside 1 to 5, such as 0 or 6, gives an empty text.
std::string DMSScoreBoardController::WinTypeText(int32_t winType) {
  static const std::array<const char*, 5> kTypes = {"Single x1", "Double x2", "Triple x3", "Quartet x4",
                                                    "Quintet x5"};
  return winType >= 1 && winType <= 5 ? kTypes[static_cast<size_t>(winType - 1)] : "";
}

bool DMSScoreBoardController::IndonesianBanner(const std::string& langCode) {
  return langCode == foundation::SettingKeys::kDefaultLanguage;
}

DMSScoreBoardController& DMSScoreBoardController::Create(Node& parent) {
  Node& root = parent.AddChild(kObjectName);
  auto& board = root.AddComponent<DMSScoreBoardController>();
  board.ScoreboardPanel_ = &root.AddChild("ScoreboardPanel");
  ui::AddImage(*board.ScoreboardPanel_, "panel", "dms_scoreboard_panel");
  board.WinLoseMsg_ = &ui::AddImage(*board.ScoreboardPanel_, "WinLoseMsg", board.loseSpriteID_);
  Node& header = board.ScoreboardPanel_->AddChild("header");
  for (const char* column : {"username", "totalValue", "pass", "card", "profit"})
    board.headerTexts_.push_back(&ui::AddText(header, column));
  // Each pass adds exactly one entry to every row list, which keeps index i on the same row in all
  // of them.
  for (size_t i = 0; i < kRows; ++i) {
    Node& row = board.ScoreboardPanel_->AddChild("row" + std::to_string(i));
    board.avatarPanel_.push_back(&ui::AddImage(row, "avatarPanel", "dms_scoreboard_avatar").GetNode());
    board.avatarImages_.push_back(&ui::AddImage(*board.avatarPanel_.back(), "avatar"));
    board.avatarBorder_.push_back(&ui::AddImage(row, "avatarBorder", "dms_avatar_frame").GetNode());
    board.usernameTexts_.push_back(&ui::AddText(row, "username"));
    board.totalValueTexts_.push_back(&ui::AddText(row, "totalValue"));
    board.passTexts_.push_back(&ui::AddText(row, "pass"));
    board.cardTexts_.push_back(&ui::AddText(row, "card"));
    board.profitTexts_.push_back(&ui::AddText(row, "profit"));
  }
  board.closeBtn_ = &ui::AddButton(*board.ScoreboardPanel_, "closeBtn", "btn_close_popup");
  // The handler holds the board by reference, so it is registered under the board's life token to
  // tie it to the component's lifetime.
  board.closeBtn_->onClick.Add(board.LifeToken(), [&board] { board.Popdown(); });
  // Runs after the rows exist because it walks usernameTexts_; before the loop it would find
  // nothing to blank or hide.
  board.ResetScore();
  board.ScoreboardPanel_->SetActive(false);
  return board;
}

void DMSScoreBoardController::ResetScore() {
  for (size_t i = 0; i < usernameTexts_.size(); ++i) {
    for (const auto* list : {&usernameTexts_, &totalValueTexts_, &passTexts_, &cardTexts_, &profitTexts_})
      SetRowText(*list, i, "");
    ui::SetShown(RowAt(avatarPanel_, i), false);
    ui::SetShown(RowAt(avatarBorder_, i), false);
  }
}

// Clears first, so a round of two after a round of four leaves rows 2 and 3 blank with their
// avatars hidden. The names decide how many rows are filled; the other lists may be shorter, and
// their missing cells stay blank.
void DMSScoreBoardController::SetScore(const std::vector<std::string>& usernames, const std::vector<bool>&,
                                       const std::vector<int32_t>& totalValues, const std::vector<int32_t>& pass,
                                       int32_t winType, const std::vector<platform::Decimal>& profit,
                                       const std::vector<Picture>& avatarImages) {
  ResetScore();
  // The check follows the reset, so five names on four rows leave a blank board and not the
  // previous round's scores.
  if (usernames.size() > usernameTexts_.size()) return;
  for (size_t i = 0; i < usernames.size(); ++i) {
    SetRowText(usernameTexts_, i, usernames[i]);
    if (i < pass.size()) SetRowText(passTexts_, i, std::to_string(pass[i]));
    if (i < profit.size()) SetRowText(profitTexts_, i, ProfitText(profit[i]));
    if (ui::Image* avatar = RowAt(avatarImages_, i); avatar && i < avatarImages.size() && avatarImages[i])
      avatar->sprite = avatarImages[i];
    ui::SetShown(RowAt(avatarPanel_, i), true);
    ui::SetShown(RowAt(avatarBorder_, i), true);
    if (i < totalValues.size()) SetRowText(totalValueTexts_, i, HandTotalText(totalValues[i]));
    // The win type belongs to the round, so every filled row shows the same text.
    SetRowText(cardTexts_, i, WinTypeText(winType));
  }
}

// Reads the language on each call, so a changed setting takes effect with the next result.
void DMSScoreBoardController::setResult(bool winner) {
  const bool indonesian = IndonesianBanner(foundation::SettingKeys::LanguageCode());
  if (WinLoseMsg_) {
    if (indonesian)
      WinLoseMsg_->SetSprite(winner ? winSpriteID_ : loseSpriteID_);
    else
      WinLoseMsg_->SetSprite(winner ? winSpriteEN_ : loseSpriteEN_);
  }
  Popup();
}

void DMSScoreBoardController::Popup() { ui::SetShown(ScoreboardPanel_, true); }

void DMSScoreBoardController::Popdown() { ui::SetShown(ScoreboardPanel_, false); }

bool DMSScoreBoardController::Shown() const { return ui::ShownSelf(ScoreboardPanel_); }

// Drops the pointers without deleting the nodes. Afterwards the row count is 0, so ResetScore does
// nothing and SetScore returns early for any names.
void DMSScoreBoardController::ClearReference() {
  usernameTexts_.clear();
  totalValueTexts_.clear();
  passTexts_.clear();
  cardTexts_.clear();
  profitTexts_.clear();
  avatarImages_.clear();
  avatarPanel_.clear();
  avatarBorder_.clear();
  headerTexts_.clear();
  WinLoseMsg_ = nullptr;
  ScoreboardPanel_ = nullptr;
  closeBtn_ = nullptr;
}

}  // namespace susun
