/*
 * Animates one node through a list of jobs. Start queues a job; Advance then uses up its delay,
 * captures the start value, writes the eased value and drops the job once its time is over.
 * Completion callbacks run last, when the list is already cleaned up.
 */
#include "platform/ui/Tween.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::ui {

float Evaluate(Ease ease, float t) {
  // A late frame can bring a progress above 1; the clamp makes it land exactly on the target. The
  // Back curves still leave 0 to 1 on the way: InBack gives about -0.09 at 0.5.
  t = std::clamp(t, 0.f, 1.f);
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * (t - 1) * (t - 1) * (t - 1) + c1 * (t - 1) * (t - 1);
  }
  return t;
}

uint64_t Tween::Start(Kind k, float x, float y, float duration, Options o) {
  // One job per kind at most, so two jobs never fight over a property. A replaced job goes without
  // running its onComplete.
  std::erase_if(jobs_, [&](const Job& j) { return j.kind == k; });
  // A negative duration becomes 0 here because Advance uses negative values to mark finished jobs.
  Job j{++nextId_, k, {0, 0}, {x, y}, false, std::max(0.f, duration), 0, std::move(o)};
  jobs_.push_back(std::move(j));
  return nextId_;
}

uint64_t Tween::MoveTo(Vec2 t, float d, Options o) { return Start(Kind::Move, t.x, t.y, d, std::move(o)); }
uint64_t Tween::ScaleTo(Vec2 t, float d, Options o) { return Start(Kind::Scale, t.x, t.y, d, std::move(o)); }
uint64_t Tween::RotateTo(float deg, float d, Options o) { return Start(Kind::Rotate, deg, 0, d, std::move(o)); }
uint64_t Tween::FadeTo(float a, float d, Options o) { return Start(Kind::Fade, a, 0, d, std::move(o)); }

void Tween::Kill(uint64_t id) {
  std::erase_if(jobs_, [&](const Job& j) { return j.id == id; });
}
void Tween::KillAll() { jobs_.clear(); }

bool Tween::IsRunning(Kind k) const {
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.kind == k; });
}

float Tween::Alpha() const {
  Node& n = GetNode();
  if (auto* g = n.Get<CanvasGroup>()) return g->alpha;
  if (auto* i = n.Get<Image>()) return i->color.a;
  if (auto* t = n.Get<Text>()) return t->color.a;
  return 1;
}

// Must look for the parts in the same order as Alpha, or a fade would read one part and write
// another.
void Tween::SetAlpha(float a) {
  Node& n = GetNode();
  if (auto* g = n.Get<CanvasGroup>()) g->alpha = a;
  else if (auto* i = n.Get<Image>()) i->color.a = a;
  else if (auto* t = n.Get<Text>()) t->color.a = a;
}

// Runs when the delay is over, not in Start, so a delayed tween sets out from where the node is by
// then.
void Tween::Capture(Job& j) {
  const RectTransform& r = GetNode().rect;
  switch (j.kind) {
    case Kind::Move: j.from[0] = r.position.x; j.from[1] = r.position.y; break;
    case Kind::Scale: j.from[0] = r.scale.x; j.from[1] = r.scale.y; break;
    case Kind::Rotate: j.from[0] = r.rotation; break;
    case Kind::Fade: j.from[0] = Alpha(); break;
  }
  j.started = true;
}

void Tween::Apply(const Job& j, float t) {
  const float e = Evaluate(j.opt.ease, t);
  const float x = j.from[0] + (j.to[0] - j.from[0]) * e, y = j.from[1] + (j.to[1] - j.from[1]) * e;
  RectTransform& r = GetNode().rect;
  switch (j.kind) {
    case Kind::Move: r.position = {x, y}; break;
    case Kind::Scale: r.scale = {x, y}; break;
    case Kind::Rotate: r.rotation = x; break;
    case Kind::Fade: SetAlpha(x); break;
  }
}

void Tween::Advance(double dt, double unscaledDt) {
  std::vector<std::function<void()>> done;
  for (auto& j : jobs_) {
    float step = static_cast<float>(j.opt.useRealTime ? unscaledDt : dt);
    if (j.opt.delay > 0) {
      // The step left after the delay counts for the tween: a delay of 0.2 and a step of 0.5
      // advance it by 0.3.
      const float used = std::min(j.opt.delay, step);
      j.opt.delay -= used;
      step -= used;
      if (j.opt.delay > 0) continue;
    }
    if (!j.started) Capture(j);
    j.elapsed += step;
    // A zero duration finishes in its first step, without a division by zero.
    const float t = j.duration <= 0 ? 1.f : j.elapsed / j.duration;
    Apply(j, t);
    if (t >= 1) {
      // Callbacks wait until the loop is over, since one may start or kill tweens and so change
      // jobs_.
      if (j.opt.onComplete) done.push_back(std::move(j.opt.onComplete));
      j.duration = -1;  // finished
    }
  }
  std::erase_if(jobs_, [](const Job& j) { return j.duration < 0; });
  for (auto& f : done) f();
}

std::string Tween::Describe() const { return jobs_.empty() ? std::string() : "Tween x" + std::to_string(jobs_.size()); }

}  // namespace platform::ui
