#pragma once
#include <algorithm>
#include <cmath>

namespace platform::ui {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};

inline float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A step from `current` towards `target` of at most `maxDelta`, landing on
// the target when it is that close.
inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  const float dist = Distance(current, target);
  if (dist <= maxDelta || dist == 0) return target;
  return current + (target - current) * (maxDelta / dist);
}

// From `from` to `to` along the smooth (3t² - 2t³) curve, t held to 0..1.
inline float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  t = t * t * (3.f - 2.f * t);
  return from + (to - from) * t;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

// A node's placement in its parent: the pivot sits at `position` from the
// parent's pivot; the node covers `size` (scaled) around its pivot.
struct RectTransform {
  Vec2 position;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, kept for animation; hit tests ignore it
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace platform::ui
