#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

// A picture an image shows: a named built-in sprite, or pixels decoded from
// a download (RGBA, width * height * 4 bytes).
struct Sprite {
  std::string name;
  int width = 0, height = 0;
  std::shared_ptr<const std::vector<uint8_t>> pixels;
};

}  // namespace platform::ui
