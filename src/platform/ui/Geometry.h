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

// A node's placement in its parent's rect, as a game engine's UI has it.
// The anchors are points of the parent's rect (0..1 from its lower-left
// corner); `position` is the pivot's offset from the anchor point (the
// anchors' point, or where the pivot falls between them when they are apart).
// Where the anchors coincide on an axis, `size` is the node's size there;
// where they are apart, the node spans them and `size` is added to that span
// (0: exactly the span, negative: inset). Scale and rotation (degrees,
// counter-clockwise) turn the node and its children about the pivot.
// The defaults place the pivot at `position` from the parent's centre.
struct RectTransform {
  Vec2 position;
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
  float rotation = 0;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The map of `inner` first, then this one.
  Affine operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // The inverse; false (and this map unchanged) when it flattens the plane.
  bool Invert(Affine& out) const {
    const float det = Determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
  }
  // Translate, then rotate (degrees, counter-clockwise), then scale.
  static Affine Trs(Vec2 t, float degrees, Vec2 s) {
    float cs = 1, sn = 0;
    if (degrees != 0) {
      const float r = degrees * 3.14159265358979f / 180.f;
      cs = std::cos(r);
      sn = std::sin(r);
    }
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  // Edges included; a rect of no width or height holds no point, not even its own corner.
  bool Contains(Vec2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

}  // namespace platform::ui
