/*
 * Keeps listed objects with their life tokens, so destruction skips those already gone.
 */
#include "big_two/BGTDestroy.h"

namespace big_two {

void BGTDestroy::Add(platform::ui::Node& go) { GO.push_back({&go, go.LifeToken()}); }

void BGTDestroy::DestroyGO() {
  for (const Listed& listed : GO)
    if (!listed.life.expired()) listed.node->Destroy();
}

}  // namespace big_two
