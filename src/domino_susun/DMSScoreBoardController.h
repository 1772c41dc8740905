#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/data/Decimal.h"

namespace platform::ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace platform::ui

namespace susun {

// The score board at the end of a round: one row per player of the round
// (name, avatar, hand total, passes, win type, profit) under a win or lose
// banner in the player's language.
class DMSScoreBoardController : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Picture = std::shared_ptr<const platform::ui::Sprite>;
  static constexpr const char* kObjectName = "DMSScoreBoardController";
  static constexpr size_t kRows = 4;

  // The row texts.
  static std::string ProfitText(const platform::Decimal& profit);
  static std::string HandTotalText(int32_t total);
  static std::string WinTypeText(int32_t winType);
  // The banner is Indonesian only for a stored "ID_id" (or none).
  static bool IndonesianBanner(const std::string& langCode);

  // The board under `parent`: "ScoreboardPanel" with the banner
  // "WinLoseMsg", the captions "header" and the rows "row0" .. "row3".
  static DMSScoreBoardController& Create(Node& parent);

  std::vector<platform::ui::Text*> usernameTexts_;
  std::vector<platform::ui::Text*> totalValueTexts_;
  std::vector<platform::ui::Text*> passTexts_;
  std::vector<platform::ui::Text*> cardTexts_;
  std::vector<platform::ui::Text*> profitTexts_;
  std::vector<platform::ui::Image*> avatarImages_;
  std::vector<Node*> avatarPanel_;
  std::vector<Node*> avatarBorder_;
  // The column captions over the rows: player, tiles left, passes, win
  // type, profit (the captions component fills them).
  std::vector<platform::ui::Text*> headerTexts_;
  platform::ui::Image* WinLoseMsg_ = nullptr;
  Node* ScoreboardPanel_ = nullptr;
  // Closes the board before the table closes it.
  platform::ui::Button* closeBtn_ = nullptr;
  std::string winSpriteEN_ = "dms_result_win_en";
  std::string loseSpriteEN_ = "dms_result_lose_en";
  std::string winSpriteID_ = "dms_result_win_id";
  std::string loseSpriteID_ = "dms_result_lose_id";

  void ResetScore();
  // Fills one row per name; more names than rows leave the board empty. The
  // local flags are not shown.
  void SetScore(const std::vector<std::string>& usernames, const std::vector<bool>& isLocal,
                const std::vector<int32_t>& totalValues, const std::vector<int32_t>& pass, int32_t winType,
                const std::vector<platform::Decimal>& profit, const std::vector<Picture>& avatarImages);
  void setResult(bool winner);
  void Popup();
  void Popdown();
  bool Shown() const;
  void ClearReference();

  void OnDestroy() override { ClearReference(); }
};

}  // namespace susun
