#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/PlatformFwd.h"
#include "platform/data/Decimal.h"
#include "poker/BetRules.h"

namespace poker {

class TPKGameManager;
class TPKNetworkManager;
class TPKUIManager;

// The betting panel at the bottom of the table. On the local player's turn
// it offers the buttons that fit the betting situation, a bet or raise
// amount from its slider or quick multiples, and sends the chosen action as
// "turnaction_listener". Between turns it shows the pre-selections, which it
// carries out by itself when the turn comes. The server judges every action;
// the panel holds display state only.
class TpkBet : public platform::Component {
 public:
  using Node = platform::ui::Node;
  using Button = platform::ui::Button;
  using Text = platform::ui::Text;
  using Image = platform::ui::Image;
  static constexpr const char* kObjectName = "TpkBet";
  // Sprites of the pre-selection marks.
  static constexpr const char* imgAutoCekFold = "bet_mark_checkfold_on";
  static constexpr const char* imgInActiveAutoCekFold = "bet_mark_checkfold_off";
  static constexpr const char* imgAutoCheck = "bet_mark_check_on";
  static constexpr const char* imgInActiveAutoCheck = "bet_mark_check_off";
  static constexpr const char* imgAutoCallAny = "bet_mark_call_on";
  static constexpr const char* imgInActiveAutoCallAny = "bet_mark_call_off";

  struct Collaborators {
    TPKGameManager* tpk = nullptr;
    TPKUIManager* tpkUI = nullptr;
    TPKNetworkManager* nwk = nullptr;
  };

  // The scene object "TpkBet" with its four panels.
  static TpkBet& Create(platform::Scene& scene, const Collaborators& with);

  struct Layout {
    Node* pnlWaiting = nullptr;
    Button* _btnAutoCekFold = nullptr;
    Node* objAutoCheck = nullptr;
    Button* _btnAutoCheck = nullptr;
    Node* objAutoCall = nullptr;
    Button* _btnAutoCall = nullptr;
    Text* _labelBtnAutoCall = nullptr;
    Button* _btnAutoCallAny = nullptr;
    Image* _imgAutoCekFold = nullptr;
    Image* _imgAutoCheck = nullptr;
    Image* _imgAutoCall = nullptr;
    Image* _imgAutoCallAny = nullptr;
    Text* _txtAutoCekFold = nullptr;
    Text* _txtAutoCheck = nullptr;
    Text* _txtAutoCall = nullptr;
    Text* _txtAutoCallAny = nullptr;

    Node* pnlAllinAction = nullptr;
    Button* _btnAllinFold = nullptr;
    Button* _btnAllinAction = nullptr;
    Button* _btnAllinCall = nullptr;
    Text* _LabelBtnAllinCall = nullptr;
    Text* _txtAllinFold = nullptr;
    Text* _txtAllin = nullptr;
    Text* _txtAllinCall = nullptr;

    Node* pnlRunAction = nullptr;
    Button* _btnPnlFold = nullptr;
    Node* objPnlCall = nullptr;
    Button* _btnPnlCall = nullptr;
    Text* _labelBtnPnlCall = nullptr;
    Node* objPnlCheck = nullptr;
    Button* _btnPnlCheck = nullptr;
    Node* objPnlRaise = nullptr;
    Button* _btnPnlRaise = nullptr;
    Node* objPnlBet = nullptr;
    Button* _btnPnlBet = nullptr;
    Node* objPnlAllin = nullptr;
    Button* _btnPnlAllin = nullptr;
    Text* _txtPnlFold = nullptr;
    Text* _txtPnlCall = nullptr;
    Text* _txtPnlCheck = nullptr;
    Text* _txtPnlRaise = nullptr;
    Text* _txtPnlBet = nullptr;
    Text* _txtPnlAllin = nullptr;

    Node* pnlBetAction = nullptr;
    platform::ui::Slider* _sliderBetAction = nullptr;
    Text* _labelSlider = nullptr;
    Button* _btnBetConfirm = nullptr;
    Text* _txtBetConfirm = nullptr;
    Button* _btnBetFive = nullptr;
    Button* _btnBetTen = nullptr;
    Button* _btnBetTwenty = nullptr;
    Button* _btnBetAllin = nullptr;
  };
  Layout layout;

  TPKGameManager* tpk = nullptr;
  TPKUIManager* tpkUI = nullptr;
  TPKNetworkManager* nwk = nullptr;

  // The type a "BET" carries: "RAISE", "BET" or "ALLIN".
  std::string betAction;
  int32_t roundTo = 10;
  bool cFold = false, cCheck = false, cRaise = false, cCall = false;
  bool isAutoCheckFold = false, isAutoCheck = false, isAutoCall = false, isAutoCallAny = false;
  bool isAllin = false;
  bool isRaise = false, isBet = false;
  bool isRaiseActive = true;
  platform::Decimal callAmount, prevCallAmount;
  int32_t countAllPlayer = 0, countPlayerChipZerro = 0;

  // The game manager's calls.
  void ControlAction();
  void ControlWaitAction();
  void InActivePanelControl();
  void resetCek();
  void DeleteReference();

  // The controls' operations.
  void btnWaitCheckFold();
  void btnWaitCheck();
  void btnWaitCall();
  void btnWaitCallAny();
  void btnFold();
  void btnCheck();
  void btnCall();
  void btnAllin();
  void btnRaise();
  void btnBet();
  void setBetAmount(float v);
  void btnBetFive() { betIncDec(5); }
  void btnBetTen() { betIncDec(10); }
  void btnBetTwenty() { betIncDec(20); }
  void btnBetAllin();
  void btnBetConfirm();

  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void Bind();
  BetRules::Situation Situation() const;
  int32_t CountActive();
  void showControls(BetRules::TurnKind kind);
  void cekWaitBet();
  void autoCall();
  void ActivePanelWaiting();
  void sendAction(const std::string& action, const platform::Decimal& amount);
  void OpenBetPanel(bool raise);
  void checkMultipleRaise();
  void showBetAmount(float v);
  void betIncDec(int32_t k);
  void MoveSlider(float v);
  void SetBetType();
  void Toggle(bool& selected);
  void AllPreselectionsOff();
  bool Released() const { return layout.pnlWaiting == nullptr || tpk == nullptr; }
};

}  // namespace poker
