/*
 * Checks which pictures and texts the skin code writes into a carousel's views for each game and
 * language. Every view starts out as "layout", so a view that still reads "layout" afterwards was
 * left alone. The language is not an argument: it is stored in the preferences first, and the
 * assignment picks it up from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/GlobalVariable.h"
#include "foundation/SettingKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Node.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "table_browser/FindRoomSkin.h"
#include "table_browser/InstantiateGeneralLobbyImage.h"

namespace table_browser::test {
namespace {

using platform::ui::Image;
using platform::ui::Node;

// The tests compare sprite names and nothing else, so the other fields stay zero or empty.
FindRoomOwnPictures::SpritePtr Named(const char* name) {
  return std::make_shared<platform::ui::Sprite>(platform::ui::Sprite{name, 0, 0, {}});
}

class FindRoomSkinTest : public ::test::TestWorld {
 protected:
  // Every view present, each with the picture "layout".
  struct Views {
    // The views below are bare pointers to images under this root, so they are valid only while it
    // lives.
    Node root{"carousel"};
    FindRoomArtViews v;
    Image* Add() {
      Image& i = root.AddChild("view").Add<Image>("layout");
      return &i;
    }
    Views() {
      v.imgBackground = Add();
      v.backgroundBottom = Add();
      // The loop variable is a reference to the pointer; a copy would leave the arrays unfilled.
      for (auto* a : {&v.sliderBackground, &v.sliderFill, &v.handle, &v.defaultBtn, &v.btnCategory})
        for (Image*& i : *a) i = Add();
      v.backgroundAvailableTable = Add();
      v.speedIconToggle = Add();
      v.playerIconToggle = Add();
      // Add runs once per drop-down, so its four parts share one image. A test that must tell face
      // from list needs separate ones.
      for (auto* d : {&v.speed, &v.player}) d->face = d->list = d->checked = d->unchecked = Add();
      v.arrowSpeed = Add();
      v.arrowPlayer = Add();
      v.imgAllTableToggleSwitch = Add();
      v.imgAvailableTableToggleSwitch = Add();
      v.findroomTitle = Add();
    }
  };
  // Each picture has its own name, so a swapped language or category shows up. The buttons run
  // novice, intermediate, pro, which makes index 2 the Pro button.
  FindRoomOwnPictures Own() {
    FindRoomOwnPictures own;
    own.background = Named("background");
    own.headingId = Named("headingId");
    own.headingEn = Named("headingEn");
    own.btnCategoryDefault_ID = {Named("novice ID"), Named("intermediate ID"), Named("pro ID")};
    own.btnCategoryDefault_EN = {Named("novice EN"), Named("intermediate EN"), Named("pro EN")};
    return own;
  }
  InstantiateGeneralLobbyImage art;
};

// With the unknown language "xx", poker and Susun keep the layout's title while QiuQiu falls back
// to the English one. Only poker's category buttons follow the language; in the other games the
// Pro button keeps its picture.
TEST_F(FindRoomSkinTest, EachGameTakesItsPicturesAndItsTitleByLanguage) {
  struct Case {
    Game game;
    const char* language;
    const char* title;
    const char* pro;  // poker's Pro button
  };
  const Case cases[] = {
      {Game::TPK, "ID_id", "headingId", "pro ID"}, {Game::TPK, "US_en", "headingEn", "pro EN"},
      {Game::TPK, "xx", "layout", "layout"},       {Game::DMS, "xx", "layout", "layout"},
      {Game::DMQ, "US_en", "headingEn", "layout"}, {Game::DMQ, "xx", "headingEn", "layout"},
      {Game::BGT, "ID_id", "headingId", "layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GameCode(c.game)) + " " + c.language);
    prefs->SetString(foundation::SettingKeys::lang_code, c.language);
    // Fresh views for each case, so a picture set in an earlier round cannot pass for one set in
    // this round.
    Views views;
    AssignFindRoomImages(c.game, views.v, art, Own());
    EXPECT_EQ(views.v.findroomTitle->SpriteName(), c.title);
    EXPECT_EQ(views.v.btnCategory[2]->SpriteName(), c.pro);
    EXPECT_EQ(views.v.sliderFill[1]->SpriteName(), "sliderFillIntermediate");
    EXPECT_EQ(views.v.imgAllTableToggleSwitch->SpriteName(), "radioBtnChecked");
    EXPECT_EQ(views.v.imgAvailableTableToggleSwitch->SpriteName(), "radioBtnUnchecked");
    // Every game is handed the same own pictures, but Big Two alone takes the background from
    // them.
    EXPECT_EQ(views.v.imgBackground->SpriteName(), c.game == Game::BGT ? "background" : "layout");
    EXPECT_EQ(views.v.backgroundBottom->SpriteName(),
              c.game == Game::TPK || c.game == Game::BGT ? "backgroundBottomBGTTPK" : "layout");
    EXPECT_EQ(views.v.arrowPlayer->SpriteName(), c.game == Game::DMS ? "layout" : "upperArrow");
    EXPECT_EQ(views.v.defaultBtn[0]->SpriteName(), c.game == Game::TPK   ? "layout"
                                                   : c.game == Game::BGT ? "bGTDefaultButton"
                                                                         : "dMSDMQButtonDefault");
  }
}

TEST_F(FindRoomSkinTest, PokersTitleComesFromItsArtHolder) {
  prefs->SetString(foundation::SettingKeys::lang_code, "US_en");
  InstantiateTPKFindRoom holder;
  // The title pictures are copied before DeleteReference, which sets the holder's pointers to
  // null.
  FindRoomOwnPictures own;
  own.headingId = holder.headingId;
  own.headingEn = holder.headingEn;
  Views views;
  AssignFindRoomImages(Game::TPK, views.v, art, own);
  EXPECT_EQ(views.v.findroomTitle->SpriteName(), "headingEn");
  holder.DeleteReference();
  art.DeleteReference();
  EXPECT_EQ(holder.headingEn, nullptr);
  EXPECT_EQ(art.sliderHandle, nullptr);
}

// Poker goes on to the category labels, writes "Pemula", then finds no L_INTERMEDIATE and returns
// false. Labels written before the gap keep their new text and the next one stays "layout". QiuQiu
// succeeds with the same dictionary, so it does not need the missing keys.
TEST_F(FindRoomSkinTest, TextsStopAtAMissingKey) {
  // Assigning the whole dictionary, not adding to it, removes keys set elsewhere that would fill
  // the gap.
  foundation::GlobalVariable::dictionaryLanguage = {{"L_AVAILABLE", "Tersedia"}, {"L_ALL_TABLE", "Semua"},
                                                    {"L_NOVICE", "Pemula"}};
  Node root("carousel");
  platform::ui::Text* t[5];
  for (auto*& p : t) p = &root.AddChild("t").Add<platform::ui::Text>("layout");
  const FindRoomTexts texts{t[0], t[1], t[2], t[3], t[4]};
  EXPECT_TRUE(AssignFindRoomText(Game::DMQ, texts, "UIFindroomDMQScript"));
  EXPECT_FALSE(AssignFindRoomText(Game::TPK, texts, "UIFindroomTPKScript"));
  EXPECT_EQ(t[1]->text, "Semua");
  EXPECT_EQ(t[2]->text, "Pemula");
  EXPECT_EQ(t[3]->text, "layout");
}

}  // namespace
}  // namespace table_browser::test
