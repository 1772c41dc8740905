#pragma once
#include "platform/Event.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Node.h"

namespace platform::ui {

// Takes the pointer drags that start on its node or on a node below it (the
// nearest handler or scroll view above the pressed node takes the drag): the
// start once the pointer has moved, each move, and the release, with the
// pointer's position in world (canvas) units, the units of WorldPosition. A
// drag that starts is no press: the button under it is not clicked.
// Add listeners with a component's LifeToken() so they stop with it.
class DragHandler : public Part {
 public:
  Event<Vec2> onBeginDrag;
  Event<Vec2> onDrag;
  Event<Vec2> onEndDrag;
  uint32_t KindBit() const override { return kDragHandlerPart; }
};

}  // namespace platform::ui
