/*
 * Shows a sliding log panel whose entries are Text nodes under one content node. BuildPanel makes
 * the nodes and must run before Start, which hooks up the buttons and leaves the panel closed. The
 * AddLog overloads differ in format and pass through Append, which shifts the older lines, adds
 * the new one and trims the oldest. logs_ holds the lines oldest first, and both trimming and
 * ResetLog rely on it to find the nodes to destroy.
 */
#include "table_common/GameLogPanel.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace table_common {

namespace ui = platform::ui;

namespace {

constexpr ui::Color kLogBlack{0, 0, 0, 1};

// Bytes and UTF-16 units of the UTF-8 character at `at`; a byte that does
// not start a well-formed character counts as one unit by itself.
std::pair<size_t, size_t> LogCharacterAt(std::string_view s, size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes; 0xF0 >> 3 is 0x1E, so four. A
  // stray continuation byte falls through to 1.
  size_t bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A character cut off by the end of the text counts as a single byte, so callers never read past
  // it.
  if (at + bytes > s.size()) return {1, 1};
  for (size_t k = 1; k < bytes; ++k)
    if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return {1, 1};
  // Four-byte characters lie beyond the 16-bit range and take a surrogate pair in UTF-16, hence
  // two units.
  return {bytes, bytes == 4 ? 2 : 1};
}

// A line is named after its text, blanks as "_".
std::string LogLineName(std::string text) {
  for (char& c : text)
    if (c == ' ') c = '_';
  return text;
}

}  // namespace

void GameLogPanel::BuildPanel(const Pictures& pictures) { BuildPanel(pictures, Slide{}); }

void GameLogPanel::BuildPanel(const Pictures& pictures, Slide slide) {
  slide_ = slide;
  Node& root = GetNode();
  gamelog = &ui::AddImage(root, "gamelog", pictures.panel).GetNode();
  gamelog->rect.position = slide_.closed;
  verticalScrollbar_ = &gamelog->AddChild("scroll").Add<ui::ScrollView>();
  // Both scrollbar fields point at the one ScrollView.
  horizontalScrollbar_ = verticalScrollbar_;
  contentTransform_ = &verticalScrollbar_->GetNode().AddChild("content");
  verticalScrollbar_->content = contentTransform_;
  popupBtn_ = &ui::AddButton(*gamelog, "popupBtn", pictures.open);
  clearLogBtn_ = &ui::AddButton(*gamelog, "clearLogBtn", pictures.clear);
}

void GameLogPanel::Start() {
  if (popupBtn_) popupBtn_->onClick.Add(LifeToken(), [this] { PopupClickEvent(); });
  if (clearLogBtn_) clearLogBtn_->onClick.Add(LifeToken(), [this] { ResetLog(); });
  if (verticalScrollbar_) verticalScrollbar_->SetVerticalNormalizedPosition(0);
  isOpen_ = false;
  logs_.clear();
  ShowBody(false);
}

void GameLogPanel::PopupClickEvent() {
  if (!gamelog) return;
  isOpen_ = !isOpen_;
  gamelog->rect.position = isOpen_ ? slide_.open : slide_.closed;
  // The open button must be visible on a closed panel, or the player could not open it again.
  if (!isOpen_) ui::SetShown(popupBtn_, true);
  ShowBody(isOpen_);
}

void GameLogPanel::ShowBody(bool open) {
  // An open button that stands off the panel leaves nothing of it to draw.
  if (gamelog && popupBtn_ && popupBtn_->GetNode().Parent() != gamelog) return ui::SetShown(gamelog, open);
  // Here the open button is a child of the panel, and hiding the panel node would hide it too. So
  // the picture, the scroll view and the clear button are switched one by one.
  if (auto* picture = gamelog ? gamelog->Get<ui::Image>() : nullptr) picture->enabled = open;
  if (verticalScrollbar_) ui::SetShown(&verticalScrollbar_->GetNode(), open);
  ui::SetShown(clearLogBtn_, open);
}

void GameLogPanel::ResetLog() {
  for (ui::Text* line : logs_)
    if (line) GetRuntime().Destroy(line->GetNode());
  // The pointers go together with their nodes, so that Append does not move destroyed lines.
  logs_.clear();
}

// Breaks by units, not at words, and never inside a character: with `units` 4, "abcde" gives
// "abcd" and "e". Empty text gives no lines, so nothing is logged for it.
std::vector<std::string> GameLogPanel::SplitLines(std::string_view text, size_t units) {
  std::vector<std::string> lines;
  std::string line;
  size_t lineUnits = 0;
  for (size_t at = 0; at < text.size();) {
    const auto [bytes, u] = LogCharacterAt(text, at);
    // The check for an empty line lets a character wider than `units` stand alone instead of
    // pushing an empty line before it.
    if (lineUnits + u > units && !line.empty()) {
      lines.push_back(std::move(line));
      line.clear();
      lineUnits = 0;
    }
    line.append(text.substr(at, bytes));
    lineUnits += u;
    at += bytes;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void GameLogPanel::Append(const std::string& text, const Format& f) {
  if (!contentTransform_) return;
  // Older lines make room before the new one takes f.position: with step 30 and y 15, three lines
  // end at 75, 45 and 15.
  for (ui::Text* line : logs_) line->GetNode().rect.position.y += f.step;
  ui::Text& line = ui::AddText(*contentTransform_, LogLineName(text), text);
  line.fontSize = f.fontSize;
  line.color = f.colour;
  line.align = ui::TextAlign::Left;
  Node& node = line.GetNode();
  node.rect.scale = {1, 1};
  node.rect.position = f.position;
  node.rect.size = f.size;
  logs_.push_back(&line);
  if (logs_.size() > f.limit) {
    // The node is destroyed first, while logs_ still holds the pointer to it. One removal per
    // added line is enough to hold a steady limit.
    GetRuntime().Destroy(logs_.front()->GetNode());
    logs_.erase(logs_.begin());
  }
}

void GameLogPanel::AddLog(std::string_view text) {
  for (const std::string& line : SplitLines(text)) Append(line, {25, kLogBlack, {0, 20}, {594, 40}, 40, wideLimit_});
}

void GameLogPanel::AddLog(std::string_view text, int fontsize) {
  for (const std::string& line : SplitLines(text))
    Append(line, {static_cast<float>(fontsize), kLogBlack, {0, 15}, {500, 30}, 30, static_cast<size_t>(maxLog)});
}

void GameLogPanel::AddLog(std::string_view text, int fontsize, ui::Color fontcolor) {
  // A coloured entry is not split: it stays one line and counts once towards the limit.
  Append(std::string(text),
         {static_cast<float>(fontsize), fontcolor, {0, 15}, {500, 30}, 30, static_cast<size_t>(maxLog)});
}

}  // namespace table_common
