#pragma once
namespace platform {
class Scene;
}

namespace poker::layouts {

// The poker table's places on the design canvas (TPKSceneLayout.cpp).
void Table(platform::Scene& scene);

}  // namespace poker::layouts
