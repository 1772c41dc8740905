#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/ui/Geometry.h"
#include "table_common/TableCommonFwd.h"

namespace big_two {

class BGTAudioManager;
class BGTSystemGroup;
class BGTSystemSettings;

// The action bar under the own hand: Play, Pass, Hint, Clear, Auto and Chat,
// the notice line, the pass mark and the idle mark. It sends the turn
// ("get_turn_action") and the automatic-play switch ("get_auto_play"), each
// tap behind the table's per-action lock.
class BGTUIBottom : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using Text = platform::ui::Text;
  static constexpr const char* kObjectName = "UIBottom";
  static constexpr float kNoticeSeconds = 2;
  static constexpr platform::ui::Color kMarkColor{1, 0.72f, 0, 1};
  static constexpr platform::ui::Color kWhite{1, 1, 1, 1};
  // The table log line beside the bar: the rows and width it is wrapped to.
  static constexpr int kTableLogRows = 3;
  static constexpr int kTableLogWidth = 210;
  static constexpr float kTableLogFontSize = 18;

  struct Collaborators {
    BGTSystemSettings* ScriptSystem = nullptr;
    BGTSystemGroup* ScriptGroup = nullptr;
    BGTAudioManager* ScriptAudio = nullptr;
    table_common::ChatReceive* ScriptChat = nullptr;
  };

  // The bar under `canvas`.
  static BGTUIBottom& Create(Node& canvas);
  void SetUp(const Collaborators& with) { with_ = with; }

  Node* UIButtonParent = nullptr;
  Button* UIButtonAuto = nullptr;
  Button* UIButtonChat = nullptr;
  Button* UIButtonClear = nullptr;
  Button* UIButtonPass = nullptr;
  Button* UIButtonPlay = nullptr;
  Button* UIButtonHint = nullptr;
  Text* UITextClear = nullptr;
  Text* UITextPass = nullptr;
  Text* UITextPlay = nullptr;
  Text* UITextHint = nullptr;
  Text* UITextAutoCaption = nullptr;
  Text* UITextChat = nullptr;
  Node* UIBgNotif = nullptr;
  Text* UITextNotif = nullptr;
  Node* UIBgNotifPass = nullptr;
  Text* UITextNotifPass = nullptr;
  Node* UIBgNotifAfk = nullptr;
  Text* UITextNotifAfk = nullptr;
  platform::ui::Image* UIToggleAuto = nullptr;
  Text* UITextAuto = nullptr;
  // The knob's pictures: off [0], on [1].
  std::array<std::string, 2> SpriteAuto{"switch_off", "switch_on"};
  bool IsAuto = false;
  // The Hint button's search; left unset, Hint does nothing.
  std::function<void()> GetHint;

  // ---- The turn (operations of the table that live with the bar).
  void PlayManual() { PlayerPlay(); }
  // Sends the selection when the play check lets it through, else shows why.
  void PlayerPlay();
  // Sends a pass on the own turn; also the automatic pass.
  void PlayerPass();
  // The server answered the turn's action (or the round moved on): the bar
  // may send the next one. One action a turn until then.
  void TurnAnswered();
  void Auto(bool autoPlay);

  // ---- The buttons.
  void OnClickPlay();
  void OnClickPass();
  void OnClickHint();
  void OnClickClear();
  void OnClickAuto();
  void OnClickChat();
  void AdjustInteractable();
  void Interactable(Button* buttonObject, bool active);
  void IsPlayerPlayable(bool Playable);
  void IsSelectCard(int CountSelectCard);
  void NewNotification(const std::string& message, float delay);
  void SetAuto(bool active);
  void SetAfk(bool idle);
  void OperateAuto(bool active);
  // Asks for the switch once the deal animation is over; nothing without a
  // seat. A newer request replaces a pending one.
  void RequestAuto(bool isauto);
  void OperateUIButtonParent(bool active);

  void DeleteReference();
  void OnDestroy() override { DeleteReference(); }

 private:
  platform::Step HideNoticeAfter(float delay);
  platform::Step AutoAfterDeal(bool isauto);
  bool Locked(const char* type, float wait);
  bool TurnActionSent(const char* what) const;

  Collaborators with_;
  platform::StepHandle noticeStep_{};
  platform::StepHandle autoStep_{};
  bool turnActionSent_ = false;
};

}  // namespace big_two
