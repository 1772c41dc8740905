/*
 * Builds the redirect popup in a loaded scene and checks its sprites, button caption and
 * visibility. The stored game code and the language dictionary are filled in before Build(), and
 * the sprites and caption are read right after it, so the popup has to pick both up while it is
 * being set up.
 */
#include "foundation/PopupRedirect.h"

#include "PopupFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace foundation {
namespace {

class PopupRedirectTest : public test::PopupFixture {
 protected:
  // Points `redirect` at the popup just created, so one test can build again and look at the
  // newest one.
  void Build() {
    Load([this](platform::Scene& s) { redirect = &PopupRedirect::Create(s); });
  }
  PopupRedirect* redirect = nullptr;
};

TEST_F(PopupRedirectTest, ImagesFollowTheStoredGameCode) {
  struct Case {
    const char* code;  // nullptr: not stored
    const char* gradient;
    const char* border;
  };
  // Matching is exact on case: "TPK" gets its own pair of sprites, while "tpk" falls back to the
  // plain pair, just like a missing code.
  const Case cases[] = {
      {"BGT", "redirect_bg_gradient_bgt", "redirect_border_bgt"},
      {"TPK", "redirect_bg_gradient_tpk", "redirect_border_tpk"},
      {"DMQ", "redirect_bg_gradient_dmq", "redirect_border_dmq"},
      {"DMS", "redirect_bg_gradient_dms", "redirect_border_dms"},
      {"tpk", "redirect_bg_gradient", "redirect_border"},
      {nullptr, "redirect_bg_gradient", "redirect_border"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code ? c.code : "(missing)");
    // Clears the previous case's code; otherwise the nullptr case would still find "DMS" or "tpk"
    // stored.
    prefs->DeleteAll();
    if (c.code) prefs->SetString("GameCode", c.code);
    Build();
    EXPECT_EQ(redirect->ImgBgGradient->SpriteName(), c.gradient);
    EXPECT_EQ(redirect->ImgBorder->SpriteName(), c.border);
  }
}

TEST_F(PopupRedirectTest, OperateShowsAndHidesAndTheButtonAsksForAnotherTable) {
  Build();
  EXPECT_EQ(redirect->textButton->text, "GANTI MEJA");
  EXPECT_FALSE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));  // hidden

  redirect->Operate("Meja penuh");
  EXPECT_TRUE(Active("PopupRedirect/PopupRedirectCanvas"));
  EXPECT_EQ(redirect->textMessage->text, "Meja penuh");
  EXPECT_TRUE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));  // no action: nothing

  int asked = 0;
  redirect->ChangeTableDelegateMethod = [&] { ++asked; };
  EXPECT_TRUE(rt->Press("PopupRedirect/PopupRedirectCanvas/btnChangeTable"));
  EXPECT_EQ(asked, 1);

  // An empty message hides the canvas but leaves the old text in place.
  redirect->Operate("");
  EXPECT_FALSE(Active("PopupRedirect/PopupRedirectCanvas"));
  EXPECT_EQ(redirect->textMessage->text, "Meja penuh");
}

TEST_F(PopupRedirectTest, CaptionFromTheDictionaryInUpperCase) {
  GlobalVariable::dictionaryLanguage = {{"L_CHANGE_TABLE", "Change table"}};
  Build();
  EXPECT_EQ(redirect->textButton->text, "CHANGE TABLE");
}

}  // namespace
}  // namespace foundation
