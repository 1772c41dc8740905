/*
 * Shows a player's profile in a lobby popup: name, chips, avatar, friend buttons and figures for
 * each game. Show wires the buttons and listens for the profile reply, and Hide undoes both. A
 * reply is read into profile, from which the header, the footer and gameDetailInfo take their
 * values. isGame and detailInfo hold the selected tabs and decide what gameDetailInfo draws, while
 * currentHandlePos carries the slider handle's place from one slide to the next. Awake has to come
 * first, as the rest uses the nodes it creates.
 */
#include "lobby/ZarnPopupProfile.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/AvatarLoad.h"
#include "foundation/GameCodes.h"
#include "foundation/InstantiateMainAsset.h"
#include "foundation/JsonMembers.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/ReportUser.h"
#include "foundation/WinRate.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "lobby/LobbyEmit.h"
#include "lobby/LobbyLayout.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lobby {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;
using foundation::ZarnUserData;
using platform::Json;
using platform::Log;
using Skin = foundation::InstantiateMainAsset;

namespace {

constexpr const char* kZarnPopupProfileTitle = "ZarnPopupProfile";
constexpr const char* kReply = "request_profile_ok";

// One achievement counter: its text, the reply key it shows and its label.
struct Achievement {
  // Also the name of the text node under the game's achievement panel: Awake creates it and
  // gameDetailInfo finds it again by this name.
  const char* text;
  // A pointer to member, so one shared table can read the counter from whatever profile is loaded.
  int LobbyProfile::*field;
  const char* label;
};
using P = LobbyProfile;
// By foundation::kGameCodes.
const std::array<std::vector<Achievement>, 4>& Achievements() {
  // The outer order is TPK, DMQ, DMS, BGT. Awake's panel names and OnGameTab's handle pictures
  // follow the same order, so a change here needs both of them changed too. Index 1, for example,
  // gives the five DMQ counters.
  static const std::array<std::vector<Achievement>, 4> table = {{
      {{"txtRoyalFlush", &P::tpkRoyalFlush, "L_ROYAL_FLUSH"},
       {"txtStraightFlush", &P::tpkStraightFlush, "L_STRAIGHT_FLUSH"},
       {"txtFourOfaKind", &P::tpkFourKind, "L_FOUR_OF_A_KIND"},
       {"txtFullHouse", &P::tpkFullHouse, "L_FULL_HOUSE"}},
      {{"txtSixDevil", &P::dmqSix, "L_SIX_DEVIL"},
       {"txtTwinCard", &P::dmqTwin, "L_TWIN_CARD"},
       {"txtSmallCard", &P::dmqSmall, "L_SMALL_CARD"},
       {"txtBigCard", &P::dmqBig, "L_BIG_CARD"},
       {"txtDouble", &P::dmqQq, "L_DOUBLE"}},
      {{"txtTriple", &P::dmsTriple, "L_TRIPLE"},
       {"txtQuartet", &P::dmsQuartet, "L_QUARTET"},
       {"txtQuintet", &P::dmsQintet, "L_QUINTET"}},
      {{"txtDragonCard", &P::bgtDragon, "L_DRAGON_CARD"}, {"txtBoomCard", &P::bgtBoom, "L_BOOM_CARD"}},
  }};
  return table;
}

// TabSprite("TPK", true) gives "profile_tab_TPK_clicked".
std::string TabSprite(const std::string& game, bool selected) {
  return "profile_tab_" + game + (selected ? "_clicked" : "_unclicked");
}

// A value with its label before it; the label's dictionary key goes to `labels`.
ui::Text& LabelledText(ui::Node& parent, const std::string& name, const char* label,
                       std::vector<std::pair<ui::Text*, const char*>>& labels) {
  // Only the pointer and the key are kept now; FirstShowing looks the words up later, together
  // with the tab captions.
  labels.emplace_back(&ui::AddText(parent, name + "Label"), label);
  return ui::AddText(parent, name, "0");
}

}  // namespace

// ---------------------------------------------------------------- the reply

bool LobbyProfile::Read(const Json& reply, std::string* error) {
  using M = foundation::JsonMember;
  // Pairs each reply key with the address of the field that takes its value. Names differ in
  // places (tpk_round fills totalPlayTPK), and nothing but this table ties them together.
  const M members[] = {
      {"userId", &userid},
      {"username", &username},
      {"oauth_id", &oauth_id},
      {"avatar", &avatar},
      {"chip", &chip},
      {"gender", &gender},
      {"friendStatus", &friendStatus},
      {"level", &level},
      {"exp", &exp},
      {"tpk_round", &totalPlayTPK},
      {"bgt_round", &totalPlayBGT},
      {"dmq_round", &totalPlayDMQ},
      {"dms_round", &totalPlayDMS},
      {"tpk_win", &totalWinTPK},
      {"bgt_win", &totalWinBGT},
      {"dmq_win", &totalWinDMQ},
      {"dms_win", &totalWinDMS},
      {"tpk_big_win", &bigWinTPK},
      {"bgt_big_win", &bigWinBGT},
      {"dms_big_win", &bigWinDMS},
      {"dmq_big_win", &bigWinDMQ},
      {"tpk_fullhouse", &tpkFullHouse},
      {"tpk_four_kind", &tpkFourKind},
      {"tpk_straight_flush", &tpkStraightFlush},
      {"tpk_royal_flush", &tpkRoyalFlush},
      {"dmq_qq", &dmqQq},
      {"dmq_big", &dmqBig},
      {"dmq_small", &dmqSmall},
      {"dmq_twin", &dmqTwin},
      {"dmq_six", &dmqSix},
      {"dms_triple", &dmsTriple},
      {"dms_quartet", &dmsQuartet},
      {"dms_quintet", &dmsQintet},
      {"bgt_boom", &bgtBoom},
      {"bgt_dragon", &bgtDragon},
  };
  return foundation::ReadJsonMembers(reply, members, error);
}

// Gathers one game's numbers in the order played, won, big win, so the caller need not know the
// fields of each game. An unknown code gets a default Statistic.
LobbyProfile::Statistic LobbyProfile::Of(const std::string& gameCode) const {
  if (gameCode == "TPK") return {totalPlayTPK, totalWinTPK, bigWinTPK};
  if (gameCode == "BGT") return {totalPlayBGT, totalWinBGT, bigWinBGT};
  if (gameCode == "DMQ") return {totalPlayDMQ, totalWinDMQ, bigWinDMQ};
  if (gameCode == "DMS") return {totalPlayDMS, totalWinDMS, bigWinDMS};
  return {};
}

// ---------------------------------------------------------------- layout

ZarnPopupProfile::ZarnPopupProfile(Collaborators collaborators) : with_(collaborators) {}

// The middle tab is at 0 and its neighbours 318 to either side. Any name other than the two tested
// lands on the left, where statistic belongs.
float ZarnPopupProfile::HandleX(const std::string& detail) {
  if (detail == "experience") return 0;
  if (detail == "achievement") return 318;
  return -318;
}

// From left to right the places are TPK, BGT, DMS, DMQ, which is not the order of kGameCodes, and
// the gaps differ (419, 381, 395), so x cannot be worked out from the index. An unknown code gets
// TPK's place.
float ZarnPopupProfile::ArrowX(const std::string& game) {
  if (game == "BGT") return -209;
  if (game == "DMQ") return 567;
  if (game == "DMS") return 172;
  return -628;
}

// The node names given here matter: FirstShowing and gameDetailInfo look nodes up by them, so a
// renamed node has to be renamed there too.
void ZarnPopupProfile::Awake() {
  Layout& l = layout;
  l.panel = &ui::AddImage(GetNode(), "Panel", "popup_profile_bg").GetNode();
  ui::Node& p = *l.panel;
  // The round fill behind the avatar and the ring over it.
  ui::Node& avatarBox = p.AddChild("avatarBox");
  ui::AddImage(avatarBox, "avatarFill");
  l.imgAvatar = &ui::AddImage(avatarBox, "imgAvatar", skeleton);
  ui::AddImage(avatarBox, "avatarBorder");
  l.genderIcon = &ui::AddImage(p, "genderIcon");
  l.txtUsername = &ui::AddText(p, "txtUsername");
  l.txtUserId = &ui::AddText(p, "txtUserId");
  ui::Node& chipBox = ui::AddImage(p, "chipBox").GetNode();
  ui::AddImage(chipBox, "iconChip");
  l.txtChip = &ui::AddText(chipBox, "txtChip");
  l.btnClose = &ui::AddButton(p, "btnClose");
  // The first code, TPK, starts as selected, in step with the arrow below and with FirstShowing.
  for (size_t i = 0; i < foundation::kGameCodes.size(); ++i)
    l.gameTabs[i] = &ui::AddButton(p, std::string("btn") + foundation::kGameCodes[i], TabSprite(foundation::kGameCodes[i], i == 0));
  l.arrow = &ui::AddImage(p, "arrow");
  l.arrow->GetNode().rect.position = {ArrowX("TPK"), 0};
  ui::Node& selector = ui::AddImage(p, "selector").GetNode();
  const char* detailButtons[] = {"btnStatistic", "btnExperience", "btnAchievement"};
  for (size_t i = 0; i < kDetails.size(); ++i)
    l.detailTabs[i] = &ui::AddCaptionButton(selector, detailButtons[i], "txtCaption");
  l.handle = &ui::AddImage(selector, "handle");
  l.handle->GetNode().rect.position = {HandleX("statistic"), 0};

  ui::Node& details = ui::AddImage(p, "detailPanel").GetNode();
  l.statisticObject = &details.AddChild("statisticObject");
  l.statisticWinRate = &LabelledText(*l.statisticObject, "statisticWinRate", "L_WINRATE", labels_);
  l.statisticWinRate->text = "(0%)";
  l.bigWinValue = &LabelledText(*l.statisticObject, "bigWinValue", "L_BIG_WIN", labels_);
  l.experiencedObject = &details.AddChild("experiencedObject");
  l.totalPlay = &LabelledText(*l.experiencedObject, "totalPlay", "L_TOTAL_PLAY", labels_);
  l.totalWin = &LabelledText(*l.experiencedObject, "totalWin", "L_TOTAL_WIN", labels_);
  const char* panels[] = {"tpkAchievement", "dmqAchievement", "dmsAchievement", "bgtAchievement"};
  for (size_t g = 0; g < foundation::kGameCodes.size(); ++g) {
    l.achievements[g] = &details.AddChild(panels[g]);
    labels_.emplace_back(&ui::AddText(*l.achievements[g], "txtTrophy"), "L_TROPHY");
    // One labelled text for each table row, so a counter added to Achievements() gets its node
    // here without other changes.
    for (const Achievement& a : Achievements()[g]) LabelledText(*l.achievements[g], a.text, a.label, labels_);
  }
  // Left empty here; setFooterIcon fills it to suit each reply.
  l.bottom_group = &p.AddChild("bottom_group");
  ApplyPopupProfileLayout(GetNode());
  // Only the panel is hidden, not the popup's own node, and IsShown reads that same flag.
  l.panel->SetActive(false);
}

// One-time setup, put off until the popup is first shown: starting tabs, skin pictures and
// dictionary texts.
void ZarnPopupProfile::FirstShowing() {
  shownBefore_ = true;
  isGame = "TPK";
  detailInfo = "statistic";
  // Taken from the node after Awake's layout call. Slide targets reuse this y, so the handle moves
  // only sideways.
  currentHandlePos = layout.handle->GetNode().rect.position;
  // Show binds the reply listener after this, so the figures drawn here are the profile's initial
  // values.
  gameDetailInfo();
  Layout& l = layout;
  // Without a skin the popup goes on with the pictures from Awake.
  if (const Skin* skin = with_.instantiateMainAsset) {
    l.panel->Find("avatarBox/avatarBorder")->Get<ui::Image>()->sprite = skin->profileBorderListAvatarClick;
    l.panel->Find("avatarBox/avatarFill")->Get<ui::Image>()->sprite = skin->profileFillAvatar;
    l.arrow->sprite = skin->profileArrow;
    l.handle->sprite = skin->profileSliderHandleTPK;
    l.panel->FindChild("chipBox")->FindChild("iconChip")->Get<ui::Image>()->sprite = skin->profileIconChip;
    l.panel->FindChild("selector")->Get<ui::Image>()->sprite = skin->profileSliderBackground;
    l.panel->FindChild("detailPanel")->Get<ui::Image>()->sprite = skin->profileBackgroundListStatus;
    l.btnClose->GetNode().Get<ui::Image>()->sprite = skin->closePopupBtn;
    l.panel->FindChild("chipBox")->Get<ui::Image>()->sprite = skin->profileBackgroundChipCoinStar;
  } else {
    Log::Error(kZarnPopupProfileTitle, "no skin pictures in this scene");
  }
  ApplyGameTabSprites();

  std::vector<std::pair<ui::Text*, const char*>> texts;
  const char* captions[] = {"L_STATISTICS", "L_EXPERIENCE", "L_ACHIEVEMENT"};
  // Captions go in before labels, and the order counts because assignment stops at the first
  // missing text: without L_EXPERIENCE, the achievement caption and all the labels would stay
  // unassigned.
  for (size_t i = 0; i < kDetails.size(); ++i) texts.emplace_back(ui::Caption(l.detailTabs[i]), captions[i]);
  texts.insert(texts.end(), labels_.begin(), labels_.end());
  // A text missing from the language file stops there; the popup goes on.
  ZarnHelperFunction::AssignTexts(texts, kZarnPopupProfileTitle);
}

// ---------------------------------------------------------------- showing and hiding

void ZarnPopupProfile::Show() {
  if (!shownBefore_) FirstShowing();
  Layout& l = layout;
  l.panel->SetActive(true);
  // Cleared before adding, so a second Show without a Hide between them does not leave two
  // handlers on a button.
  l.btnClose->onClick.RemoveAll();
  l.btnClose->onClick.Add(LifeToken(), [this] { Hide(); });
  for (size_t i = 0; i < foundation::kGameCodes.size(); ++i) {
    l.gameTabs[i]->onClick.RemoveAll();
    l.gameTabs[i]->onClick.Add(LifeToken(), [this, game = std::string(foundation::kGameCodes[i])] { OnGameTab(game); });
  }
  for (size_t i = 0; i < kDetails.size(); ++i) {
    l.detailTabs[i]->onClick.RemoveAll();
    l.detailTabs[i]->onClick.Add(LifeToken(), [this, detail = std::string(kDetails[i])] { OnDetailTab(detail); });
  }
  // Done at each showing, to take the socket that ZarnUserData holds at that time.
  listeners_.Bind(ZarnUserData::socket);
  listeners_.On(kReply, [this](const Json& body) {
    // A reply that fails ends here as a log line, so the exception does not travel on into the
    // socket's caller and the popup stays open.
    try {
      onRequestProfileOk(body);
    } catch (const std::exception& error) {
      Log::Error(kReply, std::string("handling failed: ") + error.what());
    }
  });
}

// Undoes Show and wipes what belongs to the last player, so the next showing starts with the
// placeholder avatar and blank texts until its reply arrives. The chosen game tab is kept; the
// detail tab goes back to statistic with the next reply.
void ZarnPopupProfile::Hide() {
  Layout& l = layout;
  l.panel->SetActive(false);
  l.statisticWinRate->text = "(0%)";
  l.bigWinValue->text = "0";
  for (ui::Text* t : {l.txtUsername, l.txtUserId, l.txtChip}) t->text.clear();
  l.imgAvatar->SetSprite(skeleton);
  l.btnClose->onClick.RemoveAll();
  for (ui::Button* b : l.gameTabs) b->onClick.RemoveAll();
  for (ui::Button* b : l.detailTabs) b->onClick.RemoveAll();
  StopAllSteps();
  // A slide may have been stopped halfway. If the handle stands at x = 120, the next slide starts
  // from 120.
  currentHandlePos = l.handle->GetNode().rect.position;
  listeners_.Clear();
}

bool ZarnPopupProfile::IsShown() const { return layout.panel->ActiveSelf(); }

void ZarnPopupProfile::BackKey() {
  // One press deals with one layer: the report popup first, then the confirmation, then the
  // profile itself. The early returns keep a single press from reaching two of them.
  foundation::ReportUser* report = with_.popup_report;
  if (report && report->PopupReport && report->PopupReport->ActiveSelf()) {
    report->Operate(0);
    return;
  }
  if (with_.popupConfirmation && with_.popupConfirmation->IsOpen()) {
    with_.popupConfirmation->operate(false);
    return;
  }
  Hide();
}

void ZarnPopupProfile::DeleteReference() {
  listeners_.Clear();
  // Empties the collaborator pointers, so each use elsewhere has to check for null first.
  with_ = {};
}

// ---------------------------------------------------------------- the reply

void ZarnPopupProfile::onRequestProfileOk(const Json& body) {
  Log::Info("[SocketIO ON REQUEST PROFILE OK ] ", std::string("requestProfileResponse ") + Log::Dump(body));
  std::string error;
  // The texts below are set only after a successful read, so a bad reply leaves the shown ones
  // alone. The listener set up in Show catches the throw.
  if (!profile.Read(body, &error)) {
    Log::Error("err: ", error);
    Log::Error("ON REQUEST PROFILE ERROR: ", error);
    throw std::runtime_error(error);
  }
  Layout& l = layout;
  l.txtUserId->text = std::to_string(profile.userid);
  l.txtUsername->text = profile.username;
  l.txtChip->text = ZarnHelperFunction::convertChip(profile.chip);
  if (with_.avatarLoad) with_.avatarLoad->LoadAvatar(false, profile.avatar, l.imgAvatar, profile.oauth_id);
  setFooterIcon();
  detailInfo = "statistic";
  // handleHandler begins with gameDetailInfo, so starting the slide also redraws the figures from
  // the new profile, for the game tab still selected.
  slide_ = StartStep(handleHandler({HandleX(detailInfo), currentHandlePos.y}));
}

// Rebuilds the gender icon and the footer from the profile. friendStatus picks the footer: -1 an
// add button, 0 a pending picture, 1 accept and decline, 2 remove. These four also get the report
// button.
void ZarnPopupProfile::setFooterIcon() {
  const Skin* skin = with_.instantiateMainAsset;
  // Gives an empty picture when there is no skin, so the buttons are still created with their
  // handlers.
  auto sprite = [skin](SpritePtr Skin::*field) { return skin ? skin->*field : SpritePtr(); };
  ui::Image& gender = *layout.genderIcon;
  // For any value but 1 and 2 the icon is hidden, so the female picture that the next line then
  // assigns does not show.
  gender.GetNode().SetActive(profile.gender == 1 || profile.gender == 2);
  gender.sprite = sprite(profile.gender == 1 ? &Skin::profileIconMale : &Skin::profileIconFemale);

  // Each reply builds the footer anew; without this the buttons of earlier replies would pile up.
  for (const auto& child : layout.bottom_group->Children()) child->Destroy();
  switch (profile.friendStatus) {
    case -1: {
      ui::Button& add = AddFooterButton("btnAdd", sprite(&Skin::addFriend));
      add.onClick.Add(LifeToken(), [this, &add] {
        // Switched off before sending, so a second tap does not send the request again. The next
        // reply rebuilds the footer with a fresh button.
        add.interactable = false;
        FooterRequest("add_friend", "addUserId");
      });
      break;
    }
    case 0:
      ui::AddImage(*layout.bottom_group, "imgAdded").sprite = sprite(&Skin::addFriendPending);
      break;
    case 1: {
      ui::Button& confirm = AddFooterButton("btnConfirm", sprite(&Skin::friend_));
      // Either answer hides the popup after sending, so the footer is not redrawn here for the new
      // status.
      confirm.onClick.Add(LifeToken(), [this, &confirm] {
        confirm.interactable = false;
        FooterRequest("accept_friend", "acceptUserId");
        Hide();
      });
      ui::Button& decline = AddFooterButton("btnDecline", sprite(&Skin::declineFriendReq));
      decline.onClick.Add(LifeToken(), [this, &decline] {
        decline.interactable = false;
        FooterRequest("reject_friend", "rejectUserId");
        Hide();
      });
      break;
    }
    case 2: {
      ui::Button& unfriend = AddFooterButton("btnUnFriend", sprite(&Skin::removeFriend));
      // Nothing is sent yet: the question names the player, and the request goes out from
      // confirmRemoveFriend.
      unfriend.onClick.Add(LifeToken(), [this] {
        if (!with_.popupConfirmation) return Log::Error(kZarnPopupProfileTitle, "no confirmation popup in this lobby");
        with_.popupConfirmation->openPopup(
            foundation::PopupConfirmation::kConfirmCancel,
            ZarnHelperFunction::DictionaryTextOrKey("L_REMOVE_FRIEND_DESCRIPTION", kZarnPopupProfileTitle) + " " +
                profile.username + "?",
            ZarnHelperFunction::DictionaryTextOrKey("L_REMOVE_FRIEND_TXT_CONFIRM", kZarnPopupProfileTitle),
            Guard([this] { confirmRemoveFriend(); }),
            ZarnHelperFunction::DictionaryTextOrKey("L_REMOVE_FRIEND_TXT_CANCEL", kZarnPopupProfileTitle));
      });
      break;
    }
    default:
      // Leaves the function and not just the switch, so an unknown status gets no report button
      // either.
      return;
  }
  ui::Button& report = AddFooterButton("btnReport", sprite(&Skin::report));
  report.onClick.Add(LifeToken(), [this] {
    if (with_.popup_report)
      with_.popup_report->Operate(profile.userid);
    else
      Log::Error(kZarnPopupProfileTitle, "no report popup in this lobby");
  });
}

ui::Button& ZarnPopupProfile::AddFooterButton(const char* name, const SpritePtr& sprite) {
  ui::Button& button = ui::AddButton(*layout.bottom_group, name);
  button.GetNode().Get<ui::Image>()->sprite = sprite;
  return button;
}

// Adds the shown player's id to the session body under the key that belongs to the event: for user
// 57, add_friend carries "addUserId" with 57.
void ZarnPopupProfile::FooterRequest(const char* event, const char* key) {
  platform::OrderedJson body = ZarnHelperFunction::SessionBody();
  body[key] = profile.userid;
  EmitOnLobbySocket(event, body);
}

// Closes the question as well as the profile, so neither is left open over the lobby.
void ZarnPopupProfile::confirmRemoveFriend() {
  if (with_.popupConfirmation) with_.popupConfirmation->operate(false);
  FooterRequest("delete_friend", "deleteUserId");
  Hide();
}

// ---------------------------------------------------------------- tabs and the detail panel

void ZarnPopupProfile::OnGameTab(const std::string& game) {
  // GameIndex is negative for an unknown code. Leaving here keeps the array index below in range
  // and the present tab unchanged.
  if (foundation::GameIndex(game) < 0) return;
  layout.arrow->GetNode().rect.position.x = ArrowX(game);
  if (const Skin* skin = with_.instantiateMainAsset) {
    SpritePtr Skin::*handles[] = {&Skin::profileSliderHandleTPK, &Skin::profileSliderHandleDMQ,
                                  &Skin::profileSliderHandleDMS, &Skin::profileSliderHandleBGT};
    layout.handle->sprite = skin->*handles[foundation::GameIndex(game)];
  }
  // Set before the two calls below, which both read it.
  isGame = game;
  gameDetailInfo();
  ApplyGameTabSprites();
}

// Goes through all the tabs, so the one selected before turns unclicked without having to be
// remembered.
void ZarnPopupProfile::ApplyGameTabSprites() {
  for (size_t i = 0; i < foundation::kGameCodes.size(); ++i)
    layout.gameTabs[i]->GetNode().Get<ui::Image>()->SetSprite(TabSprite(foundation::kGameCodes[i], isGame == foundation::kGameCodes[i]));
}

void ZarnPopupProfile::OnDetailTab(const std::string& detail) {
  if (detailInfo == detail) return;
  // Two slides running at once would both write the handle's position.
  StopStep(slide_);
  detailInfo = detail;
  slide_ = StartStep(handleHandler({HandleX(detail), currentHandlePos.y}));
}

// A coroutine that moves the handle a little each frame. The target is passed by value because the
// function goes on after its caller has returned.
platform::Step ZarnPopupProfile::handleHandler(ui::Vec2 target) {
  gameDetailInfo();
  const ui::Vec2 start = currentHandlePos;
  ui::Node& handle = layout.handle->GetNode();
  for (float t = 0;;) {
    // t is the share of the slide's duration used so far, not a time: a frame lasting a fifth of
    // seconds adds 0.2.
    t += static_cast<float>(GetRuntime().GetClock().DeltaTime()) / seconds;
    if (t > 1) break;
    // Applying the curve twice gives a softer start and stop. With the usual 3t² - 2t³, t = 0.25
    // becomes 0.156 and then 0.066, so on the way from -318 to 318 the handle is at about -276.
    const float k = ui::SmoothStep(0.f, 1.f, ui::SmoothStep(0.f, 1.f, t));
    handle.rect.position = {start.x + (target.x - start.x) * k, start.y + (target.y - start.y) * k};
    // Kept up to date each frame, so that after a slide is stopped midway the next one starts
    // where the handle is.
    currentHandlePos = handle.rect.position;
    co_await platform::NextFrame();
  }
  // The loop ends once t passes 1, and its last drawn frame can fall short of the target, so the
  // exact place is set here.
  handle.rect.position = target;
  currentHandlePos = target;
}

// Hides the whole detail area, then shows the one part that the selected tabs call for. Values are
// read from profile on each call, so it serves a tab change and a new reply alike.
void ZarnPopupProfile::gameDetailInfo() {
  Layout& l = layout;
  l.statisticObject->SetActive(false);
  l.experiencedObject->SetActive(false);
  for (ui::Node* n : l.achievements) n->SetActive(false);
  const LobbyProfile::Statistic s = profile.Of(isGame);
  if (detailInfo == "statistic") {
    l.statisticObject->SetActive(true);
    // Won goes before played here, the reverse of the order in which Of lists them.
    l.statisticWinRate->text = "(" + foundation::WinRate(s.won, s.played) + "%)";
    l.bigWinValue->text = ZarnHelperFunction::convertChip(platform::Decimal(s.bigWin));
  } else if (detailInfo == "experience") {
    l.experiencedObject->SetActive(true);
    l.totalPlay->text = std::to_string(s.played);
    l.totalWin->text = std::to_string(s.won);
  } else if (detailInfo == "achievement") {
    const int g = foundation::GameIndex(isGame);
    // An unknown game leaves the detail area empty, as everything was hidden above.
    if (g < 0) return;
    ui::Node& panel = *l.achievements[static_cast<size_t>(g)];
    panel.SetActive(true);
    // Each text is found by its name in the table and its counter read through the member pointer:
    // for DMQ, txtTwinCard shows dmqTwin.
    for (const Achievement& a : Achievements()[static_cast<size_t>(g)])
      panel.FindChild(a.text)->Get<ui::Text>()->text = std::to_string(profile.*a.field);
  }
}

}  // namespace lobby
