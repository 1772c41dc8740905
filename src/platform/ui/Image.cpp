/*
 * Builds the one-line summary that ui::Dump prints, adding the fill and the disabled mark only
 * where they apply.
 */
#include "platform/ui/Image.h"

#include <cstdio>

namespace platform::ui {

std::string Image::Describe() const {
  std::string out = "Image";
  if (sprite) out += " sprite=" + (sprite->name.empty() ? std::string("<picture>") : sprite->name);
  if (fillAmount < 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " fill=%.2f", fillAmount);
    out += buf;
  }
  if (!enabled) out += " disabled";
  return out;
}

}  // namespace platform::ui
