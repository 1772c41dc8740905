#include "table_common/Levelup.h"

#include "foundation/SettingKeys.h"
#include "platform/Runtime.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "table_common/TableLayout.h"

namespace table_common {
namespace ui = platform::ui;

namespace {
std::shared_ptr<const ui::Sprite> NamedSprite(std::string name) {
  return std::make_shared<ui::Sprite>(ui::Sprite{std::move(name), 0, 0, {}});
}
}  // namespace

Levelup& Levelup::Create(platform::Scene& scene) { return scene.AddObject(kObjectName).AddComponent<Levelup>(); }

void Levelup::Awake() {
  LevelupCanvas = &GetNode().AddChild("LevelupCanvas");
  BgStar = &ui::AddImage(*LevelupCanvas, "BgStar", "levelup_star").GetNode();
  LevelupObject = &LevelupCanvas->AddChild("LevelupObject");
  Ribbon = &ui::AddImage(*LevelupObject, "Ribbon");
  ApplyLevelupLayout(GetNode());
  ResourceRibbonId = NamedSprite("levelup_ribbon_id");
  ResourceRibbonEn = NamedSprite("levelup_ribbon_en");
  SetScale(0);
  LevelupCanvas->SetActive(false);
}

void Levelup::Start() {
  if (!Ribbon) return;
  Ribbon->sprite = foundation::SettingKeys::LanguageCode() == "ID_id" ? ResourceRibbonId : ResourceRibbonEn;
}

void Levelup::Operative(bool active) {
  if (!LevelupCanvas) return;
  LevelupCanvas->SetActive(active);
  // Showing again while a banner runs starts it over: the earlier showing's
  // hide step would otherwise cut the new one short.
  StopAllSteps();
  if (!active) return;
  StartStep(Scaling());
  StartStep(ScalingBack());
  StartStep(BgStarSpin());
  StartStep(Deactive());
}

void Levelup::DeleteReference() {
  Ribbon = nullptr;
  ResourceRibbonId.reset();
  ResourceRibbonEn.reset();
}

void Levelup::SetScale(float s) {
  if (LevelupObject) LevelupObject->rect.scale = {s, s};
}

platform::Step Levelup::Scaling() {
  const platform::Clock& clock = GetRuntime().GetClock();
  SetScale(0);
  double t = 0;
  while (true) {
    co_await platform::NextFrame();
    t += clock.DeltaTime();
    if (t >= kGrowSeconds) break;
    SetScale(static_cast<float>(2 * t));
  }
  SetScale(1);
}

platform::Step Levelup::ScalingBack() {
  const platform::Clock& clock = GetRuntime().GetClock();
  co_await platform::WaitSeconds(kHoldSeconds);
  SetScale(1);
  double u = 0;
  while (true) {
    co_await platform::NextFrame();
    u += clock.DeltaTime();
    if (u >= kShowSeconds - kHoldSeconds) break;
    SetScale(static_cast<float>(2 * (kShowSeconds - kHoldSeconds - u)));
  }
  SetScale(0);
}

platform::Step Levelup::BgStarSpin() {
  const platform::Clock& clock = GetRuntime().GetClock();
  while (true) {
    if (BgStar) BgStar->rect.rotation += kStarDegreesPerSecond * static_cast<float>(clock.DeltaTime());
    co_await platform::NextFrame();
  }
}

platform::Step Levelup::Deactive() {
  co_await platform::WaitSeconds(kShowSeconds);
  Operative(false);
}

}  // namespace table_common
