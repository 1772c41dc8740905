#pragma once
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace test {

// The rect model's worked example: a panel of 400 x 200 doubled at (100, 50),
// in its top-right corner a 40 x 30 card squeezed to half its width, turned a
// quarter and hung from its top-left corner (10 right and 20 down from the
// corner), and over the card a label that takes no pointer. The card's world
// box is 520..580 x 210..250.
struct TurnedCard {
  platform::ui::Node* panel = nullptr;
  platform::ui::Node* card = nullptr;

  void Build(platform::Scene& s) {
    namespace ui = platform::ui;
    panel = &s.AddObject("Panel");
    panel->rect.position = {100, 50};
    panel->rect.size = {400, 200};
    panel->rect.scale = {2, 2};
    panel->Add<ui::Image>();
    card = &panel->AddChild("Card");
    card->rect.anchorMin = card->rect.anchorMax = {1, 1};
    card->rect.pivot = {0, 1};
    card->rect.position = {10, -20};
    card->rect.size = {40, 30};
    card->rect.scale = {0.5f, 1};
    card->rect.rotation = 90;
    card->Add<ui::Image>("card_39");
    ui::Node& label = card->AddChild("Label");
    label.rect.anchorMin = {0, 0};
    label.rect.anchorMax = {1, 1};
    label.rect.size = {0, 0};
    label.Add<ui::Text>("A");
  }
};

}  // namespace test
