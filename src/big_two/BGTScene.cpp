/*
 * Assembles the Big Two scene in one pass: canvas nodes first, then popups and shared components,
 * then the game's own components, wired to each other by pointer. Those pointers gather in one
 * Collaborators record, which is handed to the controller once it is full. The layout is applied
 * by node path after the nodes exist, and each listed component learns of the controller before
 * the shared components receive their hooks. Waking the controller comes last, when the wiring and
 * the stacking order are settled.
 */
#include "big_two/BGTScene.h"

#include <string>

#include "big_two/BGTAnimation.h"
#include "big_two/BGTAudioManager.h"
#include "big_two/BGTAuthentication.h"
#include "big_two/BGTBuyin.h"
#include "big_two/BGTChat.h"
#include "big_two/BGTDeck.h"
#include "big_two/BGTDestroy.h"
#include "big_two/BGTExtra.h"
#include "big_two/BGTFriend.h"
#include "big_two/BGTGame.h"
#include "big_two/BGTInitiationScript.h"
#include "big_two/BGTMenu.h"
#include "big_two/BGTNetwork.h"
#include "big_two/BGTPing.h"
#include "big_two/BGTPlayerTemplate.h"
#include "big_two/BGTPopupConflict.h"
#include "big_two/BGTPopupRedirect.h"
#include "big_two/BGTPrepare.h"
#include "big_two/BGTProfile.h"
#include "big_two/BGTResult.h"
#include "big_two/BGTSeatPosition.h"
#include "big_two/BGTSimpleAnimator.h"
#include "big_two/BGTSimpleEffect.h"
#include "big_two/BGTSystemGroup.h"
#include "big_two/BGTTable.h"
#include "big_two/BGTTranslate.h"
#include "big_two/BGTUIBottom.h"
#include "foundation/AvatarLoad.h"
#include "foundation/LoadingManager.h"
#include "foundation/PopupConfirmation.h"
#include "foundation/PopupConflict.h"
#include "foundation/PopupNotification.h"
#include "foundation/PopupRedirect.h"
#include "foundation/ReportUser.h"
#include "platform/Runtime.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_common/ScenePopups.h"
#include "table_common/Buyin.h"
#include "table_common/ChatReceive.h"
#include "table_common/FriendList.h"
#include "table_common/GameAssetLoad.h"
#include "table_common/Levelup.h"
#include "table_common/LoadProfile.h"
#include "table_common/Menu.h"
#include "table_common/TutorialGameController.h"

namespace big_two {

namespace ui = platform::ui;

namespace {

// The bomb's blast, drawn as a clip of frames.
constexpr int kBoomFrames = 6;

// Gives the component a scene object of its own, named by its kObjectName, and passes the
// remaining arguments on to its constructor.
template <class C, class... A>
C& AddPart(platform::Scene& scene, A&&... args) {
  return scene.AddObject(C::kObjectName).template AddComponent<C>(std::forward<A>(args)...);
}

// The seat views' pictures the shared bundle dresses.
BGTInitiationScript::SharedPictures SeatPictures(const std::array<BGTPlayerTemplate*, 4>& seats) {
  // Each pass of the loop adds one picture per list, so an index means the same seat in each of
  // them. The result screen's lists stay empty here; BuildScene fills them in.
  BGTInitiationScript::SharedPictures p;
  for (BGTPlayerTemplate* s : seats) {
    p.P_TurnTimeCircle.push_back(s->TimeCircle);
    p.P_Sit.push_back(s->Sit->GetNode().Get<ui::Image>());
    p.P_Invite.push_back(s->Invite->GetNode().Get<ui::Image>());
    p.P_Avatar.push_back(s->AvatarRect);
    p.P_Mask.push_back(s->AvatarMask);
    p.P_Name.push_back(s->RectName);
    p.P_Balance.push_back(s->ObjectBalance->Get<ui::Image>());
    p.P_Text.push_back(s->ObjectWait->Get<ui::Image>());
    p.P_Chip.push_back(s->RectIconChip);
  }
  return p;
}

}  // namespace

BGTScene::Objects BGTScene::BuildScene(platform::Scene& scene, const Adjust& adjust) {
  Objects o;
  // A reference into o, so whatever is stored through w, or changed later by adjust, is also what
  // the caller gets back in Objects::with.
  BGTSystemSettings::Collaborators& w = o.with;
  // The table is drawn on this canvas; popups and the loading screen go over it.
  o.canvas = &scene.AddObject(kCanvasName);
  // Node names here and below must match the paths in the layout tables, which find their nodes by
  // name.
  ui::Image& bg = ui::AddImage(*o.canvas, "Bg", "bg");
  w.TextProcess = &ui::AddText(*o.canvas, "TextProcess");
  ui::Image& signal = ui::AddImage(*o.canvas, "ImageSignal", BGTPing::kSignalNames[0]);
  ui::Node& info = o.canvas->AddChild("TableInfo");
  ui::Node& fields = o.canvas->AddChild("PlayFieldParent");
  w.PlayFieldParent = &fields;
  // The slots: hidden copies of the seat views and their fields, for their places only.
  ui::Node& fieldSlots = o.canvas->AddChild("PlayFieldSlots");
  ui::Node& seatSlots = o.canvas->AddChild("PlayersSlots");
  ui::Node& seats = o.canvas->AddChild("PlayersTemplate");
  for (int seat = 0; seat < BGTSystemSettings::kSeats; ++seat) {
    // The view goes under the seats node and is handed the fields node as well, because the played
    // cards' fields sit in a separate branch that the layout places on its own.
    BGTPlayerTemplate& view = BGTPlayerTemplate::Create(seats, "Player" + std::to_string(seat), &fields);
    // SeatId equals the view's index in PlayersTemplate, so a seat number can be used directly to
    // look up its view.
    view.SeatId = seat;
    w.PlayersTemplate[static_cast<size_t>(seat)] = &view;
  }
  // Both slot parents are switched off but kept, since the seat positioning component receives
  // them further down.
  fieldSlots.SetActive(false);
  seatSlots.SetActive(false);
  ui::Node& prepare = o.canvas->AddChild("PreparePanel");
  ui::Node& deckStore = o.canvas->AddChild("DeckStore");
  ui::Node& deckQueue = o.canvas->AddChild("DeckQueue");
  deckStore.SetActive(false);
  deckQueue.SetActive(false);
  // The own hand, its group panel and the action bar, over the seats.
  w.ScriptGroup = &BGTSystemGroup::Create(*o.canvas);
  w.ScriptUIBottom = &BGTUIBottom::Create(*o.canvas);
  o.effectBoomCard =
      &ui::AddImage(*o.canvas, "EffectBoomCard", "bgt_effect_boom_0").GetNode().AddComponent<BGTSimpleAnimator>();
  // Adds frames 0 to 5 in playing order; the image itself was created with frame 0.
  for (int frame = 0; frame < kBoomFrames; ++frame)
    o.effectBoomCard->Clip.push_back(ui::NamedSprite("bgt_effect_boom_" + std::to_string(frame)));
  o.effectSmackCard =
      &ui::AddImage(*o.canvas, "EffectSmackCard", "bgt_effect_smack").GetNode().AddComponent<BGTSimpleEffect>();
  // Played cards fly over the fields; the dealer's pile sits at the centre.
  ui::Node& playTransform = o.canvas->AddChild("PlayTransform");
  ui::Node& dealer = o.canvas->AddChild("Dealer");
  dealer.SetActive(false);
  ui::Node& banner = o.canvas->AddChild("CenterCombination");
  ui::Image& bannerText = ui::AddImage(banner, "CenterCombinationText");
  auto& stars = banner.AddChild("EffectStar").Add<ui::ParticleSystem>();
  // The banner starts hidden. The game and animation components are both given this same node, so
  // either one's change to it is seen by the other.
  banner.SetActive(false);
  // Both screens come from the same factory and differ only by name, which the layout uses to give
  // the 13-card one its taller panel.
  w.ScriptResult = &BGTResult::Create(*o.canvas, "ResultPanel");
  w.ScriptResultDragon = &BGTResult::Create(*o.canvas, "ResultDragon");

  const table_common::ScenePopups popups = table_common::ScenePopups::Build(scene);
  w.ScriptLoading = popups.loading;
  o.confirmation = popups.confirmation;
  w.ScriptPopupConflict = popups.conflict;
  w.ScriptNotification = popups.notices;
  // Read out of the notification popup, so that pointer has to be set first.
  w.ScriptJoining = w.ScriptNotification->ScriptJoining;
  w.ScriptPopupRedirect = popups.redirect;
  w.ScriptReport = popups.report;
  w.ScriptAvatarLoad = popups.avatarLoad;

  // The shared components take the report popup as an input, which is why the popups are built
  // before them.
  o.shared = table_common::TableComponents::Build(scene, {.report = w.ScriptReport, .tutorialCaptions = {}});
  // Big Two has no first-play tutorial.
  o.shared.tutorial->GetNode().Destroy();
  // Cleared so that no later step working through o.shared follows a pointer to the destroyed
  // node.
  o.shared.tutorial = nullptr;
  w.ScriptMenu = o.shared.menu;
  w.ScriptBuyin = o.shared.buyin;
  w.ScriptChat = o.shared.chat;
  w.ScriptFriend = o.shared.friends;
  w.ScriptGameAssetLoad = o.shared.gifts;
  w.ScriptLoadProfile = o.shared.profile;
  w.ScriptLevelup = &table_common::Levelup::Create(scene);

  w.ScriptAudio = &BGTAudioManager::Create(scene);
  // Ping gets the signal image made with the canvas, which shows the first signal picture until it
  // is changed.
  w.ScriptPing = &AddPart<BGTPing>(scene, &signal);
  BGTInitiationScript::TablePictures table;
  table.Bg = &bg;
  // The skin dresses the round's result screen; the 13-card one keeps the pictures it was built with.
  const BGTResult& result = *w.ScriptResult;
  table.ResultPanel = result.Panel;
  table.ResultLight = result.Light;
  // Rows run from the highest credit down, so row 0 carries the winner's crown and rows 1 to 3 the
  // other places.
  table.ResultWinnerCrown = result.Rank[0];
  table.ResultCrown2 = result.Rank[1];
  table.ResultCrown3 = result.Rank[2];
  table.ResultCrown4 = result.Rank[3];
  table.ResultButton = result.ResultButton->GetNode().Get<ui::Image>();
  // Starts from the seat pictures and adds the result screen's, one entry per row. The lists hold
  // pointers to the same images, not copies of them.
  BGTInitiationScript::SharedPictures shared = SeatPictures(w.PlayersTemplate);
  shared.ResultPlayerMask.assign(result.Mask.begin(), result.Mask.end());
  shared.ResultPlayerBorder.assign(result.Border.begin(), result.Border.end());
  shared.ResultPlayerChip.assign(result.ChipBg.begin(), result.ChipBg.end());
  shared.ResultPlayerChipIcon.assign(result.ChipIcon.begin(), result.ChipIcon.end());
  // shared is moved from here, so any further picture has to be added above this line.
  w.ScriptInitiation = &AddPart<BGTInitiationScript>(scene, table, std::move(shared));
  w.ScriptGODestroyer = &AddPart<BGTDestroy>(scene);
  w.ScriptGODestroyer->Add(*o.canvas);
  w.ScriptNetwork = &AddPart<BGTNetwork>(scene);
  w.ScriptAuthentication = &AddPart<BGTAuthentication>(scene);
  w.ScriptBuyinBGT = &AddPart<BGTBuyin>(scene);
  w.ScriptChatBGT = &AddPart<BGTChat>(scene);
  w.ScriptFriendBGT = &AddPart<BGTFriend>(scene);
  w.ScriptGame = &AddPart<BGTGame>(scene);
  w.ScriptMenuBGT = &AddPart<BGTMenu>(scene);
  w.ScriptProfile = &AddPart<BGTProfile>(scene);
  w.ScriptGame->CenterCombination = &banner;
  w.ScriptGame->CenterCombinationText = &bannerText;
  w.ScriptAnimation = &AddPart<BGTAnimation>(scene);
  w.ScriptAnimation->DealerTransform = &dealer;
  w.ScriptAnimation->PlayTransform = &playTransform;
  w.ScriptAnimation->EffectBoomCard = o.effectBoomCard;
  w.ScriptAnimation->EffectSmackCard = o.effectSmackCard;
  w.ScriptAnimation->CenterCombination = &banner;
  w.ScriptAnimation->CenterCombinationText = &bannerText.GetNode();
  w.ScriptAnimation->EffectStar = &stars;
  w.ScriptSeat = &AddPart<BGTSeatPosition>(scene);
  // The hidden slot nodes serve as position references, apart from the live seats and fields that
  // the players see.
  w.ScriptSeat->Parent = &seatSlots;
  w.ScriptSeat->ParentPlayField = &fieldSlots;
  w.ScriptTable = &AddPart<BGTTable>(scene);
  w.ScriptTable->TableName = &ui::AddText(info, "TableName");
  w.ScriptTable->TableStake = &ui::AddText(info, "TableStake");
  // The label is created with the text for round 0, so it is not blank before the first round.
  w.ScriptTable->TableRound = &ui::AddText(info, "TableRound", BGTTable::RoundText(0));
  w.ScriptTable->TableSpeed = &ui::AddText(info, "TableSpeed");
  w.ScriptPrepare = &AddPart<BGTPrepare>(scene);
  w.ScriptPrepare->ScriptAudio = w.ScriptAudio;
  w.ScriptPrepare->PrepareCanvas = &prepare;
  w.ScriptPrepare->TimeCircle = &ui::AddImage(prepare, "TimeCircle", "TurnTimer");
  w.ScriptPrepare->TimeCircle->fillMethod = ui::FillMethod::Radial360;
  w.ScriptPrepare->TimeCircle->fillOrigin = 2;
  w.ScriptPrepare->TextCountdown = &ui::AddText(prepare, "TextCountdown", "0");
  prepare.SetActive(false);
  w.ScriptDeck = &AddPart<BGTDeck>(scene);
  // Store and queue were both switched off above, so cards kept under them are not drawn.
  w.ScriptDeck->Build(deckStore, deckQueue);
  w.ScriptPopupConflictBGT = &AddPart<BGTPopupConflict>(scene);
  o.popupRedirect = &AddPart<BGTPopupRedirect>(scene);
  w.ScriptTranslate = &AddPart<BGTTranslate>(scene);
  // Both lists follow seat order, one label per seat view.
  for (BGTPlayerTemplate* view : w.PlayersTemplate) {
    w.ScriptTranslate->Wait.push_back(view->TextWait);
    w.ScriptTranslate->Pass.push_back(view->TextPass);
  }
  // Runs once the nodes exist, because places are looked up by path, and before adjust, so a
  // reference taken out there does not change the layout.
  ApplyLayout(scene.Root());
  ApplyHandLayout(scene.Root());

  // The parts are already built at this point; adjust only changes which of them the steps below
  // can see. The report, redirect, notification and loading pointers must stay set, because the
  // stacking step dereferences them.
  if (adjust) adjust(w);
  ui::Node& spine = scene.AddObject(BGTSystemSettings::kObjectName);
  o.controller = &spine.AddComponent<BGTSystemSettings>(w);
  // Sits on the same node as the controller, unlike the parts made with AddPart.
  o.extra = &spine.AddComponent<BGTExtra>();
  o.extra->ScriptGiftEmoticon = o.shared.giftSeats;
  // Without the gift component there is no emoticon button to borrow, and the pointer stays null.
  o.extra->EmoticonButton = w.ScriptGameAssetLoad ? w.ScriptGameAssetLoad->EmoticonButton : nullptr;
  ConnectHand(*o.controller);
  // Hands the controller to the parts before it wakes; entries that adjust set to null are
  // skipped. A new component that needs the controller has to be added to this list.
  for (BGTComponent* part : std::initializer_list<BGTComponent*>{
           w.ScriptPing, w.ScriptInitiation, w.ScriptNetwork, w.ScriptAuthentication, w.ScriptBuyinBGT,
           w.ScriptChatBGT, w.ScriptFriendBGT, w.ScriptGame, w.ScriptMenuBGT, w.ScriptProfile, w.ScriptResult,
           w.ScriptResultDragon, w.ScriptAnimation, w.ScriptSeat, w.ScriptTable, w.ScriptDeck, w.ScriptPopupConflictBGT,
           o.popupRedirect, o.extra})
    if (part) part->SetSystem(o.controller);
  // Built from w after adjust, so an adapter that was left out adds no hooks.
  o.shared.HandOver(Hooks(w, *o.extra));

  o.shared.RaiseOverTable();
  // Each call moves its node to the end, so the list reads from bottom to top: report, redirect,
  // confirmation, notification, and loading above them. Changing the order changes which popup
  // covers which.
  for (ui::Node* top : {&w.ScriptReport->GetNode(), &w.ScriptPopupRedirect->GetNode(), &o.confirmation->GetNode(),
                        &w.ScriptNotification->GetNode(), &w.ScriptLoading->GetNode()})
    top->SetAsLastSibling();
  // Waking has to follow the steps above, so that the controller starts with its parts connected
  // and the popups stacked.
  o.controller->CallAwake();
  return o;
}

// Passes one Hooks record through the adapters in turn, each adding its own entries. A null
// adapter is skipped and its entries keep their defaults, while extra is a reference and always
// takes part.
table_common::TableComponents::Hooks BGTScene::Hooks(const BGTSystemSettings::Collaborators& w, BGTExtra& extra) {
  table_common::TableComponents::Hooks h;
  if (w.ScriptMenuBGT) w.ScriptMenuBGT->AddHooks(h);
  if (w.ScriptBuyinBGT) w.ScriptBuyinBGT->AddHooks(h);
  if (w.ScriptChatBGT) w.ScriptChatBGT->AddHooks(h);
  if (w.ScriptFriendBGT) w.ScriptFriendBGT->AddHooks(h);
  if (w.ScriptProfile) w.ScriptProfile->AddHooks(h);
  extra.AddHooks(h);
  return h;
}

// Only stores the builder under the scene key; nothing is built until the runtime calls it. Built
// this way, the scene gets no adjust step and the returned Objects are dropped.
void BGTScene::Register(platform::Runtime& rt) {
  rt.RegisterScene(kSceneKey, [](platform::Scene& scene) { BuildScene(scene); });
}

}  // namespace big_two
