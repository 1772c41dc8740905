#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Step.h"

namespace platform::ui {
class AudioSource;
class Image;
class Text;
}  // namespace platform::ui

namespace lobby {

class ZarnLobbyNetworkManager;

// Fits `text` into `limit` as measured by `width`: while it is too wide, its
// first (length - 3) characters followed by "..". A text of fewer than three
// characters cannot lose three: it becomes ".." and the cutting stops.
std::string ShortenToWidth(std::string text, float limit, const std::function<float(std::string_view)>& width);
// Puts "lvl. <ZarnUserData::level> <rankName>" into `label`, cut by
// ShortenToWidth to `limit` as the label measures its text.
void ShowLevelLine(const std::string& rankName, platform::ui::Text& label, float limit);

// What an experience update does to the level bar.
struct LevelMove {
  enum class Kind { None, Full, Bar, LevelUp };
  Kind kind = Kind::None;
  float fill = 0;     // shown at once
  float currExp = 0;  // where an animation starts
  float nextExp = 0;  // where it ends
};
// The experience values the lobby opened with.
struct LevelStart {
  float expNow = 0, min = 0, max = 0;
  int level = 0;
};
// From the values the lobby opened with to the current profile's.
LevelMove PlanLevelMove(const LevelStart& start, float experience, float minExp, float maxExp, int level);

// The lobby's level badge: "lvl. <level> <rank>" cut to fit, and a bar that
// animates from the lobby's opening values to the ones a profile refresh
// brings, through a level-up banner when the level changed.
class LevelUp : public platform::Component {
 public:
  static constexpr const char* kObjectName = "LevelUp";

  explicit LevelUp(ZarnLobbyNetworkManager* network);

  struct Layout {
    platform::ui::Text* textLevelAndRank = nullptr;
    platform::ui::Image* currentLevelAmount = nullptr;
    platform::ui::Image* levelUpBar = nullptr;
    platform::ui::AudioSource* levelUpBefore = nullptr;
    platform::ui::AudioSource* levelUpFx = nullptr;
  };
  Layout layout;
  // From the layout: the widest level line, and the fill speed in bar units per second.
  int rankWidthLimit = 200;
  float seconds = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Runs on each "update_user_profile".
  void calculateLevel();
  void shortenRankName(const std::string& rankName, platform::ui::Text& txtLayout) const;

  const LevelStart& StartValues() const { return start_; }

 private:
  void SetFill(float fill);
  platform::Step barAnimation(float currExp, float nextExp);
  platform::Step levelUpAnimation(float currExp, float nextExp);

  ZarnLobbyNetworkManager* network_;
  LevelStart start_;
};

}  // namespace lobby
