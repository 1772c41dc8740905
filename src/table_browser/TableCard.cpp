#include "table_browser/TableCard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/AvatarLoad.h"
#include "foundation/ZarnHelperFunction.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "table_browser/TableBrowserLayout.h"
#include "table_browser/FindRoomRules.h"

namespace table_browser {
namespace ui = platform::ui;
using foundation::ZarnHelperFunction;

namespace {

// Where a game's card keeps its elements.
struct CardShape {
  const char* stake;   // the stake label's element
  const char* speed;
  const char* minBuy;
  // Big Two: each label is the first child of its icon element.
  bool labelsInIcons = false;
  // Susun and Big Two write the labels whether or not the table is full.
  bool labelsAlways = false;
  std::vector<const char*> details;  // hidden on a full card
  // Seat layouts: a holder element ("" for the card itself) and its anchors.
  std::vector<std::pair<const char*, std::vector<const char*>>> holders;
};

const CardShape& ShapeOf(Game game) {
  static const CardShape tpk{"bigBlind", "speedText", "minBuy", false, false,
                             {"bigBlindIcon", "speedAndPlayerBg", "speedIcon", "minBuyIcon", "tableName"},
                             {{"fivePlayerObj", {"p5_1", "p5_2", "p5_3", "p5_4", "p5_5"}},
                              {"ninePlayerObj", {"p9_1", "p9_2", "p9_3", "p9_4", "p9_5", "p9_6", "p9_7", "p9_8", "p9_9"}}}};
  static const CardShape dmq{"stake", "speed", "minBuy", false, false,
                             {"stakeIcon", "speedIcon", "minBuyIcon", "bgTop", "tableName"},
                             {{"fourPlayerObj", {"p4_1", "p4_2", "p4_3", "p4_4"}},
                              {"sevenPlayerObj", {"p7_1", "p7_2", "p7_3", "p7_4", "p7_5", "p7_6", "p7_7"}}}};
  static const CardShape dms{"stake", "speedText", "minBuy", false, true,
                             {"stake", "stakeIcon", "speedIcon", "minBuy", "minBuyIcon", "background", "tableName"},
                             {{"", {"p1", "p2", "p3", "p4"}}}};
  static const CardShape bgt{"betIcon", "speedIcon", "minBuy", true, true,
                             {"tableDetailBg", "betIcon", "speedIcon", "minBuy", "tableName"},
                             {{"", {"satu", "dua", "tiga", "empat"}}}};
  switch (game) {
    case Game::TPK: return tpk;
    case Game::DMQ: return dmq;
    case Game::DMS: return dms;
    case Game::BGT: return bgt;
  }
  return tpk;
}

std::string Text(const char* key) { return ZarnHelperFunction::DictionaryText(key, "TableCard").value_or(""); }

// The shared card picture an element shows; "" for the layout's own.
std::string PictureOf(std::string_view element) {
  if (element == "tableDetailBg" || element == "bgTop" || element == "background") return "backgroundShadow";
  if (element == "betIcon" || element == "stakeIcon" || element == "bigBlindIcon") return "stakeInTable";
  if (element == "speedIcon") return "iconSpeed";
  if (element == "minBuyIcon" || element == "minBuy") return "minBuyIcon";
  return {};
}

// The element under `card` that carries a label (or, in Big Two, whose
// first child does).
ui::Text* MakeLabel(ui::Node& card, const char* name, bool inIcon) {
  if (!inIcon) return &ui::AddText(card, name);
  ui::Node& icon = ui::AddImage(card, name, PictureOf(name)).GetNode();
  return &ui::AddText(icon, "label");
}

SeatView MakeSeat(ui::Node& anchor, const SeatPlace& place) {
  SeatView s;
  s.node = &anchor.AddChild("user");
  s.node->rect.position = place.position;
  s.playerSitId = &s.node->Add<PlayerSitId>();
  ui::AddImage(*s.node, "seatBackground");
  ui::Node& holder = s.node->AddChild("seat");
  s.sit = &ui::AddImage(holder, "sit");
  // The template's own mask and frame: a full card's seats, which set no
  // pictures, show their players' avatars in them too.
  s.mask = &ui::AddImage(holder, "mask", "maskingAvatar");
  s.avatar = &ui::AddImage(s.mask->GetNode(), "avatar");
  s.border = &ui::AddImage(holder, "border", "borderAvatar");
  s.button = &ui::AddButton(holder, "btnSit");
  s.label = &ui::AddText(holder, "label");
  s.mask->GetNode().SetActive(false);
  s.border->GetNode().SetActive(false);
  ApplySeatLayout(*s.node, place.labelRaised);
  return s;
}

}  // namespace

TableCard TableCardBuilder::instanceDataTable(ui::Node& panel, int counter, float gap, const TableRecord& table,
                                              const Actions& actions, const std::weak_ptr<const void>& life) const {
  const CardShape& shape = ShapeOf(game_);
  TableCard card;
  card.node = &panel.AddChild(std::to_string(table.id));
  card.node->Add<ui::Image>(game_ == Game::BGT ? "table" : "tabel");
  card.button = &card.node->Add<ui::Button>();
  TableCardView* view = nullptr;
  switch (game_) {
    case Game::TPK: view = &card.node->Add<GetTableValueTPK>(); break;
    case Game::DMQ: view = &card.node->Add<GetTableIdValueDMQ>(); break;
    case Game::DMS: view = &card.node->Add<GetTableValueDMS>(); break;
    case Game::BGT: view = &card.node->Add<BetTableValue>(); break;
  }
  card.view = view;
  view->playerGroup = &card.node->Add<ui::CanvasGroup>();

  // The details: pictures, and the labels, some of which are details too.
  auto isLabel = [&](std::string_view n) {
    return n == shape.stake || n == shape.speed || n == shape.minBuy || n == "tableName";
  };
  for (const char* name : shape.details)
    if (!isLabel(name)) ui::AddImage(*card.node, name, PictureOf(name));
  view->stakeLabel = MakeLabel(*card.node, shape.stake, shape.labelsInIcons);
  view->speedLabel = MakeLabel(*card.node, shape.speed, shape.labelsInIcons);
  view->minBuyLabel = MakeLabel(*card.node, shape.minBuy, shape.labelsInIcons);
  view->nameLabel = &ui::AddText(*card.node, "tableName");
  for (const char* name : shape.details) view->details.push_back(card.node->FindChild(name));
  view->full = &ui::AddImage(*card.node, "full", game_ == Game::TPK ? "full" : "backgroundShadow").GetNode();
  view->full->SetActive(false);
  // The play-now picture: a bare plate here reads as one more seat.
  view->quickPlay = &ui::AddButton(*card.node, "quickPlay", "button_play_now");
  card.node->rect.position = CardPosition(counter, gap);

  const bool full = table.playerCount == table.maxPlayer;
  if (shape.labelsAlways || !full) {
    view->stakeLabel->text = ZarnHelperFunction::convertChip(CarouselStake(table, game_));
    view->minBuyLabel->text = ZarnHelperFunction::convertChip(table.minBuy);
    view->nameLabel->text = table.name;
  }

  // The seat layouts: the one in use shows, the others hide.
  const std::vector<SeatPlace> places = SeatLayout(game_, table.maxPlayer, table.playerCount, full);
  for (const auto& [holderName, anchors] : shape.holders) {
    ui::Node* holder = card.node;
    if (*holderName) holder = &card.node->AddChild(holderName);
    bool used = false;
    for (const char* anchor : anchors) {
      ui::Node& a = holder->AddChild(anchor);
      for (const SeatPlace& p : places)
        if (std::string_view(p.anchor) == anchor) {
          used = true;
          view->seats.push_back(MakeSeat(a, p));
          view->seats.back().playerSitId->sitId = p.seat;
        }
    }
    if (*holderName && !used && !places.empty()) holder->SetActive(false);
  }

  if (full) {
    for (ui::Node* d : view->details) d->SetActive(false);
    view->full->SetActive(true);
    view->quickPlay->interactable = false;
    for (SeatView& seat : view->seats) instanceObjFull(seat, seat.playerSitId->sitId, table);
  } else {
    for (SeatView& seat : view->seats) instanceObj(seat, seat.playerSitId->sitId, table, actions, life);
    view->quickPlay->onClick.Add(life, [table, quick = actions.quickPlay] {
      if (quick) quick(table);
    });
  }
  const auto normal = ZarnHelperFunction::TableSpeed.find("Normal");
  const int normalSpeed = normal != ZarnHelperFunction::TableSpeed.end() ? normal->second : 0;
  view->speedLabel->text = Text(table.timer == normalSpeed ? "L_NORMAL" : "L_FAST");
  ApplyTableCardLayout(*card.node, game_);
  return card;
}

const TablePlayer* TableCardBuilder::Occupant(const TableRecord& table, int seat) const {
  // Poker finds a player by "seatid"; the others by index, and only while
  // someone is seated.
  if (game_ != Game::TPK && table.playerCount == 0) return nullptr;
  return table.PlayerAt(seat);
}

void TableCardBuilder::ShowOccupant(SeatView& seat, const TablePlayer& player) const {
  seat.button->interactable = false;
  seat.label->text = player.username;
  seat.mask->GetNode().SetActive(true);
  seat.border->GetNode().SetActive(true);
  if (avatars_) avatars_->LoadAvatar(false, player.avatar, seat.avatar, player.oauthId);
}

void TableCardBuilder::instanceObj(SeatView& seat, int seatId, const TableRecord& table, const Actions& actions,
                                   const std::weak_ptr<const void>& life) const {
  seat.playerSitId->sitId = seatId;
  seat.sit->SetSprite("iconSit");
  seat.label->text = Text("L_SIT");
  seat.mask->SetSprite("maskingAvatar");
  seat.border->SetSprite("borderAvatar");
  if (const TablePlayer* player = Occupant(table, seatId)) ShowOccupant(seat, *player);
  // Also on a taken seat, whose button does not react.
  seat.button->onClick.Add(life, [table, sitId = seat.playerSitId, pick = actions.seat] {
    if (pick) pick(table, sitId->sitId);
  });
}

void TableCardBuilder::instanceObjFull(SeatView& seat, int seatId, const TableRecord& table) const {
  // A full card takes no press; a seat without a readable player keeps the
  // template's look.
  seat.button->interactable = false;
  const TablePlayer* player = Occupant(table, seatId);
  if (!player) return;
  seat.sit->GetNode().SetActive(false);
  ShowOccupant(seat, *player);
}

}  // namespace table_browser
